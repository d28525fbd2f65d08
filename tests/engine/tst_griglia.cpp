// Period grid, corner-period merging and the curve.
#include "engine/griglia.h"
#include "engine/statospettro.h"
#include "esatto.h"

#include <QtTest>

#include <limits>

using namespace Brivona;

namespace {

StatoSpettro statoPer(int suolo, float q = 1.5f) {
    StatoSpettro stato;
    ParametriSuolo(stato, suolo);
    AccelerazioneZona(stato, 1);
    stato.q = q;
    return stato;
}

// "%.9g" texts of a curve's periods, one blank between them.
QByteArray testiDi(const std::vector<float> &v) {
    QByteArrayList parti;
    for (const float x : v) {
        parti << testo9(x);
    }
    return parti.join(' ');
}

std::vector<float> vettore(const QList<float> &l) {
    return std::vector<float>(l.begin(), l.end());
}

// The uniform grid of 21 periods with step 0.2 s, as the engine builds it.
std::vector<float> griglia21() {
    StatoSpettro stato = statoPer(3); // "D": every corner is already a grid period
    stato.NumPunti = 21;
    CalcolaSpettro(stato);
    return stato.vT;
}

} // namespace

class TestGriglia : public QObject {
    Q_OBJECT

private slots:
    void periodiDellaCurva_data();
    void periodiDellaCurva();
    void conteggi_data();
    void conteggi();
    void invarianti_data();
    void invarianti();
    void ultimoPeriodo_data();
    void ultimoPeriodo();
    void curvaGrande();
    void ricalcoloNonAccumula();
    void cercaIndice_data();
    void cercaIndice();
    void cercaIndiceFuoriIntervallo_data();
    void cercaIndiceFuoriIntervallo();
    void inserisciOrdinato_data();
    void inserisciOrdinato();
    void inserisciOrdinatoPieno();
};

void TestGriglia::periodiDellaCurva_data() {
    QTest::addColumn<int>("suolo");
    QTest::addColumn<int>("numPunti");
    QTest::addColumn<QByteArray>("periodi");
    // 20 intervals, step 0.2: 2*0.2 and 10*0.2 round to exactly the float
    // 0.4 and 2.0, so for soil "A" only TB goes in; the tenth grid period is
    // 1.80000007 (1.8000001), not the float nearest to 1.8.
    QTest::newRow("20 intervals A")
        << 1 << 21
        << QByteArray("0 0.150000006 0.200000003 0.400000006 0.600000024 0.800000012 1 1.20000005 1.39999998 "
                      "1.60000002 1.80000007 2 2.20000005 2.4000001 2.60000014 2.79999995 3 3.20000005 "
                      "3.4000001 3.60000014 3.79999995 4");
    QTest::newRow("20 intervals B,C,E")
        << 2 << 21
        << QByteArray("0 0.150000006 0.200000003 0.400000006 0.5 0.600000024 0.800000012 1 1.20000005 "
                      "1.39999998 1.60000002 1.80000007 2 2.20000005 2.4000001 2.60000014 2.79999995 3 "
                      "3.20000005 3.4000001 3.60000014 3.79999995 4");
    QTest::newRow("20 intervals D")
        << 3 << 21
        << QByteArray("0 0.200000003 0.400000006 0.600000024 0.800000012 1 1.20000005 1.39999998 1.60000002 "
                      "1.80000007 2 2.20000005 2.4000001 2.60000014 2.79999995 3 3.20000005 3.4000001 "
                      "3.60000014 3.79999995 4");
    QTest::newRow("1 interval A") << 1 << 2 << QByteArray("0 0.150000006 0.400000006 2 4");
    QTest::newRow("1 interval D") << 3 << 2 << QByteArray("0 0.200000003 0.800000012 2 4");
    QTest::newRow("2 intervals A") << 1 << 3 << QByteArray("0 0.150000006 0.400000006 2 4");
    QTest::newRow("2 intervals B,C,E") << 2 << 3 << QByteArray("0 0.150000006 0.5 2 4");
}

void TestGriglia::periodiDellaCurva() {
    QFETCH(int, suolo);
    QFETCH(int, numPunti);
    QFETCH(QByteArray, periodi);
    StatoSpettro stato = statoPer(suolo);
    stato.NumPunti = static_cast<std::int16_t>(numPunti);
    CalcolaSpettro(stato);
    QCOMPARE(testiDi(stato.vT), periodi);
    QCOMPARE(static_cast<std::size_t>(stato.NumPunti), stato.vT.size());
}

