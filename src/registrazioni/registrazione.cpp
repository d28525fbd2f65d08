/*
 * Reads an acceleration record from a file or from bytes and returns either the record, with its
 * values in m/s², or an error that names the file and, where known, the line. LeggiRegistrazione
 * loads the bytes and hands them to LeggiRegistrazioneDaByte, which checks size and encoding, cuts
 * the text into numbered lines and picks one of three readers from the first line that isn't
 * blank. The reader checks header, values and count, compares them with the caller's step and
 * unit, and converts to m/s² as its last step. The lines are views into the caller's bytes, which
 * must outlive the reading.
 */
#include "registrazioni/registrazione.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace Brivona {

namespace {

using Esito = std::variant<Registrazione, ErroreLettura>;

// The lines of the file, without their CR LF or LF.
struct Riga {
    // Counted from 1 with blank lines included, so messages stay right even when a reader gets
    // only the later lines.
    int numero = 0;
    // A view, not a copy: valid as long as the byte array it was cut from lives unchanged.
    QByteArrayView testo;
};

// Carries the file's name for the readers, so that they build an error from a line number and a
// reason alone.
class Lettore {
public:
    Lettore(const QString &nome) : m_nome(nome) {}

    ErroreLettura Rifiuto(int riga, const QString &motivo) const {
        return Errore::Rifiuto(Luogo(riga) + motivo, m_nome);
    }
    QString Luogo(int riga) const {
        return riga > 0 ? QLatin1Char('\'') + m_nome + QStringLiteral("', riga ") + QString::number(riga) +
                              QStringLiteral(": ")
                        : QLatin1Char('\'') + m_nome + QStringLiteral("': ");
    }

private:
    QString m_nome;
};

// The line feed isn't listed because the lines are already cut at it; a carriage return inside a
// line counts as a space.
bool Spazio(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

QByteArrayView Spoglia(QByteArrayView t) noexcept {
    qsizetype i = 0;
    qsizetype j = t.size();
    while (i < j && Spazio(t[i])) {
        ++i;
    }
    // Stops at i, so a line of spaces gives an empty view instead of a negative length. For "  a "
    // i ends at 2 and j at 3, one character.
    while (j > i && Spazio(t[j - 1])) {
        --j;
    }
    return t.sliced(i, j - i);
}

std::vector<QByteArrayView> Parole(QByteArrayView t) {
    std::vector<QByteArrayView> parole;
    qsizetype i = 0;
    while (i < t.size()) {
        while (i < t.size() && Spazio(t[i])) {
            ++i;
        }
        const qsizetype inizio = i;
        while (i < t.size() && !Spazio(t[i])) {
            ++i;
        }
        // Trailing spaces end the text without starting a word; without this test they would add
        // an empty one. "1  2 " gives two words.
        if (i > inizio) {
            parole.push_back(t.sliced(inizio, i - inizio));
        }
    }
    return parole;
}

// A number as programs write it: "." decimals, an optional sign and
// exponent, nothing else; finite.
std::optional<double> Numero(QByteArrayView t) noexcept {
    if (t.isEmpty()) {
        return std::nullopt;
    }
    const char *inizio = t.data();
    const char *fine = t.data() + t.size();
    // from_chars takes no leading "+", so it is stepped over here. A second sign is refused, or
    // "+-5" would be read as -5.
    if (*inizio == '+') {
        ++inizio;
        if (inizio == fine || *inizio == '-') {
            return std::nullopt;
        }
    }
    double x = 0.0;
    const auto [fermo, errore] = std::from_chars(inizio, fine, x, std::chars_format::general);
    // from_chars stops at the first character it can't use, so "1,5" ends early and is refused. It
    // also accepts "inf" and "nan", which isfinite turns away, and reports numbers outside the
    // range of a double as an error.
    if (errore != std::errc() || fermo != fine || !std::isfinite(x)) {
        return std::nullopt;
    }
    return x;
}

QString Citato(QByteArrayView t) {
    // Cuts at 40 bytes, not characters, so that a long line doesn't fill the message.
    QString s = QString::fromUtf8(t.first(std::min<qsizetype>(t.size(), 40)));
    if (t.size() > 40) {
        s += QStringLiteral("...");
    }
    return QStringLiteral("«") + s + QStringLiteral("»");
}

QString Numerico(double x) {
    return QString::number(x, 'g', 10);
}

std::optional<UnitaAccelerazione> UnitaDaTesto(QString t) {
    // Lower case and no spaces, so "CM/S/S" and "cm / s / s" match the same entry of the lists
    // below.
    t = t.trimmed().toLower().remove(QLatin1Char(' '));
    if (t == QLatin1String("g")) {
        return UnitaAccelerazione::G;
    }
    static const QStringList cm{QStringLiteral("cm/s^2"),   QStringLiteral("cm/s/s"),
                                QStringLiteral("cm/s2"),    QStringLiteral("cm/sec/sec"),
                                QStringLiteral("cm/sec^2"), QStringLiteral("cm/s²"),
                                QStringLiteral("gal")};
    static const QStringList m{QStringLiteral("m/s^2"),   QStringLiteral("m/s/s"),
                               QStringLiteral("m/s2"),    QStringLiteral("m/sec/sec"),
                               QStringLiteral("m/sec^2"), QStringLiteral("m/s²")};
    if (cm.contains(t)) {
        return UnitaAccelerazione::CentimetriSecondo2;
    }
    if (m.contains(t)) {
        return UnitaAccelerazione::MetriSecondo2;
    }
    return std::nullopt;
}

// The caller's step and unit against the file's.
std::optional<ErroreLettura> Concordi(const Lettore &l, const OpzioniLettura &o, double dt,
                                      UnitaAccelerazione unita) {
    // A relative tolerance of one part in a million: for a file step of 0.005 s the caller may be
    // off by 5e-9 s, so 0.0051 is refused. An option the caller left unset isn't compared.
    if (o.passo && std::fabs(*o.passo - dt) > 1e-6 * dt) {
        return l.Rifiuto(0, QStringLiteral("il passo indicato (") + Numerico(*o.passo) +
                                QStringLiteral(" s) non è quello del file (") + Numerico(dt) +
                                QStringLiteral(" s)"));
    }
    if (o.unita && *o.unita != unita) {
        return l.Rifiuto(0, QStringLiteral("l'unità indicata (") + NomeUnita(*o.unita) +
                                QStringLiteral(") non è quella del file (") + NomeUnita(unita) +
                                QLatin1Char(')'));
    }
    return std::nullopt;
}

// To be called once per record, after the checks: it scales in place and leaves unitaFile as the
// file's unit, so a second call would scale again. 0.1 g becomes 0.980665 m/s².
void InMetri(Registrazione &r) {
    const double f = MetriSecondo2(r.unitaFile);
    for (double &a : r.accelerazione) {
        a *= f;
    }
}

// Expects the title in righe[0], since the header is read by position: event and station in the
// second line, quantity and unit in the third, count and step in the fourth. The values follow,
// five to a line.
Esito LeggiPeer(const Lettore &l, const std::vector<Riga> &righe, const OpzioniLettura &o) {
    if (righe.size() < 4) {
        return l.Rifiuto(int(righe.size()),
                         QStringLiteral("l'intestazione PEER NGA ha 4 righe: il file è troncato"));
    }
    Registrazione r;
    r.formato = FormatoRegistrazione::PeerNga;
    const QString descrizione = QString::fromUtf8(Spoglia(righe[1].testo));
    const QStringList campi = descrizione.split(QLatin1Char(','));
    // value() gives an empty string for a field that isn't there, so a short description leaves
    // the station blank instead of failing.
    r.evento = campi.value(0).trimmed();
    r.stazione = campi.value(1).trimmed();
    const QString unita = QString::fromUtf8(righe[2].testo).toUpper();
    if (!unita.contains(QLatin1String("ACCELERATION"))) {
        return l.Rifiuto(righe[2].numero, QStringLiteral("non è una storia di accelerazioni (") +
                                              Citato(Spoglia(righe[2].testo)) + QLatin1Char(')'));
    }
    const qsizetype di = unita.indexOf(QLatin1String("UNITS OF"));
    // Skips the 8 characters of "UNITS OF" and takes the next word: "ACCELERATION TIME SERIES IN
    // UNITS OF G" gives "G". Without that phrase there is no unit, and the file is refused below.
    const std::optional<UnitaAccelerazione> u =
        di < 0 ? std::nullopt : UnitaDaTesto(unita.mid(di + 8).trimmed().section(QLatin1Char(' '), 0, 0));
    if (!u) {
        return l.Rifiuto(righe[2].numero, QStringLiteral("unità non riconosciuta in ") +
                                              Citato(Spoglia(righe[2].testo)) +
                                              QStringLiteral(" (si leggono G, CM/S/S, M/S/S)"));
    }
    r.unitaFile = *u;
    const QString quarta = QString::fromUtf8(righe[3].testo).toUpper();
    static const QRegularExpression npts(QStringLiteral("NPTS\\s*=\\s*([0-9]+)"));
    // Only gathers characters a number may contain; Numero then decides whether they form one. The
    // line is already in upper case, hence "E" alone for the exponent. "NPTS= 4000, DT= .0050 SEC"
    // gives 4000 and 0.005.
    static const QRegularExpression dtRe(QStringLiteral("DT\\s*=\\s*([-+0-9.E]+)"));
    const auto mn = npts.match(quarta);
    const auto md = dtRe.match(quarta);
    if (!mn.hasMatch() || !md.hasMatch()) {
        return l.Rifiuto(righe[3].numero,
                         QStringLiteral("mancano NPTS= o DT= in ") + Citato(Spoglia(righe[3].testo)));
    }
    bool ok = false;
    const qlonglong n = mn.captured(1).toLongLong(&ok);
    const auto dt = Numero(md.captured(1).toLatin1());
    // ok is also false for a count too large for 64 bits.
    if (!ok || n < 2) {
        return l.Rifiuto(righe[3].numero, QStringLiteral("NPTS deve essere un numero intero di almeno 2"));
    }
    if (!dt || *dt <= 0.0) {
        return l.Rifiuto(righe[3].numero, QStringLiteral("DT deve essere un numero maggiore di zero"));
    }
    r.dt = *dt;
    // The count comes from the file, so the room set aside is capped at 2^24 values: a huge NPTS
    // can't claim memory for values not yet read. Beyond the cap the vector grows as usual.
    r.accelerazione.reserve(std::size_t(std::min<qlonglong>(n, 1 << 24)));
    int rigaCorta = 0; // a line with fewer than five values: only the last may be one
    for (std::size_t i = 4; i < righe.size(); ++i) {
        const std::vector<QByteArrayView> parole = Parole(righe[i].testo);
        if (parole.empty()) {
            continue;
        }
        // Whether a short line was the last is known only when another line with values follows,
        // so the refusal comes here but names the short line. Blank lines after it do no harm.
        if (rigaCorta != 0) {
            return l.Rifiuto(rigaCorta,
                             QStringLiteral("una riga di meno di cinque valori prima della fine dei dati"));
        }
        if (parole.size() > 5) {
            return l.Rifiuto(righe[i].numero, QStringLiteral("più di cinque valori nella riga"));
        }
        for (const QByteArrayView p : parole) {
            const auto x = Numero(p);
            if (!x) {
                return l.Rifiuto(righe[i].numero, Citato(p) + QStringLiteral(" non è un numero"));
            }
            r.accelerazione.push_back(*x);
        }
        if (parole.size() < 5) {
            rigaCorta = righe[i].numero;
        }
    }
    const auto letti = qlonglong(r.accelerazione.size());
    // Too few and too many values get messages of their own. With NPTS=12, lines of 5, 5 and 2
    // values pass; without the last one, 10 values count as truncated.
    if (letti < n) {
        return l.Rifiuto(0, QStringLiteral("il file è troncato: NPTS=") + QString::number(n) +
                                QStringLiteral(" ma i valori sono ") + QString::number(letti));
    }
    if (letti > n) {
        return l.Rifiuto(0, QStringLiteral("i valori sono ") + QString::number(letti) +
                                QStringLiteral(", più di NPTS=") + QString::number(n));
    }
    if (auto e = Concordi(l, o, r.dt, r.unitaFile)) {
        return *e;
    }
    InMetri(r);
    return r;
}

// Splits "NDATA: 4000" into "NDATA" and "4000". The cut is at the first colon, so later ones stay
// in the value. A key starts with a capital and holds only capitals, digits and underscores. The
// outputs are set only when the result is true.
bool RigaChiave(QByteArrayView t, QByteArrayView &chiave, QByteArrayView &valore) {
    const qsizetype dp = t.indexOf(':');
    // Also refuses a colon in first place, so k[0] below exists.
    if (dp <= 0) {
        return false;
    }
    const QByteArrayView k = t.first(dp);
    if (!(k[0] >= 'A' && k[0] <= 'Z')) {
        return false;
    }
    for (const char c : k) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    chiave = k;
    valore = Spoglia(t.sliced(dp + 1));
    return true;
}

// Picks the header entries the record keeps in chiavi; the others serve only while reading.
bool ChiaveDaTenere(const QString &k) {
    return k.startsWith(QLatin1String("EVENT_")) || k.startsWith(QLatin1String("STATION_")) ||
           k.startsWith(QLatin1String("MAGNITUDE_")) || k == QLatin1String("NETWORK") ||
           k == QLatin1String("STREAM");
}

// Reads a header of any length, in any order of keys, then one value per line. Keys are collected
// first and checked afterwards, so a missing one is reported for the file and not for a line.
Esito LeggiEsm(const Lettore &l, const std::vector<Riga> &righe, const OpzioniLettura &o) {
    Registrazione r;
    r.formato = FormatoRegistrazione::Esm;
    QList<QPair<QString, QString>> intestazione;
    // Shared by the header loop and the data loop: the line that ends the header isn't consumed
    // and becomes the first line of data.
    std::size_t i = 0;
    for (; i < righe.size(); ++i) {
        QByteArrayView k;
        QByteArrayView v;
        if (Spoglia(righe[i].testo).isEmpty()) {
            continue;
        }
        if (!RigaChiave(Spoglia(righe[i].testo), k, v)) {
            break;
        }
        const QString chiave = QString::fromLatin1(k);
        // The lookup below returns the first match, so a repeated key would hide its second value;
        // it is refused instead.
        for (const auto &c : intestazione) {
            if (c.first == chiave) {
                return l.Rifiuto(righe[i].numero, QStringLiteral("la chiave ") + chiave +
                                                      QStringLiteral(" compare due volte"));
            }
        }
        intestazione.append({chiave, QString::fromUtf8(v)});
    }
    // Tells an absent key (nullopt) from one with an empty value (an empty string).
    const auto valore = [&](const char *chiave) -> std::optional<QString> {
        for (const auto &c : intestazione) {
            if (c.first == QLatin1String(chiave)) {
                return c.second;
            }
        }
        return std::nullopt;
    };
    // Must come before the lines below, which dereference the lookups of these three keys without
    // testing them.
    for (const char *obbligatoria : {"SAMPLING_INTERVAL_S", "NDATA", "UNITS"}) {
        if (!valore(obbligatoria)) {
            return l.Rifiuto(0, QStringLiteral("manca la chiave ") + QLatin1StringView(obbligatoria) +
                                    QStringLiteral(" nell'intestazione"));
        }
    }
    // Optional: a file without DATA_TYPE is read as accelerations, and one that has it need only
    // contain the word, in either case.
    if (const auto tipo = valore("DATA_TYPE");
        tipo && !tipo->toUpper().contains(QLatin1String("ACCELERATION"))) {
        return l.Rifiuto(0, QStringLiteral("DATA_TYPE è «") + *tipo +
                                QStringLiteral("»: si leggono solo storie di accelerazioni"));
    }
    const auto dt = Numero(valore("SAMPLING_INTERVAL_S")->trimmed().toLatin1());
    if (!dt || *dt <= 0.0) {
        return l.Rifiuto(0, QStringLiteral("SAMPLING_INTERVAL_S deve essere un numero maggiore di zero"));
    }
    bool ok = false;
    const qlonglong n = valore("NDATA")->trimmed().toLongLong(&ok);
    if (!ok || n < 2) {
        return l.Rifiuto(0, QStringLiteral("NDATA deve essere un numero intero di almeno 2"));
    }
    const auto u = UnitaDaTesto(*valore("UNITS"));
    if (!u) {
        return l.Rifiuto(0, QStringLiteral("unità «") + *valore("UNITS") +
                                QStringLiteral("» non riconosciuta (si leggono cm/s^2, m/s^2, g)"));
    }
    r.dt = *dt;
    r.unitaFile = *u;
    for (const auto &c : intestazione) {
        if (ChiaveDaTenere(c.first)) {
            r.chiavi.append(c);
        }
    }
    // EVENT_ID stands in when there is no EVENT_NAME key; with neither, the event stays empty.
    r.evento = valore("EVENT_NAME").value_or(valore("EVENT_ID").value_or(QString()));
    const QString rete = valore("NETWORK").value_or(QString());
    const QString codice = valore("STATION_CODE").value_or(QString());
    // The dot appears only between two parts: "IT" and "ABC" give "IT.ABC", "ABC" alone stays
    // "ABC". A station name is then added in brackets, or used alone when both are empty.
    r.stazione = rete.isEmpty() || codice.isEmpty() ? rete + codice : rete + QLatin1Char('.') + codice;
    if (const auto nome = valore("STATION_NAME"); nome && !nome->isEmpty()) {
        r.stazione =
            r.stazione.isEmpty() ? *nome : r.stazione + QStringLiteral(" (") + *nome + QLatin1Char(')');
    }
    r.accelerazione.reserve(std::size_t(std::min<qlonglong>(n, 1 << 24)));
    for (; i < righe.size(); ++i) {
        const std::vector<QByteArrayView> parole = Parole(righe[i].testo);
        if (parole.empty()) {
            continue;
        }
        // A key line among the data ends up refused here or as a word that isn't a number, because
        // the header isn't resumed.
        if (parole.size() > 1) {
            return l.Rifiuto(righe[i].numero, QStringLiteral("un valore per riga, qui ce ne sono ") +
                                                  QString::number(parole.size()));
        }
        const auto x = Numero(parole[0]);
        if (!x) {
            return l.Rifiuto(righe[i].numero, Citato(parole[0]) + QStringLiteral(" non è un numero"));
        }
        r.accelerazione.push_back(*x);
    }
    const auto letti = qlonglong(r.accelerazione.size());
    if (letti != n) {
        return l.Rifiuto(0, QStringLiteral("NDATA è ") + QString::number(n) +
                                QStringLiteral(" ma i valori sono ") + QString::number(letti) +
                                (letti < n ? QStringLiteral(": il file è troncato") : QString()));
    }
    if (auto e = Concordi(l, o, r.dt, r.unitaFile)) {
        return *e;
    }
    InMetri(r);
    return r;
}

// Reads plain text without a header: one column of values, or time and value. The file can't tell
// its unit, nor its step when it has one column, so these must come from the caller.
Esito LeggiTesto(const Lettore &l, const std::vector<Riga> &righe, const OpzioniLettura &o) {
    Registrazione r;
    std::vector<double> tempi;
    std::vector<int> numeri;
    std::size_t colonne = 0;
    for (const Riga &riga : righe) {
        const QByteArrayView t = Spoglia(riga.testo);
        // A "#" starts a comment only at the beginning of a line; after a value it would count as
        // one more word.
        if (t.isEmpty() || t.startsWith('#')) {
            continue;
        }
        const std::vector<QByteArrayView> parole = Parole(t);
        // Zero means no data line yet: the first one fixes the number of columns for the rest.
        // Blank lines are already skipped, so it becomes 1 or 2, which also keeps the index into v
        // in range.
        if (colonne == 0) {
            if (parole.size() > 2) {
                return l.Rifiuto(riga.numero,
                                 QStringLiteral("si leggono una colonna (i valori) o due (tempo e "
                                                "valore), qui ce ne sono ") +
                                     QString::number(parole.size()));
            }
            colonne = parole.size();
        } else if (parole.size() != colonne) {
            return l.Rifiuto(riga.numero,
                             QStringLiteral("le righe dei dati hanno ") + QString::number(colonne) +
                                 (colonne == 1 ? QStringLiteral(" colonna") : QStringLiteral(" colonne")) +
                                 QStringLiteral(", questa ") + QString::number(parole.size()));
        }
        std::array<double, 2> v{};
        for (std::size_t k = 0; k < colonne; ++k) {
            const auto x = Numero(parole[k]);
            if (!x) {
                return l.Rifiuto(riga.numero,
                                 Citato(parole[k]) + QStringLiteral(" non è un numero (decimali con \".\")"));
            }
            v[k] = *x;
        }
        if (colonne == 2) {
            tempi.push_back(v[0]);
            r.accelerazione.push_back(v[1]);
            // Runs parallel to tempi: numeri[i] is the file line of sample i, which skipped
            // comments and blank lines make different from i + 1.
            numeri.push_back(riga.numero);
        } else {
            r.accelerazione.push_back(v[0]);
        }
    }
    // The two-column branch relies on this: it reads tempi[1] and numeri[1] and divides by n - 1.
    if (r.accelerazione.size() < 2) {
        return l.Rifiuto(0, QStringLiteral("servono almeno due valori"));
    }
    if (!o.unita) {
        return l.Rifiuto(0,
                         QStringLiteral("il file di testo non dice l'unità delle accelerazioni: va indicata "
                                        "(g, m/s² o cm/s²)"));
    }
    r.unitaFile = *o.unita;
    if (colonne == 1) {
        r.formato = FormatoRegistrazione::UnaColonna;
        if (!o.passo) {
            return l.Rifiuto(0,
                             QStringLiteral("il file ha una colonna sola: va indicato il passo temporale"));
        }
        // The finiteness test is needed as well, since a comparison with NaN is false and would
        // let it through.
        if (!std::isfinite(*o.passo) || *o.passo <= 0.0) {
            return l.Rifiuto(0, QStringLiteral("il passo temporale deve essere un numero maggiore di zero"));
        }
        r.dt = *o.passo;
    } else {
        r.formato = FormatoRegistrazione::DueColonne;
        const std::size_t n = tempi.size();
        // The mean step spreads the rounding of the printed times over the whole record: times 0,
        // 0.01 and 0.02 give 0.02 / 2 = 0.01 s.
        const double dt = (tempi[n - 1] - tempi[0]) / double(n - 1);
        if (!(dt > 0.0) || !(tempi[1] > tempi[0])) {
            return l.Rifiuto(numeri[1], QStringLiteral("i tempi devono crescere"));
        }
        // Each step within 1 % of the first, and each time within 1 % of a
        // step from the grid of the mean step: a sample missing, doubled or
        // out of place is refused; times printed with a few digits are not.
        const double primo = tempi[1] - tempi[0];
        // Finds a sudden break: in 0, 0.01, 0.03 the last step is 0.02 against a first of 0.01,
        // far beyond the 0.0001 allowed.
        for (std::size_t i = 1; i < n; ++i) {
            const double passo = tempi[i] - tempi[i - 1];
            if (std::fabs(passo - primo) > 0.01 * primo) {
                return l.Rifiuto(numeri[i], QStringLiteral("il passo non è costante: da t = ") +
                                                Numerico(tempi[i - 1]) + QStringLiteral(" s a t = ") +
                                                Numerico(tempi[i]) + QStringLiteral(" s il passo è ") +
                                                Numerico(passo) + QStringLiteral(" s, il primo è ") +
                                                Numerico(primo) + QStringLiteral(" s"));
            }
        }
        // Finds a drift that passes the loop above. With 100 steps of 0.01 s and 100 of 0.01005 s
        // each is within 1 % of the first, but the mean is 0.010025 s, and at i = 5 the time is
        // 0.000125 s off the grid, more than the 0.00010025 allowed. The grid starts at the first
        // time, which needn't be zero.
        for (std::size_t i = 1; i < n; ++i) {
            const double atteso = tempi[0] + double(i) * dt;
            if (std::fabs(tempi[i] - atteso) > 0.01 * dt) {
                return l.Rifiuto(numeri[i], QStringLiteral("il passo non è costante: t = ") +
                                                Numerico(tempi[i]) +
                                                QStringLiteral(" s, con il passo medio ") + Numerico(dt) +
                                                QStringLiteral(" s ci si aspetta ") + Numerico(atteso) +
                                                QStringLiteral(" s"));
            }
        }
        r.dt = dt;
        // Looser than Concordi, one part in a thousand, because this step is derived from printed
        // times. The unit needs no comparison: it is the caller's own.
        if (o.passo && std::fabs(*o.passo - dt) > 1e-3 * dt) {
            return l.Rifiuto(0, QStringLiteral("il passo indicato (") + Numerico(*o.passo) +
                                    QStringLiteral(" s) non è quello del file (") + Numerico(dt) +
                                    QStringLiteral(" s)"));
        }
    }
    InMetri(r);
    return r;
}

} // namespace

// The factor that turns a value in the given unit into m/s²; InMetri multiplies by it.
double MetriSecondo2(UnitaAccelerazione unita) noexcept {
    switch (unita) {
    case UnitaAccelerazione::G:
        return 9.80665;
    case UnitaAccelerazione::MetriSecondo2:
        return 1.0;
    case UnitaAccelerazione::CentimetriSecondo2:
        return 0.01;
    }
    // Reached only by a value outside the enumerators, which leaves the numbers unscaled.
    return 1.0;
}

QString NomeUnita(UnitaAccelerazione unita) {
    switch (unita) {
    case UnitaAccelerazione::G:
        return QStringLiteral("g");
    case UnitaAccelerazione::MetriSecondo2:
        return QStringLiteral("m/s²");
    case UnitaAccelerazione::CentimetriSecondo2:
        return QStringLiteral("cm/s²");
    }
    // For a value outside the enumerators, an empty name.
    return {};
}

QString NomeFormatoRegistrazione(FormatoRegistrazione formato) {
    switch (formato) {
    case FormatoRegistrazione::PeerNga:
        return QStringLiteral("PEER NGA");
    case FormatoRegistrazione::Esm:
        return QStringLiteral("ESM/ITACA ASCII");
    case FormatoRegistrazione::UnaColonna:
        return QStringLiteral("testo, una colonna");
    case FormatoRegistrazione::DueColonne:
        return QStringLiteral("testo, tempo e valore");
    }
    return {};
}

std::variant<Registrazione, ErroreLettura>
LeggiRegistrazioneDaByte(const QByteArray &contenuto, const QString &nome, const OpzioniLettura &opzioni) {
    const Lettore l(nome);
    // Checked here too, since bytes can arrive without passing through LeggiRegistrazione; it
    // comes before the scans of the whole content.
    if (contenuto.size() > DimensioneMassimaRegistrazione) {
        return l.Rifiuto(0, QStringLiteral("il file supera 64 MiB"));
    }
    if (contenuto.isEmpty()) {
        return l.Rifiuto(0, QStringLiteral("il file è vuoto"));
    }
    // A zero byte is valid in UTF-8, so the decoder below wouldn't object to it. Text in UTF-16 is
    // usually caught here as well.
    if (contenuto.contains('\0')) {
        return l.Rifiuto(0, QStringLiteral("il file è binario, non di testo"));
    }
    // Records are ASCII as a rule: the decoder (and its copy of the whole
    // file) only for a file that is not.
    const bool ascii = std::all_of(contenuto.cbegin(), contenuto.cend(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        QStringDecoder decodifica(QStringDecoder::Utf8);
        // Decoded only to check the encoding; the readers work on the bytes. The conversion to
        // QString does the decoding, so hasError means something only after it.
        const QString decodificato = decodifica(contenuto);
        if (decodifica.hasError() || decodificato.isNull()) {
            return l.Rifiuto(0, QStringLiteral("il file non è testo UTF-8 (o ASCII)"));
        }
    }
    std::vector<Riga> righe;
    const QByteArrayView tutto(contenuto);
    qsizetype inizio = 0;
    int numero = 1;
    while (inizio < tutto.size()) {
        qsizetype fine = tutto.indexOf('\n', inizio);
        if (fine < 0) {
            fine = tutto.size();
        }
        QByteArrayView riga = tutto.sliced(inizio, fine - inizio);
        if (riga.endsWith('\r')) {
            riga.chop(1);
        }
        righe.push_back({numero++, riga});
        inizio = fine + 1;
    }
    std::size_t primaPiena = 0;
    while (primaPiena < righe.size() && Spoglia(righe[primaPiena].testo).isEmpty()) {
        ++primaPiena;
    }
    // Without this, a file of blank lines would leave no line at primaPiena to read below.
    if (primaPiena == righe.size()) {
        return l.Rifiuto(0, QStringLiteral("il file è vuoto"));
    }
    const QByteArrayView prima = Spoglia(righe[primaPiena].testo);
    if (prima.startsWith("PEER NGA STRONG MOTION DATABASE RECORD")) {
        // LeggiPeer counts on the title being first, so leading blank lines are dropped; the
        // others skip blank lines themselves and get them all.
        return LeggiPeer(l, std::vector<Riga>(righe.begin() + qsizetype(primaPiena), righe.end()), opzioni);
    }
    QByteArrayView k;
    QByteArrayView v;
    // Only the answer matters here: k and v are discarded, and LeggiEsm splits the line again.
    if (RigaChiave(prima, k, v)) {
        return LeggiEsm(l, righe, opzioni);
    }
    // Must come before the plain text reader, which would complain about columns or numbers
    // instead of the header.
    if (prima.startsWith("PEER")) {
        return l.Rifiuto(righe[primaPiena].numero,
                         QStringLiteral("intestazione PEER non riconosciuta (la riga 1 deve essere «PEER NGA "
                                        "STRONG MOTION DATABASE RECORD»)"));
    }
    return LeggiTesto(l, righe, opzioni);
}

std::variant<Registrazione, ErroreLettura> LeggiRegistrazione(const QString &percorso,
                                                              const OpzioniLettura &opzioni) {
    const Lettore l(percorso);
    const QFileInfo info(percorso);
    // Asked before opening, to give a reason clearer than the system's own error.
    if (info.isDir()) {
        return l.Rifiuto(0, QStringLiteral("è una cartella, non un file"));
    }
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that can't be read gives an Io error; one read but not accepted gives a Rifiuto.
        return Errore::Io(percorso,
                          l.Luogo(0) + QStringLiteral("impossibile leggerlo: ") + file.errorString());
    }
    // Refuses by the size alone, before loading the content into memory.
    if (info.isFile() && info.size() > DimensioneMassimaRegistrazione) {
        return l.Rifiuto(0, QStringLiteral("il file supera 64 MiB"));
    }
    // A pipe or a device has no size: read one byte over the limit at most.
    const QByteArray contenuto =
        info.isFile() ? file.readAll() : file.read(DimensioneMassimaRegistrazione + 1);
    // A read that fails midway still returns what it got; without this test that part would be
    // parsed and could pass for a truncated file.
    if (file.error() != QFileDevice::NoError) {
        return Errore::Io(percorso,
                          l.Luogo(0) + QStringLiteral("impossibile leggerlo: ") + file.errorString());
    }
    return LeggiRegistrazioneDaByte(contenuto, percorso, opzioni);
}

} // namespace Brivona
