// Spectrum parameters and ordinates: the formulas, their bounds, the design
// spectra, and L'Aquila from the site to the design spectrum.
#include "confronti.h"
#include "ntc/caricamento.h"
#include "ntc/parametrisito.h"
#include "ntc/periodoritorno.h"
#include "ntc/spettrontc.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <optional>

using namespace Brivona::Ntc;

// QTest stores table values as QVariant, so the types used as columns below have to be known to
// the meta-type system before addColumn and QFETCH can handle them.
Q_DECLARE_METATYPE(CategoriaSuolo)
Q_DECLARE_METATYPE(Topografia)
Q_DECLARE_METATYPE(StatoLimite)
Q_DECLARE_METATYPE(CodiceRifiuto)
Q_DECLARE_METATYPE(std::optional<CodiceAvviso>)

namespace {

// The worked example: ag 0.25 g, F0 2.50, Tc* 0.30 s, soil C, T1, xi 5 %.
ParametriSpettro Esempio() {
    // value() is taken without a check because these inputs lie within the accepted ranges.
    // Changing them to something refused would break each test that starts from here.
    return CalcolaParametriSpettro({0.25, 2.50, 0.30}, {CategoriaSuolo::C, Topografia::T1, 5.0}).value();
}

// Gives the design data for one limit state. The factors passed must be ones CalcolaProgetto
// accepts, since the result is unwrapped unchecked. For SLD a factor above 1.5 comes back lowered
// to 1.5, so callers that need q untouched use SLV or SLC, or stay within the cap.
Progetto ProgettoPer(StatoLimite stato, double q, double qVerticale = QVerticalePredefinito) {
    return CalcolaProgetto({stato, q, qVerticale}).value();
}

} // namespace

// QTest runs the private slots as tests. A slot whose name ends in _data is not a test itself: it
// fills the table for the slot of the same name, which then runs once per row. Renaming one of a
// pair without the other leaves QFETCH with no data.
class TestSpettro : public QObject {
    Q_OBJECT

private slots:
    void esempioParametri();
    void esempioOrdinate_data();
    void esempioOrdinate();
    void suolo_data();
    void suolo();
    void topografia_data();
    void topografia();
    void smorzamento_data();
    void smorzamento();
    void verticale();
    void continuita_data();
    void continuita();
    void limiteInferiore_data();
    void limiteInferiore();
    void sloElastico();
    void fattoreQ_data();
    void fattoreQ();
    void parametriRifiutati_data();
    void parametriRifiutati();
    void progettoRifiutato_data();
    void progettoRifiutato();
    void periodoRifiutato_data();
    void periodoRifiutato();
    void lAquila();
};

// Printed to six figures: Cc 1.56221, TC 0.468663, TB 0.156221, TD 2.6,
// Ss 1.325.
void TestSpettro::esempioParametri() {
    const ParametriSpettro p = Esempio();
    // Traced by hand: Cc is 1.05 * 0.3^-0.33, TC is Cc * 0.30, TB is a third of TC, TD is 4 * 0.25
    // + 1.6 = 2.6, and Ss is 1.70 - 0.60 * 2.50 * 0.25 = 1.325.
    COMPARE_ASSOLUTO(p.Cc, 1.56221, 1e-6);
    COMPARE_ASSOLUTO(p.TC, 0.468663, 1e-6);
    COMPARE_ASSOLUTO(p.TB, 0.156221, 1e-6);
    COMPARE_ASSOLUTO(p.TD, 2.6, 1e-6);
    COMPARE_ASSOLUTO(p.Ss, 1.325, 1e-6);
    // These can be compared exactly: St is a constant, multiplying Ss by 1.0 does not round, and
    // at xi 5 % the root is taken of 10 / 10.
    COMPARE_ESATTO(p.St, 1.0);
    COMPARE_ESATTO(p.S, p.Ss);
    COMPARE_ESATTO(p.eta, 1.0);
    // No bound acts here: 1.325 lies between soil C's limits of 1.00 and 1.50, and eta is above
    // 0.55.
    QVERIFY(p.avvisi.empty());
}

