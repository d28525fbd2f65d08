// The checks that refuse q and the number of intervals before any
// calculation, and the largest accepted curve.
#include "engine/griglia.h"
#include "engine/statospettro.h"
#include "engine/validazione.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace Brivona;

// Feeds q and interval counts from the edges of their ranges to the acceptance functions and
// checks which ones pass. Two of the tests go on to compute a curve: one confirms that a q is
// accepted exactly when each ordinate stays finite, the other that the largest count leaves room
// for the merged corner periods. Each test builds its own state, so the order in which they run
// does not matter.
class TestValidazione : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs each slot with the one of the same name plus _data and runs it once per row,
    // so the two names must change together.
    void fattoreQ_data();
    void fattoreQ();
    void fattoreQConLaCurva_data();
    void fattoreQConLaCurva();
    void numPunti_data();
    void numPunti();
    void curvaPiuGrande_data();
    void curvaPiuGrande();
};

void TestValidazione::fattoreQ_data() {
    QTest::addColumn<float>("q");
    QTest::addColumn<bool>("valido");
    QTest::newRow("1.5") << 1.5f << true;
    QTest::newRow("1") << 1.0f << true;
    QTest::newRow("6.5") << 6.5f << true;
    QTest::newRow("smallest normal") << std::numeric_limits<float>::min() << true;
    // Subnormals pass here because this check looks at q alone; whether the curve overflows also
    // depends on zone and soil, which the next test covers.
    QTest::newRow("smallest subnormal") << std::numeric_limits<float>::denorm_min() << true;
    QTest::newRow("largest finite") << std::numeric_limits<float>::max() << true;
    QTest::newRow("0") << 0.0f << false;
    QTest::newRow("-0") << -0.0f << false;
    QTest::newRow("-1") << -1.0f << false;
    QTest::newRow("-smallest subnormal") << -std::numeric_limits<float>::denorm_min() << false;
    // NaN compares false with everything, so a check written only as "refuse when q <= 0" would
    // let it through.
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << false;
    QTest::newRow("inf") << std::numeric_limits<float>::infinity() << false;
    QTest::newRow("-inf") << -std::numeric_limits<float>::infinity() << false;
    // A typed 1E39 is a finite double that becomes infinity once stored in
    // single precision.
    QTest::newRow("1e39 stored as float") << static_cast<float>(1e39) << false;
}

void TestValidazione::fattoreQ() {
    QFETCH(float, q);
    QFETCH(bool, valido);
    QCOMPARE(FattoreQValido(q), valido);
}

void TestValidazione::fattoreQConLaCurva_data() {
    QTest::addColumn<float>("q");
    QTest::addColumn<int>("zona");
    QTest::addColumn<int>("suolo");
    QTest::addColumn<bool>("accettato");
    QTest::newRow("1.5, zone 1, soil A") << 1.5f << 1 << 1 << true;
    QTest::newRow("smallest normal, zone 1, soil D") << std::numeric_limits<float>::min() << 1 << 3 << true;
    // The plateau ag*S*2.5/q passes the largest float: 0.875/2.5E-39.
    QTest::newRow("2.5E-39, zone 1, soil A") << 2.5e-39f << 1 << 1 << false;
    // 0.875/3E-39 is about 2.92E38, just under the largest float, 3.40E38. With soil D the
    // numerator grows to 0.35*1.35*2.5 = 1.18 and the quotient to 3.94E38.
    QTest::newRow("3E-39, zone 1, soil A") << 3e-39f << 1 << 1 << true;
    // The same q with a larger S, then with a smaller ag.
    QTest::newRow("3E-39, zone 1, soil D") << 3e-39f << 1 << 3 << false;
    QTest::newRow("3E-39, zone 4, soil D") << 3e-39f << 4 << 3 << true;
    QTest::newRow("1E-45, zone 1, soil A") << 1e-45f << 1 << 1 << false;
    // 1E-45 is stored as the smallest subnormal, about 1.4E-45, so even the smallest plateau
    // numerator, 0.05*1*2.5 = 0.125, overflows.
    QTest::newRow("1E-45, zone 4, soil A") << 1e-45f << 4 << 1 << false;
    QTest::newRow("0") << 0.0f << 1 << 1 << false;
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 1 << 1 << false;
    QTest::newRow("inf") << std::numeric_limits<float>::infinity() << 1 << 1 << false;
}

