// Period grid from 0 to 4 s with the corner periods merged in, and the curve.
#pragma once

#include "engine/statospettro.h"

#include <cstdint>
#include <vector>

namespace Brivona {

// Builds the grid of numPunti periods (in: at least 2, at most 32764) with
// step 4/(N-1) rounded to single, each period the exact product rounded
// once; merges TB, TC, TD (in that order) and evaluates SpettroSd at every
// period. numPunti comes back as the final count (N0 + 0..3).
// Requires a count within 2..32764 and an accepted stato.q (FattoreQValido):
// asserted, the callers accepting both first.
void CalcolaSpettro(const StatoSpettro &stato, std::int16_t &numPunti, std::vector<float> &vT,
                    std::vector<float> &vSd);

// Convenience: CalcolaSpettro(stato, stato.NumPunti, stato.vT, stato.vSd).
void CalcolaSpettro(StatoSpettro &stato);

// 1-based index of the element equal to x, else of the last element below x,
// in the ascending array a whose first n elements are in use (a[0] is element
// 1). Requires a(1) <= x <= a(n) and a(1) < a(n), 1 <= n <= a.size(). The
// rounded guess only chooses where the walk starts: on a strictly ascending
// array the result is the largest j with a(j) <= x. Outside the range it never
// reads beyond the array: 0 for x < a(1), n for x > a(n).
std::int16_t CercaIndice(const std::vector<float> &a, float x, std::int16_t n) noexcept;

// Inserts x after the last element below it unless an equal element exists;
// n grows by one when x is inserted and a is resized to n elements. Equality
// is exact equality of the single-precision values. Requires room for x:
// n below 32767, or x already there (asserted).
void InserisciOrdinato(std::vector<float> &a, std::int16_t &n, float x);

} // namespace Brivona