void TestSpettro::esempioOrdinate_data() {
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("Se");
    QTest::addColumn<double>("Sd");
    // q 3.9; printed to six figures.
    QTest::newRow("0") << 0.0 << 0.33125 << 0.33125;
    // On the rising branch, with t = 0.1 / 0.156221 = 0.640118 and a plateau of 0.25 * 1.325 * 2.5
    // = 0.828125. Se is 0.828125 * (t + (1 - t) / 2.5). Sd divides the plateau by 3.9 and uses 3.9
    // / 2.5 in place of 1 / 2.5, which is why it falls from 0.33125 at T 0 towards 0.21234 at TB.
    QTest::newRow("0.1") << 0.1 << 0.649309 << 0.255133;
    QTest::newRow("TB") << 0.156221 << 0.828125 << 0.21234;
    QTest::newRow("1.0") << 1.0 << 0.388111 << 0.099516;
    // The formula gives 0.194056 / 3.9 = 0.04976, just under 0.2 * 0.25 = 0.05, so the design
    // ordinate is the bound while the elastic one stays as computed.
    QTest::newRow("2.0, at 0.2 ag") << 2.0 << 0.194056 << 0.05;
    // Past TD = 2.6 the elastic branch falls with the square of T: 0.828125 * 0.468663 * 2.6 / 16
    // = 0.063068.
    QTest::newRow("4.0, at 0.2 ag") << 4.0 << 0.063068 << 0.05;
}

void TestSpettro::esempioOrdinate() {
    QFETCH(double, T);
    QFETCH(double, Se);
    QFETCH(double, Sd);
    const ParametriSpettro p = Esempio();
    // Uses the entry point that checks the period first and returns both ordinates together. Most
    // later tests call Se and Sd directly, which return plain numbers.
    const auto o = OrdinateAlPeriodo(p, ProgettoPer(StatoLimite::SLV, 3.9), T);
    QVERIFY(o.ok());
    COMPARE_ASSOLUTO(o.value().Se, Se, 1e-6);
    COMPARE_ASSOLUTO(o.value().Sd, Sd, 1e-6);
}

// Soils B to E each get three accelerations, 0.05, 0.30 and 0.50 g, chosen so that the falling
// line for Ss ends above its upper bound, between the bounds and below its lower bound. Soil A has
// a constant Ss, so one row is enough.
void TestSpettro::suolo_data() {
    QTest::addColumn<CategoriaSuolo>("suolo");
    QTest::addColumn<double>("ag");
    QTest::addColumn<double>("Ss");
    QTest::addColumn<double>("Cc");
    QTest::addColumn<std::optional<CodiceAvviso>>("avviso");
    QTest::addColumn<double>("calcolato"); // Ss before the bound
    // F0 2.5, Tc* 0.3 throughout; Cc by hand to 17 figures:
    // B 1.10 * 0.3^-0.20, C 1.05 * 0.3^-0.33, D 1.25 * 0.3^-0.50, E 1.15 * 0.3^-0.40.
    const std::optional<CodiceAvviso> nessuno;
    // Typed as optional on purpose. QTest requires the type streamed into a row to match the
    // column's type, so the bare enumerator could not be put there.
    const std::optional<CodiceAvviso> minimo = CodiceAvviso::SsAlMinimo;
    const std::optional<CodiceAvviso> massimo = CodiceAvviso::SsAlMassimo;
    QTest::newRow("A") << CategoriaSuolo::A << 0.30 << 1.0 << 1.0 << nessuno << 1.0;
    // Soil B follows 1.40 - 0.40 * F0 * ag: at 0.05 g that is 1.40 - 0.05 = 1.35, cut to 1.20; at
    // 0.30 g it is 1.10, kept; at 0.50 g it is 0.90, raised to 1.00. Cc does not depend on ag, so
    // it is the same in the three rows.
    QTest::newRow("B above 1.20") << CategoriaSuolo::B << 0.05 << 1.20 << 1.3994856001933315 << massimo
                                  << 1.35;
    QTest::newRow("B inside") << CategoriaSuolo::B << 0.30 << 1.10 << 1.3994856001933315 << nessuno << 1.10;
    QTest::newRow("B below 1.00") << CategoriaSuolo::B << 0.50 << 1.00 << 1.3994856001933315 << minimo
                                  << 0.90;
    QTest::newRow("C above 1.50") << CategoriaSuolo::C << 0.05 << 1.50 << 1.5622095378895752 << massimo
                                  << 1.625;
    QTest::newRow("C inside") << CategoriaSuolo::C << 0.30 << 1.25 << 1.5622095378895752 << nessuno << 1.25;
    QTest::newRow("C below 1.00") << CategoriaSuolo::C << 0.50 << 1.00 << 1.5622095378895752 << minimo
                                  << 0.95;
    // Soil D has the steepest line, 2.40 - 1.50 * F0 * ag, and a lower bound of 0.90 where the
    // other sloped soils stop at 1.00.
    QTest::newRow("D above 1.80") << CategoriaSuolo::D << 0.05 << 1.80 << 2.2821773229381922 << massimo
                                  << 2.2125;
    QTest::newRow("D inside") << CategoriaSuolo::D << 0.30 << 1.275 << 2.2821773229381922 << nessuno << 1.275;
    QTest::newRow("D below 0.90") << CategoriaSuolo::D << 0.50 << 0.90 << 2.2821773229381922 << minimo
                                  << 0.525;
    QTest::newRow("E above 1.60") << CategoriaSuolo::E << 0.05 << 1.60 << 1.8614412701824479 << massimo
                                  << 1.8625;
    QTest::newRow("E inside") << CategoriaSuolo::E << 0.30 << 1.175 << 1.8614412701824479 << nessuno << 1.175;
    QTest::newRow("E below 1.00") << CategoriaSuolo::E << 0.50 << 1.00 << 1.8614412701824479 << minimo
                                  << 0.625;
}

