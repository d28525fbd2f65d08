// The ordinance's other spectra beside Sd(T): the elastic spectra, the
// vertical design spectrum, the damage limitation spectra and the elastic
// displacement spectrum. They read ag, S, TB, TC, TD (and q for Sd) from the
// single-precision state and evaluate in double precision: T in s, results
// in g (in m for the displacement spectrum).
#pragma once

#include "engine/statospettro.h"

#include <vector>

namespace Brivona {

enum class TipoSpettro {
    Progetto,          // Sd(T): SpettroSd itself, single precision, g
    Elastico,          // Se(T), horizontal, g
    ElasticoVerticale, // Sve(T), g
    ProgettoVerticale, // Sdv(T), ultimate limit state, q fixed at 1.5, g
    SldOrizzontale,    // Se(T) / 2.5, damage limitation, g
    SldVerticale,      // Sve(T) / 2.5, damage limitation, g
    Spostamento,       // SDe(T) = Se(T) (T / 2 pi)^2 g, m
};

// Viscous damping in percent of critical: the default, and the accepted range.
inline constexpr double SmorzamentoNormale = 5.0;
inline constexpr double SmorzamentoMinimo = 0.5;
inline constexpr double SmorzamentoMassimo = 30.0;

// Standard gravity, m/s^2: turns the elastic spectrum in g into the
// displacement spectrum in m.
inline constexpr double AccelerazioneGravita = 9.80665;

// Corner periods of the two vertical spectra, s, whatever the soil; their
// soil factor is 1.
inline constexpr double TBVerticale = 0.05;
inline constexpr double TCVerticale = 0.15;
inline constexpr double TDVerticale = 1.0;

// The structure factor of the vertical design spectrum, whatever the state's q.
inline constexpr double FattoreQVerticale = 1.5;

// True for a finite damping from 0.5 to 30 % (both included).
bool SmorzamentoValido(double xi) noexcept;

// The damping correction eta = sqrt(10 / (5 + xi)), never below 0.55; 1 for
// 5 %. Requires an accepted xi (SmorzamentoValido).
double FattoreEta(double xi) noexcept;

// The ordinate of the spectrum at the period T (s, T >= 0): g, or m for
// Spostamento. xi is the damping in percent; Progetto and ProgettoVerticale
// do not depend on it. Progetto is SpettroSd at T rounded to single
// precision, widened to double; it needs an accepted q (FattoreQValido). The
// others ignore the state's q, so any q will do for them. A branch starts at
// its corner period: T = TB is on the plateau, T = TC and T = TD open the
// falling branches. Requires an accepted xi (SmorzamentoValido, whatever the
// spectrum) and, for Progetto, an accepted q: asserted, every caller having
// accepted them first.
double ValoreSpettro(const StatoSpettro &stato, TipoSpettro tipo, double T, double xi = SmorzamentoNormale);

// The ordinates at the state's grid periods vT (its first NumPunti
// elements), in the grid's order; for Progetto the same values as vSd after
// CalcolaSpettro. The vertical spectra get the horizontal grid, which holds
// the soil's corner periods, not TBVerticale, TCVerticale, TDVerticale.
// Requires what ValoreSpettro does.
std::vector<double> ValoriSpettro(const StatoSpettro &stato, TipoSpettro tipo,
                                  double xi = SmorzamentoNormale);

} // namespace Brivona
