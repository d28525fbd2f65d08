// The oscillator against closed-form solutions and against an independent
// integration of the same equation (Boost odeint, classical Runge-Kutta at
// a small step).
#include "accelerogrammi/oscillatore.h"

#include <QTest>

#include <boost/numeric/odeint.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace Brivona::Accelerogrammi;

namespace {

constexpr double Pi = std::numbers::pi;

double MassimoAssoluto(const std::vector<double> &x) {
    double m = 0.0;
    for (const double v : x) {
        m = std::max(m, std::fabs(v));
    }
    return m;
}

// A short record with no simple form: a few incommensurate sines under a
// rising and decaying envelope, m/s^2.
std::vector<double> RecordBreve(double dt, std::size_t n) {
    std::vector<double> a(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) * dt;
        const double inviluppo = t * std::exp(-t / 0.8);
        a[i] = 3.0 * inviluppo *
               (std::sin(2 * Pi * 1.7 * t) + 0.6 * std::sin(2 * Pi * 4.3 * t + 0.4) +
                0.3 * std::cos(2 * Pi * 9.1 * t));
    }
    return a;
}

// The same equation, integrated by odeint: rk4 at a fixed sub-step within
// each sample interval, the excitation linear over the interval.
struct Risultato {
    std::vector<double> u, v;
};
Risultato Odeint(const std::vector<double> &ag, double dt, double T, double xi, int sottopassi) {
    using Stato = std::array<double, 2>;
    const double w = 2 * Pi / T;
    boost::numeric::odeint::runge_kutta4<Stato> metodo;
    Stato x{0.0, 0.0};
    Risultato r;
    r.u.push_back(0.0);
    r.v.push_back(0.0);
    for (std::size_t i = 0; i + 1 < ag.size(); ++i) {
        const double g0 = ag[i];
        const double g1 = ag[i + 1];
        const auto sistema = [&](const Stato &s, Stato &ds, double tau) {
            const double g = g0 + (g1 - g0) * tau / dt;
            ds[0] = s[1];
            ds[1] = -g - 2 * xi * w * s[1] - w * w * s[0];
        };
        const double h = dt / sottopassi;
        for (int k = 0; k < sottopassi; ++k) {
            metodo.do_step(sistema, x, k * h, h);
        }
        r.u.push_back(x[0]);
        r.v.push_back(x[1]);
    }
    return r;
}

} // namespace

class TestOscillatore : public QObject {
    Q_OBJECT
private slots:
    void vibrazioneLibera_data();
    void vibrazioneLibera();
    void gradino_data();
    void gradino();
    void armonicaARegime_data();
    void armonicaARegime();
    void lineareTraICampioni_data();
    void lineareTraICampioni();
    void controOdeint_data();
    void controOdeint();
    void periodoNulloESovracampionamento();
    void rifiuti_data();
    void rifiuti();
};

void TestOscillatore::vibrazioneLibera_data() {
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("xi");
    QTest::addColumn<double>("dt");
    QTest::newRow("T 0,2 s, xi 5 %") << 0.2 << 0.05 << 0.01;
    QTest::newRow("T 1 s, xi 0") << 1.0 << 0.0 << 0.02;
    QTest::newRow("T 3 s, xi 30 %") << 3.0 << 0.30 << 0.005;
    QTest::newRow("T 0,05 s, xi 0,5 %, dt T/2") << 0.05 << 0.005 << 0.025;
}

// From u0, v0 with no excitation: u = e^(-xi w t) (u0 cos wd t + (v0 + xi w u0) / wd sin wd t).
void TestOscillatore::vibrazioneLibera() {
    QFETCH(double, T);
    QFETCH(double, xi);
    QFETCH(double, dt);
    const double u0 = 0.012;
    const double v0 = -0.3;
    const std::size_t n = 400;
    const StoriaRisposta r = RispostaNelTempo(std::vector<double>(n, 0.0), dt, T, xi, u0, v0);
    const double w = 2 * Pi / T;
    const double wd = w * std::sqrt(1 - xi * xi);
    const double b = (v0 + xi * w * u0) / wd;
    const double ampiezza = std::hypot(u0, b);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) * dt;
        const double e = std::exp(-xi * w * t);
        const double u = e * (u0 * std::cos(wd * t) + b * std::sin(wd * t));
        const double v =
            e * ((-xi * w * u0 + wd * b) * std::cos(wd * t) + (-xi * w * b - wd * u0) * std::sin(wd * t));
        // Rounding only, grown over the steps.
        QVERIFY2(std::fabs(r.u[i] - u) <= 1e-12 * ampiezza, qPrintable(QString::number(i)));
        QVERIFY2(std::fabs(r.v[i] - v) <= 1e-12 * ampiezza * w, qPrintable(QString::number(i)));
        QVERIFY(std::fabs(r.assoluta[i] + 2 * xi * w * v + w * w * u) <= 1e-11 * ampiezza * w * w);
    }
}

