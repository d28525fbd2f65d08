// The one rule for inputs that the GUI and the command-line tool refuse.
// Nothing is computed with a refused input.
#pragma once

#include <cstdint>
#include <optional>

namespace Brivona {

inline constexpr std::int16_t IntervalliMassimi = 32763;

// q as stored (single precision): finite and greater than 0.
bool FattoreQValido(float q) noexcept;

// The entered number of intervals, as read from its text, to the initial
// NumPunti: entered + 1 rounded half to even; accepted when the interval
// count it stands for is 1..32763. std::nullopt when refused (NaN included).
std::optional<std::int16_t> NumPuntiDaIntervalli(double intervalli) noexcept;

} // namespace Brivona
