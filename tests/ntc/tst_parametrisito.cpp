// ag, F0 and Tc* at a site: the cell, the interpolation in TR and in space,
// the islands and the sites the grid does not cover.
#include "confronti.h"
#include "ntc/caricamento.h"
#include "ntc/parametrisito.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

using namespace Brivona::Ntc;

// Follows a site through the two steps that give its hazard values: LocalizzaSito finds the grid
// points and their weights, or takes the island group the caller names, and InterpolaParametri
// turns that position and a return period into ag, F0 and Tc*. CalcolaParametriSito gives both
// results in one call. The tests run on the real tables, loaded once by initTestCase, and cover
// official values, sites on a point or an edge, islands, refusals, and the nearest-point search
// against a full scan. In the datum columns 0 is WGS84 and 1 is ED50.
Q_DECLARE_METATYPE(CodiceRifiuto)

namespace {

// One metre of latitude near 44 N, in degrees.
constexpr double GradiPerMetro = 1.0 / 111132.0;

struct Atteso {
    double ag, F0, Tc;
};

} // namespace

// The two tables are filled in initTestCase and only read afterwards. Tests keep pointers from
// m_reticolo.nodo(), which point into the grid's own vector, so a test that replaced m_reticolo
// would leave them dangling.
class TestParametriSito : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void valoriUfficiali_data();
    void valoriUfficiali();
    void sulNodo_data();
    void sulNodo();
    void vicinoAlNodo();
    void sulLato_data();
    void sulLato();
    void interpolazioneInTR_data();
    void interpolazioneInTR();
    void periodiVicini_data();
    void periodiVicini();
    void isole_data();
    void isole();
    void gruppoConSitoNelReticolo();
    void fuoriReticolo_data();
    void fuoriReticolo();
    void rifiuti_data();
    void rifiuti();
    void nodoAssente();
    void piuVicini();

private:
    Reticolo m_reticolo;
    TabellaIsole m_isole;
};

// If a table fails to load, the failing QVERIFY here makes Qt Test skip the other slots, so they
// need not check that the tables are filled.
void TestParametriSito::initTestCase() {
    auto r = CaricaReticolo(FileDatiNtc(NomeFileReticolo));
    QVERIFY(r.ok());
    m_reticolo = std::move(r).value();
    auto i = CaricaIsole(FileDatiNtc(NomeFileIsole));
    QVERIFY(i.ok());
    m_isole = std::move(i).value();
}

void TestParametriSito::valoriUfficiali_data() {
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    // Vertices go round the cell from the north-west: north-west, north-east, south-east,
    // south-west. IDs grow by 1 eastwards and here by 222 southwards, so 17114 is followed by
    // 17115, 17337 and 17336.
    QTest::addColumn<QList<int>>("vertici");
    QTest::addColumn<QList<double>>("valori"); // ag, F0, Tc* at the nine TR in turn
    // The official spreadsheet's values, ED50 input.
    QTest::newRow("four vertices") << 44.22468 << 7.149379 << QList<int>{17114, 17115, 17337, 17336}
                                   << QList<double>{0.03447592059, 2.489302847, 0.1983484413, //
                                                    0.04641876617, 2.476632065, 0.2182345624, //
                                                    0.05639214907, 2.482150425, 0.2308566758, //
                                                    0.06728947387, 2.468779959, 0.2457482211, //
                                                    0.07890421975, 2.47026965,  0.2554552845, //
                                                    0.09374235877, 2.464750913, 0.2651093987, //
                                                    0.1367679651,  2.471732532, 0.2851735648, //
                                                    0.1832371126,  2.485625584, 0.2998148864, //
                                                    0.2624914951,  2.501951547, 0.3186165978};
    // The south-east vertex would be 17357 + 222 = 17579, which the grid lacks; the other three
    // keep their order.
    QTest::newRow("three vertices") << 44.26113 << 8.55138 << QList<int>{17356, 17357, 17578}
                                    << QList<double>{0.01863203324, 2.573561598, 0.158376536,  //
                                                     0.02422168514, 2.543096165, 0.1867253426, //
                                                     0.02847939636, 2.550250914, 0.2056050819, //
                                                     0.03244083209, 2.563903719, 0.2221462909, //
                                                     0.03622912903, 2.583961083, 0.2463284383, //
                                                     0.04062289986, 2.588977113, 0.2746681871, //
                                                     0.05479787445, 2.615540938, 0.3055479658, //
                                                     0.06867467102, 2.685516905, 0.3270868505, //
                                                     0.09059388633, 2.75418182,  0.3463365239};
}

