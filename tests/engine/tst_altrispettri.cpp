// The ordinance's other spectra: one hand-pinned value on each branch of
// each spectrum, the damping factor and its refusal, the fixed q of the
// vertical design spectrum, the lower bounds, continuity at the corners and
// the values on the period grid.
#include "engine/altrispettri.h"
#include "engine/griglia.h"
#include "engine/statospettro.h"

#include <QtTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

using namespace Brivona;

namespace {

// Zone 1 (ag = 0,35f) on soil 1 "A" or 3 "D".
StatoSpettro Stato(int suolo, float q) {
    // The grid length is left unset and no curve is computed here: a test that needs vT or vSd
    // sets NumPunti and calls CalcolaSpettro itself. ValoreSpettro and SpettroSd are called on
    // this state as it is returned.
    StatoSpettro stato;
    ParametriSuolo(stato, suolo);
    AccelerazioneZona(stato, 1);
    stato.Zona = 1;
    stato.Suolo = static_cast<std::int16_t>(suolo);
    stato.q = q;
    return stato;
}

// Units in the last place between two doubles of the same sign.
std::int64_t Ulp(double a, double b) {
    // Read as integers, the bit patterns of doubles of one sign run in order of magnitude and
    // neighbours differ by 1, so the difference counts the representable steps between the two.
    // Values of opposite sign break that order and do not belong here.
    const auto x = std::bit_cast<std::int64_t>(a);
    const auto y = std::bit_cast<std::int64_t>(b);
    // The smaller is taken from the larger, so the distance comes out non-negative whichever
    // argument is bigger.
    return x > y ? x - y : y - x;
}

// Seventeen significant digits tell any two doubles apart, so a failure by a single unit still
// prints two different numbers.
QByteArray Testo17(double v) {
    // The longest "%.17g" text, with sign, point and a three-digit exponent, takes 24 characters
    // and the terminator, so nothing is cut.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return QByteArray(buf);
}

// Each argument is evaluated once, and a float argument widens to double without rounding. A
// tolerance of 0 demands the same bit pattern. QVERIFY2 returns from the enclosing function on
// failure, so the macro belongs directly in a test slot, and inside a loop the first mismatch ends
// that data row.
#define COMPARE_ULP(actual, expected, ulp)                                                                   \
    do {                                                                                                     \
        const double a_ = (actual);                                                                          \
        const double e_ = (expected);                                                                        \
        QVERIFY2(Ulp(a_, e_) <= (ulp),                                                                       \
                 QByteArray("got " + Testo17(a_) + ", expected " + Testo17(e_) + " (" +                      \
                            QByteArray::number(qlonglong(Ulp(a_, e_))) + " ulp)")                            \
                     .constData());                                                                          \
    } while (false)

// The loops over the spectra run through this array, so an enumerator missing here drops out of
// the damping, fixed q, corner and grid tests without any failure. A new one also needs its case
// in Nome and, if vertical, in Verticale.
constexpr TipoSpettro TuttiITipi[] = {TipoSpettro::Progetto,          TipoSpettro::Elastico,
                                      TipoSpettro::ElasticoVerticale, TipoSpettro::ProgettoVerticale,
                                      TipoSpettro::SldOrizzontale,    TipoSpettro::SldVerticale,
                                      TipoSpettro::Spostamento};

// These short names go into the data row names of the corner test and into failure messages, where
// the bare enumerator would print as a number.
const char *Nome(TipoSpettro tipo) {
    switch (tipo) {
    case TipoSpettro::Progetto:
        return "Sd";
    case TipoSpettro::Elastico:
        return "Se";
    case TipoSpettro::ElasticoVerticale:
        return "Sve";
    case TipoSpettro::ProgettoVerticale:
        return "Sdv";
    case TipoSpettro::SldOrizzontale:
        return "SLDh";
    case TipoSpettro::SldVerticale:
        return "SLDv";
    case TipoSpettro::Spostamento:
        return "SDe";
    }
    // Reached by a value outside the cases above, which a cast from int can produce.
    return "?";
}

// Tells which corner periods apply: the vertical spectra use the fixed TBVerticale, TCVerticale
// and TDVerticale, the others the TB, TC and TD of the soil.
bool Verticale(TipoSpettro tipo) {
    return tipo == TipoSpettro::ElasticoVerticale || tipo == TipoSpettro::ProgettoVerticale ||
           tipo == TipoSpettro::SldVerticale;
}

// Where a row's value is not exact in double arithmetic (eta at 10 % is
// irrational, 0,9 and the division by 2,5 or by T round, and so do 2 pi and
// the square in the displacement), each of the up to seven roundings of the
// evaluation moves it by at most half a unit: a few units is the honest
// tolerance against the correctly rounded value of the formula.
constexpr int U = 4;

// The typed parameters convert the literals of the table: a damping written 5 arrives as a double,
// and a period such as 0.15f / 2 is computed in float and then widened exactly. Streamed directly,
// an int 5 would not match the double column.
void Riga(const char *nome, int suolo, float q, double xi, TipoSpettro tipo, double T, double atteso,
          int ulp) {
    // The values must follow the order and types of the addColumn calls in valorePerRamo_data. The
    // enumerator travels as int, which Qt Test can store without registering the enum type, and
    // the test casts it back.
    QTest::newRow(nome) << suolo << q << xi << static_cast<int>(tipo) << T << atteso << ulp;
}

} // namespace

// Qt Test finds the private slots through the meta-object, runs each _data slot to build a table
// and then its namesake once per row. Every test builds its own state with Stato, so rows do not
// depend on one another or on their order.
class TestAltriSpettri : public QObject {
    Q_OBJECT

private slots:
    void valorePerRamo_data();
    void valorePerRamo();
    void progettoESpettroSd_data();
    void progettoESpettroSd();
    void fattoreEta_data();
    void fattoreEta();
    void etaAlLimite();
    void smorzamentoRifiutato_data();
    void smorzamentoRifiutato();
    void qVerticaleFisso_data();
    void qVerticaleFisso();
    void limiteInferiore_data();
    void limiteInferiore();
    void continuitaAiVertici_data();
    void continuitaAiVertici();
    void valoriSullaGriglia_data();
    void valoriSullaGriglia();
};

