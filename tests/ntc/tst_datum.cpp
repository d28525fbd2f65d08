// The shift between WGS84 and ED50.
#include "confronti.h"
#include "ntc/datum.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <numbers>

using namespace Brivona::Ntc;

namespace {

// Distance on a sphere of 6371 km: within 0.5 % of the ellipsoid's, which
// is plenty to tell 1 mm or 130 m apart.
double Metri(const Coordinate &a, const Coordinate &b) {
    constexpr double R = 6371000.0;
    constexpr double rad = std::numbers::pi / 180.0;
    const double dy = (b.latitudine - a.latitudine) * rad;
    const double dx = (b.longitudine - a.longitudine) * rad * std::cos(a.latitudine * rad);
    return R * std::hypot(dx, dy);
}

} // namespace

class TestDatum : public QObject {
    Q_OBJECT

private slots:
    void andataRitorno_data();
    void andataRitorno();
    void stessoDatum();
    void coordinateRifiutate_data();
    void coordinateRifiutate();
};

void TestDatum::andataRitorno_data() {
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    // From the Alps to Lampedusa, the ends of the grid and the middle.
    QTest::newRow("L'Aquila") << 42.3499 << 13.3995;
    QTest::newRow("Aosta") << 45.7370 << 7.3206;
    QTest::newRow("Trieste") << 45.6495 << 13.7768;
    QTest::newRow("Lecce") << 40.3529 << 18.1743;
    QTest::newRow("Cagliari") << 39.2238 << 9.1217;
    QTest::newRow("Lampedusa") << 35.5016 << 12.6045;
    QTest::newRow("Vipiteno") << 46.8930 << 11.4330;
}

// WGS84 -> ED50 moves a site 125 to 146 m across Italy, towards the north-east in ED50
// figures; back to WGS84 it lands where it started.
void TestDatum::andataRitorno() {
    QFETCH(double, lat);
    QFETCH(double, lon);
    const Coordinate wgs84{lat, lon};
    const Coordinate ed50 = ConvertiDatum(wgs84, Datum::WGS84, Datum::ED50);
    const double spostamento = Metri(wgs84, ed50);
    QVERIFY2(spostamento > 120.0 && spostamento < 150.0, QByteArray::number(spostamento));
    QVERIFY(ed50.latitudine > wgs84.latitudine);
    QVERIFY(ed50.longitudine > wgs84.longitudine);

    const Coordinate ritorno = ConvertiDatum(ed50, Datum::ED50, Datum::WGS84);
    QVERIFY2(Metri(wgs84, ritorno) < 1e-3, QByteArray::number(Metri(wgs84, ritorno)));

    // And the other way round, from ED50 figures of an older report.
    const Coordinate wgs84DaEd50 = ConvertiDatum(wgs84, Datum::ED50, Datum::WGS84);
    const double indietro = Metri(wgs84, wgs84DaEd50);
    QVERIFY2(indietro > 120.0 && indietro < 150.0, QByteArray::number(indietro));
    const Coordinate ed50Ritorno = ConvertiDatum(wgs84DaEd50, Datum::WGS84, Datum::ED50);
    QVERIFY2(Metri(wgs84, ed50Ritorno) < 1e-3, QByteArray::number(Metri(wgs84, ed50Ritorno)));
}

void TestDatum::stessoDatum() {
    const Coordinate c{42.3499, 13.3995};
    for (const Datum d : {Datum::WGS84, Datum::ED50}) {
        const Coordinate r = ConvertiDatum(c, d, d);
        COMPARE_ESATTO(r.latitudine, c.latitudine);
        COMPARE_ESATTO(r.longitudine, c.longitudine);
    }
}

void TestDatum::coordinateRifiutate_data() {
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("da");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("latitude 90.5") << 90.5 << 13.0 << 0;
    QTest::newRow("longitude -180.5") << 42.0 << -180.5 << 0;
    QTest::newRow("latitude NaN") << nan << 13.0 << 0;
    QTest::newRow("longitude infinite") << 42.0 << inf << 1;
    QTest::newRow("datum 2") << 42.0 << 13.0 << 2;
}

// NaN coordinates, never a point somewhere else.
void TestDatum::coordinateRifiutate() {
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(int, da);
    const Coordinate c{lat, lon};
    QCOMPARE(CoordinateValide(c), da == 2);
    const Coordinate r = ConvertiDatum(c, static_cast<Datum>(da), da == 0 ? Datum::ED50 : Datum::WGS84);
    QVERIFY(std::isnan(r.latitudine));
    QVERIFY(std::isnan(r.longitudine));
}

QTEST_GUILESS_MAIN(TestDatum)
#include "tst_datum.moc"