void TestParametriSito::valoriUfficiali() {
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QList<int>, vertici);
    QFETCH(QList<double>, valori);
    // Given in ED50, the grid's own datum, so no shift enters the comparison with the official
    // values. The empty last field means that no island group is named.
    const auto posizione = LocalizzaSito(m_reticolo, {{lat, lon}, Datum::ED50, {}});
    QVERIFY(posizione.ok());
    const PosizioneSito &p = posizione.value();
    QCOMPARE(p.fonte, Fonte::Reticolo);
    QList<int> ids;
    double pesi = 0.0;
    for (const NodoUsato &n : p.nodi) {
        ids << n.id;
        pesi += n.peso;
        const Nodo *nodo = m_reticolo.nodo(n.id);
        QVERIFY(nodo != nullptr);
        COMPARE_ESATTO(n.ed50.latitudine, nodo->ed50.latitudine);
        COMPARE_ESATTO(n.ed50.longitudine, nodo->ed50.longitudine);
        // Grid points are about 5.5 km apart.
        QVERIFY(n.distanza > 0.0 && n.distanza < 8000.0);
    }
    // Compares the order as well as the set, since valoriNodi lists its values in the order of the
    // vertices.
    QCOMPARE(ids, vertici);
    COMPARE_RELATIVO(pesi, 1.0, 1e-15); // a sum of rounded quotients
    // A cell with three vertices still gives values, but says so with one warning; a full cell
    // gives none.
    QCOMPARE(p.avvisi.size(), std::size_t(vertici.size() == 3 ? 1 : 0));
    if (vertici.size() == 3) {
        QCOMPARE(p.avvisi.front().codice, CodiceAvviso::CellaATreVertici);
    }
    // An ED50 input must come through untouched, not shifted to WGS84 and back.
    COMPARE_ESATTO(p.ed50.latitudine, lat);
    COMPARE_ESATTO(p.ed50.longitudine, lon);

    for (std::size_t k = 0; k < PeriodiTabulati.size(); ++k) {
        const auto s = InterpolaParametri(m_reticolo, m_isole, p, PeriodiTabulati[k]);
        // One position serves the nine return periods: the search in the grid does not depend on
        // TR.
        QVERIFY(s.ok());
        // The spreadsheet's distance formula is not published; the geodesic
        // on the International 1924 ellipsoid matches it within 1.5e-5.
        const qsizetype i = 3 * static_cast<qsizetype>(k);
        COMPARE_RELATIVO(s.value().valori.ag, valori[i], 1e-4);
        COMPARE_RELATIVO(s.value().valori.F0, valori[i + 1], 1e-4);
        COMPARE_RELATIVO(s.value().valori.TcStar, valori[i + 2], 1e-4);
        // One triplet for each vertex, before weighting.
        QCOMPARE(s.value().valoriNodi.size(), static_cast<std::size_t>(vertici.size()));
    }
}

void TestParametriSito::sulNodo_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("datum");
    // The first point of the file, one inside and the last one.
    QTest::newRow("13111 ED50") << 13111 << 1;
    QTest::newRow("17337 ED50") << 17337 << 1;
    QTest::newRow("35709 ED50") << 35709 << 1;
    // Given in WGS84: the shift back to ED50 lands within micrometres.
    QTest::newRow("17337 WGS84") << 17337 << 0;
}

