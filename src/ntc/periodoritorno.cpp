/*
 * Turns a nominal life, a use class and a limit state into the return period of the seismic
 * action. The two lookups answer NaN for a value outside their enumerations, and
 * CalcolaPeriodoRitorno relies on that to refuse it before any arithmetic. A refused input ends
 * the call, while a VR or TR beyond its limits still gives a result with a warning attached.
 */
#include "ntc/periodoritorno.h"

#include <cmath>
#include <limits>

namespace Brivona::Ntc {

double CoefficienteUso(ClasseUso classe) noexcept {
    switch (classe) {
    case ClasseUso::I:
        return 0.7;
    case ClasseUso::II:
        return 1.0;
    case ClasseUso::III:
        return 1.5;
    case ClasseUso::IV:
        return 2.0;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

double ProbabilitaSuperamento(StatoLimite stato) noexcept {
    switch (stato) {
    case StatoLimite::SLO:
        return 0.81;
    case StatoLimite::SLD:
        return 0.63;
    case StatoLimite::SLV:
        return 0.10;
    case StatoLimite::SLC:
        return 0.05;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

Result<PeriodoRitorno, Rifiuto> CalcolaPeriodoRitorno(const DatiPeriodo &dati) {
    if (!std::isfinite(dati.VN) || !(dati.VN > 0.0)) {
        return Rifiuto{CodiceRifiuto::VitaNominale, dati.VN};
    }
    const double CU = CoefficienteUso(dati.classe);
    if (std::isnan(CU)) {
        return Rifiuto{CodiceRifiuto::ClasseUso, static_cast<double>(static_cast<int>(dati.classe))};
    }
    const double PVR = ProbabilitaSuperamento(dati.stato);
    if (std::isnan(PVR)) {
        return Rifiuto{CodiceRifiuto::StatoLimite, static_cast<double>(static_cast<int>(dati.stato))};
    }

    PeriodoRitorno r;
    r.stato = dati.stato;
    r.VN = dati.VN;
    r.CU = CU;
    r.PVR = PVR;
    r.VR = dati.VN * CU;
    if (r.VR < VRMinimo) {
        if (dati.VRMinimo35) {
            r.avvisi.push_back({CodiceAvviso::VRPortatoA35, r.VR, VRMinimo});
            r.VR = VRMinimo;
        } else {
            r.avvisi.push_back({CodiceAvviso::VRSotto35, r.VR, VRMinimo});
        }
    }
    // log1p keeps ln(1 - PVR) accurate for the small PVR of SLV and SLC.
    r.TRCalcolato = -r.VR / std::log1p(-PVR);
    r.TR = r.TRCalcolato;
    // VR = 35 in SLO gives 35 / 1.661, about 21.1 years, raised to 30; VR = 200 in SLC gives about
    // 3899, lowered to 2475.
    if (r.TR < TRMinimo) {
        r.avvisi.push_back({CodiceAvviso::TRSottoMinimo, r.TRCalcolato, TRMinimo});
        r.TR = TRMinimo;
    } else if (r.TR > TRMassimo) {
        r.avvisi.push_back({CodiceAvviso::TRSopraMassimo, r.TRCalcolato, TRMassimo});
        r.TR = TRMassimo;
    }
    return r;
}

} // namespace Brivona::Ntc
