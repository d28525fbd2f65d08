/*
 * Stores a site's inputs as lines of "key = value" and turns stored inputs into the data of a
 * calculation. TestoFileSito and LeggiTestoFileSito are the two directions of one format, so a new
 * key needs an entry in Chiavi, a line in the writer and a branch in the reader. The reader stops
 * at the first fault with a message naming its line. LeggiFileSito adds opening and a size limit,
 * ScriviFileSito an atomic write. Coordinates stay as typed text in SitoSalvato and become numbers
 * in DatiDelSito.
 */
#include "sito/filesito.h"

#include "formati/nomifile.h"
#include "ntc/grigliaperiodi.h"
#include "numtext/erroresistema.h"
#include "numtext/lettura.h"
#include "sito/coordinate.h"
#include "sito/testintc.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QStringDecoder>
#include <QStringList>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace Brivona {

namespace {

// The list serves two checks of the reader: a key outside it is refused as unknown, and a key in
// it that the file lacks is reported as missing, in this order. "versione" is handled apart and
// left out, so a second version line is refused as an unknown key.
const char *const Chiavi[] = {
    "nome",         "latitudine",    "longitudine",   "datum",       "isole",   "vn",      "classe",
    "vr-minimo-35", "suolo",         "topografia",    "smorzamento", "q",       "q-sld",   "q-verticale",
    "intervalli",   "stati-grafico", "stato-tabella", "componente",  "spettro", "periodo",
};

// The fewest digits that read back as the same double, with ".".
QString Numero(double valore) {
    return QString::number(valore, 'g', QLocale::FloatingPointShortest);
}

QString Riga(int numero) {
    return QStringLiteral("Riga ") + QString::number(numero) + QStringLiteral(": ");
}

QString Citato(const QString &testo) {
    return QStringLiteral("«") + testo + QStringLiteral("»");
}

} // namespace

// Only the coordinates can make this fail. The other fields are passed on without a check, so
// their ranges must hold already, as they do for a site that LeggiTestoFileSito returned. The
// separators should be those the coordinates were typed or checked with.
std::optional<DatiSito> DatiDelSito(const SitoSalvato &sito, const SeparatoriRegionali &separatori) {
    const auto lat = LeggiAngolo(sito.latitudine, TipoAngolo::Latitudine, separatori);
    const auto lon = LeggiAngolo(sito.longitudine, TipoAngolo::Longitudine, separatori);
    if (!lat || !lon) {
        return std::nullopt;
    }
    DatiSito d;
    d.sito.coordinate = {*lat, *lon};
    d.sito.datum = sito.datum;
    d.sito.gruppoIsole = sito.gruppoIsole;
    d.VN = sito.VN;
    d.classe = sito.classe;
    d.VRMinimo35 = sito.VRMinimo35;
    // Filled by position: soil, topography, damping, in the order of the struct's members.
    d.condizioni = {sito.suolo, sito.topografia, sito.smorzamento};
    d.q = sito.q;
    d.qSLD = sito.qSLD;
    d.qVerticale = sito.qVerticale;
    d.intervalli = sito.intervalli;
    return d;
}