// The table crosses two soils, two damping values, six spectra and the four branches, 96 rows in
// all, named b1 to b4 for rise, plateau, 1/T and 1/T^2. The horizontal design spectrum is left to
// progettoESpettroSd because it is computed in single precision. Each soil and each damping value
// meets both q values.
void TestAltriSpettri::valorePerRamo_data() {
    QTest::addColumn<int>("suolo");
    QTest::addColumn<float>("q");
    QTest::addColumn<double>("xi");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("atteso"); // the formula's value rounded to double
    QTest::addColumn<int>("ulp");       // 0 where every step of the evaluation is exact

    // Each row's name is its arithmetic: 0.35f is ag of zone 1 and 1.35f is S
    // of soil D as stored (single precision); eta10 = sqrt(10/15). The
    // periods sit in the middle of a branch or on a period where T/TB or TC/T
    // is 0.5 exactly. None of these spectra reads the state's q: rows with
    // q 1.5 and 4 alike. The vertical spectra do not read the soil: soils A
    // and D give the same values.

    // Soil A, xi 5 %, q 1.5.
    Riga("Se A xi5 b1 T=TB/2: 0.35f*(1+0.5*(2.5-1))", 1, 1.5f, 5, TipoSpettro::Elastico, 0.15f / 2,
         0.6124999895691872, 0);
    // On the plateau T drops out, so the rounding of 0.3 does no harm. A 24-bit float times 2.5
    // fits in the 53 bits of a double, hence the zero tolerance.
    Riga("Se A xi5 b2 T=0.3: 0.35f*2.5", 1, 1.5f, 5, TipoSpettro::Elastico, 0.3, 0.8749999850988388, 0);
    // Doubling a float is exact, so TC/T is 0.5 to the last bit and the product stays exact.
    Riga("Se A xi5 b3 T=2TC: 0.35f*2.5*0.5", 1, 1.5f, 5, TipoSpettro::Elastico, 2 * 0.4f, 0.4374999925494194,
         0);
    // Still exact: 24 bits of 0.35f, 24 of 0.4f and 3 of 2.5 need at most 51 bits, and the factors
    // 2 and 1/16 only shift the exponent. In round numbers 0.875 * 0.05 = 0.04375.
    Riga("Se A xi5 b4 T=4: 0.35f*2.5*0.4f*2/16", 1, 1.5f, 5, TipoSpettro::Elastico, 4.0, 0.04374999990686773,
         0);
    // The vertical corners behind these rows are 0.05, 0.15 and 1 s, so 0.025 lies halfway up the
    // rise: 0.315 * (1 + 0.5 * 2) = 0.63. The factor 0.9 has no exact double, which is why every
    // vertical row needs the tolerance U.
    Riga("Sve A xi5 b1 T=0.025: 0.9*0.35f*(1+0.5*(3-1))", 1, 1.5f, 5, TipoSpettro::ElasticoVerticale, 0.025,
         0.629999989271164, U);
    Riga("Sve A xi5 b2 T=0.1: 0.9*0.35f*3", 1, 1.5f, 5, TipoSpettro::ElasticoVerticale, 0.1,
         0.9449999839067459, U);
    Riga("Sve A xi5 b3 T=0.3: 0.9*0.35f*3*0.5", 1, 1.5f, 5, TipoSpettro::ElasticoVerticale, 0.3,
         0.472499991953373, U);
    Riga("Sve A xi5 b4 T=1.1: 0.9*0.35f*3*0.15/1.21", 1, 1.5f, 5, TipoSpettro::ElasticoVerticale, 1.1,
         0.117148758335547, U);
    // The design form puts 3/1.5 = 2 where the elastic one has 3*eta, so the rise reaches 0.315 *
    // (1 + 0.5 * 1) = 0.4725 here.
    Riga("Sdv A xi5 b1 T=0.025: 0.9*0.35f*(1+0.5*(3/1.5-1))", 1, 1.5f, 5, TipoSpettro::ProgettoVerticale,
         0.025, 0.47249999195337294, U);
    Riga("Sdv A xi5 b2 T=0.1: 0.9*0.35f*3/1.5", 1, 1.5f, 5, TipoSpettro::ProgettoVerticale, 0.1,
         0.629999989271164, U);
    Riga("Sdv A xi5 b3 T=0.3: 0.9*0.35f*3/1.5*0.5", 1, 1.5f, 5, TipoSpettro::ProgettoVerticale, 0.3,
         0.314999994635582, U);
    // The period is chosen short enough to show the branch itself. The lower bound 0.07 takes over
    // where 0.63 * 0.15 / T^2 falls under it, at about 1.162 s; at 1.1 s the value is still
    // 0.0781.
    Riga("Sdv A xi5 b4 T=1.1: 0.9*0.35f*3/1.5*0.15/1.21", 1, 1.5f, 5, TipoSpettro::ProgettoVerticale, 1.1,
         0.078099172223698, U);
    // The damage spectra are the elastic ones divided by 2.5. Here 0.6125 / 2.5 = 0.245 has no
    // exact double, so the division rounds.
    Riga("SLDh A xi5 b1 T=TB/2: (0.35f*(1+0.5*(2.5-1)))/2.5", 1, 1.5f, 5, TipoSpettro::SldOrizzontale,
         0.15f / 2, 0.24499999582767487, U);
    // Dividing by 2.5 undoes an exact multiplication by 2.5. The quotient is 0.35f itself, which a
    // double holds, so the tolerance can be 0.
    Riga("SLDh A xi5 b2 T=0.3: (0.35f*2.5)/2.5", 1, 1.5f, 5, TipoSpettro::SldOrizzontale, 0.3,
         0.3499999940395355, 0);
    Riga("SLDh A xi5 b3 T=2TC: (0.35f*2.5*0.5)/2.5", 1, 1.5f, 5, TipoSpettro::SldOrizzontale, 2 * 0.4f,
         0.17499999701976776, 0);
    Riga("SLDh A xi5 b4 T=4: (0.35f*2.5*0.4f*2/16)/2.5", 1, 1.5f, 5, TipoSpettro::SldOrizzontale, 4.0,
         0.017499999962747093, 0);
    Riga("SLDv A xi5 b1 T=0.025: (0.9*0.35f*(1+0.5*(3-1)))/2.5", 1, 1.5f, 5, TipoSpettro::SldVerticale, 0.025,
         0.2519999957084656, U);
    Riga("SLDv A xi5 b2 T=0.1: (0.9*0.35f*3)/2.5", 1, 1.5f, 5, TipoSpettro::SldVerticale, 0.1,
         0.37799999356269837, U);
    Riga("SLDv A xi5 b3 T=0.3: (0.9*0.35f*3*0.5)/2.5", 1, 1.5f, 5, TipoSpettro::SldVerticale, 0.3,
         0.18899999678134918, U);
    Riga("SLDv A xi5 b4 T=1.1: (0.9*0.35f*3*0.15/1.21)/2.5", 1, 1.5f, 5, TipoSpettro::SldVerticale, 1.1,
         0.046859503334218795, U);
    // The displacement is the elastic ordinate times (T/2pi)^2, with 9.80665 turning g into m/s^2,
    // so the results are in metres.
    Riga("SDe A xi5 b1 T=TB/2: 0.35f*(1+0.5*(2.5-1))*(T/2pi)^2*9.80665", 1, 1.5f, 5, TipoSpettro::Spostamento,
         0.15f / 2, 0.0008558340984303906, U);
    Riga("SDe A xi5 b2 T=0.3: 0.35f*2.5*(T/2pi)^2*9.80665", 1, 1.5f, 5, TipoSpettro::Spostamento, 0.3,
         0.019561920695195686, U);
    Riga("SDe A xi5 b3 T=2TC: 0.35f*2.5*0.5*(T/2pi)^2*9.80665", 1, 1.5f, 5, TipoSpettro::Spostamento,
         2 * 0.4f, 0.06955349787799595, U);
    // In the last branch the elastic ordinate falls as 1/T^2 and the displacement multiplies it by
    // T^2, so the period cancels: 0.7 * 9.80665 / (4 pi^2) = 0.1739 at any T past TD.
    Riga("SDe A xi5 b4 T=4: 0.35f*2.5*0.4f*2/16*(T/2pi)^2*9.80665", 1, 1.5f, 5, TipoSpettro::Spostamento, 4.0,
         0.17388374210392019, U);
    // Soil A, xi 10 %, q 4.0.
    Riga("Se A xi10 b1 T=TB/2: 0.35f*(1+0.5*(2.5*eta10-1))", 1, 4.0f, 10, TipoSpettro::Elastico, 0.15f / 2,
         0.5322172450922743, U);
    // With eta10 = 0.8165 the plateau drops from 0.875 to 0.7144. The irrational factor makes
    // every row that uses eta inexact from here on, including those that were exact at 5 %.
    Riga("Se A xi10 b2 T=0.3: 0.35f*2.5*eta10", 1, 4.0f, 10, TipoSpettro::Elastico, 0.3, 0.7144344961450131,
         U);
    Riga("Se A xi10 b3 T=2TC: 0.35f*2.5*eta10*0.5", 1, 4.0f, 10, TipoSpettro::Elastico, 2 * 0.4f,
         0.35721724807250654, U);
    Riga("Se A xi10 b4 T=4: 0.35f*2.5*eta10*0.4f*2/16", 1, 4.0f, 10, TipoSpettro::Elastico, 4.0,
         0.03572172533954583, U);
    // In the rise eta scales the amplification inside the bracket, not the whole ordinate: 0.315 *
    // (1 + 0.5 * (2.4495 - 1)) = 0.5433. Scaling the 5 % value 0.63 by eta would give 0.5144
    // instead.
    Riga("Sve A xi10 b1 T=0.025: 0.9*0.35f*(1+0.5*(3*eta10-1))", 1, 4.0f, 10, TipoSpettro::ElasticoVerticale,
         0.025, 0.5432946252360981, U);
    Riga("Sve A xi10 b2 T=0.1: 0.9*0.35f*3*eta10", 1, 4.0f, 10, TipoSpettro::ElasticoVerticale, 0.1,
         0.7715892558366142, U);
    Riga("Sve A xi10 b3 T=0.3: 0.9*0.35f*3*eta10*0.5", 1, 4.0f, 10, TipoSpettro::ElasticoVerticale, 0.3,
         0.3857946279183071, U);
    Riga("Sve A xi10 b4 T=1.1: 0.9*0.35f*3*eta10*0.15/1.21", 1, 4.0f, 10, TipoSpettro::ElasticoVerticale, 1.1,
         0.09565156064090256, U);
    // These four rows repeat the 5 % values on purpose, since neither the damping nor the state's
    // q of 4 may enter the vertical design spectrum.
    Riga("Sdv A xi10 b1 T=0.025: 0.9*0.35f*(1+0.5*(3/1.5-1))", 1, 4.0f, 10, TipoSpettro::ProgettoVerticale,
         0.025, 0.47249999195337294, U);
    Riga("Sdv A xi10 b2 T=0.1: 0.9*0.35f*3/1.5", 1, 4.0f, 10, TipoSpettro::ProgettoVerticale, 0.1,
         0.629999989271164, U);
    Riga("Sdv A xi10 b3 T=0.3: 0.9*0.35f*3/1.5*0.5", 1, 4.0f, 10, TipoSpettro::ProgettoVerticale, 0.3,
         0.314999994635582, U);
    Riga("Sdv A xi10 b4 T=1.1: 0.9*0.35f*3/1.5*0.15/1.21", 1, 4.0f, 10, TipoSpettro::ProgettoVerticale, 1.1,
         0.078099172223698, U);
    Riga("SLDh A xi10 b1 T=TB/2: (0.35f*(1+0.5*(2.5*eta10-1)))/2.5", 1, 4.0f, 10, TipoSpettro::SldOrizzontale,
         0.15f / 2, 0.21288689803690972, U);
    Riga("SLDh A xi10 b2 T=0.3: (0.35f*2.5*eta10)/2.5", 1, 4.0f, 10, TipoSpettro::SldOrizzontale, 0.3,
         0.28577379845800527, U);
    Riga("SLDh A xi10 b3 T=2TC: (0.35f*2.5*eta10*0.5)/2.5", 1, 4.0f, 10, TipoSpettro::SldOrizzontale,
         2 * 0.4f, 0.14288689922900263, U);
    Riga("SLDh A xi10 b4 T=4: (0.35f*2.5*eta10*0.4f*2/16)/2.5", 1, 4.0f, 10, TipoSpettro::SldOrizzontale, 4.0,
         0.014288690135818334, U);
    Riga("SLDv A xi10 b1 T=0.025: (0.9*0.35f*(1+0.5*(3*eta10-1)))/2.5", 1, 4.0f, 10,
         TipoSpettro::SldVerticale, 0.025, 0.21731785009443924, U);
    Riga("SLDv A xi10 b2 T=0.1: (0.9*0.35f*3*eta10)/2.5", 1, 4.0f, 10, TipoSpettro::SldVerticale, 0.1,
         0.30863570233464566, U);
    Riga("SLDv A xi10 b3 T=0.3: (0.9*0.35f*3*eta10*0.5)/2.5", 1, 4.0f, 10, TipoSpettro::SldVerticale, 0.3,
         0.15431785116732283, U);
    Riga("SLDv A xi10 b4 T=1.1: (0.9*0.35f*3*eta10*0.15/1.21)/2.5", 1, 4.0f, 10, TipoSpettro::SldVerticale,
         1.1, 0.03826062425636103, U);
    Riga("SDe A xi10 b1 T=TB/2: 0.35f*(1+0.5*(2.5*eta10-1))*(T/2pi)^2*9.80665", 1, 4.0f, 10,
         TipoSpettro::Spostamento, 0.15f / 2, 0.0007436566104156665, U);
    Riga("SDe A xi10 b2 T=0.3: 0.35f*2.5*eta10*(T/2pi)^2*9.80665", 1, 4.0f, 10, TipoSpettro::Spostamento, 0.3,
         0.015972241364006604, U);
    Riga("SDe A xi10 b3 T=2TC: 0.35f*2.5*eta10*0.5*(T/2pi)^2*9.80665", 1, 4.0f, 10, TipoSpettro::Spostamento,
         2 * 0.4f, 0.056790193208947536, U);
    Riga("SDe A xi10 b4 T=4: 0.35f*2.5*eta10*0.4f*2/16*(T/2pi)^2*9.80665", 1, 4.0f, 10,
         TipoSpettro::Spostamento, 4.0, 0.1419754809067693, U);
    // Soil D, xi 5 %, q 4.0.
    Riga("Se D xi5 b1 T=TB/2: 0.35f*1.35f*(1+0.5*(2.5-1))", 3, 4.0f, 5, TipoSpettro::Elastico, 0.2f / 2,
         0.8268750005215404, 0);
    // The product 0.35f*1.35f takes up to 48 bits and 2.5 adds 3 more, so the soil D plateau is
    // still exact.
    Riga("Se D xi5 b2 T=0.5: 0.35f*1.35f*2.5", 3, 4.0f, 5, TipoSpettro::Elastico, 0.5, 1.1812500007450577, 0);
    Riga("Se D xi5 b3 T=2TC: 0.35f*1.35f*2.5*0.5", 3, 4.0f, 5, TipoSpettro::Elastico, 2 * 0.8f,
         0.5906250003725289, 0);
    // Unlike soil A, a third float factor, 0.8f, pushes the product beyond 53 bits, so this branch
    // needs a tolerance.
    Riga("Se D xi5 b4 T=4: 0.35f*1.35f*2.5*0.8f*2/16", 3, 4.0f, 5, TipoSpettro::Elastico, 4.0,
         0.11812500183470544, U);
    // The expected values equal those of soil A. If S leaked into a vertical spectrum, this row
    // would give 0.63 * 1.35 = 0.8505.
    Riga("Sve D xi5 b1 T=0.025: 0.9*0.35f*(1+0.5*(3-1))", 3, 4.0f, 5, TipoSpettro::ElasticoVerticale, 0.025,
         0.629999989271164, U);
    Riga("Sve D xi5 b2 T=0.1: 0.9*0.35f*3", 3, 4.0f, 5, TipoSpettro::ElasticoVerticale, 0.1,
         0.9449999839067459, U);
    Riga("Sve D xi5 b3 T=0.3: 0.9*0.35f*3*0.5", 3, 4.0f, 5, TipoSpettro::ElasticoVerticale, 0.3,
         0.472499991953373, U);
    Riga("Sve D xi5 b4 T=1.1: 0.9*0.35f*3*0.15/1.21", 3, 4.0f, 5, TipoSpettro::ElasticoVerticale, 1.1,
         0.117148758335547, U);
    Riga("Sdv D xi5 b1 T=0.025: 0.9*0.35f*(1+0.5*(3/1.5-1))", 3, 4.0f, 5, TipoSpettro::ProgettoVerticale,
         0.025, 0.47249999195337294, U);
    Riga("Sdv D xi5 b2 T=0.1: 0.9*0.35f*3/1.5", 3, 4.0f, 5, TipoSpettro::ProgettoVerticale, 0.1,
         0.629999989271164, U);
    Riga("Sdv D xi5 b3 T=0.3: 0.9*0.35f*3/1.5*0.5", 3, 4.0f, 5, TipoSpettro::ProgettoVerticale, 0.3,
         0.314999994635582, U);
    Riga("Sdv D xi5 b4 T=1.1: 0.9*0.35f*3/1.5*0.15/1.21", 3, 4.0f, 5, TipoSpettro::ProgettoVerticale, 1.1,
         0.078099172223698, U);
    Riga("SLDh D xi5 b1 T=TB/2: (0.35f*1.35f*(1+0.5*(2.5-1)))/2.5", 3, 4.0f, 5, TipoSpettro::SldOrizzontale,
         0.2f / 2, 0.33075000020861617, U);
    Riga("SLDh D xi5 b2 T=0.5: (0.35f*1.35f*2.5)/2.5", 3, 4.0f, 5, TipoSpettro::SldOrizzontale, 0.5,
         0.4725000002980231, 0);
    Riga("SLDh D xi5 b3 T=2TC: (0.35f*1.35f*2.5*0.5)/2.5", 3, 4.0f, 5, TipoSpettro::SldOrizzontale, 2 * 0.8f,
         0.23625000014901154, 0);
    Riga("SLDh D xi5 b4 T=4: (0.35f*1.35f*2.5*0.8f*2/16)/2.5", 3, 4.0f, 5, TipoSpettro::SldOrizzontale, 4.0,
         0.04725000073388218, U);
    Riga("SLDv D xi5 b1 T=0.025: (0.9*0.35f*(1+0.5*(3-1)))/2.5", 3, 4.0f, 5, TipoSpettro::SldVerticale, 0.025,
         0.2519999957084656, U);
    Riga("SLDv D xi5 b2 T=0.1: (0.9*0.35f*3)/2.5", 3, 4.0f, 5, TipoSpettro::SldVerticale, 0.1,
         0.37799999356269837, U);
    Riga("SLDv D xi5 b3 T=0.3: (0.9*0.35f*3*0.5)/2.5", 3, 4.0f, 5, TipoSpettro::SldVerticale, 0.3,
         0.18899999678134918, U);
    Riga("SLDv D xi5 b4 T=1.1: (0.9*0.35f*3*0.15/1.21)/2.5", 3, 4.0f, 5, TipoSpettro::SldVerticale, 1.1,
         0.046859503334218795, U);
    Riga("SDe D xi5 b1 T=TB/2: 0.35f*1.35f*(1+0.5*(2.5-1))*(T/2pi)^2*9.80665", 3, 4.0f, 5,
         TipoSpettro::Spostamento, 0.2f / 2, 0.0020540017704845435, U);
    Riga("SDe D xi5 b2 T=0.5: 0.35f*1.35f*2.5*(T/2pi)^2*9.80665", 3, 4.0f, 5, TipoSpettro::Spostamento, 0.5,
         0.07335720390251865, U);
    Riga("SDe D xi5 b3 T=2TC: 0.35f*1.35f*2.5*0.5*(T/2pi)^2*9.80665", 3, 4.0f, 5, TipoSpettro::Spostamento,
         2 * 0.8f, 0.37558889517431654, U);
    // The period cancels as on soil A, and the result is larger by S times the ratio of the TC
    // values: 1.35 * 0.8 / 0.4 = 2.7, so 0.1739 becomes 0.4695.
    Riga("SDe D xi5 b4 T=4: 0.35f*1.35f*2.5*0.8f*2/16*(T/2pi)^2*9.80665", 3, 4.0f, 5,
         TipoSpettro::Spostamento, 4.0, 0.46948611197200746, U);
    // Soil D, xi 10 %, q 1.5.
    Riga("Se D xi10 b1 T=TB/2: 0.35f*1.35f*(1+0.5*(2.5*eta10-1))", 3, 1.5f, 10, TipoSpettro::Elastico,
         0.2f / 2, 0.7184932935636182, U);
    Riga("Se D xi10 b2 T=0.5: 0.35f*1.35f*2.5*eta10", 3, 1.5f, 10, TipoSpettro::Elastico, 0.5,
         0.9644865868292134, U);
    Riga("Se D xi10 b3 T=2TC: 0.35f*1.35f*2.5*eta10*0.5", 3, 1.5f, 10, TipoSpettro::Elastico, 2 * 0.8f,
         0.4822432934146067, U);
    Riga("Se D xi10 b4 T=4: 0.35f*1.35f*2.5*eta10*0.8f*2/16", 3, 1.5f, 10, TipoSpettro::Elastico, 4.0,
         0.09644866012011835, U);
    Riga("Sve D xi10 b1 T=0.025: 0.9*0.35f*(1+0.5*(3*eta10-1))", 3, 1.5f, 10, TipoSpettro::ElasticoVerticale,
         0.025, 0.5432946252360981, U);
    Riga("Sve D xi10 b2 T=0.1: 0.9*0.35f*3*eta10", 3, 1.5f, 10, TipoSpettro::ElasticoVerticale, 0.1,
         0.7715892558366142, U);
    Riga("Sve D xi10 b3 T=0.3: 0.9*0.35f*3*eta10*0.5", 3, 1.5f, 10, TipoSpettro::ElasticoVerticale, 0.3,
         0.3857946279183071, U);
    Riga("Sve D xi10 b4 T=1.1: 0.9*0.35f*3*eta10*0.15/1.21", 3, 1.5f, 10, TipoSpettro::ElasticoVerticale, 1.1,
         0.09565156064090256, U);
    // Here the state's q happens to equal the fixed 1.5, so these rows cannot tell one from the
    // other; the rows with q 4 do that.
    Riga("Sdv D xi10 b1 T=0.025: 0.9*0.35f*(1+0.5*(3/1.5-1))", 3, 1.5f, 10, TipoSpettro::ProgettoVerticale,
         0.025, 0.47249999195337294, U);
    Riga("Sdv D xi10 b2 T=0.1: 0.9*0.35f*3/1.5", 3, 1.5f, 10, TipoSpettro::ProgettoVerticale, 0.1,
         0.629999989271164, U);
    Riga("Sdv D xi10 b3 T=0.3: 0.9*0.35f*3/1.5*0.5", 3, 1.5f, 10, TipoSpettro::ProgettoVerticale, 0.3,
         0.314999994635582, U);
    Riga("Sdv D xi10 b4 T=1.1: 0.9*0.35f*3/1.5*0.15/1.21", 3, 1.5f, 10, TipoSpettro::ProgettoVerticale, 1.1,
         0.078099172223698, U);
    Riga("SLDh D xi10 b1 T=TB/2: (0.35f*1.35f*(1+0.5*(2.5*eta10-1)))/2.5", 3, 1.5f, 10,
         TipoSpettro::SldOrizzontale, 0.2f / 2, 0.28739731742544733, U);
    Riga("SLDh D xi10 b2 T=0.5: (0.35f*1.35f*2.5*eta10)/2.5", 3, 1.5f, 10, TipoSpettro::SldOrizzontale, 0.5,
         0.3857946347316854, U);
    Riga("SLDh D xi10 b3 T=2TC: (0.35f*1.35f*2.5*eta10*0.5)/2.5", 3, 1.5f, 10, TipoSpettro::SldOrizzontale,
         2 * 0.8f, 0.1928973173658427, U);
    Riga("SLDh D xi10 b4 T=4: (0.35f*1.35f*2.5*eta10*0.8f*2/16)/2.5", 3, 1.5f, 10,
         TipoSpettro::SldOrizzontale, 4.0, 0.038579464048047345, U);
    Riga("SLDv D xi10 b1 T=0.025: (0.9*0.35f*(1+0.5*(3*eta10-1)))/2.5", 3, 1.5f, 10,
         TipoSpettro::SldVerticale, 0.025, 0.21731785009443924, U);
    Riga("SLDv D xi10 b2 T=0.1: (0.9*0.35f*3*eta10)/2.5", 3, 1.5f, 10, TipoSpettro::SldVerticale, 0.1,
         0.30863570233464566, U);
    Riga("SLDv D xi10 b3 T=0.3: (0.9*0.35f*3*eta10*0.5)/2.5", 3, 1.5f, 10, TipoSpettro::SldVerticale, 0.3,
         0.15431785116732283, U);
    Riga("SLDv D xi10 b4 T=1.1: (0.9*0.35f*3*eta10*0.15/1.21)/2.5", 3, 1.5f, 10, TipoSpettro::SldVerticale,
         1.1, 0.03826062425636103, U);
    Riga("SDe D xi10 b1 T=TB/2: 0.35f*1.35f*(1+0.5*(2.5*eta10-1))*(T/2pi)^2*9.80665", 3, 1.5f, 10,
         TipoSpettro::Spostamento, 0.2f / 2, 0.0017847758078671024, U);
    Riga("SDe D xi10 b2 T=0.5: 0.35f*1.35f*2.5*eta10*(T/2pi)^2*9.80665", 3, 1.5f, 10,
         TipoSpettro::Spostamento, 0.5, 0.05989590617282452, U);
    Riga("SDe D xi10 b3 T=2TC: 0.35f*1.35f*2.5*eta10*0.5*(T/2pi)^2*9.80665", 3, 1.5f, 10,
         TipoSpettro::Spostamento, 2 * 0.8f, 0.30666704874425155, U);
    Riga("SDe D xi10 b4 T=4: 0.35f*1.35f*2.5*eta10*0.8f*2/16*(T/2pi)^2*9.80665", 3, 1.5f, 10,
         TipoSpettro::Spostamento, 4.0, 0.38333380521819566, U);
}

