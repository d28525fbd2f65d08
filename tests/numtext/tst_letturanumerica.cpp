/*
 * Checks how LetturaNumerica turns text into a double, comparing each result with the value in its
 * row. Qt Test fills a table from each data function, then calls the test function of the same
 * name once per row. The short texts pin the grammar and the limits of the double range. The long
 * ones, built around runs of 1048576 characters, pin that length changes neither the rules nor the
 * rounding. The rows share no state.
 */
#include "numtext/fonti.h"
#include "numtext/lettura.h"

#include <QTest>

#include <limits>

using namespace Brivona;
using Brivona::Prove::Esatto;

class TestLetturaNumerica : public QObject {
    Q_OBJECT
private slots:
    void lettura_data();
    void lettura();
    void testiLunghi_data();
    void testiLunghi();
};

void TestLetturaNumerica::lettura_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<double>("atteso");
    const double inf = std::numeric_limits<double>::infinity();

    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("integer") << "12" << 12.0;
    QTest::newRow("decimal") << "1234567.8" << 1234567.8;
    QTest::newRow("leading blanks") << "   12" << 12.0;
    QTest::newRow("blanks inside") << "1 2 3" << 123.0;
    QTest::newRow("tab and line feed anywhere") << "\t-\n1\t.\n5" << -1.5;
    QTest::newRow("carriage return ends it") << "\r5" << 0.0;
    QTest::newRow("no-break space ends it") << QStringLiteral("1\u00A02") << 1.0;
    QTest::newRow("plus sign") << "+5" << 5.0;
    QTest::newRow("minus sign") << "-0.3" << -0.3;
    QTest::newRow("two signs") << "+-5" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("minus zero reads as zero") << "-0" << 0.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("minus point first") << "-.25" << -0.25;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("trailing point") << "7." << 7.0;
    QTest::newRow("second point ends it") << "1.2.3" << 1.2;
    QTest::newRow("comma is no decimal mark") << "1,5" << 1.0;
    QTest::newRow("letters after") << "12abc" << 12.0;
    QTest::newRow("letters only") << "abc" << 0.0;
    QTest::newRow("no radix prefix") << "0x10" << 0.0;
    QTest::newRow("exponent E") << "1.5E3" << 1500.0;
    QTest::newRow("exponent e") << "2e-2" << 0.02;
    QTest::newRow("exponent D") << "1D3" << 1000.0;
    QTest::newRow("exponent d with plus") << "1d+3" << 1000.0;
    QTest::newRow("exponent with blanks") << "1 E - 2" << 0.01;
    // An exponent mark counts only when a digit follows it, after an optional sign. Otherwise it
    // is dropped and the mantissa stands: 4E and 4E+x both give 4.
    QTest::newRow("exponent without digits") << "4E" << 4.0;
    QTest::newRow("exponent sign without digits") << "4E+x" << 4.0;
    QTest::newRow("exponent without mantissa") << "E5" << 0.0;
    QTest::newRow("exponent ends at a point") << "1E2.5" << 100.0;
    QTest::newRow("leading zeros") << "000123.4500" << 123.45;
    QTest::newRow("zero fraction") << "0.000" << 0.0;
    QTest::newRow("largest double") << "1.7976931348623157E308" << std::numeric_limits<double>::max();
    QTest::newRow("overflow") << "1E400" << inf;
    QTest::newRow("negative overflow") << "-1E400" << -inf;
    QTest::newRow("just past the largest") << "1.8E308" << inf;
    QTest::newRow("smallest subnormal")
        << "4.9406564584124654E-324" << std::numeric_limits<double>::denorm_min();
    QTest::newRow("underflow") << "1E-400" << 0.0;
    // The exponent has more digits than a 64-bit integer can hold, so one that wrapped round could
    // give a finite number here.
    QTest::newRow("huge exponent") << "1E99999999999999999999999" << inf;
    QTest::newRow("huge negative exponent") << "-1E-99999999999999999999999" << 0.0;
    // Correctly rounded: 2^53 + 1 is a tie that goes to even.
    QTest::newRow("tie to even") << "9007199254740993" << 9007199254740992.0;
    // The mantissa decides: with no nonzero digit the result is 0, however large the exponent,
    // where multiplying by an infinite power of ten would give NaN.
    QTest::newRow("zero mantissa huge exponent") << "0E999999" << 0.0;
}

void TestLetturaNumerica::lettura() {
    QFETCH(QString, testo);
    QFETCH(double, atteso);
    // QCOMPARE on bare doubles allows a small relative error, which would hide a wrong last bit,
    // so both sides go through Esatto.
    QCOMPARE(Esatto(LetturaNumerica(testo)), Esatto(atteso));
}

void TestLetturaNumerica::testiLunghi_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<double>("atteso");
    const double inf = std::numeric_limits<double>::infinity();
    const int mega = 1 << 20;

    QTest::newRow("a million digits") << QString(mega, QLatin1Char('7')) << inf;
    QTest::newRow("a million leading zeros")
        << QString(mega, QLatin1Char('0')) + QStringLiteral("42.5") << 42.5;
    QTest::newRow("a million fraction zeros")
        << QStringLiteral("0.") + QString(mega, QLatin1Char('0')) + QStringLiteral("1") << 0.0;
    // After 1048576 zeros the digits 15 stand for 1.5E-1048577, and the exponent 1048577 brings
    // that back to 1.5. Neither part may underflow or overflow before the two are combined.
    QTest::newRow("fraction zeros made up by the exponent")
        << QStringLiteral("0.") + QString(mega, QLatin1Char('0')) + QStringLiteral("15E1048577") << 1.5;
    // A digit far past the ones kept still decides the rounding of a tie.
    QTest::newRow("far digit breaks the tie")
        << QStringLiteral("9007199254740993") + QString(mega, QLatin1Char('0')) + QStringLiteral("1E-1048577")
        << 9007199254740994.0;
    QTest::newRow("a million blanks") << QString(mega, QLatin1Char(' ')) + QStringLiteral("3") << 3.0;
    QTest::newRow("a million signs") << QString(mega, QLatin1Char('-')) << 0.0;
    QTest::newRow("a million points") << QString(mega, QLatin1Char('.')) << 0.0;
    QTest::newRow("a million exponent digits")
        << QStringLiteral("1E") + QString(mega, QLatin1Char('9')) << inf;
    QString rumore(mega, Qt::Uninitialized);
    // The remainder is at most 0xD7FE, so the codes lie between 1 and 0xD7FF, without NUL or
    // surrogates. The first is 13 + 1 = 14, a control character that ends the reading at once with
    // 0. The product passes the range of a 32-bit int, hence the 64-bit factor.
    for (int i = 0; i < mega; ++i)
        rumore[i] = QChar(static_cast<char16_t>((qint64{i} * 7919 + 13) % 0xD7FF + 1));
    QTest::newRow("a million characters of noise") << rumore << 0.0;
}

void TestLetturaNumerica::testiLunghi() {
    QFETCH(QString, testo);
    QFETCH(double, atteso);
    QCOMPARE(Esatto(LetturaNumerica(testo)), Esatto(atteso));
}

QTEST_GUILESS_MAIN(TestLetturaNumerica)
#include "tst_letturanumerica.moc"