QByteArray TestoFileSito(const SitoSalvato &s) {
    QString nome = s.nome;
    // A line break in the name would start a new line in the file, which the reader would take for
    // a key and refuse, so it becomes a blank.
    for (QChar &c : nome) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            c = QLatin1Char(' ');
        }
    }
    QStringList stati;
    for (std::size_t i = 0; i < StatiLimite.size(); ++i) {
        // The flags are matched to StatiLimite by index here, while the reader indexes them by the
        // value of the enumerator, so the two orders must stay the same.
        if (s.statiGrafico[i]) {
            stati << NomeStatoLimite(StatiLimite[i]);
        }
    }
    QString t;
    // The reader takes off exactly one blank after "=", the one written here. A name that begins
    // with two blanks is written with three and comes back with two.
    const auto riga = [&t](const char *chiave, const QString &valore) {
        t += QString::fromLatin1(chiave) + QStringLiteral(" = ") + valore + QLatin1Char('\n');
    };
    // This line must come first: the reader accepts nothing before it, not even a blank line or a
    // comment.
    riga("versione", QString::number(VersioneFileSito));
    riga("nome", nome);
    // The coordinates are written as the user typed them, without conversion, so no digit or
    // notation is lost.
    riga("latitudine", s.latitudine);
    riga("longitudine", s.longitudine);
    riga("datum", s.datum == Ntc::Datum::ED50 ? QStringLiteral("ED50") : QStringLiteral("WGS84"));
    // The fixed words, here and below, must be spelled as the reader compares them; most of those
    // comparisons are sensitive to case.
    riga("isole", s.gruppoIsole ? QString::number(*s.gruppoIsole) : QStringLiteral("nessuno"));
    riga("vn", Numero(s.VN));
    riga("classe", NomeClasseUso(s.classe));
    riga("vr-minimo-35", s.VRMinimo35 ? QStringLiteral("sì") : QStringLiteral("no"));
    riga("suolo", NomeSuoloNtc(s.suolo));
    riga("topografia", NomeTopografia(s.topografia));
    riga("smorzamento", Numero(s.smorzamento));
    riga("q", Numero(s.q));
    riga("q-sld", Numero(s.qSLD));
    riga("q-verticale", Numero(s.qVerticale));
    riga("intervalli", QString::number(s.intervalli));
    riga("stati-grafico", stati.join(QLatin1Char(' ')));
    riga("stato-tabella", NomeStatoLimite(s.statoTabella));
    riga("componente",
         s.componente == Componente::Verticale ? QStringLiteral("verticale") : QStringLiteral("orizzontale"));
    riga("spettro", s.elastico ? QStringLiteral("elastico") : QStringLiteral("progetto"));
    riga("periodo", Numero(s.periodo));
    return t.toUtf8();
}

