// The period grid and the spectrum curves on it.
#include "confronti.h"
#include "ntc/grigliaperiodi.h"

#include <QtTest>

#include <limits>

using namespace Brivona::Ntc;

// Checks the list of periods from 0 to 4 s on which spectra are computed, and the curves built on
// it. GrigliaPeriodi is tested first against lists written out by hand; the curve tests then use
// it to build the periods they expect and compare each ordinate with the formula called directly.
// The rest covers a corner beyond the last period, which gives a warning, and a bad number of
// intervals, which gives a refusal. The metatype declaration lets lists of periods travel as test
// data columns.
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// Joins the list into one string, so a single QCOMPARE covers its length, order and values and
// prints both lists when they differ.
QByteArray Testo(const std::vector<double> &v) {
    QByteArrayList parti;
    for (const double x : v) {
        parti << testo17(x);
    }
    return parti.join(' ');
}

// The result is taken without a check, so the arguments must be ones that CalcolaParametriSpettro
// accepts.
ParametriSpettro Parametri(double ag, double Tc, CategoriaSuolo suolo) {
    return CalcolaParametriSpettro({ag, 2.5, Tc}, {suolo, Topografia::T1, 5.0}).value();
}

} // namespace

class TestGrigliaPeriodi : public QObject {
    Q_OBJECT

private slots:
    void griglia_data();
    void griglia();
    void intervalliRifiutati_data();
    void intervalliRifiutati();
    void curve_data();
    void curve();
    void TDOltre4s();
    void spettroRifiutato();
};

void TestGrigliaPeriodi::griglia_data() {
    QTest::addColumn<int>("intervalli");
    QTest::addColumn<std::vector<double>>("angoli");
    QTest::addColumn<std::vector<double>>("periodi");
    QTest::newRow("1 interval, three corners")
        << 1 << std::vector<double>{0.15, 0.45, 2.6} << std::vector<double>{0.0, 0.15, 0.45, 2.6, 4.0};
    // Same periods as the row above: the result is sorted whatever the order of the corners.
    QTest::newRow("corners in any order")
        << 1 << std::vector<double>{2.6, 0.15, 0.45} << std::vector<double>{0.0, 0.15, 0.45, 2.6, 4.0};
    // 4 * i / 20 is the double nearest to 0.2 * i, as are these literals.
    QTest::newRow("20 intervals, corners on the grid")
        << 20 << std::vector<double>{0.2, 0.4, 2.0}
        << std::vector<double>{0.0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0,
                               2.2, 2.4, 2.6, 2.8, 3.0, 3.2, 3.4, 3.6, 3.8, 4.0};
    // The step is 1 s, so the corner at 1.0 is already there and adds nothing: 5 grid periods + 2
    // corners = 7.
    QTest::newRow("4 intervals, one corner on the grid")
        << 4 << std::vector<double>{0.05, 0.15, 1.0}
        << std::vector<double>{0.0, 0.05, 0.15, 1.0, 2.0, 3.0, 4.0};
    // Equal corners count once: 0, 2 and 4 gain only 0.5 and 1.0.
    QTest::newRow("two equal corners")
        << 2 << std::vector<double>{0.5, 0.5, 1.0} << std::vector<double>{0.0, 0.5, 1.0, 2.0, 4.0};
    // No corner here adds a period: 0 and 4 are already the ends, and the others, NaN included,
    // don't lie between them.
    QTest::newRow("corners at 0 and 4 and beyond")
        << 2 << std::vector<double>{0.0, 4.0, 4.1, -1.0, std::numeric_limits<double>::quiet_NaN()}
        << std::vector<double>{0.0, 2.0, 4.0};
    // Neither 4/3 nor 8/3 is exact in binary. The corner must come out as the same double as the
    // grid period, or the list would hold two periods almost equal.
    QTest::newRow("3 intervals, a corner equal to a grid period")
        << 3 << std::vector<double>{4.0 / 3.0} << std::vector<double>{0.0, 4.0 / 3.0, 8.0 / 3.0, 4.0};
}

void TestGrigliaPeriodi::griglia() {
    QFETCH(int, intervalli);
    QFETCH(std::vector<double>, angoli);
    QFETCH(std::vector<double>, periodi);
    const auto r = GrigliaPeriodi(intervalli, angoli);
    QVERIFY(r.ok());
    QCOMPARE(Testo(r.value()), Testo(periodi));
}

void TestGrigliaPeriodi::intervalliRifiutati_data() {
    QTest::addColumn<int>("intervalli");
    QTest::addColumn<bool>("accettato");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("1") << 1 << true;
    // The largest count accepted, which with the end point and three corners makes 32,767 periods;
    // one more is refused.
    QTest::newRow("32763") << 32763 << true;
    QTest::newRow("32764") << 32764 << false;
}

