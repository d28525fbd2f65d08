// The record readers on small files written here, in a temporary folder.
#include "registrazioni/registrazione.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace Brivona;

// The test tables hold each cell by its meta type, so the column types that are not Qt's own are
// declared here. The macro must stand at global scope, hence before the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<UnitaAccelerazione>)
Q_DECLARE_METATYPE(FormatoRegistrazione)

namespace {

// Seven values, five on the first data line and two on the last, matching NPTS. Many rows below
// edit a copy by replacing exact pieces of this text. A piece that no longer matches is left as it
// is without any error, so a change here must keep those pieces.
const QByteArray Peer = "PEER NGA STRONG MOTION DATABASE RECORD\r\n"
                        "Prova sintetica 01/02/03, Stazione Uno, 090\r\n"
                        "ACCELERATION TIME SERIES IN UNITS OF G\r\n"
                        "NPTS=    7, DT=   .0100 SEC\r\n"
                        "  .1000000E-01  .2000000E-01 -.5000000E-02  0.0000000E+00  .1250000E+00\r\n"
                        " -.2500000E-01  .3000000E-02\r\n";

QByteArray Esm(const QByteArray &ndata, const QByteArray &units, const QByteArray &dati) {
    return "EVENT_NAME: Prova\nEVENT_ID: IT-2000-0001\nEVENT_DATE_YYYYMMDD: 20000101\n"
           "NETWORK: XX\nSTATION_CODE: ABC\nSTATION_NAME: Stazione di prova\nSTREAM: HGE\n"
           "NDATA: " +
           ndata + "\nSAMPLING_INTERVAL_S: 0.005000\nUNITS: " + units +
           "\nDATA_TYPE: ACCELERATION\nUSER1:\n" + dati;
}

} // namespace

// Qt Test calls each private slot as a test and runs the one with a "_data" twin once for each row
// of its table. The temporary folder belongs to the object, so all tests and rows share it.
class TestRegistrazione : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every row; when the check fails, that test is not run.
    void init() { QVERIFY(m_cartella.isValid()); }
    void leggi_data();
    void leggi();
    void rifiuta_data();
    void rifiuta();
    void chiaviEsm();
    void fileTroppoGrande();
    void cartella();

private:
    // Gives back the path of the written file, or an empty string when opening or writing fails.
    // WriteOnly truncates, so a row that reuses a file name finds nothing left of a longer earlier
    // content.
    QString Scrivi(const QString &nome, const QByteArray &contenuto) {
        const QString percorso = QDir(m_cartella.path()).filePath(nome);
        QFile f(percorso);
        if (!f.open(QIODevice::WriteOnly) || f.write(contenuto) != contenuto.size()) {
            return {};
        }
        // The file is closed, and its buffer flushed, when f goes out of scope here, before the
        // caller reads the path.
        return percorso;
    }
    QTemporaryDir m_cartella;
};