void TestSpettro::suolo() {
    QFETCH(CategoriaSuolo, suolo);
    QFETCH(double, ag);
    QFETCH(double, Ss);
    QFETCH(double, Cc);
    QFETCH(std::optional<CodiceAvviso>, avviso);
    QFETCH(double, calcolato);
    const auto r = CalcolaParametriSpettro({ag, 2.5, 0.3}, {suolo, Topografia::T1, 5.0});
    QVERIFY(r.ok());
    const ParametriSpettro &p = r.value();
    // Two products and a difference: an ulp or two from the decimal value.
    COMPARE_RELATIVO(p.Ss, Ss, 1e-15);
    COMPARE_RELATIVO(p.Cc, Cc, 1e-15);
    COMPARE_RELATIVO(p.TC, Cc * 0.3, 1e-15);
    if (avviso) {
        // The count is checked before front() is read, since front() on an empty container is
        // undefined. QCOMPARE leaves the test when it fails.
        QCOMPARE(p.avvisi.size(), std::size_t(1));
        QCOMPARE(p.avvisi.front().codice, *avviso);
        // A warning carries both numbers: the value the formula gave and the limit that replaced
        // it. For soil B at 0.05 g these are 1.35 and 1.20.
        COMPARE_RELATIVO(p.avvisi.front().valore, calcolato, 1e-15);
        COMPARE_ESATTO(p.avvisi.front().limite, Ss);
        COMPARE_ESATTO(p.Ss, Ss); // the bound itself, exactly
    } else {
        QVERIFY(p.avvisi.empty());
    }
}

void TestSpettro::topografia_data() {
    QTest::addColumn<Topografia>("topografia");
    QTest::addColumn<double>("St");
    QTest::newRow("T1") << Topografia::T1 << 1.0;
    QTest::newRow("T2") << Topografia::T2 << 1.2;
    // T2 and T3 share the same factor, so both rows are needed to see that neither enumerator is
    // mapped to T4's 1.4.
    QTest::newRow("T3") << Topografia::T3 << 1.2;
    QTest::newRow("T4") << Topografia::T4 << 1.4;
}

void TestSpettro::topografia() {
    QFETCH(Topografia, topografia);
    QFETCH(double, St);
    // Soil B with Ss inside its bounds (1.10).
    const auto r = CalcolaParametriSpettro({0.30, 2.5, 0.3}, {CategoriaSuolo::B, topografia, 5.0});
    QVERIFY(r.ok());
    COMPARE_ESATTO(r.value().St, St);
    // S must be the single rounded product of Ss and St. A different order of multiplication
    // inside the calculation could change the last bit and fail this line.
    COMPARE_ESATTO(r.value().S, r.value().Ss * St);
    // The vertical component: Ss = 1, so S = St.
    COMPARE_ESATTO(r.value().verticale.S, St);
}

void TestSpettro::smorzamento_data() {
    QTest::addColumn<double>("xi");
    QTest::addColumn<double>("eta");
    QTest::addColumn<bool>("limitato");
    // sqrt(10 / (5 + xi)) by hand: sqrt(2), sqrt(2/3), sqrt(10/33).
    QTest::newRow("0 %") << 0.0 << 1.4142135623730951 << false;
    QTest::newRow("5 %") << 5.0 << 1.0 << false;
    QTest::newRow("10 %") << 10.0 << 0.81649658092772603 << false;
    QTest::newRow("28 %, just above 0.55") << 28.0 << 0.55048188256318030 << false;
    // sqrt(10 / 35) is 0.5345, below the floor of 0.55. The row for 28 % sits just on the other
    // side, sqrt(10 / 33) = 0.5505, so the pair fixes where the floor starts to act.
    QTest::newRow("30 %, 0.5345 raised") << 30.0 << 0.55 << true;
    QTest::newRow("100 %") << 100.0 << 0.55 << true;
}

