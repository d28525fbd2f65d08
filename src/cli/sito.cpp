/*
 * Turns the textual options of the site commands into one request shared by every site, computes
 * the hazard spectra of each site and writes curves, single values, values at listed periods or a
 * parameter report. EseguiSito drives the run: it fills the options from a saved site, reads the
 * request and the lists, loads the comuni and the hazard tables, then takes either the one-site
 * path or the batch. The helpers give back a value or a ready sentence, often with its exit
 * status, and mostly leave the printing to EseguiSito. In a batch LettoreElenco hands over one
 * line at a time, while Deposito or a ScritturaInsieme holds the results back until the last site
 * is computed. SitoPerVerifica shares the option reading but returns the calculation instead of
 * writing it.
 */
#include "cli/sito.h"
#include "cli/fogli.h"

#include "cli/comuni.h"
#include "cli/spettri.h"
#include "cli/uscite.h"
#include "comuni/cartellacomuni.h"
#include "comuni/isole.h"
#include "formati/nomifile.h"
#include "formati/periodipropri.h"
#include "formati/scritturaatomica.h"
#include "numtext/erroresistema.h"
#include "numtext/fonteregionale.h"
#include "numtext/formato.h"
#include "numtext/lettura.h"
#include "sito/archiviontc.h"
#include "sito/calcolosito.h"
#include "sito/cartelladati.h"
#include "sito/comunesito.h"
#include "sito/coordinate.h"
#include "sito/curventc.h"
#include "sito/filesito.h"
#include "sito/relazionesito.h"
#include "sito/tabellatesti.h"
#include "sito/testintc.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QStringDecoder>

#include <memory>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <numbers>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>
#include <vector>

namespace Brivona::Cli {

namespace {

// A list of sites larger than this is refused as a whole.
constexpr qint64 DimensioneMassimaSiti = qint64(64) << 20;
// A line of the list longer than this is no "name lat lon".
constexpr qsizetype LunghezzaMassimaRiga = 64 << 10;

// Prints the sentence and yields the usage status in one expression, so a refusal inside
// EseguiSito is a single return. Failures that end with UscitaScrittura print on their own and do
// not pass through here.
int Rifiutato(const QString &messaggio) {
    StampaErrore(messaggio);
    return UscitaUso;
}

// A site to compute: its name (empty for --sito), the line of the list it
// comes from, and its coordinates.
struct Voce {
    QString nome;
    // Stays 0 for a site given directly on the command line. Lines of a list count from 1, so the
    // calculation step tests for 0 to decide whether a refusal starts with "riga N (name): ".
    int riga = 0;
    Ntc::Coordinate coordinate;
    // An index into the loaded archive's comuni(), so it has a meaning only beside that same
    // archive. When set, it also adds the line on the comune's point and, with --parametri, the
    // comune's part of the report.
    std::optional<std::size_t> comune = std::nullopt; // --comune, --comuni: its index
    // Filled only for --comuni, as code, hyphen and name. When it is empty the batch derives the
    // file's name from nome instead.
    QString file = QString();                         // the file's name before the extension
};

// What is the same for every site: all but the coordinates.
struct Richiesta {
    // The coordinates in here are left at their default: EseguiSito and SitoPerVerifica copy this
    // structure's data and set the coordinates on the copy, so one request serves a whole list
    // unchanged.
    DatiSito dati;
    SceltaCurva scelta;
};

// Drops blanks around the text and gives nullopt when it holds no number. It tests no range: each
// caller adds the limits it needs after the reading.
std::optional<double> Numero(const QString &testo) {
    return NumeroConPuntoOVirgola(testo.trimmed());
}

// The options' values, or the message of the first refused one.
std::variant<Richiesta, QString> LeggiRichiesta(const OpzioniTestuali &o) {
    // The options are tested in a fixed order and the first refusal returns at once, so a command
    // line with several wrong values is told about one of them. Much of this is a reading of the
    // text and not a check of the domain: a q of zero, for instance, passes here, and
    // RifiutoDelSito words the refusal that the calculation gives for it.
    Richiesta r;
    DatiSito &d = r.dati;
    const QString datum = o.sito.datum.trimmed().toLower();
    if (datum == QLatin1String("wgs84")) {
        d.sito.datum = Ntc::Datum::WGS84;
    } else if (datum == QLatin1String("ed50")) {
        d.sito.datum = Ntc::Datum::ED50;
    } else {
        return QStringLiteral("Il datum delle coordinate deve essere wgs84 o ed50.");
    }
    if (o.sito.isole) {
        const QString g = o.sito.isole->trimmed();
        // Exactly one character from 1 to 5 is accepted once the blanks are gone: " 3 " gives the
        // group 3, while "0", "6" and "12" are refused. The size is tested first because g[0]
        // needs a text that is not empty.
        if (g.size() != 1 || g[0] < QLatin1Char('1') || g[0] > QLatin1Char('5')) {
            return TestoRifiuto({Ntc::CodiceRifiuto::GruppoIsole, 0.0}, o.separatori.decimale);
        }
        d.sito.gruppoIsole = g[0].unicode() - u'0';
    }
    const auto vn = Numero(o.sito.vn);
    if (!vn) {
        return TestoRifiuto({Ntc::CodiceRifiuto::VitaNominale, 0.0}, o.separatori.decimale);
    }
    if (*vn > VNMassima) {
        return QStringLiteral("La vita nominale VN deve essere un numero di anni maggiore di zero, fino a "
                              "10000 anni.");
    }
    d.VN = *vn;
    const auto classe = LeggiClasseUso(o.sito.classe);
    if (!classe) {
        return TestoRifiuto({Ntc::CodiceRifiuto::ClasseUso, 0.0}, o.separatori.decimale);
    }
    d.classe = *classe;
    const auto suolo = LeggiSuoloNtc(o.suolo);
    if (!suolo) {
        return TestoRifiuto({Ntc::CodiceRifiuto::Suolo, 0.0}, o.separatori.decimale);
    }
    d.condizioni.suolo = *suolo;
    const auto topografia = LeggiTopografia(o.sito.topografia);
    if (!topografia) {
        return TestoRifiuto({Ntc::CodiceRifiuto::Topografia, 0.0}, o.separatori.decimale);
    }
    d.condizioni.topografia = *topografia;
    const auto xi = Numero(o.smorzamento);
    if (!xi) {
        return TestoRifiuto({Ntc::CodiceRifiuto::Smorzamento, 0.0}, o.separatori.decimale);
    }
    d.condizioni.smorzamento = *xi;
    const auto stato = LeggiStatoLimite(o.sito.stato);
    if (!stato) {
        return TestoRifiuto({Ntc::CodiceRifiuto::StatoLimite, 0.0}, o.separatori.decimale);
    }
    r.scelta.stato = *stato;
    r.scelta.componente = o.sito.verticale ? Componente::Verticale : Componente::Orizzontale;
    r.scelta.elastico = o.sito.elastico;
    // One q for the state asked for: SLD takes it at most 1.5.
    const auto q = Numero(o.q);
    if (!q) {
        return TestoRifiuto({Ntc::CodiceRifiuto::FattoreQ, 0.0}, o.separatori.decimale);
    }
    d.q = *q;
    // EseguiSito may replace this value afterwards with the one of a saved site, which is why that
    // step has to come after LeggiRichiesta.
    d.qSLD = *q;
    const auto qv = Numero(o.sito.qVerticale);
    if (!qv) {
        return TestoRifiuto({Ntc::CodiceRifiuto::FattoreQVerticale, 0.0}, o.separatori.decimale);
    }
    d.qVerticale = *qv;
    const auto intervalli = Numero(o.intervalli);
    // The count is read as a real number, so 200.0 is taken as 200, while 200.5 differs from its
    // floor, 200, and is refused. Both limits are tested before the cast to int below, since
    // converting a double that int cannot hold is undefined.
    if (!intervalli || *intervalli != std::floor(*intervalli) || *intervalli < 1.0 ||
        *intervalli > double(Ntc::IntervalliMassimi)) {
        return TestoRifiuto({Ntc::CodiceRifiuto::Intervalli, 0.0}, o.separatori.decimale);
    }
    d.intervalli = int(*intervalli);
    d.VRMinimo35 = o.sito.VRMinimo35;
    return r;
}

// The sites of a --siti list, read one line at a time: a list of any
// length is never held whole.
class LettoreElenco {
public:
    // percorso "-" is standard input.
    explicit LettoreElenco(const QString &percorso) : m_percorso(percorso) {
        // The constructor reports nothing by itself: it stores what went wrong, and the caller
        // must ask Errore() before the first Successiva(). Otherwise reads would be tried on a
        // descriptor that may be -1.
        const bool standardInput = percorso == QLatin1String("-");
        m_fd =
            standardInput ? STDIN_FILENO : ::open(ByteNomeFile(percorso).constData(), O_RDONLY | O_CLOEXEC);
        // Only a descriptor opened here is closed by the destructor. Standard input belongs to the
        // process and stays open.
        m_proprio = !standardInput && m_fd >= 0;
        struct stat st {};
        if (m_fd < 0 || ::fstat(m_fd, &st) != 0) {
            // errno is taken right after the call that failed. The condition stops at m_fd < 0, so
            // it is the error of open in that case and the error of fstat otherwise.
            m_errore = errno;
        } else if (S_ISDIR(st.st_mode)) {
            // On POSIX systems a directory can be opened for reading and fails only at the first
            // read. Giving it the same error here lets Errore() report it before any site is
            // computed.
            m_errore = EISDIR;
        } else {
            // The identity comes from the open descriptor and not from the path, so it also covers
            // standard input redirected from a file: an output that names that file can then be
            // recognised.
            m_identita = {st.st_dev, st.st_ino};
            m_regolare = S_ISREG(st.st_mode);
            // Only a regular file states its size beforehand. For a pipe or a terminal the same
            // limit is kept by the count of bytes in LeggiRiga, which also covers a file that
            // grows while it is read.
            m_troppoGrande = m_regolare && st.st_size > DimensioneMassimaSiti;
        }
    }
    ~LettoreElenco() {
        if (m_proprio) {
            ::close(m_fd);
        }
    }
    LettoreElenco(const LettoreElenco &) = delete;
    LettoreElenco &operator=(const LettoreElenco &) = delete;

