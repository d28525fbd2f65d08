// The intensity measures against closed forms.
#include "accelerogrammi/intensita.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace Brivona::Accelerogrammi;

class TestIntensita : public QObject {
    Q_OBJECT
private slots:
    void costante();
    void sinusoide_data();
    void sinusoide();
    void impulsoCentrale();
};

// a constant: v = a t, d = a t^2 / 2 (the trapezoidal rule is exact for
// both), Arias pi a^2 L / (2 g), and a^2 grows evenly, so 5 % and 95 % are
// reached at 0,05 L and 0,95 L.
void TestIntensita::costante() {
    const double a = 0.7;
    const double dt = 0.01;
    const std::vector<double> record(1001, a);
    const Intensita i = CalcolaIntensita(record, dt);
    const double L = 10.0;
    QCOMPARE(i.lunghezza, L);
    QCOMPARE(i.pga, a);
    QVERIFY(std::fabs(i.pgv - a * L) < 1e-12);
    QVERIFY(std::fabs(i.pgd - a * L * L / 2) < 1e-10);
    QVERIFY(std::fabs(i.arias - std::numbers::pi * a * a * L / (2 * G)) < 1e-12);
    QVERIFY(std::fabs(i.t5 - 0.5) < 1e-9);
    QVERIFY(std::fabs(i.t95 - 9.5) < 1e-9);
    QVERIFY(std::fabs(i.durata - 9.0) < 1e-9);
}

void TestIntensita::sinusoide_data() {
    QTest::addColumn<double>("periodo");
    QTest::newRow("0,5 s") << 0.5;
    QTest::newRow("2 s") << 2.0;
}

// a = A sin(2 pi t / P) over whole cycles: v = A P / (2 pi) (1 - cos), so
// PGV = A P / pi; Arias pi / (2 g) A^2 L / 2. The trapezoidal rule at
// P / 1000 is within 1e-5 of them.
void TestIntensita::sinusoide() {
    QFETCH(double, periodo);
    const double A = 3.0;
    const double L = 4.0;
    const double dt = periodo / 1000;
    std::vector<double> record(std::size_t(std::llround(L / dt)) + 1);
    for (std::size_t k = 0; k < record.size(); ++k) {
        record[k] = A * std::sin(2 * std::numbers::pi * double(k) * dt / periodo);
    }
    const Intensita i = CalcolaIntensita(record, dt);
    QVERIFY(std::fabs(i.pga / A - 1) < 1e-5);
    QVERIFY(std::fabs(i.pgv / (A * periodo / std::numbers::pi) - 1) < 1e-5);
    QVERIFY(std::fabs(i.arias / (std::numbers::pi / (2 * G) * A * A * L / 2) - 1) < 1e-5);
    // The displacement drifts (the mean velocity is not zero): the baseline is kept as given.
    QVERIFY(std::fabs(i.pgd / (A * periodo / (2 * std::numbers::pi) * L) - 1) < 1e-3);
}

// All the energy in one sample: the duration is within one step.
void TestIntensita::impulsoCentrale() {
    std::vector<double> record(101, 0.0);
    record[50] = 5.0;
    const Intensita i = CalcolaIntensita(record, 0.02);
    QVERIFY(i.t5 >= 0.98 && i.t95 <= 1.02);
    QVERIFY(i.durata > 0.0 && i.durata <= 0.04);
    const Intensita zero = CalcolaIntensita(std::vector<double>(10, 0.0), 0.01);
    QCOMPARE(zero.arias, 0.0);
    QCOMPARE(zero.durata, 0.0);
}

QTEST_GUILESS_MAIN(TestIntensita)
#include "tst_intensita.moc"
