// brivona-spettro run as a process: its output bytes, its files, its refusals
// and exit statuses, under pinned regional settings.
#include "support/esempiofile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/resource.h>

using Brivona::Prove::RigheDatiEsempio;

namespace {

// The same points with "." decimals: the CSV and TSV data lines.
QByteArray DatiEsempio(char separatore, const QByteArray &fineRiga) {
    QByteArray dati;
    for (const QByteArray &riga : RigheDatiEsempio.split('\n').mid(1)) {
        const QList<QByteArray> campi = riga.simplified().split(' ');
        if (campi.size() == 2) {
            dati += campi[0] + separatore + campi[1] + fineRiga;
        }
    }
    return dati;
}

const QByteArray Suggerimento = "Usare 'brivona-spettro --help' per ulteriori informazioni.\n";
const QByteArray MsgQ =
    "brivona-spettro: Il fattore di struttura q deve essere un numero maggiore di zero.\n";
const QByteArray MsgIntervalli =
    "brivona-spettro: Il numero di intervalli del diagramma deve essere un numero intero da 1 a 32763.\n";

struct Esito {
    int codice = -1;
    QByteArray out;
    QByteArray err;
};

// The regional settings come from LC_ALL alone, as a user's shell would set them.
QProcessEnvironment Ambiente(const QString &lcAll) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const QString &nome : ambiente.keys()) {
        if (nome == QLatin1String("LANG") || nome == QLatin1String("LANGUAGE") ||
            nome.startsWith(QLatin1String("LC_"))) {
            ambiente.remove(nome);
        }
    }
    ambiente.insert(QStringLiteral("LC_ALL"), lcAll);
    return ambiente;
}

Esito Esegui(const QStringList &argomenti, const QString &cartella = QString(),
             const QString &lcAll = QStringLiteral("C"), const std::function<void()> &nelFiglio = {},
             const QString &fileOutput = QString()) {
    QProcess processo;
    processo.setProcessEnvironment(Ambiente(lcAll));
    if (!cartella.isEmpty()) {
        processo.setWorkingDirectory(cartella);
    }
    if (nelFiglio) {
        processo.setChildProcessModifier(nelFiglio);
    }
    if (!fileOutput.isEmpty()) {
        processo.setStandardOutputFile(fileOutput);
    }
    processo.start(QStringLiteral(BRIVONA_SPETTRO), argomenti);
    Esito esito;
    if (!processo.waitForFinished(30000) || processo.exitStatus() != QProcess::NormalExit) {
        return esito;
    }
    esito.codice = processo.exitCode();
    esito.out = processo.readAllStandardOutput();
    esito.err = processo.readAllStandardError();
    return esito;
}

QByteArray Leggi(const QString &percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        return "<illeggibile>";
    }
    return file.readAll();
}

void Scrivi(const QString &percorso, const QByteArray &contenuto) {
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contenuto), contenuto.size());
}

QStringList Contenuto(const QString &cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                    QDir::Name);
}

QByteArray Descrizione(int codice) {
    return QByteArray(std::strerror(codice));
}

} // namespace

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
    void periodo_data();
    void periodo();
    void tabella_data();
    void tabella();
    void formato_data();
    void formato();
    void grafico_data();
    void grafico();
    void graficoNonScritto();
    void graficoFuoriDallaCompilazione();
    void aiutoVersione_data();
    void aiutoVersione();
};

