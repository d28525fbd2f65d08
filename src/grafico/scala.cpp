#include "grafico/scala.h"

#include <algorithm>
#include <cmath>

namespace Brivona {

Scala ScalaRotonda(double lo, double hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        return {};
    }
    if (!(hi > lo)) {
        hi = lo + (lo == 0.0 ? 1.0 : std::abs(lo) * 0.1);
    }
    const double grezzo = (hi - lo) / 7.0;
    const double potenza = std::pow(10.0, std::floor(std::log10(grezzo)));
    double passo = potenza * 10.0;
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        // The slack keeps a range of exactly seven steps on that step.
        if (potenza * f >= grezzo * (1.0 - 1e-9)) {
            passo = potenza * f;
            break;
        }
    }
    const double minimo = std::floor(lo / passo + 1e-9) * passo;
    const double massimo = std::ceil(hi / passo - 1e-9) * passo;
    int decimali = std::max(0, int(-std::floor(std::log10(passo) + 1e-9)));
    const double unita = std::pow(10.0, -decimali);
    if (std::abs(passo / unita - std::round(passo / unita)) > 1e-6) {
        ++decimali; // 2.5 x 10^k needs one digit more
    }
    return {minimo, massimo, passo, int(std::lround((massimo - minimo) / passo)) + 1, decimali};
}

int DecimaliBrevi(double valore) {
    // From 10^15 on a double has no decimals left to drop.
    if (!std::isfinite(valore) || valore == 0.0 || std::abs(valore) >= 1e15) {
        return 0;
    }
    int decimali = std::clamp(2 - int(std::floor(std::log10(std::abs(valore)))), 0, 15);
    // The digits the value rounds to, so that trailing zeros can be dropped
    // without looking at any text.
    long long cifre = std::llround(std::abs(valore) * std::pow(10.0, decimali));
    while (decimali > 0 && cifre % 10 == 0) {
        cifre /= 10;
        --decimali;
    }
    return decimali;
}

namespace {

// The k-th multiple of the step; the product of an integer and a step such
// as 0.1 is the nearest double to the tick, and 0 stays an exact 0.
double Multiplo(long long k, double passo) {
    return k == 0 ? 0.0 : double(k) * passo;
}

// m x 10^k as the nearest double to the decimal number: 10^-k is exact for
// the decades a period axis spans, and one division rounds once (2 / 100 is
// the double of 0.02, 2 * 0.01 is not always).
double MultiploDecade(int m, int k) {
    return k >= 0 ? double(m) * std::pow(10.0, k) : double(m) / std::pow(10.0, -k);
}

// Ticks are never more than this: a scale is meant for 4 to 8 of them, and
// a range given by the owner far wider than its step must not run away.
constexpr long long MassimoTacche = 1000;

} // namespace

TaccheAsse TaccheLineari(const Scala &scala) {
    return TaccheLineari(scala, scala.minimo, scala.massimo);
}

TaccheAsse TaccheLineari(const Scala &scala, double minimo, double massimo) {
    TaccheAsse tacche;
    if (!(scala.passo > 0.0) || !std::isfinite(minimo) || !std::isfinite(massimo) || !(massimo >= minimo)) {
        return tacche;
    }
    const double tolleranza = 1e-9 * std::max(std::abs(massimo - minimo), scala.passo);
    const long long primo = (long long)std::ceil((minimo - tolleranza) / scala.passo);
    const long long ultimo =
        std::min((long long)std::floor((massimo + tolleranza) / scala.passo), primo + MassimoTacche - 1);
    for (long long k = primo; k <= ultimo; ++k) {
        tacche.principali.append({Multiplo(k, scala.passo), scala.decimali});
    }
    for (long long k = primo - 1; k <= ultimo; ++k) {
        const double mezzo = (double(k) + 0.5) * scala.passo;
        if (mezzo >= minimo - tolleranza && mezzo <= massimo + tolleranza) {
            tacche.secondarie.append(mezzo);
        }
    }
    return tacche;
}

TaccheAsse TaccheLogaritmiche(double minimo, double massimo) {
    TaccheAsse tacche;
    if (!std::isfinite(minimo) || !std::isfinite(massimo) || !(minimo > 0.0) || !(massimo > minimo)) {
        return tacche;
    }
    const double basso = minimo * (1.0 - 1e-9);
    const double alto = massimo * (1.0 + 1e-9);
    const int primo = int(std::floor(std::log10(minimo))) - 1;
    const int ultimo = std::min(int(std::floor(std::log10(massimo))) + 1, primo + 400);
    for (int k = primo; k <= ultimo; ++k) {
        for (int m = 1; m <= 9; ++m) {
            const double valore = MultiploDecade(m, k);
            if (valore < basso || valore > alto) {
                continue;
            }
            if (m == 1 || m == 2 || m == 5) {
                tacche.principali.append({valore, DecimaliBrevi(valore)});
            } else {
                tacche.secondarie.append(valore);
            }
        }
    }
    if (tacche.principali.isEmpty()) {
        tacche.principali.append({minimo, DecimaliBrevi(minimo)});
        tacche.principali.append({massimo, DecimaliBrevi(massimo)});
    }
    return tacche;
}

} // namespace Brivona
