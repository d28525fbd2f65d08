/*
 * Computes how a damped linear oscillator answers a ground acceleration record, as a full time
 * history or as peak response spectra over many periods. Both rest on one exact step for piecewise
 * linear ground acceleration, reduced to eight coefficients that stay constant for a given period,
 * damping and step. The spectra check their input first, then group the periods by the upsampling
 * they need and run each group in blocks of parallel lanes. Each block starts from rest and keeps
 * only peaks, from which the pseudo-spectra follow.
 */
#include "accelerogrammi/oscillatore.h"

#include "accelerogrammi/sovracampionamento.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>

namespace Brivona::Accelerogrammi {

namespace {

// False for NaN and infinity too, which a bare x > 0 test would not catch in full: infinity passes
// it.
bool Positivo(double x) noexcept {
    return std::isfinite(x) && x > 0.0;
}

// Displacement relative to the ground, and its velocity.
struct Stato {
    double u, v;
};

// One exact step: the particular solution of the linear forcing
// f = -(ag0 + (ag1 - ag0) tau / dt) plus the damped free vibration that
// takes the state from (u0, v0). The coefficients are this map at unit
// inputs, so they come from one derivation only.
Stato PassoEsatto(double w, double xi, double dt, double u0, double v0, double ag0, double ag1) noexcept {
    // Needs xi < 1: at 1 the damped frequency is 0 and c2 divides by it.
    const double wd = w * std::sqrt(1.0 - xi * xi);
    const double alfa = -ag0;
    const double beta = -(ag1 - ag0) / dt;
    const double w2 = w * w;
    // The particular solution is the straight line up0 + beta tau / w^2; its constant slope times
    // 2 xi w is what the second term takes off.
    const double up0 = alfa / w2 - 2.0 * xi * beta / (w2 * w);
    const double c1 = u0 - up0;
    // c1 and c2 make the free vibration plus the line match u0 and v0 at tau = 0.
    const double c2 = (v0 - beta / w2 + xi * w * c1) / wd;
    const double e = std::exp(-xi * w * dt);
    const double c = std::cos(wd * dt);
    const double s = std::sin(wd * dt);
    const double upDt = up0 + beta * dt / w2;
    return {e * (c1 * c + c2 * s) + upDt,
            e * ((-xi * w * c1 + wd * c2) * c + (-xi * w * c2 - wd * c1) * s) + beta / w2};
}

constexpr std::size_t Corsie = 8;

// Coefficients of a block of periods, side by side so that the loop over
// the block is packed arithmetic.
struct Blocco {
    // The a's weigh the old u and v, the b's the ground acceleration at the start and end of the
    // step; first index 1 gives the new u, 2 the new v.
    std::array<double, Corsie> a11{}, a12{}, a21{}, a22{}, b11{}, b12{}, b21{}, b22{};
    std::array<double, Corsie> smorz{}, rig{}; // 2 xi w and w^2
};

// The peaks of |u| and of |2 xi w v + w^2 u| of each lane over the record.
// Built twice, for AVX2 and for any x86-64, the loader choosing the one the
// processor runs; both do the same operations in the same order (no fused
// multiply-add), so their results are the same to the bit.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void RispostaBlocco(const Blocco &b, const double *ag, std::size_t n, std::array<double, Corsie> &umax,
                    std::array<double, Corsie> &amax) noexcept {
    std::array<double, Corsie> u{}, v{}, mu{}, ma{};
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double g0 = ag[i];
        const double g1 = ag[i + 1];
        for (std::size_t k = 0; k < Corsie; ++k) {
            // Both new values come from the old pair, so u[k] may be overwritten only after vn is
            // computed.
            const double un = b.a11[k] * u[k] + b.a12[k] * v[k] + b.b11[k] * g0 + b.b12[k] * g1;
            const double vn = b.a21[k] * u[k] + b.a22[k] * v[k] + b.b21[k] * g0 + b.b22[k] * g1;
            u[k] = un;
            v[k] = vn;
            mu[k] = std::max(mu[k], std::fabs(un));
            ma[k] = std::max(ma[k], std::fabs(b.smorz[k] * vn + b.rig[k] * un));
        }
    }
    umax = mu;
    amax = ma;
}

} // namespace

