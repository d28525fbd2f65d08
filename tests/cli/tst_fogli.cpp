// The spreadsheet forms of brivona-spettro, read back as a spreadsheet reads
// them: the workbook's cells in its own XML (number cells, not text), the
// workbook and the regional CSV opened by LibreOffice where it is installed,
// and every number compared with the tool's RFC 4180 CSV of the same curve.
#include "support/cartellaxlsx.h"
#include "support/file.h"
#include "support/processo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>

using namespace Brivona::Prove;

namespace {

EsitoProcesso Esegui(const QStringList &argomenti, const QString &lcAll = QStringLiteral("C")) {
    QProcess processo;
    processo.setProcessEnvironment(AmbienteRegionale(lcAll));
    processo.start(QStringLiteral(BRIVONA_SPETTRO), argomenti);
    return Concluso(processo);
}

// LibreOffice's reading of a file: the flat OpenDocument it converts it to,
// as (row, value type, value) per non-empty cell.
struct CellaLetta {
    int riga;
    QString tipo;
    QString valore;
};
QList<CellaLetta> LettoDaLibreOffice(const QString &file, const QString &cartella,
                                     const QStringList &filtro = {}) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        return {};
    }
    QProcess processo;
    QProcessEnvironment ambiente = AmbienteRegionale(QStringLiteral("it_IT.UTF-8"));
    ambiente.insert(QStringLiteral("HOME"), cartella);
    processo.setProcessEnvironment(ambiente);
    processo.start(soffice, QStringList{QStringLiteral("--headless")} + filtro +
                                QStringList{QStringLiteral("--convert-to"), QStringLiteral("fods"),
                                            QStringLiteral("--outdir"), cartella, file});
    processo.waitForFinished(120000);
    QFile letto(QDir(cartella).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".fods")));
    if (!letto.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<CellaLetta> celle;
    QXmlStreamReader lettore(&letto);
    int riga = 0;
    bool primoFoglio = true;
    while (!lettore.atEnd()) {
        lettore.readNext();
        if (lettore.isEndElement() && lettore.name() == QLatin1String("table")) {
            primoFoglio = false;
        }
        if (!primoFoglio || !lettore.isStartElement()) {
            continue;
        }
        if (lettore.name() == QLatin1String("table-row")) {
            const int ripetute =
                lettore.attributes().value(QLatin1String("table:number-rows-repeated")).toInt();
            riga += 1;
            if (ripetute > 1) {
                riga += ripetute - 1;
            }
        } else if (lettore.name() == QLatin1String("table-cell")) {
            const QString tipo = lettore.attributes().value(QLatin1String("office:value-type")).toString();
            if (!tipo.isEmpty()) {
                celle << CellaLetta{riga, tipo,
                                    lettore.attributes().value(QLatin1String("office:value")).toString()};
            }
        }
    }
    return celle;
}

} // namespace

class TestFogli : public QObject {
    Q_OBJECT

private slots:
    void cartellaComeIlCsv_data();
    void cartellaComeIlCsv();
    void cartellaInLibreOffice();
    void csvRegionale_data();
    void csvRegionale();
    void csvRegionaleIntero();
    void csvRegionaleInLibreOffice();
    void rifiuti_data();
    void rifiuti();
    void sitiInUnaCartella();
    void cartellaImpossibile_data();
    void cartellaImpossibile();
    void spettriDelleRegistrazioni();
};

void TestFogli::cartellaComeIlCsv_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("intestazione");
    QTest::newRow("ordinanza, zona 2, suolo D, q 4")
        << QStringList{"-z", "2", "-s", "D", "-q", "4"} << QStringLiteral("T [s]|Sd [g]");
    QTest::newRow("ordinanza, Se in m/s²")
        << QStringList{"--spettro", "elastico", "--unita", "ms2"} << QStringLiteral("T [s]|Se [m/s²]");
    QTest::newRow("sito, frequenze") << QStringList{"--sito", "42.3499,13.3995", "-s",
                                                    "B",      "--ascissa",       "frequenza"}
                                     << QStringLiteral("f [Hz]|Sd [g]");
    QTest::newRow("sito, spostamento elastico")
        << QStringList{"--sito", "42.3499,13.3995", "--elastico", "-n", "40"}
        << QStringLiteral("T [s]|Se [g]");
}

