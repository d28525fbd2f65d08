// brivona-spettro run as a process: its output bytes, its files, its refusals
// and exit statuses, under pinned regional settings.
#include "support/cartella.h"
#include "support/esempiofile.h"
#include "support/file.h"
#include "support/filesolutori.h"
#include "support/processo.h"
#include "support/tracciatisvg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Brivona::Prove;
namespace FileSolutori = Brivona::Prove::FileSolutori;

namespace {

// The same points with "." decimals: the CSV and TSV data lines.
QByteArray DatiEsempio(char separatore, const QByteArray &fineRiga) {
    // mid(1) drops the column titles. simplified() removes the carriage return and squeezes the
    // padding, so "0.15          0.5833333\r" splits into two fields; the empty text after the
    // last line end gives one field and is skipped.
    QByteArray dati;
    for (const QByteArray &riga : RigheDatiEsempio.split('\n').mid(1)) {
        const QList<QByteArray> campi = riga.simplified().split(' ');
        if (campi.size() == 2) {
            dati += campi[0] + separatore + campi[1] + fineRiga;
        }
    }
    return dati;
}

// The table of one interval, with Italian regional settings.
const QByteArray TabellaUnIntervallo = "\tT\tSd\n"
                                       "1\t 0\t 0,350\n"
                                       "2\t 0,150\t 0,583\n"
                                       "3\t 0,400\t 0,583\n"
                                       "4\t 2,00\t 0,117\n"
                                       "5\t 4,00\t 0,0700\n";

// Second line of the errors about the form of the command line. The refusals of q and of the
// interval count come without it, so the tests add it where it belongs.
const QByteArray Suggerimento = "Usare 'brivona-spettro --help' per ulteriori informazioni.\n";
// One message for every way q can be refused in these tests: zero, negative, not a number, or out
// of range.
const QByteArray MsgQ =
    "brivona-spettro: Il fattore di struttura q deve essere un numero maggiore di zero.\n";
// The upper bound matches the largest count the tests accept, 32763; 32764 is refused with this
// text.
const QByteArray MsgIntervalli =
    "brivona-spettro: Il numero di intervalli del diagramma deve essere un numero intero da 1 a 32763.\n";

EsitoProcesso Esegui(const QStringList &argomenti, const QString &cartella = QString(),
                     const QString &lcAll = QStringLiteral("C"), const std::function<void()> &nelFiglio = {},
                     const QString &fileOutput = QString()) {
    QProcess processo;
    // The settings come from here and not from the machine running the tests; otherwise "1,5" and
    // "1.5" in the expected bytes would depend on the user's locale.
    processo.setProcessEnvironment(AmbienteRegionale(lcAll));
    if (!cartella.isEmpty()) {
        processo.setWorkingDirectory(cartella);
    }
    // The modifier runs in the child between fork and exec, so what it changes affects the tool
    // and not the test process.
    if (nelFiglio) {
        processo.setChildProcessModifier(nelFiglio);
    }
    // With a file as standard output nothing is captured, so esito.out stays empty and says
    // nothing about what the tool wrote.
    if (!fileOutput.isEmpty()) {
        processo.setStandardOutputFile(fileOutput);
    }
    processo.start(QStringLiteral(BRIVONA_SPETTRO), argomenti);
    return Concluso(processo);
}

// The tool with ingresso on its standard input.
EsitoProcesso EseguiConIngresso(const QStringList &argomenti, const QByteArray &ingresso,
                                const QString &cartella, const QString &lcAll = QStringLiteral("C")) {
    // Needed for "--periodi -", where the list arrives by standard input. It is also used with
    // empty input for lists in files, so both go through the same path.
    QProcess processo;
    processo.setProcessEnvironment(AmbienteRegionale(lcAll));
    processo.setWorkingDirectory(cartella);
    processo.start(QStringLiteral(BRIVONA_SPETTRO), argomenti);
    // A process that did not start gives a default result, and the comparisons in the caller then
    // report the failure.
    if (!processo.waitForStarted(30000)) {
        return {};
    }
    processo.write(ingresso);
    // Closing the channel gives the tool its end of file once the data is written; a tool reading
    // to the end of its input would otherwise wait until the test gives up.
    processo.closeWriteChannel();
    return Concluso(processo);
}

// The tool with a file size limit of 8 KiB, so that a long file stops
// part-way; the limit's signal is ignored so that the write fails instead.
EsitoProcesso EseguiConFileLimitato(const QStringList &argomenti, const QString &cartella) {
    // The limit is set in the child through the modifier, so the test itself can still write files
    // of any length.
    return Esegui(argomenti, cartella, QStringLiteral("C"), [] {
        // An ignored signal stays ignored across exec. With the default action the tool would be
        // killed at the limit and could not report the failed write.
        std::signal(SIGXFSZ, SIG_IGN);
        // The current limits are read first so that the hard limit is passed back unchanged; only
        // the soft one is lowered.
        rlimit limite{};
        ::getrlimit(RLIMIT_FSIZE, &limite);
        limite.rlim_cur = 8192;
        ::setrlimit(RLIMIT_FSIZE, &limite);
    });
}

// The refusal of a file that the size limit stopped.
QByteArray MsgFileTroppoGrande(const QByteArray &nome) {
    // The name is quoted as it was given to -o, not as a full path.
    return "brivona-spettro: Impossibile scrivere il file '" + nome +
           "': il file supera la dimensione massima consentita.\n";
}

// A failed check returns from this helper but not from the test that called it; the test is still
// marked as failed.
void Scrivi(const QString &percorso, const QByteArray &contenuto) {
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // write returns the count of bytes taken, so a short write is caught and not just an error.
    QCOMPARE(file.write(contenuto), contenuto.size());
}

} // namespace

// Each test function starts the built tool as a separate process and compares bytes, exit status
// and folder contents. Exit 0 is success, 1 a file or stream that could not be read or written or
// a chart that could not be drawn, 2 a refused value or command line. The tests keep no state in
// the class: those that need a folder make their own, so they can run alone or in any order.
class TestBrivonaSpettro : public QObject {
    Q_OBJECT

private slots:
    void fileSuStandardOutput_data();
    void fileSuStandardOutput();
    void parametri_data();
    void parametri();
    void fileConNome_data();
    void fileConNome();
    void rifiuti_data();
    void rifiuti();
    void usoErrato_data();
    void usoErrato();
    void scritturaFallita_data();
    void scritturaFallita();
    void scritturaInterrotta();
    void standardOutputPieno();
    void uscitaSuDescrittore_data();
    void uscitaSuDescrittore();
    void periodo_data();
    void periodo();
    void tabella_data();
    void tabella();
    void formato_data();
    void formato();
    void grafico_data();
    void grafico();
    void graficoNonScritto();
    void usciteInsieme_data();
    void usciteInsieme();
    void sovrascritturaConserva_data();
    void sovrascritturaConserva();
    void nomiInByte_data();
    void nomiInByte();
    void graficoSenzaDisplay_data();
    void graficoSenzaDisplay();
    void graficoFuoriDallaCompilazione();
    void aiutoVersione_data();
    void aiutoVersione();
    void altriSpettri_data();
    void altriSpettri();
    void openSees_data();
    void openSees();
    void fileSolutore_data();
    void fileSolutore();
    void openSeesInterpretato_data();
    void openSeesInterpretato();
    void progettoComeOggi_data();
    void progettoComeOggi();
    void periodi_data();
    void periodi();
    void periodiNonLetti_data();
    void periodiNonLetti();
    void prefissi_data();
    void prefissi();
    void scritturaFallitaSolutore();
};

void TestBrivonaSpettro::fileSuStandardOutput_data() {
    QTest::addColumn<QString>("ambiente");
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("riga1");
    QTest::newRow("it_IT from the environment")
        << "it_IT.UTF-8" << QStringList{} << QByteArray("Spettro-Zona=1-Suolo=1-q=1,5");
    QTest::newRow("en_US from the environment")
        << "en_US.UTF-8" << QStringList{} << QByteArray("Spettro-Zona=1-Suolo=1-q=1.5");
    // The option wins over the environment in both directions: Italian over C here, C over Italian
    // in the next row.
    QTest::newRow("C, --locale it_IT")
        << "C" << QStringList{"--locale", "it_IT"} << QByteArray("Spettro-Zona=1-Suolo=1-q=1,5");
    QTest::newRow("it_IT, --locale=C")
        << "it_IT.UTF-8" << QStringList{"--locale=C"} << QByteArray("Spettro-Zona=1-Suolo=1-q=1.5");
    // A name with its codeset or modifier, as LANG and LC_ALL spell it.
    QTest::newRow("it_IT, --locale C.UTF-8")
        << "it_IT.UTF-8" << QStringList{"--locale", "C.UTF-8"} << QByteArray("Spettro-Zona=1-Suolo=1-q=1.5");
    QTest::newRow("it_IT, --locale=POSIX.utf8")
        << "it_IT.UTF-8" << QStringList{"--locale=POSIX.utf8"} << QByteArray("Spettro-Zona=1-Suolo=1-q=1.5");
    QTest::newRow("C, --locale it_IT.UTF-8")
        << "C" << QStringList{"--locale", "it_IT.UTF-8"} << QByteArray("Spettro-Zona=1-Suolo=1-q=1,5");
    // The part after "@" or "." is set aside, so "it_IT@euro" acts as "it_IT".
    QTest::newRow("C, --locale it_IT@euro")
        << "C" << QStringList{"--locale", "it_IT@euro"} << QByteArray("Spettro-Zona=1-Suolo=1-q=1,5");
    QTest::newRow("it_IT, --locale=C@x")
        << "it_IT.UTF-8" << QStringList{"--locale=C@x"} << QByteArray("Spettro-Zona=1-Suolo=1-q=1.5");
    // The decimal character is U+066B, the bytes D9 AB in UTF-8. The literal is split before the 5
    // because a hexadecimal escape takes in the hex digits that follow it: "\xab5" would be one
    // escape.
    QTest::newRow("ar_EG") << "C" << QStringList{"--locale", "ar_EG"}
                           << QByteArray("Spettro-Zona=1-Suolo=1-q=1\xd9\xab"
                                         "5");
    // Zone 1, soil A, q 1.5 and 20 intervals given one by one must produce the same bytes as no
    // options.
    QTest::newRow("defaults spelt out")
        << "it_IT.UTF-8" << QStringList{"-z", "1", "-s", "A", "-q", "1,5", "-n", "20"}
        << QByteArray("Spettro-Zona=1-Suolo=1-q=1,5");
}

void TestBrivonaSpettro::fileSuStandardOutput() {
    QFETCH(QString, ambiente);
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, riga1);
    const EsitoProcesso esito = Esegui(argomenti, QString(), ambiente);
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.err, QByteArray());
    QCOMPARE(esito.out, riga1 + "\r\n" + RigheDatiEsempio);
}

void TestBrivonaSpettro::parametri_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("riga1");
    QTest::addColumn<int>("righe");
    QTest::addColumn<QByteArray>("riga4"); // the second point
    // In the name the soil is its group number, so B,C,E, BCE, bce and 2 all give "Suolo=2".
    const QByteArray bce = "Spettro-Zona=1-Suolo=2-q=1,5";
    const QByteArray bcePunto = "0.15          0.7291666";
    // 25 lines: the name, the titles, 21 grid points 0.2 s apart, and two corner periods that do
    // not lie on that grid.
    QTest::newRow("soil B,C,E") << QStringList{"-s", "B,C,E"} << bce << 25 << bcePunto;
    QTest::newRow("soil BCE") << QStringList{"-s", "BCE"} << bce << 25 << bcePunto;
    QTest::newRow("soil bce") << QStringList{"--suolo=bce"} << bce << 25 << bcePunto;
    QTest::newRow("soil 2") << QStringList{"-s2"} << bce << 25 << bcePunto;
    // 23 lines, two fewer than for soil group 2, because the corners of soil D fall on grid points
    // and are not repeated: the second point, 0.2 s, is both TB and the first step.
    const QByteArray d = "Spettro-Zona=4-Suolo=3-q=3,25";
    QTest::newRow("zone 4 soil D q 3,25") << QStringList{"-z", "4", "-s", "D", "-q", "3,25"} << d << 23
                                          << QByteArray("0.2           0.05192308");
    QTest::newRow("zone 4 soil 3 q 3.25")
        << QStringList{"-z4", "-s", "3", "-q", "3.25"} << d << 23 << QByteArray("0.2           0.05192308");
    // 1 interval: 0, 4 and the three corner periods.
    QTest::newRow("one interval") << QStringList{"-n", "1"} << QByteArray("Spettro-Zona=1-Suolo=1-q=1,5") << 7
                                  << QByteArray("0.15          0.5833333");
    // 20,5 rounds as the window rounds it: 21,5 points give 22, so 21 intervals,
    // and none of TB, TC, TD lies on the grid.
    QTest::newRow("fractional count")
        << QStringList{"-n", "20,5"} << QByteArray("Spettro-Zona=1-Suolo=1-q=1,5") << 27
        << QByteArray("0.15          0.5833333");
    // 32763 intervals have 32764 points; with three corners off the grid and two heading lines
    // that is 32769. The second point is one step from zero, 4 / 32763 = 0.0001220889 s.
    QTest::newRow("most intervals") << QStringList{"-n", "32763"}
                                    << QByteArray("Spettro-Zona=1-Suolo=1-q=1,5") << 32769
                                    << QByteArray("0.0001220889  0.3501899");
}

void TestBrivonaSpettro::parametri() {
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, riga1);
    QFETCH(int, righe);
    QFETCH(QByteArray, riga4);
    const EsitoProcesso esito = Esegui(argomenti, QString(), QStringLiteral("it_IT.UTF-8"));
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.err, QByteArray());
    // Checked first because chopped(2) removes the last two bytes whatever they are.
    QVERIFY(esito.out.endsWith("\r\n"));
    // With the last CR LF gone, the split gives no empty element at the end, so its size is the
    // count of lines. The last line has no CR left; the others keep theirs, hence the '\r' in the
    // comparisons below.
    const QList<QByteArray> linee = esito.out.chopped(2).split('\n');
    QCOMPARE(linee.size(), righe);
    QCOMPARE(linee[0], riga1 + '\r');
    QCOMPARE(linee[1], QByteArray("Periodo       Sd\r"));
    QCOMPARE(linee[3], riga4 + '\r');
    // At 4 s the curve lies on its lower bound of 0.2 ag: 0.2 * 0.35 = 0.07 in zone 1 and 0.2 *
    // 0.05 = 0.01 in zone 4, whatever the soil and q of these rows.
    QCOMPARE(linee.last(), QByteArray("4             ") + (riga1.contains("Zona=4") ? "0.01" : "0.07"));
}