void TestAltriSpettri::valorePerRamo() {
    // QFETCH looks a column up by the variable's name and needs its exact type, so a change here
    // has to be made in the matching addColumn as well.
    QFETCH(int, suolo);
    QFETCH(float, q);
    QFETCH(double, xi);
    QFETCH(int, tipo);
    QFETCH(double, T);
    QFETCH(double, atteso);
    QFETCH(int, ulp);
    const double valore = ValoreSpettro(Stato(suolo, q), static_cast<TipoSpettro>(tipo), T, xi);
    COMPARE_ULP(valore, atteso, ulp);
}

// T is a float column because the same value goes both to SpettroSd and, widened, to
// ValoreSpettro. Nine digits in a float literal pin one bit pattern.
void TestAltriSpettri::progettoESpettroSd_data() {
    QTest::addColumn<int>("suolo");
    QTest::addColumn<float>("q");
    QTest::addColumn<float>("T");
    QTest::addColumn<float>("atteso");
    // Sd itself, single precision; the seven-digit decimal in the name.
    QTest::newRow("A q1.5 b1 T=0: 0.35") << 1 << 1.5f << 0.0f << 0.349999994f;
    // Two thirds of the way up the rise: 0.35 * (1 + 0.6667 * (2.5/1.5 - 1)) = 0.35 * 1.4444.
    QTest::newRow("A q1.5 b1 T=0.1: 0.5055555") << 1 << 1.5f << 0.1f << 0.505555511f;
    QTest::newRow("A q1.5 b2 T=0.3: 0.35*2.5/1.5") << 1 << 1.5f << 0.3f << 0.583333313f;
    QTest::newRow("A q1.5 b3 T=1: 0.35*2.5/1.5*0.4") << 1 << 1.5f << 1.0f << 0.233333334f;
    // Without the bound the branch would give 0.58333 * 0.4 * 2 / 9 = 0.0519, so the floor decides
    // this value.
    QTest::newRow("A q1.5 b4 T=3: bound 0.2*0.35") << 1 << 1.5f << 3.0f << 0.0700000003f;
    // At T = 0 the term with q is multiplied by zero, leaving ag*S.
    QTest::newRow("D q4 b1 T=0: 0.35*1.35=0.4725") << 3 << 4.0f << 0.0f << 0.472499996f;
    // With q 4 the factor 2.5/q is 0.625, so the plateau lies below the value at T = 0 and the
    // first branch falls instead of rising.
    QTest::newRow("D q4 b2 T=0.5: 0.4725*2.5/4=0.2953125") << 3 << 4.0f << 0.5f << 0.295312494f;
    QTest::newRow("D q4 b3 T=1.6: 0.2953125*0.5=0.1476562") << 3 << 4.0f << 1.6f << 0.147656247f;
    // The 1.6 is TC*TD = 0.8 * 2. The result stays above the bound of 0.07, so the branch formula
    // is visible.
    QTest::newRow("D q4 b4 T=2.2: 0.2953125*1.6/4.84=0.09762397") << 3 << 4.0f << 2.2f << 0.0976239666f;
}

