// Round scales, logarithmic ticks and the scale an axis resolves from its
// data: compared through the tick texts a user reads.
#include "grafico/asse.h"
#include "grafico/scala.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace Brivona;

// Checks scale and tick functions by feeding them ranges or axis settings and comparing what comes
// back, mostly as one string of tick texts. Qt Test runs a slot once for each row of the function
// with the same name plus _data, and the column names there must match the QFETCH names. Two small
// helpers turn ticks and plain values into strings, and a third builds the data range passed to
// the axis functions. The tests share no state, so their order does not matter. Asse is declared a
// metatype here because one table carries whole axes as a column.
Q_DECLARE_METATYPE(Brivona::Asse)

namespace {

// Each tick is written with its own decimals, since on a logarithmic axis they differ from tick to
// tick: 0.01 needs two, 2 needs none. The minor ticks are left out.
QString Testi(const TaccheAsse &tacche) {
    QStringList testi;
    for (const Tacca &t : tacche.principali) {
        testi.append(TestoNumeroPredefinito(t.valore, t.decimali));
    }
    return testi.join(QLatin1Char(' '));
}

QString Valori(const QList<double> &valori) {
    QStringList testi;
    for (double v : valori) {
        testi.append(QString::number(v, 'g', 17));
    }
    return testi.join(QLatin1Char(' '));
}

Intervallo Da(double minimo, double massimo) {
    Intervallo i;
    i.Includi(minimo);
    i.Includi(massimo);
    return i;
}

// Serves both as a non-finite input and, in the risolviScala table, as the mark for a row without
// data.
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

} // namespace

class TestScala : public QObject {
    Q_OBJECT

private slots:
    void scalaRotonda_data() {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<QString>("tacche");
        QTest::addColumn<int>("decimali");
        QTest::newRow("periods 0 to 4 s, step 1") << 0.0 << 4.0 << "0 1 2 3 4" << 0;
        // 0.583 * 1.04 is about 0.606, just past 0.6, so the scale has to go on to 0.7.
        QTest::newRow("ordinates with room, step 0.1")
            << 0.0 << 0.583 * 1.04 << "0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7" << 1;
        // Seven steps of 0.25 reach 1.75, the first multiple at or above 1.6; one decimal could
        // not write 0.25.
        QTest::newRow("step 2.5 needs a digit more")
            << 0.0 << 1.6 << "0.00 0.25 0.50 0.75 1.00 1.25 1.50 1.75" << 2;
        // 7 / 1 is exactly seven steps, which makes eight ticks; an end that already lies on a
        // tick must not gain another step.
        QTest::newRow("exactly seven steps stay seven") << 0.0 << 7.0 << "0 1 2 3 4 5 6 7" << 0;
        QTest::newRow("negative start, step 2") << -3.0 << 5.0 << "-4 -2 0 2 4 6" << 0;
        QTest::newRow("step 20") << 0.0 << 100.0 << "0 20 40 60 80 100" << 0;
        QTest::newRow("empty range at 0 widened to 1") << 0.0 << 0.0 << "0.0 0.2 0.4 0.6 0.8 1.0" << 1;
        QTest::newRow("empty range at 5 widened by a tenth") << 5.0 << 5.0 << "5.0 5.1 5.2 5.3 5.4 5.5" << 1;
        // The upper value is dropped and the lower one widened by a tenth: 2 to 2.2 in steps of
        // 0.05.
        QTest::newRow("reversed range treated as empty") << 2.0 << 1.0 << "2.00 2.05 2.10 2.15 2.20" << 2;
        QTest::newRow("not finite gives 0 to 1") << Nan << 1.0 << "0.0 0.2 0.4 0.6 0.8 1.0" << 1;
    }
    void scalaRotonda() {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(QString, tacche);
        QFETCH(int, decimali);
        const Scala scala = ScalaRotonda(lo, hi);
        QCOMPARE(Testi(TaccheLineari(scala)), tacche);
        QCOMPARE(scala.decimali, decimali);
        // The texts are joined by single spaces, so there is one tick more than there are spaces:
        // "0 1 2 3 4" has four spaces and five ticks.
        QCOMPARE(scala.tacche, int(tacche.count(QLatin1Char(' '))) + 1);
        QVERIFY(scala.tacche >= 4 && scala.tacche <= 9);
        // Only a real range must be covered by the scale. The empty, reversed and NaN rows are
        // replaced by another range, so this check does not apply to them.
        if (std::isfinite(lo) && hi > lo) {
            QVERIFY(scala.minimo <= lo && scala.massimo >= hi);
        }
    }