void TestBrivonaSpettro::fileConNome_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("riga1");
    QTest::newRow("two dots") << QStringList{"-o", "prova.dati.txt"} << "prova.dati.txt"
                              << QByteArray("prova");
    QTest::newRow("no extension") << QStringList{"--output=prova"} << "prova" << QByteArray("prova");
    QTest::newRow("in a subfolder") << QStringList{"-osotto/Spettro-Zona=1-Suolo=1-q=1,5.txt"}
                                    << "sotto/Spettro-Zona=1-Suolo=1-q=1,5.txt"
                                    << QByteArray("Spettro-Zona=1-Suolo=1-q=1,5");
    QTest::newRow("UTF-8 name") << QStringList{"-o", "perché.txt"} << "perché.txt"
                                << QByteArray("perch\xc3\xa9");
}

void TestBrivonaSpettro::fileConNome() {
    QFETCH(QStringList, argomenti);
    QFETCH(QString, file);
    QFETCH(QByteArray, riga1);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // Made in every row, not just the one that writes into it, so the expected listing starts from
    // the same entry.
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("sotto")));
    const EsitoProcesso esito = Esegui(argomenti, cartella.path(), QStringLiteral("it_IT.UTF-8"));
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.err, QByteArray());
    // With -o the spectrum goes to the file and not to standard output as well.
    QCOMPARE(esito.out, QByteArray());
    QCOMPARE(LeggiFile(cartella.filePath(file)), riga1 + "\r\n" + RigheDatiEsempio);
    const QFileInfo scritto(cartella.filePath(file));
    QStringList attesi{QStringLiteral("sotto")};
    // The listing shows the top level only, so a file written into the subfolder adds nothing to
    // it. The expected names are sorted because the comparison depends on their order.
    if (scritto.dir() == QDir(cartella.path())) {
        attesi.append(scritto.fileName());
        attesi.sort();
    }
    QCOMPARE(Contenuto(cartella.path()), attesi);
}

// Values that are well formed as options but not acceptable. Several rows hold two bad values to
// fix the order of the checks: q, then the count, then the damping, with the first failure alone
// reported.
void TestBrivonaSpettro::rifiuti_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("errore");
    QTest::newRow("q 0") << QStringList{"-q", "0"} << MsgQ;
    QTest::newRow("q negative") << QStringList{"-q", "-1,5"} << MsgQ;
    // 1e-50 is above zero as a double but becomes 0 in single precision, whose smallest positive
    // number is about 1.4e-45. The test on q must therefore look at the converted value.
    QTest::newRow("q zero in single precision") << QStringList{"-q", "1e-50"} << MsgQ;
    QTest::newRow("q not a number") << QStringList{"-q", "abc"} << MsgQ;
    QTest::newRow("q trailing text") << QStringList{"-q", "1.5x"} << MsgQ;
    // The point is a thousands separator here; grouped numbers are refused, not read as 1000.5 or
    // as 1.
    QTest::newRow("q grouped") << QStringList{"-q", "1.000,5"} << MsgQ;
    QTest::newRow("q empty") << QStringList{"-q", ""} << MsgQ;
    QTest::newRow("q blank") << QStringList{"-q", " 1.5"} << MsgQ;
    // 1e400 is past the range of a double and 1e39 past that of a float (about 3.4e38), so the two
    // rows fail at different conversions but must read alike.
    QTest::newRow("q beyond double") << QStringList{"-q", "1e400"} << MsgQ;
    QTest::newRow("q beyond single") << QStringList{"-q", "1e39"} << MsgQ;
    QTest::newRow("q infinity") << QStringList{"-q", "inf"} << MsgQ;
    QTest::newRow("q before the count") << QStringList{"-q", "0", "-n", "0"} << MsgQ;
    // Greater than zero, but the curve's plateau 0.875/q would pass the
    // largest single-precision number.
    QTest::newRow("q 1E-45") << QStringList{"-q", "1E-45"} << MsgQ;
    // 0.875 / 2.5e-39 = 3.5e38, just over the largest float, about 3.403e38.
    QTest::newRow("q 2.5e-39") << QStringList{"-q", "2.5e-39"} << MsgQ;
    // The soil matters: on soil D the plateau is 0.35 * 1.35 * 2.5 = 1.18125, and 1.18125 / 3e-39
    // = 3.9e38 is too large, while the 0.875 of soil A would give 2.9e38 and pass.
    QTest::newRow("q 3e-39 on soil D") << QStringList{"-q", "3e-39", "-s", "D"} << MsgQ;
    QTest::newRow("q 1E-45 before the count") << QStringList{"-q", "1E-45", "-n", "0"} << MsgQ;
    QTest::newRow("intervals 0") << QStringList{"-n", "0"} << MsgIntervalli;
    // One more than the largest count accepted.
    QTest::newRow("intervals 32764") << QStringList{"-n", "32764"} << MsgIntervalli;
    QTest::newRow("intervals negative") << QStringList{"-n", "-3"} << MsgIntervalli;
    // Rounded as points, like 20,5 elsewhere: 1.4 points give 1, which leaves 0 intervals, so the
    // lower bound is checked after the rounding.
    QTest::newRow("intervals 0,4") << QStringList{"-n", "0,4"} << MsgIntervalli;
    QTest::newRow("intervals text") << QStringList{"-n", "venti"} << MsgIntervalli;
    QTest::newRow("intervals grouped") << QStringList{"-n", "1.000.000"} << MsgIntervalli;
    QTest::newRow("zone 5") << QStringList{"-z", "5"}
                            << "brivona-spettro: La zona sismica deve essere un numero intero da 1 a 4.\n" +
                                   Suggerimento;
    // The zone is matched as a whole number in form too: "1.0" is refused although its value is 1.
    QTest::newRow("zone 1.0") << QStringList{"-z", "1.0"}
                              << "brivona-spettro: La zona sismica deve essere un numero intero da 1 a 4.\n" +
                                     Suggerimento;
    const QByteArray suolo =
        "brivona-spettro: La categoria di suolo deve essere A, B,C,E (anche BCE), D oppure un "
        "numero da 1 a 3.\n" +
        Suggerimento;
    // E is accepted only as part of the group B,C,E, not by itself.
    QTest::newRow("soil E") << QStringList{"-s", "E"} << suolo;
    QTest::newRow("soil 4") << QStringList{"-s", "4"} << suolo;
    // The damping is checked after the count, even for a spectrum that does
    // not depend on it.
    const QByteArray smorzamento =
        "brivona-spettro: Lo smorzamento deve essere un numero da 0,5 a 30 (per cento).\n" + Suggerimento;
    // Just below the lower bound of 0.5; the next row is just above the upper bound of 30. Both
    // bounds are themselves valid.
    QTest::newRow("damping 0,4") << QStringList{"--smorzamento", "0,4"} << smorzamento;
    QTest::newRow("damping 30.01") << QStringList{"--spettro", "elastico", "--smorzamento=30.01"}
                                   << smorzamento;
    QTest::newRow("damping 0") << QStringList{"--spettro=sld", "--smorzamento", "0"} << smorzamento;
    QTest::newRow("damping percent sign") << QStringList{"--smorzamento", "5%"} << smorzamento;
    QTest::newRow("damping empty") << QStringList{"--smorzamento="} << smorzamento;
    QTest::newRow("damping inf") << QStringList{"--smorzamento", "inf"} << smorzamento;
    // The design spectrum does not use the damping, but a bad value is refused all the same.
    QTest::newRow("damping with the design spectrum")
        << QStringList{"--spettro", "progetto", "--smorzamento", "31"} << smorzamento;
    QTest::newRow("damping with a solver format")
        << QStringList{"--formato", "midas", "--spettro", "spostamento", "--smorzamento", "-5"}
        << smorzamento;
    // Two bad values again: the count is reported and the damping is not.
    QTest::newRow("damping after the count") << QStringList{"-n", "0", "--smorzamento", "0"} << MsgIntervalli;
    QTest::newRow("q before the damping") << QStringList{"-q", "0", "--smorzamento", "0"} << MsgQ;
}

// Each row runs twice, with a named file and without, because a refusal must come before the first
// byte of output in both cases.
void TestBrivonaSpettro::rifiuti() {
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, errore);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const EsitoProcesso esito = Esegui(argomenti + QStringList{"-o", "spettro.txt"}, cartella.path());
    QCOMPARE(esito.codice, 2);
    QCOMPARE(esito.err, errore);
    QCOMPARE(esito.out, QByteArray());
    // An empty listing shows that neither the file nor a temporary one was created.
    QCOMPARE(Contenuto(cartella.path()), QStringList());
    // Without -o nothing reaches standard output either.
    const EsitoProcesso suStandardOutput = Esegui(argomenti);
    QCOMPARE(suStandardOutput.codice, 2);
    QCOMPARE(suStandardOutput.out, QByteArray());
    QCOMPARE(suStandardOutput.err, errore);
}

// Errors in the options themselves. The rows give the bare message; the test adds the tool's name
// in front and the hint line after it, which all of these carry.
void TestBrivonaSpettro::usoErrato_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("messaggio");
    QTest::newRow("unknown long") << QStringList{"--zone", "1"}
                                  << QByteArray("opzione non riconosciuta '--zone'");
    QTest::newRow("unknown short") << QStringList{"-x"} << QByteArray("opzione non valida '-x'");
    QTest::newRow("operand") << QStringList{"spettro.txt"}
                             << QByteArray("argomento non previsto 'spettro.txt'");
    // After "--" nothing is an option any more, so "-q" is an operand, and the tool takes none.
    QTest::newRow("operand after --") << QStringList{"--", "-q"} << QByteArray("argomento non previsto '-q'");
    QTest::newRow("missing value") << QStringList{"-n"} << QByteArray("l'opzione '-n' richiede un argomento");
    QTest::newRow("missing long value")
        << QStringList{"--periodo"} << QByteArray("l'opzione '--periodo' richiede un argomento");
    QTest::newRow("value for a flag")
        << QStringList{"--tabella=si"} << QByteArray("l'opzione '--tabella' non accetta argomenti");
    // --periodo, --pulsazione and --png all start with "--p", so the abbreviation names none of
    // them.
    QTest::newRow("ambiguous prefix") << QStringList{"--p", "1"} << QByteArray("l'opzione '--p' è ambigua");
    // --periodo, --frequenza, --pulsazione and --tabella each choose what standard output holds,
    // so two of them together are refused even where both would be valid alone.
    QTest::newRow("two outputs")
        << QStringList{"--periodo", "1", "--tabella"}
        << QByteArray("--periodo, --frequenza, --pulsazione e --tabella si escludono a vicenda");
    QTest::newRow("table and file")
        << QStringList{"--tabella", "-o", "spettro.txt"}
        << QByteArray("-o non si usa con --periodo, --frequenza, --pulsazione o --tabella");
    QTest::newRow("unknown format") << QStringList{"--formato", "xls"}
                                    << QByteArray("formato sconosciuto 'xls' (testo, csv, tsv, csi, midas, "
                                                  "opensees, robot, straus7, xlsx o csv-regionale)");
    QTest::newRow("format names are whole")
        << QStringList{"--formato", "open"}
        << QByteArray("formato sconosciuto 'open' (testo, csv, tsv, csi, "
                      "midas, opensees, robot, straus7, xlsx o csv-regionale)");
    // The spelling must match in case too: "Elastico" is not "elastico".
    QTest::newRow("unknown spectrum") << QStringList{"--spettro", "Elastico"}
                                      << QByteArray("spettro sconosciuto 'Elastico' (progetto, elastico, "
                                                    "verticale, progetto-verticale, sld, sld-verticale o "
                                                    "spostamento)");
    QTest::newRow("unknown unit") << QStringList{"--formato=csi", "--unita=m/s2"}
                                  << QByteArray("unità sconosciuta 'm/s2' (g o ms2)");
    QTest::newRow("unknown abscissa") << QStringList{"--formato=csi", "--ascissa", "T"}
                                      << QByteArray("ascissa sconosciuta 'T' (periodo o frequenza)");
    // The same text as in the value refusals, here without the tool's name and hint because the
    // test adds both. It is expected even with --periodo, whose answer does not depend on the
    // damping.
    const QByteArray smorzamento = "Lo smorzamento deve essere un numero da 0,5 a 30 (per cento).";
    QTest::newRow("damping with the period boxes")
        << QStringList{"--periodo", "1", "--smorzamento", "abc"} << smorzamento;
    QTest::newRow("other spectrum, period box")
        << QStringList{"--spettro", "sld", "--periodo", "1"}
        << QByteArray("--spettro sld non si usa con --periodo, --frequenza, --pulsazione o --tabella (i "
                      "valori ai periodi voluti: --periodi)");
    // The message repeats the spectrum's name as typed and points to --periodi, which does work
    // with the other spectra.
    QTest::newRow("other spectrum, table")
        << QStringList{"--tabella", "--spettro=spostamento"}
        << QByteArray("--spettro spostamento non si usa con --periodo, --frequenza, --pulsazione o --tabella "
                      "(i valori ai periodi voluti: --periodi)");
    QTest::newRow("other spectrum, chart")
        << QStringList{"--spettro", "elastico", "--png", "g.png"}
        << QByteArray("--svg e --png disegnano lo spettro di progetto: non si usano con --spettro elastico");
    // No format is given, so the default text format is the one the message names.
    QTest::newRow("m/s2 in the text file")
        << QStringList{"--unita", "ms2"} << QByteArray("--unita ms2 non si usa con --formato testo");
    QTest::newRow("frequency in the text file")
        << QStringList{"--spettro", "elastico", "--formato", "testo", "--ascissa", "frequenza", "-o", "s.txt"}
        << QByteArray("--ascissa frequenza non si usa con --formato testo");
    QTest::newRow("m/s2 in the period boxes")
        << QStringList{"--frequenza", "2", "--unita", "ms2"}
        << QByteArray(
               "--unita ms2 non si usa con --periodo, --frequenza, --pulsazione, --tabella o --periodi");
    // Giving the abscissa makes no sense for a list of periods. The default value "periodo" is
    // accepted elsewhere; it is "frequenza" that is refused.
    QTest::newRow("frequency abscissa for a period list")
        << QStringList{"--periodi", "p.txt", "--ascissa", "frequenza"}
        << QByteArray("--ascissa frequenza non si usa con --periodo, --frequenza, --pulsazione, --tabella o "
                      "--periodi");
    QTest::newRow("period list and table")
        << QStringList{"--periodi", "p.txt", "--tabella"}
        << QByteArray("--periodi non si usa con --periodo, --frequenza, --pulsazione o --tabella");
    QTest::newRow("period list and file")
        << QStringList{"--periodi", "p.txt", "-o", "s.txt"} << QByteArray("-o non si usa con --periodi");
    // The format is refused whichever side of --periodi it stands on; this row puts it first and
    // others put --periodi first.
    QTest::newRow("period list and format") << QStringList{"--formato", "csi", "--periodi", "p.txt"}
                                            << QByteArray("--formato non si usa con --periodi");
    QTest::newRow("period list and chart") << QStringList{"--periodi=p.txt", "--svg", "g.svg"}
                                           << QByteArray("--svg e --png non si usano con --periodi");
    QTest::newRow("period list without a file")
        << QStringList{"--periodi"} << QByteArray("l'opzione '--periodi' richiede un argomento");
    // Two of the first outputs keep their first refusal, --periodi or not.
    QTest::newRow("two outputs and a period list")
        << QStringList{"--periodi", "p.txt", "--periodo", "1", "--tabella"}
        << QByteArray("--periodo, --frequenza, --pulsazione e --tabella si escludono a vicenda");
    // A format is refused with the table even when it is a known one, so the check is about the
    // combination.
    QTest::newRow("format of the table")
        << QStringList{"--tabella", "--formato=csv"}
        << QByteArray("--formato non si usa con --periodo, --frequenza, --pulsazione o --tabella");
    QTest::newRow("chart with a period")
        << QStringList{"--periodo", "1", "--svg", "g.svg"}
        << QByteArray("--svg e --png non si usano con --periodo, --frequenza, --pulsazione o --tabella");
    QTest::newRow("unknown locale") << QStringList{"--locale", "xx_YY"}
                                    << QByteArray("impostazioni regionali sconosciute 'xx_YY'");
    // The message quotes the whole text given, codeset included, although the lookup leaves the
    // codeset out.
    QTest::newRow("unknown locale with a codeset")
        << QStringList{"--locale", "xx_YY.UTF-8"}
        << QByteArray("impostazioni regionali sconosciute 'xx_YY.UTF-8'");
    // Without a language before the dot nothing remains to look up, so it must not fall back to
    // the default settings.
    QTest::newRow("codeset alone") << QStringList{"--locale", ".UTF-8"}
                                   << QByteArray("impostazioni regionali sconosciute '.UTF-8'");
}