void TestBrivonaSpettro::fileSuStandardOutput_data() {
    QTest::addColumn<QString>("ambiente");
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("riga1");
    QTest::newRow("it_IT from the environment")
        << "it_IT.UTF-8" << QStringList{} << QByteArray("Spettro-Zona=1-Suolo=1-q=1,5");
    QTest::newRow("en_US from the environment")
        << "en_US.UTF-8" << QStringList{} << QByteArray("Spettro-Zona=1-Suolo=1-q=1.5");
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
    QTest::newRow("C, --locale it_IT@euro")
        << "C" << QStringList{"--locale", "it_IT@euro"} << QByteArray("Spettro-Zona=1-Suolo=1-q=1,5");
    QTest::newRow("it_IT, --locale=C@x")
        << "it_IT.UTF-8" << QStringList{"--locale=C@x"} << QByteArray("Spettro-Zona=1-Suolo=1-q=1.5");
    QTest::newRow("ar_EG") << "C" << QStringList{"--locale", "ar_EG"}
                           << QByteArray("Spettro-Zona=1-Suolo=1-q=1\xd9\xab"
                                         "5");
    QTest::newRow("defaults spelt out")
        << "it_IT.UTF-8" << QStringList{"-z", "1", "-s", "A", "-q", "1,5", "-n", "20"}
        << QByteArray("Spettro-Zona=1-Suolo=1-q=1,5");
}

void TestBrivonaSpettro::fileSuStandardOutput() {
    QFETCH(QString, ambiente);
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, riga1);
    const Esito esito = Esegui(argomenti, QString(), ambiente);
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.err, QByteArray());
    QCOMPARE(esito.out, riga1 + "\r\n" + RigheDatiEsempio);
}

void TestBrivonaSpettro::parametri_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("riga1");
    QTest::addColumn<int>("righe");
    QTest::addColumn<QByteArray>("riga4"); // the second point
    const QByteArray bce = "Spettro-Zona=1-Suolo=2-q=1,5";
    const QByteArray bcePunto = "0.15          0.7291666";
    QTest::newRow("soil B,C,E") << QStringList{"-s", "B,C,E"} << bce << 25 << bcePunto;
    QTest::newRow("soil BCE") << QStringList{"-s", "BCE"} << bce << 25 << bcePunto;
    QTest::newRow("soil bce") << QStringList{"--suolo=bce"} << bce << 25 << bcePunto;
    QTest::newRow("soil 2") << QStringList{"-s2"} << bce << 25 << bcePunto;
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
    QTest::newRow("most intervals") << QStringList{"-n", "32763"}
                                    << QByteArray("Spettro-Zona=1-Suolo=1-q=1,5") << 32769
                                    << QByteArray("0.0001220889  0.3501899");
}

void TestBrivonaSpettro::parametri() {
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, riga1);
    QFETCH(int, righe);
    QFETCH(QByteArray, riga4);
    const Esito esito = Esegui(argomenti, QString(), QStringLiteral("it_IT.UTF-8"));
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.err, QByteArray());
    QVERIFY(esito.out.endsWith("\r\n"));
    const QList<QByteArray> linee = esito.out.chopped(2).split('\n');
    QCOMPARE(linee.size(), righe);
    QCOMPARE(linee[0], riga1 + '\r');
    QCOMPARE(linee[1], QByteArray("Periodo       Sd\r"));
    QCOMPARE(linee[3], riga4 + '\r');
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
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("sotto")));
    const Esito esito = Esegui(argomenti, cartella.path(), QStringLiteral("it_IT.UTF-8"));
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.err, QByteArray());
    QCOMPARE(esito.out, QByteArray());
    QCOMPARE(Leggi(cartella.filePath(file)), riga1 + "\r\n" + RigheDatiEsempio);
    const QFileInfo scritto(cartella.filePath(file));
    QStringList attesi{QStringLiteral("sotto")};
    if (scritto.dir() == QDir(cartella.path())) {
        attesi.append(scritto.fileName());
        attesi.sort();
    }
    QCOMPARE(Contenuto(cartella.path()), attesi);
}