Ntc::Result<SitoSalvato, QString> LeggiTestoFileSito(const QByteArray &dati,
                                                     const SeparatoriRegionali &separatori) {
    QStringDecoder decodifica(QStringDecoder::Utf8);
    // The decoding takes place in this conversion to QString, so hasError has an answer only after
    // it.
    QString testo = decodifica(dati);
    if (decodifica.hasError()) {
        // The first line that is not UTF-8 on its own.
        int riga = 1;
        // The byte of a line feed does not occur inside a multi-byte UTF-8 sequence, so cutting
        // there splits no character and each piece can be tested alone.
        for (const QByteArray &pezzo : dati.split('\n')) {
            // A byte that is not UTF-8 comes back as U+FFFD, written otherwise.
            if (QString::fromUtf8(pezzo).toUtf8() != pezzo) {
                break;
            }
            ++riga;
        }
        return Riga(riga) + QStringLiteral("il testo non è UTF-8.");
    }
    // A byte order mark is not a blank to trimmed(), so left in place it would become part of the
    // first key and "versione" would not be recognised.
    if (testo.startsWith(QChar(0xFEFF))) {
        testo.remove(0, 1);
    }
    QStringList righe = testo.split(QLatin1Char('\n'));
    if (!righe.isEmpty() && righe.constLast().isEmpty()) {
        righe.removeLast(); // the break after the last line
    }

    SitoSalvato s;
    QHash<QString, int> viste; // key -> its line
    bool versione = false;
    for (int i = 0; i < righe.size(); ++i) {
        const int n = i + 1;
        QString r = righe[i];
        // Files with CR LF line ends are accepted; a CR left here would otherwise end up in the
        // name, which is not trimmed.
        if (r.endsWith(QLatin1Char('\r'))) {
            r.chop(1);
        }
        // Blank lines and comments are skipped only after the version line. They still count in
        // the line numbers of the messages.
        if (versione && (r.trimmed().isEmpty() || r.trimmed().startsWith(QLatin1Char('#')))) {
            continue;
        }
        // The first "=" parts key and value, so a value may have others: "nome = a=b" gives the
        // name "a=b".
        const qsizetype uguale = r.indexOf(QLatin1Char('='));
        if (!versione) {
            if (uguale < 0 || r.left(uguale).trimmed() != QLatin1String("versione")) {
                return Riga(n) + QStringLiteral("manca la versione del formato: la prima riga di un file "
                                                "di sito è «versione = 1».");
            }
            const QString v = r.mid(uguale + 1).trimmed();
            // The comparison is of text, so "01" or "1.0" is not version 1.
            if (v != QString::number(VersioneFileSito)) {
                // The messages spell out the version and the limits as plain text, so they have to
                // be changed together with constants such as VersioneFileSito and VNMassima.
                return Riga(n) + QStringLiteral("versione ") + Citato(v) +
                       QStringLiteral(" del formato sconosciuta: questo programma legge la versione 1.");
            }
            versione = true;
            continue;
        }
        if (uguale < 0) {
            return Riga(n) + QStringLiteral("manca «=» tra la chiave e il valore.");
        }
        const QString chiave = r.left(uguale).trimmed();
        QString valore = r.mid(uguale + 1);
        if (valore.startsWith(QLatin1Char(' '))) {
            valore.remove(0, 1); // the blank the writer puts after "="
        }
        bool nota = false;
        for (const char *c : Chiavi) {
            nota = nota || chiave == QLatin1String(c);
        }
        if (!nota) {
            return Riga(n) + QStringLiteral("chiave ") + Citato(chiave) + QStringLiteral(" sconosciuta.");
        }
        // A repeated key is refused even with the same value, so the result does not depend on
        // which line comes last.
        if (viste.contains(chiave)) {
            return Riga(n) + QStringLiteral("chiave ") + Citato(chiave) +
                   QStringLiteral(" ripetuta (già alla riga ") + QString::number(viste.value(chiave)) +
                   QStringLiteral(").");
        }
        viste.insert(chiave, n);
        // The name and the coordinates are stored from valore, with any further blanks they have.
        // The other keys use this trimmed text.
        const QString v = valore.trimmed();
        // The start shared by the messages of a refused value, for example "Riga 7: «vn = 0»: ",
        // to which each branch adds what it expects.
        const QString rifiuto = Riga(n) + Citato(chiave + QStringLiteral(" = ") + v) + QStringLiteral(": ");
        // Both bounds are accepted unless minimoEscluso shuts out the lower one: 0 is refused for
        // VN and accepted for the damping.
        const auto numero = [&v](double minimo, double massimo, bool minimoEscluso) -> std::optional<double> {
            const auto x = NumeroConPuntoOVirgola(v);
            if (!x || *x > massimo || *x < minimo || (minimoEscluso && *x == minimo)) {
                return std::nullopt;
            }
            return x;
        };
        if (chiave == QLatin1String("nome")) {
            s.nome = valore;
        } else if (chiave == QLatin1String("latitudine") || chiave == QLatin1String("longitudine")) {
            const bool lat = chiave == QLatin1String("latitudine");
            // The angle is read just to check it and its value is dropped. The text is what gets
            // stored, and DatiDelSito reads it again later.
            if (!LeggiAngolo(valore, lat ? TipoAngolo::Latitudine : TipoAngolo::Longitudine, separatori)) {
                return rifiuto + QString::fromUtf8(lat ? MsgLatitudine : MsgLongitudine);
            }
            (lat ? s.latitudine : s.longitudine) = valore;
        } else if (chiave == QLatin1String("datum")) {
            if (v.compare(QLatin1String("WGS84"), Qt::CaseInsensitive) == 0) {
                s.datum = Ntc::Datum::WGS84;
            } else if (v.compare(QLatin1String("ED50"), Qt::CaseInsensitive) == 0) {
                s.datum = Ntc::Datum::ED50;
            } else {
                return rifiuto + QStringLiteral("il datum deve essere WGS84 o ED50.");
            }
        } else if (chiave == QLatin1String("isole")) {
            if (v == QLatin1String("nessuno")) {
                s.gruppoIsole.reset();
            } else if (v.size() == 1 && v[0] >= QLatin1Char('1') && v[0] <= QLatin1Char('5')) {
                s.gruppoIsole = v[0].unicode() - u'0';
            } else {
                return rifiuto +
                       QStringLiteral("il gruppo di isole deve essere «nessuno» o un numero da 1 a 5.");
            }
        } else if (chiave == QLatin1String("vn")) {
            const auto x = numero(0.0, VNMassima, true);
            if (!x) {
                return rifiuto +
                       QStringLiteral(
                           "la vita nominale VN deve essere un numero di anni maggiore di zero, fino a "
                           "10000.");
            }
            s.VN = *x;
        } else if (chiave == QLatin1String("classe")) {
            const auto c = LeggiClasseUso(v);
            if (!c) {
                return rifiuto + QStringLiteral("la classe d'uso deve essere I, II, III o IV.");
            }
            s.classe = *c;
        } else if (chiave == QLatin1String("vr-minimo-35")) {
            // QStringLiteral is needed for the accented word: QLatin1String would take the UTF-8
            // bytes of "ì" as two characters and not match.
            if (v == QStringLiteral("sì") || v == QLatin1String("no")) {
                s.VRMinimo35 = v == QStringLiteral("sì");
            } else {
                return rifiuto + QStringLiteral("il valore deve essere «sì» o «no».");
            }
        } else if (chiave == QLatin1String("suolo")) {
            const auto c = LeggiSuoloNtc(v);
            // The length test keeps the file to the one-letter names, whatever else LeggiSuoloNtc
            // may accept.
            if (!c || v.size() != 1) {
                return rifiuto + QStringLiteral("la categoria di suolo deve essere A, B, C, D o E.");
            }
            s.suolo = *c;
        } else if (chiave == QLatin1String("topografia")) {
            const auto c = LeggiTopografia(v);
            // The value must begin with "T" in either case, so a bare "1" is refused whatever
            // LeggiTopografia makes of it.
            if (!c || !v.startsWith(QLatin1Char('T'), Qt::CaseInsensitive)) {
                return rifiuto + QStringLiteral("la categoria topografica deve essere T1, T2, T3 o T4.");
            }
            s.topografia = *c;
        } else if (chiave == QLatin1String("smorzamento")) {
            const auto x = numero(0.0, 100.0, false);
            if (!x) {
                return rifiuto + QStringLiteral("lo smorzamento deve essere un numero da 0 a 100 (%).");
            }
            s.smorzamento = *x;
        } else if (chiave == QLatin1String("q") || chiave == QLatin1String("q-sld") ||
                   chiave == QLatin1String("q-verticale")) {
            // The upper bound is the largest finite double, which shuts out an infinite factor and
            // no finite one.
            const auto x = numero(0.0, std::numeric_limits<double>::max(), true);
            if (!x) {
                return rifiuto +
                       QStringLiteral("il fattore di struttura deve essere un numero maggiore di zero.");
            }
            (chiave == QLatin1String("q")       ? s.q
             : chiave == QLatin1String("q-sld") ? s.qSLD
                                                : s.qVerticale) = *x;
        } else if (chiave == QLatin1String("intervalli")) {
            const auto x = numero(1.0, double(Ntc::IntervalliMassimi), false);
            // "20.0" is a whole number and passes, "20.5" is not. The range was checked first, so
            // the conversion to int below cannot overflow.
            if (!x || *x != std::floor(*x)) {
                return rifiuto + QStringLiteral("il numero di intervalli deve essere un numero intero da 1 a "
                                                "32763.");
            }
            s.intervalli = int(*x);
        } else if (chiave == QLatin1String("stati-grafico")) {
            // Cleared first, so that defaults do not mix with the states listed and a flag already
            // set means a repeated state. An empty value is valid and leaves all four off, which
            // is what the writer produces when none is chosen.
            s.statiGrafico = {false, false, false, false};
            for (const QString &parola : v.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const auto stato = LeggiStatoLimite(parola);
                if (!stato || s.statiGrafico[std::size_t(*stato)]) {
                    return rifiuto +
                           QStringLiteral("gli stati del grafico sono SLO, SLD, SLV e SLC, ciascuno al "
                                          "più una volta, separati da spazi.");
                }
                s.statiGrafico[std::size_t(*stato)] = true;
            }
        } else if (chiave == QLatin1String("stato-tabella")) {
            const auto stato = LeggiStatoLimite(v);
            if (!stato) {
                return rifiuto + QStringLiteral("lo stato limite deve essere SLO, SLD, SLV o SLC.");
            }
            s.statoTabella = *stato;
        } else if (chiave == QLatin1String("componente")) {
            if (v == QLatin1String("orizzontale") || v == QLatin1String("verticale")) {
                s.componente =
                    v == QLatin1String("verticale") ? Componente::Verticale : Componente::Orizzontale;
            } else {
                return rifiuto + QStringLiteral("la componente deve essere «orizzontale» o «verticale».");
            }
        } else if (chiave == QLatin1String("spettro")) {
            if (v == QLatin1String("progetto") || v == QLatin1String("elastico")) {
                s.elastico = v == QLatin1String("elastico");
            } else {
                return rifiuto + QStringLiteral("lo spettro deve essere «progetto» o «elastico».");
            }
        } else if (chiave == QLatin1String("periodo")) {
            const auto x = numero(0.0, Ntc::PeriodoMassimo, false);
            if (!x) {
                return rifiuto + QStringLiteral("il periodo deve essere un numero di secondi da 0 a 4.");
            }
            s.periodo = *x;
        }
    }
    // Reached without a version only when there are no lines at all, as with an empty file: the
    // first line either sets versione or ends the reading.
    if (!versione) {
        return Riga(1) + QStringLiteral("manca la versione del formato: la prima riga di un file di sito è "
                                        "«versione = 1».");
    }
    for (const char *c : Chiavi) {
        if (!viste.contains(QLatin1String(c))) {
            return Riga(int(righe.size()) + 1) + QStringLiteral("manca la chiave ") +
                   Citato(QString::fromLatin1(c)) + QStringLiteral(" (il file finisce alla riga ") +
                   QString::number(righe.size()) + QStringLiteral(").");
        }
    }
    return s;
}