// Every number of the first sheet is a number cell holding the CSV's number
// to the last digit; the headers carry their units.
void TestFogli::cartellaComeIlCsv() {
    QFETCH(QStringList, argomenti);
    QFETCH(QString, intestazione);
    QTemporaryDir cartella;
    const QString xlsx = cartella.filePath(QStringLiteral("spettro.xlsx"));
    const EsitoProcesso scritto = Esegui(argomenti + QStringList{"--formato", "xlsx", "-o", xlsx});
    QCOMPARE(scritto.codice, 0);
    const EsitoProcesso csv = Esegui(argomenti + QStringList{"--formato", "csv"});
    QCOMPARE(csv.codice, 0);
    const QList<QList<double>> attesi = NumeriCsv(csv.out);
    QVERIFY(attesi.size() > 3);

    const QList<CellaXlsx> celle = CelleXlsx(xlsx, 1);
    // Row 1 the description, row 3 the headers, then one row per record,
    // every cell a number.
    QStringList titoli;
    for (const CellaXlsx &c : celle) {
        if (c.riga == 3) {
            QVERIFY(!c.numero);
            titoli << c.valore;
        } else if (c.riga >= 4) {
            QVERIFY2(c.numero, qPrintable(QStringLiteral("row %1 holds a text").arg(c.riga)));
        }
    }
    const QList<QList<double>> letti = NumeriFoglio(celle, 4);
    QCOMPARE(titoli.join(QLatin1Char('|')), intestazione);
    QCOMPARE(letti, attesi);
    // The headers stay in view.
    QVERIFY(ParteXlsx(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")).contains("state=\"frozen\""));
    // The inputs are on a sheet of their own.
    QVERIFY(NomiFogliXlsx(xlsx).contains(QStringLiteral("Dati")));
}

// LibreOffice opens the workbook and finds numbers where the CSV has them.
void TestFogli::cartellaInLibreOffice() {
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
        QSKIP("LibreOffice (soffice) is not installed: the workbook is checked in its XML only");
    }
    QTemporaryDir cartella;
    const QString xlsx = cartella.filePath(QStringLiteral("sito.xlsx"));
    const QStringList argomenti{"--sito", "42.3499,13.3995", "-s", "B", "-q", "3.9"};
    QCOMPARE(Esegui(argomenti + QStringList{"--formato", "xlsx", "-o", xlsx}).codice, 0);
    const QList<QList<double>> attesi = NumeriCsv(Esegui(argomenti + QStringList{"--formato", "csv"}).out);
    QList<QList<double>> letti;
    for (const CellaLetta &c : LettoDaLibreOffice(xlsx, cartella.path())) {
        if (c.riga >= 4) {
            QCOMPARE(c.tipo, QStringLiteral("float"));
            while (letti.size() < c.riga - 3) {
                letti << QList<double>();
            }
            letti.last() << c.valore.toDouble();
        }
    }
    QCOMPARE(letti, attesi);
}

void TestFogli::csvRegionale_data() {
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QByteArray>("attesa"); // the first three records
    QTest::newRow("it_IT") << QStringLiteral("it_IT.UTF-8")
                           << QByteArray("\xEF\xBB\xBFT_s;Sd_g\r\n0;0,3375\r\n0,2;0,2109375\r\n");
    QTest::newRow("en_US") << QStringLiteral("en_US.UTF-8")
                           << QByteArray("\xEF\xBB\xBFT_s,Sd_g\r\n0,0.3375\r\n0.2,0.2109375\r\n");
    QTest::newRow("C") << QStringLiteral("C")
                       << QByteArray("\xEF\xBB\xBFT_s,Sd_g\r\n0,0.3375\r\n0.2,0.2109375\r\n");
}