    // Minor ticks halfway, and 0 written as 0 even where the multiple
    // rounds to a tiny negative.
    void taccheLineariSecondarie() {
        const TaccheAsse tacche = TaccheLineari(ScalaRotonda(-0.3, 0.3));
        QCOMPARE(Testi(tacche), QStringLiteral("-0.3 -0.2 -0.1 0.0 0.1 0.2 0.3"));
        // Seven major ticks leave six gaps, with one minor tick in each.
        QCOMPARE(tacche.secondarie.size(), 6);
        // The sign needs its own check: -0.0 compares equal to 0.0, and the tick text drops the
        // minus as well.
        QCOMPARE(std::signbit(tacche.principali[3].valore), false);
        QCOMPARE(tacche.principali[3].valore, 0.0);
    }

    // Major ticks are 1, 2 and 5 times a power of ten; the multiples by 3, 4, 6, 7, 8 and 9 are
    // minor. Both ends belong to the range, so 4 is still a minor tick when the range stops at 4.
    void taccheLogaritmiche_data() {
        QTest::addColumn<double>("minimo");
        QTest::addColumn<double>("massimo");
        QTest::addColumn<QString>("tacche");
        QTest::addColumn<QString>("secondarie");
        QTest::newRow("periods from 0.01 to 4 s")
            << 0.01 << 4.0 << "0.01 0.02 0.05 0.1 0.2 0.5 1 2"
            << "0.029999999999999999 0.040000000000000001 0.059999999999999998 0.070000000000000007 "
               "0.080000000000000002 0.089999999999999997 0.29999999999999999 0.40000000000000002 "
               "0.59999999999999998 0.69999999999999996 0.80000000000000004 0.90000000000000002 3 4";
        QTest::newRow("ends on 1-2-5 ticks")
            << 0.2 << 5.0 << "0.2 0.5 1 2 5"
            << "0.29999999999999999 0.40000000000000002 0.59999999999999998 "
               "0.69999999999999996 0.80000000000000004 0.90000000000000002 3 4";
        QTest::newRow("small periods") << 0.0003 << 0.002 << "0.0005 0.001 0.002"
                                       << "0.00029999999999999997 0.00040000000000000002 "
                                          "0.00059999999999999995 0.00069999999999999999 "
                                          "0.00080000000000000004 0.00089999999999999998";
        // No 1-2-5 value lies between 0.3 and 0.45, so the two ends become the labelled ticks. 0.3
        // then appears in both lists, because it is also a minor multiple.
        QTest::newRow("no labelled tick inside: the ends") << 0.3 << 0.45 << "0.3 0.45"
                                                           << "0.29999999999999999 0.40000000000000002";
        QTest::newRow("large values") << 8.0 << 300.0 << "10 20 50 100 200"
                                      << "8 9 30 40 60 70 80 90 300";
        QTest::newRow("zero start refused") << 0.0 << 4.0 << ""
                                            << "";
        QTest::newRow("reversed refused") << 4.0 << 1.0 << ""
                                          << "";
        QTest::newRow("not finite refused") << 0.1 << std::numeric_limits<double>::infinity() << ""
                                            << "";
    }
    void taccheLogaritmiche() {
        QFETCH(double, minimo);
        QFETCH(double, massimo);
        QFETCH(QString, tacche);
        QFETCH(QString, secondarie);
        const TaccheAsse t = TaccheLogaritmiche(minimo, massimo);
        QCOMPARE(Testi(t), tacche);
        QCOMPARE(Valori(t.secondarie), secondarie);
    }

