/*
 * Checks FormatoModello, which writes a double through a pattern such as #,##0.00 with the
 * separators of the source passed in. The table pairs a locale, a value and a pattern with the
 * exact text, covering optional and fixed decimals, grouping, carries and halves. A last test pins
 * one set of regional settings and passes sources for two locales, to show which of the two
 * decides.
 */
#include "numtext/fonti.h"
#include "numtext/formato.h"

#include <QTest>

using namespace Brivona;
using Brivona::Prove::Fonte;
using Brivona::Prove::RegionaliFissate;

class TestFormatoModello : public QObject {
    Q_OBJECT
private slots:
    void modello_data();
    void modello();
    void separatoriDellaFonte();
};

void TestFormatoModello::modello_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("modello");
    QTest::addColumn<QString>("atteso");

    const auto riga = [](const char *nome, const char *locale, double valore, const char *modello,
                         const QString &atteso) {
        QTest::newRow(nome) << QString::fromLatin1(locale) << valore << QString::fromLatin1(modello)
                            << atteso;
    };

    // The three display shapes.
    riga("it integer grouped", "it_IT", 12345.678, "#,##0", "12.346");
    // The 0 in the pattern forces a digit, so 0.3 still shows 0; with # alone, as in #,# further
    // down, a zero gives an empty text.
    riga("it integer below one", "it_IT", 0.3, "#,##0", "0");
    riga("it fixed decimals", "it_IT", 0.15, "#,##0.000", "0,150");
    riga("it optional decimals", "it_IT", 12.3456, "#,##0.##", "12,35");
    // Decimals marked # drop their trailing zeros, but the point of the pattern is still written:
    // 12.00 becomes "12,".
    riga("it optional decimals all zero", "it_IT", 12.0001, "#,##0.##", "12,");
    riga("it optional decimals below one", "it_IT", 0.0003, "#,##0.###", "0,");
    riga("it grouping with fraction", "it_IT", -1234.5, "#,##0.0", "-1.234,5");
    // The sign follows the value, not the rounded digits: -0.3 rounds to 0 and keeps its minus,
    // while -0.0 is not below zero and gets none.
    riga("it negative rounding to zero", "it_IT", -0.3, "#,##0", "-0");
    riga("it negative zero has no sign", "it_IT", -0.0, "#,##0", "0");
    // Groups have to be formed after rounding: 999.5 has three integer digits, but the rounded
    // 1000 needs a separator.
    riga("it carry into a new group", "it_IT", 999.5, "#,##0", "1.000");
    riga("it carry through the point", "it_IT", 9.9996, "#,##0.000", "10,000");
    // 1e20 is exact as a double but larger than a 64-bit integer can hold, so digits cannot be
    // taken through one.
    riga("it twenty-one digits", "it_IT", 1e20, "#,##0", "100.000.000.000.000.000.000");
    // The separator check's patterns.
    riga("it #,# 1234", "it_IT", 1234, "#,#", "1.234");
    riga("it #,#.# 1234567.8", "it_IT", 1234567.8, "#,#.#", "1.234.567,8");
    riga("it #,# zero has no digit", "it_IT", 0, "#,#", "");
    riga("it #,#.# below one", "it_IT", 0.5, "#,#.#", ",5");
    // Halves away from zero on the exact binary value; near-halves by their value.
    riga("it tie 0.5", "it_IT", 0.5, "#,##0", "1");
    riga("it tie 2.5", "it_IT", 2.5, "#,##0", "3");
    riga("it tie -2.5", "it_IT", -2.5, "#,##0", "-3");
    // 0.125 is an exact binary half at the second decimal; rounding to even would give 0,12 here.
    riga("it tie 0.125", "it_IT", 0.125, "#,##0.##", "0,13");
    riga("it tie 1.0625", "it_IT", 1.0625, "#,##0.000", "1,063");
    riga("it tie 9.5 carries", "it_IT", 9.5, "#,##0", "10");
    riga("it 0.145 lies below the half", "it_IT", 0.145, "#,##0.00", "0,14");
    riga("it 1.005 lies below the half", "it_IT", 1.005, "#,##0.00", "1,00");
    // Widened, 0.15f is about 0.150000006, just over the half, so one decimal gives 0,2. The
    // double 0.15 is slightly under it.
    riga("it 0.15f lies above the half", "it_IT", double(0.15f), "#,##0.0", "0,2");
    riga("it 2.675 lies below the half", "it_IT", 2.675, "#,##0.00", "2,67");
    riga("it not a tie at this place", "it_IT", 0.125, "#,##0.#", "0,1");

    riga("en #,# 1234", "en_US", 1234, "#,#", "1,234");
    riga("en #,#.# 1234567.8", "en_US", 1234567.8, "#,#.#", "1,234,567.8");
    riga("en fixed decimals", "en_US", 12345.678, "#,##0.000", "12,345.678");
    riga("C #,#.# 1234567.8", "C", 1234567.8, "#,#.#", "1,234,567.8");
    riga("fr #,#.# 1234567.8", "fr_FR", 1234567.8, "#,#.#", QStringLiteral("1\u202F234\u202F567,8"));
    riga("de_CH #,# 1234", "de_CH", 1234, "#,#", QStringLiteral("1\u2019234"));
    // Grouped below five digits too, unlike es_ES's own number text.
    riga("es #,# 1234", "es_ES", 1234, "#,#", "1.234");
    riga("ar #,#.# 1234567.8", "ar_EG", 1234567.8, "#,#.#", QStringLiteral("1\u066C234\u066C567\u066B8"));
    riga("no grouping character", "senza", 1234567.8, "#,#.#", "1234567.8");
    // The same comma serves both roles, so the groups and the decimal look alike in the text.
    riga("grouping like decimal", "uguali", 1234567.8, "#,#.#", "1,234,567,8");
    // The character of code 0 is written like any other separator. The expected text is joined
    // from parts because a C string would end at it.
    riga("grouping of code 0", "zero", 1234, "#,#",
         QString(QStringLiteral("1") + QChar(0) + QStringLiteral("234")));
}

void TestFormatoModello::modello() {
    QFETCH(QString, locale);
    QFETCH(double, valore);
    QFETCH(QString, modello);
    QFETCH(QString, atteso);
    QCOMPARE(FormatoModello(valore, modello, Fonte(locale)), atteso);
}

void TestFormatoModello::separatoriDellaFonte() {
    // The separators given are the ones written, whatever the settings in
    // force.
    RegionaliFissate fonte(QStringLiteral("it_IT"));
    // If the pinned it_IT settings leaked into the result, this line would give 1.234,5 and fail;
    // the it_IT line below would pass either way.
    QCOMPARE(FormatoModello(1234.5, u"#,##0.0", Fonte(QStringLiteral("en_US"))), QStringLiteral("1,234.5"));
    QCOMPARE(FormatoModello(1234.5, u"#,##0.0", Fonte(QStringLiteral("it_IT"))), QStringLiteral("1.234,5"));
}

QTEST_GUILESS_MAIN(TestFormatoModello)
#include "tst_formatomodello.moc"