// A site on a grid point takes the point's values, exactly at a tabulated TR.
void TestParametriSito::sulNodo() {
    QFETCH(int, id);
    QFETCH(int, datum);
    const Nodo *nodo = m_reticolo.nodo(id);
    QVERIFY(nodo != nullptr);
    Coordinate c = nodo->ed50;
    if (datum == 0) {
        // The grid stores ED50, so the point is shifted to WGS84 here and LocalizzaSito has to
        // shift it back. The result is not bit for bit the point, so the row passes only thanks to
        // the tolerance DistanzaNodo.
        c = ConvertiDatum(c, Datum::ED50, Datum::WGS84);
    }
    const auto posizione = LocalizzaSito(m_reticolo, {c, static_cast<Datum>(datum), {}});
    QVERIFY(posizione.ok());
    const PosizioneSito &p = posizione.value();
    // A single point with weight 1 replaces the cell; weighting by the inverse of the distance
    // would divide by zero here.
    QCOMPARE(p.nodi.size(), std::size_t(1));
    QCOMPARE(p.nodi.front().id, id);
    COMPARE_ESATTO(p.nodi.front().peso, 1.0);
    QVERIFY(p.nodi.front().distanza <= DistanzaNodo);
    QCOMPARE(p.avvisi.size(), std::size_t(1));
    // The caller is told that the site was taken as lying on the point.
    QCOMPARE(p.avvisi.front().codice, CodiceAvviso::SitoSuNodo);
    for (std::size_t k = 0; k < PeriodiTabulati.size(); ++k) {
        const auto s = InterpolaParametri(m_reticolo, m_isole, p, PeriodiTabulati[k]);
        QVERIFY(s.ok());
        // Exact even for the WGS84 row: with one point of weight 1 and a tabulated TR, the stored
        // numbers come back with no rounding on the way.
        COMPARE_ESATTO(s.value().valori.ag, nodo->valori[k].ag);
        COMPARE_ESATTO(s.value().valori.F0, nodo->valori[k].F0);
        COMPARE_ESATTO(s.value().valori.TcStar, nodo->valori[k].TcStar);
    }
}

// 0.5 mm from a point is on it; 2 mm away is in a cell.
void TestParametriSito::vicinoAlNodo() {
    const Nodo *nodo = m_reticolo.nodo(17337);
    QVERIFY(nodo != nullptr);
    const Coordinate c = nodo->ed50;
    // The two sites, 0.5 mm and 2 mm north of the point, lie on either side of the DistanzaNodo
    // threshold. 0.5 mm is 0.0005 / 111132, about 4.5e-9 degrees, still far above the spacing of
    // doubles near 44, about 7e-15.
    const auto vicino =
        LocalizzaSito(m_reticolo, {{c.latitudine + 0.5e-3 * GradiPerMetro, c.longitudine}, Datum::ED50, {}});
    QVERIFY(vicino.ok());
    QCOMPARE(vicino.value().nodi.size(), std::size_t(1));
    // The warning for a site on a point carries the distance in metres.
    COMPARE_RELATIVO(vicino.value().avvisi.front().valore, 0.5e-3, 1e-2); // metres per degree, to 1 %

    const auto fuori =
        LocalizzaSito(m_reticolo, {{c.latitudine + 2e-3 * GradiPerMetro, c.longitudine}, Datum::ED50, {}});
    QVERIFY(fuori.ok());
    QCOMPARE(fuori.value().nodi.size(), std::size_t(4));
    QVERIFY(fuori.value().avvisi.empty());
    // The vertex is looked up by ID because its place in the list depends on which cell was
    // chosen.
    const auto d = std::find_if(fuori.value().nodi.begin(), fuori.value().nodi.end(),
                                [](const NodoUsato &n) { return n.id == 17337; });
    QVERIFY(d != fuori.value().nodi.end());
    COMPARE_RELATIVO(d->distanza, 2e-3, 1e-2);
    // The nearest vertex carries nearly all the weight.
    QVERIFY(d->peso > 0.999);
}