void TestBrivonaSpettro::rifiuti_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("errore");
    QTest::newRow("q 0") << QStringList{"-q", "0"} << MsgQ;
    QTest::newRow("q negative") << QStringList{"-q", "-1,5"} << MsgQ;
    QTest::newRow("q zero in single precision") << QStringList{"-q", "1e-50"} << MsgQ;
    QTest::newRow("q not a number") << QStringList{"-q", "abc"} << MsgQ;
    QTest::newRow("q trailing text") << QStringList{"-q", "1.5x"} << MsgQ;
    QTest::newRow("q grouped") << QStringList{"-q", "1.000,5"} << MsgQ;
    QTest::newRow("q empty") << QStringList{"-q", ""} << MsgQ;
    QTest::newRow("q blank") << QStringList{"-q", " 1.5"} << MsgQ;
    QTest::newRow("q beyond double") << QStringList{"-q", "1e400"} << MsgQ;
    QTest::newRow("q beyond single") << QStringList{"-q", "1e39"} << MsgQ;
    QTest::newRow("q infinity") << QStringList{"-q", "inf"} << MsgQ;
    QTest::newRow("q before the count") << QStringList{"-q", "0", "-n", "0"} << MsgQ;
    // Greater than zero, but the curve's plateau 0.875/q would pass the
    // largest single-precision number.
    QTest::newRow("q 1E-45") << QStringList{"-q", "1E-45"} << MsgQ;
    QTest::newRow("q 2.5e-39") << QStringList{"-q", "2.5e-39"} << MsgQ;
    QTest::newRow("q 3e-39 on soil D") << QStringList{"-q", "3e-39", "-s", "D"} << MsgQ;
    QTest::newRow("q 1E-45 before the count") << QStringList{"-q", "1E-45", "-n", "0"} << MsgQ;
    QTest::newRow("intervals 0") << QStringList{"-n", "0"} << MsgIntervalli;
    QTest::newRow("intervals 32764") << QStringList{"-n", "32764"} << MsgIntervalli;
    QTest::newRow("intervals negative") << QStringList{"-n", "-3"} << MsgIntervalli;
    QTest::newRow("intervals 0,4") << QStringList{"-n", "0,4"} << MsgIntervalli;
    QTest::newRow("intervals text") << QStringList{"-n", "venti"} << MsgIntervalli;
    QTest::newRow("intervals grouped") << QStringList{"-n", "1.000.000"} << MsgIntervalli;
    QTest::newRow("zone 5") << QStringList{"-z", "5"}
                            << "brivona-spettro: La zona sismica deve essere un numero intero da 1 a 4.\n" +
                                   Suggerimento;
    QTest::newRow("zone 1.0") << QStringList{"-z", "1.0"}
                              << "brivona-spettro: La zona sismica deve essere un numero intero da 1 a 4.\n" +
                                     Suggerimento;
    const QByteArray suolo =
        "brivona-spettro: La categoria di suolo deve essere A, B,C,E (anche BCE), D oppure un "
        "numero da 1 a 3.\n" +
        Suggerimento;
    QTest::newRow("soil E") << QStringList{"-s", "E"} << suolo;
    QTest::newRow("soil 4") << QStringList{"-s", "4"} << suolo;
}

void TestBrivonaSpettro::rifiuti() {
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, errore);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const Esito esito = Esegui(argomenti + QStringList{"-o", "spettro.txt"}, cartella.path());
    QCOMPARE(esito.codice, 2);
    QCOMPARE(esito.err, errore);
    QCOMPARE(esito.out, QByteArray());
    QCOMPARE(Contenuto(cartella.path()), QStringList());
    // Without -o nothing reaches standard output either.
    const Esito suStandardOutput = Esegui(argomenti);
    QCOMPARE(suStandardOutput.codice, 2);
    QCOMPARE(suStandardOutput.out, QByteArray());
    QCOMPARE(suStandardOutput.err, errore);
}

