// The one rule for inputs that the GUI and the command-line tool refuse.
// Nothing is computed with a refused input.
#pragma once

#include <cstdint>
#include <optional>

namespace Brivona {

inline constexpr std::int16_t IntervalliMassimi = 32763;

// q as stored (single precision): finite and greater than 0.
bool FattoreQValido(float q) noexcept;

// q as the window and the tool accept it for a calculation in the zone
// (1..4) on the soil category (1..3): FattoreQValido, and every ordinate of
// the curve finite in single precision. The highest ordinate is the plateau
// ag*S*2.5/q (the rising branch below TB stays under it), so a q too small
// for it (below about 2.6E-39 in zone 1 on soil A) is refused like q = 0.
bool FattoreQAccettabile(float q, std::int16_t zona, std::int16_t suolo) noexcept;

// The entered number of intervals, as read from its text, to the initial
// NumPunti: entered + 1 rounded half to even; accepted when the interval
// count it stands for is 1..32763. std::nullopt when refused (NaN included).
std::optional<std::int16_t> NumPuntiDaIntervalli(double intervalli) noexcept;

} // namespace Brivona