void TestParametriSito::sulLato_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QList<int>>("vertici");
    // The midpoint of an edge two cells share takes the cell with the lower
    // first ID: the one above a horizontal edge, the one west of a vertical.
    QTest::newRow("horizontal edge 17337-17338") << 17337 << 17338 << QList<int>{17115, 17116, 17338, 17337};
    // The edge joins the north-east and south-east vertices of the western cell, 17114, and is the
    // western side of cell 17115. The lower first ID wins, so the answer does not depend on the
    // order of the search.
    QTest::newRow("vertical edge 17115-17337") << 17115 << 17337 << QList<int>{17114, 17115, 17337, 17336};
}

void TestParametriSito::sulLato() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QList<int>, vertici);
    const Nodo *na = m_reticolo.nodo(a);
    const Nodo *nb = m_reticolo.nodo(b);
    // Checked before the coordinates are read, since nodo() gives null for an unknown ID.
    QVERIFY(na && nb);
    // The midpoint is taken in degrees, which on the ellipsoid is very nearly, but not exactly,
    // the midpoint in metres.
    const Coordinate medio{(na->ed50.latitudine + nb->ed50.latitudine) / 2,
                           (na->ed50.longitudine + nb->ed50.longitudine) / 2};
    const auto p = LocalizzaSito(m_reticolo, {medio, Datum::ED50, {}});
    QVERIFY(p.ok());
    QList<int> ids;
    for (const NodoUsato &n : p.value().nodi) {
        ids << n.id;
    }
    QCOMPARE(ids, vertici);
    // The two ends of the edge are equally near and weigh the same.
    const auto peso = [&](int id) {
        return std::find_if(p.value().nodi.begin(), p.value().nodi.end(),
                            [id](const NodoUsato &n) { return n.id == id; })
            ->peso;
    };
    // The looser tolerance covers the gap between the middle in degrees and the middle in metres.
    COMPARE_RELATIVO(peso(a), peso(b), 1e-3);
}

void TestParametriSito::interpolazioneInTR_data() {
    QTest::addColumn<double>("TR");
    QTest::addColumn<double>("ag");
    QTest::addColumn<double>("F0");
    QTest::addColumn<double>("Tc");
    QTest::addColumn<bool>("esatto");
    // Point 13111; its columns TR 72: 0.03944, 2.5455, 0.21943 and
    // TR 101: 0.046949, 2.4898, 0.23635.
    QTest::newRow("TR 30, first column") << 30.0 << 0.026297 << 2.4951 << 0.17895 << true;
    QTest::newRow("TR 72, a column") << 72.0 << 0.03944 << 2.5455 << 0.21943 << true;
    // The top of the range: no column follows, so an interpolation that always needed an upper
    // neighbour would read past the ninth.
    QTest::newRow("TR 2475, last column") << 2475.0 << 0.17672 << 2.4342 << 0.28556 << true;
    // By hand, 40 digits: f = ln(100/72) / ln(101/72) = 0.97020...;
    // ag = exp(ln 0.03944 + ln(0.046949/0.03944) * f) = 0.046709060055925804;
    // F0 = exp(ln 2.5455 + ln(2.4898/2.5455) * f) = 2.4914200209439946;
    // Tc* = exp(ln 0.21943 + ln(0.23635/0.21943) * f) = 0.23583442296835084.
    QTest::newRow("TR 100, between 72 and 101")
        << 100.0 << 0.046709060055925804 << 2.4914200209439946 << 0.23583442296835084 << false;
}

void TestParametriSito::interpolazioneInTR() {
    QFETCH(double, TR);
    QFETCH(double, ag);
    QFETCH(double, F0);
    QFETCH(double, Tc);
    QFETCH(bool, esatto);
    const Nodo *nodo = m_reticolo.nodo(13111);
    QVERIFY(nodo != nullptr);
    // Calls the interpolation in TR by itself, on one point's nine columns, so that an error here
    // is not mixed with the weighting in space.
    const ValoriPericolosita v = InterpolaInTR(nodo->valori, TR);
    // At a tabulated TR the column must come back bit for bit. Going through a logarithm and an
    // exponential could change the last digit.
    if (esatto) {
        COMPARE_ESATTO(v.ag, ag);
        COMPARE_ESATTO(v.F0, F0);
        COMPARE_ESATTO(v.TcStar, Tc);
    } else {
        // Three logarithms, a product and an exponential: a few ulps.
        COMPARE_RELATIVO(v.ag, ag, 1e-14);
        COMPARE_RELATIVO(v.F0, F0, 1e-14);
        COMPARE_RELATIVO(v.TcStar, Tc, 1e-14);
    }
}