// Accepted exactly when the whole curve computed with it is finite.
void TestValidazione::fattoreQConLaCurva() {
    QFETCH(float, q);
    QFETCH(int, zona);
    QFETCH(int, suolo);
    QFETCH(bool, accettato);
    QCOMPARE(FattoreQAccettabile(q, std::int16_t(zona), std::int16_t(suolo)), accettato);
    // The comparison with the curve holds only for finite positive q. An infinite q, for one,
    // makes 2.5/q zero, so its refusal need not show up as a non-finite ordinate.
    if (!FattoreQValido(q))
        return;
    StatoSpettro stato;
    ParametriSuolo(stato, suolo);
    AccettaIngressi(stato, std::int16_t(zona), std::int16_t(suolo), q, 21);
    CalcolaSpettro(stato);
    bool finita = true;
    for (float sd : stato.vSd)
        finita = finita && std::isfinite(sd);
    // Fails in both directions: when a q is accepted that overflows the curve, and when one is
    // refused that would have worked.
    QCOMPARE(finita, accettato);
}

void TestValidazione::numPunti_data() {
    QTest::addColumn<double>("intervalli");
    QTest::addColumn<int>("punti"); // 0: refused
    QTest::newRow("20") << 20.0 << 21;
    QTest::newRow("1") << 1.0 << 2;
    // entered + 1, then half to even: 21.5 -> 22, 22.5 -> 22.
    QTest::newRow("20.5") << 20.5 << 22;
    QTest::newRow("21.5") << 21.5 << 22;
    QTest::newRow("20.4") << 20.4 << 21;
    QTest::newRow("20.6") << 20.6 << 22;
    QTest::newRow("0.5 -> 1 interval") << 0.5 << 2;
    QTest::newRow("1.5 -> 1 interval") << 1.5 << 2;
    QTest::newRow("32763") << 32763.0 << 32764;
    QTest::newRow("32762.5 -> 32763") << 32762.5 << 32764;
    QTest::newRow("32763.5 -> 32763") << 32763.5 << 32764;
    QTest::newRow("0") << 0.0 << 0;
    // 0.4 + 1 = 1.4 rounds to one point, which leaves no interval.
    QTest::newRow("0.4") << 0.4 << 0;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-1") << -1.0 << 0;
    QTest::newRow("-32768") << -32768.0 << 0;
    // 32765 points still fit in 16 bits, but three merged corners would make 32768, one too many.
    QTest::newRow("32764") << 32764.0 << 0;
    QTest::newRow("32764.5 -> 32765") << 32764.5 << 0;
    QTest::newRow("32766 (count would wrap)") << 32766.0 << 0;
    // The range has to be checked before narrowing: 65538 points would become 2, a count that
    // looks valid.
    QTest::newRow("65537 (wraps to 2 in 16 bits)") << 65537.0 << 0;
    QTest::newRow("1e300") << 1e300 << 0;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
    QTest::newRow("inf") << std::numeric_limits<double>::infinity() << 0;
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << 0;
}

void TestValidazione::numPunti() {
    QFETCH(double, intervalli);
    QFETCH(int, punti);
    const std::optional<std::int16_t> risultato = NumPuntiDaIntervalli(intervalli);
    if (punti == 0) {
        QVERIFY2(!risultato.has_value(),
                 qPrintable(QStringLiteral("accepted as %1").arg(risultato.value_or(0))));
    } else {
        // QVERIFY returns from the test on failure, so the dereference below is not reached with
        // an empty optional.
        QVERIFY(risultato.has_value());
        QCOMPARE(int(*risultato), punti);
    }
}

void TestValidazione::curvaPiuGrande_data() {
    QTest::addColumn<int>("suolo");
    QTest::newRow("A") << 1;
    QTest::newRow("B,C,E") << 2;
    QTest::newRow("D") << 3;
}

// The largest accepted entry, with up to three corners merged in, still
// gives a count that a signed 16-bit integer holds.
void TestValidazione::curvaPiuGrande() {
    QFETCH(int, suolo);
    const std::optional<std::int16_t> n = NumPuntiDaIntervalli(IntervalliMassimi);
    QVERIFY(n.has_value());
    StatoSpettro stato;
    ParametriSuolo(stato, suolo);
    AccelerazioneZona(stato, 1);
    stato.q = 1.5f;
    // Goes in as the count of grid periods, 32764, and comes back from CalcolaSpettro as the count
    // after merging.
    stato.NumPunti = *n;
    CalcolaSpettro(stato);
    // No corner period falls on the step 4/32763 grid: all three go in and
    // the count reaches the top of the range exactly.
    QCOMPARE(int(stato.NumPunti), 32767);
    QCOMPARE(stato.vT.size(), static_cast<std::size_t>(stato.NumPunti));
    QCOMPARE(stato.vSd.size(), static_cast<std::size_t>(stato.NumPunti));
    // Exact equality is meant: 32763 times the single-precision step rounds to 4, which not every
    // count does (42 points end at 3.9999998).
    QVERIFY(stato.vT.back() == 4.0f);
}

QTEST_GUILESS_MAIN(TestValidazione)
#include "tst_validazione.moc"