void TestAltriSpettri::progettoESpettroSd() {
    QFETCH(int, suolo);
    QFETCH(float, q);
    QFETCH(float, T);
    QFETCH(float, atteso);
    const StatoSpettro stato = Stato(suolo, q);
    // The value must be the single-precision Sd merely widened. One float step spans 2^29 double
    // steps, so repeating the formula in double would almost surely miss the zero tolerance of the
    // comparisons below.
    const double valore = ValoreSpettro(stato, TipoSpettro::Progetto, T);
    COMPARE_ULP(valore, double(atteso), 0);
    COMPARE_ULP(valore, double(SpettroSd(stato, T)), 0);
    // Damping does not enter the design spectrum.
    COMPARE_ULP(ValoreSpettro(stato, TipoSpettro::Progetto, T, 20.0), valore, 0);
}

void TestAltriSpettri::fattoreEta_data() {
    QTest::addColumn<double>("xi");
    QTest::addColumn<double>("atteso");
    QTest::addColumn<int>("ulp");
    // sqrt(10/(5+xi)) rounds twice (quotient, root): one unit at most.
    QTest::newRow("0.5: sqrt(10/5.5)") << 0.5 << 1.348399724926484 << 1;
    // The quotient is 10/10, and both it and its root are exact, so 5 % damping leaves the elastic
    // spectra untouched to the last bit.
    QTest::newRow("5: sqrt(1) exact") << 5.0 << 1.0 << 0;
    QTest::newRow("10: sqrt(10/15)") << 10.0 << 0.816496580927726 << 1;
    // The bound starts where 10/(5+xi) = 0.55^2 = 0.3025, at xi of about 28.058. This row and the
    // next sit on either side of it.
    QTest::newRow("28: sqrt(10/33) above 0.55") << 28.0 << 0.5504818825631803 << 1;
    // sqrt(10/33.06) = 0.549982: the bound.
    QTest::newRow("28.06: bound") << 28.06 << 0.55 << 0;
    // From here up to 30 the factor no longer depends on xi, which etaAlLimite relies on when it
    // compares 29 with 30.
    QTest::newRow("29: bound") << 29.0 << 0.55 << 0;
    QTest::newRow("30: bound") << 30.0 << 0.55 << 0;
}

