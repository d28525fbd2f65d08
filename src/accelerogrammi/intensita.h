// The intensity measures of one acceleration record (SI units: m/s^2 in,
// m/s, m, s out). The record is taken with its baseline as given: no mean
// is removed and no filter applied before integrating, so a record with an
// offset has a drifting velocity and displacement, and PGV and PGD show it.
#pragma once

#include <vector>

namespace Brivona::Accelerogrammi {

// g in m/s^2, the standard value.
inline constexpr double G = 9.80665;

struct Intensita {
    double pga = 0.0;       // max |a|, m/s^2
    double pgv = 0.0;       // max |v|, m/s, v by the trapezoidal rule from v(0) = 0
    double pgd = 0.0;       // max |d|, m, d by the trapezoidal rule of v from d(0) = 0
    double arias = 0.0;     // pi / (2 g) * integral of a^2 (trapezoidal rule), m/s
    double t5 = 0.0;        // s: the time at which the Arias intensity reaches 5 %
    double t95 = 0.0;       // and 95 % (linear between samples)
    double durata = 0.0;    // t95 - t5, the 5-95 % significant duration, s
    double lunghezza = 0.0; // (n - 1) dt, s
};

// Requires a record of at least one sample and dt a finite number > 0
// (asserted: every record read or generated is one). A record of zeros has
// every measure 0.
Intensita CalcolaIntensita(const std::vector<double> &accelerazione, double dt);

} // namespace Brivona::Accelerogrammi