// Rows that must be read. The column names and types have to match the QFETCH lines of leggi(),
// and the expected accelerations are in m/s^2 whatever the unit of the text.
void TestRegistrazione::leggi_data() {
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<std::optional<double>>("passo");
    QTest::addColumn<std::optional<UnitaAccelerazione>>("unita");
    QTest::addColumn<FormatoRegistrazione>("formato");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("dt");
    QTest::addColumn<double>("primo"); // m/s^2
    QTest::addColumn<double>("ultimo");
    QTest::addColumn<QString>("evento");
    QTest::addColumn<QString>("stazione");
    // Typed empty optionals, since a cell must have exactly its column's type and a bare
    // std::nullopt would not. Empty means the caller indicates nothing and the file has to say it.
    const std::optional<double> nessunPasso;
    const std::optional<UnitaAccelerazione> nessunaUnita;
    // The second header line is split at the commas: event, then station; the "090" after them
    // goes into neither. The first value is 0.01 g, so 0.0980665 m/s^2.
    QTest::newRow("PEER in g") << Peer << nessunPasso << nessunaUnita << FormatoRegistrazione::PeerNga << 7
                               << 0.01 << 0.01 * 9.80665 << 0.003 * 9.80665
                               << QStringLiteral("Prova sintetica 01/02/03")
                               << QStringLiteral("Stazione Uno");
    // The same numbers now count as cm/s^2: 0.01 becomes 0.0001 m/s^2 and 0.003 becomes 0.00003. A
    // step given by the caller is accepted when it agrees with the file's.
    QByteArray peerCm = Peer;
    peerCm.replace("UNITS OF G", "UNITS OF CM/S/S");
    QTest::newRow("PEER in cm/s/s, same step given")
        << peerCm << std::optional<double>(0.01) << nessunaUnita << FormatoRegistrazione::PeerNga << 7 << 0.01
        << 0.0001 << 0.00003 << QStringLiteral("Prova sintetica 01/02/03") << QStringLiteral("Stazione Uno");
    // Plain decimals, an exponent and a leading plus are all read. 12.5 cm/s^2 is 0.125 m/s^2, and
    // the station is put together from network, code and name.
    QTest::newRow("ESM in cm/s^2") << Esm("3", "cm/s^2", "12.5\n-3.0E+00\n+0.25\n") << nessunPasso
                                   << nessunaUnita << FormatoRegistrazione::Esm << 3 << 0.005 << 0.125
                                   << 0.0025 << QStringLiteral("Prova")
                                   << QStringLiteral("XX.ABC (Stazione di prova)");
    QTest::newRow("ESM in m/s^2, CR LF")
        << Esm("2", "m/s^2", "1.5\r\n-2\r\n").replace('\n', "\r\n") << nessunPasso << nessunaUnita
        << FormatoRegistrazione::Esm << 2 << 0.005 << 1.5 << -2.0 << QStringLiteral("Prova")
        << QStringLiteral("XX.ABC (Stazione di prova)");
    // The "#" line and the blank line are skipped, leaving three values. Such text states neither
    // step nor unit, so both are given.
    QTest::newRow("one column, g") << QByteArray("# prova\n0.1\n\n-0.2\n0.05\n")
                                   << std::optional<double>(0.02) << std::optional(UnitaAccelerazione::G)
                                   << FormatoRegistrazione::UnaColonna << 3 << 0.02 << 0.1 * 9.80665
                                   << 0.05 * 9.80665 << QString() << QString();
    // The rounded times are 0.00833, 0.00834 and 0.00833 s apart. The step expected is the mean,
    // 0.025 / 3, and the tight tolerance in leggi() would refuse the first difference, 0.00833.
    QTest::newRow("two columns, cm/s^2, times of a few digits")
        << QByteArray("0.00000 1\n0.00833 2\n0.01667 3\n0.02500 4\n") << nessunPasso
        << std::optional(UnitaAccelerazione::CentimetriSecondo2) << FormatoRegistrazione::DueColonne << 4
        << 0.025 / 3 << 0.01 << 0.04 << QString() << QString();
}

void TestRegistrazione::leggi() {
    QFETCH(QByteArray, contenuto);
    QFETCH(std::optional<double>, passo);
    QFETCH(std::optional<UnitaAccelerazione>, unita);
    QFETCH(FormatoRegistrazione, formato);
    QFETCH(int, n);
    QFETCH(double, dt);
    QFETCH(double, primo);
    QFETCH(double, ultimo);
    QFETCH(QString, evento);
    QFETCH(QString, stazione);
    const QString percorso = Scrivi(QStringLiteral("record.txt"), contenuto);
    const auto esito = LeggiRegistrazione(percorso, {passo, unita});
    // The result holds either a record or an error. Looking for the error first puts the reader's
    // own message in the test log, where std::get on the wrong alternative would throw.
    if (const auto *e = std::get_if<ErroreLettura>(&esito)) {
        QFAIL(qPrintable(e->messaggio));
    }
    const Registrazione &r = std::get<Registrazione>(esito);
    QCOMPARE(r.formato, formato);
    // A failed comparison leaves the function, so front() and back() below are reached with the
    // expected count, at least two in every row.
    QCOMPARE(int(r.accelerazione.size()), n);
    // The tolerance is relative, to absorb rounding in the unit conversion. The fabs on the right
    // keeps it positive for negative values; an expected zero would demand exact equality.
    QVERIFY(std::fabs(r.dt - dt) <= 1e-12 * dt);
    QVERIFY(std::fabs(r.accelerazione.front() - primo) <= 1e-12 * std::fabs(primo));
    QVERIFY(std::fabs(r.accelerazione.back() - ultimo) <= 1e-12 * std::fabs(ultimo));
    QCOMPARE(r.evento, evento);
    QCOMPARE(r.stazione, stazione);
}