Ntc::Result<SitoSalvato, ErroreFileSito> LeggiFileSito(const QString &percorso,
                                                       const SeparatoriRegionali &separatori) {
    const QString citato = QLatin1Char('\'') + percorso + QLatin1Char('\'');
    // The true marks an error of the system, with its code put into words; the refusals of the
    // content further down carry false.
    const auto illeggibile = [&](int codice) {
        return ErroreFileSito{true, QStringLiteral("Impossibile leggere il file ") + citato +
                                        QStringLiteral(": ") + TestoErroreSistema(codice) + QLatin1Char('.')};
    };
    // O_CLOEXEC keeps the descriptor from passing to a program started meanwhile.
    const int fd = ::open(ByteNomeFile(percorso).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // fstat asks about the descriptor already open, so what is tested is what will be read, even
    // if the path changes. After a failed open it is not called, and errno is still that of open.
    // A directory can be opened for reading without an error, so EISDIR is set by hand.
    const int codice = fd < 0 || ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    QFile file;
    if (codice != 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // Once the open above succeeds, the descriptor belongs to file, which closes it on
        // destruction. On this path it is closed by hand, and codice was taken before, since close
        // may change errno.
        if (fd >= 0) {
            ::close(fd);
        }
        return illeggibile(codice != 0 ? codice : EIO);
    }
    // One byte beyond the limit tells a file too large from one that fits.
    QByteArray dati;
    // A read may return less than asked, so it is repeated for what remains up to the limit plus
    // one byte. With the 1 MiB named below, at most 1048577 bytes are held in memory, however
    // large the file is.
    while (dati.size() <= DimensioneMassimaFileSito) {
        const QByteArray pezzo = file.read(DimensioneMassimaFileSito + 1 - dati.size());
        // An empty block means either the end of the file or a failure, and only the error state
        // of file tells which. EIO stands in when errno has no code.
        if (pezzo.isEmpty()) {
            if (file.error() != QFileDevice::NoError) {
                return illeggibile(errno != 0 ? errno : EIO);
            }
            break;
        }
        dati += pezzo;
    }
    const QString intestazione =
        QStringLiteral("Il file ") + citato + QStringLiteral(" non è un sito valido. ");
    // Tested before the parsing, since the data were cut one byte past the limit and would give a
    // misleading message about their last line.
    if (dati.size() > DimensioneMassimaFileSito) {
        return ErroreFileSito{false, intestazione + QStringLiteral("Supera 1 MiB.")};
    }
    Ntc::Result<SitoSalvato, QString> letto = LeggiTestoFileSito(dati, separatori);
    if (!letto) {
        return ErroreFileSito{false, intestazione + letto.error()};
    }
    // The two results differ in their error type, so the site is moved out of one and wrapped in
    // the other.
    return std::move(letto).value();
}

// The values are written without a check, so the site must hold ones the reader accepts if the
// file is to be opened again. The whole text is built before the write begins.
EsitoScrittura ScriviFileSito(const QString &percorso, const SitoSalvato &sito) {
    return ScriviFileAtomico(percorso, TestoFileSito(sito));
}

} // namespace Brivona
