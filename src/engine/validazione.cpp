#include "engine/validazione.h"

#include <cmath>

namespace Brivona {

bool FattoreQValido(float q) noexcept {
    return std::isfinite(q) && q > 0.0f;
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