void TestParametriSito::periodiVicini_data() {
    QTest::addColumn<double>("TR");
    QTest::addColumn<double>("TR1");
    QTest::addColumn<double>("TR2");
    // At a tabulated period both neighbours are that period.
    QTest::newRow("30") << 30.0 << 30.0 << 30.0;
    QTest::newRow("30.1") << 30.1 << 30.0 << 50.0;
    // 474.6 stays between 201 and 475: TR is not rounded to a whole number or to the nearest
    // column. The rows 974.8 and 2474.9 test the same just below the next two columns.
    QTest::newRow("474.6") << 474.6 << 201.0 << 475.0;
    QTest::newRow("475") << 475.0 << 475.0 << 475.0;
    QTest::newRow("974.8") << 974.8 << 475.0 << 975.0;
    QTest::newRow("2474.9") << 2474.9 << 975.0 << 2475.0;
    QTest::newRow("2475") << 2475.0 << 2475.0 << 2475.0;
}

void TestParametriSito::periodiVicini() {
    QFETCH(double, TR);
    QFETCH(double, TR1);
    QFETCH(double, TR2);
    const auto s = CalcolaParametriSito(m_reticolo, m_isole, {{44.22468, 7.149379}, Datum::ED50, {}}, TR);
    QVERIFY(s.ok());
    // The TR reported is the one asked for, not one of its neighbours.
    COMPARE_ESATTO(s.value().TR, TR);
    COMPARE_ESATTO(s.value().TR1, TR1);
    COMPARE_ESATTO(s.value().TR2, TR2);
    // Every vertex interpolated in TR before the weights.
    for (std::size_t i = 0; i < s.value().posizione.nodi.size(); ++i) {
        // valoriNodi[i] belongs to posizione.nodi[i]; the two lists run in step.
        const Nodo *n = m_reticolo.nodo(s.value().posizione.nodi[i].id);
        // Fixes the order of the two interpolations: first in TR at each vertex, then in space.
        // The logarithms make the first one nonlinear, so swapping them would give slightly
        // different values.
        const ValoriPericolosita atteso = InterpolaInTR(n->valori, TR);
        COMPARE_ESATTO(s.value().valoriNodi[i].ag, atteso.ag);
        COMPARE_ESATTO(s.value().valoriNodi[i].TcStar, atteso.TcStar);
    }
}

void TestParametriSito::isole_data() {
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("gruppo");
    QTest::addColumn<double>("TR");
    QTest::addColumn<double>("ag");
    QTest::addColumn<double>("F0");
    QTest::addColumn<double>("Tc");
    QTest::addColumn<bool>("esatto");
    // WGS84 sites; the grid has no point near any of them.
    QTest::newRow("Cagliari, group 1, TR 475")
        << 39.2238 << 9.1217 << 1 << 475.0 << 0.05 << 2.88 << 0.34 << true;
    QTest::newRow("Ventotene, group 2, TR 50")
        << 40.7960 << 13.4310 << 2 << 50.0 << 0.0303 << 2.61 << 0.272 << true;
    // Between 201 (0.1056) and 475 (0.1500): exp(ln 0.1056 + ln(0.15/0.1056)
    // * ln(300/201) / ln(475/201)) = 0.12434954012049182; F0 and Tc* are the
    // same in both columns and stay so.
    QTest::newRow("Ustica, group 3, TR 300")
        << 38.7075 << 13.1797 << 3 << 300.0 << 0.12434954012049182 << 2.5 << 0.4 << false;
    QTest::newRow("Filicudi, group 4, TR 2475")
        << 38.5650 << 14.5700 << 4 << 2475.0 << 0.4077 << 2.70 << 0.400 << true;
    QTest::newRow("Stromboli, group 5, TR 30")
        << 38.7940 << 15.2110 << 5 << 30.0 << 0.0618 << 2.45 << 0.287 << true;
}