void TestOscillatore::gradino_data() {
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("xi");
    QTest::newRow("T 0,12 s, xi 2 %") << 0.12 << 0.02;
    QTest::newRow("T 0,5 s, xi 5 %") << 0.5 << 0.05;
    QTest::newRow("T 2 s, xi 20 %") << 2.0 << 0.20;
}

// A constant ag from t = 0, from rest:
// u = -(ag / w^2) (1 - e^(-xi w t) (cos wd t + xi / sqrt(1 - xi^2) sin wd t));
// the spectrum's Sd is the peak of |u|, 2 ag / w^2 undamped, less with damping
// (the first peak, at t = pi / wd: 1 + e^(-xi pi / sqrt(1 - xi^2))).
void TestOscillatore::gradino() {
    QFETCH(double, T);
    QFETCH(double, xi);
    const double ag = 2.5;
    const double dt = 0.005;
    const std::size_t n = std::size_t(std::ceil(3 * T / dt)) + 1;
    const std::vector<double> a(n, ag);
    const StoriaRisposta r = RispostaNelTempo(a, dt, T, xi);
    const double w = 2 * Pi / T;
    const double wd = w * std::sqrt(1 - xi * xi);
    const double statico = ag / (w * w);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) * dt;
        const double u =
            -statico *
            (1 - std::exp(-xi * w * t) * (std::cos(wd * t) + xi / std::sqrt(1 - xi * xi) * std::sin(wd * t)));
        QVERIFY(std::fabs(r.u[i] - u) <= 1e-12 * statico);
    }
    // The peak at t = pi / wd falls between samples: the spectrum reads the
    // samples, within the sampling of a cosine near its top.
    const Spettri s = CalcolaSpettri(a, dt, {T}, xi).value();
    const double picco = statico * (1 + std::exp(-xi * Pi / std::sqrt(1 - xi * xi)));
    const double campionamento = 1 - std::cos(wd * dt / 2);
    QVERIFY2(s.sd[0] <= picco * (1 + 1e-12) && s.sd[0] >= picco * (1 - 2 * campionamento),
             qPrintable(QStringLiteral("%1 %2").arg(s.sd[0], 0, 'g', 17).arg(picco, 0, 'g', 17)));
    QCOMPARE(s.psa[0], s.sd[0] * w * w);
    QCOMPARE(s.psv[0], s.sd[0] * w);
}

void TestOscillatore::armonicaARegime_data() {
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("xi");
    QTest::addColumn<double>("Tf"); // period of the excitation
    QTest::newRow("below resonance") << 0.3 << 0.05 << 1.0;
    QTest::newRow("at resonance") << 0.5 << 0.05 << 0.5;
    QTest::newRow("above resonance, xi 30 %") << 1.5 << 0.30 << 0.4;
    QTest::newRow("at resonance, xi 0,5 %") << 0.8 << 0.005 << 0.8;
}

// ag = A sin(W t), started on the steady state itself, so there is no
// transient: u = -(A / w^2) sin(W t - phi) / sqrt((1 - r^2)^2 + (2 xi r)^2).
// The samples make the sine a polyline: the error is of order (W dt)^2 / 12.
void TestOscillatore::armonicaARegime() {
    QFETCH(double, T);
    QFETCH(double, xi);
    QFETCH(double, Tf);
    const double A = 1.3;
    const double W = 2 * Pi / Tf;
    const double w = 2 * Pi / T;
    const double rapporto = W / w;
    const double fase = std::atan2(2 * xi * rapporto, 1 - rapporto * rapporto);
    const double ampiezza = A / (w * w) / std::hypot(1 - rapporto * rapporto, 2 * xi * rapporto);
    const double dt = std::min(T, Tf) / 2000;
    const std::size_t n = std::size_t(6 * std::max(T, Tf) / dt);
    std::vector<double> a(n);
    for (std::size_t i = 0; i < n; ++i) {
        a[i] = A * std::sin(W * double(i) * dt);
    }
    const double u0 = -ampiezza * std::sin(-fase);
    const double v0 = -ampiezza * W * std::cos(-fase);
    const StoriaRisposta r = RispostaNelTempo(a, dt, T, xi, u0, v0);
    const double tolleranza = 2e-5 * ampiezza;
    for (std::size_t i = 0; i < n; i += 7) {
        const double u = -ampiezza * std::sin(W * double(i) * dt - fase);
        QVERIFY2(std::fabs(r.u[i] - u) <= tolleranza,
                 qPrintable(QStringLiteral("%1: %2 %3").arg(i).arg(r.u[i]).arg(u)));
    }
}