    // The expected counts follow from rounding to three significant digits and dropping trailing
    // zeros: 0.58333333 becomes 0.583, three decimals, and -0.058333 becomes -0.0583, four.
    void decimaliBrevi_data() {
        QTest::addColumn<double>("valore");
        QTest::addColumn<int>("decimali");
        QTest::newRow("plateau") << 0.58333333 << 3;
        // Widened to double this is about 0.150000006; three significant digits give 0.150, and
        // the last zero goes.
        QTest::newRow("single-precision 0.15") << double(0.15f) << 2;
        QTest::newRow("0.4") << 0.4 << 1;
        QTest::newRow("whole") << 4.0 << 0;
        // Three significant digits turn 9.996 into 10.0, which needs no decimals.
        QTest::newRow("rounds up to a whole") << 9.996 << 0;
        QTest::newRow("integer part never cut") << 1234.56 << 0;
        QTest::newRow("small") << 0.0004567 << 6;
        QTest::newRow("negative") << -0.058333 << 4;
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("not finite") << Nan << 0;
        QTest::newRow("huge") << 1e300 << 0;
        QTest::newRow("below 15 decimals: 0") << 1e-20 << 0;
        // 1.23e-13 has its last digit in the fifteenth decimal place, right at the limit; 1e-20
        // above would need twenty and falls back to 0.
        QTest::newRow("15 decimals at most") << 1.234e-13 << 15;
    }
    void decimaliBrevi() {
        QFETCH(double, valore);
        QFETCH(int, decimali);
        QCOMPARE(DecimaliBrevi(valore), decimali);
    }

    void testoPredefinito() {
        QCOMPARE(TestoNumeroPredefinito(0.5, 2), QStringLiteral("0.50"));
        QCOMPARE(TestoNumeroPredefinito(-0.0, 1), QStringLiteral("0.0"));
        QCOMPARE(TestoNumeroPredefinito(1234.5678, 1), QStringLiteral("1234.6"));
        QCOMPARE(TestoNumeroPredefinito(-2.0, 0), QStringLiteral("-2"));
    }