// Rows that must be refused. The message is compared whole after the path, so wording, line number
// and quoted text all count.
void TestRegistrazione::rifiuta_data() {
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<std::optional<double>>("passo");
    QTest::addColumn<std::optional<UnitaAccelerazione>>("unita");
    QTest::addColumn<QString>("messaggio"); // after "'FILE'"
    const std::optional<double> p;
    const std::optional<UnitaAccelerazione> u;
    const auto g = std::optional(UnitaAccelerazione::G);
    QByteArray troncato = Peer;
    // Drops the last data line, so five values remain against NPTS=7.
    troncato.chop(QByteArray(" -.2500000E-01  .3000000E-02\r\n").size());
    QTest::newRow("PEER truncated") << troncato << p << u
                                    << QStringLiteral(": il file è troncato: NPTS=7 ma i valori sono 5");
    QByteArray velocita = Peer;
    velocita.replace("ACCELERATION", "VELOCITY");
    QTest::newRow("PEER velocity") << velocita << p << u
                                   << QStringLiteral(
                                          ", riga 3: non è una storia di accelerazioni («VELOCITY TIME "
                                          "SERIES IN UNITS OF G»)");
    QByteArray pollici = Peer;
    // The quoted line is cut after 40 characters, which here ends at "IN/", and "..." is added.
    pollici.replace("UNITS OF G", "UNITS OF IN/S/S");
    QTest::newRow("PEER unknown unit")
        << pollici << p << u
        << QStringLiteral(", riga 3: unità non riconosciuta in «ACCELERATION TIME "
                          "SERIES IN UNITS OF IN/...» (si leggono G, CM/S/S, M/S/S)");
    QByteArray senzaDt = Peer;
    senzaDt.replace("DT=", "PASSO=");
    QTest::newRow("PEER no DT") << senzaDt << p << u
                                << QStringLiteral(
                                       ", riga 4: mancano NPTS= o DT= in «NPTS=    7, PASSO=   .0100 SEC»");
    QByteArray corta = Peer;
    // Moves the fifth value to a line of its own. There are still seven values, so the count
    // agrees and the fault is the four-value line, allowed only where the data end.
    corta.replace("  .1250000E+00\r\n", "\r\n  .1250000E+00\r\n");
    QTest::newRow("PEER short line inside")
        << corta << p << u
        << QStringLiteral(", riga 5: una riga di meno di cinque valori prima "
                          "della fine dei dati");
    QTest::newRow("PEER other step given")
        << Peer << std::optional<double>(0.005) << u
        << QStringLiteral(": il passo indicato (0.005 s) non è quello del file (0.01 s)");
    QTest::newRow("PEER other unit given")
        << Peer << p << std::optional(UnitaAccelerazione::MetriSecondo2)
        << QStringLiteral(": l'unità indicata (m/s²) non è quella del file (g)");
    // A first line that begins with PEER but is not the full title is refused as a bad PEER
    // header, not read as plain text.
    QTest::newRow("PEER first line wrong")
        << QByteArray("PEER STRONG MOTION\n1\n") << p << u
        << QStringLiteral(", riga 1: intestazione PEER non riconosciuta (la riga 1 "
                          "deve essere «PEER NGA STRONG MOTION DATABASE RECORD»)");
    QTest::newRow("ESM NDATA over the values")
        << Esm("4", "cm/s^2", "1\n2\n3\n") << p << u
        << QStringLiteral(": NDATA è 4 ma i valori sono 3: il file è troncato");
    QTest::newRow("ESM NDATA under the values")
        << Esm("2", "cm/s^2", "1\n2\n3\n") << p << u << QStringLiteral(": NDATA è 2 ma i valori sono 3");
    QTest::newRow("ESM two values on a line")
        << Esm("3", "cm/s^2", "1\n2 3\n") << p << u
        << QStringLiteral(", riga 14: un valore per riga, qui ce ne sono 2");
    QTest::newRow("ESM bad unit") << Esm("2", "mm/s^2", "1\n2\n") << p << u
                                  << QStringLiteral(
                                         ": unità «mm/s^2» non riconosciuta (si leggono cm/s^2, m/s^2, g)");
    // These few keys are enough for the text to be taken as ESM, so the complaint is about the
    // missing key.
    QTest::newRow("ESM no sampling interval")
        << QByteArray("NDATA: 2\nUNITS: g\n1\n2\n") << p << u
        << QStringLiteral(": manca la chiave SAMPLING_INTERVAL_S nell'intestazione");
    QTest::newRow("ESM a word among the values")
        << Esm("3", "cm/s^2", "1\nabc\n3\n") << p << u << QStringLiteral(", riga 14: «abc» non è un numero");
    QTest::newRow("two columns, varying step")
        << QByteArray("0 1\n0.01 2\n0.02 3\n0.04 4\n0.05 5\n0.06 6\n") << p << g
        << QStringLiteral(", riga 4: il passo non è costante: da t = 0.02 s a "
                          "t = 0.04 s il passo è 0.02 s, il primo è 0.01 s");
    QTest::newRow("two columns, drifting step")
        << QByteArray("0 1\n0.01 2\n0.02 3\n0.03 4\n0.04 5\n0.05 6\n0.06 7\n0.07009 8\n0.08018 9\n0.09027 9\n"
                      "0.10036 9\n0.11045 9\n0.12054 9\n")
        << p << g
        << QStringLiteral(", riga 4: il passo non è costante: t = 0.03 s, con il passo medio 0.010045 s ci "
                          "si aspetta 0.030135 s");
    QTest::newRow("two columns, times going back")
        << QByteArray("0.1 1\n0 2\n") << p << g << QStringLiteral(", riga 2: i tempi devono crescere");
    QTest::newRow("one column without a step")
        << QByteArray("1\n2\n") << p << g
        << QStringLiteral(": il file ha una colonna sola: va indicato il passo "
                          "temporale");
    QTest::newRow("plain text without a unit")
        << QByteArray("0 1\n0.01 2\n") << p << u
        << QStringLiteral(": il file di testo non dice l'unità delle "
                          "accelerazioni: va indicata (g, m/s² o cm/s²)");
    QTest::newRow("three columns") << QByteArray("0 1 2\n") << p << g
                                   << QStringLiteral(
                                          ", riga 1: si leggono una colonna (i valori) o due (tempo e "
                                          "valore), qui ce ne sono 3");
    // The first data line sets the number of columns for the rest.
    QTest::newRow("columns change") << QByteArray("0 1\n0.01 2\n3\n") << p << g
                                    << QStringLiteral(
                                           ", riga 3: le righe dei dati hanno 2 colonne, questa 1");
    QTest::newRow("decimal comma") << QByteArray("0,5\n") << std::optional<double>(0.01) << g
                                   << QStringLiteral(", riga 1: «0,5» non è un numero (decimali con \".\")");
    // A line of words is not skipped as a heading; without "#" it has to be numbers.
    QTest::newRow("a header word") << QByteArray("tempo accelerazione\n0 1\n") << p << g
                                   << QStringLiteral(
                                          ", riga 1: «tempo» non è un numero (decimali con \".\")");
    // Common number parsers accept "nan", so it needs a refusal of its own.
    QTest::newRow("not a number: nan")
        << QByteArray("nan\n1\n") << std::optional<double>(0.01) << g
        << QStringLiteral(", riga 1: «nan» non è un numero (decimali con \".\")");
    // The length is given because the constructor would otherwise stop at the first zero byte. The
    // literal is split because the E of "ELF" would be taken as another digit of the hex escape.
    QTest::newRow("binary") << QByteArray("\x7f"
                                          "ELF\x02\x01\x01\0\0\0",
                                          10)
                            << p << g << QStringLiteral(": il file è binario, non di testo");
    QTest::newRow("not UTF-8") << QByteArray("0 1\n0.01 \xff\xfe\n") << p << g
                               << QStringLiteral(": il file non è testo UTF-8 (o ASCII)");
    // Blank lines alone count as an empty file.
    QTest::newRow("empty") << QByteArray("\n\n") << p << g << QStringLiteral(": il file è vuoto");
    QTest::newRow("one value") << QByteArray("1\n") << std::optional<double>(0.01) << g
                               << QStringLiteral(": servono almeno due valori");
}