    // The message of a list that cannot be read at all, and its exit status.
    std::optional<std::pair<QString, int>> Errore() const {
        // The two kinds of fault have different statuses: a system error ends with
        // UscitaScrittura, a list over the limit with UscitaUso, like other refused input.
        if (m_errore != 0) {
            return std::pair{QStringLiteral("impossibile leggere ") + Fonte() + QStringLiteral(": ") +
                                 TestoErroreSistema(m_errore),
                             UscitaScrittura};
        }
        if (m_troppoGrande) {
            return Limite();
        }
        return std::nullopt;
    }
    // The file's identity, for telling an output that is this same file.
    std::optional<std::pair<dev_t, ino_t>> Identita() const { return m_identita; }

    // The next site; nullopt at the end, with messaggio set when a line or
    // the list is refused.
    std::optional<Voce> Successiva(std::optional<std::pair<QString, int>> &messaggio) {
        // Blank lines and lines starting with "#" are passed over inside the loop but still
        // counted, so the numbers in the messages match those an editor shows.
        QByteArray riga;
        while (LeggiRiga(riga, messaggio)) {
            ++m_numero;
            // A byte order mark can stand only at the very start. Left in place it would become
            // part of the first site's name, or hide the "#" of a comment on the first line.
            if (m_numero == 1 && riga.startsWith("\xEF\xBB\xBF")) {
                riga.remove(0, 3);
            }
            // A new stateless decoder for each line makes a sequence cut off at the end of the
            // line an error, instead of keeping it for the next call. Cutting the bytes at '\n'
            // cannot split a character, because every byte of a multibyte UTF-8 sequence is 0x80
            // or above.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            // The decoder's call gives a lazy result, and the conversion to QString is what
            // decodes. hasError() therefore has a meaning only after this line. The trimming also
            // removes the '\r' of lines that end in CR LF.
            const QString testo = QString(utf8(riga)).trimmed();
            // A zero byte is valid UTF-8, so the decoder lets it through. It is refused apart, as
            // it is typical of text saved in UTF-16.
            if (utf8.hasError() || riga.contains('\0')) {
                messaggio = {Dove() + QStringLiteral("il testo non è UTF-8: l'elenco va salvato in UTF-8."),
                             UscitaUso};
                return std::nullopt;
            }
            if (testo.isEmpty() || testo.startsWith(QLatin1Char('#'))) {
                continue;
            }
            static const QRegularExpression spazi(QStringLiteral("\\s+"));
            // The last two words are the angles and all the others form the name, which may hold
            // blanks. "Reggio Emilia 44.70 10.63" gives four words: latitude from index 2,
            // longitude from index 3, and the name "Reggio Emilia". Several blanks inside a name
            // become one when its words are joined again.
            const QStringList parole = testo.split(spazi);
            if (parole.size() < 3) {
                messaggio = {Dove() + QStringLiteral("servono un nome, la latitudine e la longitudine."),
                             UscitaUso};
                return std::nullopt;
            }
            // The decimal sign is fixed to "." here and does not follow the separators in the
            // options, so one list gives the same sites under different regional settings.
            const SeparatoriRegionali punto{QLatin1Char('.'), QChar(), false};
            const auto lat = LeggiAngolo(parole[parole.size() - 2], TipoAngolo::Latitudine, punto);
            const auto lon = LeggiAngolo(parole.last(), TipoAngolo::Longitudine, punto);
            if (!lat) {
                messaggio = {Dove() + QString::fromUtf8(MsgLatitudine), UscitaUso};
                return std::nullopt;
            }
            if (!lon) {
                messaggio = {Dove() + QString::fromUtf8(MsgLongitudine), UscitaUso};
                return std::nullopt;
            }
            ++m_siti;
            return Voce{parole.mid(0, parole.size() - 2).join(QLatin1Char(' ')), m_numero, {*lat, *lon}};
        }
        // LeggiRiga returns false both at the end and on a fault, and a fault has already set
        // messaggio. A list counts as empty only without one: a file of comments alone, for
        // example, is refused here.
        if (!messaggio && m_siti == 0) {
            messaggio = {QStringLiteral("nessun sito in ") + Fonte() + QLatin1Char('.'), UscitaUso};
        }
        return std::nullopt;
    }

private:
    QString Fonte() const {
        return m_percorso == QLatin1String("-") ? QStringLiteral("lo standard input")
                                                : QLatin1Char('\'') + m_percorso + QLatin1Char('\'');
    }
    QString Dove() const {
        return QStringLiteral("riga ") + QString::number(m_numero) + QStringLiteral(" di ") + Fonte() +
               QStringLiteral(": ");
    }
    // Used from two places: from Errore() when the size is known at opening, and from LeggiRiga
    // when the count of bytes read passes the limit.
    std::pair<QString, int> Limite() const {
        return {QStringLiteral("l'elenco dei siti in ") + Fonte() + QStringLiteral(" supera 64 MiB."),
                UscitaUso};
    }

