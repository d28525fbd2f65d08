// Spectrum state and the design-spectrum ordinate Sd(T) for the ultimate
// limit state (ordinanza 3274).
#pragma once

#include <cstdint>
#include <vector>

namespace Brivona {

// The values every calculation reads and writes. Everything is single
// precision on purpose: the last bits of the spectrum file depend on it.
// Each document window owns one; the engine functions take it by reference.
struct StatoSpettro {
    std::int16_t Zona = 0;  // seismic zone 1..4
    std::int16_t Suolo = 0; // soil category 1..3: 1 "A", 2 "B,C,E", 3 "D"
    float S = 0.0f;         // soil factor
    float TB = 0.0f;        // start of the plateau, s
    float TC = 0.0f;        // end of the plateau, s
    float TD = 0.0f;        // start of the constant-displacement branch, s
    float ag = 0.0f;        // design ground acceleration, g
    float q = 0.0f;         // structure factor, > 0 once accepted
    float T = 0.0f;         // period chosen by the user, s
    std::int16_t NumPunti = 0;
    // Curve periods (s, strictly ascending) and ordinates (g). Stored 0-based:
    // element i of the 1-based curve is vT[i - 1].
    std::vector<float> vT;
    std::vector<float> vSd;
};

// Soil table, category 1..3; any other category changes nothing.
void ParametriSuolo(StatoSpettro &stato, int categoria) noexcept;

// Zone table, zone 1..4; any other zone leaves ag as it was.
void AccelerazioneZona(StatoSpettro &stato, int zona) noexcept;

// The accepted inputs of one calculation into the state: zone, soil
// category, q, the zone's ag and the initial point count. The soil's S, TB,
// TC and TD and the period T are the caller's (they change at other times).
void AccettaIngressi(StatoSpettro &stato, std::int16_t zona, std::int16_t suolo, float q,
                     std::int16_t numPunti) noexcept;

// Sd(T) in g from S, TB, TC, TD, ag and q. Requires q != 0 (callers only
// evaluate with an accepted q). Mixed precision: double constants, each
// branch rounded to single once at its end.
float SpettroSd(const StatoSpettro &stato, float T) noexcept;

} // namespace Brivona
