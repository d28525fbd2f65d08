#include "engine/statospettro.h"

#include <cfloat>
#include <limits>

// The file's last digits depend on where each value is rounded to single
// precision. That only holds when the compiler evaluates float and double
// expressions in their own types (no x87 extended precision, no fast-math
// reassociation); fused multiply-add contraction is switched off for this
// library in its build file.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "the spectrum needs IEEE 754 single and double precision");
static_assert(FLT_EVAL_METHOD == 0, "float and double expressions must be evaluated in their own types");
#ifdef __FAST_MATH__
#error "the spectrum engine must not be built with -ffast-math"
#endif

namespace Brivona {

namespace {

struct RigaSuolo {
    float S, TB, TC, TD;
};

constexpr RigaSuolo TabellaSuolo[3] = {
    {1.0f, 0.15f, 0.40f, 2.0f},  // 1 "A"
    {1.25f, 0.15f, 0.50f, 2.0f}, // 2 "B,C,E"
    {1.35f, 0.20f, 0.80f, 2.0f}, // 3 "D"
};

constexpr float TabellaZona[4] = {0.35f, 0.25f, 0.15f, 0.05f};

} // namespace

void ParametriSuolo(StatoSpettro &stato, int categoria) noexcept {
    if (categoria < 1 || categoria > 3) {
        return;
    }
    const RigaSuolo &riga = TabellaSuolo[categoria - 1];
    stato.S = riga.S;
    stato.TB = riga.TB;
    stato.TC = riga.TC;
    stato.TD = riga.TD;
}

void AccelerazioneZona(StatoSpettro &stato, int zona) noexcept {
    if (zona < 1 || zona > 4) {
        return;
    }
    stato.ag = TabellaZona[zona - 1];
}

void AccettaIngressi(StatoSpettro &stato, std::int16_t zona, std::int16_t suolo, float q,
                     std::int16_t numPunti) noexcept {
    stato.Zona = zona;
    stato.Suolo = suolo;
    stato.q = q;
    AccelerazioneZona(stato, zona);
    stato.NumPunti = numPunti;
}

float SpettroSd(const StatoSpettro &stato, float T) noexcept {
    const float S = stato.S;
    const float ag = stato.ag;
    const double q = stato.q;
    float sd;
    if (T < stato.TB) {
        // ag*S and T/TB are single-precision operations; the rest is double.
        const float agS = ag * S;
        const float rapporto = T / stato.TB;
        sd = static_cast<float>(static_cast<double>(agS) *
                                (1.0 + static_cast<double>(rapporto) * (2.5 / q - 1.0)));
    } else {
        // The plateau height stays in double: ag*S is exact there, and
        // rounding it to single first would move the last bit of some values.
        const double plateau = static_cast<double>(ag) * static_cast<double>(S) * 2.5 / q;
        if (T < stato.TC) {
            sd = static_cast<float>(plateau);
        } else if (T < stato.TD) {
            const float rapporto = stato.TC / T;
            sd = static_cast<float>(plateau * static_cast<double>(rapporto));
        } else {
            const float TCTD = stato.TC * stato.TD;
            const double T2 = static_cast<double>(T) * static_cast<double>(T);
            sd = static_cast<float>(plateau * (static_cast<double>(TCTD) / T2));
        }
    }
    const float minimo = static_cast<float>(0.2 * static_cast<double>(ag));
    if (minimo > sd) {
        sd = minimo;
    }
    return sd;
}

} // namespace Brivona
