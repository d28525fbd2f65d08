// Soil and zone tables and the design-spectrum ordinate Sd(T).
#include "engine/statospettro.h"
#include "esatto.h"

#include <QtTest>

#include <cmath>

using namespace Brivona;

namespace {

StatoSpettro statoPer(int zona, int suolo, float q) {
    StatoSpettro stato;
    ParametriSuolo(stato, suolo);
    AccelerazioneZona(stato, zona);
    stato.q = q;
    return stato;
}

// A state whose every field holds a value no table row has, so that a
// function that writes a field it should not is seen.
StatoSpettro statoSegnato() {
    StatoSpettro stato;
    stato.Zona = 7;
    stato.Suolo = 9;
    stato.S = 11.0f;
    stato.TB = 12.0f;
    stato.TC = 13.0f;
    stato.TD = 14.0f;
    stato.ag = 15.0f;
    stato.q = 16.0f;
    stato.T = 17.0f;
    stato.NumPunti = 18;
    stato.vT = {1.0f, 2.0f};
    stato.vSd = {3.0f};
    return stato;
}

void verificaUguale(const StatoSpettro &a, const StatoSpettro &b) {
    QCOMPARE(a.Zona, b.Zona);
    QCOMPARE(a.Suolo, b.Suolo);
    COMPARE_BITS(a.S, b.S);
    COMPARE_BITS(a.TB, b.TB);
    COMPARE_BITS(a.TC, b.TC);
    COMPARE_BITS(a.TD, b.TD);
    COMPARE_BITS(a.ag, b.ag);
    COMPARE_BITS(a.q, b.q);
    COMPARE_BITS(a.T, b.T);
    QCOMPARE(a.NumPunti, b.NumPunti);
    QVERIFY(a.vT == b.vT);
    QVERIFY(a.vSd == b.vSd);
}

} // namespace

class TestSpettro : public QObject {
    Q_OBJECT

private slots:
    void parametriSuolo_data();
    void parametriSuolo();
    void parametriSuoloFuoriTabella_data();
    void parametriSuoloFuoriTabella();
    void accelerazioneZona_data();
    void accelerazioneZona();
    void accelerazioneZonaFuoriTabella_data();
    void accelerazioneZonaFuoriTabella();
    void spettroSd_data();
    void spettroSd();
    void spettroSdAiVertici_data();
    void spettroSdAiVertici();
};

void TestSpettro::parametriSuolo_data() {
    QTest::addColumn<int>("categoria");
    QTest::addColumn<float>("S");
    QTest::addColumn<float>("TB");
    QTest::addColumn<float>("TC");
    QTest::addColumn<float>("TD");
    // Each value is the float nearest to the decimal written here.
    QTest::newRow("A") << 1 << 1.0f << 0.15f << 0.40f << 2.0f;
    QTest::newRow("B,C,E") << 2 << 1.25f << 0.15f << 0.50f << 2.0f;
    QTest::newRow("D") << 3 << 1.35f << 0.20f << 0.80f << 2.0f;
}

void TestSpettro::parametriSuolo() {
    QFETCH(int, categoria);
    QFETCH(float, S);
    QFETCH(float, TB);
    QFETCH(float, TC);
    QFETCH(float, TD);
    StatoSpettro stato = statoSegnato();
    const StatoSpettro prima = stato;
    ParametriSuolo(stato, categoria);
    COMPARE_BITS(stato.S, S);
    COMPARE_BITS(stato.TB, TB);
    COMPARE_BITS(stato.TC, TC);
    COMPARE_BITS(stato.TD, TD);
    // Only the four soil fields change.
    stato.S = prima.S;
    stato.TB = prima.TB;
    stato.TC = prima.TC;
    stato.TD = prima.TD;
    verificaUguale(stato, prima);
}

void TestSpettro::parametriSuoloFuoriTabella_data() {
    QTest::addColumn<int>("categoria");
    QTest::newRow("0") << 0;
    QTest::newRow("4") << 4;
    QTest::newRow("-1") << -1;
    QTest::newRow("32767") << 32767;
}

void TestSpettro::parametriSuoloFuoriTabella() {
    QFETCH(int, categoria);
    StatoSpettro stato = statoSegnato();
    ParametriSuolo(stato, categoria);
    verificaUguale(stato, statoSegnato());

    // Also after a real row: the previous soil stays, TD included.
    StatoSpettro scelto;
    ParametriSuolo(scelto, 3);
    const StatoSpettro prima = scelto;
    ParametriSuolo(scelto, categoria);
    verificaUguale(scelto, prima);
}

void TestSpettro::accelerazioneZona_data() {
    QTest::addColumn<int>("zona");
    QTest::addColumn<float>("ag");
    QTest::newRow("1 ag=0,35g") << 1 << 0.35f;
    QTest::newRow("2 ag=0,25g") << 2 << 0.25f;
    QTest::newRow("3 ag=0,15g") << 3 << 0.15f;
    QTest::newRow("4 ag=0,05g") << 4 << 0.05f;
}