// "Tabella 2, gruppo N": the group's values, interpolated in TR like a point.
void TestParametriSito::isole() {
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(int, gruppo);
    QFETCH(double, TR);
    QFETCH(double, ag);
    QFETCH(double, F0);
    QFETCH(double, Tc);
    QFETCH(bool, esatto);
    // The group is named by the caller; the coordinates alone would be refused, as fuoriReticolo
    // shows for this same site at Cagliari.
    const auto s = CalcolaParametriSito(m_reticolo, m_isole, {{lat, lon}, Datum::WGS84, gruppo}, TR);
    QVERIFY(s.ok());
    const ParametriSito &p = s.value();
    QCOMPARE(p.posizione.fonte, Fonte::Tabella2);
    QCOMPARE(p.posizione.gruppoIsole, gruppo);
    // Values from an island group use no grid points, so both lists stay empty.
    QVERIFY(p.posizione.nodi.empty());
    QVERIFY(p.valoriNodi.empty());
    QVERIFY(p.posizione.avvisi.empty());
    COMPARE_ESATTO(p.posizione.wgs84.latitudine, lat);
    // Exact in the Ustica row too, where TR falls between two columns that both hold 2.5.
    // Logarithm and exponential round, so exp(ln 2.5) may miss 2.5 by an ulp; equal columns must
    // give their value unchanged.
    COMPARE_ESATTO(p.valori.F0, F0);
    COMPARE_ESATTO(p.valori.TcStar, Tc);
    if (esatto) {
        COMPARE_ESATTO(p.valori.ag, ag);
    } else {
        COMPARE_RELATIVO(p.valori.ag, ag, 1e-14); // logarithms: a few ulps
    }
}

// Naming a group for a site inside the grid uses the group, with a warning.
void TestParametriSito::gruppoConSitoNelReticolo() {
    // The site is inside the grid and would be accepted without a group, so this shows that the
    // named group takes precedence.
    const auto s = CalcolaParametriSito(m_reticolo, m_isole, {{42.3499, 13.3995}, Datum::WGS84, 1}, 475.0);
    QVERIFY(s.ok());
    QCOMPARE(s.value().posizione.fonte, Fonte::Tabella2);
    QCOMPARE(s.value().posizione.avvisi.size(), std::size_t(1));
    QCOMPARE(s.value().posizione.avvisi.front().codice, CodiceAvviso::GruppoIsoleConSitoNelReticolo);
    // The warning carries the number of the group used.
    COMPARE_ESATTO(s.value().posizione.avvisi.front().valore, 1.0);
    // 0.05 is the ag of group 1 at 475 years, the same as in the Cagliari row of isole_data, so
    // the value does come from the group.
    COMPARE_ESATTO(s.value().valori.ag, 0.05);
}

void TestParametriSito::fuoriReticolo_data() {
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("datum");
    // Refused although group 1 covers it: the group is not picked from the coordinates, the caller
    // has to name it.
    QTest::newRow("Cagliari") << 39.2238 << 9.1217 << 0;
    QTest::newRow("Lampedusa") << 35.5016 << 12.6045 << 0;
    QTest::newRow("Tyrrhenian Sea") << 40.0 << 11.0 << 0;
    QTest::newRow("Paris") << 48.85 << 2.35 << 0;
    QTest::newRow("0 N 0 E") << 0.0 << 0.0 << 0;
    // -90 is a valid latitude, so the answer is FuoriReticolo and not Coordinate. The cosine that
    // scales longitudes is practically zero here, which puts the search to a hard test.
    QTest::newRow("South Pole") << -90.0 << 0.0 << 0;
    // Inside the square of the cell 17356 but in the half its missing
    // vertex 17579 would cover.
    QTest::newRow("the missing half of a cell") << 44.255263 << 8.571979 << 1;
}

