#include "accelerogrammi/intensita.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace Brivona::Accelerogrammi {

namespace {

// The time within step i at which the cumulative value goes from c0 to c1
// through the level: the integrand a^2 is taken linear over the step, so
// the cumulative value is not; linear interpolation of it is what the
// trapezoidal sum allows.
double Istante(double c0, double c1, double livello, double t0, double dt) noexcept {
    if (c1 <= c0) {
        return t0;
    }
    return t0 + dt * (livello - c0) / (c1 - c0);
}

} // namespace

Intensita CalcolaIntensita(const std::vector<double> &a, double dt) {
    assert(!a.empty() && std::isfinite(dt) && dt > 0.0);
    Intensita r;
    const std::size_t n = a.size();
    r.lunghezza = static_cast<double>(n - 1) * dt;
    double v = 0.0;
    double d = 0.0;
    r.pga = std::fabs(a[0]);
    std::vector<double> cumulata(n, 0.0);
    for (std::size_t i = 1; i < n; ++i) {
        r.pga = std::max(r.pga, std::fabs(a[i]));
        const double vn = v + 0.5 * dt * (a[i - 1] + a[i]);
        d += 0.5 * dt * (v + vn);
        v = vn;
        r.pgv = std::max(r.pgv, std::fabs(v));
        r.pgd = std::max(r.pgd, std::fabs(d));
        cumulata[i] = cumulata[i - 1] + 0.5 * dt * (a[i - 1] * a[i - 1] + a[i] * a[i]);
    }
    const double totale = cumulata[n - 1];
    r.arias = std::numbers::pi / (2.0 * G) * totale;
    if (totale > 0.0) {
        bool trovato5 = false;
        for (std::size_t i = 1; i < n; ++i) {
            const double t0 = static_cast<double>(i - 1) * dt;
            if (!trovato5 && cumulata[i] >= 0.05 * totale) {
                r.t5 = Istante(cumulata[i - 1], cumulata[i], 0.05 * totale, t0, dt);
                trovato5 = true;
            }
            if (cumulata[i] >= 0.95 * totale) {
                r.t95 = Istante(cumulata[i - 1], cumulata[i], 0.95 * totale, t0, dt);
                break;
            }
        }
        r.durata = r.t95 - r.t5;
    }
    return r;
}

} // namespace Brivona::Accelerogrammi