    // One line without its end; false at the end of the list or on a fault.
    bool LeggiRiga(QByteArray &riga, std::optional<std::pair<QString, int>> &messaggio) {
        // A line may lie across several blocks, so it is built in pieces: "Roma 41" at the end of
        // one block and ".9 12.5\n" at the start of the next give one line. Each turn adds what
        // the buffer still holds, then either returns or reads another block.
        riga.clear();
        for (;;) {
            const qsizetype fine = m_buffer.indexOf('\n', m_inizio);
            const bool intera = fine >= 0;
            riga.append(m_buffer.constData() + m_inizio, (intera ? fine : m_buffer.size()) - m_inizio);
            if (intera) {
                m_inizio = fine + 1;
            } else {
                // The rest of the block has been copied into riga, so the buffer is emptied.
                // Without this the next turn, or the next call after the end of the file, would
                // append the same bytes again.
                m_buffer.clear();
                m_inizio = 0;
            }
            // Tested after each piece, so input without line ends is stopped early instead of
            // growing up to the limit of the whole list. With full blocks of 65536 bytes the first
            // one just fits and the second, at 131072, is refused. The number is m_numero + 1
            // because Successiva counts a line only after it has been returned.
            if (riga.size() > LunghezzaMassimaRiga) {
                messaggio = {QStringLiteral("riga ") + QString::number(m_numero + 1) +
                                 QStringLiteral(" di ") + Fonte() +
                                 QStringLiteral(": supera 64 KiB, non è una riga \"nome lat lon\"."),
                             UscitaUso};
                return false;
            }
            if (intera) {
                return true;
            }
            // A last line without '\n' is still delivered. The next call then finds an empty
            // buffer and m_finito set, leaves riga empty and returns false, which is the end of
            // the list.
            if (m_finito) {
                return !riga.isEmpty();
            }
            m_buffer.resize(1 << 16);
            ssize_t n;
            // A signal that arrives before any byte is read makes read fail with EINTR. That is no
            // fault of the list, so the call is repeated.
            do {
                n = ::read(m_fd, m_buffer.data(), std::size_t(m_buffer.size()));
            } while (n < 0 && errno == EINTR);
            if (n < 0) {
                messaggio = {QStringLiteral("impossibile leggere ") + Fonte() + QStringLiteral(": ") +
                                 TestoErroreSistema(errno),
                             UscitaScrittura};
                return false;
            }
            m_buffer.resize(n);
            m_letti += n;
            // The test is strict: a list of exactly 64 MiB is still accepted, as it is in the
            // constructor.
            if (m_letti > DimensioneMassimaSiti) {
                messaggio = Limite();
                return false;
            }
            // Only a read of zero bytes marks the end. A short read is normal for pipes and
            // terminals and must not be taken for it.
            m_finito = n == 0;
        }
    }