void TestSpettro::smorzamento() {
    QFETCH(double, xi);
    QFETCH(double, eta);
    QFETCH(bool, limitato);
    // Soil A keeps S at 1 and puts TB at about 0.3 / 3 = 0.1, so the period 0.1 read at the end is
    // where the plateau starts, and the plateau is simply ag * F0 * eta.
    const auto r = CalcolaParametriSpettro({0.25, 2.5, 0.3}, {CategoriaSuolo::A, Topografia::T1, xi});
    QVERIFY(r.ok());
    // A relative 1e-16 is finer than the gap between neighbouring doubles, which is at least
    // 1.1e-16, so in effect only the same double passes.
    COMPARE_RELATIVO(r.value().eta, eta, 1e-16); // one division and a square root
    QCOMPARE(r.value().avvisi.size(), std::size_t(limitato ? 1 : 0));
    if (limitato) {
        COMPARE_ESATTO(r.value().eta, 0.55);
        QCOMPARE(r.value().avvisi.front().codice, CodiceAvviso::EtaAlMinimo);
        // The warning keeps the unbounded root, about 0.5345 at 30 % and 0.3086 at 100 %,
        // evaluated by the same expression so that the bits agree.
        COMPARE_ESATTO(r.value().avvisi.front().valore, std::sqrt(10.0 / (5.0 + xi)));
    }
    // eta scales the plateau.
    COMPARE_RELATIVO(Se(r.value(), 0.1), 0.25 * 2.5 * r.value().eta, 1e-15);
}

// Fv = 1.35 * F0 * sqrt(ag); TB 0.05, TC 0.15, TD 1.0; the first branch as
// printed divides by eta * F0, so Sve(0) = ag * S * Fv / F0.
void TestSpettro::verticale() {
    const ParametriSpettro p = Esempio(); // sqrt(0.25) = 0.5: Fv = 1.6875
    COMPARE_RELATIVO(p.verticale.Fv, 1.6875, 1e-15);
    // The vertical corner periods are fixed values. Soil C moves the horizontal TC to 0.468663 but
    // leaves these alone.
    COMPARE_ESATTO(p.verticale.TB, 0.05);
    COMPARE_ESATTO(p.verticale.TC, 0.15);
    COMPARE_ESATTO(p.verticale.TD, 1.0);
    COMPARE_RELATIVO(Sve(p, 0.0), 0.25 * 1.6875 / 2.5, 1e-15); // 0.16875, not ag * S = 0.25
    // Half of TB, so the branch mixes equal parts: 0.5 + 0.5 / 2.5 = 0.7 of the plateau 0.421875,
    // about 0.2953.
    COMPARE_RELATIVO(Sve(p, 0.025), 0.25 * 1.6875 * (0.5 + 0.5 / 2.5), 1e-15);
    COMPARE_RELATIVO(Sve(p, 0.1), 0.25 * 1.6875, 1e-15); // plateau
    COMPARE_RELATIVO(Sve(p, 0.5), 0.25 * 1.6875 * 0.15 / 0.5, 1e-15);
    // Beyond TD the divisor is T squared, hence 4.0 for T = 2.0. The row above, between TC and TD,
    // divides by T once.
    COMPARE_RELATIVO(Sve(p, 2.0), 0.25 * 1.6875 * 0.15 * 1.0 / 4.0, 1e-15);
    // Design, q 1.5: the same first branch, so Sdv(0) is ag * S * Fv / F0 too.
    const Progetto slv = ProgettoPer(StatoLimite::SLV, 3.9, 1.5);
    COMPARE_RELATIVO(Sdv(p, slv, 0.0), 0.25 * 1.6875 / 2.5, 1e-15);
    // On the plateau the vertical factor divides the ordinate: 0.421875 / 1.5 = 0.28125. Reading
    // the horizontal 3.9 by mistake would give about 0.108, so this also shows which of the two
    // factors is used.
    COMPARE_RELATIVO(Sdv(p, slv, 0.1), 0.25 * 1.6875 / 1.5, 1e-15);
}