void TestOscillatore::lineareTraICampioni_data() {
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("xi");
    QTest::newRow("T 0,15 s, xi 5 %") << 0.15 << 0.05;
    QTest::newRow("T 0,7 s, xi 10 %") << 0.7 << 0.10;
    QTest::newRow("T 4 s, xi 1 %") << 4.0 << 0.01;
}

// An excitation linear between samples, of arbitrary values: the
// recurrence is exact for it at any step, so the record at dt and the same
// polyline at dt / 8 (seven points added on each segment) agree to
// rounding; and odeint, integrating the polyline at a small step, agrees
// to its own truncation error.
void TestOscillatore::lineareTraICampioni() {
    QFETCH(double, T);
    QFETCH(double, xi);
    const double dt = 0.02;
    const std::vector<double> valori{0.0, 1.5, -2.0, 0.3,  4.1, -3.3, -0.2, 2.2, 0.9, -1.8, 0.0,
                                     0.5, 0.0, 0.0,  -1.0, 2.0, 1.0,  0.0,  0.0, 0.0, 0.7};
    std::vector<double> polilinea;
    const int passi = 8;
    for (std::size_t i = 0; i + 1 < valori.size(); ++i) {
        for (int k = 0; k < passi; ++k) {
            polilinea.push_back(valori[i] + (valori[i + 1] - valori[i]) * k / passi);
        }
    }
    polilinea.push_back(valori.back());
    const StoriaRisposta grosso = RispostaNelTempo(valori, dt, T, xi);
    const StoriaRisposta fine = RispostaNelTempo(polilinea, dt / passi, T, xi);
    const Risultato ode = Odeint(valori, dt, T, xi, 400);
    const double scala = MassimoAssoluto(grosso.u);
    QVERIFY(scala > 0);
    for (std::size_t i = 0; i < valori.size(); ++i) {
        QVERIFY2(std::fabs(grosso.u[i] - fine.u[i * passi]) <= 1e-12 * scala,
                 qPrintable(QStringLiteral("%1: %2 %3")
                                .arg(i)
                                .arg(grosso.u[i], 0, 'g', 17)
                                .arg(fine.u[i * passi], 0, 'g', 17)));
        QVERIFY(std::fabs(grosso.u[i] - ode.u[i]) <= 1e-10 * scala);
        QVERIFY(std::fabs(grosso.v[i] - ode.v[i]) <= 1e-10 * scala * 2 * Pi / T);
    }
}

void TestOscillatore::controOdeint_data() {
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("xi");
    QTest::newRow("T 0,12 s, xi 5 %") << 0.12 << 0.05;
    QTest::newRow("T 0,3 s, xi 2 %") << 0.3 << 0.02;
    QTest::newRow("T 0,6 s, xi 0,5 %") << 0.6 << 0.005;
    QTest::newRow("T 1 s, xi 5 %") << 1.0 << 0.05;
    QTest::newRow("T 2,5 s, xi 15 %") << 2.5 << 0.15;
    QTest::newRow("T 4 s, xi 30 %") << 4.0 << 0.30;
}

// A short record's spectra against the peaks of odeint's integration of the
// same polyline at the same samples.
void TestOscillatore::controOdeint() {
    QFETCH(double, T);
    QFETCH(double, xi);
    const double dt = 0.005;
    const std::vector<double> a = RecordBreve(dt, 1200);
    const Risultato ode = Odeint(a, dt, T, xi, 200);
    const double w = 2 * Pi / T;
    double sd = 0.0;
    double sa = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sd = std::max(sd, std::fabs(ode.u[i]));
        sa = std::max(sa, std::fabs(2 * xi * w * ode.v[i] + w * w * ode.u[i]));
    }
    const Spettri s = CalcolaSpettri(a, dt, {T}, xi).value();
    QCOMPARE(s.sovracampionamento[0], 1);
    QVERIFY2(std::fabs(s.sd[0] - sd) <= 1e-9 * sd, qPrintable(QStringLiteral("%1 %2").arg(s.sd[0]).arg(sd)));
    QVERIFY(std::fabs(s.psa[0] - w * w * sd) <= 1e-9 * w * w * sd);
    QVERIFY(std::fabs(s.psv[0] - w * sd) <= 1e-9 * w * sd);
    QVERIFY(std::fabs(s.sa[0] - sa) <= 1e-9 * sa);
}