void TestBrivonaSpettro::usoErrato_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("messaggio");
    QTest::newRow("unknown long") << QStringList{"--zone", "1"}
                                  << QByteArray("opzione non riconosciuta '--zone'");
    QTest::newRow("unknown short") << QStringList{"-x"} << QByteArray("opzione non valida '-x'");
    QTest::newRow("operand") << QStringList{"spettro.txt"}
                             << QByteArray("argomento non previsto 'spettro.txt'");
    QTest::newRow("operand after --") << QStringList{"--", "-q"} << QByteArray("argomento non previsto '-q'");
    QTest::newRow("missing value") << QStringList{"-n"} << QByteArray("l'opzione '-n' richiede un argomento");
    QTest::newRow("missing long value")
        << QStringList{"--periodo"} << QByteArray("l'opzione '--periodo' richiede un argomento");
    QTest::newRow("value for a flag")
        << QStringList{"--tabella=si"} << QByteArray("l'opzione '--tabella' non accetta argomenti");
    QTest::newRow("ambiguous prefix") << QStringList{"--p", "1"} << QByteArray("l'opzione '--p' è ambigua");
    QTest::newRow("two outputs")
        << QStringList{"--periodo", "1", "--tabella"}
        << QByteArray("--periodo, --frequenza, --pulsazione e --tabella si escludono a vicenda");
    QTest::newRow("table and file")
        << QStringList{"--tabella", "-o", "spettro.txt"}
        << QByteArray("-o non si usa con --periodo, --frequenza, --pulsazione o --tabella");
    QTest::newRow("unknown format") << QStringList{"--formato", "xls"}
                                    << QByteArray("formato sconosciuto 'xls' (testo, csv o tsv)");
    QTest::newRow("format of the table")
        << QStringList{"--tabella", "--formato=csv"}
        << QByteArray("--formato non si usa con --periodo, --frequenza, --pulsazione o --tabella");
    QTest::newRow("chart with a period")
        << QStringList{"--periodo", "1", "--svg", "g.svg"}
        << QByteArray("--svg e --png non si usano con --periodo, --frequenza, --pulsazione o --tabella");
    QTest::newRow("unknown locale") << QStringList{"--locale", "xx_YY"}
                                    << QByteArray("impostazioni regionali sconosciute 'xx_YY'");
    QTest::newRow("unknown locale with a codeset")
        << QStringList{"--locale", "xx_YY.UTF-8"}
        << QByteArray("impostazioni regionali sconosciute 'xx_YY.UTF-8'");
    QTest::newRow("codeset alone") << QStringList{"--locale", ".UTF-8"}
                                   << QByteArray("impostazioni regionali sconosciute '.UTF-8'");
}

void TestBrivonaSpettro::usoErrato() {
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, messaggio);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const Esito esito = Esegui(argomenti, cartella.path());
    QCOMPARE(esito.codice, 2);
    QCOMPARE(esito.err, "brivona-spettro: " + messaggio + '\n' + Suggerimento);
    QCOMPARE(esito.out, QByteArray());
    QCOMPARE(Contenuto(cartella.path()), QStringList());
}

void TestBrivonaSpettro::scritturaFallita_data() {
    QTest::addColumn<QString>("bersaglio");
    QTest::addColumn<QByteArray>("descrizione");
    QTest::newRow("name is a folder") << "cartella" << QByteArray("Filename refers to a directory");
    QTest::newRow("folder is really a file") << "esistente.txt/spettro.txt" << Descrizione(ENOTDIR);
}

void TestBrivonaSpettro::scritturaFallita() {
    QFETCH(QString, bersaglio);
    QFETCH(QByteArray, descrizione);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("cartella")));
    const QByteArray vecchio = "vecchio\r\n";
    Scrivi(cartella.filePath(QStringLiteral("esistente.txt")), vecchio);
    const QStringList prima = Contenuto(cartella.path());
    const Esito esito = Esegui({"-o", bersaglio}, cartella.path());
    QCOMPARE(esito.codice, 1);
    QCOMPARE(esito.err,
             "brivona-spettro: impossibile scrivere '" + bersaglio.toUtf8() + "': " + descrizione + '\n');
    QCOMPARE(esito.out, QByteArray());
    QCOMPARE(Contenuto(cartella.path()), prima);
    QCOMPARE(Contenuto(cartella.filePath(QStringLiteral("cartella"))), QStringList());
    QCOMPARE(Leggi(cartella.filePath(QStringLiteral("esistente.txt"))), vecchio);
}