void TestSpettro::accelerazioneZona() {
    QFETCH(int, zona);
    QFETCH(float, ag);
    StatoSpettro stato = statoSegnato();
    AccelerazioneZona(stato, zona);
    COMPARE_BITS(stato.ag, ag);
    stato.ag = statoSegnato().ag;
    verificaUguale(stato, statoSegnato());
}

void TestSpettro::accelerazioneZonaFuoriTabella_data() {
    QTest::addColumn<int>("zona");
    QTest::newRow("0") << 0;
    QTest::newRow("5") << 5;
    QTest::newRow("-4") << -4;
}

void TestSpettro::accelerazioneZonaFuoriTabella() {
    QFETCH(int, zona);
    StatoSpettro stato = statoSegnato();
    AccelerazioneZona(stato, zona);
    verificaUguale(stato, statoSegnato());

    StatoSpettro scelto;
    AccelerazioneZona(scelto, 2);
    AccelerazioneZona(scelto, zona);
    COMPARE_BITS(scelto.ag, 0.25f);
}

void TestSpettro::spettroSd_data() {
    QTest::addColumn<int>("zona");
    QTest::addColumn<int>("suolo");
    QTest::addColumn<float>("q");
    QTest::addColumn<float>("T");
    QTest::addColumn<QByteArray>("cifre"); // seven significant digits
    QTest::addColumn<float>("atteso");     // the exact float, nine digits

    // Zone 1, soil "A".
    QTest::newRow("q1.5 T0 ag*S") << 1 << 1 << 1.5f << 0.0f << QByteArray("0.35") << 0.349999994f;
    QTest::newRow("q1.5 T0.15 plateau") << 1 << 1 << 1.5f << 0.15f << QByteArray("0.5833333") << 0.583333313f;
    QTest::newRow("q1.5 T0.3 plateau") << 1 << 1 << 1.5f << 0.3f << QByteArray("0.5833333") << 0.583333313f;
    QTest::newRow("q1.5 T0.4 branch 3") << 1 << 1 << 1.5f << 0.4f << QByteArray("0.5833333") << 0.583333313f;
    QTest::newRow("q1.5 T1") << 1 << 1 << 1.5f << 1.0f << QByteArray("0.2333333") << 0.233333334f;
    QTest::newRow("q1.5 T2 branch 4") << 1 << 1 << 1.5f << 2.0f << QByteArray("0.1166667") << 0.116666667f;
    QTest::newRow("q1.5 T3 bound") << 1 << 1 << 1.5f << 3.0f << QByteArray("0.07") << 0.0700000003f;
    QTest::newRow("q1.5 T4 bound") << 1 << 1 << 1.5f << 4.0f << QByteArray("0.07") << 0.0700000003f;
    QTest::newRow("q1 T0.1 rising") << 1 << 1 << 1.0f << 0.1f << QByteArray("0.7") << 0.699999988f;
    QTest::newRow("q1 T0.3 plateau") << 1 << 1 << 1.0f << 0.3f << QByteArray("0.875") << 0.875f;
    QTest::newRow("q1 T3 above bound") << 1 << 1 << 1.0f << 3.0f << QByteArray("0.07777778") << 0.0777777806f;
    QTest::newRow("q5 T0") << 1 << 1 << 5.0f << 0.0f << QByteArray("0.35") << 0.349999994f;
    QTest::newRow("q5 T0.1 falling") << 1 << 1 << 5.0f << 0.1f << QByteArray("0.2333333") << 0.233333334f;
    QTest::newRow("q5 T0.15") << 1 << 1 << 5.0f << 0.15f << QByteArray("0.175") << 0.174999997f;
    QTest::newRow("q5 T1 bound") << 1 << 1 << 5.0f << 1.0f << QByteArray("0.07") << 0.0700000003f;
    QTest::newRow("q5 T2.5 bound") << 1 << 1 << 5.0f << 2.5f << QByteArray("0.07") << 0.0700000003f;
    // A negative period takes branch 1: falling for q > 2.5, below the
    // bound for q < 2.5.
    QTest::newRow("q5 T-0.5") << 1 << 1 << 5.0f << -0.5f << QByteArray("0.9333333") << 0.933333278f;
    QTest::newRow("q1.5 T-0.5 bound") << 1 << 1 << 1.5f << -0.5f << QByteArray("0.07") << 0.0700000003f;
    // Other rows of the tables.
    QTest::newRow("zone 2 D plateau") << 2 << 3 << 1.5f << 0.5f << QByteArray("0.5625") << 0.5625f;
    QTest::newRow("zone 3 B,C,E branch 3")
        << 3 << 2 << 2.0f << 1.0f << QByteArray("0.1171875") << 0.117187507f;
    QTest::newRow("zone 4 bound") << 4 << 1 << 1.5f << 3.0f << QByteArray("0.01") << 0.00999999978f;

    // Rows whose seventh digit depends on where each value is rounded. The
    // comment names the evaluation that would get it wrong.
    // All in single precision gives 0.5599999.
    QTest::newRow("branch 1 not all single") << 1 << 1 << 1.0f << 0.06f << QByteArray("0.56") << 0.560000002f;
    // ag*S kept in double gives 0.8749999.
    QTest::newRow("branch 1 ag*S single") << 1 << 2 << 1.0f << 0.1f << QByteArray("0.875") << 0.875f;
    // T/TB in double gives 0.5055556.
    QTest::newRow("branch 1 T/TB single")
        << 1 << 1 << 1.5f << 0.1f << QByteArray("0.5055555") << 0.505555511f;
    // ag*S rounded to single before the plateau gives 0.8965164.
    QTest::newRow("branch 3 ag*S double")
        << 1 << 2 << 1.0f << 0.61f << QByteArray("0.8965163") << 0.896516323f;
    // The plateau rounded to single gives 0.472973.
    QTest::newRow("branch 3 plateau double")
        << 1 << 1 << 1.0f << 0.74f << QByteArray("0.4729729") << 0.472972929f;
    // TC/T in double (or everything in double) gives 0.7777778.
    QTest::newRow("branch 3 TC/T single")
        << 1 << 1 << 1.0f << 0.45f << QByteArray("0.7777779") << 0.777777851f;
    // T*T in single gives 0.1111094.
    QTest::newRow("branch 4 T*T double")
        << 1 << 1 << 1.0f << 2.51f << QByteArray("0.1111093") << 0.111109346f;
    // (T/TB)*(2.5/q - 1) + 1 fused into one multiply-add gives 0.2158809: a
    // period of the 32763-interval grid.
    QTest::newRow("branch 1 no fused multiply-add")
        << 1 << 2 << 5.5f << 0.139303476f << QByteArray("0.2158808") << 0.215880841f;
}