void TestBrivonaSpettro::usoErrato() {
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, messaggio);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const EsitoProcesso esito = Esegui(argomenti, cartella.path());
    QCOMPARE(esito.codice, 2);
    // The whole of standard error is compared: one message and the hint, so a second complaint
    // about the same command line would fail.
    QCOMPARE(esito.err, "brivona-spettro: " + messaggio + '\n' + Suggerimento);
    QCOMPARE(esito.out, QByteArray());
    // Rows that name spettro.txt, s.txt or a chart file are refused before the file is made.
    QCOMPARE(Contenuto(cartella.path()), QStringList());
}

// Targets that cannot be a file. The name is put into the message as it was given, an empty one
// included.
void TestBrivonaSpettro::scritturaFallita_data() {
    QTest::addColumn<QString>("bersaglio");
    QTest::addColumn<QByteArray>("descrizione");
    QTest::newRow("name is a folder") << "cartella" << QByteArray("è una cartella");
    // A file stands where a folder is needed, so the path cannot be followed.
    QTest::newRow("folder is really a file")
        << "esistente.txt/spettro.txt" << QByteArray("una parte del percorso non è una cartella");
    QTest::newRow("an empty name") << "" << QByteArray("il nome del file è vuoto");
    // The slash at the end asks for a folder. Whether the reason is a missing folder, a folder, or
    // a file in the way depends on what the name before the slash is.
    QTest::newRow("a missing folder, slash") << "manca/" << QByteArray("la cartella non esiste");
    QTest::newRow("a folder, slash") << "cartella/" << QByteArray("è una cartella");
    QTest::newRow("a file, slash") << "esistente.txt/"
                                   << QByteArray("una parte del percorso non è una cartella");
}

void TestBrivonaSpettro::scritturaFallita() {
    QFETCH(QString, bersaglio);
    QFETCH(QByteArray, descrizione);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("cartella")));
    const QByteArray vecchio = "vecchio\r\n";
    Scrivi(cartella.filePath(QStringLiteral("esistente.txt")), vecchio);
    // Listed before the run, so the comparison afterwards shows anything added or removed,
    // including a temporary file.
    const QStringList prima = Contenuto(cartella.path());
    const EsitoProcesso esito = Esegui({"-o", bersaglio}, cartella.path());
    // 1 and not 2: the command line was right and the writing failed.
    QCOMPARE(esito.codice, 1);
    QCOMPARE(esito.err, "brivona-spettro: Impossibile scrivere il file '" + bersaglio.toUtf8() +
                            "': " + descrizione + ".\n");
    QCOMPARE(esito.out, QByteArray());
    QCOMPARE(Contenuto(cartella.path()), prima);
    // A temporary file for the target "cartella/" might be left inside the folder, where the outer
    // listing would not show it.
    QCOMPARE(Contenuto(cartella.filePath(QStringLiteral("cartella"))), QStringList());
    QCOMPARE(LeggiFile(cartella.filePath(QStringLiteral("esistente.txt"))), vecchio);
}

void TestBrivonaSpettro::scritturaInterrotta() {
    // The file size limit of the child stops the write part-way, root or not.
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // The old content is itself a complete spectrum, so a file half overwritten with new data
    // lines would still be told from it by the full comparison.
    const QByteArray vecchio = "Spettro-Zona=1-Suolo=1-q=1,5\r\n" + RigheDatiEsempio;
    Scrivi(cartella.filePath(QStringLiteral("spettro.txt")), vecchio);
    // The curve has 32767 points and a line has more than 14 characters, so the output is over
    // 450000 bytes and goes far past the 8192 allowed.
    const EsitoProcesso esito = EseguiConFileLimitato({"-n", "32763", "-o", "spettro.txt"}, cartella.path());
    QCOMPARE(esito.codice, 1);
    QCOMPARE(esito.err, MsgFileTroppoGrande("spettro.txt"));
    // The old bytes are intact: the new ones must not go into the target until they have all been
    // written.
    QCOMPARE(LeggiFile(cartella.filePath(QStringLiteral("spettro.txt"))), vecchio);
    // The partial file the tool was writing must be removed after the failure.
    QCOMPARE(Contenuto(cartella.path()), QStringList{QStringLiteral("spettro.txt")});
}

void TestBrivonaSpettro::standardOutputPieno() {
    // Every write to this device fails as on a full disk, which gives the error without filling a
    // real one.
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) {
        QSKIP("no /dev/full on this system");
    }
    // In our own words, for the ordinance's file and for a site's.
    for (const QStringList &argomenti :
         {QStringList{}, QStringList{"--sito", "42.3499,13.3995", "-n", "1"}}) {
        // The process's standard output is the device itself. The failure may show only when
        // buffered bytes are flushed, so the tool has to check that too before it exits with 0.
        const EsitoProcesso esito =
            Esegui(argomenti, QString(), QStringLiteral("C"), {}, QStringLiteral("/dev/full"));
        // A lost output must not look like success to a script that reads the exit status alone.
        QCOMPARE(esito.codice, 1);
        QCOMPARE(esito.err,
                 QByteArray(
                     "brivona-spettro: impossibile scrivere lo standard output: il disco \xc3\xa8 pieno\n"));
    }
}

// A target that names an open descriptor, and "-" for standard output, is
// written straight into the descriptor the shell opened: what the shell wrote
// there before and after stays, appending where it was opened for appending.
// The shell's own words; "$0" is the tool.
void TestBrivonaSpettro::uscitaSuDescrittore_data() {
    // Each command leaves its result in the file f of the test's folder. The expected file is the
    // shell's text before, the tool's output, and the shell's text after, so a truncation or a
    // wrong position shows.
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QByteArray>("prima");  // what the shell wrote before
    QTest::addColumn<QByteArray>("atteso"); // the tool's output
    QTest::addColumn<QByteArray>("dopo");   // what the shell wrote after
    const auto file = [](const QByteArray &nome) {
        return nome + "\r\n" + RigheDatiEsempio;
    };
    // Opening the target anew and emptying it would lose KEEP; replacing it by a rename would put
    // the output in another file.
    QTest::newRow("/dev/stdout appended") << R"(printf 'KEEP\n' >f; "$0" -o /dev/stdout >>f)"
                                          << QByteArray("KEEP\n") << file("stdout") << QByteArray();
    // f is not opened for appending here, so the shell and the tool share one position in it. B
    // lands after the spectrum only if the tool wrote through the inherited descriptor.
    QTest::newRow("/dev/stdout between two lines")
        << R"((echo A; "$0" -o /dev/stdout; echo B) >f)" << QByteArray("A\n") << file("stdout")
        << QByteArray("B\n");
    QTest::newRow("/dev/fd/1") << R"((echo A; "$0" -o /dev/fd/1; echo B) >f)" << QByteArray("A\n")
                               << file("1") << QByteArray("B\n");
    QTest::newRow("/proc/self/fd/1") << R"(printf 'KEEP\n' >f; "$0" -o /proc/self/fd/1 >>f)"
                                     << QByteArray("KEEP\n") << file("1") << QByteArray();
    // Standard error is the target, so the spectrum goes there between the shell's two lines and f
    // collects the three.
    QTest::newRow("/dev/stderr") << R"({ echo A >&2; "$0" -o /dev/stderr; echo B >&2; } 2>f)"
                                 << QByteArray("A\n") << file("stderr") << QByteArray("B\n");
    // A descriptor other than the standard three, opened by the shell for the tool alone.
    QTest::newRow("descriptor 3 appended") << R"(printf 'KEEP\n' >f; "$0" -o /dev/fd/3 3>>f)"
                                           << QByteArray("KEEP\n") << file("3") << QByteArray();
    QTest::newRow("-o - between two lines") << R"((echo A; "$0" -o -; echo B) >f)" << QByteArray("A\n")
                                            << file("Spettro-Zona=1-Suolo=1-q=1.5") << QByteArray("B\n");
    // The CSV starts with its titles and has no name line, so the bytes are the same as without
    // -o.
    QTest::newRow("-o - with csv") << R"("$0" --formato csv -o - >f)" << QByteArray()
                                   << "T_s,Sd_g\r\n" + DatiEsempio(',', "\r\n") << QByteArray();
}

void TestBrivonaSpettro::uscitaSuDescrittore() {
    QFETCH(QString, comando);
    QFETCH(QByteArray, prima);
    QFETCH(QByteArray, atteso);
    QFETCH(QByteArray, dopo);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QProcess shell;
    shell.setProcessEnvironment(AmbienteRegionale(QStringLiteral("C")));
    shell.setWorkingDirectory(cartella.path());
    // The first argument after the command text becomes "$0" in the shell, so the tool's path
    // needs no quoting inside the command.
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), comando, QStringLiteral(BRIVONA_SPETTRO)});
    QVERIFY(shell.waitForFinished(30000));
    QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
    // In the /dev/stderr row the shell has sent standard error to f, so nothing may reach the test
    // there either.
    QCOMPARE(shell.readAllStandardError(), QByteArray());
    QCOMPARE(shell.exitCode(), 0);
    QCOMPARE(LeggiFile(cartella.filePath(QStringLiteral("f"))), prima + atteso + dopo);
    // Only f: writing to a descriptor must not leave a file called "1" or "stdout", nor a
    // temporary one.
    QCOMPARE(Contenuto(cartella.path()), QStringList{QStringLiteral("f")});
}

// One line holds period, frequency, circular frequency and Sd, separated by tabs. The quantity
// typed has no space before it and the computed ones have one. For T = 2.5: 1 / 2.5 = 0.4, 2 pi /
// 2.5 = 2.513, and Sd = 0.5833333 * 0.8 / 6.25 = 0.0747.
void TestBrivonaSpettro::periodo_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("riga");
    QTest::newRow("period 2.5, it_IT")
        << QStringList{"--locale", "it_IT", "--periodo", "2.5"} << QByteArray("2,5\t 0,4\t 2,513\t 0,0747\n");
    // Both decimal characters are accepted on input whatever the settings; the output follows the
    // settings.
    QTest::newRow("period 2,5, it_IT")
        << QStringList{"--locale", "it_IT", "--periodo=2,5"} << QByteArray("2,5\t 0,4\t 2,513\t 0,0747\n");
    QTest::newRow("period 0.3, en_US") << QStringList{"--locale", "en_US", "--periodo", "0.3"}
                                       << QByteArray("0.3\t 3.333\t 20.94\t 0.583\n");
    // T = 1 / 2 = 0.5 s lies past TC, so Sd = 0.5833333 * 0.4 / 0.5 = 0.467. The missing space
    // moves to the second field, the one typed.
    QTest::newRow("frequency 2, it_IT")
        << QStringList{"--locale", "it_IT", "--frequenza", "2"} << QByteArray(" 0,5\t2\t 12,57\t 0,467\n");
    QTest::newRow("frequency 3, it_IT")
        << QStringList{"--locale", "it_IT", "--frequenza", "3"} << QByteArray(" 0,333\t3\t 18,85\t 0,583\n");
    // T = 2 pi / 10 = 0.628 s, and Sd = 0.5833333 * 0.4 / 0.6283 = 0.371. The third field is now
    // the typed one.
    QTest::newRow("circular 10, C") << QStringList{"--locale", "C", "--pulsazione", "10"}
                                    << QByteArray(" 0.628\t 1.592\t10\t 0.371\n");
    // The typed box shows the number, not the text typed.
    QTest::newRow("period 1e-2, it_IT") << QStringList{"--locale", "it_IT", "--periodo", "1e-2"}
                                        << QByteArray("0,01\t 100\t 628,3\t 0,366\n");
    // Sd follows the soil and the zone (0.5625 exactly, rounded half away from
    // zero); the curve plays no part.
    QTest::newRow("period 0.3, zone 2 soil D")
        << QStringList{"--locale", "it_IT", "-z", "2", "-s", "D", "-n", "1", "--periodo", "0.3"}
        << QByteArray("0,3\t 3,333\t 20,94\t 0,563\n");
}

