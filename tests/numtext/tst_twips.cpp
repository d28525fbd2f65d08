// Twips and pixels: the window sizes at the usual resolutions, halves rounded
// away from zero, and the unrounded lengths.
#include "numtext/twips.h"

#include <QTest>

using namespace Brivona;

// The layout constants are sized at compile time.
static_assert(TwipsInPixel(1440, 96) == 96);
// Both functions must stay constexpr for these two lines to compile. An inch is 1440 twips, so at
// 96 dpi a pixel is 1440 / 96 = 15 twips and 96 pixels are 1440.
static_assert(PixelInTwips(96, 96) == 1440);

// Each slot named with _data fills the table for the slot without that ending, which Qt Test then
// runs once per row. The rounded conversions, the unrounded ones and the rounding function have
// separate tables, so a failure shows whether the quotient or the rounding is off.
class TestTwips : public QObject {
    Q_OBJECT
private slots:
    void twipsInPixel_data();
    void twipsInPixel();
    void pixelInTwips_data();
    void pixelInTwips();
    void esatti_data();
    void esatti();
    void arrotonda_data();
    void arrotonda();
};

void TestTwips::twipsInPixel_data() {
    QTest::addColumn<double>("twips");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("atteso");
    QTest::newRow("document width at 96 dpi") << 11775.0 << 96.0 << 785;
    QTest::newRow("document height at 96 dpi") << 7950.0 << 96.0 << 530;
    QTest::newRow("one inch at 96 dpi") << 1440.0 << 96.0 << 96;
    QTest::newRow("one inch at 144 dpi") << 1440.0 << 144.0 << 144;
    QTest::newRow("chart width at 96 dpi") << 7935.0 << 96.0 << 529;
    // 7935 * 144 / 1440 = 793.5, which goes up to 794. In the next row 11775 * 120 / 1440 = 981.25
    // goes down to 981.
    QTest::newRow("chart width at 144 dpi, a half up") << 7935.0 << 144.0 << 794;
    QTest::newRow("document width at 120 dpi, a quarter down") << 11775.0 << 120.0 << 981;
    QTest::newRow("half a pixel up") << 5.0 << 144.0 << 1;
    QTest::newRow("below a half down") << 4.0 << 144.0 << 0;
    QTest::newRow("above a half up") << 7.0 << 144.0 << 1;
    // -5 * 144 / 1440 = -0.5 must give -1, the mirror image of the positive row. Adding a half and
    // taking the floor would give 0 here, and -793 instead of -794 in the next row.
    QTest::newRow("negative half away from zero") << -5.0 << 144.0 << -1;
    QTest::newRow("negative chart width at 144 dpi") << -7935.0 << 144.0 << -794;
    QTest::newRow("zero") << 0.0 << 96.0 << 0;
    QTest::newRow("fractional resolution, a half up") << 1440.0 << 137.5 << 138;
    QTest::newRow("fractional twips, a half up") << 7.5 << 96.0 << 1;
}

void TestTwips::twipsInPixel() {
    QFETCH(double, twips);
    QFETCH(double, dpi);
    QFETCH(int, atteso);
    QCOMPARE(TwipsInPixel(twips, dpi), atteso);
}

void TestTwips::pixelInTwips_data() {
    QTest::addColumn<double>("pixel");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("atteso");
    QTest::newRow("document width at 96 dpi") << 785.0 << 96.0 << 11775;
    QTest::newRow("one pixel at 96 dpi") << 1.0 << 96.0 << 15;
    QTest::newRow("one pixel at 144 dpi") << 1.0 << 144.0 << 10;
    // 1440 / 576 = 2.5 twips, rounded to 3; rounding to even would give 2.
    QTest::newRow("one pixel at 576 dpi, a half up") << 1.0 << 576.0 << 3;
    QTest::newRow("one pixel at 100 dpi, down") << 1.0 << 100.0 << 14;
    QTest::newRow("negative half away from zero") << -1.0 << 576.0 << -3;
}

void TestTwips::pixelInTwips() {
    QFETCH(double, pixel);
    QFETCH(double, dpi);
    QFETCH(int, atteso);
    QCOMPARE(PixelInTwips(pixel, dpi), atteso);
}

void TestTwips::esatti_data() {
    QTest::addColumn<bool>("inPixel");
    QTest::addColumn<double>("valore");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("atteso");
    // The first column picks the direction: true turns twips into pixels, false pixels into twips.
    // The expected value is a double both ways, since a half such as 793.5 must survive.
    QTest::newRow("marker 150 twips at 96 dpi") << true << 150.0 << 96.0 << 10.0;
    QTest::newRow("marker 75 twips at 96 dpi") << true << 75.0 << 96.0 << 5.0;
    QTest::newRow("7935 twips at 144 dpi keeps the half") << true << 7935.0 << 144.0 << 793.5;
    QTest::newRow("one pixel at 120 dpi") << false << 1.0 << 120.0 << 12.0;
    QTest::newRow("one pixel at 100 dpi") << false << 1.0 << 100.0 << 14.4;
    QTest::newRow("window left at 96 dpi") << false << 37.0 << 96.0 << 555.0;
}

void TestTwips::esatti() {
    QFETCH(bool, inPixel);
    QFETCH(double, valore);
    QFETCH(double, dpi);
    QFETCH(double, atteso);
    // Exact: both sides are the one correctly rounded quotient.
    QCOMPARE(inPixel ? TwipsInPixelEsatti(valore, dpi) : PixelInTwipsEsatti(valore, dpi), atteso);
}

void TestTwips::arrotonda_data() {
    QTest::addColumn<double>("valore");
    QTest::addColumn<int>("atteso");
    QTest::newRow("half") << 0.5 << 1;
    // This is the largest double below 0.5. Adding 0.5 to it rounds to exactly 1.0, so truncating
    // the value plus a half would give 1 here instead of 0.
    QTest::newRow("just below a half") << 0.49999999999999994 << 0;
    QTest::newRow("negative just below a half") << -0.49999999999999994 << 0;
    QTest::newRow("one and a half") << 1.5 << 2;
    QTest::newRow("two and a half away from zero, not to even") << 2.5 << 3;
    QTest::newRow("negative two and a half") << -2.5 << -3;
    QTest::newRow("negative below a half") << -2.4 << -2;
    QTest::newRow("whole") << 785.0 << 785;
}

void TestTwips::arrotonda() {
    QFETCH(double, valore);
    QFETCH(int, atteso);
    QCOMPARE(ArrotondaLunghezza(valore), atteso);
}

QTEST_GUILESS_MAIN(TestTwips)
#include "tst_twips.moc"