void TestBrivonaSpettro::scritturaInterrotta() {
    // The file size limit of the child stops the write part-way, root or not.
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QByteArray vecchio = "Spettro-Zona=1-Suolo=1-q=1,5\r\n" + RigheDatiEsempio;
    Scrivi(cartella.filePath(QStringLiteral("spettro.txt")), vecchio);
    const Esito esito =
        Esegui({"-n", "32763", "-o", "spettro.txt"}, cartella.path(), QStringLiteral("C"), [] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limite{};
            ::getrlimit(RLIMIT_FSIZE, &limite);
            limite.rlim_cur = 8192;
            ::setrlimit(RLIMIT_FSIZE, &limite);
        });
    QCOMPARE(esito.codice, 1);
    QCOMPARE(esito.err, "brivona-spettro: impossibile scrivere 'spettro.txt': " + Descrizione(EFBIG) + '\n');
    QCOMPARE(Leggi(cartella.filePath(QStringLiteral("spettro.txt"))), vecchio);
    QCOMPARE(Contenuto(cartella.path()), QStringList{QStringLiteral("spettro.txt")});
}

void TestBrivonaSpettro::standardOutputPieno() {
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) {
        QSKIP("no /dev/full on this system");
    }
    const Esito esito = Esegui({}, QString(), QStringLiteral("C"), {}, QStringLiteral("/dev/full"));
    QCOMPARE(esito.codice, 1);
    QCOMPARE(esito.err,
             "brivona-spettro: impossibile scrivere lo standard output: " + Descrizione(ENOSPC) + '\n');
}

void TestBrivonaSpettro::periodo_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("riga");
    QTest::newRow("period 2.5, it_IT")
        << QStringList{"--locale", "it_IT", "--periodo", "2.5"} << QByteArray("2,5\t 0,4\t 2,513\t 0,0747\n");
    QTest::newRow("period 2,5, it_IT")
        << QStringList{"--locale", "it_IT", "--periodo=2,5"} << QByteArray("2,5\t 0,4\t 2,513\t 0,0747\n");
    QTest::newRow("period 0.3, en_US") << QStringList{"--locale", "en_US", "--periodo", "0.3"}
                                       << QByteArray("0.3\t 3.333\t 20.94\t 0.583\n");
    QTest::newRow("frequency 2, it_IT")
        << QStringList{"--locale", "it_IT", "--frequenza", "2"} << QByteArray(" 0,5\t2\t 12,57\t 0,467\n");
    QTest::newRow("frequency 3, it_IT")
        << QStringList{"--locale", "it_IT", "--frequenza", "3"} << QByteArray(" 0,333\t3\t 18,85\t 0,583\n");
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
    const Esito esito = Esegui(argomenti);
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.err, QByteArray());
    QCOMPARE(esito.out, riga);
}

void TestBrivonaSpettro::tabella_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("tabella");
    QTest::newRow("one interval, it_IT") << QStringList{"--locale", "it_IT", "-n", "1", "--tabella"}
                                         << QByteArray("\tT\tSd\n"
                                                       "1\t 0\t 0,350\n"
                                                       "2\t 0,150\t 0,583\n"
                                                       "3\t 0,400\t 0,583\n"
                                                       "4\t 2,00\t 0,117\n"
                                                       "5\t 4,00\t 0,0700\n");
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
    const Esito esito = Esegui(argomenti);
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.err, QByteArray());
    QCOMPARE(esito.out, tabella);

    // The default curve: rows 0 to 22, row 1 as the table shows it.
    const Esito predefinita = Esegui({"--locale", "it_IT", "--tabella"});
    QCOMPARE(predefinita.codice, 0);
    const QList<QByteArray> righe = predefinita.out.split('\n');
    QCOMPARE(righe.size(), 24); // 23 rows and the empty text after the last line end
    QCOMPARE(righe[1], QByteArray("1\t 0\t 0,350"));
    QCOMPARE(righe[22], QByteArray("22\t 4,00\t 0,0700"));
    QCOMPARE(righe[23], QByteArray());
}