void TestAltriSpettri::fattoreEta() {
    QFETCH(double, xi);
    QFETCH(double, atteso);
    QFETCH(int, ulp);
    COMPARE_ULP(FattoreEta(xi), atteso, ulp);
}

void TestAltriSpettri::etaAlLimite() {
    // On the plateau at 30 % the bound gives 2.5*0.55 and 3*0.55.
    const StatoSpettro a = Stato(1, 1.5f);
    // Both soils are needed: the first elastic plateau below has S = 1, the second carries 1.35f.
    const StatoSpettro d = Stato(3, 1.5f);
    COMPARE_ULP(ValoreSpettro(a, TipoSpettro::Elastico, 0.3, 30.0), 0.48124999180436134, U); // 0.35f*2.5*0.55
    COMPARE_ULP(ValoreSpettro(d, TipoSpettro::Elastico, 0.5, 30.0), 0.6496875004097817,
                U); // 0.35f*1.35f*2.5*0.55
    COMPARE_ULP(ValoreSpettro(a, TipoSpettro::ElasticoVerticale, 0.1, 30.0), 0.5197499911487102,
                U); // 0.9*0.35f*3*0.55
    // Past the bound the damping changes nothing; before it, more damping is less.
    for (const TipoSpettro tipo : TuttiITipi) {
        // On soil D these periods reach all four branches of both families: the horizontal corners
        // are 0.2, 0.8 and 2 s, the vertical ones 0.05, 0.15 and 1 s. T = 0 is included as the end
        // of the first branch.
        for (const double T : {0.0, 0.03, 0.1, 0.3, 1.2, 3.0}) {
            // Names the spectrum and period for the strict comparison below, as the loop has no
            // data row of its own to identify them.
            const QByteArray dove = QByteArray(Nome(tipo)) + " T=" + Testo17(T);
            // Both dampings are clipped to the same 0.55, so the evaluations are identical and no
            // tolerance is needed.
            COMPARE_ULP(ValoreSpettro(d, tipo, T, 29.0), ValoreSpettro(d, tipo, T, 30.0), 0);
            // The two design spectra take q in place of eta, so a strict inequality would fail for
            // them. It would fail at T = 0 too, where the ordinate is ag, times S if horizontal,
            // whatever eta is, and the displacement is zero.
            const bool conEta = tipo != TipoSpettro::Progetto && tipo != TipoSpettro::ProgettoVerticale;
            if (conEta && T > 0.0) {
                // At 28 % eta is 0.55048 against 0.55. The gap is under a thousandth but many
                // orders of magnitude above the rounding.
                QVERIFY2(ValoreSpettro(d, tipo, T, 28.0) > ValoreSpettro(d, tipo, T, 30.0), dove.constData());
            }
        }
    }
}

