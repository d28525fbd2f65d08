/*
 * Builds the period axis of each spectrum component, then evaluates the elastic and design
 * ordinates along it. Both axes are built before any ordinate, so a refused interval count comes
 * back with no curve computed. The spectrum parameters and the design choice are used as given,
 * with no check here.
 */
#include "ntc/grigliaperiodi.h"

#include <algorithm>
#include <cmath>

namespace Brivona::Ntc {

Result<std::vector<double>, Rifiuto> GrigliaPeriodi(int intervalli, const std::vector<double> &angoli) {
    if (intervalli < 1 || intervalli > IntervalliMassimi) {
        return Rifiuto{CodiceRifiuto::Intervalli, static_cast<double>(intervalli)};
    }
    std::vector<double> T;
    T.reserve(static_cast<std::size_t>(intervalli) + 1 + angoli.size());
    // 4 * i is exact, so each period is one rounding of the quotient and the
    // last one is 4 exactly.
    for (int i = 0; i <= intervalli; ++i) {
        T.push_back(PeriodoMassimo * static_cast<double>(i) / static_cast<double>(intervalli));
    }
    std::vector<double> ordinati(angoli);
    std::sort(ordinati.begin(), ordinati.end());
    for (const double a : ordinati) {
        if (!std::isfinite(a) || !(a > 0.0) || a > PeriodoMassimo) {
            continue;
        }
        // Searched afresh for each corner, since an insertion shifts the later periods. With 4
        // intervals, corners 0.05, 0.15 and 1.0 give 0, 0.05, 0.15, 1, 2, 3, 4: the 1.0 is already
        // there.
        const auto dove = std::lower_bound(T.begin(), T.end(), a);
        if (dove == T.end() || *dove != a) {
            T.insert(dove, a);
        }
    }
    return T;
}

Result<Spettro, Rifiuto> CurveSpettro(const ParametriSpettro &p, const Progetto &progetto, int intervalli) {
    auto orizzontale = GrigliaPeriodi(intervalli, {p.TB, p.TC, p.TD});
    if (!orizzontale) {
        return orizzontale.error();
    }
    const ParametriVerticali &v = p.verticale;
    auto verticale = GrigliaPeriodi(intervalli, {v.TB, v.TC, v.TD});
    if (!verticale) {
        return verticale.error();
    }

    Spettro s;
    // With TD = 4 * ag + 1.6 this needs ag above 0.6 g: ag = 0.65 gives 4.2 s, which the grid
    // leaves out.
    if (p.TD > PeriodoMassimo) {
        s.avvisi.push_back({CodiceAvviso::TDOltre4s, p.TD, PeriodoMassimo});
    }
    s.orizzontale.T = std::move(orizzontale).value();
    s.verticale.T = std::move(verticale).value();
    for (const double T : s.orizzontale.T) {
        s.orizzontale.elastico.push_back(Se(p, T));
        s.orizzontale.progetto.push_back(Sd(p, progetto, T));
    }
    for (const double T : s.verticale.T) {
        s.verticale.elastico.push_back(Sve(p, T));
        s.verticale.progetto.push_back(Sdv(p, progetto, T));
    }
    return s;
}

} // namespace Brivona::Ntc
