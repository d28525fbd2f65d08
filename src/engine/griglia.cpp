#include "engine/griglia.h"

#include "engine/validazione.h"

#include <cassert>
#include <cmath>
#include <limits>

namespace Brivona {

void CalcolaSpettro(const StatoSpettro &stato, std::int16_t &numPunti, std::vector<float> &vT,
                    std::vector<float> &vSd) {
    assert(numPunti >= 2 && numPunti <= IntervalliMassimi + 1 && FattoreQValido(stato.q));

    std::int16_t n = numPunti;
    vT.clear();
    vT.reserve(static_cast<std::size_t>(n) + 3);
    vT.resize(static_cast<std::size_t>(n));

    // 4/(N-1) is a double quotient stored in single precision.
    const float passo = static_cast<float>(4.0 / static_cast<double>(n - 1));
    // (i-1)*step is exact in double (at most 15 bits times 24 bits), so the
    // only rounding is the one to single.
    for (std::int16_t i = 1; i <= n; ++i) {
        vT[static_cast<std::size_t>(i - 1)] =
            static_cast<float>(static_cast<double>(i - 1) * static_cast<double>(passo));
    }

    InserisciOrdinato(vT, n, stato.TB);
    InserisciOrdinato(vT, n, stato.TC);
    InserisciOrdinato(vT, n, stato.TD);

    vSd.clear();
    vSd.resize(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < vSd.size(); ++i) {
        vSd[i] = SpettroSd(stato, vT[i]);
    }
    numPunti = n;
}

void CalcolaSpettro(StatoSpettro &stato) {
    CalcolaSpettro(stato, stato.NumPunti, stato.vT, stato.vSd);
}

std::int16_t CercaIndice(const std::vector<float> &a, float x, std::int16_t n) noexcept {
    assert(n >= 1 && static_cast<std::size_t>(n) <= a.size());
    // 1-based view of the array.
    const auto el = [&a](int k) {
        return a[static_cast<std::size_t>(k - 1)];
    };

    const double primo = el(1);
    const double ultimo = el(n);
    const double stima = static_cast<double>(n) * (static_cast<double>(x) - primo) / (ultimo - primo);
    int k = 1;
    // The guess only chooses where the walk starts. It is rounded half to
    // even; a guess that is no finite number in 1..n (x outside the array,
    // which callers never pass) starts the walk at an end instead of
    // reading outside the array.
    if (std::isfinite(stima)) {
        const double arrotondata = std::nearbyint(stima);
        if (arrotondata > static_cast<double>(n)) {
            k = n;
        } else if (arrotondata >= 1.0) {
            k = static_cast<int>(arrotondata);
        }
    }

    if (el(k) == x) {
        return static_cast<std::int16_t>(k);
    }
    if (x > el(k)) {
        while (k < n && x > el(k)) {
            ++k;
        }
        if (x > el(k)) {
            return n; // beyond the last element
        }
        return static_cast<std::int16_t>(x < el(k) ? k - 1 : k);
    }
    // Below the first element there is no element below x: 0.
    while (k >= 1 && x < el(k)) {
        --k;
    }
    return static_cast<std::int16_t>(k);
}

void InserisciOrdinato(std::vector<float> &a, std::int16_t &n, float x) {
    const std::int16_t k = CercaIndice(a, x, n);
    if (k >= 1 && a[static_cast<std::size_t>(k - 1)] == x) {
        return;
    }
    assert(n < std::numeric_limits<std::int16_t>::max());
    ++n;
    a.resize(static_cast<std::size_t>(n));
    for (int i = n; i >= k + 2; --i) {
        a[static_cast<std::size_t>(i - 1)] = a[static_cast<std::size_t>(i - 2)];
    }
    a[static_cast<std::size_t>(k)] = x;
}

} // namespace Brivona
