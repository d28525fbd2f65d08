// The spectrum as curves: a grid of periods from 0 to 4 s with the corner
// periods merged in, and the ordinates on it.
#pragma once

#include "ntc/risultato.h"
#include "ntc/spettrontc.h"

#include <vector>

namespace Brivona::Ntc {

inline constexpr int IntervalliMassimi = 32763;

// `intervalli` equal steps, T_i = 4 * i / intervalli (so the last is 4
// exactly), then each corner period in (0, 4] merged in ascending order
// unless an equal period (exact equality of doubles) is there already.
// Corners outside (0, 4] or not finite are left out. Refuses an interval
// count outside 1..IntervalliMassimi.
Result<std::vector<double>, Rifiuto> GrigliaPeriodi(int intervalli, const std::vector<double> &angoli);

struct CurvaComponente {
    std::vector<double> T;        // s, strictly ascending, from 0 to 4
    std::vector<double> elastico; // g: Se or Sve
    std::vector<double> progetto; // g: Sd or Sdv (the elastic one again for SLO)
};

struct Spettro {
    CurvaComponente orizzontale; // grid with TB, TC, TD merged
    CurvaComponente verticale;   // grid with 0.05, 0.15, 1.0 s merged
    std::vector<Avviso> avvisi;  // TDOltre4s
};

// Both components on their grids. Refuses the interval count as
// GrigliaPeriodi does.
Result<Spettro, Rifiuto> CurveSpettro(const ParametriSpettro &p, const Progetto &progetto, int intervalli);

} // namespace Brivona::Ntc