void TestBrivonaSpettro::periodo() {
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, riga);
    const EsitoProcesso esito = Esegui(argomenti);
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.err, QByteArray());
    // The line is the whole output: no titles and no name line.
    QCOMPARE(esito.out, riga);
}

// The same five rows under two settings. Three significant digits are kept, so 4 s reads "4,00"
// and its value "0,0700".
void TestBrivonaSpettro::tabella_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("tabella");
    QTest::newRow("one interval, it_IT")
        << QStringList{"--locale", "it_IT", "-n", "1", "--tabella"} << TabellaUnIntervallo;
    QTest::newRow("one interval, en_US") << QStringList{"--locale", "en_US", "-n", "1", "--tabella"}
                                         << QByteArray("\tT\tSd\n"
                                                       "1\t 0\t 0.350\n"
                                                       "2\t 0.150\t 0.583\n"
                                                       "3\t 0.400\t 0.583\n"
                                                       "4\t 2.00\t 0.117\n"
                                                       "5\t 4.00\t 0.0700\n");
}

void TestBrivonaSpettro::tabella() {
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, tabella);
    const EsitoProcesso esito = Esegui(argomenti);
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.err, QByteArray());
    QCOMPARE(esito.out, tabella);

    // The default curve: rows 0 to 22, row 1 as the table shows it.
    const EsitoProcesso predefinita = Esegui({"--locale", "it_IT", "--tabella"});
    // The rows above use one interval, so this second run is the one that looks at the default 20.
    QCOMPARE(predefinita.codice, 0);
    const QList<QByteArray> righe = predefinita.out.split('\n');
    QCOMPARE(righe.size(), 24); // 23 rows and the empty text after the last line end
    QCOMPARE(righe[1], QByteArray("1\t 0\t 0,350"));
    // 21 grid points and TB = 0.15 s, the one corner off the grid of 0.2 s, make 22 points; the
    // last is at 4 s.
    QCOMPARE(righe[22], QByteArray("22\t 4,00\t 0,0700"));
    QCOMPARE(righe[23], QByteArray());
}

void TestBrivonaSpettro::aiutoVersione_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("inizio");
    QTest::newRow("--help") << QStringList{"--help"} << QByteArray("Uso: brivona-spettro [OPZIONE]...\n");
    // The help is given before the values are checked, so a q of 0 on the same command line is not
    // refused.
    QTest::newRow("--help before a refused value")
        << QStringList{"--help", "-q", "0"} << QByteArray("Uso: brivona-spettro [OPZIONE]...\n");
    QTest::newRow("--version") << QStringList{"--version"} << QByteArray("brivona-spettro 1.0.0\n");
    // An abbreviation that fits a single option works as the full name.
    QTest::newRow("--vers") << QStringList{"--vers"} << QByteArray("brivona-spettro 1.0.0\n");
}

void TestBrivonaSpettro::aiutoVersione() {
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, inizio);
    const EsitoProcesso esito = Esegui(argomenti);
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.err, QByteArray());
    // Only the beginning is compared, so the text that follows can change without touching the
    // rows.
    QVERIFY2(esito.out.startsWith(inizio), esito.out.constData());
    if (inizio.startsWith("Uso")) {
        // Every option and the less obvious names must be in the help. The texts include the part
        // after "=", so a renamed argument is noticed as well.
        for (const char *opzione : {"-z, --zona=",
                                    "-s, --suolo=",
                                    "-q, --fattore-q=",
                                    "-n, --intervalli=",
                                    "-o, --output=",
                                    "--locale=",
                                    "--periodo=",
                                    "--frequenza=",
                                    "--pulsazione=",
                                    "--tabella",
                                    "--help",
                                    "--version",
                                    "--spettro=SPETTRO",
                                    "--smorzamento=XI",
                                    "--periodi=FILE",
                                    "--unita=UNITA",
                                    "--ascissa=ASCISSA",
                                    "progetto-verticale  Sdv",
                                    "sld-verticale",
                                    "spostamento         SDe",
                                    "csi       SAP2000, ETABS, CSiBridge (\"From File\")",
                                    "midas     Midas Gen e Midas Civil",
                                    "opensees  OpenSees: script Tcl",
                                    "robot     Robot",
                                    "straus7   Straus7",
                                    "fogli di"}) {
            // The text looked for is also the failure message, so the missing entry is named.
            QVERIFY2(esito.out.contains(opzione), opzione);
        }
    } else {
        // The version text must name the licence.
        QVERIFY(esito.out.contains("GPL"));
    }
}

// CSV and TSV: "." decimals whatever the regional settings, on standard
// output and in a named file alike (no name line).
void TestBrivonaSpettro::formato_data() {
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("atteso");
    // CSV lines end in CR LF and TSV lines in LF alone; the titles carry the units.
    const QByteArray csv = "T_s,Sd_g\r\n" + DatiEsempio(',', "\r\n");
    const QByteArray tsv = "T_s\tSd_g\n" + DatiEsempio('\t', "\n");
    QTest::newRow("csv, it_IT") << "it_IT.UTF-8" << QStringList{"--formato", "csv"} << csv;
    QTest::newRow("csv, en_US") << "en_US.UTF-8" << QStringList{"--formato=csv"} << csv;
    QTest::newRow("tsv, it_IT") << "it_IT.UTF-8" << QStringList{"--formato", "tsv"} << tsv;
    // German settings also write a decimal comma, here given by the option rather than the
    // environment; neither may reach the numbers.
    QTest::newRow("tsv, C, --locale de_DE")
        << "C" << QStringList{"--locale", "de_DE", "--formato", "tsv"} << tsv;
    QTest::newRow("testo, it_IT") << "it_IT.UTF-8" << QStringList{"--formato", "testo"}
                                  << "Spettro-Zona=1-Suolo=1-q=1,5\r\n" + RigheDatiEsempio;
}

void TestBrivonaSpettro::formato() {
    QFETCH(QString, lcAll);
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, atteso);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const EsitoProcesso esito = Esegui(argomenti, cartella.path(), lcAll);
    QCOMPARE(esito.err, QByteArray());
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.out, atteso);
    if (argomenti.contains(QStringLiteral("testo"))) {
        return; // the named text file has its own tests
    }
    // The second run differs by -o alone, and the extension ".dati" means nothing to the tool: the
    // format is the one asked for.
    const EsitoProcesso nelFile =
        Esegui(argomenti + QStringList{"-o", "spettro.dati"}, cartella.path(), lcAll);
    QCOMPARE(nelFile.codice, 0);
    QCOMPARE(nelFile.out, QByteArray());
    QCOMPARE(LeggiFile(cartella.filePath(QStringLiteral("spettro.dati"))), atteso);
}

// The chart as the window draws it: in the SVG, the curve in red, the three
// corner markers in cyan and the marker at T in blue; a PNG at twice the
// chart's design size (7935 x 5655 twips at 96 dpi: 529 x 377 pixels).
void TestBrivonaSpettro::grafico_data() {
    // Both rows ask for the two kinds of chart at once. They differ in where the spectrum itself
    // goes: standard output, or a CSV file.
    QTest::addColumn<QStringList>("argomenti");
    QTest::newRow("svg and png, file on standard output") << QStringList{"--svg", "g.svg", "--png", "g.png"};
    QTest::newRow("with a csv file") << QStringList{"--formato", "csv",         "-o",
                                                    "s.csv",     "--svg=g.svg", "--png=g.png"};
}

void TestBrivonaSpettro::grafico() {
    QFETCH(QStringList, argomenti);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const EsitoProcesso esito = Esegui(argomenti, cartella.path());
    QCOMPARE(esito.codice, 0);
    // The charts come in addition to the spectrum and do not replace it; with -o standard output
    // has nothing left to carry.
    if (argomenti.contains(QStringLiteral("-o"))) {
        QCOMPARE(esito.out, QByteArray());
        QCOMPARE(LeggiFile(cartella.filePath(QStringLiteral("s.csv"))),
                 "T_s,Sd_g\r\n" + DatiEsempio(',', "\r\n"));
    } else {
        QCOMPARE(esito.out, "Spettro-Zona=1-Suolo=1-q=1.5\r\n" + RigheDatiEsempio);
    }

    const QByteArray svg = LeggiFile(cartella.filePath(QStringLiteral("g.svg")));
    QVERIFY(svg.startsWith("<?xml"));
    QVERIFY(svg.contains("<svg"));
    // One stroked line per series: the curve, three corner markers, and the
    // marker at T with its three circles.
    QCOMPARE(TracciatiSvg(svg, "#ff0000", "polyline"), 1);
    // One marker line for each of TB, TC and TD.
    QCOMPARE(TracciatiSvg(svg, "#00ffff", "polyline"), 3);
    QCOMPARE(TracciatiSvg(svg, "#0000ff", "polyline"), 1);
    QCOMPARE(TracciatiSvg(svg, "#0000ff", "path"), 3);
    // The circles are filled as well as stroked, which the counts of stroked paths do not show.
    QVERIFY(svg.contains("fill=\"#0000ff\""));

    const QByteArray png = LeggiFile(cartella.filePath(QStringLiteral("g.png")));
    // The eight signature bytes every PNG file starts with.
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    // IHDR: width and height, big-endian, at bytes 16 and 20.
    auto intero = [&png](int da) {
        return (quint32(quint8(png[da])) << 24) | (quint32(quint8(png[da + 1])) << 16) |
               (quint32(quint8(png[da + 2])) << 8) | quint32(quint8(png[da + 3]));
    };
    // 7935 / 15 = 529 and 5655 / 15 = 377 pixels at 96 dpi, so the image is 1058 by 754.
    QCOMPARE(intero(16), 2u * 529u);
    QCOMPARE(intero(20), 2u * 377u);
}

// A chart file that cannot be written: exit 1 with the reason,
// and the spectrum file named with it is not written either.
void TestBrivonaSpettro::graficoNonScritto() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // A folder with the chart's name makes the writing fail for any user, root included, unlike a
    // missing permission.
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("g.png")));
    const EsitoProcesso esito = Esegui({"-o", "s.txt", "--png", "g.png"}, cartella.path());
    QCOMPARE(esito.codice, 1);
    // Qt itself may warn on the way (no runtime folder set, say): the tool's
    // own message is the last line.
    const QByteArray messaggio = "brivona-spettro: Impossibile scrivere il file 'g.png': è una cartella.\n";
    // Either the message is all there is, or it follows other lines. The line feed in front keeps
    // a longer line that merely ends in the same words from passing.
    QVERIFY2(esito.err == messaggio || esito.err.endsWith('\n' + messaggio), esito.err.constData());
    // s.txt is absent although it could have been written: the outputs succeed or fail together.
    QCOMPARE(Contenuto(cartella.path()), QStringList{"g.png"});
    QCOMPARE(Contenuto(cartella.filePath(QStringLiteral("g.png"))), QStringList());
}

// The outputs are one job: when any target cannot be written, none is
// written, an existing file stays as it was and standard output gets nothing.
void TestBrivonaSpettro::usciteInsieme_data() {
    // The rows put the bad target in different places among the outputs, so that a target already
    // prepared must be undone as well as later ones left out.
    QTest::addColumn<QStringList>("argomenti");
    QTest::newRow("chart into a missing folder, after -o")
        << QStringList{"-o", "keep.txt", "--svg", "manca/g.svg"};
    // g.svg and keep.txt are both good here; the folder given to --png must stop them.
    QTest::newRow("png on a folder, after svg")
        << QStringList{"--svg", "g.svg", "--png", "cartella", "-o", "keep.txt"};
    QTest::newRow("file into a missing folder, before the chart")
        << QStringList{"--png", "g.png", "-o", "manca/s.txt"};
    // No file is named for the spectrum, so what must be held back is standard output, which
    // cannot be undone once written.
    QTest::newRow("chart on a folder, file on standard output") << QStringList{"--svg", "cartella"};
}

void TestBrivonaSpettro::usciteInsieme() {
    QFETCH(QStringList, argomenti);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("cartella")));
    const QByteArray vecchio = "vecchio\r\n";
    Scrivi(cartella.filePath(QStringLiteral("keep.txt")), vecchio);
    const EsitoProcesso esito = Esegui(argomenti, cartella.path());
    QCOMPARE(esito.codice, 1);
    // The rows fail on different names and for different reasons, and Qt may add lines of its own,
    // so just the common part is looked for.
    QVERIFY2(esito.err.contains("brivona-spettro: Impossibile scrivere il file '"), esito.err.constData());
    QCOMPARE(esito.out, QByteArray());
    // In the rows with -o keep.txt the old bytes must survive a failure in another output.
    QCOMPARE(LeggiFile(cartella.filePath(QStringLiteral("keep.txt"))), vecchio);
    // The listing is unchanged: no chart, no spectrum and no temporary file beside the two entries
    // made above.
    QCOMPARE(Contenuto(cartella.path()), (QStringList{"cartella", "keep.txt"}));
    QCOMPARE(Contenuto(cartella.filePath(QStringLiteral("cartella"))), QStringList());
}

// -o over an existing file keeps what the user set: a read-only file stays
// read-only, and a file with a second name shows the new bytes under both.
void TestBrivonaSpettro::sovrascritturaConserva_data() {
    // The mode is in octal and is compared exactly after the run. In the second row the file also
    // has another name, altro.txt.
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("collegato");
    QTest::newRow("read-only") << 0444 << false;
    // 0640 differs from the 0644 that a new file commonly gets, so a file created afresh would
    // give itself away by its mode.
    QTest::newRow("hard link") << 0640 << true;
}

