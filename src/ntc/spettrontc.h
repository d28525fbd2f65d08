// Spectrum parameters and ordinates of the current code (NTC 2018 §3.2.3):
// elastic horizontal Se(T) and vertical Sve(T), design Sd(T) and Sdv(T).
// Periods in s, accelerations in g, double precision throughout.
#pragma once

#include "ntc/periodoritorno.h"
#include "ntc/reticolo.h"
#include "ntc/risultato.h"

#include <optional>
#include <vector>

namespace Brivona::Ntc {

enum class CategoriaSuolo { A, B, C, D, E };
enum class Topografia { T1, T2, T3, T4 };

// Lower bound of eta; the largest q for SLD; the default vertical q.
inline constexpr double EtaMinimo = 0.55;
inline constexpr double QMassimoSLD = 1.5;
inline constexpr double QVerticalePredefinito = 1.5;
// The spectra are defined on [0, PeriodoMassimo] s.
inline constexpr double PeriodoMassimo = 4.0;

struct CondizioniSpettro {
    CategoriaSuolo suolo = CategoriaSuolo::A;
    Topografia topografia = Topografia::T1;
    double smorzamento = 5.0; // xi, % of critical, >= 0
};

// The vertical component (Tab. 3.2.VI): Ss = 1, so S = St.
struct ParametriVerticali {
    double Fv = 0.0; // 1.35 * F0 * sqrt(ag)
    double S = 0.0;
    double TB = 0.05;
    double TC = 0.15;
    double TD = 1.0;
};

struct ParametriSpettro {
    ValoriPericolosita sito; // ag g, F0, Tc* s
    CondizioniSpettro condizioni;
    double Ss = 0.0;  // Tab. 3.2.IV, within the soil's bounds
    double Cc = 0.0;  // Tab. 3.2.IV
    double St = 0.0;  // Tab. 3.2.V: 1.0 / 1.2 / 1.2 / 1.4 (T4 at the crest)
    double S = 0.0;   // Ss * St
    double eta = 0.0; // sqrt(10 / (5 + xi)), at least 0.55
    double TB = 0.0;  // TC / 3, s
    double TC = 0.0;  // Cc * Tc*, s
    double TD = 0.0;  // 4.0 * ag + 1.6, s
    ParametriVerticali verticale;
    std::vector<Avviso> avvisi; // SsAlMinimo or SsAlMassimo; EtaAlMinimo
};

// Refuses ag, F0 or Tc* not finite or not > 0 (ParametriSito), a soil or a
// topography outside the enumerations, xi not finite or < 0.
Result<ParametriSpettro, Rifiuto> CalcolaParametriSpettro(const ValoriPericolosita &sito,
                                                          const CondizioniSpettro &condizioni);

struct FattoriProgetto {
    StatoLimite stato = StatoLimite::SLV;
    double q = 1.0;                            // horizontal behaviour factor, > 0
    double qVerticale = QVerticalePredefinito; // vertical behaviour factor, > 0
};

// The design spectrum chosen: SLO uses the elastic spectra (no q); SLD, SLV
// and SLC replace eta with 1/q and take Sd >= 0.2 * ag; SLD takes q at most
// 1.5, for both components.
struct Progetto {
    StatoLimite stato = StatoLimite::SLV;
    std::optional<double> q;          // empty for SLO
    std::optional<double> qVerticale; // empty for SLO
    std::vector<Avviso> avvisi;       // QLimitatoSLD, QVerticaleLimitatoSLD
};

// Refuses a state outside the enumeration and, for SLD, SLV and SLC, a q or
// a vertical q not finite or not > 0 (SLO does not read them).
Result<Progetto, Rifiuto> CalcolaProgetto(const FattoriProgetto &fattori);

// The ordinates at T in g. Require T >= 0 (finite); evaluated as printed at
// any such T, the 4 s limit is OrdinateAlPeriodo's and CalcolaSpettro's.
// Se: eq. 3.2.2 with eta and F0.
double Se(const ParametriSpettro &p, double T) noexcept;
// Sve: eq. 3.2.8 with Fv, following the printed first branch
// ag*S*eta*Fv*[T/TB + (1 - T/TB)/(eta*F0)], so Sve(0) = ag*S*Fv/F0.
double Sve(const ParametriSpettro &p, double T) noexcept;
// Sd, Sdv: Se and Sve with eta = 1/q (1/qVerticale), at least 0.2 * ag; the
// elastic ordinate when progetto.q is empty (SLO).
double Sd(const ParametriSpettro &p, const Progetto &progetto, double T) noexcept;
double Sdv(const ParametriSpettro &p, const Progetto &progetto, double T) noexcept;

struct Ordinate {
    double T = 0.0;
    double Se = 0.0;
    double Sd = 0.0;
    double Sve = 0.0;
    double Sdv = 0.0;
};

// All four at one period; refuses T not finite or outside [0, 4] s.
Result<Ordinate, Rifiuto> OrdinateAlPeriodo(const ParametriSpettro &p, const Progetto &progetto, double T);

} // namespace Brivona::Ntc
