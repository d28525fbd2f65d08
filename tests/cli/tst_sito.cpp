// brivona-spettro --sito and --siti run as a process: the outputs byte for
// byte for two sites, the official spreadsheet's values at nine return
// periods through --parametri, batches of sites, refusals and warnings.
#include "support/cartella.h"
#include "support/file.h"
#include "support/processo.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

using namespace Brivona::Prove;

namespace {

// LC_ALL alone sets the regional settings; the hazard tables are the
// build tree's unless datiNtc names a folder.
QProcessEnvironment Ambiente(const QString &lcAll, const QString &datiNtc) {
    QProcessEnvironment ambiente = AmbienteRegionale(lcAll);
    ambiente.remove(QStringLiteral("BRIVONA_NTC_DATI"));
    if (!datiNtc.isEmpty()) {
        ambiente.insert(QStringLiteral("BRIVONA_NTC_DATI"), datiNtc);
    }
    return ambiente;
}

EsitoProcesso Esegui(const QStringList &argomenti, const QString &lcAll = QStringLiteral("C"),
                     const QString &datiNtc = QString()) {
    QProcess processo;
    processo.setProcessEnvironment(Ambiente(lcAll, datiNtc));
    processo.start(QStringLiteral(BRIVONA_SPETTRO), argomenti);
    return Concluso(processo);
}

// As Esegui, with standard input's bytes and a change made in the child
// before it starts (a lower limit).
EsitoProcesso EseguiCon(const QStringList &argomenti, const QByteArray &ingresso,
                        const std::function<void()> &nelFiglio = {}, const QString &datiNtc = QString()) {
    QProcess processo;
    processo.setProcessEnvironment(Ambiente(QStringLiteral("C"), datiNtc));
    if (nelFiglio) {
        processo.setChildProcessModifier(nelFiglio);
    }
    processo.start(QStringLiteral(BRIVONA_SPETTRO), argomenti);
    processo.write(ingresso);
    processo.closeWriteChannel();
    return Concluso(processo);
}

// A list of n sites "S<i> lat lon" inside the grid, around L'Aquila.
QByteArray ElencoSiti(int n) {
    QByteArray elenco;
    for (int i = 0; i < n; ++i) {
        elenco += "S" + QByteArray::number(i) + ' ' + QByteArray::number(42.0 + (i % 100) * 0.005, 'f', 4) +
                  ' ' + QByteArray::number(13.0 + (i / 100) * 0.005, 'f', 4) + '\n';
    }
    return elenco;
}

// The writer's temporary files in a folder.
QStringList Temporanei(const QString &cartella) {
    return Contenuto(cartella).filter(QRegularExpression(QStringLiteral("^\\.brivona-")));
}

// The closing newline is part of the constant because standard error is compared byte for byte.
// usoErrato and unitaEAscissa append it after the message's own newline.
const QByteArray Suggerimento = "Usare 'brivona-spettro --help' per ulteriori informazioni.\n";

// L'Aquila, soil B, SLV, q 1,5: Sd(0) 0,3007, plateau 0,4738, Sd(1 s)
// 0,2233 and the floor 0,2 ag = 0,05214 of the published check.
const QByteArray FileAquila = "NTC 2018 SLV Sd di progetto orizzontale - lat 42,3499 lon 13,3995 WGS84 - "
                              "suolo B T1 - VN 50 classe II - "
                              "q 1,5\r\n"
                              "Periodo       Sd\r\n"
                              "0             0.3006866\r\n"
                              "0.1570479     0.473784\r\n"
                              "0.2           0.473784\r\n"
                              "0.4           0.473784\r\n"
                              "0.4711437     0.473784\r\n"
                              "0.6           0.3720339\r\n"
                              "0.8           0.2790254\r\n"
                              "1             0.2232203\r\n"
                              "1.2           0.1860169\r\n"
                              "1.4           0.1594431\r\n"
                              "1.6           0.1395127\r\n"
                              "1.8           0.1240113\r\n"
                              "2             0.1116102\r\n"
                              "2.2           0.1014638\r\n"
                              "2.4           0.09300847\r\n"
                              "2.6           0.08585397\r\n"
                              "2.642626      0.08446914\r\n"
                              "2.8           0.07524078\r\n"
                              "3             0.06554309\r\n"
                              "3.2           0.05760623\r\n"
                              "3.4           0.05213129\r\n"
                              "3.6           0.05213129\r\n"
                              "3.8           0.05213129\r\n"
                              "4             0.05213129\r\n";

// The cell with a vertex missing (ED50), soil C, T2, SLC, q 3,9, 10
// intervals, as CSV in double precision.
const QByteArray CsvTreVertici = "T_s,Sd_g\r\n"
                                 "0,0.123605577415096\r\n"
                                 "0.165533632164879,0.0851134503063128\r\n"
                                 "0.4,0.0851134503063128\r\n"
                                 "0.496600896494638,0.0851134503063128\r\n"
                                 "0.8,0.0528342696573334\r\n"
                                 "1.2,0.0352228464382223\r\n"
                                 "1.6,0.0264171348286667\r\n"
                                 "1.87467906092244,0.0225464809454206\r\n"
                                 "2,0.0198094598051465\r\n"
                                 "2.4,0.0137565693091295\r\n"
                                 "2.8,0.0137339530461218\r\n"
                                 "3.2,0.0137339530461218\r\n"
                                 "3.6,0.0137339530461218\r\n"
                                 "4,0.0137339530461218\r\n";

// Ten intervals over 0 to 4 s give a step of 0.4 s, so 11 periods. The three corner periods
// 0.1655, 0.4966 and 1.8747 are merged in by order, which makes the 14 rows of CsvTreVertici. The
// decimal comma in "3,9" must be read under both C and it_IT, since uscite uses this list with
// each.
const QStringList ArgomentiTreVertici{
    "--sito", "44.26113,8.55138", "--datum", "ed50", "-s",  "C",  "--topografia",
    "T2",     "--stato",          "SLC",     "-q",   "3,9", "-n", "10"};

// One row of reference values: TR in years, ag in g, F0 without unit, TcStar in seconds. The lists
// below fill it by position, so the field order matters; it is also the order of columns 2 to 5 in
// the --parametri table.
struct Valori {
    double TR, ag, F0, TcStar;
};

// The official spreadsheet's values (ED50 input).
const QList<Valori> Quadrilatero{
    {30, 0.03447592059, 2.489302847, 0.1983484413}, {50, 0.04641876617, 2.476632065, 0.2182345624},
    {72, 0.05639214907, 2.482150425, 0.2308566758}, {101, 0.06728947387, 2.468779959, 0.2457482211},
    {140, 0.07890421975, 2.47026965, 0.2554552845}, {201, 0.09374235877, 2.464750913, 0.2651093987},
    {475, 0.1367679651, 2.471732532, 0.2851735648}, {975, 0.1832371126, 2.485625584, 0.2998148864},
    {2475, 0.2624914951, 2.501951547, 0.3186165978}};
// The same nine return periods as Quadrilatero, in the same order, for the cell that has only
// three grid points.
const QList<Valori> Triangolo{
    {30, 0.01863203324, 2.573561598, 0.158376536},   {50, 0.02422168514, 2.543096165, 0.1867253426},
    {72, 0.02847939636, 2.550250914, 0.2056050819},  {101, 0.03244083209, 2.563903719, 0.2221462909},
    {140, 0.03622912903, 2.583961083, 0.2463284383}, {201, 0.04062289986, 2.588977113, 0.2746681871},
    {475, 0.05479787445, 2.615540938, 0.3055479658}, {975, 0.06867467102, 2.685516905, 0.3270868505},
    {2475, 0.09059388633, 2.75418182, 0.3463365239}};

// A site saved by the window: L'Aquila, soil B, every other input at its
// default; a key's line replaced with riga when given.
QByteArray SitoAquila(const QByteArray &chiave = QByteArray(), const QByteArray &riga = QByteArray()) {
    QList<QByteArray> righe{"versione = 1",
                            "nome = Scuola Mazzini",
                            "latitudine = 42,3499",
                            "longitudine = 13°23'58,2\" E",
                            "datum = WGS84",
                            "isole = nessuno",
                            "vn = 50",
                            "classe = II",
                            "vr-minimo-35 = no",
                            "suolo = B",
                            "topografia = T1",
                            "smorzamento = 5",
                            "q = 1.5",
                            "q-sld = 1.5",
                            "q-verticale = 1.5",
                            "intervalli = 20",
                            "stati-grafico = SLO SLD SLV SLC",
                            "stato-tabella = SLV",
                            "componente = orizzontale",
                            "spettro = progetto",
                            "periodo = 1"};
    for (QByteArray &r : righe) {
        if (!chiave.isEmpty() && r.startsWith(chiave + " =")) {
            r = riga;
        }
    }
    return righe.join('\n') + '\n';
}

} // namespace

// Test columns hold their values through Qt's meta-type system, so the list type has to be
// declared to it before foglioUfficiale_data adds a column of that type. The macro must stand at
// global scope, outside the unnamed namespace, and after Valori is complete.
Q_DECLARE_METATYPE(QList<Valori>)