void TestBrivonaSpettro::aiutoVersione_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("inizio");
    QTest::newRow("--help") << QStringList{"--help"} << QByteArray("Uso: brivona-spettro [OPZIONE]...\n");
    QTest::newRow("--help before a refused value")
        << QStringList{"--help", "-q", "0"} << QByteArray("Uso: brivona-spettro [OPZIONE]...\n");
    QTest::newRow("--version") << QStringList{"--version"} << QByteArray("brivona-spettro 1.0.0\n");
    QTest::newRow("--vers") << QStringList{"--vers"} << QByteArray("brivona-spettro 1.0.0\n");
}

void TestBrivonaSpettro::aiutoVersione() {
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, inizio);
    const Esito esito = Esegui(argomenti);
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.err, QByteArray());
    QVERIFY2(esito.out.startsWith(inizio), esito.out.constData());
    if (inizio.startsWith("Uso")) {
        for (const char *opzione : {"-z, --zona=", "-s, --suolo=", "-q, --fattore-q=", "-n, --intervalli=",
                                    "-o, --output=", "--locale=", "--periodo=", "--frequenza=",
                                    "--pulsazione=", "--tabella", "--help", "--version"}) {
            QVERIFY2(esito.out.contains(opzione), opzione);
        }
    } else {
        QVERIFY(esito.out.contains("GPL"));
    }
}

// CSV and TSV: "." decimals whatever the regional settings, on standard
// output and in a named file alike (no name line).
void TestBrivonaSpettro::formato_data() {
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("atteso");
    const QByteArray csv = "T_s,Sd_g\r\n" + DatiEsempio(',', "\r\n");
    const QByteArray tsv = "T_s\tSd_g\n" + DatiEsempio('\t', "\n");
    QTest::newRow("csv, it_IT") << "it_IT.UTF-8" << QStringList{"--formato", "csv"} << csv;
    QTest::newRow("csv, en_US") << "en_US.UTF-8" << QStringList{"--formato=csv"} << csv;
    QTest::newRow("tsv, it_IT") << "it_IT.UTF-8" << QStringList{"--formato", "tsv"} << tsv;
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
    const Esito esito = Esegui(argomenti, cartella.path(), lcAll);
    QCOMPARE(esito.err, QByteArray());
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.out, atteso);
    if (argomenti.contains(QStringLiteral("testo"))) {
        return; // the named text file has its own tests
    }
    const Esito nelFile = Esegui(argomenti + QStringList{"-o", "spettro.dati"}, cartella.path(), lcAll);
    QCOMPARE(nelFile.codice, 0);
    QCOMPARE(nelFile.out, QByteArray());
    QCOMPARE(Leggi(cartella.filePath(QStringLiteral("spettro.dati"))), atteso);
}

// The chart as the window draws it: in the SVG, the curve in red, the three
// corner markers in cyan and the marker at T in blue; a PNG at twice the
// chart's design size (7935 x 5655 twips at 96 dpi: 529 x 377 pixels).
void TestBrivonaSpettro::grafico_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::newRow("svg and png, file on standard output") << QStringList{"--svg", "g.svg", "--png", "g.png"};
    QTest::newRow("with a csv file") << QStringList{"--formato", "csv",         "-o",
                                                    "s.csv",     "--svg=g.svg", "--png=g.png"};
}

