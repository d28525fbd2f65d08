/*
 * Works out the texts of the period, frequency and circular-frequency boxes after an entry in one
 * of them, and the Sd text that goes with the resulting period. The switch derives the other two
 * quantities and replaces the current period only if the results pass its checks; Sd is then
 * computed from whichever period stands.
 */
#include "formati/periodo.h"

#include "engine/validazione.h"
#include "numtext/formato.h"

#include <cmath>

namespace Brivona {

namespace {

// FormT of the window: the box text of a period, frequency or circular
// frequency. The precision of the argument is kept on purpose: it decides
// the digits FormatoDecimali counts.
QString FormT(float valore, const SeparatoriRegionali &separatori) {
    return FormatoDecimali(4, valore, separatori);
}
QString FormT(double valore, const SeparatoriRegionali &separatori) {
    return FormatoDecimali(4, valore, separatori);
}

} // namespace

TestiPeriodo CalcolaTestiPeriodo(const StatoSpettro &stato, int indice, double valore,
                                 const SeparatoriRegionali &separatori) {
    TestiPeriodo testi;
    testi.T = stato.T;
    const float v = static_cast<float>(valore);
    // Checked after narrowing, so 1e-50, which becomes 0 in single precision, is refused; a NaN
    // fails the comparison.
    if (v > 0.0f && std::isfinite(v)) {
        switch (indice) {
        case CasellaPeriodo: {
            // An entry of 0.5 s gives f = 2 Hz and w = 12.566 rad/s.
            const float f = 1.0f / v;
            if (std::isfinite(f)) {
                testi.T = v;
                testi.f = FormT(f, separatori);
                testi.w = FormT(DuePiGreco * static_cast<double>(f), separatori);
                testi.accettato = true;
            }
            break;
        }
        case CasellaFrequenza: {
            const float T = 1.0f / v;
            // A denormal frequency such as 1e-39 gives an infinite period and is refused here.
            if (T > 0.0f && std::isfinite(T)) {
                testi.T = T;
                testi.t = FormT(T, separatori);
                testi.w = FormT(DuePiGreco * static_cast<double>(v), separatori);
                testi.accettato = true;
            }
            break;
        }
        case CasellaPulsazione: {
            const double f = static_cast<double>(v) / DuePiGreco;
            // Taken from the unrounded f, so the period is rounded to single precision just once.
            const float T = static_cast<float>(1.0 / f);
            if (T > 0.0f && std::isfinite(T)) {
                testi.T = T;
                testi.f = FormT(f, separatori);
                testi.t = FormT(T, separatori);
                testi.accettato = true;
            }
            break;
        }
        default:
            break;
        }
    }
    // Must follow the switch, which settles testi.T.
    if (FattoreQValido(stato.q)) {
        testi.sd = FormatoCifre(3, static_cast<double>(SpettroSd(stato, testi.T)), separatori);
    }
    return testi;
}

} // namespace Brivona