void TestSpettro::continuita_data() {
    QTest::addColumn<bool>("verticale");
    QTest::addColumn<int>("angolo"); // 0 TB, 1 TC, 2 TD
    // Six rows, three corners for each direction. addRow formats the row name, whereas newRow
    // takes it ready made.
    for (const bool v : {false, true}) {
        for (int a = 0; a < 3; ++a) {
            QTest::addRow("%s %s", v ? "vertical" : "horizontal", a == 0 ? "TB" : (a == 1 ? "TC" : "TD"))
                << v << a;
        }
    }
}

// Each branch meets the next at its corner, elastic and design alike.
void TestSpettro::continuita() {
    QFETCH(bool, verticale);
    QFETCH(int, angolo);
    const ParametriSpettro p = Esempio();
    // The factor is kept low so that the 0.2 ag bound stays out of the way. At the vertical TD the
    // design ordinate is 0.421875 * 0.15 / 1.2 = 0.0527, just above 0.05; with q 1.5 it would be
    // 0.0422, both sides would return the bound, and a jump between the branches would go unseen.
    const Progetto slv = ProgettoPer(StatoLimite::SLV, 1.2, 1.2);
    const double angoli[3] = {verticale ? p.verticale.TB : p.TB, verticale ? p.verticale.TC : p.TC,
                              verticale ? p.verticale.TD : p.TD};
    const double T = angoli[angolo];
    // The largest double below the corner, so it still belongs to the earlier branch while T
    // itself opens the next one. A fixed step such as 0.001 would add the slope of the curve to
    // the difference.
    const double prima = std::nextafter(T, 0.0);
    const auto elastico = [&](double t) {
        return verticale ? Sve(p, t) : Se(p, t);
    };
    const auto progetto = [&](double t) {
        return verticale ? Sdv(p, slv, t) : Sd(p, slv, t);
    };
    // One ulp of T apart, on two branches' roundings.
    COMPARE_RELATIVO(elastico(prima), elastico(T), 1e-14);
    COMPARE_RELATIVO(progetto(prima), progetto(T), 1e-14);
}

void TestSpettro::limiteInferiore_data() {
    QTest::addColumn<StatoLimite>("stato");
    QTest::addColumn<double>("q");
    QTest::newRow("SLD q 1.5") << StatoLimite::SLD << 1.5;
    QTest::newRow("SLV q 3.9") << StatoLimite::SLV << 3.9;
    QTest::newRow("SLV q 1") << StatoLimite::SLV << 1.0;
    QTest::newRow("SLC q 6") << StatoLimite::SLC << 6.0;
}

// Sd >= 0.2 ag for SLD, SLV and SLC, horizontal and vertical, whatever q;
// where the formula falls below, the bound itself.
void TestSpettro::limiteInferiore() {
    QFETCH(StatoLimite, stato);
    QFETCH(double, q);
    // Soil A, Tc* 0.2: the elastic tail falls well below 0.2 ag.
    const ParametriSpettro p =
        CalcolaParametriSpettro({0.25, 2.5, 0.2}, {CategoriaSuolo::A, Topografia::T1, 5.0}).value();
    // The same q goes to both directions. The SLD row uses 1.5, which is at the cap and is
    // therefore not lowered.
    const Progetto progetto = ProgettoPer(stato, q, q);
    const double limite = 0.2 * 0.25;
    // Counting in integers and dividing reaches 4.0 exactly on the last pass. Adding 0.01
    // repeatedly would gather rounding errors.
    for (int i = 0; i <= 400; ++i) {
        const double T = i / 100.0;
        QVERIFY(Sd(p, progetto, T) >= limite);
        QVERIFY(Sdv(p, progetto, T) >= limite);
    }
    // With q 1 the horizontal formula gives 0.625 * 0.2 * 2.6 / 16 = 0.0203 here, so even the row
    // with no reduction ends on the bound of 0.05. Exact equality holds because the bound is
    // returned itself and multiplying by 0.25 does not round.
    COMPARE_ESATTO(Sd(p, progetto, 4.0), limite);
    COMPARE_ESATTO(Sdv(p, progetto, 4.0), limite);
}

