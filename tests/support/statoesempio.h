// The example spectrum of the tests, computed by the engine.
#pragma once

#include "engine/griglia.h"

namespace Brivona::Prove {

// Zone 1, soil A, q 1.5, 20 intervals: ag 0.35 g, S 1, TB 0.15, TC 0.4, TD 2 s.
inline StatoSpettro StatoEsempio() {
    StatoSpettro stato;
    ParametriSuolo(stato, 1);
    AccettaIngressi(stato, 1, 1, 1.5f, 21);
    CalcolaSpettro(stato);
    return stato;
}

} // namespace Brivona::Prove