void TestBrivonaSpettro::grafico() {
    QFETCH(QStringList, argomenti);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const Esito esito = Esegui(argomenti, cartella.path());
    QCOMPARE(esito.codice, 0);
    if (argomenti.contains(QStringLiteral("-o"))) {
        QCOMPARE(esito.out, QByteArray());
        QCOMPARE(Leggi(cartella.filePath(QStringLiteral("s.csv"))),
                 "T_s,Sd_g\r\n" + DatiEsempio(',', "\r\n"));
    } else {
        QCOMPARE(esito.out, "Spettro-Zona=1-Suolo=1-q=1.5\r\n" + RigheDatiEsempio);
    }

    const QByteArray svg = Leggi(cartella.filePath(QStringLiteral("g.svg")));
    QVERIFY(svg.startsWith("<?xml"));
    QVERIFY(svg.contains("<svg"));
    // One stroked path per line series: the curve, three corner markers, and
    // the marker at T (its line and its circles).
    QCOMPARE(svg.count("stroke=\"#ff0000\""), 1);
    QCOMPARE(svg.count("stroke=\"#00ffff\""), 3);
    QVERIFY(svg.count("stroke=\"#0000ff\"") >= 2);
    QVERIFY(svg.contains("fill=\"#0000ff\""));

    const QByteArray png = Leggi(cartella.filePath(QStringLiteral("g.png")));
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    // IHDR: width and height, big-endian, at bytes 16 and 20.
    auto intero = [&png](int da) {
        return (quint32(quint8(png[da])) << 24) | (quint32(quint8(png[da + 1])) << 16) |
               (quint32(quint8(png[da + 2])) << 8) | quint32(quint8(png[da + 3]));
    };
    QCOMPARE(intero(16), 2u * 529u);
    QCOMPARE(intero(20), 2u * 377u);
}

// A chart file that cannot be written: exit 1 with the system's description,
// the spectrum file written before it stays, no partial picture.
void TestBrivonaSpettro::graficoNonScritto() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("g.png")));
    const Esito esito = Esegui({"-o", "s.txt", "--png", "g.png"}, cartella.path());
    QCOMPARE(esito.codice, 1);
    // Qt itself may warn on the way (no runtime folder set, say): the tool's
    // own message is the last line.
    const QByteArray messaggio =
        "brivona-spettro: impossibile scrivere 'g.png': Filename refers to a directory\n";
    QVERIFY2(esito.err == messaggio || esito.err.endsWith('\n' + messaggio), esito.err.constData());
    QCOMPARE(Contenuto(cartella.path()), (QStringList{"g.png", "s.txt"}));
    QCOMPARE(Contenuto(cartella.filePath(QStringLiteral("g.png"))), QStringList());
}

// An installed tool does not look in the build tree: a copy outside it draws
// no chart with this build's plugin, and writes nothing.
void TestBrivonaSpettro::graficoFuoriDallaCompilazione() {
    if (QFileInfo::exists(QStringLiteral(BRIVONA_GRAFICO_INSTALLATO)))
        QSKIP("an installed chart plugin would be found");
    QTemporaryDir installazione;
    QVERIFY(installazione.isValid());
    const QString radice = QFileInfo(QStringLiteral(BRIVONA_BUILD_ROOT)).canonicalFilePath();
    const QString temporanea = QFileInfo(installazione.path()).canonicalFilePath();
    if (temporanea == radice || temporanea.startsWith(radice + QLatin1Char('/')))
        QSKIP("the temporary folder lies in the build tree");
    QVERIFY(QDir(installazione.path()).mkdir(QStringLiteral("bin")));
    const QString copia = installazione.filePath(QStringLiteral("bin/brivona-spettro"));
    QVERIFY(QFile::copy(QStringLiteral(BRIVONA_SPETTRO), copia));
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QProcess processo;
    processo.setProcessEnvironment(Ambiente(QStringLiteral("C")));
    processo.setWorkingDirectory(cartella.path());
    processo.start(copia, {"-o", "s.txt", "--svg", "g.svg"});
    QVERIFY(processo.waitForFinished(30000));
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(processo.exitCode(), 1);
    const QByteArray err = processo.readAllStandardError();
    const QByteArray messaggio =
        "brivona-spettro: impossibile disegnare il grafico: modulo del grafico non trovato\n";
    QVERIFY2(err == messaggio || err.endsWith('\n' + messaggio), err.constData());
    QCOMPARE(Contenuto(cartella.path()), QStringList());
}

QTEST_GUILESS_MAIN(TestBrivonaSpettro)
#include "tst_brivonaspettro.moc"