Coefficienti CoefficientiPasso(double periodo, double xi, double dt) {
    assert(Positivo(periodo) && Positivo(dt) && xi >= 0.0 && xi < 1.0);
    const double w = 2.0 * std::numbers::pi / periodo;
    // The step is linear in its four inputs with no constant term, so a unit in one and zero in
    // the others yields that input's column.
    const Stato u = PassoEsatto(w, xi, dt, 1.0, 0.0, 0.0, 0.0);
    const Stato v = PassoEsatto(w, xi, dt, 0.0, 1.0, 0.0, 0.0);
    const Stato g0 = PassoEsatto(w, xi, dt, 0.0, 0.0, 1.0, 0.0);
    const Stato g1 = PassoEsatto(w, xi, dt, 0.0, 0.0, 0.0, 1.0);
    return {u.u, v.u, u.v, v.v, g0.u, g1.u, g0.v, g1.v};
}

StoriaRisposta RispostaNelTempo(const std::vector<double> &accelerazione, double dt, double periodo,
                                double xi, double u0, double v0) {
    assert(!accelerazione.empty());
    const Coefficienti c = CoefficientiPasso(periodo, xi, dt);
    const double w = 2.0 * std::numbers::pi / periodo;
    const std::size_t n = accelerazione.size();
    StoriaRisposta r;
    r.u.resize(n);
    r.v.resize(n);
    r.assoluta.resize(n);
    double u = u0;
    double v = v0;
    // Entry 0 is the given initial state; each later entry takes one step over the interval before
    // it, at the record's own dt without upsampling.
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            c.Passo(u, v, accelerazione[i - 1], accelerazione[i]);
        }
        r.u[i] = u;
        r.v[i] = v;
        // By the equation of motion, relative plus ground acceleration equals minus the damping
        // and stiffness terms, so the record need not be added.
        r.assoluta[i] = -(2.0 * xi * w * v + w * w * u);
    }
    return r;
}

// The smallest power of two that puts at least PassiPerPeriodo steps in a period, as peaks are
// seen only at step ends. A period of a third of that many steps gives 4: 1/3 and 2/3 fall short,
// 4/3 does not. The cap ends the doubling for minute periods before int overflows; a period of 0
// gives 1.
int FattoreSovracampionamento(double periodo, double dt) noexcept {
    int k = 1;
    while (periodo > 0.0 && periodo * k < PassiPerPeriodo * dt && k < (1 << 20)) {
        k *= 2;
    }
    return k;
}

int Spettri::SovracampionamentoMassimo() const noexcept {
    int m = 1;
    for (const int k : sovracampionamento) {
        m = std::max(m, k);
    }
    return m;
}