// T = 0 is the rigid oscillator; a period under twenty steps is computed on
// the record upsampled by the next power of two, and says so.
void TestOscillatore::periodoNulloESovracampionamento() {
    const double dt = 0.01;
    const std::vector<double> a = RecordBreve(dt, 300);
    const Spettri s = CalcolaSpettri(a, dt, {0.0, 0.12, 0.09, 0.06, 0.02, 1.0}, 0.05).value();
    QCOMPARE(s.psa[0], MassimoAssoluto(a));
    QCOMPARE(s.sa[0], MassimoAssoluto(a));
    QCOMPARE(s.sd[0], 0.0);
    const std::vector<int> attesi{1, 2, 4, 4, 16, 1};
    QCOMPARE(s.sovracampionamento, attesi);
    QCOMPARE(s.SovracampionamentoMassimo(), 16);
    // A period computed with others in one block gives the value it has alone.
    const Spettri solo = CalcolaSpettri(a, dt, {1.0}, 0.05).value();
    QCOMPARE(s.psa[5], solo.psa[0]);
}

void TestOscillatore::rifiuti_data() {
    QTest::addColumn<std::vector<double>>("record");
    QTest::addColumn<double>("dt");
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("xi");
    QTest::addColumn<QString>("messaggio");
    const std::vector<double> uno{0.0, 1.0, 0.0};
    const QString smorzamento = QStringLiteral("lo smorzamento deve essere compreso tra 0,5 e 30 %");
    const QString passo = QStringLiteral("il passo temporale deve essere un numero maggiore di zero");
    QTest::newRow("empty record") << std::vector<double>{} << 0.01 << 1.0 << 0.05
                                  << QStringLiteral("la registrazione è vuota");
    QTest::newRow("damping 0,4 %") << uno << 0.01 << 1.0 << 0.004 << smorzamento;
    QTest::newRow("damping 31 %") << uno << 0.01 << 1.0 << 0.31 << smorzamento;
    QTest::newRow("step zero") << uno << 0.0 << 1.0 << 0.05 << passo;
    QTest::newRow("step NaN") << uno << std::nan("") << 1.0 << 0.05 << passo;
    QTest::newRow("negative period") << uno << 0.01 << -1.0 << 0.05
                                     << QStringLiteral("ogni periodo deve essere un numero non negativo");
    QTest::newRow("infinite value") << std::vector<double>{0.0, HUGE_VAL} << 0.01 << 1.0 << 0.05
                                    << QStringLiteral("la registrazione contiene un valore non finito");
    QTest::newRow("upsampling over 64")
        << uno << 0.01 << 0.002 << 0.05
        << QStringLiteral("il periodo 0.002 s è troppo corto per il passo 0.01 s: servirebbe un "
                          "sovracampionamento di 128 volte (al massimo 64, e 8388608 campioni)");
    QTest::newRow("upsampled record too long")
        << std::vector<double>(300000, 1.0) << 0.01 << 0.01 << 0.05
        << QStringLiteral("il periodo 0.01 s è troppo corto per il passo 0.01 s: servirebbe un "
                          "sovracampionamento di 32 volte (al massimo 64, e 8388608 campioni)");
}

void TestOscillatore::rifiuti() {
    QFETCH(std::vector<double>, record);
    QFETCH(double, dt);
    QFETCH(double, T);
    QFETCH(double, xi);
    QFETCH(QString, messaggio);
    const EsitoSpettri s = CalcolaSpettri(record, dt, {T}, xi);
    QVERIFY(!s.ok());
    QCOMPARE(s.error().tipo, Brivona::TipoErrore::Rifiuto);
    QCOMPARE(QString::fromStdString(s.error().messaggio), messaggio);
}

QTEST_GUILESS_MAIN(TestOscillatore)
#include "tst_oscillatore.moc"