void TestBrivonaSpettro::sovrascritturaConserva() {
    QFETCH(int, modo);
    QFETCH(bool, collegato);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QByteArray file = QFile::encodeName(cartella.filePath(QStringLiteral("spettro.txt")));
    const QByteArray altro = QFile::encodeName(cartella.filePath(QStringLiteral("altro.txt")));
    Scrivi(cartella.filePath(QStringLiteral("spettro.txt")), "vecchio\r\n");
    if (collegato) {
        // The second name is made before the run, so both names refer to one file when the tool
        // writes.
        QCOMPARE(::link(file.constData(), altro.constData()), 0);
    }
    // Set after the old content is written, because the mode 0444 would keep an ordinary user from
    // writing it.
    QCOMPARE(::chmod(file.constData(), mode_t(modo)), 0);
    const EsitoProcesso esito = Esegui({"-o", "spettro.txt"}, cartella.path());
    QCOMPARE(esito.err, QByteArray());
    QCOMPARE(esito.codice, 0);
    const QByteArray atteso = "spettro\r\n" + RigheDatiEsempio;
    QCOMPARE(LeggiFile(cartella.filePath(QStringLiteral("spettro.txt"))), atteso);
    struct stat st {};
    QCOMPARE(::stat(file.constData(), &st), 0);
    // The mask keeps the permission bits and leaves out the file type, which st_mode also holds.
    QCOMPARE(int(st.st_mode & 07777), modo);
    if (collegato) {
        // Had the tool put a new file in place of the old name, altro.txt would still hold the old
        // bytes and the link count would be 1.
        QCOMPARE(LeggiFile(cartella.filePath(QStringLiteral("altro.txt"))), atteso);
        QCOMPARE(st.st_nlink, nlink_t(2));
    }
}

// Names given as bytes, through the shell: the files carry exactly those
// bytes, whatever the regional settings; line 1 stays one line of UTF-8.
void TestBrivonaSpettro::nomiInByte_data() {
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("comando"); // "$0" is the tool
    QTest::addColumn<QList<QByteArray>>("nomi");
    QTest::addColumn<QByteArray>("riga1"); // of the spectrum file, the first name
    // In the Latin-1 encoding E9 is an accented letter; followed by ".txt" it is not valid UTF-8,
    // which is what the rows are about.
    const QList<QByteArray> cafe{QByteArray("caf\xe9.txt")};
    const QByteArray sostituito = "caf\xef\xbf\xbd";
    // printf makes the byte from its octal form, 351, so the command text stays plain ASCII on its
    // way through QProcess.
    QTest::newRow("Latin-1 byte, C") << "C"
                                     << R"sh("$0" -o "$(printf 'caf\351.txt')")sh" << cafe << sostituito;
    QTest::newRow("Latin-1 byte, C.UTF-8")
        << "C.UTF-8"
        << R"sh("$0" -o "$(printf 'caf\351.txt')")sh" << cafe << sostituito;
    QTest::newRow("Latin-1 byte, it_IT.UTF-8")
        << "it_IT.UTF-8"
        << R"sh("$0" -o "$(printf 'caf\351.txt')")sh" << cafe << sostituito;
    // The list is in the order the folder is read back, with .svg before .txt. An empty riga1
    // leaves the file's content unchecked in this row.
    QTest::newRow("with its chart")
        << "C"
        << R"sh("$0" -o "$(printf 'caf\351.txt')" --svg "$(printf 'caf\351.svg')")sh"
        << QList<QByteArray>{"caf\xe9.svg", "caf\xe9.txt"} << QByteArray();
    QTest::newRow("line feed in the name")
        << "C"
        << R"sh("$0" -o "$(printf 'a\nb.txt')")sh" << QList<QByteArray>{"a\nb.txt"} << QByteArray("a b");
    // 255 bytes is the longest file name common Linux file systems allow, so a temporary name made
    // by adding to this one would be too long.
    const QByteArray lungo(255, 'n');
    QTest::newRow("255 bytes, replaced")
        << "C"
        << R"sh(: >"$1"; "$0" -o "$1")sh" << QList<QByteArray>{lungo} << lungo;
}

void TestBrivonaSpettro::nomiInByte() {
    QFETCH(QString, lcAll);
    QFETCH(QString, comando);
    QFETCH(QList<QByteArray>, nomi);
    QFETCH(QByteArray, riga1);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QProcess shell;
    shell.setProcessEnvironment(AmbienteRegionale(lcAll));
    shell.setWorkingDirectory(cartella.path());
    // After the command come "$0", the tool, and "$1", the name of 255 letters. Every row gets the
    // second argument, though just the last uses it.
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), comando, QStringLiteral(BRIVONA_SPETTRO),
                                            QString(255, QLatin1Char('n'))});
    QVERIFY(shell.waitForFinished(30000));
    QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
    // Read before the exit status is checked so that the tool's own words appear if the check
    // fails.
    const QByteArray err = shell.readAllStandardError();
    QVERIFY2(shell.exitCode() == 0, err.constData());
    // Compared as bytes: a comparison through QString could turn different undecodable names into
    // the same text.
    QCOMPARE(NomiInByte(cartella.path()), nomi);
    if (!riga1.isEmpty()) {
        QByteArray testo;
        // The name may not be UTF-8: opened by its bytes.
        const QByteArray byte = QFile::encodeName(cartella.path()) + '/' + nomi.last();
        if (FILE *f = std::fopen(byte.constData(), "rb")) {
            char blocco[4096];
            // Reads blocks until fread returns 0. The file is larger than nothing but of no fixed
            // length, so the last block may be partly filled and n says how much of it counts.
            for (std::size_t n; (n = std::fread(blocco, 1, sizeof blocco, f)) > 0;) {
                testo.append(blocco, qsizetype(n));
            }
            std::fclose(f);
        }
        // If the file could not be opened, testo is still empty and the comparison fails here.
        QCOMPARE(testo, riga1 + "\r\n" + RigheDatiEsempio);
    }
}

// Asked for a platform that needs a display it cannot reach, the chart is
// drawn offscreen: the files are written, exit 0, no abort.
void TestBrivonaSpettro::graficoSenzaDisplay_data() {
    // The values go into QT_QPA_PLATFORM and DISPLAY. Without the fallback Qt would end the
    // program when such a platform cannot start.
    QTest::addColumn<QString>("piattaforma");
    QTest::addColumn<QString>("display"); // "-": DISPLAY unset
    QTest::newRow("xcb, DISPLAY empty") << "xcb"
                                        << "";
    QTest::newRow("xcb, DISPLAY unset") << "xcb"
                                        << "-";
    // The variable is set and well formed, so looking at it is not enough; the fault shows only
    // when a connection is tried.
    QTest::newRow("xcb, a display that does not answer") << "xcb"
                                                         << ":97";
    // Qt accepts several platforms separated by semicolons; here neither has a display to reach.
    QTest::newRow("a list of platforms without a display") << "wayland;xcb"
                                                           << "";
}

void TestBrivonaSpettro::graficoSenzaDisplay() {
    QFETCH(QString, piattaforma);
    QFETCH(QString, display);
    // The row needs a display number nobody serves. An X server leaves its socket under this path,
    // so its presence means the row would test something else.
    if (display == QLatin1String(":97") && QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X97"))) {
        QSKIP("an X server answers on display :97");
    }
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QProcessEnvironment ambiente = AmbienteRegionale(QStringLiteral("C"));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), piattaforma);
    // Taken out in every row: with it a Wayland session of the machine could answer in the
    // "wayland;xcb" row.
    ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // "-" is the row's sign for a variable that is absent, which is not the same as one set to an
    // empty text.
    if (display == QLatin1String("-")) {
        ambiente.remove(QStringLiteral("DISPLAY"));
    } else {
        ambiente.insert(QStringLiteral("DISPLAY"), display);
    }
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setWorkingDirectory(cartella.path());
    processo.start(QStringLiteral(BRIVONA_SPETTRO), {"-o", "s.txt", "--png", "p.png", "--svg", "g.svg"});
    QVERIFY(processo.waitForFinished(30000));
    // An abort inside Qt would give CrashExit, where the exit code has no meaning, so this is
    // checked first.
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    QVERIFY2(processo.exitCode() == 0, processo.readAllStandardError().constData());
    // All three files must be there: the fallback covers both kinds of chart and the spectrum with
    // them.
    QCOMPARE(Contenuto(cartella.path()), (QStringList{"g.svg", "p.png", "s.txt"}));
    const QByteArray png = LeggiFile(cartella.filePath(QStringLiteral("p.png")));
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    // IHDR: width and height, big-endian, at bytes 16 and 20.
    QCOMPARE(png.mid(16, 8), QByteArray::fromHex("00000422000002f2")); // 2 x 529, 2 x 377
    // One red line, the curve, shows that the SVG was drawn and not just opened.
    QCOMPARE(TracciatiSvg(LeggiFile(cartella.filePath(QStringLiteral("g.svg"))), "#ff0000", "polyline"), 1);
}

// An installed tool does not look in the build tree: a copy outside it draws
// no chart with this build's plugin, and writes nothing.
void TestBrivonaSpettro::graficoFuoriDallaCompilazione() {
    // An installed plugin would let the copy draw its chart, and the refusal expected below would
    // not come.
    if (QFileInfo::exists(QStringLiteral(BRIVONA_GRAFICO_INSTALLATO)))
        QSKIP("an installed chart plugin would be found");
    QTemporaryDir installazione;
    QVERIFY(installazione.isValid());
    // Both paths are resolved first; a symbolic link in either would make the comparison of their
    // beginnings wrong.
    const QString radice = QFileInfo(QStringLiteral(BRIVONA_BUILD_ROOT)).canonicalFilePath();
    const QString temporanea = QFileInfo(installazione.path()).canonicalFilePath();
    // The slash is added so that a folder whose name merely begins like the build tree's, such as
    // "build2" beside "build", does not count as inside it.
    if (temporanea == radice || temporanea.startsWith(radice + QLatin1Char('/')))
        QSKIP("the temporary folder lies in the build tree");
    QVERIFY(QDir(installazione.path()).mkdir(QStringLiteral("bin")));
    // The copy lies in a bin folder, as in an installation, so what the tool looks for relative to
    // itself leads away from the build tree.
    const QString copia = installazione.filePath(QStringLiteral("bin/brivona-spettro"));
    // QFile::copy carries the permissions over, so the copy can be run.
    QVERIFY(QFile::copy(QStringLiteral(BRIVONA_SPETTRO), copia));
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QProcess processo;
    processo.setProcessEnvironment(AmbienteRegionale(QStringLiteral("C")));
    processo.setWorkingDirectory(cartella.path());
    processo.start(copia, {"-o", "s.txt", "--svg", "g.svg"});
    QVERIFY(processo.waitForFinished(30000));
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    // The command line is valid, so the missing plugin counts as a failure to write (1) and not as
    // a refusal (2).
    QCOMPARE(processo.exitCode(), 1);
    const QByteArray err = processo.readAllStandardError();
    const QByteArray messaggio =
        "brivona-spettro: impossibile disegnare il grafico: modulo del grafico non trovato\n";
    QVERIFY2(err == messaggio || err.endsWith('\n' + messaggio), err.constData());
    // The spectrum file asked for in the same run must be missing as well.
    QCOMPARE(Contenuto(cartella.path()), QStringList());
}