EsitoSpettri CalcolaSpettri(const std::vector<double> &accelerazione, double dt,
                            const std::vector<double> &periodi, double xi,
                            Sovracampionatore *sovracampionatore) {
    // Must come before the sample count below, where n - 1 would wrap around for an empty record.
    if (accelerazione.empty()) {
        return ErroreSpettri::Rifiuto("la registrazione è vuota");
    }
    if (!Positivo(dt)) {
        return ErroreSpettri::Rifiuto("il passo temporale deve essere un numero maggiore di zero");
    }
    if (!std::isfinite(xi) || xi < SmorzamentoMinimo || xi > SmorzamentoMassimo) {
        return ErroreSpettri::Rifiuto("lo smorzamento deve essere compreso tra 0,5 e 30 %");
    }
    double pga = 0.0;
    for (const double a : accelerazione) {
        // Tested explicitly because std::max would pass over a NaN here and in the peaks.
        if (!std::isfinite(a)) {
            return ErroreSpettri::Rifiuto("la registrazione contiene un valore non finito");
        }
        pga = std::max(pga, std::fabs(a));
    }
    const std::size_t m = periodi.size();
    Spettri s;
    s.periodi = periodi;
    s.sd.assign(m, 0.0);
    s.psv.assign(m, 0.0);
    s.psa.assign(m, 0.0);
    s.sa.assign(m, 0.0);
    s.sovracampionamento.assign(m, 1);
    // The periods that need the same upsampling share one upsampled record.
    std::map<int, std::vector<std::size_t>> gruppi;
    for (std::size_t k = 0; k < m; ++k) {
        const double t = periodi[k];
        if (!std::isfinite(t) || t < 0.0) {
            return ErroreSpettri::Rifiuto("ogni periodo deve essere un numero non negativo");
        }
        // A rigid oscillator moves with the ground: its acceleration peak is the PGA, while SD and
        // PSV stay 0. It joins no group, since w would be infinite.
        if (t == 0.0) {
            s.psa[k] = pga;
            s.sa[k] = pga;
            continue;
        }
        const int f = FattoreSovracampionamento(t, dt);
        const std::size_t n = accelerazione.size();
        // Counts f substeps per interval: 3 samples at factor 4 make 9.
        if (f > FattoreSovracampionamentoMassimo ||
            (n - 1) * std::size_t(f) + 1 > CampioniSovracampionatiMassimi) {
            char testo[200];
            std::snprintf(
                testo, sizeof testo,
                "il periodo %.4g s è troppo corto per il passo %.4g s: servirebbe un sovracampionamento "
                "di %d volte (al massimo %d, e %zu campioni)",
                t, dt, f, FattoreSovracampionamentoMassimo, CampioniSovracampionatiMassimi);
            return ErroreSpettri::Rifiuto(testo);
        }
        s.sovracampionamento[k] = f;
        gruppi[f].push_back(k);
    }
    Sovracampionatore locale;
    // A caller's object is used for every group when given, otherwise one that lasts for this
    // call.
    Sovracampionatore &trasformate = sovracampionatore != nullptr ? *sovracampionatore : locale;
    for (const auto &[fattore, indici] : gruppi) {
        std::vector<double> fitto;
        if (fattore > 1) {
            fitto = trasformate.Sovracampiona(accelerazione, fattore);
        }
        // Binds to one of the two vectors without copying, so fitto has to live as long as the
        // blocks below.
        const std::vector<double> &record = fattore > 1 ? fitto : accelerazione;
        const double passo = dt / fattore;
        for (std::size_t inizio = 0; inizio < indici.size(); inizio += Corsie) {
            Blocco b;
            // Ten periods in a group make a block of 8, then one with quanti = 2.
            const std::size_t quanti = std::min(Corsie, indici.size() - inizio);
            for (std::size_t j = 0; j < Corsie; ++j) {
                // Unused lanes repeat the first period: their results are dropped.
                const double t = periodi[indici[inizio + (j < quanti ? j : 0)]];
                const Coefficienti c = CoefficientiPasso(t, xi, passo);
                const double w = 2.0 * std::numbers::pi / t;
                b.a11[j] = c.a11;
                b.a12[j] = c.a12;
                b.a21[j] = c.a21;
                b.a22[j] = c.a22;
                b.b11[j] = c.b11;
                b.b12[j] = c.b12;
                b.b21[j] = c.b21;
                b.b22[j] = c.b22;
                b.smorz[j] = 2.0 * xi * w;
                b.rig[j] = w * w;
            }
            std::array<double, Corsie> umax{}, amax{};
            RispostaBlocco(b, record.data(), record.size(), umax, amax);
            for (std::size_t j = 0; j < quanti; ++j) {
                const std::size_t k = indici[inizio + j];
                const double w = 2.0 * std::numbers::pi / periodi[k];
                // PSV and PSA are scaled from the displacement peak, whereas SA is the peak of the
                // absolute acceleration with its damping term, so SA and PSA can differ.
                s.sd[k] = umax[j];
                s.psv[k] = w * umax[j];
                s.psa[k] = w * w * umax[j];
                s.sa[k] = amax[j];
            }
        }
    }
    return s;
}

} // namespace Brivona::Accelerogrammi