// Separator, decimal mark, byte order mark and CR LF as the regional settings
// ask; the same records as the CSV for programs.
void TestFogli::csvRegionale() {
    QFETCH(QString, lcAll);
    QFETCH(QByteArray, attesa);
    const QStringList argomenti{"-z", "2", "-s", "D", "-q", "4"};
    const EsitoProcesso regionale = Esegui(argomenti + QStringList{"--formato", "csv-regionale"}, lcAll);
    QCOMPARE(regionale.codice, 0);
    QVERIFY(regionale.out.startsWith(attesa));
    const QByteArray csv = Esegui(argomenti + QStringList{"--formato", "csv"}, lcAll).out;
    QByteArray riletto = regionale.out.mid(3);
    if (lcAll.startsWith(QLatin1String("it"))) {
        riletto.replace(',', '.').replace(';', ',');
    }
    QCOMPARE(riletto, csv);
    QCOMPARE(regionale.out.count("\r\n"), regionale.out.count('\n'));
}

// The whole Italian file, record by record: byte order mark, ";" between
// fields, "," as decimal mark, CR LF after every record. The values by hand
// for zone 2 (ag = 0,25 g), ground D (S = 1,35, TB = 0,2 s, TC = 0,8 s,
// TD = 2 s), q = 4: ag S = 0,3375 at T = 0, ag S 2,5/q = 0,2109375 on the
// plateau, 0,16875/T to TD, 0,3375/T² after it, never below 0,2 ag = 0,05;
// seven significant digits.
void TestFogli::csvRegionaleIntero() {
    const EsitoProcesso esito = Esegui({"-z", "2", "-s", "D", "-q", "4", "--formato", "csv-regionale"},
                                       QStringLiteral("it_IT.UTF-8"));
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.out, QByteArray("\xEF\xBB\xBF"
                                   "T_s;Sd_g\r\n"
                                   "0;0,3375\r\n"
                                   "0,2;0,2109375\r\n"
                                   "0,4;0,2109375\r\n"
                                   "0,6;0,2109375\r\n"
                                   "0,8;0,2109375\r\n"
                                   "1;0,16875\r\n"
                                   "1,2;0,140625\r\n"
                                   "1,4;0,1205357\r\n"
                                   "1,6;0,1054688\r\n"
                                   "1,8;0,09375\r\n"
                                   "2;0,084375\r\n"
                                   "2,2;0,06973141\r\n"
                                   "2,4;0,05859375\r\n"
                                   "2,6;0,05\r\n"
                                   "2,8;0,05\r\n"
                                   "3;0,05\r\n"
                                   "3,2;0,05\r\n"
                                   "3,4;0,05\r\n"
                                   "3,6;0,05\r\n"
                                   "3,8;0,05\r\n"
                                   "4;0,05\r\n"));
}

// LibreOffice under Italian settings reads every value of the regional CSV
// as a number.
void TestFogli::csvRegionaleInLibreOffice() {
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
        QSKIP("LibreOffice (soffice) is not installed");
    }
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("spettro.csv"));
    const QStringList argomenti{"-z", "2", "-s", "D", "-q", "4"};
    QCOMPARE(Esegui(argomenti + QStringList{"--formato", "csv-regionale", "-o", file},
                    QStringLiteral("it_IT.UTF-8"))
                 .codice,
             0);
    const QList<QList<double>> attesi = NumeriCsv(Esegui(argomenti + QStringList{"--formato", "csv"}).out);
    // The import filter of an Italian installation: ";" as separator,
    // UTF-8, Italian number recognition.
    const QList<CellaLetta> celle =
        LettoDaLibreOffice(file, cartella.path(), {QStringLiteral("--infilter=CSV:59,34,76,1,,1040")});
    QVERIFY(!celle.isEmpty());
    QList<QList<double>> letti;
    for (const CellaLetta &c : celle) {
        if (c.riga >= 2) {
            QCOMPARE(c.tipo, QStringLiteral("float"));
            while (letti.size() < c.riga - 1) {
                letti << QList<double>();
            }
            letti.last() << c.valore.toDouble();
        }
    }
    QCOMPARE(letti, attesi);
}