// The ordinance's other spectra in every form, on the curve of one interval
// of zone 1, soil A: T 0, TB 0.15, TC 0.4, TD 2 and 4 s, ag 0.35 g, S 1.
// The values by hand (eta = sqrt(10 / (5 + xi)), at least 0.55):
// - Se: 0.35; 0.35 * 2.5 = 0.875 on the plateau and at TC; 0.875 * 0.4 / 2 =
//   0.175; 0.875 * 0.4 * 2 / 16 = 0.04375;
// - SLD, xi 7.5: eta = sqrt(0.8) = 0.8944272, plateau 0.35 * eta = 0.3130495,
//   then * 0.2 = 0.0626099 and * 0.05 = 0.01565248;
// - SLD, xi 10: eta 0.8164966, plateau 0.875 * eta / 2.5 = 0.2857738, T = 0
//   0.35 / 2.5 = 0.14, then * 0.4 / 2 = 0.05715476 and * 0.8 / 16 =
//   0.01428869;
// - Sve (S 1, TB 0.05, TC 0.15, TD 1 s): 0.9 * 0.35 = 0.315 at T = 0, 0.945
//   at 0.15 s (the float 0.15 lies just past TC: 0.9449999), 0.945 * 0.15 /
//   0.4 = 0.354375, 0.945 * 0.15 / 4 = 0.0354375, 0.945 * 0.15 / 16 =
//   0.008859375;
// - Sdv (q 1.5): 0.315, plateau 0.9 * 0.35 * 2 = 0.63 (0.6299999 at the float
//   0.15), 0.63 * 0.15 / 0.4 = 0.23625, then the lower bound 0.2 * 0.35 = 0.07;
// - SDe = Se (T / 2 pi)^2 9.80665: 0, 0.875 * 0.0005699316 * 9.80665 =
//   0.004890481, 0.03477675, and 0.1738837 from TD on (constant displacement);
// - Se with xi 30: eta at its bound 0.55, plateau 0.48125 g = 4.71945 m/s2,
//   at T = 0 3.432328 m/s2;
// - SdvSLD: Sve / 2.5, 0.378 at 0.15 s.
// The vertical spectra's grid also holds their own corners, 0.05 and 1 s:
// Sve 0.945 and 0.945 * 0.15 = 0.14175, Sdv 0.63 and 0.63 * 0.15 = 0.0945,
// SdvSLD 0.378 (20 Hz) and 0.0567 (1 Hz).
void TestBrivonaSpettro::altriSpettri_data() {
    // Each row runs with one interval, so the expected bytes are few enough to check by hand. An
    // empty file name sends the comparison to standard output and requires an empty folder.
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("file"); // empty: standard output
    QTest::addColumn<QByteArray>("atteso");
    // The parameter lines of the displacement row in the csi format. Its own title lines come
    // before them and the damping after.
    const QByteArray intestazione = "$ Zona sismica = 1\n"
                                    "$ ag = 0.35 g\n"
                                    "$ Categoria di suolo = A\n"
                                    "$ S = 1\n"
                                    "$ TB = 0.15 s\n"
                                    "$ TC = 0.4 s\n"
                                    "$ TD = 2 s\n";
    // The name has the spectrum's symbol and the damping where the design spectrum's has q.
    QTest::newRow("elastic, text, it_IT")
        << "it_IT.UTF-8" << QStringList{"-n", "1", "--spettro", "elastico"} << QString()
        << QByteArray("Spettro-Se-Zona=1-Suolo=1-xi=5\r\n"
                      "Periodo       Se\r\n"
                      "0             0.35\r\n"
                      "0.15          0.875\r\n"
                      "0.4           0.875\r\n"
                      "2             0.175\r\n"
                      "4             0.04375\r\n");
    QTest::newRow("SLD xi 7,5, text, the damping in the regional form")
        << "it_IT.UTF-8" << QStringList{"-n", "1", "--spettro", "sld", "--smorzamento", "7.5"} << QString()
        << QByteArray("Spettro-SdSLD-Zona=1-Suolo=1-xi=7,5\r\n"
                      "Periodo       SdSLD\r\n"
                      "0             0.14\r\n"
                      "0.15          0.3130495\r\n"
                      "0.4           0.3130495\r\n"
                      "2             0.0626099\r\n"
                      "4             0.01565248\r\n");
    QTest::newRow("SLD xi 10, text file named")
        << "C" << QStringList{"-n", "1", "--spettro", "sld", "--smorzamento", "10", "-o", "sld.dati.txt"}
        << "sld.dati.txt"
        << QByteArray("sld\r\n"
                      "Periodo       SdSLD\r\n"
                      "0             0.14\r\n"
                      "0.15          0.2857738\r\n"
                      "0.4           0.2857738\r\n"
                      "2             0.05715476\r\n"
                      "4             0.01428869\r\n");
    // The damping of 20 is accepted but leaves no trace, as this spectrum does not depend on it.
    // There are seven points and not five, because 0.05 and 1 s are corners of the vertical shape.
    QTest::newRow("vertical design, text: no damping in the name")
        << "C" << QStringList{"-n", "1", "--spettro", "progetto-verticale", "--smorzamento", "20"}
        << QString()
        << QByteArray("Spettro-Sdv-Zona=1-Suolo=1\r\n"
                      "Periodo       Sdv\r\n"
                      "0             0.315\r\n"
                      "0.05          0.63\r\n"
                      "0.15          0.6299999\r\n"
                      "0.4           0.23625\r\n"
                      "1             0.0945\r\n"
                      "2             0.07\r\n"
                      "4             0.07\r\n");
    QTest::newRow("vertical elastic, tsv")
        << "it_IT.UTF-8" << QStringList{"-n", "1", "--spettro", "verticale", "--formato", "tsv"} << QString()
        << QByteArray("T_s\tSve_g\n"
                      "0\t0.315\n"
                      "0.05\t0.945\n"
                      "0.15\t0.9449999\n"
                      "0.4\t0.354375\n"
                      "1\t0.14175\n"
                      "2\t0.0354375\n"
                      "4\t0.008859375\n");
    // Frequencies rise, so the periods run backwards from 4 s (0.25 Hz). T = 0 has no frequency
    // and is left out; 17 points in equal ratios from 20 to 100 Hz take its place. At 24.16917 Hz,
    // T is 0.041375 s and the value 0.126 + 0.252 * 0.8275 = 0.33453.
    QTest::newRow("vertical SLD, csv over frequency")
        << "C"
        << QStringList{"-n", "1", "--spettro", "sld-verticale", "--formato", "csv", "--ascissa", "frequenza"}
        << QString()
        << QByteArray("f_Hz,SdvSLD_g\r\n"
                      "0.25,0.00354375\r\n"
                      "0.5,0.014175\r\n"
                      "1,0.0567\r\n"
                      "2.5,0.14175\r\n"
                      "6.666667,0.378\r\n"
                      // The rising branch from TB = 0.05 s (20 Hz, the plateau's
                      // 0.378) to 0.01 s (100 Hz): 0,9 ag / 2,5 = 0.126 at T = 0,
                      // so 0.126 + 0.252 * 0.01 / 0.05 = 0.1764 there.
                      "20,0.378\r\n"
                      "21.98598,0.355237\r\n"
                      "24.16917,0.3345301\r\n"
                      "26.56915,0.3156937\r\n"
                      "29.20744,0.2985588\r\n"
                      "32.10772,0.2829716\r\n"
                      "35.29599,0.2687925\r\n"
                      "38.80085,0.2558941\r\n"
                      "42.65374,0.2441608\r\n"
                      "46.88921,0.2334874\r\n"
                      "51.54527,0.2237781\r\n"
                      "56.66367,0.2149459\r\n"
                      "62.29033,0.2069114\r\n"
                      "68.4757,0.1996028\r\n"
                      "75.27528,0.1929543\r\n"
                      "82.75005,0.1869063\r\n"
                      "90.96706,0.1814047\r\n"
                      "100,0.1764\r\n");
    // The expected text comes from the shared support code, and the Italian settings must not
    // change its decimals.
    QTest::newRow("design, csi") << "it_IT.UTF-8" << QStringList{"-n", "1", "--formato", "csi"} << QString()
                                 << FileSolutori::Csi(FileSolutori::Unita::G, FileSolutori::Ascissa::Periodo);
    // --unita ms2 is accepted but has no effect on a displacement: the heading says m, and 4 s
    // gives 0.1738837 as it would with g.
    QTest::newRow("displacement, csi, stays in m")
        << "C" << QStringList{"-n", "1", "--spettro", "spostamento", "--formato", "csi", "--unita", "ms2"}
        << QString()
        << "$ Brivona - SDe: Ordinanza 3274 - spettro elastico in spostamento\n"
           "$ Ascissa: periodo T [s]\n"
           "$ Ordinata: SDe [m] (spostamento: in m con qualunque unità delle accelerazioni)\n" +
               intestazione +
               "$ smorzamento = 5 %\n"
               "0 0\n"
               "0.15 0.004890481\n"
               "0.4 0.03477675\n"
               "2 0.1738837\n"
               "4 0.1738837\n";
    // Midas: the .sgs layout, the damping once, in the subtitle.
    QTest::newRow("elastic xi 30, midas, m/s2")
        << "it_IT.UTF-8" << QStringList{"-n", "1",         "--spettro", "elastico", "--smorzamento",
                                        "30", "--formato", "midas",     "--unita",  "ms2"}
        << QString()
        << QByteArray("*SGSw\n"
                      "*TITLE, Ordinanza 3274 - spettro elastico orizzontale\n"
                      "*TITLE, Zona sismica = 1; ag = 0.35 g; Categoria di suolo = A; S = 1; TB = 0.15 s; "
                      "TC = 0.4 s; TD = 2 s; smorzamento incluso nelle ordinate = 30 %\n"
                      "*X-AXIS, Period (sec)\n"
                      "*Y-AXIS, Se (m/s2)\n"
                      "*UNIT&TYPE, M, ACCEL\n"
                      "*FLAGS, 0, 0\n"
                      "*DATA\n"
                      "0, 3.432328\n"
                      "0.15, 4.71945\n"
                      "0.4, 4.71945\n"
                      "2, 0.94389\n"
                      "4, 0.2359725\n"
                      "*ENDDATA\n");
    // This format is bare pairs with a space between them: no titles, no name line, although the
    // file is named.
    QTest::newRow("vertical design, robot, in a file")
        << "C"
        << QStringList{"-n", "1", "--spettro", "progetto-verticale", "--formato", "robot", "-o", "r.txt"}
        << "r.txt"
        << QByteArray("0 0.315\n"
                      "0.05 0.63\n"
                      "0.15 0.6299999\n"
                      "0.4 0.23625\n"
                      "1 0.0945\n"
                      "2 0.07\n"
                      "4 0.07\n");
    // The ordinate column is called "Factor" for a displacement too; the title is what names the
    // spectrum.
    QTest::newRow("displacement, straus7")
        << "C" << QStringList{"-n", "1", "--spettro", "spostamento", "--formato", "straus7"} << QString()
        << QByteArray("TABLE NAME: Ordinanza 3274 - spettro elastico in spostamento\n"
                      "Period:[s] Factor\n"
                      "0\t0\n"
                      "0.15\t0.004890481\n"
                      "0.4\t0.03477675\n"
                      "2\t0.1738837\n"
                      "4\t0.1738837\n");
    // The smallest damping: eta = sqrt(10 / 5.5) = 1.348400, plateau 0.875 *
    // eta = 1.17985, then * 0.4 / 2 = 0.23597 and * 0.8 / 16 = 0.0589925
    // (the last digit from the floats 0.35 and 0.4).
    QTest::newRow("elastic xi 0,5, straus7")
        << "C"
        << QStringList{"-n", "1", "--spettro", "elastico", "--smorzamento", "0,5", "--formato", "straus7"}
        << QString()
        << QByteArray("TABLE NAME: Ordinanza 3274 - spettro elastico orizzontale\n"
                      "Period:[s] Factor\n"
                      "0\t0.35\n"
                      "0.15\t1.17985\n"
                      "0.4\t1.17985\n"
                      "2\t0.2359699\n"
                      "4\t0.05899249\n");
}

void TestBrivonaSpettro::altriSpettri() {
    QFETCH(QString, lcAll);
    QFETCH(QStringList, argomenti);
    QFETCH(QString, file);
    QFETCH(QByteArray, atteso);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const EsitoProcesso esito = Esegui(argomenti, cartella.path(), lcAll);
    QCOMPARE(esito.err, QByteArray());
    QCOMPARE(esito.codice, 0);
    // The two branches check opposite things: a run without -o leaves no file, and a run with it
    // leaves standard output empty and exactly one file.
    if (file.isEmpty()) {
        QCOMPARE(esito.out, atteso);
        QCOMPARE(Contenuto(cartella.path()), QStringList());
    } else {
        QCOMPARE(esito.out, QByteArray());
        QCOMPARE(LeggiFile(cartella.filePath(file)), atteso);
        QCOMPARE(Contenuto(cartella.path()), QStringList{file});
    }
}

// OpenSees: Tcl on standard output and in any file but a ".py" one, which
// gets the Python script.
void TestBrivonaSpettro::openSees_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("python");
    QTest::newRow("standard output") << QStringList{} << QString() << false;
    QTest::newRow("file .tcl") << QStringList{"-o", "spettro.tcl"} << "spettro.tcl" << false;
    QTest::newRow("file .txt") << QStringList{"-o", "spettro.txt"} << "spettro.txt" << false;
    QTest::newRow("file .py") << QStringList{"-o", "spettro.py"} << "spettro.py" << true;
    // The extension is compared without regard to case.
    QTest::newRow("file .PY") << QStringList{"--output=SPETTRO.PY"} << "SPETTRO.PY" << true;
    // Only the last extension counts, so this name gets the Tcl script.
    QTest::newRow("file .py.txt") << QStringList{"-o", "spettro.py.txt"} << "spettro.py.txt" << false;
}

void TestBrivonaSpettro::openSees() {
    QFETCH(QStringList, argomenti);
    QFETCH(QString, file);
    QFETCH(bool, python);
    // Written by hand from the layout, shared with the library's and the
    // window's tests.
    const QByteArray tcl =
        FileSolutori::OpenSees(false, FileSolutori::Unita::G, FileSolutori::Ascissa::Periodo);
    // The same series as the Tcl text, in the other language, so a row that picks the wrong one
    // fails on the whole content.
    const QByteArray py =
        FileSolutori::OpenSees(true, FileSolutori::Unita::G, FileSolutori::Ascissa::Periodo);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // The Italian settings are set on purpose: a decimal comma in a script would break it for its
    // interpreter.
    const EsitoProcesso esito =
        Esegui(QStringList{"-n", "1", "--formato", "opensees"} + argomenti, cartella.path(), "it_IT.UTF-8");
    QCOMPARE(esito.err, QByteArray());
    QCOMPARE(esito.codice, 0);
    // An empty name stands for standard output, where there is no extension to choose a language
    // by.
    const QByteArray scritto = file.isEmpty() ? esito.out : LeggiFile(cartella.filePath(file));
    QCOMPARE(scritto, python ? py : tcl);
}

// Each program's file as a user gets it from the tool, "-n 1" (zone 1, soil
// A, q 1.5: five points), in the file of -o: the whole file, the same
// text written by hand from the program's layout that the library's test
// compares with (support/filesolutori.h). Over the period only: over the
// frequency the tool adds the rising branch, whose points the library's
// table leaves out.
void TestBrivonaSpettro::fileSolutore_data() {
    // A row is one format in one unit, written to a file with the extension its users expect; the
    // extension matters to the tool for the OpenSees scripts.
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("atteso");
    using FileSolutori::Ascissa;
    using FileSolutori::Atteso;
    using FileSolutori::Formato;
    using FileSolutori::Unita;
    // Builds the command line and the expected text from the same choice of unit, so the two
    // cannot drift apart. Atteso supplies the hand-written file for the format.
    const auto riga = [](const char *nome, const QString &formato, bool ms2, const QString &file,
                         Formato atteso) {
        QStringList argomenti{"-n", "1", "--formato", formato, "-o", file};
        // g is the default, so the option is added for m/s2 alone.
        if (ms2) {
            argomenti << QStringLiteral("--unita") << QStringLiteral("ms2");
        }
        QTest::newRow(nome) << argomenti << file
                            << Atteso(atteso, ms2 ? Unita::Ms2 : Unita::G, Ascissa::Periodo);
    };
    riga("csi, g", "csi", false, "spettro-sap.txt", Formato::Csi);
    riga("csi, m/s2", "csi", true, "spettro-sap.txt", Formato::Csi);
    riga("midas, g", "midas", false, "spettro.sgs", Formato::Midas);
    riga("midas, m/s2", "midas", true, "spettro.sgs", Formato::Midas);
    // The format option is the same in this row and the next; the file's extension decides between
    // Tcl and Python.
    riga("opensees tcl, m/s2", "opensees", true, "spettro.tcl", Formato::OpenSeesTcl);
    riga("opensees python, m/s2", "opensees", true, "spettro.py", Formato::OpenSeesPython);
    riga("robot, g", "robot", false, "spettro-robot.txt", Formato::Robot);
    riga("straus7, g", "straus7", false, "spettro-straus7.txt", Formato::Straus7);
    riga("straus7, m/s2", "straus7", true, "spettro-straus7.txt", Formato::Straus7);
    riga("csv, m/s2", "csv", true, "spettro.csv", Formato::Csv);
    riga("tsv, m/s2", "tsv", true, "spettro.tsv", Formato::Tsv);
    // The regional CSV under the Italian settings of the test's LC_ALL.
    for (const bool ms2 : {false, true}) {
        // The one format here whose bytes depend on the regional settings. It is kept out of the
        // helper above because its expected text comes from a function of its own.
        QStringList argomenti{"-n", "1", "--formato", "csv-regionale", "-o", "spettro.csv"};
        if (ms2) {
            argomenti << QStringLiteral("--unita") << QStringLiteral("ms2");
        }
        QTest::newRow(ms2 ? "csv-regionale, m/s2" : "csv-regionale, g")
            << argomenti << "spettro.csv" << FileSolutori::CsvRegionaleItaliano(ms2 ? Unita::Ms2 : Unita::G);
    }
}