void TestAltriSpettri::smorzamentoRifiutato_data() {
    QTest::addColumn<double>("xi");
    QTest::addColumn<bool>("accettato");
    QTest::newRow("0.5") << 0.5 << true;
    QTest::newRow("5") << 5.0 << true;
    QTest::newRow("30") << 30.0 << true;
    // The nearest double outside each limit shows that the range includes its ends and that the
    // comparison has no tolerance.
    QTest::newRow("just below 0.5") << std::nextafter(0.5, 0.0) << false;
    QTest::newRow("just above 30") << std::nextafter(30.0, 31.0) << false;
    QTest::newRow("0") << 0.0 << false;
    QTest::newRow("-5") << -5.0 << false;
    QTest::newRow("100") << 100.0 << false;
    // Every ordered comparison with NaN is false, so a check written as "below 0.5 or above 30"
    // would let it through; the range has to be tested positively.
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false;
    QTest::newRow("inf") << std::numeric_limits<double>::infinity() << false;
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << false;
}

void TestAltriSpettri::smorzamentoRifiutato() {
    QFETCH(double, xi);
    QFETCH(bool, accettato);
    QCOMPARE(SmorzamentoValido(xi), accettato);
    StatoSpettro stato = Stato(1, 1.5f);
    // ValoriSpettro works on the period grid, so the number of points must be set before
    // CalcolaSpettro fills it. The single-value calls do not need this.
    stato.NumPunti = 21;
    CalcolaSpettro(stato);
    for (const TipoSpettro tipo : TuttiITipi) {
        // For a refused damping the check on SmorzamentoValido above is the whole test; the
        // spectra are evaluated for accepted values.
        if (accettato) {
            QVERIFY(std::isfinite(ValoreSpettro(stato, tipo, 0.3, xi)));
            // The cast gives both sides the same type, which QCOMPARE requires, since NumPunti is
            // a 16-bit integer.
            QCOMPARE(ValoriSpettro(stato, tipo, xi).size(), std::size_t(stato.NumPunti));
        }
    }
}