void TestGriglia::conteggi_data() {
    QTest::addColumn<int>("intervalli");
    QTest::addColumn<int>("suolo");
    QTest::addColumn<int>("punti");
    QTest::newRow("20 A") << 20 << 1 << 22;
    QTest::newRow("20 B,C,E") << 20 << 2 << 23;
    QTest::newRow("20 D") << 20 << 3 << 21;
    QTest::newRow("1 A") << 1 << 1 << 5;
    QTest::newRow("1 B,C,E") << 1 << 2 << 5;
    QTest::newRow("1 D") << 1 << 3 << 5;
    QTest::newRow("2 A") << 2 << 1 << 5;
    QTest::newRow("2 D") << 2 << 3 << 5;
    QTest::newRow("10 A") << 10 << 1 << 12;
    QTest::newRow("10 B,C,E") << 10 << 2 << 13;
    QTest::newRow("10 D") << 10 << 3 << 12;
}

void TestGriglia::conteggi() {
    QFETCH(int, intervalli);
    QFETCH(int, suolo);
    QFETCH(int, punti);
    StatoSpettro stato = statoPer(suolo);
    std::int16_t n = static_cast<std::int16_t>(intervalli + 1);
    std::vector<float> vT, vSd;
    CalcolaSpettro(stato, n, vT, vSd);
    QCOMPARE(int(n), punti);
    QCOMPARE(vT.size(), std::size_t(punti));
    QCOMPARE(vSd.size(), std::size_t(punti));
}

void TestGriglia::invarianti_data() {
    QTest::addColumn<int>("numPunti");
    QTest::addColumn<int>("suolo");
    QTest::addColumn<float>("q");
    for (const int n : {2, 3, 11, 21, 42, 100, 1001, 32764}) {
        for (int suolo = 1; suolo <= 3; ++suolo) {
            QTest::addRow("N%d soil %d", n, suolo) << n << suolo << (suolo == 2 ? 4.0f : 1.5f);
        }
    }
}

void TestGriglia::invarianti() {
    QFETCH(int, numPunti);
    QFETCH(int, suolo);
    QFETCH(float, q);
    const StatoSpettro stato = statoPer(suolo, q);
    std::int16_t n = static_cast<std::int16_t>(numPunti);
    // Arrays that hold stale values, longer than the result: all replaced.
    std::vector<float> vT(40000, -1.0f), vSd(3, -2.0f);
    CalcolaSpettro(stato, n, vT, vSd);

    QCOMPARE(vT.size(), static_cast<std::size_t>(n));
    QCOMPARE(vSd.size(), static_cast<std::size_t>(n));
    COMPARE_BITS(vT.front(), 0.0f);
    for (std::size_t i = 1; i < vT.size(); ++i) {
        QVERIFY2(vT[i - 1] < vT[i], qPrintable(QStringLiteral("not ascending at %1").arg(i)));
    }
    // The grid periods are all there, the last one last; the corners too.
    const float passo = static_cast<float>(4.0 / (numPunti - 1));
    int inseriti = 0;
    for (const float vertice : {stato.TB, stato.TC, stato.TD}) {
        QVERIFY(std::find(vT.begin(), vT.end(), vertice) != vT.end());
    }
    std::size_t j = 0;
    for (int i = 0; i < numPunti; ++i) {
        const float periodo = static_cast<float>(i * static_cast<double>(passo));
        while (j < vT.size() && vT[j] != periodo) {
            ++inseriti;
            ++j;
        }
        QVERIFY2(j < vT.size(), qPrintable(QStringLiteral("grid period %1 missing").arg(i + 1)));
        ++j;
    }
    QCOMPARE(j, vT.size());
    QCOMPARE(int(n), numPunti + inseriti);
    QVERIFY(inseriti <= 3);
    for (std::size_t i = 0; i < vT.size(); ++i) {
        COMPARE_BITS(vSd[i], SpettroSd(stato, vT[i]));
    }
}

