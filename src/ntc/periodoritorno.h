// Reference period VR and return period TR of the seismic action for a limit
// state (NTC 2018 §2.4.3, §3.2.1).
#pragma once

#include "ntc/risultato.h"

#include <vector>

namespace Brivona::Ntc {

enum class StatoLimite { SLO, SLD, SLV, SLC };
enum class ClasseUso { I, II, III, IV };

// The range of the tabulated hazard (TR, years) and the least VR of the
// "VR minimo 35 anni" option (years).
inline constexpr double TRMinimo = 30.0;
inline constexpr double TRMassimo = 2475.0;
inline constexpr double VRMinimo = 35.0;

struct DatiPeriodo {
    double VN = 50.0; // nominal life, years, > 0
    ClasseUso classe = ClasseUso::II;
    StatoLimite stato = StatoLimite::SLV;
    bool VRMinimo35 = false; // "VR minimo 35 anni": raise VR to 35 years (off by default)
};

struct PeriodoRitorno {
    StatoLimite stato = StatoLimite::SLV;
    double VN = 0.0;            // years
    double CU = 0.0;            // 0.7 / 1.0 / 1.5 / 2.0 for I..IV
    double VR = 0.0;            // years, the one used (35 when the minimum raised it)
    double PVR = 0.0;           // probability of exceedance in VR: 0.81 / 0.63 / 0.10 / 0.05
    double TRCalcolato = 0.0;   // -VR / ln(1 - PVR), years
    double TR = 0.0;            // TRCalcolato clamped to [30, 2475], years
    std::vector<Avviso> avvisi; // VRSotto35 or VRPortatoA35; TRSottoMinimo or TRSopraMassimo
};

double CoefficienteUso(ClasseUso classe) noexcept;         // NaN for an invalid class
double ProbabilitaSuperamento(StatoLimite stato) noexcept; // NaN for an invalid state

// VR = VN * CU, then TR. Refuses (CodiceRifiuto) a VN that is not finite or
// not > 0, a class or a limit state outside the enumerations. In double
// precision throughout.
Result<PeriodoRitorno, Rifiuto> CalcolaPeriodoRitorno(const DatiPeriodo &dati);

} // namespace Brivona::Ntc