    void risolviScala_data() {
        QTest::addColumn<Asse>("asse");
        QTest::addColumn<double>("datiMinimo");
        QTest::addColumn<double>("datiMassimo");
        QTest::addColumn<QString>("tacche");
        QTest::addColumn<double>("minimo");
        QTest::addColumn<double>("massimo");
        Asse ordinate;
        ordinate.margine = 0.04;
        // The data start at 0.35, yet the scale starts at 0, and the margin acts only at the top:
        // 0.583 * 1.04 passes 0.6, hence 0.7.
        QTest::newRow("ordinates: 0 included, room above")
            << ordinate << 0.35 << 0.583 << "0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7" << 0.0 << 0.7;
        Asse senzaZero;
        senzaZero.includeZero = false;
        QTest::newRow("without 0") << senzaZero << 2.0 << 3.0 << "2.0 2.2 2.4 2.6 2.8 3.0" << 2.0 << 3.0;
        Asse periodi;
        periodi.massimoVuoto = 4.0;
        QTest::newRow("no data: the empty range") << periodi << Nan << Nan << "0 1 2 3 4" << 0.0 << 4.0;
        Asse fisso;
        fisso.intervalloFisso = true;
        fisso.minimo = 0.0;
        fisso.massimo = 3.3;
        // The end stays at 3.3 while the last tick is 3.0, and the data up to 10 do not widen the
        // range.
        QTest::newRow("range of the owner, not rounded")
            << fisso << 0.0 << 10.0 << "0.0 0.5 1.0 1.5 2.0 2.5 3.0" << 0.0 << 3.3;
        Asse logaritmico;
        logaritmico.logaritmico = true;
        // Unlike a linear axis, the ends stay at the data, 0.15 and 4, and the ticks fall inside
        // them.
        QTest::newRow("log: least positive to largest")
            << logaritmico << 0.15 << 4.0 << "0.2 0.5 1 2" << 0.15 << 4.0;
        QTest::newRow("log: no data") << logaritmico << Nan << Nan << "0.1 0.2 0.5 1" << 0.1 << 1.0;
        QTest::newRow("log: one value widened tenfold")
            << logaritmico << 2.0 << 2.0 << "2 5 10 20" << 2.0 << 20.0;
        Asse daCentesimo = logaritmico;
        daCentesimo.inizioLogaritmico = 0.01;
        QTest::newRow("log: from 0.01 s whatever the data")
            << daCentesimo << 0.2 << 4.0 << "0.01 0.02 0.05 0.1 0.2 0.5 1 2" << 0.01 << 4.0;
        Asse logFisso = logaritmico;
        logFisso.intervalloFisso = true;
        logFisso.minimo = 0.5;
        logFisso.massimo = 2.0;
        QTest::newRow("log: range of the owner") << logFisso << 0.01 << 4.0 << "0.5 1 2" << 0.5 << 2.0;
        // The row above holds its own copy of the axis, so changing it here is harmless. A
        // logarithm has no value at 0, so the whole fixed range is set aside: the upper end
        // becomes the data's 4, not the owner's 2.
        logFisso.minimo = 0.0;
        QTest::newRow("log: owner's range from 0 not used")
            << logFisso << 0.15 << 4.0 << "0.2 0.5 1 2" << 0.15 << 4.0;
    }
    void risolviScala() {
        QFETCH(Asse, asse);
        QFETCH(double, datiMinimo);
        QFETCH(double, datiMassimo);
        QFETCH(QString, tacche);
        QFETCH(double, minimo);
        QFETCH(double, massimo);
        Intervallo dati;
        // A NaN row leaves the interval as constructed, with nothing included, which is how an
        // axis without data is passed.
        if (!std::isnan(datiMinimo)) {
            dati = Da(datiMinimo, datiMassimo);
        }
        const ScalaAsse scala = RisolviScala(asse, dati);
        QCOMPARE(Testi(scala.tacche), tacche);
        QCOMPARE(scala.logaritmico, asse.logaritmico);
        // The ends are sums and products of round steps: equal to the
        // decimal values within the last bits.
        QCOMPARE(scala.minimo, minimo);
        // QCOMPARE allows doubles a relative difference of about 1e-12, enough for 0.7 summed from
        // steps; an expected 0.0, as for many lower ends, is matched only by an exact zero.
        QCOMPARE(scala.massimo, massimo);
    }

    // A common scale is the same for both axes, over both data sets with
    // the larger margin; a logarithmic axis keeps its own.
    void scalaComune() {
        Asse x;
        Asse y;
        y.margine = 0.04;
        // The union of the data is 0 to 4, and y's margin of 0.04 raises the top to 4.16, so both
        // axes end at 5. On its own, x has no margin and stops at 4.
        const ScaleAssi comuni = RisolviScale(x, Da(0.0, 4.0), y, Da(0.0, 0.583), true);
        QCOMPARE(comuni.x, comuni.y);
        QCOMPARE(Testi(comuni.x.tacche), QStringLiteral("0 1 2 3 4 5"));
        const ScaleAssi proprie = RisolviScale(x, Da(0.0, 4.0), y, Da(0.0, 0.583), false);
        QCOMPARE(Testi(proprie.x.tacche), QStringLiteral("0 1 2 3 4"));
        QCOMPARE(Testi(proprie.y.tacche), QStringLiteral("0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7"));
        x.logaritmico = true;
        // A common scale is still asked for, but with x logarithmic each axis resolves its own
        // data, and y returns to 0 to 0.7.
        const ScaleAssi conLog = RisolviScale(x, Da(0.15, 4.0), y, Da(0.0, 0.583), true);
        QCOMPARE(Testi(conLog.x.tacche), QStringLiteral("0.2 0.5 1 2"));
        QCOMPARE(Testi(conLog.y.tacche), QStringLiteral("0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7"));
    }
};

// No widget or painting is involved, so the test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(TestScala)
#include "tst_scala.moc"