void TestGriglia::ultimoPeriodo_data() {
    QTest::addColumn<int>("numPunti");
    QTest::addColumn<float>("ultimo");
    QTest::newRow("N21") << 21 << 4.0f;
    QTest::newRow("N42") << 42 << 3.99999976f; // 3.9999998: 41*float(4/41) rounds down
    QTest::newRow("N32764") << 32764 << 4.0f;
}

void TestGriglia::ultimoPeriodo() {
    QFETCH(int, numPunti);
    QFETCH(float, ultimo);
    StatoSpettro stato = statoPer(1);
    stato.NumPunti = static_cast<std::int16_t>(numPunti);
    CalcolaSpettro(stato);
    COMPARE_BITS(stato.vT.back(), ultimo);
    COMPARE_BITS(stato.vSd.back(), SpettroSd(stato, ultimo));
}

void TestGriglia::curvaGrande() {
    // 32763 intervals, soil "B,C,E", q 5.5: point 1142 is a period on the
    // falling branch 1 whose seventh digit changes if the compiler fuses a
    // multiply and an add.
    StatoSpettro stato = statoPer(2, 5.5f);
    stato.NumPunti = 32764;
    CalcolaSpettro(stato);
    QCOMPARE(int(stato.NumPunti), 32767);
    COMPARE_BITS(stato.vT[1141], 0.139303476f);
    COMPARE_BITS(stato.vSd[1141], 0.215880841f);
    QCOMPARE(testo7(stato.vSd[1141]), QByteArray("0.2158808"));
}

void TestGriglia::ricalcoloNonAccumula() {
    StatoSpettro stato = statoPer(2);
    stato.NumPunti = 21;
    CalcolaSpettro(stato);
    const std::vector<float> primaT = stato.vT;
    QCOMPARE(int(stato.NumPunti), 23);

    // The window sets the count afresh before each calculation.
    stato.NumPunti = 21;
    CalcolaSpettro(stato);
    QCOMPARE(int(stato.NumPunti), 23);
    QVERIFY(stato.vT == primaT);

    // A new soil and a smaller grid replace everything.
    ParametriSuolo(stato, 3);
    stato.NumPunti = 3;
    CalcolaSpettro(stato);
    QCOMPARE(testiDi(stato.vT), QByteArray("0 0.200000003 0.800000012 2 4"));
    QCOMPARE(stato.vSd.size(), std::size_t(5));
}

void TestGriglia::cercaIndice_data() {
    QTest::addColumn<QList<float>>("a");
    QTest::addColumn<float>("x");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("indice");
    const std::vector<float> g = griglia21();
    const QList<float> g21(g.begin(), g.end());
    QVERIFY(g21.size() == 21);
    // Guess 0.7875 -> 1; the walk goes up to 0.2 and back to 1.
    QTest::newRow("0.15 in the 0.2 grid") << g21 << 0.15f << 21 << 1;
    // Guess 2.1 -> 2; the walk goes up to index 3, which equals 0.4.
    QTest::newRow("0.4 in the 0.2 grid") << g21 << 0.4f << 21 << 3;
    // Guess exactly 10.5 -> 10 (half to even); up to index 11 = 2.0.
    QTest::newRow("2.0 in the 0.2 grid") << g21 << 2.0f << 21 << 11;
    QTest::newRow("0.5 in the 0.2 grid") << g21 << 0.5f << 21 << 3;
    QTest::newRow("first (guess 0)") << g21 << 0.0f << 21 << 1;
    QTest::newRow("last") << g21 << 4.0f << 21 << 21;
    QTest::newRow("just below last") << g21 << 3.9999998f << 21 << 20;
    // The float nearest to 1.8 lies below the grid's 1.8000001.
    QTest::newRow("1.8 below 1.8000001") << g21 << 1.8f << 21 << 9;
    // Uneven arrays: the guess lands far from the place and the walk goes
    // down (3.8: guess 5) or up (0.0015: guess 0, clamped to 1).
    const QList<float> storto{0.0f, 0.001f, 0.002f, 3.9f, 4.0f};
    QTest::newRow("walk down") << storto << 3.8f << 5 << 3;
    QTest::newRow("walk down to equal") << storto << 0.002f << 5 << 3;
    QTest::newRow("walk up") << storto << 0.0015f << 5 << 2;
    QTest::newRow("walk up to equal") << storto << 3.9f << 5 << 4;
    // Only the first n elements count.
    QTest::newRow("n below size") << QList<float>{0.0f, 1.0f, 2.0f, -7.0f} << 1.5f << 3 << 2;
    QTest::newRow("two elements") << QList<float>{0.0f, 4.0f} << 0.15f << 2 << 1;
}