// SLO: the elastic spectra, below 0.2 ag where they fall there.
void TestSpettro::sloElastico() {
    const ParametriSpettro p =
        CalcolaParametriSpettro({0.25, 2.5, 0.2}, {CategoriaSuolo::A, Topografia::T1, 5.0}).value();
    // Zero factors would be refused for the other limit states. Here they are accepted and leave
    // both optionals empty.
    const auto r = CalcolaProgetto({StatoLimite::SLO, 0.0, 0.0}); // q is not read
    QVERIFY(r.ok());
    QVERIFY(!r.value().q.has_value());
    QVERIFY(!r.value().qVerticale.has_value());
    QVERIFY(r.value().avvisi.empty());
    for (int i = 0; i <= 400; ++i) {
        const double T = i / 100.0;
        // Exact equality at every sampled period: neither a factor nor the 0.2 ag bound may touch
        // the ordinate, not even by rounding.
        COMPARE_ESATTO(Sd(p, r.value(), T), Se(p, T));
        COMPARE_ESATTO(Sdv(p, r.value(), T), Sve(p, T));
    }
    // Makes sure the loop above really passed through the zone under the bound. Without this, a
    // change of inputs could leave the equality true even if the bound were applied to SLO.
    QVERIFY(Se(p, 4.0) < 0.2 * 0.25);
}

void TestSpettro::fattoreQ_data() {
    QTest::addColumn<StatoLimite>("stato");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("qVerticale");
    QTest::addColumn<double>("qUsato");
    QTest::addColumn<double>("qVerticaleUsato");
    QTest::addColumn<QList<CodiceAvviso>>("avvisi");
    // Only the horizontal factor is above the cap, so there is one warning. The vertical one
    // equals 1.5 and is kept silently, because the cap acts only on larger values.
    QTest::newRow("SLD q 3: 1.5") << StatoLimite::SLD << 3.0 << 1.5 << 1.5 << 1.5
                                  << QList<CodiceAvviso>{CodiceAvviso::QLimitatoSLD};
    QTest::newRow("SLD q 1.2: kept") << StatoLimite::SLD << 1.2 << 1.0 << 1.2 << 1.0 << QList<CodiceAvviso>{};
    QTest::newRow("SLD q 1.5: kept") << StatoLimite::SLD << 1.5 << 1.5 << 1.5 << 1.5 << QList<CodiceAvviso>{};
    // With both factors lowered the warnings come in a fixed order, horizontal first, and the test
    // compares them by position.
    QTest::newRow("SLD both above") << StatoLimite::SLD << 4.0 << 2.0 << 1.5 << 1.5
                                    << QList<CodiceAvviso>{CodiceAvviso::QLimitatoSLD,
                                                           CodiceAvviso::QVerticaleLimitatoSLD};
    // The cap belongs to SLD: here and in the SLC row the factors pass through as given, without
    // warnings.
    QTest::newRow("SLV q 3.9: kept") << StatoLimite::SLV << 3.9 << 2.0 << 3.9 << 2.0 << QList<CodiceAvviso>{};
    QTest::newRow("SLC q 6: kept") << StatoLimite::SLC << 6.0 << 1.5 << 6.0 << 1.5 << QList<CodiceAvviso>{};
}

void TestSpettro::fattoreQ() {
    QFETCH(StatoLimite, stato);
    QFETCH(double, q);
    QFETCH(double, qVerticale);
    QFETCH(double, qUsato);
    QFETCH(double, qVerticaleUsato);
    QFETCH(QList<CodiceAvviso>, avvisi);
    const auto r = CalcolaProgetto({stato, q, qVerticale});
    QVERIFY(r.ok());
    const Progetto &p = r.value();
    // Both optionals must hold a value before they are dereferenced below.
    QVERIFY(p.q && p.qVerticale);
    COMPARE_ESATTO(*p.q, qUsato);
    COMPARE_ESATTO(*p.qVerticale, qVerticaleUsato);
    QCOMPARE(p.avvisi.size(), static_cast<std::size_t>(avvisi.size()));
    for (qsizetype i = 0; i < avvisi.size(); ++i) {
        const Avviso &a = p.avvisi[static_cast<std::size_t>(i)];
        QCOMPARE(a.codice, avvisi[i]);
        // The warning reports the factor as it was given, not the one used, so the expected value
        // is chosen by the code: for "SLD both above" it is 4.0 first, then 2.0.
        COMPARE_ESATTO(a.valore, a.codice == CodiceAvviso::QLimitatoSLD ? q : qVerticale);
        COMPARE_ESATTO(a.limite, 1.5);
    }
    // The ordinates follow the q used, not the one given.
    const ParametriSpettro s = Esempio();
    // Compared with an SLV design given the lowered factor, which SLV leaves unchanged. Period 0.3
    // is on the plateau, between TB 0.156 and TC 0.469, where q counts in full: for q 3 lowered to
    // 1.5 the ordinate is 0.828125 / 1.5 = 0.552 instead of 0.276.
    COMPARE_ESATTO(Sd(s, p, 0.3), Sd(s, ProgettoPer(StatoLimite::SLV, qUsato, qVerticaleUsato), 0.3));
    COMPARE_ESATTO(Sdv(s, p, 0.1), Sdv(s, ProgettoPer(StatoLimite::SLV, qUsato, qVerticaleUsato), 0.1));
}

