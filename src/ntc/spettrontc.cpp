/*
 * Turns site hazard values, soil, topography and damping into spectrum parameters, and behaviour
 * factors into a design choice, then evaluates ordinates from the two. Input checks sit in the
 * functions that return a Result; the single-ordinate functions check nothing, so they need
 * parameters that were accepted first. All four ordinates go through one shape function and differ
 * in the factors and corner periods passed to it.
 */
#include "ntc/spettrontc.h"

#include <algorithm>
#include <cmath>

namespace Brivona::Ntc {

namespace {

struct Suolo {
    double a, b; // Ss = a - b * F0 * ag
    // Bounds that Ss is held to; equal for soil A, where b = 0 gives 1 anyway.
    double minimo, massimo;
    double c, esponente; // Cc = c * Tc*^esponente
};

// False for a value outside the enumeration, with s left as it was.
bool TabellaSuolo(CategoriaSuolo suolo, Suolo &s) noexcept {
    switch (suolo) {
    case CategoriaSuolo::A:
        s = {1.00, 0.00, 1.00, 1.00, 1.00, 0.00};
        return true;
    case CategoriaSuolo::B:
        s = {1.40, 0.40, 1.00, 1.20, 1.10, -0.20};
        return true;
    case CategoriaSuolo::C:
        s = {1.70, 0.60, 1.00, 1.50, 1.05, -0.33};
        return true;
    case CategoriaSuolo::D:
        s = {2.40, 1.50, 0.90, 1.80, 1.25, -0.50};
        return true;
    case CategoriaSuolo::E:
        s = {2.00, 1.10, 1.00, 1.60, 1.15, -0.40};
        return true;
    }
    return false;
}

bool CoefficienteTopografico(Topografia t, double &St) noexcept {
    switch (t) {
    case Topografia::T1:
        St = 1.0;
        return true;
    case Topografia::T2:
    case Topografia::T3:
        St = 1.2;
        return true;
    case Topografia::T4:
        St = 1.4;
        return true;
    }
    return false;
}

// The four branches shared by both components. `eta` multiplies F (F0 or
// Fv); the first branch divides by eta * F0 in both, as printed.
double Forma(double ag, double S, double eta, double F, double F0, double TB, double TC, double TD,
             double T) noexcept {
    const double plateau = ag * S * eta * F;
    // The comparisons are strict, so a corner period takes the branch to its right. T = 0 lands
    // here when TB > 0, and eta cancels to leave ag * S * F / F0. Halfway to TB, with eta = 1 and
    // F0 = 2.5, the factor is 0.5 + 0.5 / 2.5 = 0.7 of the plateau.
    if (T < TB) {
        return plateau * (T / TB + (1.0 - T / TB) / (eta * F0));
    }
    if (T < TC) {
        return plateau;
    }
    if (T < TD) {
        return plateau * TC / T;
    }
    // At T = TD this equals plateau * TC / TD, the value the previous branch tends to, so the
    // curve has no jump.
    return plateau * TC * TD / (T * T);
}

bool FattoreValido(double q) noexcept {
    return std::isfinite(q) && q > 0.0;
}

} // namespace

Result<ParametriSpettro, Rifiuto> CalcolaParametriSpettro(const ValoriPericolosita &sito,
                                                          const CondizioniSpettro &condizioni) {
    // Checked in this order, and the first bad value is the one reported. Later steps rely on all
    // three being positive: F0 is a divisor, ag goes under a square root and Tc* is raised to a
    // negative power.
    for (const double v : {sito.ag, sito.F0, sito.TcStar}) {
        if (!std::isfinite(v) || !(v > 0.0)) {
            return Rifiuto{CodiceRifiuto::ParametriSito, v};
        }
    }
    Suolo suolo{};
    if (!TabellaSuolo(condizioni.suolo, suolo)) {
        return Rifiuto{CodiceRifiuto::Suolo, static_cast<double>(static_cast<int>(condizioni.suolo))};
    }
    ParametriSpettro p;
    if (!CoefficienteTopografico(condizioni.topografia, p.St)) {
        return Rifiuto{CodiceRifiuto::Topografia,
                       static_cast<double>(static_cast<int>(condizioni.topografia))};
    }
    const double xi = condizioni.smorzamento;
    if (!std::isfinite(xi) || xi < 0.0) {
        return Rifiuto{CodiceRifiuto::Smorzamento, xi};
    }

    p.sito = sito;
    p.condizioni = condizioni;
    // Soil C with F0 = 2.4 and ag = 0.25 gives 1.70 - 0.36 = 1.34, inside its bounds. Soil D with
    // F0 = 2.5 and ag = 0.45 gives 0.7125, raised to 0.90; the warning keeps the computed value.
    const double Ss = suolo.a - suolo.b * sito.F0 * sito.ag;
    p.Ss = Ss;
    if (Ss < suolo.minimo) {
        p.Ss = suolo.minimo;
        p.avvisi.push_back({CodiceAvviso::SsAlMinimo, Ss, suolo.minimo});
    } else if (Ss > suolo.massimo) {
        p.Ss = suolo.massimo;
        p.avvisi.push_back({CodiceAvviso::SsAlMassimo, Ss, suolo.massimo});
    }
    // Soil A: Cc is 1 exactly, not pow's result for a zero exponent.
    p.Cc = suolo.esponente == 0.0 ? suolo.c : suolo.c * std::pow(sito.TcStar, suolo.esponente);
    p.S = p.Ss * p.St;
    // xi = 5 gives exactly 1. xi = 30 gives about 0.535, below the bound, so 0.55 is used.
    const double eta = std::sqrt(10.0 / (5.0 + xi));
    p.eta = eta;
    if (eta < EtaMinimo) {
        p.eta = EtaMinimo;
        p.avvisi.push_back({CodiceAvviso::EtaAlMinimo, eta, EtaMinimo});
    }
    p.TC = p.Cc * sito.TcStar;
    p.TB = p.TC / 3.0;
    p.TD = 4.0 * sito.ag + 1.6;

    p.verticale.Fv = 1.35 * sito.F0 * std::sqrt(sito.ag);
    // The soil factor is left out of the vertical component; topography still applies.
    p.verticale.S = p.St;
    return p;
}

Result<Progetto, Rifiuto> CalcolaProgetto(const FattoriProgetto &fattori) {
    Progetto p;
    p.stato = fattori.stato;
    switch (fattori.stato) {
    case StatoLimite::SLO:
        // Returns with both q empty, which is what makes Sd and Sdv fall back to the elastic
        // ordinates.
        return p;
    case StatoLimite::SLD:
    case StatoLimite::SLV:
    case StatoLimite::SLC:
        break;
    default:
        return Rifiuto{CodiceRifiuto::StatoLimite, static_cast<double>(static_cast<int>(fattori.stato))};
    }
    if (!FattoreValido(fattori.q)) {
        return Rifiuto{CodiceRifiuto::FattoreQ, fattori.q};
    }
    if (!FattoreValido(fattori.qVerticale)) {
        return Rifiuto{CodiceRifiuto::FattoreQVerticale, fattori.qVerticale};
    }
    p.q = fattori.q;
    p.qVerticale = fattori.qVerticale;
    if (fattori.stato == StatoLimite::SLD) {
        // The warning is stored before q is overwritten, so it holds the given value: q = 2
        // becomes 1.5 with valore 2. The vertical factor is limited independently.
        if (*p.q > QMassimoSLD) {
            p.avvisi.push_back({CodiceAvviso::QLimitatoSLD, *p.q, QMassimoSLD});
            p.q = QMassimoSLD;
        }
        if (*p.qVerticale > QMassimoSLD) {
            p.avvisi.push_back({CodiceAvviso::QVerticaleLimitatoSLD, *p.qVerticale, QMassimoSLD});
            p.qVerticale = QMassimoSLD;
        }
    }
    return p;
}

double Se(const ParametriSpettro &p, double T) noexcept {
    return Forma(p.sito.ag, p.S, p.eta, p.sito.F0, p.sito.F0, p.TB, p.TC, p.TD, T);
}

double Sve(const ParametriSpettro &p, double T) noexcept {
    const ParametriVerticali &v = p.verticale;
    // Fv scales the plateau while F0 remains the divisor in the first branch; eta is the same as
    // for the horizontal component.
    return Forma(p.sito.ag, v.S, p.eta, v.Fv, p.sito.F0, v.TB, v.TC, v.TD, T);
}

double Sd(const ParametriSpettro &p, const Progetto &progetto, double T) noexcept {
    if (!progetto.q) {
        return Se(p, T);
    }
    // 1/q takes the place of eta, so damping has no effect here. With ag = 0.25, S = 1, F0 = 2.4,
    // q = 3 and TC = 0.3, the plateau is 0.2 g; at T = 2, before TD, it falls to 0.03 g and the
    // floor of 0.05 g applies.
    const double s = Forma(p.sito.ag, p.S, 1.0 / *progetto.q, p.sito.F0, p.sito.F0, p.TB, p.TC, p.TD, T);
    return std::max(s, 0.2 * p.sito.ag);
}

double Sdv(const ParametriSpettro &p, const Progetto &progetto, double T) noexcept {
    if (!progetto.qVerticale) {
        return Sve(p, T);
    }
    const ParametriVerticali &v = p.verticale;
    const double s = Forma(p.sito.ag, v.S, 1.0 / *progetto.qVerticale, v.Fv, p.sito.F0, v.TB, v.TC, v.TD, T);
    return std::max(s, 0.2 * p.sito.ag);
}

Result<Ordinate, Rifiuto> OrdinateAlPeriodo(const ParametriSpettro &p, const Progetto &progetto, double T) {
    // The finite test is needed because NaN would pass both comparisons. The ends 0 and 4 are
    // accepted.
    if (!std::isfinite(T) || T < 0.0 || T > PeriodoMassimo) {
        return Rifiuto{CodiceRifiuto::Periodo, T};
    }
    return Ordinate{T, Se(p, T), Sd(p, progetto, T), Sve(p, T), Sdv(p, progetto, T)};
}

} // namespace Brivona::Ntc