void TestGriglia::cercaIndice() {
    QFETCH(QList<float>, a);
    QFETCH(float, x);
    QFETCH(int, n);
    QFETCH(int, indice);
    const std::vector<float> v = vettore(a);
    QCOMPARE(int(CercaIndice(v, x, static_cast<std::int16_t>(n))), indice);
}

void TestGriglia::cercaIndiceFuoriIntervallo_data() {
    QTest::addColumn<float>("x");
    QTest::addColumn<int>("indice");
    QTest::newRow("below the first") << -0.5f << 0;
    QTest::newRow("far below") << -1e30f << 0;
    QTest::newRow("above the last") << 4.5f << 3;
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << 3;
}

// Outside a(1)..a(n) no caller of ours asks, but the search must not read
// outside the array: 0 below, n above.
void TestGriglia::cercaIndiceFuoriIntervallo() {
    QFETCH(float, x);
    QFETCH(int, indice);
    const std::vector<float> v{0.0f, 2.0f, 4.0f};
    QCOMPARE(int(CercaIndice(v, x, 3)), indice);
}

void TestGriglia::inserisciOrdinato_data() {
    QTest::addColumn<QList<float>>("a");
    QTest::addColumn<int>("n");
    QTest::addColumn<float>("x");
    QTest::addColumn<QList<float>>("dopo");
    const QList<float> base{0.0f, 0.2f, 0.4f, 4.0f};
    QTest::newRow("after the first") << base << 4 << 0.15f << QList<float>{0.0f, 0.15f, 0.2f, 0.4f, 4.0f};
    QTest::newRow("middle") << base << 4 << 0.3f << QList<float>{0.0f, 0.2f, 0.3f, 0.4f, 4.0f};
    QTest::newRow("before the last") << base << 4 << 2.0f << QList<float>{0.0f, 0.2f, 0.4f, 2.0f, 4.0f};
    QTest::newRow("equal: unchanged") << base << 4 << 0.4f << base;
    QTest::newRow("equal first: unchanged") << base << 4 << 0.0f << base;
    QTest::newRow("equal last: unchanged") << base << 4 << 4.0f << base;
    // One float above 0.4 is a different value and goes in.
    QTest::newRow("next float goes in")
        << base << 4 << 0.400000036f << QList<float>{0.0f, 0.2f, 0.4f, 0.400000036f, 4.0f};
    // Elements past n are not in use: the array is resized to n + 1.
    QTest::newRow("unused tail dropped")
        << QList<float>{0.0f, 1.0f, 4.0f, 9.0f, 9.0f} << 3 << 2.0f << QList<float>{0.0f, 1.0f, 2.0f, 4.0f};
    QTest::newRow("below the first goes first")
        << base << 4 << -1.0f << QList<float>{-1.0f, 0.0f, 0.2f, 0.4f, 4.0f};
}

void TestGriglia::inserisciOrdinato() {
    QFETCH(QList<float>, a);
    QFETCH(int, n);
    QFETCH(float, x);
    QFETCH(QList<float>, dopo);
    std::vector<float> v = vettore(a);
    std::int16_t conteggio = static_cast<std::int16_t>(n);
    InserisciOrdinato(v, conteggio, x);
    const bool invariato = (dopo == a);
    QCOMPARE(int(conteggio), invariato ? n : n + 1);
    QCOMPARE(testiDi(v), testiDi(vettore(dopo)));
}

void TestGriglia::inserisciOrdinatoPieno() {
    // At the top of the 16-bit range an equal value is still fine: nothing
    // to insert.
    std::vector<float> v(32767);
    for (std::size_t i = 0; i < v.size(); ++i) {
        v[i] = static_cast<float>(i);
    }
    const std::vector<float> prima = v;
    std::int16_t n = std::numeric_limits<std::int16_t>::max();
    InserisciOrdinato(v, n, 7.0f);
    QCOMPARE(int(n), 32767);
    QVERIFY(v == prima);
}

QTEST_GUILESS_MAIN(TestGriglia)
#include "tst_griglia.moc"