void TestParametriSito::fuoriReticolo() {
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(int, datum);
    const auto s =
        CalcolaParametriSito(m_reticolo, m_isole, {{lat, lon}, static_cast<Datum>(datum), {}}, 475.0);
    QVERIFY(!s.ok());
    QCOMPARE(s.error().codice, CodiceRifiuto::FuoriReticolo);
}

void TestParametriSito::rifiuti_data() {
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("datum");
    QTest::addColumn<int>("gruppo"); // 0: none
    QTest::addColumn<double>("TR");
    QTest::addColumn<CodiceRifiuto>("codice");
    QTest::addColumn<double>("valore");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 29.9 and 2475.5 lie just outside the tabulated range of 30 to 2475 years, where there is no
    // column to interpolate from. Values beyond the table are refused, not extrapolated or moved
    // to the nearest end.
    QTest::newRow("TR 29.9") << 42.35 << 13.4 << 0 << 0 << 29.9 << CodiceRifiuto::PeriodoRitorno << 29.9;
    QTest::newRow("TR 2475.5") << 42.35 << 13.4 << 0 << 0 << 2475.5 << CodiceRifiuto::PeriodoRitorno
                               << 2475.5;
    // The range of TR holds for the island groups as well, which have the same nine columns.
    QTest::newRow("TR 2475.5 on an island")
        << 39.22 << 9.12 << 0 << 1 << 2475.5 << CodiceRifiuto::PeriodoRitorno << 2475.5;
    QTest::newRow("TR NaN") << 42.35 << 13.4 << 0 << 0 << nan << CodiceRifiuto::PeriodoRitorno << nan;
    QTest::newRow("latitude 91") << 91.0 << 13.4 << 0 << 0 << 475.0 << CodiceRifiuto::Coordinate << 91.0;
    QTest::newRow("longitude NaN") << 42.35 << nan << 0 << 0 << 475.0 << CodiceRifiuto::Coordinate << nan;
    // Given in ED50, so the range of the coordinates is checked for that datum too and not just
    // before a shift from WGS84.
    QTest::newRow("longitude 181") << 42.35 << 181.0 << 1 << 0 << 475.0 << CodiceRifiuto::Coordinate << 181.0;
    QTest::newRow("group 6") << 39.22 << 9.12 << 0 << 6 << 475.0 << CodiceRifiuto::GruppoIsole << 6.0;
    QTest::newRow("group -1") << 39.22 << 9.12 << 0 << -1 << 475.0 << CodiceRifiuto::GruppoIsole << -1.0;
    // The coordinates are good and the refusal names the datum, carrying its number as the value.
    QTest::newRow("datum 2") << 42.35 << 13.4 << 2 << 0 << 475.0 << CodiceRifiuto::Datum << 2.0;
}

void TestParametriSito::rifiuti() {
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(int, datum);
    QFETCH(int, gruppo);
    QFETCH(double, TR);
    QFETCH(CodiceRifiuto, codice);
    QFETCH(double, valore);
    Sito sito{{lat, lon}, static_cast<Datum>(datum), {}};
    // 0 in the column leaves the group unset, so these rows cannot test 0 as a group number.
    if (gruppo != 0) {
        sito.gruppoIsole = gruppo;
    }
    const auto s = CalcolaParametriSito(m_reticolo, m_isole, sito, TR);
    QVERIFY(!s.ok());
    QCOMPARE(s.error().codice, codice);
    // A NaN keeps its meaning whatever its sign and payload bits, which COMPARE_ESATTO would
    // compare, so here it is enough that the value is a NaN.
    if (std::isnan(valore)) {
        QVERIFY(std::isnan(s.error().valore));
    } else {
        COMPARE_ESATTO(s.error().valore, valore);
    }
}