class TestSito : public QObject {
    Q_OBJECT

private slots:
    void uscite_data() {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QByteArray>("atteso");
        QTest::addColumn<QByteArray>("avvisi");
        QTest::newRow("L'Aquila, spectrum file")
            << "it_IT.UTF-8" << QStringList{"--sito", "42.3499,13.3995", "-s", "B"} << FileAquila
            << QByteArray();
        // Line 1 follows the regional settings; the numbers never do.
        QByteArray aquilaC = FileAquila;
        aquilaC.replace("42,3499 lon 13,3995", "42.3499 lon 13.3995").replace("q 1,5", "q 1.5");
        QTest::newRow("L'Aquila, C, --formato testo")
            << "C" << QStringList{"--sito=42.3499;13.3995", "--suolo=b", "--formato", "testo"} << aquilaC
            << QByteArray();
        QTest::newRow("three vertices, CSV")
            << "it_IT.UTF-8" << ArgomentiTreVertici + QStringList{"--formato", "csv"} << CsvTreVertici
            << QByteArray(
                   "brivona-spettro: avviso: La maglia del reticolo che contiene il sito ha un vertice "
                   "mancante: si usano i tre vertici presenti.\n"
                   "brivona-spettro: avviso: SLC: Ss = 1,589 ridotto al massimo 1,5 della categoria di "
                   "suolo.\n");
        QByteArray tsv = CsvTreVertici;
        tsv.replace(',', '\t').replace("\r\n", "\n");
        QTest::newRow("three vertices, TSV")
            << "C" << ArgomentiTreVertici + QStringList{"--formato", "tsv"} << tsv
            << QByteArray(
                   "brivona-spettro: avviso: La maglia del reticolo che contiene il sito ha un vertice "
                   "mancante: si usano i tre vertici presenti.\n"
                   "brivona-spettro: avviso: SLC: Ss = 1.589 ridotto al massimo 1.5 della categoria di "
                   "suolo.\n");
        QTest::newRow("L'Aquila, value table")
            << "it_IT.UTF-8" << QStringList{"--sito", "42.3499,13.3995", "-s", "B", "-n", "1", "--tabella"}
            << QByteArray("\tT [s]\tSd [g]\n1\t 0\t 0,3007\n2\t 0,1570\t 0,4738\n3\t 0,4711\t 0,4738\n"
                          "4\t 2,643\t 0,08447\n5\t 4,000\t 0,05213\n")
            << QByteArray();
        QTest::newRow("L'Aquila at 1 s")
            << "it_IT.UTF-8" << QStringList{"--sito", "42.3499,13.3995", "-s", "B", "--periodo", "1"}
            << QByteArray(" 1,000\t 1,000\t 6,283\t 0,3348\t 0,2232\n") << QByteArray();
        QTest::newRow("L'Aquila vertical plateau, by frequency")
            << "C" << QStringList{"--sito", "42.3499,13.3995", "-s", "B", "--verticale", "--frequenza", "10"}
            << QByteArray(" 0.1000\t 10.00\t 62.83\t 0.4246\t 0.2831\n") << QByteArray();
        QTest::newRow("SLD caps q")
            << "C"
            << QStringList{"--sito", "42.3499,13.3995", "--stato", "sld", "--q", "3", "--periodo", "0.2"}
            << QByteArray(" 0.2000\t 5.000\t 31.42\t 0.2429\t 0.1619\n")
            << QByteArray("brivona-spettro: avviso: SLD: q = 3 ridotto a 1.5, il massimo per SLD.\n");
    }
    void uscite() {
        QFETCH(QString, lcAll);
        QFETCH(QStringList, argomenti);
        QFETCH(QByteArray, atteso);
        QFETCH(QByteArray, avvisi);
        const EsitoProcesso esito = Esegui(argomenti, lcAll);
        QCOMPARE(esito.err, avvisi);
        QCOMPARE(esito.codice, 0);
        QCOMPARE(esito.out, atteso);
    }

    // The report, the warnings and the refusals write their numbers with
    // the decimal character of the settings the tool runs under.
    void decimaleRegionale_data() {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<int>("codice");
        QTest::addColumn<QByteArray>("it"); // in standard output or error, under it_IT
        QTest::addColumn<QByteArray>("en"); // the same under en_US
        const QStringList aquila{"--sito", "42.3499,13.3995"};
        QTest::newRow("report") << aquila + QStringList{"--parametri"} << 0
                                << QByteArray("Coordinate inserite: lat 42,3499, lon 13,3995 (WGS84)")
                                << QByteArray("Coordinate inserite: lat 42.3499, lon 13.3995 (WGS84)");
        // VR = VN CU = 25 * 0.7.
        QTest::newRow("warning") << aquila + QStringList{"--vn", "25", "--classe", "I"} << 0
                                 << QByteArray("avviso: SLV: VR = 17,5 anni, minore di 35 anni")
                                 << QByteArray("avviso: SLV: VR = 17.5 anni, minore di 35 anni");
        QTest::newRow("comune's point")
            << QStringList{"--comune", "L'Aquila"} << 0 << QByteArray("lat 42,350550 lon 13,399540 (WGS84).")
            << QByteArray("lat 42.350550 lon 13.399540 (WGS84).");
        QTest::newRow("refusal") << aquila + QStringList{"--frequenza", "0.1"} << 2
                                 << QByteArray("almeno 0,25 Hz (periodo fino a 4 s).")
                                 << QByteArray("almeno 0.25 Hz (periodo fino a 4 s).");
    }
    void decimaleRegionale() {
        QFETCH(QStringList, argomenti);
        QFETCH(int, codice);
        QFETCH(QByteArray, it);
        QFETCH(QByteArray, en);
        for (const auto &[lcAll, atteso, altro] : {std::tuple{QStringLiteral("it_IT.UTF-8"), it, en},
                                                   std::tuple{QStringLiteral("en_US.UTF-8"), en, it}}) {
            const EsitoProcesso esito = Esegui(argomenti, lcAll);
            QCOMPARE(esito.codice, codice);
            const QByteArray tutto = esito.out + esito.err;
            QVERIFY2(tutto.contains(atteso) && !tutto.contains(altro),
                     qPrintable(lcAll + QLatin1Char(' ') + QString::fromUtf8(tutto.left(400))));
        }
    }

    // The same bytes in a named file, written there and nowhere else.
    void fileNominato() {
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString file = cartella.filePath(QStringLiteral("aquila.spettro.txt"));
        const EsitoProcesso esito =
            Esegui({"--sito", "42.3499,13.3995", "-s", "B", "-o", file}, QStringLiteral("it_IT.UTF-8"));
        QCOMPARE(esito.codice, 0);
        QCOMPARE(esito.out, QByteArray());
        QCOMPARE(LeggiFile(file), FileAquila);
        QCOMPARE(QDir(cartella.path()).entryList(QDir::Files), QStringList{"aquila.spettro.txt"});
    }

    // Files for other programs: their own headers, in double precision.
    void altriProgrammi() {
        const EsitoProcesso csi = Esegui({"--sito", "42.3499,13.3995", "-s", "B", "--formato", "csi"});
        QCOMPARE(csi.codice, 0);
        QVERIFY(
            csi.out.startsWith("$ Brivona - Sd: NTC 2018 - spettro di progetto orizzontale SLV\n"
                               "$ Ascissa: periodo T [s]\n$ Ordinata: Sd [g]\n$ Sito WGS84 = lat 42.3499, "
                               "lon 13.3995\n"));
        QVERIFY(csi.out.contains("\n$ Punti del reticolo = 26305, 26306, 26528, 26527\n"));
        QVERIFY(csi.out.endsWith("\n4 0.0521312887194765\n"));
        // OpenSees in Python for a file named ".py", in Tcl otherwise.
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString script = cartella.filePath(QStringLiteral("se.py"));
        const EsitoProcesso py =
            Esegui({"--sito", "42.3499,13.3995", "--formato=opensees", "--elastico", "-o", script});
        QCOMPARE(py.codice, 0);
        const QByteArray python = LeggiFile(script);
        QVERIFY(python.startsWith("# Brivona - Se: NTC 2018 - spettro elastico orizzontale SLV\n"));
        QVERIFY(python.contains("\nimport openseespy.opensees as ops\n"));
        QVERIFY(python.contains("\ng = 9.80665\nTn = [0, "));
        const EsitoProcesso tcl = Esegui({"--sito", "42.3499,13.3995", "--formato=opensees", "--elastico"});
        QCOMPARE(tcl.codice, 0);
        QVERIFY(tcl.out.startsWith("# Brivona - Se: NTC 2018 - spettro elastico orizzontale SLV\n"));
        QVERIFY(!tcl.out.contains("import openseespy"));
        QVERIFY(tcl.out.contains("\nset Tn {0 "));
        // The ordinance's spectrum goes to the same formats.
        const EsitoProcesso ordinanza = Esegui({"--formato", "midas"});
        QCOMPARE(ordinanza.codice, 0);
        QVERIFY(ordinanza.out.startsWith("*SGSw\n*TITLE, Ordinanza 3274 - spettro di progetto SLU\n"));
        QVERIFY(ordinanza.out.contains("\n*DATA\n0, 0.35\n"));
    }

    // Over the frequency, the branch from T = 0 to TB is written up to
    // 100 Hz (0.01 s) in every format that takes frequencies: each point on
    // the closed form Sd(T) = ag S [1 + T / TB (F0 / q - 1)], read with the
    // inputs from the CSI header. L'Aquila, soil B, q 3,9: the branch rises
    // above the plateau towards T = 0.
    void ramoInFrequenza_data() {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QByteArray>("separatore");
        QTest::addColumn<int>("intestazione"); // lines before the pairs
        QTest::newRow("csv") << "csv" << QByteArray(",") << 1;
        QTest::newRow("tsv") << "tsv" << QByteArray("\t") << 1;
        QTest::newRow("straus7") << "straus7" << QByteArray("\t") << 2;
    }
    void ramoInFrequenza() {
        QFETCH(QString, formato);
        QFETCH(QByteArray, separatore);
        QFETCH(int, intestazione);
        const QStringList sito{"--sito", "42.3499,13.3995", "-s", "B", "-q", "3,9"};
        // The inputs from the limit states' table, with their 15 digits (the
        // files' headers round them).
        const EsitoProcesso tabella = Esegui(sito + QStringList{"--parametri"});
        QCOMPARE(tabella.codice, 0);
        const QList<QByteArray> righeTabella = tabella.out.split('\n');
        const QList<QByteArray> nomi = righeTabella.at(0).split('\t');
        QList<QByteArray> slv;
        for (const QByteArray &r : righeTabella) {
            if (r.startsWith("SLV\t")) {
                slv = r.split('\t');
            }
        }
        const auto parametro = [&](const QByteArray &nome) {
            return slv.value(nomi.indexOf(nome)).toDouble();
        };
        const double ag = parametro("ag");
        const double S = parametro("S");
        const double F0 = parametro("F0");
        const double TB = parametro("TB");
        QVERIFY(ag > 0.2 && S > 1.0 && F0 > 2.0 && TB > 0.1 && TB < 0.2);
        const EsitoProcesso esito =
            Esegui(sito + QStringList{"--formato", formato, "--ascissa", "frequenza"});
        QCOMPARE(esito.codice, 0);
        QList<QByteArray> righe = esito.out.split('\n');
        QCOMPARE(righe.takeLast(), QByteArray());
        righe = righe.mid(intestazione);
        int ramo = 0;
        double precedente = 0.0;
        for (QByteArray riga : righe) {
            if (riga.endsWith('\r')) {
                riga.chop(1);
            }
            const QList<QByteArray> campi = riga.split(separatore[0]);
            QCOMPARE(campi.size(), 2);
            const double f = campi[0].toDouble();
            QVERIFY2(f > precedente, riga.constData());
            precedente = f;
            const double T = 1.0 / f;
            if (T > TB * (1.0 + 1e-12)) {
                continue;
            }
            ++ramo;
            const double atteso = ag * S * (1.0 + T / TB * (F0 / 3.9 - 1.0));
            // The inputs read back with their 15 digits.
            QVERIFY2(std::abs(campi[1].toDouble() - atteso) < 1e-12, riga.constData());
        }
        QCOMPARE(righe.last().split(separatore[0]).first(), QByteArray("100"));
        // TB, then a ratio of at most 1,1 between periods down to 0,01 s.
        QCOMPARE(ramo, int(std::ceil(std::log(TB / 0.01) / std::log(1.1))) + 1);
    }