void TestSpettro::spettroSd() {
    QFETCH(int, zona);
    QFETCH(int, suolo);
    QFETCH(float, q);
    QFETCH(float, T);
    QFETCH(QByteArray, cifre);
    QFETCH(float, atteso);
    const StatoSpettro stato = statoPer(zona, suolo, q);
    const float sd = SpettroSd(stato, T);
    QCOMPARE(testo7(sd), cifre);
    COMPARE_BITS(sd, atteso);
}

void TestSpettro::spettroSdAiVertici_data() {
    QTest::addColumn<float>("S");
    QTest::addColumn<float>("TB");
    QTest::addColumn<float>("TC");
    QTest::addColumn<float>("TD");
    QTest::addColumn<float>("ag");
    QTest::addColumn<float>("q");
    QTest::addColumn<float>("inTB"); // Sd(TB) = Sd(TC): the plateau
    QTest::addColumn<float>("inTD"); // Sd(TD): the first value of branch 4
    // In the first row branch 1 would give 0.994318187 at TB, in the second
    // branch 3 would give 0.205882356 at TD: a "<=" in place of "<" shows.
    QTest::newRow("B,C,E q1.1") << 1.25f << 0.15f << 0.5f << 2.0f << 0.35f << 1.1f << 0.994318128f
                                << 0.248579532f;
    QTest::newRow("TD 1.7 q1") << 1.0f << 0.15f << 0.4f << 1.7f << 0.35f << 1.0f << 0.875f << 0.205882341f;
    QTest::newRow("A q1.5") << 1.0f << 0.15f << 0.4f << 2.0f << 0.35f << 1.5f << 0.583333313f << 0.116666667f;
    QTest::newRow("D zone 2 q4") << 1.35f << 0.2f << 0.8f << 2.0f << 0.25f << 4.0f << 0.2109375f
                                 << 0.0843750015f;
}

void TestSpettro::spettroSdAiVertici() {
    QFETCH(float, S);
    QFETCH(float, TB);
    QFETCH(float, TC);
    QFETCH(float, TD);
    QFETCH(float, ag);
    QFETCH(float, q);
    QFETCH(float, inTB);
    QFETCH(float, inTD);
    StatoSpettro stato;
    stato.S = S;
    stato.TB = TB;
    stato.TC = TC;
    stato.TD = TD;
    stato.ag = ag;
    stato.q = q;

    COMPARE_BITS(SpettroSd(stato, TB), inTB);
    COMPARE_BITS(SpettroSd(stato, TC), inTB);
    COMPARE_BITS(SpettroSd(stato, TD), inTD);

    // Continuity: just below each corner the branch before gives the same
    // value up to rounding, so here a tolerance of a few units in the last
    // place is the honest comparison.
    for (const float vertice : {TB, TC, TD}) {
        const float sotto = SpettroSd(stato, std::nextafter(vertice, 0.0f));
        const float sopra = SpettroSd(stato, vertice);
        const float ulp = sopra - std::nextafter(sopra, 0.0f);
        QVERIFY2(
            std::fabs(sotto - sopra) <= 4.0f * ulp,
            QByteArray("at " + testo9(vertice) + ": " + testo9(sotto) + " vs " + testo9(sopra)).constData());
    }
}

QTEST_GUILESS_MAIN(TestSpettro)
#include "tst_statospettro.moc"