// The flag does not come from a validation call in this test: it says whether the horizontal
// design spectrum, which divides by q, can be compared for that row.
void TestAltriSpettri::qVerticaleFisso_data() {
    QTest::addColumn<float>("q");
    QTest::addColumn<bool>("qAccettato");
    QTest::newRow("q 4") << 4.0f << true;
    QTest::newRow("q 1") << 1.0f << true;
    QTest::newRow("q 0.5") << 0.5f << true;
    QTest::newRow("q 8") << 8.0f << true;
    // Zero and NaN are the sharpest probes: a spectrum that read the state's q would turn
    // infinite, NaN or plainly different, while those with a fixed q or none must return the usual
    // numbers.
    QTest::newRow("q 0 refused") << 0.0f << false;
    QTest::newRow("q nan refused") << std::numeric_limits<float>::quiet_NaN() << false;
}

void TestAltriSpettri::qVerticaleFisso() {
    QFETCH(float, q);
    QFETCH(bool, qAccettato);
    for (const int suolo : {1, 3}) {
        // The reference state differs from the tested one in q alone, so any difference between
        // their results comes from q.
        const StatoSpettro riferimento = Stato(suolo, 1.5f);
        const StatoSpettro stato = Stato(suolo, q);
        // 0.9*0.35f*3/1.5 on the plateau; with the state's q 4 it would be
        // 0.9*0.35f*3/4 = 0.23625.
        COMPARE_ULP(ValoreSpettro(stato, TipoSpettro::ProgettoVerticale, 0.1), 0.629999989271164, U);
        for (const TipoSpettro tipo : TuttiITipi) {
            if (tipo == TipoSpettro::Progetto) {
                continue;
            }
            // For either soil and for the vertical corners these periods touch all four branches,
            // so a stray use of q in one of them would show.
            for (const double T : {0.0, 0.025, 0.1, 0.3, 0.5, 1.1, 3.0}) {
                // Same operations on same inputs, so the results must match bit for bit.
                COMPARE_ULP(ValoreSpettro(stato, tipo, T, 10.0), ValoreSpettro(riferimento, tipo, T, 10.0),
                            0);
            }
        }
        // The refused values are kept out of the design spectrum. At 0.3 s both soils are on the
        // plateau, and even q 8 gives 0.875 / 8 = 0.109 on soil A, above the bound of 0.07, so the
        // floor cannot hide the effect of q.
        if (qAccettato) {
            // The horizontal design spectrum does follow the state's q.
            QVERIFY(ValoreSpettro(stato, TipoSpettro::Progetto, 0.3) !=
                    ValoreSpettro(riferimento, TipoSpettro::Progetto, 0.3));
        }
    }
}

void TestAltriSpettri::limiteInferiore_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("suolo");
    QTest::addColumn<double>("T");
    QTest::addColumn<bool>("limitato");
    // The bound is 0.2 (the double) times 0.35f: 0.06999999880790711, one
    // rounding, the same product the engine forms. Unbounded, the vertical
    // design spectrum would give 0.9*0.35f*2*0.15/T^2 (0.023625 at 2 s).
    QTest::newRow("Sdv A 2 s") << int(TipoSpettro::ProgettoVerticale) << 1 << 2.0 << true;
    // Far down the branch, the formula would give 0.0945 / 16 = 0.0059.
    QTest::newRow("Sdv A 4 s") << int(TipoSpettro::ProgettoVerticale) << 1 << 4.0 << true;
    // Soil D has the same limit: the bound is 0.2*ag without S, otherwise it would be 0.0945.
    QTest::newRow("Sdv D 4 s") << int(TipoSpettro::ProgettoVerticale) << 3 << 4.0 << true;
    // 0.9*0.35f*2*0.15/1.1^2 = 0.0781 is above it.
    QTest::newRow("Sdv A 1.1 s above") << int(TipoSpettro::ProgettoVerticale) << 1 << 1.1 << false;
    // The elastic and damage spectra have no bound: below 0.2 ag at 4 s.
    QTest::newRow("Se A 4 s") << int(TipoSpettro::Elastico) << 1 << 4.0 << false;
    // In round numbers the four unbounded rows give 0.0438, 0.0089, 0.0175 and 0.0035, all under
    // 0.07, so a bound applied by mistake would change each of them.
    QTest::newRow("Sve A 4 s") << int(TipoSpettro::ElasticoVerticale) << 1 << 4.0 << false;
    QTest::newRow("SLDh A 4 s") << int(TipoSpettro::SldOrizzontale) << 1 << 4.0 << false;
    QTest::newRow("SLDv D 4 s") << int(TipoSpettro::SldVerticale) << 3 << 4.0 << false;
}