    // A curve the writer refuses is no file and no success: the existing
    // file stays as it was, nothing on standard output, an Italian reason.
    // (A q this small may be refused before the writer, with exit 2.)
    void curvaNonScrivibile_data() {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<bool>("file");
        for (const char *formato : {"csv", "tsv", "csi", "midas", "opensees", "robot", "straus7"}) {
            QTest::addRow("%s, file", formato) << QString::fromLatin1(formato) << true;
        }
        QTest::newRow("csv, standard output") << "csv" << false;
        QTest::newRow("opensees, standard output") << "opensees" << false;
    }
    void curvaNonScrivibile() {
        QFETCH(QString, formato);
        QFETCH(bool, file);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString percorso = cartella.filePath(QStringLiteral("f.csv"));
        QVERIFY(ScriviFile(percorso, "OLD\n"));
        QStringList argomenti{"--sito", "42.3499,13.3995", "-q", "1e-320", "--formato", formato};
        if (file) {
            argomenti << "-o" << percorso;
        }
        const EsitoProcesso esito = Esegui(argomenti);
        QVERIFY2(esito.codice == 1 || esito.codice == 2, esito.err.constData());
        QCOMPARE(esito.out, QByteArray());
        QCOMPARE(LeggiFile(percorso), QByteArray("OLD\n"));
        QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"f.csv"});
        // Refused up front as the q box refuses it, or by the writer with
        // the curve's reason: an Italian message either way.
        QVERIFY2(esito.err.startsWith("brivona-spettro: ") &&
                     (esito.err.contains(" non ") || esito.err.contains("deve essere un numero")),
                 esito.err.constData());
    }

    // No abscissa twice: TD one ulp from the grid's 3.9 s, where TD and 3.9
    // are written alike (and their frequencies too), gives one line, TD's;
    // the spectrum file keeps one line where TD and a grid period print
    // alike with 7 digits (2.551903 at 32763 intervals).
    void ascisseUniche_data() {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<int>("intestazione");
        const QStringList td{"--sito", "37.12537,14.92745", "--datum", "ed50", "--stato", "SLC", "-n", "40",
                             "--vn",   "106.48026833702114"};
        QTest::newRow("csv") << td + QStringList{"--formato", "csv"} << 1;
        QTest::newRow("csv over frequency")
            << td + QStringList{"--formato", "csv", "--ascissa", "frequenza"} << 1;
        QTest::newRow("csi") << td + QStringList{"--formato", "csi"} << 0;
        QTest::newRow("opensees") << td + QStringList{"--formato", "opensees"} << 0;
        QTest::newRow("spectrum file, 32763 intervals")
            << QStringList{"--sito", "42.1737,13.2771", "-n", "32763"} << 2;
    }
    void ascisseUniche() {
        QFETCH(QStringList, argomenti);
        QFETCH(int, intestazione);
        const EsitoProcesso esito = Esegui(argomenti);
        QCOMPARE(esito.codice, 0);
        QStringList ascisse;
        const QList<QByteArray> righe = esito.out.split('\n');
        if (argomenti.contains(QStringLiteral("opensees"))) {
            for (const QByteArray &riga : righe) {
                if (riga.startsWith("set Tn {")) {
                    ascisse = QString::fromLatin1(riga.mid(8, riga.size() - 9)).split(QLatin1Char(' '));
                }
            }
        } else {
            for (const QByteArray &riga : righe.mid(intestazione)) {
                if (!riga.trimmed().isEmpty() && !riga.startsWith('$')) {
                    ascisse << QString::fromLatin1(
                        riga.simplified().split(riga.contains(',') ? ',' : ' ').first());
                }
            }
        }
        QVERIFY(ascisse.size() > 20);
        QStringList uniche = ascisse;
        uniche.removeDuplicates();
        QCOMPARE(ascisse, uniche);
        if (argomenti.contains(QStringLiteral("32763"))) {
            QCOMPARE(ascisse.count(QStringLiteral("2.551903")), 1);
        } else if (!argomenti.contains(QStringLiteral("frequenza"))) {
            QCOMPARE(ascisse.count(QStringLiteral("3.9")), 1);
        }
    }

    // Midas's subtitle says the damping the ordinates include, so that the
    // program does not correct for it again: the elastic curve's own, 5 %
    // for a design curve (whose q stands in for the damping).
    void smorzamentoMidas_data() {
        QTest::addColumn<QStringList>("scelta");
        QTest::addColumn<QByteArray>("fine");
        QTest::newRow("elastic, 10 %") << QStringList{"--elastico", "--smorzamento", "10"}
                                       << QByteArray("; smorzamento incluso nelle ordinate = 10 %\n");
        QTest::newRow("design, q 3,9") << QStringList{"-q", "3,9"}
                                       << QByteArray("; q = 3.9; smorzamento incluso nelle ordinate = 5 %\n");
        QTest::newRow("vertical design")
            << QStringList{"--verticale"}
            << QByteArray("; qv = 1.5; smorzamento incluso nelle ordinate = 5 %\n");
    }
    void smorzamentoMidas() {
        QFETCH(QStringList, scelta);
        QFETCH(QByteArray, fine);
        const EsitoProcesso esito =
            Esegui(QStringList{"--sito", "42.3499,13.3995", "-s", "B", "--formato", "midas"} + scelta);
        QCOMPARE(esito.codice, 0);
        const QList<QByteArray> righe = esito.out.split('\n');
        QVERIFY(righe.size() > 10);
        QCOMPARE(righe[0], QByteArray("*SGSw"));
        QVERIFY(righe[1].startsWith("*TITLE, NTC 2018 - spettro "));
        QVERIFY2((righe[2] + '\n').endsWith(fine), righe[2].constData());
        // No comma inside the titles' texts: "lat 42.3499, lon 13.3995" and
        // the grid's points lose theirs.
        QVERIFY2(righe[2].startsWith("*TITLE, Sito WGS84 = lat 42.3499 lon 13.3995; "), righe[2].constData());
        QVERIFY(righe[2].contains("; Punti del reticolo = 26305 26306 26528 26527; "));
        QCOMPARE(righe[2].count(','), 1);
        QVERIFY(!righe[2].contains("xi ="));
        QCOMPARE(righe[3], QByteArray("*X-AXIS, Period (sec)"));
    }

    // Midas and Robot read periods only: the frequency is refused as a bad
    // use, and nothing is written.
    void soloPeriodi_data() {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QByteArray>("messaggio");
        QTest::newRow("site, midas")
            << QStringList{"--sito", "42.3499,13.3995", "--formato", "midas", "--ascissa", "frequenza"}
            << QByteArray(
                   "--ascissa frequenza non si usa con --formato midas: Midas legge gli spettri solo in "
                   "funzione del periodo.");
        QTest::newRow("site, robot")
            << QStringList{"--sito", "42.3499,13.3995", "--formato", "robot", "--ascissa", "frequenza"}
            << QByteArray(
                   "--ascissa frequenza non si usa con --formato robot: Robot legge gli spettri solo in "
                   "funzione del periodo.");
        QTest::newRow("ordinance, midas, prefixes")
            << QStringList{"--formato=midas", "--a", "frequenza"}
            << QByteArray("--ascissa frequenza non si usa con --formato "
                          "midas: Midas legge gli spettri solo in "
                          "funzione del periodo.");
        QTest::newRow("ordinance, robot, m/s2")
            << QStringList{"--formato", "robot", "--unita", "ms2", "--ascissa", "frequenza"}
            << QByteArray(
                   "--ascissa frequenza non si usa con --formato robot: Robot legge gli spettri solo in "
                   "funzione del periodo.");
    }
    void soloPeriodi() {
        QFETCH(QStringList, argomenti);
        QFETCH(QByteArray, messaggio);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString percorso = cartella.filePath(QStringLiteral("spettro.txt"));
        const EsitoProcesso esito = Esegui(argomenti + QStringList{"-o", percorso});
        QCOMPARE(esito.codice, 2);
        QCOMPARE(esito.out, QByteArray());
        QCOMPARE(esito.err, "brivona-spettro: " + messaggio + '\n' + Suggerimento);
        QVERIFY(!QFileInfo::exists(percorso));
    }

    // ag, F0, Tc* of the official spreadsheet at each tabulated TR, for a
    // cell of four points and one of three: SLV with the VN that gives that
    // TR (class II). Relative tolerance 1e-4: the spreadsheet's distances
    // differ from the geodesics by up to 1.5e-5.
    void foglioUfficiale_data() {
        QTest::addColumn<QString>("sito");
        QTest::addColumn<QStringList>("punti");
        QTest::addColumn<QList<Valori>>("valori");
        QTest::newRow("four vertices")
            << "44.22468,7.149379" << QStringList{"17114", "17115", "17337", "17336"} << Quadrilatero;
        QTest::newRow("three vertices")
            << "44.26113,8.55138" << QStringList{"17356", "17357", "17578"} << Triangolo;
    }
    void foglioUfficiale() {
        QFETCH(QString, sito);
        QFETCH(QStringList, punti);
        QFETCH(QList<Valori>, valori);
        for (const Valori &v : valori) {
            const double VN = -v.TR * std::log1p(-0.10);
            const EsitoProcesso esito = Esegui(
                {"--sito", sito, "--datum", "ed50", "--vn", QString::number(VN, 'g', 17), "--parametri"});
            QCOMPARE(esito.codice, 0);
            const QList<QByteArray> righe = esito.out.split('\n');
            QVERIFY(righe.size() > 5);
            const QList<QByteArray> slv = righe[3].split('\t');
            QCOMPARE(slv.value(0), QByteArray("SLV"));
            QVERIFY2(std::fabs(slv.value(2).toDouble() - v.TR) <= 1e-9 * v.TR, slv.value(2).constData());
            const double attesi[] = {v.ag, v.F0, v.TcStar};
            for (int k = 0; k < 3; ++k) {
                const double letto = slv.value(3 + k).toDouble();
                QVERIFY2(std::fabs(letto - attesi[k]) <= 1e-4 * attesi[k],
                         qPrintable(
                             QStringLiteral("TR %1, field %2: %3").arg(v.TR).arg(k).arg(letto, 0, 'g', 12)));
            }
            // The report names the cell's points.
            const QString relazione = QString::fromUtf8(esito.out);
            for (const QString &id : punti) {
                QVERIFY2(relazione.contains(QStringLiteral("\n  ") + id + QStringLiteral("  ")),
                         qPrintable(id));
            }
        }
    }

    // --parametri: the TSV table, an empty line, the report with the date.
    void parametri() {
        const EsitoProcesso esito = Esegui({"--sito", "42.3499,13.3995", "-s", "B", "--parametri"});
        QCOMPARE(esito.codice, 0);
        QCOMPARE(esito.err, QByteArray());
        QVERIFY(esito.out.startsWith(
            "stato\tPVR\tTR\tag\tF0\tTc*\tSs\tCc\tSt\tS\tTB\tTC\tTD\n"
            "SLO\t0.81\t30.107220117632\t0.0789353373237645\t2.39950184301979\t0.272182283461636\t1.2\t"
            "1.42698929294684\t1\t1.2\t0.129467068076525\t0.388401204229575\t1.91574134929506\n"
            "SLD\t0.63\t50.2890476999767\t0.104163834770403\t2.33199971435818\t0.281096344184359\t1.2\t"
            "1.41782178703886\t1\t1.2\t0.13284817368052\t0.398544521041559\t2.01665533908161\n"
            "SLV\t0.1\t474.561079051495\t0.260656443597383\t2.36351086531541\t0.346498081587896\t"
            "1.15357426537725\t1.35972949494168\t1\t1.15357426537725\t0.15704788715859\t0.471143661475771\t"
            "2.64262577438953\n"
            "SLC\t0.05\t974.786287311184\t0.334051171930114\t2.39983104812913\t0.36383224349494\t"
            "1.07933345037528\t1.34651888338696\t1\t1.07933345037528\t0.163302328750327\t0.489906986250981\t"
            "2.93620468772046\n"
            "\n"
            "Azione sismica NTC 2018 (D.M. 17/01/2018, \xc2\xa7"
            "3.2) - spettri di risposta del sito\n"
            "Brivona 1.0.0\n"));
        QVERIFY(esito.out.contains("\nData: " +
                                   QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toLatin1()));
        QVERIFY(esito.out.contains("\nRegole applicate\n----------------\n"));
        QVERIFY(esito.out.endsWith("SLD: Ss = 1.303 ridotto al massimo 1.2 della categoria di suolo.\n"));
    }

    // A batch: every site's output in its own file, named after it; on
    // standard output one after the other, each after its name.
    void siti() {
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString elenco = cartella.filePath(QStringLiteral("siti.txt"));
        QVERIFY(ScriviFile(elenco, "# sito lat lon\n"
                                   "L'Aquila 42.3499 13.3995\n"
                                   "\n"
                                   "  Cella a tre vertici\t44,26113  8.55138  \n"));
        const QString uscita = cartella.filePath(QStringLiteral("spettri"));
        QVERIFY(QDir().mkpath(uscita));
        const EsitoProcesso esito = Esegui({"--siti", elenco, "-o", uscita, "-s", "B", "--datum", "wgs84"});
        QCOMPARE(esito.codice, 0);
        QCOMPARE(QDir(uscita).entryList(QDir::Files),
                 (QStringList{"Cella_a_tre_vertici.txt", "L_Aquila.txt"}));
        const QByteArray aquila = LeggiFile(uscita + QStringLiteral("/L_Aquila.txt"));
        QVERIFY(
            aquila.startsWith("L'Aquila - NTC 2018 SLV Sd di progetto orizzontale - lat 42.3499 lon 13.3995 "
                              "WGS84"));
        QCOMPARE(aquila.mid(aquila.indexOf("\r\n")), FileAquila.mid(FileAquila.indexOf("\r\n")));
        QVERIFY(esito.err.contains("avviso: Cella a tre vertici: La maglia"));

        const EsitoProcesso tutti = Esegui({"--siti", elenco, "--parametri"});
        QCOMPARE(tutti.codice, 0);
        QVERIFY(tutti.out.startsWith("# L'Aquila\nstato\tPVR\t"));
        QCOMPARE(tutti.out.count("\n# Cella a tre vertici\nstato\tPVR\t"), 1);

        const EsitoProcesso csv = Esegui({"--siti", elenco, "--formato", "csv", "-o", uscita});
        QCOMPARE(csv.codice, 0);
        QVERIFY(QFileInfo::exists(uscita + QStringLiteral("/L_Aquila.csv")));
    }

    // Nothing is written when one site of the batch is refused.
    void sitiRifiutati_data() {
        QTest::addColumn<QByteArray>("elenco");
        QTest::addColumn<QByteArray>("messaggio"); // %1: the list's path
        // Cagliari finds its island group by itself now: the open sea is what
        // stays outside.
        QTest::newRow("outside the grid")
            << QByteArray("Aquila 42.3499 13.3995\nTirreno 40.0 11.5\n")
            << QByteArray(
                   "brivona-spettro: riga 2 (Tirreno): Il sito non \xc3\xa8 in territorio italiano "
                   "n\xc3\xa9 nel reticolo di riferimento (Allegato B, Tabella 1): il comune pi\xc3\xb9 "
                   "vicino \xc3\xa8 Baunei (NU), a 150,5 km.\n");
        QTest::newRow("no longitude") << QByteArray("Aquila 42.3499 13.3995\nRoma 41.9\n")
                                      << QByteArray("brivona-spettro: riga 2 di '%1': servono un nome, la "
                                                    "latitudine e la longitudine.\n");
        QTest::newRow("bad latitude")
            << QByteArray("Aquila 92 13.3995\n")
            << QByteArray(
                   "brivona-spettro: riga 1 di '%1': La latitudine deve essere un angolo da -90\xc2\xb0 "
                   "a 90\xc2\xb0, in gradi decimali (42,3499) oppure in gradi, primi e secondi "
                   "(42\xc2\xb0"
                   "20'59,6\" N).\n");
        QTest::newRow("one file for two")
            << QByteArray("L'Aquila 42.3499 13.3995\nL:Aquila 42.35 13.40\n")
            << QByteArray("brivona-spettro: le righe 1 e 2 darebbero lo stesso file 'L_Aquila'\n");
        QTest::newRow("empty") << QByteArray("# nothing\n\n")
                               << QByteArray("brivona-spettro: nessun sito in '%1'.\n");
    }
    void sitiRifiutati() {
        QFETCH(QByteArray, elenco);
        QFETCH(QByteArray, messaggio);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString file = cartella.filePath(QStringLiteral("siti.txt"));
        QVERIFY(ScriviFile(file, elenco));
        const QString uscita = cartella.filePath(QStringLiteral("spettri"));
        QVERIFY(QDir().mkpath(uscita));
        const EsitoProcesso esito = Esegui({"--siti", file, "-o", uscita});
        QCOMPARE(esito.codice, 2);
        QCOMPARE(esito.err, messaggio.replace("%1", file.toUtf8()));
        QCOMPARE(QDir(uscita).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void usoErrato_data() {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QByteArray>("messaggio");
        QTest::addColumn<bool>("suggerimento"); // usage: the pointer to --help follows
        QTest::newRow("site option alone")
            << QStringList{"--vn", "30"}
            << QByteArray("l'opzione '--vn' si usa solo con --sito, --siti o --dati") << true;
        QTest::newRow("zone with a site") << QStringList{"--sito", "42,13", "-z", "2"}
                                          << QByteArray("-z non si usa con --sito o --siti") << true;
        QTest::newRow("both sources") << QStringList{"--sito", "42,13", "--siti", "x"}
                                      << QByteArray("--sito e --siti si escludono a vicenda") << true;
        QTest::newRow("chart") << QStringList{"--sito", "42,13", "--png", "x.png"}
                               << QByteArray("--svg e --png non si usano con --sito o --siti") << true;
        QTest::newRow("parameters and table")
            << QStringList{"--sito", "42,13", "--parametri", "--tabella"}
            << QByteArray("--parametri non si usa con --periodo, --frequenza, --pulsazione, --tabella o "
                          "--periodi")
            << true;
        QTest::newRow("parameters and format")
            << QStringList{"--sito", "42,13", "--parametri", "--formato", "csi"}
            << QByteArray("--parametri non si usa con --formato") << true;
        QTest::newRow("other spectrum")
            << QStringList{"--sito", "42,13", "--spettro", "elastico"}
            << QByteArray("--spettro non si usa con --sito o --siti (lo spettro del sito si sceglie con "
                          "--stato, --elastico e --verticale)")
            << true;
        QTest::newRow("parameters and list")
            << QStringList{"--sito", "42,13", "--parametri", "--periodi", "-"}
            << QByteArray("--parametri non si usa con --periodo, --frequenza, "
                          "--pulsazione, --tabella o --periodi")
            << true;
        QTest::newRow("site prefix") << QStringList{"--si", "42,13"}
                                     << QByteArray("l'opzione '--si' è ambigua") << true;
        QTest::newRow("negative damping")
            << QStringList{"--sito", "42,13", "--smorzamento", "-1"}
            << QByteArray("Lo smorzamento \xce\xbe deve essere un numero non negativo (in percentuale).")
            << false;
        QTest::newRow("coordinates")
            << QStringList{"--sito", "42.3"}
            << QByteArray(
                   "Le coordinate del sito devono essere LAT,LON in gradi decimali o in gradi, primi e "
                   "secondi, per esempio --sito 42.3499,13.3995, --sito \"42,3499 13,3995\" o --sito "
                   "\"42\xc2\xb0"
                   "20'59.6\"N 13\xc2\xb0"
                   "23'58.2\"E\".")
            << false;
        QTest::newRow("datum") << QStringList{"--sito", "42,13", "--datum", "roma40"}
                               << QByteArray("Il datum delle coordinate deve essere wgs84 o ed50.") << false;
        QTest::newRow("class") << QStringList{"--sito", "42,13", "--classe", "V"}
                               << QByteArray("La classe d'uso deve essere I, II, III o IV.") << false;
        QTest::newRow("ordinance soil")
            << QStringList{"--sito", "42,13", "-s", "B,C,E"}
            << QByteArray("La categoria di suolo deve essere A, B, C, D o E.") << false;
        QTest::newRow("zero VN") << QStringList{"--sito", "42.3499,13.3995", "--vn", "0"}
                                 << QByteArray(
                                        "La vita nominale VN deve essere un numero di anni maggiore di zero.")
                                 << false;
        QTest::newRow("period beyond 4 s")
            << QStringList{"--sito", "42,13", "--periodo", "4.5"}
            << QByteArray("Il periodo deve essere un numero da 0 a 4 s.") << false;
        QTest::newRow("island group") << QStringList{"--sito", "42,13", "--isole", "6"}
                                      << QByteArray("Il gruppo di isole deve essere un numero da 1 a 5 "
                                                    "(Allegato B, Tabella 2).")
                                      << false;
        const QStringList aquila{"--sito", "42.3499,13.3995"};
        const QByteArray q = "Il fattore di struttura q per SLV deve essere un numero maggiore di zero.";
        QTest::newRow("q 1e-320, 4 intervals")
            << aquila + QStringList{"-q", "1e-320", "-n", "4"} << q << false;
        QTest::newRow("q 1e-40, table") << aquila + QStringList{"-q", "1e-40", "--tabella"} << q << false;
        QTest::newRow("q 0 for SLV names SLV")
            << aquila + QStringList{"-q", "0", "--stato", "SLV"} << q << false;
        QTest::newRow("q 0 for SLC names SLC")
            << aquila + QStringList{"-q", "0", "--stato", "SLC"}
            << QByteArray("Il fattore di struttura q per SLC deve essere un numero maggiore di zero.")
            << false;
        QTest::newRow("vertical q 1e-40")
            << aquila + QStringList{"--q-verticale", "1e-40"}
            << QByteArray("Il fattore di struttura verticale qv deve essere un numero maggiore di zero.")
            << false;
        QTest::newRow("VN 1e308") << aquila + QStringList{"--vn", "1e308"}
                                  << QByteArray(
                                         "La vita nominale VN deve essere un numero di anni maggiore di "
                                         "zero, fino a 10000 anni.")
                                  << false;
        QTest::newRow("frequency 1e308")
            << aquila + QStringList{"--frequenza", "1e308"}
            << QByteArray("La frequenza deve essere un numero da 0.25 Hz (periodo fino a 4 s) a 5e37 Hz.")
            << false;
        QTest::newRow("circular frequency 1e308")
            << aquila + QStringList{"--pulsazione", "1e308"}
            << QByteArray(
                   "La pulsazione deve essere un numero da 1.571 rad/s (periodo fino a 4 s) a 3e38 rad/s.")
            << false;
        QTest::newRow("ambiguous pair")
            << QStringList{"--sito", "44 11,8"}
            << QByteArray(
                   "Le coordinate '44 11,8' sono ambigue (una virgola e uno spazio): scriverle in gradi "
                   "decimali o in gradi, primi e secondi, con le due coordinate separate da una sola "
                   "virgola o da un punto e virgola (42.3499,13.3995; 42,3499;13,3995) oppure da uno "
                   "spazio con la virgola decimale in entrambe (42,3499 13,3995).")
            << false;
        QTest::newRow("island group inside the grid")
            << aquila + QStringList{"--isole", "1"}
            << QByteArray("Il sito \xc3\xa8 nel comune di L'Aquila (AQ), che non \xc3\xa8 un'isola della "
                          "Tabella 2: il gruppo di isole 1 non si applica.")
            << false;
        QTest::newRow("island group in the Gulf of Guinea")
            << QStringList{"--sito", "0,0", "--isole", "3"}
            << QByteArray(
                   "Il sito non \xc3\xa8 in territorio italiano n\xc3\xa9 nel reticolo di riferimento "
                   "(Allegato B, Tabella 1): il comune pi\xc3\xb9 vicino \xc3\xa8 Lampedusa e Linosa (AG), "
                   "a 4183,7 km.")
            << false;
        QTest::newRow("half an interval")
            << QStringList{"--sito", "42,13", "-n", "2.5"}
            << QByteArray("Il numero di intervalli deve essere un numero intero da "
                          "1 a 32763.")
            << false;
    }
    void usoErrato() {
        QFETCH(QStringList, argomenti);
        QFETCH(QByteArray, messaggio);
        QFETCH(bool, suggerimento);
        const EsitoProcesso esito = Esegui(argomenti);
        QCOMPARE(esito.codice, 2);
        QCOMPARE(esito.out, QByteArray());
        QCOMPARE(esito.err,
                 "brivona-spettro: " + messaggio + '\n' + (suggerimento ? Suggerimento : QByteArray()));
    }

    // The site's solver files take --unita and --ascissa as the ordinance's
    // do; "-o -" and an open descriptor are standard output.
    void unitaEAscissa() {
        const EsitoProcesso esito = Esegui({"--sito", "42.3499,13.3995", "-s", "B", "-n", "1", "--formato",
                                            "csv", "--unita", "ms2", "--ascissa", "frequenza", "-o", "-"});
        QCOMPARE(esito.err, QByteArray());
        QCOMPARE(esito.codice, 0);
        // Then the rising branch up to 100 Hz (ramoInFrequenza).
        QVERIFY2(esito.out.startsWith("f_Hz,Sd_m/s2\r\n"
                                      "0.25,0.511233302520854\r\n"
                                      "0.3784115063477,0.828359257803168\r\n"
                                      "2.12249486041621,4.64623363130485\r\n"
                                      "6.36748458124864,4.64623363130485\r\n"),
                 esito.out.constData());
        QVERIFY(esito.out.contains("\r\n100,"));
        const EsitoProcesso descrittore =
            Esegui({"--sito", "42.3499,13.3995", "-s", "B", "-n", "1", "--formato", "csv", "--unita", "ms2",
                    "--ascissa", "frequenza", "-o", "/dev/stdout"});
        QCOMPARE(descrittore.codice, 0);
        QCOMPARE(descrittore.out, esito.out);
        const EsitoProcesso testo = Esegui({"--sito", "42.3499,13.3995", "--unita", "ms2"});
        QCOMPARE(testo.codice, 2);
        QCOMPARE(testo.err, "brivona-spettro: --unita ms2 non si usa con --formato testo\n" + Suggerimento);
    }

    // --periodi: the value the curve shows at each period of the list, the
    // refused entries (a period beyond 4 s among them) on standard error,
    // exit 2 when any was refused.
    void periodi_data() {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QStringList>("scelta");
        QTest::addColumn<QByteArray>("elenco");
        QTest::addColumn<QByteArray>("righe");
        QTest::addColumn<QByteArray>("rifiuti");
        QTest::newRow("design, C")
            << "C" << QStringList{} << QByteArray("0,2 1\n0.4711437;4\n")
            << QByteArray("0.2\t0.473784\n1\t0.2232203\n0.4711437\t0.4737839\n4\t0.05213129\n")
            << QByteArray();
        QTest::newRow("elastic vertical, it_IT")
            << "it_IT.UTF-8" << QStringList{"--elastico", "--verticale"} << QByteArray("0.1\n")
            << QByteArray("0,1\t0,4246138\n") << QByteArray();
        QTest::newRow("a period that prints as 0")
            << "C" << QStringList{} << QByteArray("1e-300\n1\n") << QByteArray("1\t0.2232203\n")
            << QByteArray(
                   "brivona-spettro: riga 1: '1e-300': il periodo deve essere un numero maggiore di zero\n");
        QTest::newRow("refused entries")
            << "C" << QStringList{} << QByteArray("1\nabc 4.5\n") << QByteArray("1\t0.2232203\n")
            << QByteArray("brivona-spettro: riga 2: 'abc': non \xc3\xa8 un numero\n"
                          "brivona-spettro: riga 2: '4.5': il periodo supera 4 s\n");
    }
    void periodi() {
        QFETCH(QString, lcAll);
        QFETCH(QStringList, scelta);
        QFETCH(QByteArray, elenco);
        QFETCH(QByteArray, righe);
        QFETCH(QByteArray, rifiuti);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString file = cartella.filePath(QStringLiteral("periodi.txt"));
        QVERIFY(ScriviFile(file, elenco));
        const EsitoProcesso esito =
            Esegui(QStringList{"--sito", "42.3499,13.3995", "-s", "B", "--periodi", file} + scelta, lcAll);
        QCOMPARE(esito.err, rifiuti);
        QCOMPARE(esito.out, righe);
        QCOMPARE(esito.codice, rifiuti.isEmpty() ? 0 : 2);
    }

    // A batch is one job: when one site's file cannot be written, the files
    // already there stay as they were, and none is added.
    void sitiUnSoloLavoro() {
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString elenco = cartella.filePath(QStringLiteral("siti.txt"));
        QVERIFY(
            ScriviFile(elenco, "Aquila 42.3499 13.3995\nBologna 44.4949 11.3426\nCella 44.26113 8.55138\n"));
        const QString uscita = cartella.filePath(QStringLiteral("spettri"));
        QVERIFY(QDir().mkpath(uscita));
        QVERIFY(ScriviFile(uscita + QStringLiteral("/Aquila.txt"), "vecchio\n"));
        // A folder where Bologna's file would go.
        QVERIFY(QDir().mkpath(uscita + QStringLiteral("/Bologna.txt")));
        const EsitoProcesso esito = Esegui({"--siti", elenco, "-o", uscita});
        QCOMPARE(esito.codice, 1);
        QVERIFY2(esito.err.contains("Bologna.txt"), esito.err.constData());
        QCOMPARE(LeggiFile(uscita + QStringLiteral("/Aquila.txt")), QByteArray("vecchio\n"));
        QCOMPARE(QDir(uscita).entryList(QDir::Files | QDir::Hidden), QStringList{"Aquila.txt"});
    }

    // The site options came after --spettro, --smorzamento, --periodi,
    // --unita and --ascissa: every prefix that named one of those still
    // names it, and the site options answer to the prefixes left.
    void prefissi_data() {
        QTest::addColumn<QStringList>("abbreviata");
        QTest::addColumn<QStringList>("intera");
        const QStringList prime{"zona",    "suolo",   "fattore-q", "intervalli", "output",
                                "locale",  "periodo", "frequenza", "pulsazione", "tabella",
                                "formato", "svg",     "png",       "help",       "version"};
        struct Seconda {
            const char *nome;
            QStringList prova; // the value, then what shows the option's meaning
        };
        const QList<Seconda> seconde{
            {"spettro", {"elastico", "-n", "1"}},
            {"smorzamento", {"10", "--spettro", "elastico", "-n", "1"}},
            {"periodi", {"-"}},
            {"unita", {"ms2", "--formato", "csv", "-n", "1"}},
            {"ascissa", {"frequenza", "--formato", "csv", "-n", "1"}},
        };
        for (const Seconda &opzione : seconde) {
            const QString nome = QString::fromLatin1(opzione.nome);
            for (qsizetype lunghezza = 1; lunghezza < nome.size(); ++lunghezza) {
                const QString prefisso = nome.left(lunghezza);
                const auto inizia = [&](const QString &altra) {
                    return altra.startsWith(prefisso);
                };
                qsizetype seconda = 0;
                for (const Seconda &altra : seconde) {
                    seconda += inizia(QString::fromLatin1(altra.nome)) ? 1 : 0;
                }
                if (std::none_of(prime.begin(), prime.end(), inizia) && seconda == 1) {
                    QTest::newRow(qPrintable(QStringLiteral("--") + prefisso))
                        << QStringList{QStringLiteral("--") + prefisso + QLatin1Char('=') +
                                       opzione.prova.first()} +
                               opzione.prova.mid(1)
                        << QStringList{QStringLiteral("--") + nome + QLatin1Char('=') +
                                       opzione.prova.first()} +
                               opzione.prova.mid(1);
                }
            }
        }
        const QStringList aquila{"--sito", "42.3499,13.3995", "-n", "1"};
        QTest::newRow("--d") << aquila + QStringList{"--d=ed50"} << aquila + QStringList{"--datum=ed50"};
        QTest::newRow("--c") << aquila + QStringList{"--c=IV"} << aquila + QStringList{"--classe=IV"};
        QTest::newRow("--to") << aquila + QStringList{"--to=T4"} << aquila + QStringList{"--topografia=T4"};
        QTest::newRow("--st") << aquila + QStringList{"--st=SLC"} << aquila + QStringList{"--stato=SLC"};
        QTest::newRow("--q-") << aquila + QStringList{"--verticale", "--q-=2"}
                              << aquila + QStringList{"--verticale", "--q-verticale=2"};
        QTest::newRow("--vert") << aquila + QStringList{"--vert"} << aquila + QStringList{"--verticale"};
        QTest::newRow("--e") << aquila + QStringList{"--e"} << aquila + QStringList{"--elastico"};
        QTest::newRow("--is") << QStringList{"--sito", "39.2238,9.1217", "--is=1"}
                              << QStringList{"--sito", "39.2238,9.1217", "--isole=1"};
        // What the tool's first options answer to stays theirs.
        QTest::newRow("--ver") << QStringList{"--ver"} << QStringList{"--version"};
        QTest::newRow("--i") << QStringList{"--i=1", "--tabella"}
                             << QStringList{"--intervalli=1", "--tabella"};
    }
    void prefissi() {
        QFETCH(QStringList, abbreviata);
        QFETCH(QStringList, intera);
        const EsitoProcesso breve = Esegui(abbreviata);
        const EsitoProcesso lunga = Esegui(intera);
        QVERIFY2(!lunga.err.contains("ambigua") && !lunga.err.contains("non riconosciuta"),
                 lunga.err.constData());
        QCOMPARE(breve.codice, lunga.codice);
        QCOMPARE(breve.err, lunga.err);
        QCOMPARE(breve.out, lunga.out);
        QVERIFY(!lunga.out.isEmpty());
    }

    // A batch larger than the open files allowed: every site prepared with
    // its file closed, then every file in place.
    void sitiOltreIFileAperti() {
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString uscita = cartella.filePath(QStringLiteral("spettri"));
        QVERIFY(QDir().mkpath(uscita));
        const EsitoProcesso esito =
            EseguiCon({"--siti", "-", "-n", "1", "--formato", "csv", "-o", uscita}, ElencoSiti(300), [] {
                const rlimit limite{64, 64};
                ::setrlimit(RLIMIT_NOFILE, &limite);
            });
        QCOMPARE(esito.err, QByteArray());
        QCOMPARE(esito.codice, 0);
        const QStringList file = Contenuto(uscita);
        QCOMPARE(file.size(), 300);
        QVERIFY(Temporanei(uscita).isEmpty());
        QVERIFY(LeggiFile(uscita + QStringLiteral("/S299.csv")).startsWith("T_s,Sd_g\r\n0,"));
    }

    // Standard output gets the sites in the list's order after the last is
    // computed: a refused site at the end leaves it empty.
    void sitiSuStandardOutput() {
        const EsitoProcesso tutti = EseguiCon({"--siti", "-", "-n", "1", "--parametri"}, ElencoSiti(3));
        QCOMPARE(tutti.codice, 0);
        QCOMPARE(tutti.out.count("\n# S"), 2);
        QVERIFY(tutti.out.startsWith("# S0\nstato\tPVR\t"));
        QVERIFY(tutti.out.indexOf("# S1\n") < tutti.out.indexOf("# S2\n"));
        const EsitoProcesso rifiutato =
            EseguiCon({"--siti", "-", "-n", "1"}, ElencoSiti(3) + "Fuori 10 10\n");
        QCOMPARE(rifiutato.codice, 2);
        QCOMPARE(rifiutato.out, QByteArray());
        QVERIFY(rifiutato.err.startsWith("brivona-spettro: riga 4 (Fuori): Il sito"));
    }

    // Lists that are not lists of sites, refused as a whole with their
    // message; an unreadable one is a file that cannot be read (exit 1).
    void elenchiRifiutati_data() {
        QTest::addColumn<QString>("elenco"); // %1: the temporary folder
        QTest::addColumn<QByteArray>("messaggio");
        QTest::addColumn<int>("codice");
        QTest::newRow("missing") << "%1/manca.txt"
                                 << QByteArray("impossibile leggere '%1/manca.txt': il file non esiste") << 1;
        QTest::newRow("a folder") << "%1" << QByteArray("impossibile leggere '%1': \xc3\xa8 una cartella")
                                  << 1;
        QTest::newRow("UTF-16") << "%1/utf16.txt"
                                << QByteArray(
                                       "riga 1 di '%1/utf16.txt': il testo non \xc3\xa8 UTF-8: l'elenco va "
                                       "salvato in UTF-8.")
                                << 2;
        QTest::newRow("over 64 MiB") << "%1/grande.txt"
                                     << QByteArray("l'elenco dei siti in '%1/grande.txt' supera 64 MiB.")
                                     << 2;
        // The long line's end read with the next block of the list.
        QTest::newRow("a line over 64 KiB")
            << "%1/lunga.txt"
            << QByteArray("riga 2 di '%1/lunga.txt': supera 64 KiB, non \xc3\xa8 una riga \"nome lat lon\".")
            << 2;
        QTest::newRow("endless zeros")
            << "/dev/zero"
            << QByteArray("riga 1 di '/dev/zero': supera 64 KiB, non \xc3\xa8 una riga "
                          "\"nome lat lon\".")
            << 2;
    }
    void elenchiRifiutati() {
        QFETCH(QString, elenco);
        QFETCH(QByteArray, messaggio);
        QFETCH(int, codice);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        // "L'Aquila 42.3499 13.3995" as Windows' Notepad saves "Unicode".
        QByteArray utf16("\xff\xfe");
        for (const char c : QByteArray("L'Aquila 42.3499 13.3995\r\n")) {
            utf16 += c;
            utf16 += '\0';
        }
        QVERIFY(ScriviFile(cartella.filePath(QStringLiteral("utf16.txt")), utf16));
        QVERIFY(ScriviFile(cartella.filePath(QStringLiteral("lunga.txt")),
                           "Aquila 42.3499 13.3995\n" + QByteArray(70000, 'x') + " 42.35 13.4\n"));
        QFile grande(cartella.filePath(QStringLiteral("grande.txt")));
        QVERIFY(grande.open(QIODevice::WriteOnly));
        QVERIFY(grande.write(ElencoSiti(1)) > 0);
        QVERIFY(grande.resize((qint64(64) << 20) + 1));
        grande.close();
        const QString percorso = QString(elenco).replace(QStringLiteral("%1"), cartella.path());
        const QString uscita = cartella.filePath(QStringLiteral("spettri"));
        QVERIFY(QDir().mkpath(uscita));
        const EsitoProcesso esito = Esegui({"--siti", percorso, "-o", uscita});
        QCOMPARE(esito.err, "brivona-spettro: " + messaggio.replace("%1", cartella.path().toUtf8()) + '\n');
        QCOMPARE(esito.codice, codice);
        QCOMPARE(Contenuto(uscita), QStringList());
    }

    // A list from a standard input that is not open: our own words, exit 1.
    void ingressoChiuso_data() {
        QTest::addColumn<QStringList>("argomenti");
        QTest::newRow("--siti -") << QStringList{"--siti", "-"};
        QTest::newRow("--periodi - for a site") << QStringList{"--sito", "42.3499,13.3995", "--periodi", "-"};
        QTest::newRow("--periodi - of the ordinance") << QStringList{"--periodi", "-"};
    }
    void ingressoChiuso() {
        QFETCH(QStringList, argomenti);
        const EsitoProcesso esito = EseguiCon(argomenti, QByteArray(), [] { ::close(STDIN_FILENO); });
        QCOMPARE(esito.err,
                 QByteArray("brivona-spettro: impossibile leggere lo standard input: il descrittore "
                            "non \xc3\xa8 aperto\n"));
        QCOMPARE(esito.codice, 1);
        QCOMPARE(esito.out, QByteArray());
    }

    // An output that is a file the run reads is refused, whatever name
    // reaches it (the same device and inode), and the file stays as it was.
    void uscitaLetta_data() {
        QTest::addColumn<QStringList>("argomenti"); // %1: the temporary folder
        QTest::addColumn<QString>("letto");         // the file that must stay
        QTest::addColumn<QByteArray>("messaggio");
        QTest::newRow("a site named after its list")
            << QStringList{"--siti", "%1/siti.txt", "-o", "%1"} << "%1/siti.txt"
            << QByteArray(
                   "il file di uscita '%1/siti.txt' \xc3\xa8 l'elenco dei siti, che si legge: scegliere "
                   "un altro nome.");
        QTest::newRow("the list through a hard link")
            << QStringList{"--siti", "%1/altro/siti.txt", "-o", "%1"} << "%1/siti.txt"
            << QByteArray(
                   "il file di uscita '%1/siti.txt' \xc3\xa8 l'elenco dei siti, che si legge: scegliere "
                   "un altro nome.");
        QTest::newRow("the hazard table")
            << QStringList{"--sito", "42.3499,13.3995", "--formato", "csv", "-o", "%1/ntc/isole.csv"}
            << "%1/ntc/isole.csv"
            << QByteArray("il file di uscita '%1/ntc/isole.csv' \xc3\xa8 la tabella di pericolosit\xc3\xa0 "
                          "isole.csv, che si legge: scegliere un altro nome.");
    }
    void uscitaLetta() {
        QFETCH(QStringList, argomenti);
        QFETCH(QString, letto);
        QFETCH(QByteArray, messaggio);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString c = cartella.path();
        QVERIFY(ScriviFile(c + QStringLiteral("/siti.txt"), "siti 42.3499 13.3995\n"));
        QVERIFY(ScriviFile(c + QStringLiteral("/periodi.txt"), "0.5\n"));
        QVERIFY(QDir().mkpath(c + QStringLiteral("/altro")));
        QCOMPARE(::link(QFile::encodeName(c + QStringLiteral("/siti.txt")).constData(),
                        QFile::encodeName(c + QStringLiteral("/altro/siti.txt")).constData()),
                 0);
        QVERIFY(QDir().mkpath(c + QStringLiteral("/ntc")));
        for (const char *tabella : {"reticolo.csv", "isole.csv"}) {
            QVERIFY(QFile::copy(QStringLiteral(BRIVONA_NTC_SORGENTE "/") + QLatin1String(tabella),
                                c + QStringLiteral("/ntc/") + QLatin1String(tabella)));
        }
        const QString percorsoLetto = QString(letto).replace(QStringLiteral("%1"), c);
        const QByteArray prima = LeggiFile(percorsoLetto);
        for (QString &a : argomenti) {
            a.replace(QStringLiteral("%1"), c);
        }
        const EsitoProcesso esito = Esegui(argomenti, QStringLiteral("C"), c + QStringLiteral("/ntc"));
        QCOMPARE(esito.codice, 2);
        QCOMPARE(esito.err, "brivona-spettro: " + messaggio.replace("%1", c.toUtf8()) + '\n');
        QCOMPARE(LeggiFile(percorsoLetto), prima);
        QVERIFY(Temporanei(c).isEmpty());
    }

    // A batch stopped by a signal while it prepares its files removes them
    // all before it ends, and leaves the files already there as they were.
    void sitiInterrotti_data() {
        QTest::addColumn<int>("segnale");
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void sitiInterrotti() {
        QFETCH(int, segnale);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString uscita = cartella.filePath(QStringLiteral("spettri"));
        QVERIFY(QDir().mkpath(uscita));
        QVERIFY(ScriviFile(uscita + QStringLiteral("/S0.csv"), "vecchio\n"));
        // The list comes through a pipe that the test keeps open: the tool
        // has prepared the sites written so far, and waits for the rest.
        QProcess processo;
        processo.setProcessEnvironment(AmbienteRegionale(QStringLiteral("C")));
        processo.start(QStringLiteral(BRIVONA_SPETTRO),
                       {"--siti", "-", "-n", "1", "--formato", "csv", "-o", uscita});
        QVERIFY(processo.waitForStarted());
        processo.write(ElencoSiti(200));
        QTRY_COMPARE_WITH_TIMEOUT(Temporanei(uscita).size(), 200, 30000);
        QCOMPARE(::kill(pid_t(processo.processId()), segnale), 0);
        QVERIFY(processo.waitForFinished(30000));
        QCOMPARE(processo.exitStatus(), QProcess::CrashExit);
        QCOMPARE(Contenuto(uscita), QStringList{QStringLiteral("S0.csv")});
        QCOMPARE(LeggiFile(uscita + QStringLiteral("/S0.csv")), QByteArray("vecchio\n"));
    }

    // Damaged copies of the tables: refused with a message naming the file
    // and its row, exit 1, nothing written; never waiting on a pipe.
    void tabelleDanneggiate_data() {
        QTest::addColumn<QString>("guasto");
        QTest::addColumn<QByteArray>("messaggio"); // %1: the folder
        const QByteArray file = "Il file dei dati di pericolosit\xc3\xa0 \xc2\xab%1/";
        QTest::newRow("ag 1e308") << "ag 1e308"
                                  << file + "reticolo.csv\xc2\xbb, riga 2, campo 4: ag per TR = 30 anni = "
                                            "1E+308 g, fuori dall'intervallo fisico da 0 a 3 g.";
        QTest::newRow("ag 50 g") << "ag 50"
                                 << file + "reticolo.csv\xc2\xbb, riga 2, campo 4: ag per TR = 30 anni = 50 "
                                           "g, fuori dall'intervallo fisico da 0 a 3 g.";
        QTest::newRow("F0 0.5") << "F0 0.5"
                                << file + "reticolo.csv\xc2\xbb, riga 2, campo 5: F0 per TR = 30 anni = "
                                          "0.5, fuori dall'intervallo fisico da 1 a 5.";
        QTest::newRow("Tc* 3 s in the islands")
            << "isole Tc* 3"
            << file + "isole.csv\xc2\xbb, riga 2, campo 5: Tc* per TR = 30 anni = 3 s, fuori "
                      "dall'intervallo fisico da 0 a 2 s.";
        // The first point (lowest ID) with a moved neighbour: 26083, north
        // of 26305. About 5313 km: the meridian from 42,43 N to the pole,
        // 10002 - 4700 km, and 11 km beyond it (checked by its range below).
        QTest::newRow("L'Aquila's cell moved to the pole")
            << "polo"
            << file + "reticolo.csv\xc2\xbb, riga 6537: il punto 26083 dista %2 km dal punto 26305, suo "
                      "vicino nel reticolo: i punti vicini distano circa 5,5 km, al pi\xc3\xb9 8 km.";
        QTest::newRow("grid a FIFO")
            << "reticolo fifo"
            << file + "reticolo.csv\xc2\xbb non \xc3\xa8 un file regolare (\xc3\xa8 una "
                      "cartella, una pipe o un dispositivo).";
        QTest::newRow("grid a folder")
            << "reticolo cartella"
            << file + "reticolo.csv\xc2\xbb non \xc3\xa8 un file regolare (\xc3\xa8 una "
                      "cartella, una pipe o un dispositivo).";
        QTest::newRow("grid a link to /dev/zero")
            << "reticolo zero"
            << file +
                   "reticolo.csv\xc2\xbb non \xc3\xa8 un file regolare (\xc3\xa8 una cartella, una pipe o un "
                   "dispositivo).";
        QTest::newRow("islands a FIFO")
            << "isole fifo"
            << file + "isole.csv\xc2\xbb non \xc3\xa8 un file regolare (\xc3\xa8 una "
                      "cartella, una pipe o un dispositivo).";
        QTest::newRow("islands missing")
            << "isole mancante" << file + "isole.csv\xc2\xbb non si pu\xc3\xb2 aprire: il file non esiste.";
    }
    void tabelleDanneggiate() {
        QFETCH(QString, guasto);
        QFETCH(QByteArray, messaggio);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString reticolo = cartella.filePath(QStringLiteral("reticolo.csv"));
        const QString isole = cartella.filePath(QStringLiteral("isole.csv"));
        QByteArray righeReticolo = LeggiFile(QStringLiteral(BRIVONA_NTC_SORGENTE "/reticolo.csv"));
        QByteArray righeIsole = LeggiFile(QStringLiteral(BRIVONA_NTC_SORGENTE "/isole.csv"));
        // Field (0-based) of line 2 (the first point, or group 1) replaced.
        const auto cambia = [](QByteArray &tabella, int campo, const QByteArray &valore) {
            QList<QByteArray> righe = tabella.split('\n');
            QList<QByteArray> campi = righe[1].split(',');
            campi[campo] = valore;
            righe[1] = campi.join(',');
            tabella = righe.join('\n');
        };
        if (guasto == QLatin1String("ag 1e308")) {
            cambia(righeReticolo, 3, "1e308");
        } else if (guasto == QLatin1String("ag 50")) {
            cambia(righeReticolo, 3, "50");
        } else if (guasto == QLatin1String("F0 0.5")) {
            cambia(righeReticolo, 4, "0.5");
        } else if (guasto == QLatin1String("isole Tc* 3")) {
            cambia(righeIsole, 4, "3");
        } else if (guasto == QLatin1String("polo")) {
            // The four vertices of L'Aquila's cell, 89,9 N 179,9 E.
            QList<QByteArray> righe = righeReticolo.split('\n');
            for (QByteArray &riga : righe) {
                for (const QByteArray id : {"26305,", "26306,", "26527,", "26528,"}) {
                    if (riga.startsWith(id)) {
                        QList<QByteArray> campi = riga.split(',');
                        campi[1] = "179.9";
                        campi[2] = "89.9";
                        riga = campi.join(',');
                    }
                }
            }
            righeReticolo = righe.join('\n');
        }
        const QByteArray r = QFile::encodeName(reticolo);
        const QByteArray i = QFile::encodeName(isole);
        if (guasto == QLatin1String("reticolo fifo")) {
            QCOMPARE(::mkfifo(r.constData(), 0600), 0);
        } else if (guasto == QLatin1String("reticolo cartella")) {
            QVERIFY(QDir().mkpath(reticolo));
        } else if (guasto == QLatin1String("reticolo zero")) {
            QCOMPARE(::symlink("/dev/zero", r.constData()), 0);
        } else {
            QVERIFY(ScriviFile(reticolo, righeReticolo));
        }
        if (guasto == QLatin1String("isole fifo")) {
            QCOMPARE(::mkfifo(i.constData(), 0600), 0);
        } else if (guasto != QLatin1String("isole mancante")) {
            QVERIFY(ScriviFile(isole, righeIsole));
        }
        const QString uscita = cartella.filePath(QStringLiteral("uscita.txt"));
        const EsitoProcesso esito =
            Esegui({"--sito", "42.3499,13.3995", "-o", uscita}, QStringLiteral("C"), cartella.path());
        QByteArray atteso = "brivona-spettro: " + messaggio.replace("%1", cartella.path().toUtf8()) + '\n';
        if (atteso.contains("%2")) {
            const qsizetype inizio = atteso.indexOf("%2");
            const qsizetype fine = esito.err.indexOf(" km dal punto");
            bool numero = false;
            const double km = esito.err.mid(inizio, fine - inizio).toDouble(&numero);
            QVERIFY2(numero && km > 5300.0 && km < 5330.0, esito.err.constData());
            atteso.replace("%2", esito.err.mid(inizio, fine - inizio));
        }
        QCOMPARE(esito.err, atteso);
        QCOMPARE(esito.codice, 1);
        QVERIFY(!QFileInfo::exists(uscita));
    }

    // Without the tables: the folders looked in, exit 1, nothing written.
    void senzaDati() {
        QTemporaryDir vuota;
        QVERIFY(vuota.isValid());
        const EsitoProcesso esito = Esegui({"--sito", "42.3499,13.3995"}, QStringLiteral("C"), vuota.path());
        QCOMPARE(esito.codice, 1);
        QCOMPARE(esito.out, QByteArray());
        QCOMPARE(esito.err,
                 "brivona-spettro: I dati di pericolosit\xc3\xa0 sismica (reticolo.csv) non si trovano "
                 "in nessuna delle cartelle: " +
                     vuota.path().toUtf8() + ".\n");
    }

    // --dati FILE.sito: the saved inputs give the same output as the same
    // inputs given as options; an option beside the file wins over it.
    void datiSalvati_data() {
        QTest::addColumn<QByteArray>("chiave");
        QTest::addColumn<QByteArray>("riga");
        QTest::addColumn<QStringList>("accanto"); // beside --dati
        QTest::addColumn<QStringList>("opzioni"); // the same inputs as options
        const QStringList aquila{"--sito", "42.3499,13.3995", "-s", "B"};
        QTest::newRow("the file alone") << QByteArray() << QByteArray() << QStringList() << aquila;
        QTest::newRow("soil given beside") << QByteArray() << QByteArray() << QStringList{"-s", "C"}
                                           << QStringList{"--sito", "42.3499,13.3995", "-s", "C"};
        QTest::newRow("coordinates given beside")
            << QByteArray() << QByteArray() << QStringList{"--sito", "44.26113,8.55138"}
            << QStringList{"--sito", "44.26113,8.55138", "-s", "B"};
        QTest::newRow("the file's state and SLD's own q")
            << QByteArray("stato-tabella") << QByteArray("stato-tabella = SLD")
            << QStringList{"--periodo", "0.2"} << aquila + QStringList{"--stato", "sld", "--periodo", "0.2"};
        QTest::newRow("q beside wins for SLD too")
            << QByteArray("q-sld") << QByteArray("q-sld = 1.2")
            << QStringList{"--stato", "SLD", "-q", "1,4", "--periodo", "0.2"}
            << aquila + QStringList{"--stato", "sld", "--q", "1.4", "--periodo", "0.2"};
        QTest::newRow("SLD's q from the file")
            << QByteArray("q-sld") << QByteArray("q-sld = 1.2")
            << QStringList{"--stato", "SLD", "--periodo", "0.2"}
            << aquila + QStringList{"--stato", "sld", "--q", "1.2", "--periodo", "0.2"};
        QTest::newRow("every key off its default, as CSV")
            << QByteArray("datum") << QByteArray("datum = ED50") << QStringList{"--formato", "csv"}
            << QStringList{"--sito", "42.3499,13.3995", "--datum", "ed50", "-s", "B", "--formato", "csv"};
        QTest::newRow("vertical elastic, 10 intervals")
            << QByteArray("componente") << QByteArray("componente = verticale")
            << QStringList{"--elastico", "-n", "10"}
            << aquila + QStringList{"--verticale", "--elastico", "-n", "10"};
    }
    void datiSalvati() {
        QFETCH(QByteArray, chiave);
        QFETCH(QByteArray, riga);
        QFETCH(QStringList, accanto);
        QFETCH(QStringList, opzioni);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString file = cartella.filePath(QStringLiteral("Scuola Mazzini.sito"));
        QVERIFY(ScriviFile(file, SitoAquila(chiave, riga)));
        const EsitoProcesso atteso = Esegui(opzioni, QStringLiteral("it_IT.UTF-8"));
        QCOMPARE(atteso.codice, 0);
        const EsitoProcesso esito =
            Esegui(QStringList{"--dati", file} + accanto, QStringLiteral("it_IT.UTF-8"));
        QCOMPARE(esito.err, atteso.err);
        QCOMPARE(esito.codice, 0);
        QCOMPARE(esito.out, atteso.out);
    }

    // What has no option of its own comes from the file: "VR minimo 35
    // anni" raises the VR of VN 10, class I (7 years) to 35.
    void datiVRMinimo() {
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString file = cartella.filePath(QStringLiteral("vr.sito"));
        QByteArray testo = SitoAquila("vn", "vn = 10");
        testo.replace("classe = II", "classe = I").replace("vr-minimo-35 = no", "vr-minimo-35 = sì");
        QVERIFY(ScriviFile(file, testo));
        const EsitoProcesso esito = Esegui({"--dati", file, "--parametri"});
        QCOMPARE(esito.codice, 0);
        QVERIFY2(esito.out.contains("periodo di riferimento VR = 7 anni, usato 35 anni."),
                 esito.out.constData());
        // SLV: TR = -35 / ln(1 - 0.1) = 332.19 years.
        QVERIFY(esito.out.contains("SLV\t0.1\t332.1927"));
        QFile::remove(file);
        QVERIFY(ScriviFile(file, SitoAquila("vn", "vn = 10").replace("classe = II", "classe = I")));
        const EsitoProcesso senza = Esegui({"--dati", file, "--parametri"});
        QVERIFY(senza.out.contains("periodo di riferimento VR = 7 anni"));
        QVERIFY(!senza.out.contains("usato 35 anni"));
    }

    // A refused file names its line and exits with 2, one that cannot be
    // read exits with 1; nothing is written either way.
    void datiRifiutati() {
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString cattivo = cartella.filePath(QStringLiteral("cattivo.sito"));
        const QString uscita = cartella.filePath(QStringLiteral("spettro.txt"));
        QVERIFY(ScriviFile(cattivo, SitoAquila("versione", "versione = 2")));
        EsitoProcesso esito = Esegui({"--dati", cattivo, "-o", uscita});
        QCOMPARE(esito.codice, 2);
        QCOMPARE(esito.err,
                 "brivona-spettro: Il file '" + cattivo.toUtf8() +
                     "' non è un sito valido. Riga 1: versione «2» del formato sconosciuta: questo "
                     "programma legge la versione 1.\n");
        QVERIFY(ScriviFile(cattivo, SitoAquila("suolo", QByteArray())));
        esito = Esegui({"--dati", cattivo, "-o", uscita});
        QCOMPARE(esito.codice, 2);
        QVERIFY2(esito.err.endsWith("Riga 22: manca la chiave «suolo» (il file finisce alla riga 21).\n"),
                 esito.err.constData());
        const QString assente = cartella.filePath(QStringLiteral("assente.sito"));
        esito = Esegui({"--dati", assente, "-o", uscita});
        QCOMPARE(esito.codice, 1);
        QCOMPARE(esito.err, "brivona-spettro: Impossibile leggere il file '" + assente.toUtf8() +
                                "': il file non esiste.\n");
        QCOMPARE(Contenuto(cartella.path()), QStringList{"cattivo.sito"});
    }
};

QTEST_GUILESS_MAIN(TestSito)
#include "tst_sito.moc"