void TestFogli::rifiuti_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::newRow("xlsx on standard output") << QStringList{"--formato", "xlsx"};
    QTest::newRow("xlsx to -") << QStringList{"--formato", "xlsx", "-o", "-"};
    QTest::newRow("site xlsx on standard output")
        << QStringList{"--sito", "42.3499,13.3995", "--formato", "xlsx"};
}

void TestFogli::rifiuti() {
    QFETCH(QStringList, argomenti);
    const EsitoProcesso esito = Esegui(argomenti);
    QCOMPARE(esito.codice, 2);
    QVERIFY(esito.out.isEmpty());
    QVERIFY(esito.err.contains("--formato xlsx scrive un file binario"));
}

// A list of sites into one workbook: a sheet per site, the names valid and
// unique within Excel's 31 characters; into a folder: a workbook per site.
void TestFogli::sitiInUnaCartella() {
    QTemporaryDir cartella;
    const QString elenco = cartella.filePath(QStringLiteral("siti.txt"));
    QFile file(elenco);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("L'Aquila centro storico e dintorni del capoluogo 42.3499 13.3995\n"
               "L'Aquila centro storico e dintorni della frazione 42.36 13.40\n"
               "Norcia [ospedale] 42.7927 13.0961\n");
    file.close();
    const QString xlsx = cartella.filePath(QStringLiteral("tutti.xlsx"));
    QCOMPARE(Esegui({"--siti", elenco, "-s", "B", "--formato", "xlsx", "-o", xlsx}).codice, 0);
    const QStringList nomi = NomiFogliXlsx(xlsx);
    QCOMPARE(nomi.size(), 6);
    QCOMPARE(nomi.at(0), QStringLiteral("L'Aquila centro storico e dinto"));
    QCOMPARE(nomi.at(1), QStringLiteral("L'Aquila centro storico e d (2)"));
    QCOMPARE(nomi.at(2), QStringLiteral("Norcia _ospedale_"));
    for (const QString &nome : nomi) {
        QVERIFY(nome.size() <= 31);
    }

    const QString uscita = cartella.filePath(QStringLiteral("uscita"));
    QVERIFY(QDir().mkpath(uscita));
    QCOMPARE(Esegui({"--siti", elenco, "-s", "B", "--formato", "xlsx", "-o", uscita}).codice, 0);
    QCOMPARE(QDir(uscita).entryList({QStringLiteral("*.xlsx")}, QDir::Files).size(), 3);
}

// A workbook the library cannot make (no temporary folder: TMPDIR names a
// file) is an output failure: exit 1, one line that says so and names no
// row of a list, and the file already there stays as it was.
void TestFogli::cartellaImpossibile_data() {
    QTest::addColumn<QStringList>("argomenti"); // %l the list of sites, %o the output
    QTest::addColumn<QString>("bersaglio");     // the file that must stay, in the output folder
    QTest::newRow("design spectrum") << QStringList{"-z", "1", "--formato", "xlsx", "-o", "%o/spettro.xlsx"}
                                     << "spettro.xlsx";
    QTest::newRow("site") << QStringList{"--sito", "42.3499,13.3995", "--formato", "xlsx",
                                         "-o",     "%o/sito.xlsx"}
                          << "sito.xlsx";
    QTest::newRow("list, one workbook")
        << QStringList{"--siti", "%l", "--formato", "xlsx", "-o", "%o/siti.xlsx"} << "siti.xlsx";
    QTest::newRow("list, a workbook per site")
        << QStringList{"--siti", "%l", "--formato", "xlsx", "-o", "%o"} << "Aquila.xlsx";
}