    QString m_percorso;
    int m_fd = -1;
    bool m_proprio = false;
    int m_errore = 0;
    bool m_regolare = false;
    bool m_troppoGrande = false;
    std::optional<std::pair<dev_t, ino_t>> m_identita;
    QByteArray m_buffer;
    // The first byte of m_buffer not yet given to a line. Several short lines are served from one
    // block by moving this index, without shifting the bytes that follow.
    qsizetype m_inizio = 0;
    qint64 m_letti = 0;
    bool m_finito = false;
    int m_numero = 0;
    // Counts the sites accepted, unlike m_numero, which counts the lines read. It serves only to
    // tell a list that held no site at all.
    int m_siti = 0;
};

// The period the option asks for, from its value; nullopt with the message.
std::variant<double, QString> PeriodoRichiesto(const OpzioniTestuali &o) {
    // Whatever quantity was typed, the result is a period in seconds, so the code that follows
    // deals with T alone. The value is read before the switch but judged only by the cases that
    // use it.
    const auto v = Numero(o.valorePeriodo);
    switch (o.uscita) {
    case Uscita::Periodo:
        // T = 0 is accepted and is the one way to reach it: the cases for the frequency and the
        // angular frequency need a value above zero to divide by.
        if (!v || *v < 0.0 || *v > Ntc::PeriodoMassimo) {
            return TestoRifiuto({Ntc::CodiceRifiuto::Periodo, 0.0}, o.separatori.decimale);
        }
        return *v;
    case Uscita::Frequenza:
        // Above single precision the window's boxes could not hold f or
        // omega, and the period would print as 0.
        if (v && *v > 0.0 && !(2.0 * std::numbers::pi * *v <= double(FLT_MAX))) {
            // The limit is on 2 pi f, the larger of the two numbers. FLT_MAX is about 3.4e38, and
            // divided by 6.283 it gives about 5.4e37, which the sentence rounds down to 5e37.
            return QStringLiteral("La frequenza deve essere un numero da ") +
                   NumeroBreve(0.25, 2, o.separatori.decimale) +
                   QStringLiteral(" Hz (periodo fino a 4 s) a 5e37 Hz.");
        }
        // The comparisons are negated so that a NaN, for which each of them is false, is refused
        // as well. With the limit of 4 s, 0.25 Hz gives 1 / 0.25 = 4 and passes, while 0.2 Hz
        // gives 5 and is refused.
        if (!v || !(*v > 0.0) || !(1.0 / *v <= Ntc::PeriodoMassimo)) {
            return QStringLiteral("La frequenza deve essere un numero di almeno ") +
                   NumeroBreve(0.25, 2, o.separatori.decimale) + QStringLiteral(" Hz (periodo fino a 4 s).");
        }
        return 1.0 / *v;
    case Uscita::Pulsazione:
        if (v && *v > 0.0 && !(*v <= double(FLT_MAX))) {
            return QStringLiteral("La pulsazione deve essere un numero da ") +
                   NumeroBreve(std::numbers::pi / 2.0, 3, o.separatori.decimale) +
                   QStringLiteral(" rad/s (periodo fino a 4 s) a 3e38 rad/s.");
        }
        // The lowest value accepted is 2 pi / 4 = pi / 2, about 1.571 rad/s, which is the number
        // the sentence prints.
        if (!v || !(*v > 0.0) || !(2.0 * std::numbers::pi / *v <= Ntc::PeriodoMassimo)) {
            return QStringLiteral("La pulsazione deve essere un numero di almeno ") +
                   NumeroBreve(std::numbers::pi / 2.0, 3, o.separatori.decimale) +
                   QStringLiteral(" rad/s (periodo fino a 4 s).");
        }
        return 2.0 * std::numbers::pi / *v;
    // These outputs do not use a single period, so a missing or odd value is no refusal for them.
    // The 0.0 returned below only fills the variant.
    case Uscita::File:
    case Uscita::Tabella:
    case Uscita::Periodi:
        break;
    }
    return 0.0;
}

// The text of --periodi, read once for every site: its entries, or the
// message and exit status of a list that cannot be had.
struct Periodi {
    std::vector<double> periodi;
    // One ready sentence for each refused entry. They do not stop the run: the accepted periods
    // are still computed and written, and a list that is not empty only turns the final status
    // into UscitaUso.
    QStringList rifiuti;
};

std::variant<Periodi, std::pair<QString, int>> LeggiElencoPeriodi(const QString &percorso) {
    const bool standardInput = percorso == QLatin1String("-");
    const QString citato = QLatin1Char('\'') + percorso + QLatin1Char('\'');
    const QString nellaFonte =
        standardInput ? QStringLiteral("nello standard input") : QStringLiteral("in ") + citato;
    const TestoPeriodi letto = LeggiTestoPeriodi(percorso);
    // A failure to read and a list that is too long come back through the same result. The type of
    // the error parts them, since they end with different statuses.
    if (!letto && letto.error().tipo == TipoErrore::Io) {
        return std::pair{QStringLiteral("impossibile leggere ") +
                             (standardInput ? QStringLiteral("lo standard input") : citato) +
                             QStringLiteral(": ") + letto.error().messaggio,
                         UscitaScrittura};
    }
    if (!letto) {
        return std::pair{QStringLiteral("l'elenco dei periodi ") + nellaFonte +
                             QStringLiteral(" supera 1 MiB"),
                         UscitaUso};
    }
    // The site spectra end at 4 s: a longer period is refused like any other
    // entry, in its place among the others.
    const ElencoPeriodi elenco = LeggiPeriodi(letto.value(), LeggiPeriodoElenco, Ntc::PeriodoMassimo);
    // A list whose entries are all refused is not empty in this sense: it goes on, so that each
    // refusal is printed with its line and its reason.
    if (elenco.periodi.empty() && elenco.rifiuti.isEmpty()) {
        return std::pair{QStringLiteral("nessun periodo ") + nellaFonte, UscitaUso};
    }
    Periodi p;
    p.periodi = elenco.periodi;
    for (const PeriodoRifiutato &rifiuto : elenco.rifiuti) {
        p.rifiuti << QStringLiteral("riga ") + QString::number(rifiuto.riga) + QStringLiteral(": '") +
                         rifiuto.testo + QStringLiteral("': ") + rifiuto.motivo;
    }
    return p;
}

// The sites one workbook of --siti -o FILE.xlsx may hold.
constexpr qsizetype FogliMassimi = 1000;

// The sheet of one site in a workbook: the curve, described with the
// site's name, and the four limit states' table for the sheet "Dati".
FoglioCurva FoglioDelSito(const CalcoloSito &calcolo, const SceltaCurva &scelta, const QString &nome) {
    // The name becomes the title of the sheet and, below, the start of the curve's description.
    // Without a name the sheet takes a fixed title and the description stays as computed.
    FoglioCurva foglio{nome.isEmpty() ? QStringLiteral("Spettro") : nome,
                       CurvaNtc(calcolo, scelta),
                       {TabellaParametriTsv(calcolo)}};
    if (!nome.isEmpty()) {
        foglio.curva.descrizione = nome + QStringLiteral(" - ") + foglio.curva.descrizione;
    }
    return foglio;
}

// The output of one site; percorso is the file it goes to (empty for
// standard output), which picks OpenSees's language; relazioneComune ends
// the report of --parametri. A curve that cannot be written is a refusal
// with its sentence.
EsitoTesto UscitaDelSito(const OpzioniTestuali &o, const CalcoloSito &calcolo, const SceltaCurva &scelta,
                         const QString &nome, double T, const Periodi &periodi, const QString &percorso,
                         const QString &relazioneComune = QString()) {
    const auto pronto = [](const QByteArray &byte) {
        return EsitoTesto(byte);
    };
    // --parametri is tested before the kind of output, so it prevails over a period or a table
    // asked for together with it, and no curve is built.
    if (o.sito.parametri) {
        // One date for the whole run: a batch asks the clock and the time
        // zone once, not once per site.
        static const InfoRelazione info{QStringLiteral(BRIVONA_VERSIONE), QDate::currentDate()};
        return pronto(
            TabellaParametriTsv(calcolo) + '\n' +
            (TestoRelazione(RelazioneDelSito(calcolo, info, o.separatori.decimale)) + relazioneComune)
                .toUtf8());
    }
    const CurvaSpettro curva = CurvaNtc(calcolo, scelta);
    const StatoSito &s = calcolo.Stato(scelta.stato);
    const bool verticale = scelta.componente == Componente::Verticale;
    switch (o.uscita) {
    case Uscita::Tabella: {
        const TabellaTesti t = TabellaValoriCurva(curva, o.separatori);
        QString testo = t.intestazione.join(QLatin1Char('\t')) + QLatin1Char('\n');
        for (const QStringList &riga : t.righe) {
            testo += riga.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        return pronto(testo.toUtf8());
    }
    case Uscita::Periodo:
    case Uscita::Frequenza:
    case Uscita::Pulsazione: {
        // value() is taken without a test and relies on PeriodoRichiesto, which has already held T
        // between 0 and the maximum period. A new caller must keep T in the same range.
        const Ntc::Ordinate v = Ntc::OrdinateAlPeriodo(s.spettro, s.progetto, T).value();
        const QChar tab = QLatin1Char('\t');
        // At T = 0 frequency and angular frequency have no finite value, so the word stands in
        // their place instead of a division by zero. For T = 0.5 the row holds 2 for the frequency
        // and about 12.57 for the angular frequency.
        const QString f = T > 0.0 ? FormatoCifre(4, 1.0 / T, o.separatori) : QStringLiteral(" inf");
        const QString w =
            T > 0.0 ? FormatoCifre(4, 2.0 * std::numbers::pi / T, o.separatori) : QStringLiteral(" inf");
        // Elastic and design ordinates are both printed, whatever --elastico says: here only the
        // component is chosen. The list of periods below prints the one ordinate that the choice
        // of curve selects.
        return pronto((FormatoCifre(4, T, o.separatori) + tab + f + tab + w + tab +
                       FormatoCifre(4, verticale ? v.Sve : v.Se, o.separatori) + tab +
                       FormatoCifre(4, verticale ? v.Sdv : v.Sd, o.separatori) + QLatin1Char('\n'))
                          .toUtf8());
    }
    case Uscita::Periodi: {
        // The value the curve shows: elastic or design, of the component.
        const QChar decimale = o.separatori.decimale;
        QString righe;
        for (const double t : periodi.periodi) {
            // The periods were held to the maximum when the list was read, so value() needs no
            // test here either.
            const Ntc::Ordinate v = Ntc::OrdinateAlPeriodo(s.spettro, s.progetto, t).value();
            const double valore = scelta.elastico ? (verticale ? v.Sve : v.Se) : (verticale ? v.Sdv : v.Sd);
            righe += TestoOrdinata(t, decimale) + QLatin1Char('\t') + TestoOrdinata(valore, decimale) +
                     QLatin1Char('\n');
        }
        return pronto(righe.toUtf8());
    }
    case Uscita::File:
        break;
    }
    const QString titoloSito = TitoloSpettroNtc(calcolo, scelta, o.separatori.decimale);
    const QString titolo = nome.isEmpty() ? titoloSito : nome + QStringLiteral(" - ") + titoloSito;
    OpzioniSolutore solutore;
    solutore.unita = o.unita;
    solutore.ascissa = o.ascissa;
    // The workbook and the regional CSV have writers of their own and must be served before
    // FormatoDelFile, which maps both to plain CSV.
    if (o.formato == Formato::Xlsx) {
        return CartellaCurva(FoglioDelSito(calcolo, scelta, nome), solutore);
    }
    if (o.formato == Formato::CsvRegionale) {
        return CsvRegionaleCurva(curva, solutore, o.separatori.decimale);
    }
    return FileNelFormato(FormatoDelFile(o.formato, percorso), titolo, curva, solutore);
}

// The extension of a site's file in the folder of --siti -o.
QString Estensione(const OpzioniTestuali &o) {
    if (o.sito.parametri || o.uscita != Uscita::File) {
        return QStringLiteral("txt");
    }
    // Tested before FormatoDelFile for the same reason as in UscitaDelSito: a workbook would
    // otherwise get the extension of a CSV file.
    if (o.formato == Formato::Xlsx) {
        return QStringLiteral("xlsx");
    }
    // No path exists yet, so for OpenSees an empty one picks the language. The extension found
    // here then goes into the site's path, from which UscitaDelSito picks the language again.
    return QString::fromLatin1(Descrizione(FormatoDelFile(o.formato, QString())).estensione);
}

// The warnings that concern the curve written: the site's own and its
// state's.
void StampaAvvisi(const CalcoloSito &calcolo, const SceltaCurva &scelta, const QString &nome, QChar decimale,
                  const QStringList &propri = {}) {
    for (const QString &avviso : propri) {
        StampaErrore(QStringLiteral("avviso: ") + (nome.isEmpty() ? QString() : nome + QStringLiteral(": ")) +
                     avviso);
    }
    // A group found by the outline was not chosen: its own line says so.
    const bool trovato = !propri.isEmpty() && calcolo.dati.sito.gruppoIsole;
    for (const AvvisoSito &a : calcolo.Avvisi()) {
        if (trovato && a.avviso.codice == Ntc::CodiceAvviso::GruppoIsoleConSitoNelReticolo) {
            continue;
        }
        // A warning without a state concerns the site as a whole and is printed. One tied to a
        // state is printed only for the state asked for, so the spectrum of one limit state does
        // not bring the warnings of the others.
        if (!a.stato || *a.stato == scelta.stato) {
            StampaErrore(QStringLiteral("avviso: ") +
                         (nome.isEmpty() ? QString() : nome + QStringLiteral(": ")) +
                         TestoAvvisoSito(a, decimale));
        }
    }
}

} // namespace

// Only OpenSees looks at percorso, since its language follows the file's name. The other formats
// give the same result for any path.
FormatoSito FormatoDelFile(Formato formato, const QString &percorso) {
    switch (formato) {
    case Formato::Testo:
        return FormatoSito::Testo;
    case Formato::Csv:
        return FormatoSito::Csv;
    case Formato::Tsv:
        return FormatoSito::Tsv;
    case Formato::Csi:
        return FormatoSito::Csi;
    case Formato::Midas:
        return FormatoSito::Midas;
    case Formato::OpenSees:
        return LinguaggioOpenSees(percorso) == OpzioniSolutore::LinguaggioOpenSees::Python
                   ? FormatoSito::OpenSeesPython
                   : FormatoSito::OpenSeesTcl;
    case Formato::Robot:
        return FormatoSito::Robot;
    case Formato::Straus7:
        return FormatoSito::Straus7;
    // For these two the answer is not the format of the bytes written, because UscitaDelSito
    // handles them earlier. For the regional CSV it still gives Estensione the extension to use.
    case Formato::Xlsx:
    case Formato::CsvRegionale:
        return FormatoSito::Csv;
    }
    return FormatoSito::Testo;
}

namespace {

// What a batch sends to standard output, kept in an unnamed temporary file
// until the last site is computed: never in memory, and never left behind,
// whatever ends the process.
class Deposito {
public:
    Deposito() {
        m_fd = ApriTemporaneoAnonimo();
        // errno is kept at once, before another call can change it. From then on the error stays:
        // Aggiungi and Consegna return it without touching the file.
        m_errore = m_fd < 0 ? errno : 0;
    }
    ~Deposito() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Deposito(const Deposito &) = delete;
    Deposito &operator=(const Deposito &) = delete;

