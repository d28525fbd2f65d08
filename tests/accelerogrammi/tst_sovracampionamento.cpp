// Band-limited upsampling: a smooth signal sampled coarsely, upsampled,
// against the same signal sampled finely.
#include "accelerogrammi/oscillatore.h"
#include "accelerogrammi/sovracampionamento.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace Brivona::Accelerogrammi;

namespace {

constexpr double Pi = std::numbers::pi;

// Band-limited to 12 Hz in effect (a Gaussian envelope of 1 s around
// t = 5 s spreads each line by well under 1 Hz), zero at both ends to
// rounding: m/s^2.
double Segnale(double t) {
    const double inviluppo = std::exp(-0.5 * std::pow((t - 5.0) / 1.0, 2));
    return 2.0 * inviluppo *
           (std::sin(2 * Pi * 2.0 * t) + 0.8 * std::sin(2 * Pi * 7.5 * t + 1.0) +
            0.5 * std::cos(2 * Pi * 11.0 * t));
}

std::vector<double> Campiona(double dt, double durata) {
    std::vector<double> a(std::size_t(std::llround(durata / dt)) + 1);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = Segnale(double(i) * dt);
    }
    return a;
}

} // namespace

class TestSovracampionamento : public QObject {
    Q_OBJECT
private slots:
    void interpolaIlSegnale_data();
    void interpolaIlSegnale();
    void spettriBreviPeriodi_data();
    void spettriBreviPeriodi();
};

void TestSovracampionamento::interpolaIlSegnale_data() {
    QTest::addColumn<int>("fattore");
    QTest::newRow("x2") << 2;
    QTest::newRow("x3") << 3;
    QTest::newRow("x8") << 8;
}

// The upsampled record is the signal between the samples, and keeps the
// samples.
void TestSovracampionamento::interpolaIlSegnale() {
    QFETCH(int, fattore);
    const double dt = 0.025; // Nyquist 20 Hz
    const std::vector<double> grosso = Campiona(dt, 10.0);
    const std::vector<double> fitto = Sovracampiona(grosso, fattore);
    QCOMPARE(fitto.size(), (grosso.size() - 1) * std::size_t(fattore) + 1);
    double errore = 0.0;
    for (std::size_t i = 0; i < fitto.size(); ++i) {
        errore = std::max(errore, std::fabs(fitto[i] - Segnale(double(i) * dt / fattore)));
    }
    QVERIFY2(errore < 1e-5, qPrintable(QString::number(errore)));
    for (std::size_t i = 0; i < grosso.size(); ++i) {
        QVERIFY(std::fabs(fitto[i * std::size_t(fattore)] - grosso[i]) < 1e-12);
    }
}

void TestSovracampionamento::spettriBreviPeriodi_data() {
    QTest::addColumn<double>("xi");
    QTest::newRow("xi 5 %") << 0.05;
    QTest::newRow("xi 0,5 %") << 0.005;
    QTest::newRow("xi 20 %") << 0.20;
}

// At periods under twenty coarse steps the coarse record gives the fine one's
// spectra within 1 %; without upsampling it would not (the peaks between
// the coarse samples are missed, and the polyline is not the signal).
void TestSovracampionamento::spettriBreviPeriodi() {
    QFETCH(double, xi);
    const double dtGrosso = 0.02;
    const double dtFine = 0.0005;
    const std::vector<double> grosso = Campiona(dtGrosso, 10.0);
    const std::vector<double> fine = Campiona(dtFine, 10.0);
    const std::vector<double> periodi{0.02, 0.03, 0.05, 0.08, 0.12, 0.19};
    const Spettri sg = CalcolaSpettri(grosso, dtGrosso, periodi, xi).value();
    const Spettri sf = CalcolaSpettri(fine, dtFine, periodi, xi).value();
    QCOMPARE(sf.SovracampionamentoMassimo(), 1);
    QVERIFY(sg.SovracampionamentoMassimo() >= 8);
    for (std::size_t k = 0; k < periodi.size(); ++k) {
        QVERIFY(sg.sovracampionamento[k] > 1);
        const double scarto = std::fabs(sg.psa[k] / sf.psa[k] - 1);
        QVERIFY2(scarto < 0.01, qPrintable(QStringLiteral("T %1: %2").arg(periodi[k]).arg(scarto)));
        QVERIFY(std::fabs(sg.sa[k] / sf.sa[k] - 1) < 0.01);
    }
}

QTEST_GUILESS_MAIN(TestSovracampionamento)
#include "tst_sovracampionamento.moc"