void TestBrivonaSpettro::fileSolutore() {
    QFETCH(QStringList, argomenti);
    QFETCH(QString, file);
    QFETCH(QByteArray, atteso);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // All rows run under Italian settings: the regional CSV needs them, and the other formats must
    // not be affected.
    const EsitoProcesso esito = Esegui(argomenti, cartella.path(), "it_IT.UTF-8");
    QCOMPARE(esito.err, QByteArray());
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.out, QByteArray());
    // The named file and nothing beside it, so no temporary file is left after a successful write
    // either.
    QCOMPARE(Contenuto(cartella.path()), QStringList{file});
    QCOMPARE(LeggiFile(cartella.filePath(file)), atteso);
}

// The scripts run by their own interpreters, with OpenSees's commands as
// stubs that print what they get: the Tcl script through tclsh, the Python
// one through python3 with a stand-in openseespy. The series gets the
// file's values with -factor and -useLast, the model's list is the file's
// values times the factor, and the list ends at 20 s (over the frequency,
// starts at 0.05 Hz) with the value of the last period.
void TestBrivonaSpettro::openSeesInterpretato_data() {
    // fattore is what the script must multiply the file's values by to get m/s2: 9.80665 for
    // values in g, and 1 for values already in m/s2 or for a displacement in m.
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<bool>("python");
    QTest::addColumn<double>("fattore");
    QTest::addColumn<bool>("frequenza");
    // Coordinates choose the site in place of a seismic zone; the soil and q are given as for the
    // ordinance.
    const QStringList aquila{"--sito", "42.3499,13.3995", "-s", "B", "-q", "3,9", "--formato", "opensees"};
    QTest::newRow("tcl, ordinance, g")
        << QStringList{"-z", "2", "-s", "D", "-q", "4", "--formato", "opensees"} << false << 9.80665 << false;
    QTest::newRow("tcl, site, m/s2") << aquila + QStringList{"--unita", "ms2"} << false << 1.0 << false;
    QTest::newRow("tcl, site, frequency")
        << aquila + QStringList{"--ascissa", "frequenza"} << false << 9.80665 << true;
    // The ordinate is a length, so the factor is 1 although no unit was asked for.
    QTest::newRow("tcl, displacement")
        << QStringList{"--spettro", "spostamento", "--formato", "opensees"} << false << 1.0 << false;
    QTest::newRow("python, ordinance, g")
        << QStringList{"-z", "2", "-s", "D", "-q", "4", "--formato", "opensees"} << true << 9.80665 << false;
    QTest::newRow("python, site, frequency, m/s2")
        << aquila + QStringList{"--ascissa", "frequenza", "--unita", "ms2"} << true << 1.0 << true;
}

void TestBrivonaSpettro::openSeesInterpretato() {
    QFETCH(QStringList, argomenti);
    QFETCH(bool, python);
    QFETCH(double, fattore);
    QFETCH(bool, frequenza);
    const QString interprete =
        QStandardPaths::findExecutable(python ? QStringLiteral("python3") : QStringLiteral("tclsh"));
    // The interpreters are not needed to build, so a machine without one skips its rows and does
    // not fail them.
    if (interprete.isEmpty()) {
        QSKIP(python ? "python3 is not installed: the Python script is not run"
                     : "tclsh is not installed (package tcl): the Tcl script is not run");
    }
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // The extension makes the tool write the language that the interpreter found above can read.
    const QString script =
        cartella.filePath(python ? QStringLiteral("spettro.py") : QStringLiteral("spettro.tcl"));
    const EsitoProcesso scritto = Esegui(argomenti + QStringList{"-o", script}, cartella.path());
    QCOMPARE(scritto.codice, 0);
    const bool spostamento = argomenti.contains(QStringLiteral("spostamento"));
    // The names the script gives to its list of ordinates, SD for a displacement and Sa otherwise;
    // the probe below prints the list by this name, so a change in the script's names breaks it.
    const QString modello = spostamento ? QStringLiteral("SD") : QStringLiteral("Sa");
    // In the same way the abscissas are in fn for frequencies and in Tn for periods.
    const QString tempi = frequenza ? QStringLiteral("fn") : QStringLiteral("Tn");

    QProcess processo;
    processo.setWorkingDirectory(cartella.path());
    if (python) {
        QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("openseespy")));
        // The empty __init__.py makes the folder a regular package, so the script's import finds
        // it here.
        QVERIFY(ScriviFile(cartella.filePath(QStringLiteral("openseespy/__init__.py")), ""));
        // The stubs print their name and their arguments separated by spaces, the form in which
        // the output is taken apart below.
        QVERIFY(ScriviFile(cartella.filePath(QStringLiteral("openseespy/opensees.py")),
                           "def timeSeries(*a):\n    print('timeSeries', *a)\n"
                           "def responseSpectrumAnalysis(*a):\n    print('responseSpectrumAnalysis', *a)\n"));
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // Puts the test's folder ahead of the installed packages, so a real openseespy on the
        // machine is not loaded.
        ambiente.insert(QStringLiteral("PYTHONPATH"), cartella.path());
        processo.setProcessEnvironment(ambiente);
        // exec runs the script in the same namespace, so its lists can be printed afterwards. The
        // star spreads a list into words, which gives one line per list.
        processo.start(interprete, {QStringLiteral("-c"),
                                    QStringLiteral("exec(open('spettro.py').read()); print('modello', *%1); "
                                                   "print('tempi', *%2)")
                                        .arg(modello, tempi)});
    } else {
        // The procedures are defined before the script is sourced, because it calls them as it is
        // read. join flattens one level of list, so lists passed as single arguments print as
        // separate words.
        QVERIFY(ScriviFile(cartella.filePath(QStringLiteral("prova.tcl")),
                           QStringLiteral("proc timeSeries {args} {puts \"timeSeries [join $args]\"}\n"
                                          "proc responseSpectrumAnalysis {args} {}\n"
                                          "source spettro.tcl\n"
                                          "puts \"modello [join $%1]\"\n"
                                          "puts \"tempi [join $%2]\"\n")
                               .arg(modello, tempi)
                               .toUtf8()));
        processo.start(interprete, {QStringLiteral("prova.tcl")});
    }
    QVERIFY(processo.waitForStarted(30000));
    // The scripts have to run to the end: an unknown command or a syntax error gives a status
    // other than 0, and the interpreter's message is then shown.
    const EsitoProcesso eseguito = Concluso(processo);
    QVERIFY2(eseguito.codice == 0, eseguito.err.constData());
    // The first word of a line is its key and the rest its values. A later line with the same
    // first word would replace the earlier one.
    QMap<QByteArray, QList<QByteArray>> righe;
    for (const QByteArray &riga : eseguito.out.split('\n')) {
        QList<QByteArray> parole = riga.simplified().split(' ');
        // Taking the first word is possible even for an empty line, since splitting an empty text
        // gives one empty element; the check below then drops it.
        const QByteArray chiave = parole.takeFirst();
        if (!chiave.isEmpty()) {
            righe.insert(chiave, parole);
        }
    }
    QVERIFY(righe.contains("timeSeries") && righe.contains("modello") && righe.contains("tempi"));
    // timeSeries Path 1 -time t... -values v... -factor F -useLast
    const QList<QByteArray> serie = righe.value("timeSeries");
    // The key has been taken off, so the words start with the series type and its tag.
    QCOMPARE(serie.mid(0, 3), (QList<QByteArray>{"Path", "1", "-time"}));
    const qsizetype valori = serie.indexOf("-values");
    const qsizetype fattoreSerie = serie.indexOf("-factor");
    // The order is checked before the positions are used, because the lengths computed from them
    // below would otherwise be negative.
    QVERIFY(valori > 3 && fattoreSerie > valori);
    // Nothing may follow -useLast, and nothing may stand between the factor and it.
    QCOMPARE(serie.mid(fattoreSerie + 2), QList<QByteArray>{"-useLast"});
    QCOMPARE(serie[fattoreSerie + 1].toDouble(), fattore);
    // The times begin at word 3 and end before -values. With two periods they are words 3 and 4,
    // -values is word 5, and the length is 5 - 3 = 2.
    const QList<QByteArray> tempiSerie = serie.mid(3, valori - 3);
    const QList<QByteArray> valoriSerie = serie.mid(valori + 1, fattoreSerie - valori - 1);
    // Compared as text: the series and the model must be given the same abscissas to the last
    // digit.
    QCOMPARE(tempiSerie, righe.value("tempi"));
    const QList<QByteArray> elenco = righe.value("modello");
    // The two sizes are checked before the loop below and the comparisons by index after it rely
    // on them.
    QCOMPARE(elenco.size(), valoriSerie.size());
    QCOMPARE(tempiSerie.size(), valoriSerie.size());
    for (qsizetype i = 0; i < elenco.size(); ++i) {
        // The interpreter's own product: its last bit is its own.
        const double atteso = valoriSerie[i].toDouble() * fattore;
        // The tolerance is relative to the expected value; 1e-12 leaves room for the last bits of
        // a double and for nothing else.
        QVERIFY2(std::abs(elenco[i].toDouble() - atteso) <= 1e-12 * std::abs(atteso), elenco[i].constData());
    }
    // The point beyond the curve: 20 s, the value of 4 s.
    if (frequenza) {
        // 0.05 Hz is 20 s and 0.25 Hz is 4 s, so over the frequency the added point comes first
        // and repeats the value next to it. The far end stays at 100 Hz and gets no added point.
        QCOMPARE(tempiSerie.first(), QByteArray("0.05"));
        QCOMPARE(tempiSerie[1], QByteArray("0.25"));
        QCOMPARE(valoriSerie.first(), valoriSerie[1]);
        QCOMPARE(tempiSerie.last(), QByteArray("100"));
    } else {
        QCOMPARE(tempiSerie.last(), QByteArray("20"));
        // 4 s is still in the list, just before the added point, so the curve itself has not been
        // cut or stretched.
        QCOMPARE(tempiSerie[tempiSerie.size() - 2], QByteArray("4"));
        QCOMPARE(valoriSerie.last(), valoriSerie[valoriSerie.size() - 2]);
    }
}

// --spettro progetto, spelt out or not, with any damping: the bytes of the
// tool before the other spectra, for each kind of output.
void TestBrivonaSpettro::progettoComeOggi_data() {
    // An empty expected text means that the row is long or has no bytes written here; such a row
    // is compared only with the plain run.
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("atteso");
    QTest::newRow("default") << QStringList{} << "Spettro-Zona=1-Suolo=1-q=1,5\r\n" + RigheDatiEsempio;
    QTest::newRow("csv") << QStringList{"--formato", "csv"} << "T_s,Sd_g\r\n" + DatiEsempio(',', "\r\n");
    QTest::newRow("tsv") << QStringList{"--formato", "tsv"} << "T_s\tSd_g\n" + DatiEsempio('\t', "\n");
    QTest::newRow("zone 4 soil D q 3,25") << QStringList{"-z", "4", "-s", "D", "-q", "3,25"} << QByteArray();
    QTest::newRow("most intervals") << QStringList{"-n", "32763"} << QByteArray();
    QTest::newRow("period") << QStringList{"--periodo", "2.5"} << QByteArray("2,5\t 0,4\t 2,513\t 0,0747\n");
    QTest::newRow("frequency") << QStringList{"--frequenza", "2"} << QByteArray(" 0,5\t2\t 12,57\t 0,467\n");
    // The table, the period and the frequency are among the rows because the options added below
    // must be harmless for them too.
    QTest::newRow("table") << QStringList{"-n", "1", "--tabella"} << TabellaUnIntervallo;
}

void TestBrivonaSpettro::progettoComeOggi() {
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, atteso);
    const EsitoProcesso oggi = Esegui(argomenti, QString(), QStringLiteral("it_IT.UTF-8"));
    QCOMPARE(oggi.codice, 0);
    QCOMPARE(oggi.err, QByteArray());
    // The plain run is checked first, so the comparisons after it rest on known bytes wherever the
    // row has them.
    if (!atteso.isEmpty()) {
        QCOMPARE(oggi.out, atteso);
    }
    // Three ways of asking for what is already the default. The last one leaves the spectrum out
    // and names the default unit and abscissa, which must be accepted even in the rows where other
    // values of them are refused.
    for (const QStringList &aggiunte :
         {QStringList{"--spettro", "progetto"}, QStringList{"--spettro=progetto", "--smorzamento", "20"},
          QStringList{"--smorzamento", "0,5", "--unita", "g", "--ascissa", "periodo"}}) {
        // The additions go in front, so the row's own options are read after them.
        const EsitoProcesso progetto = Esegui(aggiunte + argomenti, QString(), QStringLiteral("it_IT.UTF-8"));
        QCOMPARE(progetto.codice, 0);
        QCOMPARE(progetto.err, QByteArray());
        QCOMPARE(progetto.out, oggi.out);
    }
}