void TestFogli::cartellaImpossibile() {
    QTemporaryDir cartella;
    const QString uscita = cartella.filePath(QStringLiteral("uscita"));
    QVERIFY(cartella.isValid() && QDir().mkpath(uscita));
    const QString elenco = cartella.filePath(QStringLiteral("siti.txt"));
    const QString nonCartella = cartella.filePath(QStringLiteral("file"));
    QFETCH(QStringList, argomenti);
    QFETCH(QString, bersaglio);
    QVERIFY(ScriviFile(elenco, "Aquila 42.3499 13.3995\n"));
    QVERIFY(ScriviFile(nonCartella, "x"));
    QVERIFY(ScriviFile(QDir(uscita).filePath(bersaglio), "vecchio"));
    argomenti.replaceInStrings(QStringLiteral("%l"), elenco).replaceInStrings(QStringLiteral("%o"), uscita);
    QProcessEnvironment ambiente = AmbienteRegionale(QStringLiteral("C"));
    ambiente.insert(QStringLiteral("TMPDIR"), nonCartella);
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.start(QStringLiteral(BRIVONA_SPETTRO), argomenti);
    const EsitoProcesso esito = Concluso(processo);
    QCOMPARE(esito.codice, 1);
    QVERIFY(esito.out.isEmpty());
    QVERIFY2(esito.err.startsWith("brivona-spettro: impossibile preparare la cartella di lavoro: impossibile "
                                  "creare una cartella temporanea: "),
             esito.err.constData());
    QCOMPARE(esito.err.count('\n'), 1);
    QCOMPARE(LeggiFile(QDir(uscita).filePath(bersaglio)), QByteArray("vecchio"));
    QCOMPARE(QDir(uscita).entryList(QDir::Files), QStringList{bersaglio});
}

// The response spectra of records as a workbook: the CSV's numbers, the
// records' lines on "Dati".
void TestFogli::spettriDelleRegistrazioni() {
    QTemporaryDir cartella;
    const QString registrazione = cartella.filePath(QStringLiteral("seno.txt"));
    QFile file(registrazione);
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (int i = 0; i <= 2000; ++i) {
        const double t = 0.01 * i;
        file.write(QByteArray::number(t, 'g', 10) + ' ' +
                   QByteArray::number(0.2 * std::sin(2.0 * M_PI * t), 'g', 12) + '\n');
    }
    file.close();
    const QStringList argomenti{"--risposta", registrazione, "--unita-registrazioni", "g", "-n", "40"};
    const QString xlsx = cartella.filePath(QStringLiteral("spettri.xlsx"));
    const EsitoProcesso scritto = Esegui(argomenti + QStringList{"--formato", "xlsx", "-o", xlsx});
    QVERIFY2(scritto.codice == 0, scritto.err.constData());
    QByteArray csv = Esegui(argomenti + QStringList{"--formato", "csv"}).out;
    // The CSV for programs begins with its "#" lines.
    while (csv.startsWith('#')) {
        csv = csv.mid(csv.indexOf('\n') + 1);
    }
    const QList<QList<double>> attesi = NumeriCsv(csv);
    QCOMPARE(attesi.size(), 41);
    QCOMPARE(NumeriFoglio(CelleXlsx(xlsx, 1), 4), attesi);
    QCOMPARE(NomiFogliXlsx(xlsx), (QStringList{QStringLiteral("Spettri"), QStringLiteral("Dati")}));
    QCOMPARE(Esegui(argomenti + QStringList{"--formato", "xlsx"}).codice, 2);
}

QTEST_GUILESS_MAIN(TestFogli)
#include "tst_fogli.moc"