void TestAltriSpettri::limiteInferiore() {
    QFETCH(int, tipo);
    QFETCH(int, suolo);
    QFETCH(double, T);
    QFETCH(bool, limitato);
    // Kept as a literal rather than computed from the state, so the expectation does not depend on
    // the engine's own ag.
    const double limite = 0.06999999880790711;
    const double valore = ValoreSpettro(Stato(suolo, 1.5f), static_cast<TipoSpettro>(tipo), T);
    if (limitato) {
        COMPARE_ULP(valore, limite, 0);
    } else {
        // The message carries the value, as the condition alone would not show how near to the
        // limit it fell.
        QVERIFY2(valore != limite, Testo17(valore).constData());
        // The unbounded row of the vertical design spectrum lies above the limit, 0.0781 against
        // 0.07, so the test for being below it applies to the other spectra alone.
        if (static_cast<TipoSpettro>(tipo) != TipoSpettro::ProgettoVerticale) {
            QVERIFY2(valore > 0.0 && valore < limite, Testo17(valore).constData());
        }
    }
}

// Six spectra, two soils and two dampings give 24 rows. The vertical ones run on both soils
// although their corners are the same.
void TestAltriSpettri::continuitaAiVertici_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("suolo");
    QTest::addColumn<double>("xi");
    for (const TipoSpettro tipo : TuttiITipi) {
        // Sd is single precision and has its own test of the corners.
        if (tipo == TipoSpettro::Progetto) {
            continue;
        }
        for (const int suolo : {1, 3}) {
            for (const double xi : {5.0, 10.0}) {
                // Built from the loop variables so that each combination has its own row name, for
                // example "Se A xi5".
                const QByteArray nome =
                    QByteArray(Nome(tipo)) + (suolo == 1 ? " A" : " D") + " xi" + QByteArray::number(xi);
                QTest::newRow(nome.constData()) << int(tipo) << suolo << xi;
            }
        }
    }
}

void TestAltriSpettri::continuitaAiVertici() {
    QFETCH(int, tipo);
    QFETCH(int, suolo);
    QFETCH(double, xi);
    const auto t = static_cast<TipoSpettro>(tipo);
    // The state's q of 4 has no part in the results, since the spectrum that follows it is not in
    // this table.
    const StatoSpettro stato = Stato(suolo, 4.0f);
    const double vertici[] = {Verticale(t) ? TBVerticale : double(stato.TB),
                              Verticale(t) ? TCVerticale : double(stato.TC),
                              Verticale(t) ? TDVerticale : double(stato.TD)};
    // One unit of T below the corner the branch before gives the same value
    // up to the roundings of the two evaluations: a tolerance of a few units.
    for (const double vertice : vertici) {
        // The neighbouring double below the corner still belongs to the preceding branch, while
        // the corner itself opens the next one. For Se on soil A at TC, the plateau gives 0.875
        // and the next branch 0.875 * TC/TC, the same number.
        const double sotto = ValoreSpettro(stato, t, std::nextafter(vertice, 0.0), xi);
        const double sopra = ValoreSpettro(stato, t, vertice, xi);
        // The lower bound does not interfere: at its last corner the vertical design spectrum is
        // still 0.63 * 0.15 = 0.0945, above 0.07. A wrong factor in either branch would show as a
        // jump of far more than U units.
        QVERIFY2(Ulp(sotto, sopra) <= U,
                 QByteArray("at " + Testo17(vertice) + ": " + Testo17(sotto) + " vs " + Testo17(sopra))
                     .constData());
    }
}

void TestAltriSpettri::valoriSullaGriglia_data() {
    QTest::addColumn<int>("suolo");
    QTest::addColumn<float>("q");
    QTest::addColumn<int>("intervalli");
    QTest::addColumn<double>("xi");
    QTest::newRow("A q1.5 20 intervals xi5") << 1 << 1.5f << 20 << 5.0;
    // The second row changes soil, q, grid and damping together, so the curve is checked against
    // single values with eta different from 1 too.
    QTest::newRow("D q4 7 intervals xi10") << 3 << 4.0f << 7 << 10.0;
}

void TestAltriSpettri::valoriSullaGriglia() {
    QFETCH(int, suolo);
    QFETCH(float, q);
    QFETCH(int, intervalli);
    QFETCH(double, xi);
    StatoSpettro stato = Stato(suolo, q);
    // The grid includes both ends, so 20 intervals need 21 points. This must precede
    // CalcolaSpettro, which fills vT and vSd for that count.
    stato.NumPunti = static_cast<std::int16_t>(intervalli + 1);
    CalcolaSpettro(stato);
    const auto n = static_cast<std::size_t>(stato.NumPunti);
    for (const TipoSpettro tipo : TuttiITipi) {
        // The whole curve is checked against one call per period, so the two ways of asking for a
        // value cannot drift apart.
        const std::vector<double> valori = ValoriSpettro(stato, tipo, xi);
        QCOMPARE(valori.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            COMPARE_ULP(valori[i], ValoreSpettro(stato, tipo, stato.vT[i], xi), 0);
        }
        if (tipo == TipoSpettro::Progetto) {
            // The design curve has a second source, the vSd that CalcolaSpettro stored. The list
            // must return those single-precision values, widened without change.
            for (std::size_t i = 0; i < n; ++i) {
                COMPARE_ULP(valori[i], double(stato.vSd[i]), 0);
            }
        }
        if (tipo == TipoSpettro::Spostamento) {
            // The factor (T/2pi)^2 is zero there, whatever the ordinate of the elastic spectrum.
            QCOMPARE(valori[0], 0.0); // T = 0
        }
    }
    // Only the first NumPunti periods are the curve.
    stato.NumPunti = 3;
    // CalcolaSpettro is not run again, so the state still holds the longer grid from before. The
    // size must follow the count, not what was filled earlier.
    QCOMPARE(ValoriSpettro(stato, TipoSpettro::Elastico, xi).size(), std::size_t(3));
}

// The spectra need no window system, so this main creates a core application without a GUI. The
// moc include after it is required because the Q_OBJECT class is defined in a source file rather
// than a header.
QTEST_GUILESS_MAIN(TestAltriSpettri)
#include "tst_altrispettri.moc"