void TestSpettro::parametriRifiutati_data() {
    QTest::addColumn<double>("ag");
    QTest::addColumn<double>("F0");
    QTest::addColumn<double>("Tc");
    // Soil and topography are columns of int so that rows can hold numbers without an enumerator.
    // The test casts them back just before the call.
    QTest::addColumn<int>("suolo");
    QTest::addColumn<int>("topografia");
    QTest::addColumn<double>("xi");
    QTest::addColumn<CodiceRifiuto>("codice");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each row spoils a single input and leaves the others valid, so the expected code can only
    // come from that input.
    QTest::newRow("ag 0") << 0.0 << 2.5 << 0.3 << 0 << 0 << 5.0 << CodiceRifiuto::ParametriSito;
    // NaN compares false with everything, so a check written as "refuse if not above zero" catches
    // it while "refuse if at or below zero" does not.
    QTest::newRow("F0 NaN") << 0.25 << nan << 0.3 << 0 << 0 << 5.0 << CodiceRifiuto::ParametriSito;
    QTest::newRow("Tc* negative") << 0.25 << 2.5 << -0.3 << 0 << 0 << 5.0 << CodiceRifiuto::ParametriSito;
    // Infinity is above zero, so a test of sign alone would let it in.
    QTest::newRow("ag infinite") << inf << 2.5 << 0.3 << 0 << 0 << 5.0 << CodiceRifiuto::ParametriSito;
    QTest::newRow("soil 5") << 0.25 << 2.5 << 0.3 << 5 << 0 << 5.0 << CodiceRifiuto::Suolo;
    QTest::newRow("topography 4") << 0.25 << 2.5 << 0.3 << 0 << 4 << 5.0 << CodiceRifiuto::Topografia;
    // Zero damping is accepted, as the "0 %" row of smorzamento shows; the refusal begins below
    // it.
    QTest::newRow("xi -1") << 0.25 << 2.5 << 0.3 << 0 << 0 << -1.0 << CodiceRifiuto::Smorzamento;
    QTest::newRow("xi NaN") << 0.25 << 2.5 << 0.3 << 0 << 0 << nan << CodiceRifiuto::Smorzamento;
}

void TestSpettro::parametriRifiutati() {
    QFETCH(double, ag);
    QFETCH(double, F0);
    QFETCH(double, Tc);
    QFETCH(int, suolo);
    QFETCH(int, topografia);
    QFETCH(double, xi);
    QFETCH(CodiceRifiuto, codice);
    const auto r = CalcolaParametriSpettro(
        {ag, F0, Tc}, {static_cast<CategoriaSuolo>(suolo), static_cast<Topografia>(topografia), xi});
    QVERIFY(!r.ok());
    QCOMPARE(r.error().codice, codice);
}

void TestSpettro::progettoRifiutato_data() {
    QTest::addColumn<int>("stato");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("qVerticale");
    QTest::addColumn<CodiceRifiuto>("codice");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // States are given by number, as the row names show: 1 is SLD, 2 is SLV and 3 is SLC. State 0
    // is absent because SLO does not read the factors and has nothing to refuse in them.
    QTest::newRow("SLV q 0") << 2 << 0.0 << 1.5 << CodiceRifiuto::FattoreQ;
    QTest::newRow("SLD q negative") << 1 << -2.0 << 1.5 << CodiceRifiuto::FattoreQ;
    QTest::newRow("SLC q NaN") << 3 << nan << 1.5 << CodiceRifiuto::FattoreQ;
    // The vertical factor has its own refusal code, so the caller can tell which of the two inputs
    // is at fault.
    QTest::newRow("SLV vertical q 0") << 2 << 3.0 << 0.0 << CodiceRifiuto::FattoreQVerticale;
    QTest::newRow("state 4") << 4 << 3.0 << 1.5 << CodiceRifiuto::StatoLimite;
}