void TestRegistrazione::rifiuta() {
    QFETCH(QByteArray, contenuto);
    QFETCH(std::optional<double>, passo);
    QFETCH(std::optional<UnitaAccelerazione>, unita);
    QFETCH(QString, messaggio);
    const QString percorso = Scrivi(QStringLiteral("rifiutato.txt"), contenuto);
    const auto esito = LeggiRegistrazione(percorso, {passo, unita});
    const auto *e = std::get_if<ErroreLettura>(&esito);
    QVERIFY(e != nullptr);
    // Content that was read and turned down has this kind; a file that cannot be opened has Io,
    // checked in cartella().
    QCOMPARE(e->tipo, TipoErrore::Rifiuto);
    QCOMPARE(e->messaggio, QLatin1Char('\'') + percorso + QLatin1Char('\'') + messaggio);
}

// The event and station keys are kept, in the file's order, the others not.
void TestRegistrazione::chiaviEsm() {
    // Reads from memory, with no file involved; the empty braces give neither step nor unit, as
    // the header has both.
    const auto esito = LeggiRegistrazioneDaByte(Esm("2", "g", "1\n2\n"), QStringLiteral("esm.txt"), {});
    const Registrazione &r = std::get<Registrazione>(esito);
    const QStringList chiavi{
        QStringLiteral("EVENT_NAME"), QStringLiteral("EVENT_ID"),     QStringLiteral("EVENT_DATE_YYYYMMDD"),
        QStringLiteral("NETWORK"),    QStringLiteral("STATION_CODE"), QStringLiteral("STATION_NAME"),
        QStringLiteral("STREAM")};
    // Checked before the loop, which indexes both lists with the same i.
    QCOMPARE(r.chiavi.size(), chiavi.size());
    for (qsizetype i = 0; i < chiavi.size(); ++i) {
        QCOMPARE(r.chiavi[i].first, chiavi[i]);
    }
    QCOMPARE(r.chiavi[2].second, QStringLiteral("20000101"));
    QCOMPARE(r.accelerazione[1], 2 * 9.80665);
}

