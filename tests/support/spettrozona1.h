// The ordinance's curve the chart and table tests draw: zone 1, q 1.5,
// computed by the engine.
#pragma once

#include "engine/griglia.h"
#include "engine/statospettro.h"

#include <cstdint>

namespace Brivona::Prove {

// Zone 1 (ag 0.35 g) on the soil category (1 "A", 2 "B, C, E", 3 "D"),
// q 1.5, the interval count and the chosen period T, the curve built.
inline StatoSpettro SpettroZona1(std::int16_t suolo, int intervalli, float periodo) {
    StatoSpettro stato;
    ParametriSuolo(stato, suolo);
    AccelerazioneZona(stato, 1);
    stato.Zona = 1;
    stato.Suolo = suolo;
    stato.q = 1.5f;
    stato.T = periodo;
    stato.NumPunti = std::int16_t(intervalli + 1);
    CalcolaSpettro(stato);
    return stato;
}

} // namespace Brivona::Prove