void TestSpettro::progettoRifiutato() {
    QFETCH(int, stato);
    QFETCH(double, q);
    QFETCH(double, qVerticale);
    QFETCH(CodiceRifiuto, codice);
    const auto r = CalcolaProgetto({static_cast<StatoLimite>(stato), q, qVerticale});
    QVERIFY(!r.ok());
    QCOMPARE(r.error().codice, codice);
}

void TestSpettro::periodoRifiutato_data() {
    QTest::addColumn<double>("T");
    QTest::addColumn<bool>("accettato");
    // Both ends of the range from 0 to 4 s are included; the rows at -0.001 and 4.001 fall just
    // outside.
    QTest::newRow("0") << 0.0 << true;
    QTest::newRow("4") << 4.0 << true;
    QTest::newRow("-0.001") << -0.001 << false;
    QTest::newRow("4.001") << 4.001 << false;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false;
}

void TestSpettro::periodoRifiutato() {
    QFETCH(double, T);
    QFETCH(bool, accettato);
    const auto r = OrdinateAlPeriodo(Esempio(), ProgettoPer(StatoLimite::SLV, 3.9), T);
    // A mismatch ends the test here, so error() is read only on a refusal and value() only on a
    // success.
    QCOMPARE(r.ok(), accettato);
    if (!accettato) {
        QCOMPARE(r.error().codice, CodiceRifiuto::Periodo);
    } else {
        COMPARE_ESATTO(r.value().T, T);
    }
}

// L'Aquila, WGS84 42.3499 N 13.3995 E, SLV, soil B, T1, VN 50, class II,
// q 1.5 both ways; the published figures are rounded: within 0.0015 (F0
// within 0.011).
void TestSpettro::lAquila() {
    // The whole chain runs in order: grid and islands from the data files, return period, site
    // hazard, spectrum parameters, then design ordinates. Each stage takes the previous result,
    // hence the ok() checks before each value().
    const auto reticolo = CaricaReticolo(FileDatiNtc(NomeFileReticolo));
    const auto isole = CaricaIsole(FileDatiNtc(NomeFileIsole));
    QVERIFY(reticolo.ok() && isole.ok());
    const auto periodo = CalcolaPeriodoRitorno({50.0, ClasseUso::II, StatoLimite::SLV, false});
    QVERIFY(periodo.ok());
    const auto sito = CalcolaParametriSito(reticolo.value(), isole.value(),
                                           {{42.3499, 13.3995}, Datum::WGS84, {}}, periodo.value().TR);
    QVERIFY(sito.ok());
    const ValoriPericolosita &v = sito.value().valori;
    COMPARE_ASSOLUTO(v.ag, 0.261, 0.0015);
    COMPARE_ASSOLUTO(v.F0, 2.36, 0.011);
    COMPARE_ASSOLUTO(v.TcStar, 0.347, 0.0015);
    // The site's position must rest on four nodes of the grid.
    QCOMPARE(sito.value().posizione.nodi.size(), std::size_t(4));

    // The computed hazard values go on unrounded. From the rounded ones, Ss would be 1.40 - 0.40 *
    // 2.36 * 0.261 = 1.1536, within the tolerance of the published 1.154.
    const auto parametri = CalcolaParametriSpettro(v, {CategoriaSuolo::B, Topografia::T1, 5.0});
    QVERIFY(parametri.ok());
    const ParametriSpettro &p = parametri.value();
    COMPARE_ASSOLUTO(p.Ss, 1.154, 0.0015);
    const Progetto slv = ProgettoPer(StatoLimite::SLV, 1.5, 1.5);
    COMPARE_ASSOLUTO(Sd(p, slv, 0.0), 0.3007, 0.0015);
    // The middle of TB and TC is on the plateau whatever values the two corners take, so no period
    // has to be fixed in advance.
    COMPARE_ASSOLUTO(Sd(p, slv, (p.TB + p.TC) / 2), 0.4738, 0.0015);
    COMPARE_ASSOLUTO(Sd(p, slv, 1.0), 0.2233, 0.0015);
    COMPARE_ASSOLUTO(Sdv(p, slv, 0.1), 0.2831, 0.0015);
    COMPARE_ASSOLUTO(0.2 * v.ag, 0.05214, 0.0015);
    // The falling branch would give about 0.037 at 4 s, so the ordinate is the 0.2 ag bound
    // checked on the line above.
    COMPARE_ASSOLUTO(Sd(p, slv, 4.0), 0.05214, 0.0015);
}

QTEST_GUILESS_MAIN(TestSpettro)
#include "tst_spettrontc.moc"
