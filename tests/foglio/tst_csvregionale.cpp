// The regional CSV from the program's RFC 4180 CSV: what becomes a number,
// what is quoted, and the sheet names a workbook gets.
#include "foglio/cartellaxlsx.h"
#include "foglio/csvregionale.h"
#include "support/filesolutori.h"

#include <QTest>

using namespace Brivona;

// Checks two conversions on tables of rows: the program's CSV into the bytes for a given decimal
// separator, and raw names into the sheet names of a workbook. Qt Test pairs each slot with the
// _data slot of the same name and runs it once per row, with the columns fetched by name. Every
// run builds its own input, so the rows share nothing and can be reordered or added to freely.
class TestCsvRegionale : public QObject {
    Q_OBJECT

private slots:
    void campi_data();
    void campi();
    void nomiFogli_data();
    void nomiFogli();
};

void TestCsvRegionale::campi_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("decimale");
    QTest::addColumn<QByteArray>("atteso");
    // With a decimal comma the field separator becomes ";", since "0,15" would otherwise split in
    // two. In 1.5e-05 just the point changes; the exponent stays.
    QTest::newRow("numbers, comma") << QByteArray("T_s,Sd_g\r\n0.15,0.5833333\r\n4,1.5e-05\r\n") << ","
                                    << QByteArray("\xEF\xBB\xBFT_s;Sd_g\r\n0,15;0,5833333\r\n4;1,5e-05\r\n");
    // With a decimal point the fields keep "," and the BOM is the one thing added.
    QTest::newRow("numbers, point") << QByteArray("T_s,Sd_g\r\n0.15,0.5833333\r\n") << "."
                                    << QByteArray("\xEF\xBB\xBFT_s,Sd_g\r\n0.15,0.5833333\r\n");
    // A text with the separator, a quote or a decimal-looking version
    // number stays text; a quoted number in the source is still a number.
    QTest::newRow("texts") << QByteArray("nome,valore\r\n\"a;b\",\"x \"\"y\"\"\"\r\nv1.2,\"0.5\"\r\n") << ","
                           << QByteArray(
                                  "\xEF\xBB\xBFnome;valore\r\n\"a;b\";\"x \"\"y\"\"\"\r\nv1.2;0,5\r\n");
    // The expected bytes are split after \xBF because the "a" is a hex digit and would be read
    // into the escape.
    QTest::newRow("LF records") << QByteArray("a,b\n1.5,2\n") << ","
                                << QByteArray("\xEF\xBB\xBF"
                                              "a;b\r\n1,5;2\r\n");
    QTest::newRow("no final line break") << QByteArray("a,b\r\n1.5,2") << ","
                                         << QByteArray("\xEF\xBB\xBF"
                                                       "a;b\r\n1,5;2\r\n");
    // The spectrum file of the tests' whole files, both written by hand
    // from their layouts (support/filesolutori.h).
    namespace F = Brivona::Prove::FileSolutori;
    QTest::newRow("spectrum in g") << F::Csv(F::Unita::G, F::Ascissa::Periodo) << ","
                                   << F::CsvRegionaleItaliano(F::Unita::G);
    QTest::newRow("spectrum in m/s2")
        << F::Csv(F::Unita::Ms2, F::Ascissa::Periodo) << "," << F::CsvRegionaleItaliano(F::Unita::Ms2);
}

void TestCsvRegionale::campi() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, decimale);
    QFETCH(QByteArray, atteso);
    // at(0) needs a non-empty text; each row gives one character.
    QCOMPARE(CsvRegionale(csv, decimale.at(0)), atteso);
}

void TestCsvRegionale::nomiFogli_data() {
    QTest::addColumn<QStringList>("nomi");
    QTest::addColumn<QStringList>("attesi");
    // One "_" for each forbidden character, so "]:" leaves two.
    QTest::newRow("forbidden characters") << QStringList{"a/b[c]:d*e?f\\g"} << QStringList{"a_b_c__d_e_f_g"};
    QTest::newRow("apostrophes at the ends") << QStringList{"'Sito'"} << QStringList{"Sito"};
    // "history" is refused in any case and falls back to "Foglio", which the empty name already
    // took: hence "(2)".
    QTest::newRow("empty and History") << QStringList{"", "history"} << QStringList{"Foglio", "Foglio (2)"};
    QTest::newRow("same name ignoring case")
        << QStringList{"Dati", "DATI", "dati"} << QStringList{"Dati", "DATI (2)", "dati (3)"};
    // The plain cut keeps 31 characters; the second keeps 27, as " (2)" needs the other 4.
    QTest::newRow("31 characters, accents counted once")
        << QStringList{QStringLiteral("Sant'Agata dei Goti è più lunga di così"),
                       QStringLiteral("Sant'Agata dei Goti è più lunga di così")}
        << QStringList{QStringLiteral("Sant'Agata dei Goti è più lunga"),
                       QStringLiteral("Sant'Agata dei Goti è più l (2)")};
}

void TestCsvRegionale::nomiFogli() {
    QFETCH(QStringList, nomi);
    QFETCH(QStringList, attesi);
    CartellaLavoro cartella;
    for (const QString &n : nomi) {
        cartella.fogli.push_back(FoglioLavoro{n, {}, -1});
    }
    QCOMPARE(NomiFogli(cartella), attesi);
}

QTEST_GUILESS_MAIN(TestCsvRegionale)
#include "tst_csvregionale.moc"