void TestGrigliaPeriodi::intervalliRifiutati() {
    QFETCH(int, intervalli);
    QFETCH(bool, accettato);
    const auto r = GrigliaPeriodi(intervalli, {0.1, 0.3, 2.0});
    QCOMPARE(r.ok(), accettato);
    if (accettato) {
        // n intervals have n + 1 ends, and the three corners add 3. This holds only while no
        // corner falls on the grid: with 2 intervals the corner at 2.0 would coincide and the sum
        // would be one too high.
        QCOMPARE(r.value().size(), static_cast<std::size_t>(intervalli) + 4);
        COMPARE_ESATTO(r.value().back(), 4.0);
    } else {
        QCOMPARE(r.error().codice, CodiceRifiuto::Intervalli);
        // The refusal carries the rejected count itself.
        COMPARE_ESATTO(r.error().valore, static_cast<double>(intervalli));
    }
}

void TestGrigliaPeriodi::curve_data() {
    QTest::addColumn<int>("stato");
    QTest::newRow("SLO") << 0;
    QTest::newRow("SLD") << 1;
    QTest::newRow("SLV") << 2;
    QTest::newRow("SLC") << 3;
}

// Each component on its own grid, its own corners merged, its own formulas
// at every period.
void TestGrigliaPeriodi::curve() {
    QFETCH(int, stato);
    const ParametriSpettro p = Parametri(0.25, 0.3, CategoriaSuolo::C);
    // The row's number is cast straight to StatoLimite, so the numbers in curve_data must follow
    // that enum's values.
    const Progetto progetto = CalcolaProgetto({static_cast<StatoLimite>(stato), 3.9, 1.5}).value();
    const auto r = CurveSpettro(p, progetto, 20);
    QVERIFY(r.ok());
    const Spettro &s = r.value();
    // TD is 2.6 here, below 4, so there is nothing to warn about.
    QVERIFY(s.avvisi.empty());

    const std::vector<double> o = GrigliaPeriodi(20, {p.TB, p.TC, p.TD}).value();
    QCOMPARE(Testo(s.orizzontale.T), Testo(o));
    QCOMPARE(s.orizzontale.T.size(), std::size_t(23)); // 21 + TB, TC; TD = 2.6 is on the grid
    QCOMPARE(s.verticale.T.size(), std::size_t(23));   // 21 + 0.05, 0.15; 1.0 is on the grid
    QCOMPARE(Testo(s.verticale.T), Testo(GrigliaPeriodi(20, {0.05, 0.15, 1.0}).value()));
    // Sizes are compared before the loops below, which index each curve by the position of its
    // period.
    QCOMPARE(s.orizzontale.elastico.size(), s.orizzontale.T.size());
    QCOMPARE(s.orizzontale.progetto.size(), s.orizzontale.T.size());
    QCOMPARE(s.verticale.elastico.size(), s.verticale.T.size());
    QCOMPARE(s.verticale.progetto.size(), s.verticale.T.size());
    for (std::size_t i = 0; i < s.orizzontale.T.size(); ++i) {
        const double T = s.orizzontale.T[i];
        // Exact equality: the curve must hold the formula's own result at that period, not an
        // interpolated one. Whether the formulas are right is not tested here.
        COMPARE_ESATTO(s.orizzontale.elastico[i], Se(p, T));
        COMPARE_ESATTO(s.orizzontale.progetto[i], Sd(p, progetto, T));
    }
    for (std::size_t i = 0; i < s.verticale.T.size(); ++i) {
        const double T = s.verticale.T[i];
        COMPARE_ESATTO(s.verticale.elastico[i], Sve(p, T));
        COMPARE_ESATTO(s.verticale.progetto[i], Sdv(p, progetto, T));
    }
}

// ag above 0.6 g puts TD beyond 4 s: left out of the curve, and said.
void TestGrigliaPeriodi::TDOltre4s() {
    // TD grows with ag as 4 * ag + 1.6: 0.25 gives the 2.6 of the test above, 0.62472 gives about
    // 4.1.
    const ParametriSpettro p = Parametri(0.62472, 0.4, CategoriaSuolo::A);
    QVERIFY(p.TD > 4.0);
    const auto r = CurveSpettro(p, CalcolaProgetto({StatoLimite::SLV, 2.0, 1.5}).value(), 1);
    QVERIFY(r.ok());
    // One interval leaves only the ends 0 and 4, so the missing TD is plain to see.
    QCOMPARE(Testo(r.value().orizzontale.T), Testo({0.0, p.TB, p.TC, 4.0}));
    QCOMPARE(r.value().avvisi.size(), std::size_t(1));
    QCOMPARE(r.value().avvisi.front().codice, CodiceAvviso::TDOltre4s);
    COMPARE_ESATTO(r.value().avvisi.front().valore, p.TD);
}

void TestGrigliaPeriodi::spettroRifiutato() {
    const ParametriSpettro p = Parametri(0.25, 0.3, CategoriaSuolo::B);
    // The spectrum and design inputs are good and only the 0 is wrong; the refusal must come out
    // of CurveSpettro with the same code GrigliaPeriodi gives.
    const auto r = CurveSpettro(p, CalcolaProgetto({StatoLimite::SLV, 2.0, 1.5}).value(), 0);
    QVERIFY(!r.ok());
    QCOMPARE(r.error().codice, CodiceRifiuto::Intervalli);
}

QTEST_GUILESS_MAIN(TestGrigliaPeriodi)
#include "tst_grigliaperiodi.moc"