    // errno of a failure, 0 when kept. The bytes go to the file in blocks
    // of about 1 MiB.
    int Aggiungi(const QByteArray &dati) {
        if (m_errore != 0) {
            return m_errore;
        }
        m_blocco += dati;
        if (m_blocco.size() >= (1 << 20)) {
            Svuota();
        }
        return m_errore;
    }
    // Everything kept, to standard output: errno of a failure, or 0.
    int Consegna() {
        // Must be called once, after the last Aggiungi: it writes out the block still in memory,
        // then goes back to the start of the same descriptor, whose position the writes had left
        // at the end.
        Svuota();
        if (m_errore != 0) {
            return m_errore;
        }
        if (::lseek(m_fd, 0, SEEK_SET) != 0) {
            return errno;
        }
        QByteArray blocco(1 << 16, Qt::Uninitialized);
        for (;;) {
            const ssize_t n = ::read(m_fd, blocco.data(), std::size_t(blocco.size()));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                return errno;
            }
            if (n == 0) {
                return 0;
            }
            if (const int codice = ScriviTutto(STDOUT_FILENO, blocco.constData(), n)) {
                return codice;
            }
        }
    }

private:
    void Svuota() {
        // After a failure nothing more is written, but the block is emptied all the same, so a
        // batch does not pile up bytes in memory.
        if (m_errore == 0 && !m_blocco.isEmpty()) {
            m_errore = ScriviTutto(m_fd, m_blocco.constData(), m_blocco.size());
        }
        m_blocco.clear();
    }

