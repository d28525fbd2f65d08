#include "engine/validazione.h"

#include "engine/statospettro.h"

#include <cmath>

namespace Brivona {

bool FattoreQValido(float q) noexcept {
    return std::isfinite(q) && q > 0.0f;
}

bool FattoreQAccettabile(float q, std::int16_t zona, std::int16_t suolo) noexcept {
    if (!FattoreQValido(q)) {
        return false;
    }
    // The plateau's ordinate as the curve computes it, rounding included: a
    // double just above the largest float may still round to it.
    StatoSpettro prova;
    ParametriSuolo(prova, suolo);
    AccelerazioneZona(prova, zona);
    prova.q = q;
    return std::isfinite(SpettroSd(prova, prova.TB));
}

std::optional<std::int16_t> NumPuntiDaIntervalli(double intervalli) noexcept {
    if (!std::isfinite(intervalli)) {
        return std::nullopt;
    }
    // The count of points is the entered count plus one, rounded half to
    // even, and only then tested: 0.5 intervals stand for 1.
    const double punti = std::nearbyint(intervalli + 1.0);
    if (punti < 2.0 || punti > static_cast<double>(IntervalliMassimi) + 1.0) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(punti);
}

} // namespace Brivona