// The spectrum at the periods of a list: a file or standard input, "." or
// "," decimals, one "T TAB value" line per period with the regional decimal
// character; the refused entries on standard error with their line, the
// others still written, exit status 2. Zone 1, soil A, q 1.5: Sd(0.3) on the
// plateau 0.35 * 2.5 / 1.5 = 0.5833333, Sd(1.25) = 0.5833333 * 0.4 / 1.25 =
// 0.1866667, Sd(2.5) = 0.5833333 * 0.8 / 6.25 = 0.07466667 (0.07466666 in
// the window's single precision, as its period box has it); Se(0.3) = 0.875,
// Se(2.5) = 0.875 * 0.8 / 6.25 = 0.112; SDe(2.5) = 0.112 * (2.5 / 2 pi)^2 *
// 9.80665 = 0.1738837 m.
void TestBrivonaSpettro::periodi_data() {
    // The expected standard error is given in full, so a row with an empty one also says that
    // nothing was reported.
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("contenuto"); // of the file periodi.txt, or standard input with "-"
    QTest::addColumn<QByteArray>("uscita");
    QTest::addColumn<QByteArray>("errori");
    QTest::addColumn<int>("codice");
    QTest::newRow("file, one per line, it_IT")
        << QStringList{"--locale", "it_IT", "--periodi", "periodi.txt"} << QByteArray("0.3\n1,25\n2.5\n")
        << QByteArray("0,3\t0,5833333\n1,25\t0,1866667\n2,5\t0,07466666\n") << QByteArray() << 0;
    // Blanks, a semicolon and a tab separate entries as well as line ends do, and the last entry
    // needs no line end after it.
    QTest::newRow("standard input, blanks and semicolons, C")
        << QStringList{"--periodi", "-"} << QByteArray("0.3 1,25;\t2.5")
        << QByteArray("0.3\t0.5833333\n1.25\t0.1866667\n2.5\t0.07466666\n") << QByteArray() << 0;
    // The answer keeps one line per entry in the order of the list: it is neither sorted nor freed
    // of repeats.
    QTest::newRow("the list's order, repeats kept")
        << QStringList{"--periodi=-"} << QByteArray("2.5\n0.3\n2.5\n")
        << QByteArray("2.5\t0.07466666\n0.3\t0.5833333\n2.5\t0.07466666\n") << QByteArray() << 0;
    // The three bytes of the mark must not become part of the first number. The literal is split
    // before "0.3" because the 0 would be taken into the escape of the byte before it.
    QTest::newRow("CR LF and a byte order mark")
        << QStringList{"--periodi", "periodi.txt"}
        << QByteArray("\xEF\xBB\xBF"
                      "0.3\r\n2.5\r\n")
        << QByteArray("0.3\t0.5833333\n2.5\t0.07466666\n") << QByteArray() << 0;
    QTest::newRow("elastic") << QStringList{"--spettro", "elastico", "--periodi", "periodi.txt"}
                             << QByteArray("0.3\n2.5\n") << QByteArray("0.3\t0.875\n2.5\t0.112\n")
                             << QByteArray() << 0;
    // 0.1738837 is in metres, with no unit in the output.
    QTest::newRow("displacement, in m")
        << QStringList{"--spettro", "spostamento", "--periodi", "-"} << QByteArray("2.5")
        << QByteArray("2.5\t0.1738837\n") << QByteArray() << 0;
    QTest::newRow("refused entries named by their line, the rest written")
        << QStringList{"--locale", "it_IT", "--periodi", "periodi.txt"}
        << QByteArray("0.3\nabc 1,25\n\n0\n-1;2.5\n1.000,5\ninf\n")
        << QByteArray("0,3\t0,5833333\n1,25\t0,1866667\n2,5\t0,07466666\n")
        << QByteArray("brivona-spettro: riga 2: 'abc': non è un numero\n"
                      "brivona-spettro: riga 4: '0': il periodo deve essere un numero maggiore di zero\n"
                      "brivona-spettro: riga 5: '-1': il periodo deve essere un numero maggiore di zero\n"
                      "brivona-spettro: riga 6: '1.000,5': non è un numero\n"
                      "brivona-spettro: riga 7: 'inf': non è un numero\n")
        << 2;
    // 1e-300 would be the line "0<TAB>0.35".
    QTest::newRow("a period that prints as 0")
        << QStringList{"--periodi", "-"} << QByteArray("1e-300\n2.5\n") << QByteArray("2.5\t0.07466666\n")
        << QByteArray(
               "brivona-spettro: riga 1: '1e-300': il periodo deve essere un numero maggiore di zero\n")
        << 2;
    // No valid entry leaves standard output empty, but the message is about the entry and not
    // about an empty list.
    QTest::newRow("every entry refused")
        << QStringList{"--periodi", "-"} << QByteArray("zero\n") << QByteArray()
        << QByteArray("brivona-spettro: riga 1: 'zero': non è un numero\n") << 2;
    // Separators alone make no entry, so this is a list without periods and the file is named in
    // the message.
    QTest::newRow("empty file") << QStringList{"--periodi", "periodi.txt"} << QByteArray(" \n;\r\n")
                                << QByteArray()
                                << QByteArray("brivona-spettro: nessun periodo in 'periodi.txt'\n") << 2;
    QTest::newRow("empty standard input")
        << QStringList{"--periodi", "-"} << QByteArray() << QByteArray()
        << QByteArray("brivona-spettro: nessun periodo nello standard input\n") << 2;
    // 1002 periods of 1 s, two more than allowed. The first 1000 are still answered, each with
    // 0.5833333 * 0.4 / 1 = 0.2333333, and the other two are refused by line.
    QByteArray lunga;
    for (int i = 0; i < 1002; ++i) {
        lunga += "1\n";
    }
    QByteArray mille;
    for (int i = 0; i < 1000; ++i) {
        mille += "1\t0.2333333\n";
    }
    QTest::newRow("beyond 1000 periods")
        << QStringList{"--periodi", "periodi.txt"} << lunga << mille
        << QByteArray("brivona-spettro: riga 1001: '1': oltre i 1000 periodi\n"
                      "brivona-spettro: riga 1002: '1': oltre i 1000 periodi\n")
        << 2;
    // One byte more than 1 MiB. The message is about the size and not about a missing period, so
    // the limit comes before the reading of the entries.
    QTest::newRow("too long a stream")
        << QStringList{"--periodi", "-"} << QByteArray(1024 * 1024 + 1, ' ') << QByteArray()
        << QByteArray("brivona-spettro: l'elenco dei periodi nello standard input supera 1 MiB\n") << 2;
    // 1048576 - 3 blanks and the three characters "2.5" are exactly 1 MiB, which is still
    // accepted; the number at the very end shows that the whole file was read.
    QTest::newRow("just 1 MiB") << QStringList{"--periodi", "periodi.txt"}
                                << QByteArray(1024 * 1024 - 3, ' ') + "2.5" << QByteArray("2.5\t0.07466666\n")
                                << QByteArray() << 0;
}

void TestBrivonaSpettro::periodi() {
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, contenuto);
    QFETCH(QByteArray, uscita);
    QFETCH(QByteArray, errori);
    QFETCH(int, codice);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // The rows write "-" either as a separate argument or joined to the option, and both mean
    // standard input.
    const bool standardInput =
        argomenti.contains(QStringLiteral("-")) || argomenti.contains(QStringLiteral("--periodi=-"));
    if (!standardInput) {
        Scrivi(cartella.filePath(QStringLiteral("periodi.txt")), contenuto);
    }
    // For a list in a file the tool gets an empty standard input, so reading the wrong source
    // would be reported as a list without periods.
    const EsitoProcesso esito =
        EseguiConIngresso(argomenti, standardInput ? contenuto : QByteArray(), cartella.path());
    // Standard error is compared first because its text explains a failure better than the missing
    // output lines would.
    QCOMPARE(esito.err, errori);
    QCOMPARE(esito.out, uscita);
    QCOMPARE(esito.codice, codice);
    // Nothing written beside the list.
    QCOMPARE(Contenuto(cartella.path()),
             standardInput ? QStringList() : QStringList{QStringLiteral("periodi.txt")});
}

// A list that cannot be read: exit 1 with the system's description.
void TestBrivonaSpettro::periodiNonLetti_data() {
    // Neither name can be read as a file: one does not exist and the other is the folder made by
    // the test.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("errore");
    // Our own Italian words, not the C library's English ones.
    QTest::newRow("no such file") << "manca.txt"
                                  << QByteArray("brivona-spettro: impossibile leggere 'manca.txt': il file "
                                                "non esiste\n");
    QTest::newRow("a folder") << "cartella"
                              << QByteArray("brivona-spettro: impossibile leggere 'cartella': \xc3\xa8 una "
                                            "cartella\n");
}

void TestBrivonaSpettro::periodiNonLetti() {
    QFETCH(QString, file);
    QFETCH(QByteArray, errore);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("cartella")));
    const EsitoProcesso esito = Esegui({"--periodi", file}, cartella.path());
    // 1, as for a file that cannot be written; the entries of a list that can be read but are
    // wrong give 2.
    QCOMPARE(esito.codice, 1);
    QCOMPARE(esito.err, errore);
    // No part of an answer may appear before the failure is known.
    QCOMPARE(esito.out, QByteArray());
}

// Every prefix that named one option before --spettro, --smorzamento,
// --periodi, --unita and --ascissa came still names it: the tool does
// with "--period=0.3" what it does with "--periodo=0.3". The new options
// answer to the prefixes no first option starts.
void TestBrivonaSpettro::prefissi_data() {
    QTest::addColumn<QString>("prefisso");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("prova"); // the option's value, if any, and what shows its meaning
    // An option name without its dashes, with the arguments that follow it. If the first of these
    // does not start with a dash, it is the option's own value.
    struct Prima {
        const char *nome;
        QStringList prova;
    };
    // The tool's first options, and for each a use whose output tells it from
    // any other.
    const QList<Prima> prime{
        {"zona", {"4"}},
        {"suolo", {"D"}},
        {"fattore-q", {"4"}},
        {"intervalli", {"1"}},
        {"output", {"s.txt", "--tabella"}},
        {"locale", {"it_IT"}},
        {"periodo", {"0.3"}},
        {"frequenza", {"2"}},
        {"pulsazione", {"10"}},
        {"tabella", {}},
        {"formato", {"csv"}},
        {"svg", {"g.svg", "--periodo", "1"}},
        {"png", {"g.png", "--periodo", "1"}},
        {"help", {}},
        {"version", {}},
    };
    // The rows are made from the list and not written out, so they cover each proper prefix of the
    // first options that had one meaning.
    for (const Prima &opzione : prime) {
        const QString nome = QString::fromLatin1(opzione.nome);
        // Stops one letter short of the full name, which would be compared with itself.
        for (qsizetype lunghezza = 1; lunghezza < nome.size(); ++lunghezza) {
            const QString prefisso = nome.left(lunghezza);
            qsizetype iniziano = 0;
            for (const Prima &altra : prime) {
                iniziano += QString::fromLatin1(altra.nome).startsWith(prefisso) ? 1 : 0;
            }
            // Counted among the first options alone. "pe" fits just --periodo here and gets a row,
            // although --periodi begins with it too; "p" fits periodo, pulsazione and png and gets
            // none.
            if (iniziano == 1) {
                QTest::newRow(qPrintable(QStringLiteral("--") + prefisso))
                    << prefisso << nome << opzione.prova;
            }
        }
    }
    // "s" is shared by suolo and svg, so two letters are the shortest that can name the new
    // option.
    QTest::newRow("--sp") << "sp"
                          << "spettro" << QStringList{"elastico", "-n", "1"};
    // The elastic spectrum is asked for as well, because the damping would leave no trace in the
    // design spectrum.
    QTest::newRow("--sm") << "sm"
                          << "smorzamento" << QStringList{"10", "--spettro", "elastico", "-n", "1"};
    QTest::newRow("--u") << "u"
                         << "unita" << QStringList{"ms2", "--formato", "csv", "-n", "1"};
    QTest::newRow("--asc") << "asc"
                           << "ascissa" << QStringList{"frequenza", "--formato", "csv", "-n", "1"};
}

void TestBrivonaSpettro::prefissi() {
    QFETCH(QString, prefisso);
    QFETCH(QString, nome);
    QFETCH(QStringList, prova);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // Joins the value to the option with "=", as in "--output=s.txt", and passes the rest as
    // separate arguments. A flag such as "tabella" has no value and is passed as it is.
    const auto esegui = [&](const QString &opzione) {
        QStringList argomenti{QStringLiteral("--") + opzione};
        if (!prova.isEmpty() && !prova.first().startsWith(QLatin1Char('-'))) {
            argomenti.last() += QLatin1Char('=') + prova.first();
            argomenti += prova.mid(1);
        } else {
            argomenti += prova;
        }
        return Esegui(argomenti, cartella.path());
    };
    // Both runs use the same folder and the same arguments, so the spelling of the option is the
    // only difference between them.
    const EsitoProcesso intera = esegui(nome);
    const EsitoProcesso abbreviata = esegui(prefisso);
    // The two runs must agree, not succeed: some entries are meant to be refused, and a refusal
    // that names the option must name it in full in both.
    QCOMPARE(abbreviata.codice, intera.codice);
    QCOMPARE(abbreviata.err, intera.err);
    QCOMPARE(abbreviata.out, intera.out);
    // What the whole name does is not a refusal of the name itself.
    QVERIFY2(!intera.err.contains("ambigua") && !intera.err.contains("non riconosciuta"),
             intera.err.constData());
}

// The solvers' files go through the atomic writer as the spectrum file does:
// a file that cannot be written leaves the old one as it was.
void TestBrivonaSpettro::scritturaFallitaSolutore() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QByteArray vecchio = "vecchio\n";
    Scrivi(cartella.filePath(QStringLiteral("spettro.tcl")), vecchio);
    // The script for 32763 intervals is far longer than the 8 KiB allowed, so the writing stops
    // after it has begun.
    const EsitoProcesso esito = EseguiConFileLimitato(
        {"--formato", "opensees", "--spettro", "elastico", "-n", "32763", "-o", "spettro.tcl"},
        cartella.path());
    QCOMPARE(esito.codice, 1);
    QCOMPARE(esito.err, MsgFileTroppoGrande("spettro.tcl"));
    // The old text is whole, so the new script never went into the target itself.
    QCOMPARE(LeggiFile(cartella.filePath(QStringLiteral("spettro.tcl"))), vecchio);
    // The unfinished script is not left in the folder under another name.
    QCOMPARE(Contenuto(cartella.path()), QStringList{QStringLiteral("spettro.tcl")});
}

// The test itself needs no display: the charts are drawn by the tool's process, and this one uses
// Qt's core classes alone.
QTEST_GUILESS_MAIN(TestBrivonaSpettro)
#include "tst_brivonaspettro.moc"