    int m_fd = -1;
    int m_errore = 0;
    QByteArray m_blocco;
};

using Identita = std::pair<dev_t, ino_t>;

std::optional<Identita> IdentitaFile(const QString &percorso) {
    // stat follows symbolic links, so a link has the identity of its target, and two hard links
    // share device and inode. A path that does not exist, or that is no regular file, has no
    // identity: a device or a pipe used as output is therefore not compared.
    struct stat st {};
    if (::stat(ByteNomeFile(percorso).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    return Identita{st.st_dev, st.st_ino};
}

// The refusal of an output that is one of the files the run reads (the same
// file under any name: a link, another path).
std::optional<QString> UscitaLetta(const QString &percorso,
                                   const QList<std::pair<Identita, QString>> &letti) {
    const auto identita = IdentitaFile(percorso);
    // An output that does not exist yet cannot be a file the run reads, so it passes without a
    // comparison.
    if (!identita) {
        return std::nullopt;
    }
    for (const auto &[letto, descrizione] : letti) {
        if (letto == *identita) {
            return QStringLiteral("il file di uscita '") + percorso + QStringLiteral("' è ") + descrizione +
                   QStringLiteral(", che si legge: scegliere un altro nome.");
        }
    }
    return std::nullopt;
}

QString RifiutoDelSito(const RifiutoSito &rifiuto, const SceltaCurva &scelta, QChar decimale) {
    // One q serves every state here: its message names the state asked for.
    if (rifiuto.rifiuto.codice == Ntc::CodiceRifiuto::FattoreQ) {
        return QStringLiteral("Il fattore di struttura q per ") + NomeStatoLimite(scelta.stato) +
               QStringLiteral(" deve essere un numero maggiore di zero.");
    }
    QString messaggio = TestoRifiutoSito(rifiuto, decimale);
    if (rifiuto.rifiuto.codice == Ntc::CodiceRifiuto::FuoriReticolo) {
        // The closing full stop is taken off so that the hint on the option can stand inside the
        // sentence, which then gets its full stop back.
        messaggio.chop(1);
        messaggio += QStringLiteral(" (--isole 1..5).");
    }
    return messaggio;
}

} // namespace

std::optional<double> ApplicaFileSito(const SitoSalvato &sito, OpzioniTestuali &opzioni) {
    const QStringList &date = opzioni.sito.date;
    // True when none of the given names was typed on the command line, so a typed option prevails
    // over the saved one. It takes a list because one option may have two names, as "fattore-q"
    // and "q".
    const auto manca = [&date](std::initializer_list<const char *> nomi) {
        for (const char *nome : nomi) {
            if (date.contains(QLatin1String(nome))) {
                return false;
            }
        }
        return true;
    };
    // Numbers as the file has them: "." and every digit.
    const auto numero = [](double v) {
        // The values go back to text because LeggiRichiesta reads the options as text, which puts
        // saved values through the same tests as typed ones. The shortest form that reads back to
        // the same double loses nothing: 0.1 becomes "0.1".
        return QString::number(v, 'g', QLocale::FloatingPointShortest);
    };
    OpzioniTestuali::Sito &o = opzioni.sito;
    if (!o.coordinate && !o.file) {
        // The angles as typed may hold commas and blanks of their own: they
        // go on read, as one pair parted by ";".
        if (const auto dati = DatiDelSito(sito, opzioni.separatori)) {
            o.coordinate = numero(dati->sito.coordinate.latitudine) + QLatin1Char(';') +
                           numero(dati->sito.coordinate.longitudine);
        }
    }
    if (manca({"suolo"})) {
        opzioni.suolo = NomeSuoloNtc(sito.suolo);
    }
    // Kept for the return value: qSLD follows q. With a saved q of 3 and qSLD of 1.5, nothing
    // typed gives 3 and 1.5; a typed q of 2 gives 2 for both, because the saved qSLD is then not
    // returned.
    const bool q = manca({"fattore-q", "q"});
    if (q) {
        opzioni.q = numero(sito.q);
    }
    if (manca({"intervalli"})) {
        opzioni.intervalli = QString::number(sito.intervalli);
    }
    if (manca({"smorzamento"})) {
        opzioni.smorzamento = numero(sito.smorzamento);
    }
    if (manca({"datum"})) {
        o.datum = sito.datum == Ntc::Datum::ED50 ? QStringLiteral("ed50") : QStringLiteral("wgs84");
    }
    if (manca({"vn"})) {
        o.vn = numero(sito.VN);
    }
    if (manca({"classe"})) {
        o.classe = NomeClasseUso(sito.classe);
    }
    if (manca({"topografia"})) {
        o.topografia = NomeTopografia(sito.topografia);
    }
    if (manca({"stato"})) {
        o.stato = NomeStatoLimite(sito.statoTabella);
    }
    if (manca({"q-verticale"})) {
        o.qVerticale = numero(sito.qVerticale);
    }
    // A saved site without a group leaves the option unset, so the calculation sees no choice by
    // the user.
    if (manca({"isole"}) && sito.gruppoIsole) {
        o.isole = QString::number(*sito.gruppoIsole);
    }
    // These two are switches that can only be turned on: either the command line or the saved site
    // is enough.
    o.verticale = o.verticale || sito.componente == Componente::Verticale;
    o.elastico = o.elastico || sito.elastico;
    o.VRMinimo35 = sito.VRMinimo35;
    return q ? std::optional<double>(sito.qSLD) : std::nullopt;
}

int EseguiSito(const OpzioniTestuali &date, const QString &cartellaProgramma) {
    // A copy, because a saved site fills in the options that were not typed. From here on the code
    // reads opzioni; date serves only to open that file.
    OpzioniTestuali opzioni = date;
    std::optional<double> qSLD;
    if (date.sito.dati) {
        const auto letto = LeggiFileSito(*date.sito.dati, date.separatori);
        if (!letto) {
            StampaErrore(letto.error().messaggio);
            return letto.error().lettura ? UscitaScrittura : UscitaUso;
        }
        qSLD = ApplicaFileSito(letto.value(), opzioni);
    }
    auto richiesta = LeggiRichiesta(opzioni);
    if (const QString *messaggio = std::get_if<QString>(&richiesta)) {
        return Rifiutato(*messaggio);
    }
    Richiesta &r = std::get<Richiesta>(richiesta);
    // Has to follow LeggiRichiesta, which has just put the common q into this field too.
    if (qSLD) {
        r.dati.qSLD = *qSLD;
    }
    const auto periodo = PeriodoRichiesto(opzioni);
    if (const QString *messaggio = std::get_if<QString>(&periodo)) {
        return Rifiutato(*messaggio);
    }
    const double T = std::get<double>(periodo);

    // Holds a value for one site from --sito or --comune. Left empty, it sends the run down the
    // batch path further on.
    std::optional<Voce> unico;
    // --comuni: the list is short (a comune at most once a line) and read
    // whole; --siti is read a line at a time.
    std::vector<Voce> vociComuni;
    if (opzioni.sito.coordinate) {
        const QString &testo = *opzioni.sito.coordinate;
        if (CoordinateAmbigue(testo)) {
            return Rifiutato(QString::fromUtf8(MsgCoordinateAmbigue).arg(testo.trimmed()));
        }
        const auto c = LeggiCoordinate(testo);
        if (!c) {
            return Rifiutato(QString::fromUtf8(MsgCoordinate));
        }
        unico = Voce{QString(), 0, *c};
    }
    // Exists only for --siti. It sits behind a pointer because the reader owns a descriptor and
    // cannot be copied.
    std::unique_ptr<LettoreElenco> elenco;
    if (opzioni.sito.file) {
        elenco = std::make_unique<LettoreElenco>(*opzioni.sito.file);
        if (const auto errore = elenco->Errore()) {
            StampaErrore(errore->first);
            return errore->second;
        }
    }
    // "-o -" is standard output, as without -o.
    const std::optional<QString> output =
        opzioni.output && *opzioni.output != QLatin1String("-") ? opzioni.output : std::nullopt;
    QString cartella;
    // --siti with -o FILE.xlsx: one workbook, a sheet per site.
    const bool lista = !opzioni.sito.coordinate && !opzioni.sito.comune;
    // A folder that happens to be called "siti.xlsx" is still a folder and gets one file per site.
    // Only a path that is no folder, with the workbook format and that ending in any case, becomes
    // the single workbook.
    const bool unaCartella = lista && output && opzioni.formato == Formato::Xlsx &&
                             output->endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) &&
                             !QFileInfo(*output).isDir();
    if (lista && output && !unaCartella) {
        cartella = *output;
        if (!QFileInfo(cartella).isDir()) {
            return Rifiutato(
                QStringLiteral("con ") +
                (opzioni.sito.fileComuni ? QStringLiteral("--comuni") : QStringLiteral("--siti")) +
                QStringLiteral(", -o deve essere una cartella esistente: '") + cartella + QLatin1Char('\''));
        }
    }
    Periodi periodi;
    // The list is read once, before any site, because standard input cannot be read again for the
    // next one.
    if (opzioni.uscita == Uscita::Periodi) {
        auto letti = LeggiElencoPeriodi(opzioni.filePeriodi);
        if (const auto *errore = std::get_if<std::pair<QString, int>>(&letti)) {
            StampaErrore(errore->first);
            return errore->second;
        }
        periodi = std::move(std::get<Periodi>(letti));
    }

    // The comuni, read only now: a closed standard input would otherwise get
    // the descriptor of one of their files, and the lists above read from it.
    // The island group of every site comes from them.
    Comuni::CaricatoreComuni caricatore(Comuni::CartelleDatiComuni(cartellaProgramma));
    // A reference into caricatore, as archivioComuni below depends on it in turn. The loader must
    // therefore live as long as the calculations that use the comuni.
    const Comuni::EsitoComuni &comuni = caricatore.Comuni();
    if (!comuni.ok()) {
        StampaErrore(comuni.error().messaggio);
        return UscitaScrittura;
    }
    const Comuni::ArchivioComuni &archivioComuni = *comuni.value();

    if (opzioni.sito.comune) {
        const auto comune = ComuneDelTesto(archivioComuni, *opzioni.sito.comune);
        if (const QString *messaggio = std::get_if<QString>(&comune)) {
            return Rifiutato(*messaggio);
        }
        const Comuni::Comune &c = archivioComuni.comuni()[std::get<std::size_t>(comune)];
        unico = Voce{Comuni::NomeConProvincia(c), 0, c.punto, std::get<std::size_t>(comune)};
    } else if (opzioni.sito.fileComuni) {
        const auto elencoComuni = ComuniDelFile(*opzioni.sito.fileComuni, archivioComuni);
        if (const QString *messaggio = std::get_if<QString>(&elencoComuni)) {
            return Rifiutato(*messaggio);
        }
        for (const auto &[riga, indice] : std::get<std::vector<std::pair<int, std::size_t>>>(elencoComuni)) {
            const Comuni::Comune &c = archivioComuni.comuni()[indice];
            // The line is kept for the messages about a refused site or a repeated file name. The
            // code in front of the name also keeps apart the files of two comuni with the same
            // name, and its first six characters head the comune's block on standard output.
            vociComuni.push_back(
                {Comuni::NomeConProvincia(c), riga, c.punto, indice, c.codice + QLatin1Char('-') + c.nome});
        }
    }

    ArchivioNtc archivio(CartelleDatiNtc(cartellaProgramma));
    const EsitoTabelleNtc &tabelle = archivio.Tabelle(opzioni.separatori.decimale);
    if (!tabelle.ok()) {
        StampaErrore(tabelle.error().messaggio);
        return UscitaScrittura;
    }
    // The files this run reads: no output may be one of them.
    QList<std::pair<Identita, QString>> letti;
    if (elenco && elenco->Identita()) {
        letti.append({*elenco->Identita(), QStringLiteral("l'elenco dei siti")});
    }
    if (opzioni.uscita == Uscita::Periodi) {
        // A list given as "-" is looked up through /dev/stdin, which leads to the file that
        // standard input was redirected from. For a pipe there is no identity and nothing is
        // added.
        const auto id = opzioni.filePeriodi == QLatin1String("-") ? IdentitaFile(QStringLiteral("/dev/stdin"))
                                                                  : IdentitaFile(opzioni.filePeriodi);
        if (id) {
            letti.append({*id, QStringLiteral("l'elenco dei periodi")});
        }
    }
    // The hazard tables are read as well, so an output that would replace one of them is refused
    // like one that would replace a list.
    for (const char *tabella : {Ntc::NomeFileReticolo, Ntc::NomeFileIsole}) {
        if (const auto id =
                IdentitaFile(QDir(tabelle.value()->cartella).filePath(QString::fromLatin1(tabella)))) {
            letti.append({*id, QStringLiteral("la tabella di pericolosità ") + QString::fromLatin1(tabella)});
        }
    }

    // One site: its island group from the outline that holds it (the
    // user's is a check), its calculation, the lines about its comune and
    // island, and with --parametri the report's part on them.
    struct SitoCalcolato {
        CalcoloSito calcolo;
        QStringList propri;
        QString relazione;
    };
    const auto calcola = [&](const Voce &v) -> std::variant<SitoCalcolato, QString> {
        // Each site starts from a fresh copy of the common data, so nothing set for one site
        // reaches the next. A refusal is returned as text and not printed: the caller ends the run
        // with it.
        DatiSito d = r.dati;
        d.sito.coordinate = v.coordinate;
        // The island group from the outline that holds the site; the user's
        // is a check.
        QStringList propri;
        if (v.comune) {
            propri << TestoPuntoDelComune(archivioComuni.comuni()[*v.comune], opzioni.separatori.decimale);
        }
        SitoNeiComuni esito =
            CalcolaSitoNeiComuni(*tabelle.value(), archivioComuni, d, opzioni.separatori.decimale);
        if (!esito.calcolo) {
            // Only a refused site names its line: a batch builds no text for
            // the others.
            const QString dove = v.riga == 0 ? QString()
                                             : QStringLiteral("riga ") + QString::number(v.riga) +
                                                   QStringLiteral(" (") + v.nome + QStringLiteral("): ");
            // True when the outlines were searched, no island was found and the calculation
            // refused the point as outside the grid. Then the sentence of the search is used,
            // since the advice to pass --isole, which RifiutoDelSito adds, would not fit a point
            // that lies on no island.
            const bool fuoriTerritorio =
                esito.cercato && !esito.isola.posizione && esito.rifiutoCalcolo &&
                esito.rifiutoCalcolo->rifiuto.codice == Ntc::CodiceRifiuto::FuoriReticolo;
            if (esito.rifiutoCalcolo && !fuoriTerritorio) {
                return dove + RifiutoDelSito(*esito.rifiutoCalcolo, r.scelta, opzioni.separatori.decimale);
            }
            return dove + esito.rifiuto;
        }
        if (!esito.gruppoTrovato.isEmpty()) {
            propri << esito.gruppoTrovato;
        }
        auto calcolo = std::move(esito.calcolo);
        QString relazione;
        // The report's extra part goes with --parametri alone. For a site chosen as a comune the
        // comune's part prevails, even when an island group was found. The return period is that
        // of the state asked for.
        if (opzioni.sito.parametri && v.comune) {
            const StatoSito &s = calcolo.value().Stato(r.scelta.stato);
            relazione =
                RelazioneComune(archivioComuni.comuni()[*v.comune],
                                Comuni::DispersioneAg(archivioComuni, *v.comune, tabelle.value()->reticolo,
                                                      tabelle.value()->isole, s.periodo.TR),
                                r.scelta.stato, s.periodo.TR, opzioni.separatori.decimale);
        } else if (opzioni.sito.parametri && !esito.gruppoTrovato.isEmpty()) {
            relazione = RelazioneIsola(esito.gruppoTrovato);
        }
        return SitoCalcolato{std::move(calcolo).value(), propri, relazione};
    };

    if (unico) {
        auto calcolo = calcola(*unico);
        if (const QString *messaggio = std::get_if<QString>(&calcolo)) {
            return Rifiutato(*messaggio);
        }
        const SitoCalcolato &sc = std::get<SitoCalcolato>(calcolo);
        if (output) {
            // Tested before anything is written: replacing a file that the run reads would destroy
            // the user's own list or a hazard table.
            if (const auto rifiuto = UscitaLetta(*output, letti)) {
                return Rifiutato(*rifiuto);
            }
        }
        if (!opzioni.sito.parametri) {
            StampaAvvisi(sc.calcolo, r.scelta, unico->nome, opzioni.separatori.decimale, sc.propri);
        }
        // A curve that cannot be written touches no file.
        const QString percorso = output.value_or(QString());
        const EsitoTesto t =
            UscitaDelSito(opzioni, sc.calcolo, r.scelta, unico->nome, T, periodi, percorso, sc.relazione);
        if (!t.ok()) {
            StampaErrore(t.error().messaggio);
            return UscitaScrittura;
        }
        const QList<FileUscita> uscite{{output.value_or(QStringLiteral("-")), t.value()}};
        // Printed only once the output has been built, so a curve that cannot be made gives its
        // own message alone.
        for (const QString &rifiuto : periodi.rifiuti) {
            StampaErrore(rifiuto);
        }
        const EsitoScrittura esito = ScriviUscite(uscite);
        if (!esito.ok()) {
            StampaErrore(TestoErrore(esito));
            return UscitaScrittura;
        }
        return periodi.rifiuti.isEmpty() ? UscitaOk : UscitaUso;
    }

    // A batch: each site read, computed and its output prepared (a closed
    // temporary file beside its target, or the bytes for standard output
    // kept in an unnamed temporary file) before the next; nothing is put in
    // place, nor sent, before the last site is computed. A refused site or a
    // file that cannot be prepared leaves every target as it was.
    ScritturaInsieme file;
    file.SincronizzaAllaFine();
    std::unique_ptr<Deposito> deposito;
    // Needed only when the batch goes to standard output. With a folder or a workbook the results
    // go through file instead, so the two ways are not both used in one run.
    if (cartella.isEmpty() && !unaCartella) {
        deposito = std::make_unique<Deposito>();
    }
    QList<FoglioCurva> fogli;
    // The lower-case name of each file already taken, with the line that took it. Two names that
    // differ only in case count as the same, because on some file systems they would be one file.
    QHash<QString, int> usati;
    const QString estensione = Estensione(opzioni);
    std::optional<std::pair<QString, int>> errore;
    std::size_t prossimoComune = 0;
    // Gives both kinds of list the same form for the loop below. The comuni were checked when
    // their file was read, so only the --siti reader can set errore here.
    const auto successiva = [&]() -> std::optional<Voce> {
        if (elenco) {
            return elenco->Successiva(errore);
        }
        if (prossimoComune < vociComuni.size()) {
            return vociComuni[prossimoComune++];
        }
        return std::nullopt;
    };
    while (const std::optional<Voce> v = successiva()) {
        auto calcolo = calcola(*v);
        if (const QString *messaggio = std::get_if<QString>(&calcolo)) {
            return Rifiutato(*messaggio);
        }
        const SitoCalcolato &sc = std::get<SitoCalcolato>(calcolo);
        const CalcoloSito &c = sc.calcolo;
        if (!opzioni.sito.parametri) {
            StampaAvvisi(c, r.scelta, v->nome, opzioni.separatori.decimale, sc.propri);
        }
        if (unaCartella) {
            // A workbook holds its sheets until it is written: it is for
            // lists a person reads, not for batches of any size.
            if (fogli.size() >= FogliMassimi) {
                // The test comes before the append: the first 1000 sites are stored and the 1001st
                // ends the run, with no workbook written.
                return Rifiutato(
                    QStringLiteral("una cartella di lavoro contiene al più ") +
                    QString::number(FogliMassimi) +
                    QStringLiteral(" siti: per elenchi più lunghi -o CARTELLA (un file per sito)"));
            }
            fogli.append(FoglioDelSito(c, r.scelta, v->nome));
            continue;
        }
        // Adds the line and the name to a refusal, which a batch needs to point at the row to
        // correct. Other kinds of error pass unchanged.
        const auto uscita = [&](const QString &percorso) {
            EsitoTesto t = UscitaDelSito(opzioni, c, r.scelta, v->nome, T, periodi, percorso, sc.relazione);
            // A workbook the library could not make is no fault of the row.
            if (!t.ok() && t.error().tipo == TipoErrore::Rifiuto && !v->nome.isEmpty()) {
                t = Errore::Rifiuto(QStringLiteral("riga ") + QString::number(v->riga) +
                                    QStringLiteral(" (") + v->nome + QStringLiteral("): ") +
                                    t.error().messaggio);
            }
            return t;
        };
        if (cartella.isEmpty()) {
            const EsitoTesto t = uscita(QString());
            if (!t.ok()) {
                StampaErrore(t.error().messaggio);
                return UscitaScrittura;
            }
            // Each site's block on standard output starts with a "# " line, so a reader of the
            // joined text can tell where a site begins and which one it is.
            const QByteArray intestazione =
                v->comune ? v->file.left(6).toUtf8() + ' ' + v->nome.toUtf8() : v->nome.toUtf8();
            if (const int codice =
                    deposito->Aggiungi(QByteArrayLiteral("# ") + intestazione + '\n' + t.value())) {
                StampaErrore(
                    QStringLiteral("impossibile preparare lo standard output in un file temporaneo: ") +
                    TestoErroreSistema(codice));
                return UscitaScrittura;
            }
            continue;
        }
        const QString nome = NomeFileDaTesto(v->file.isEmpty() ? v->nome : v->file);
        const auto gia = usati.constFind(nome.toLower());
        if (gia != usati.constEnd()) {
            return Rifiutato(QStringLiteral("le righe ") + QString::number(gia.value()) +
                             QStringLiteral(" e ") + QString::number(v->riga) +
                             QStringLiteral(" darebbero lo stesso file '") + nome + QLatin1Char('\''));
        }
        usati.insert(nome.toLower(), v->riga);
        const QString percorso = QDir(cartella).filePath(nome + QLatin1Char('.') + estensione);
        if (const auto rifiuto = UscitaLetta(percorso, letti)) {
            return Rifiutato(*rifiuto);
        }
        const EsitoTesto t = uscita(percorso);
        if (!t.ok()) {
            StampaErrore(t.error().messaggio);
            return UscitaScrittura;
        }
        const EsitoScrittura esito = file.Prepara({FileDaScrivere{percorso, t.value()}});
        if (!esito.ok()) {
            StampaErrore(TestoErrore(esito));
            return UscitaScrittura;
        }
    }
    // The loop ends in the same way at the end of the list and at a refused line, and only errore
    // tells them apart. This test must stay ahead of Consegna and Conferma, or a list cut short
    // would be delivered as if it were whole.
    if (errore) {
        StampaErrore(errore->first);
        return errore->second;
    }
    if (unaCartella) {
        if (const auto rifiuto = UscitaLetta(*output, letti)) {
            return Rifiutato(*rifiuto);
        }
        OpzioniSolutore solutore;
        solutore.unita = opzioni.unita;
        solutore.ascissa = opzioni.ascissa;
        // The workbook can be built only here, after the loop, since it is one file that needs the
        // sheets of all the sites.
        const EsitoTesto cartellaLavoro = CartellaCurve(fogli, solutore);
        if (!cartellaLavoro.ok()) {
            StampaErrore(cartellaLavoro.error().messaggio);
            return UscitaScrittura;
        }
        const EsitoScrittura esito = file.Prepara({FileDaScrivere{*output, cartellaLavoro.value()}});
        if (!esito.ok()) {
            StampaErrore(TestoErrore(esito));
            return UscitaScrittura;
        }
    }
    for (const QString &rifiuto : periodi.rifiuti) {
        StampaErrore(rifiuto);
    }
    // The kept bytes are sent only now, when no site can be refused any more. In this case no file
    // was prepared, so a failure here leaves no file half delivered.
    if (deposito) {
        if (const int codice = deposito->Consegna()) {
            StampaErrore(QStringLiteral("impossibile scrivere lo standard output: ") +
                         TestoErroreSistema(codice));
            return UscitaScrittura;
        }
    }
    // Puts the prepared files in place under their final names. Every return before this point
    // leaves without it.
    const EsitoScrittura esito = file.Conferma();
    if (!esito.ok()) {
        StampaErrore(TestoErrore(esito));
        return UscitaScrittura;
    }
    // As for the ordinance's spectrum: one refused period is a refused input,
    // the others still written.
    return periodi.rifiuti.isEmpty() ? UscitaOk : UscitaUso;
}

std::variant<SitoVerifica, std::pair<QString, int>> SitoPerVerifica(const OpzioniTestuali &opzioni,
                                                                    const QString &cartellaProgramma) {
    // Prints nothing: each failure goes back as a sentence with its status, for the caller to
    // report. The comuni are not loaded here, so the island group is just the one given with
    // --isole.
    const auto richiesta = LeggiRichiesta(opzioni);
    if (const QString *messaggio = std::get_if<QString>(&richiesta)) {
        return std::pair{*messaggio, UscitaUso};
    }
    const Richiesta &r = std::get<Richiesta>(richiesta);
    const auto c = LeggiCoordinate(opzioni.sito.coordinate.value_or(QString()));
    if (!c) {
        return std::pair{QStringLiteral("Le coordinate del sito devono essere LAT,LON in gradi decimali, per "
                                        "esempio --sito 42.3499,13.3995."),
                         UscitaUso};
    }
    ArchivioNtc archivio(CartelleDatiNtc(cartellaProgramma));
    const EsitoTabelleNtc &tabelle = archivio.Tabelle(opzioni.separatori.decimale);
    if (!tabelle.ok()) {
        return std::pair{tabelle.error().messaggio, UscitaScrittura};
    }
    DatiSito d = r.dati;
    d.sito.coordinate = *c;
    auto calcolo = CalcolaSito(*tabelle.value(), d);
    if (!calcolo) {
        return std::pair{TestoRifiutoSito(calcolo.error(), opzioni.separatori.decimale), UscitaUso};
    }
    // The limit state goes along with the calculation, which covers several states, so the caller
    // knows which spectrum is the target.
    return SitoVerifica{std::move(calcolo).value(), r.scelta.stato};
}

} // namespace Brivona::Cli