void TestRegistrazione::fileTroppoGrande() {
    const QString percorso = QDir(m_cartella.path()).filePath(QStringLiteral("enorme.txt"));
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Sets the length without writing the data, one byte over the limit, the smallest size that
    // must be refused.
    QVERIFY(f.resize(DimensioneMassimaRegistrazione + 1));
    f.close();
    // Step and unit are given, so neither can be reported missing in place of the size.
    const auto esito = LeggiRegistrazione(percorso, {0.01, UnitaAccelerazione::G});
    const auto *e = std::get_if<ErroreLettura>(&esito);
    QVERIFY(e != nullptr);
    QCOMPARE(e->messaggio, QLatin1Char('\'') + percorso + QStringLiteral("': il file supera 64 MiB"));
}

void TestRegistrazione::cartella() {
    const auto esito = LeggiRegistrazione(m_cartella.path(), {});
    QCOMPARE(std::get<ErroreLettura>(esito).messaggio,
             QLatin1Char('\'') + m_cartella.path() + QStringLiteral("': è una cartella, non un file"));
    const QString assente = QDir(m_cartella.path()).filePath(QStringLiteral("assente.txt"));
    // For a missing file just the kind of error is compared, not the text.
    const auto io = LeggiRegistrazione(assente, {});
    QCOMPARE(std::get<ErroreLettura>(io).tipo, TipoErrore::Io);
}

// The main made here needs no display. The moc output is included after it because a Q_OBJECT
// class defined in a source file needs its meta-object code in the same unit.
QTEST_GUILESS_MAIN(TestRegistrazione)
#include "tst_registrazione.moc"