// A position found on one grid, interpolated on another that lacks its
// points (or a table that lacks the group): refused, not read past.
void TestParametriSito::nodoAssente() {
    const auto p = LocalizzaSito(m_reticolo, {{44.22468, 7.149379}, Datum::ED50, {}});
    QVERIFY(p.ok());
    // The position holds IDs and not pointers into the grid it came from, so it can be handed to
    // another grid; the IDs are looked up again there, and an empty grid has none of them.
    const auto s = InterpolaParametri(Reticolo(), m_isole, p.value(), 475.0);
    QVERIFY(!s.ok());
    QCOMPARE(s.error().codice, CodiceRifiuto::NodoAssente);
    // The value is the first vertex missing, in the order of the cell.
    COMPARE_ESATTO(s.error().valore, 17114.0);

    // LocalizzaSito is not given the table of the islands: it accepts group 2 from its number
    // alone. Whether the table has that group shows only in InterpolaParametri.
    const auto isola = LocalizzaSito(m_reticolo, {{39.22, 9.12}, Datum::WGS84, 2});
    QVERIFY(isola.ok());
    const auto senzaTabella = InterpolaParametri(m_reticolo, TabellaIsole(), isola.value(), 475.0);
    QVERIFY(!senzaTabella.ok());
    QCOMPARE(senzaTabella.error().codice, CodiceRifiuto::GruppoIsole);
}

// The bucket search finds the same four points as a look at every point,
// inside the grid, at its edges and far outside it.
void TestParametriSito::piuVicini() {
    const std::vector<Nodo> &nodi = m_reticolo.nodi();
    // A fixed seed gives the same sites on each run, so a failure can be reproduced.
    std::uint64_t seme = 12345;
    const auto casuale = [&seme](double da, double a) {
        // A 64-bit linear congruential step; unsigned overflow wraps and is part of the method.
        // The top 53 bits divided by 2^53 = 9007199254740992 give a number from 0 up to but not
        // including 1, which is then stretched between da and a.
        seme = seme * 6364136223846793005ull + 1442695040888963407ull;
        return da + (a - da) * static_cast<double>(seme >> 11) / 9007199254740992.0;
    };
    for (int prova = 0; prova < 2000; ++prova) {
        // The first 1800 sites fall in a box around Italy, the other 200 over most of the globe.
        // In a braced list the latitude is drawn before the longitude, which keeps the sequence
        // the same with any compiler.
        const Coordinate p = prova < 1800 ? Coordinate{casuale(36.0, 47.5), casuale(6.0, 19.0)}
                                          : Coordinate{casuale(-80.0, 80.0), casuale(-170.0, 170.0)};
        // A degree of longitude shrinks with the cosine of the latitude. The scale is taken at the
        // site and not at each point, so a different choice here could order the neighbours
        // differently from PiuVicini.
        const double kx = std::cos(p.latitudine * std::numbers::pi / 180.0);
        std::vector<std::pair<double, int>> tutti;
        tutti.reserve(nodi.size());
        for (const Nodo &n : nodi) {
            const double dx = (n.ed50.longitudine - p.longitudine) * kx;
            const double dy = n.ed50.latitudine - p.latitudine;
            // Squared distance in degrees, enough for ordering. With the ID second in the pair,
            // points at equal distance are ordered by the lower ID.
            tutti.emplace_back(dx * dx + dy * dy, n.id);
        }
        // Sorts just the four smallest to the front, which is cheaper than a full sort repeated
        // for 2000 sites.
        std::partial_sort(tutti.begin(), tutti.begin() + 4, tutti.end());
        const std::vector<const Nodo *> trovati = m_reticolo.PiuVicini(p, 4);
        QCOMPARE(trovati.size(), std::size_t(4));
        for (std::size_t i = 0; i < 4; ++i) {
            // The order is compared too: PiuVicini must return the points from the nearest
            // outwards.
            QCOMPARE(trovati[i]->id, tutti[i].second);
        }
    }
}

QTEST_GUILESS_MAIN(TestParametriSito)
#include "tst_parametrisito.moc"
