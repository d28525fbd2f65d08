/*
 * Checks the conversion of a number to text with a given count of significant digits, under
 * several regional settings, and the base 10 logarithm with its floor at -20. Both tests are
 * tables of inputs and expected results, and both compare text, so a difference in the last bit or
 * a single space fails.
 */
#include "numtext/fonti.h"
#include "numtext/formato.h"

#include <QTest>

#include <bit>
#include <cstdint>

using namespace Brivona;
using Brivona::Prove::Esatto;
using Brivona::Prove::Fonte;

class TestFormatoCifre : public QObject {
    Q_OBJECT
private slots:
    void logaritmo10_data();
    void logaritmo10();
    void cifre_data();
    void cifre();
};

void TestFormatoCifre::logaritmo10_data() {
    QTest::addColumn<double>("valore");
    QTest::addColumn<double>("atteso");
    // This is what ln(1000) / ln(10) gives in double precision, one step below 3, whereas a direct
    // log10 gives 3. The row holds the function to the former.
    QTest::newRow("1000 falls just short of 3") << 1000.0 << 2.9999999999999996;
    QTest::newRow("10") << 10.0 << 1.0;
    QTest::newRow("1") << 1.0 << 0.0;
    QTest::newRow("0.15") << 0.15 << -0.8239087409443187;
    QTest::newRow("2e-20 takes the logarithm") << 2e-20 << -19.698970004336015;
    // Below 1e-20 the result stays at -20, which also covers zero and negative numbers, where a
    // logarithm would give minus infinity or NaN.
    QTest::newRow("just below 1e-20") << 9.9999999999999e-21 << -20.0;
    QTest::newRow("tiny") << 5e-300 << -20.0;
    QTest::newRow("zero") << 0.0 << -20.0;
    QTest::newRow("negative zero") << -0.0 << -20.0;
    QTest::newRow("negative") << -1000.0 << -20.0;
}

void TestFormatoCifre::logaritmo10() {
    QFETCH(double, valore);
    QFETCH(double, atteso);
    // QCOMPARE on doubles allows a small relative difference and would take 3 for
    // 2.9999999999999996. Comparing 17-digit texts makes the check exact.
    QCOMPARE(Esatto(Logaritmo10(valore)), Esatto(atteso));
}

void TestFormatoCifre::cifre_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("cifre");
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("atteso");

    const auto riga = [](const char *nome, const char *locale, int cifre, double valore,
                         const QString &atteso) {
        QTest::newRow(nome) << QString::fromLatin1(locale) << cifre << valore << atteso;
    };

    // The worked table, values as the program passes them (single precision widened).
    riga("it 0", "it_IT", 3, 0.0, " 0");
    riga("it 0.15", "it_IT", 3, double(0.15f), " 0,150");
    riga("it 1.5", "it_IT", 3, double(1.5f), " 1,50");
    riga("it 2.5", "it_IT", 3, double(2.5f), " 2,50");
    riga("it 12345.678", "it_IT", 3, double(12345.678f), " 12.346");
    riga("it -0.3", "it_IT", 3, double(-0.3f), "-0,300");
    riga("it 1", "it_IT", 3, 1.0, " 1,00");
    riga("it 1000", "it_IT", 3, 1000.0, " 1.000");
    // The decimals are settled before rounding: two integer digits leave one decimal, and 99.96
    // then rounds up to 100,0 with four digits shown.
    riga("it 99.96", "it_IT", 3, double(99.96f), " 100,0");
    riga("it 0.00012345", "it_IT", 3, double(0.00012345f), " 0,000123");
    riga("it 5e-20", "it_IT", 3, double(5e-20f), " 0");
    // Around the edges.
    riga("it 999.4", "it_IT", 3, double(999.4f), " 999");
    riga("it 0.999", "it_IT", 3, double(0.999f), " 0,999");
    riga("it 99.9", "it_IT", 3, double(99.9f), " 99,9");
    // Counted as one integer digit, this would keep two decimals and read 10,00.
    riga("it 9.999999 counts two digits", "it_IT", 3, 9.999999, " 10,0");
    // Leading zeros do not count as digits, so 21 decimals are needed to show three. The next row,
    // 1e-20, is already written as plain zero.
    riga("it 1e-19", "it_IT", 3, 1e-19, " 0,000000000000000000100");
    riga("it 1e-20", "it_IT", 3, 1e-20, " 0");
    riga("it negative zero", "it_IT", 3, -0.0, " 0");
    riga("it -12345.678", "it_IT", 3, -12345.678, "-12.346");
    riga("it 1234567 grouped", "it_IT", 3, 1234567.0, " 1.234.567");
    // One digit leaves no decimals at 1, yet the separator stays, unlike 1000 with three digits,
    // which ends without one.
    riga("it one digit at exactly 1", "it_IT", 1, 1.0, " 1,");
    riga("it five digits", "it_IT", 5, double(0.5833333f), " 0,58333");
    // 0.03125 is exact in binary, so at four decimals it is a true tie. Rounding half to even
    // would give 0,0312.
    riga("it tie halves away", "it_IT", 3, 0.03125, " 0,0313");

    riga("en 0.15", "en_US", 3, double(0.15f), " 0.150");
    riga("en 12345.678", "en_US", 3, double(12345.678f), " 12,346");
    riga("en 99.96", "en_US", 3, double(99.96f), " 100.0");
    riga("fr 12345.678", "fr_FR", 3, double(12345.678f), QStringLiteral(" 12\u202F346"));
    riga("de_CH 0.15", "de_CH", 3, double(0.15f), " 0.150");
    riga("ar 1.5", "ar_EG", 3, 1.5, QStringLiteral(" 1\u066B50"));
    riga("no grouping 12345.678", "senza", 3, 12345.678, " 12346");
}

void TestFormatoCifre::cifre() {
    QFETCH(QString, locale);
    QFETCH(int, cifre);
    QFETCH(double, valore);
    QFETCH(QString, atteso);
    QCOMPARE(FormatoCifre(static_cast<std::int16_t>(cifre), valore, Fonte(locale)), atteso);
}

QTEST_GUILESS_MAIN(TestFormatoCifre)
#include "tst_formatocifre.moc"
