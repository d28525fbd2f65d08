// What every step of the site spectra hands back: a value or the reason it
// was refused, and the warnings that go with an accepted value. Codes only,
// with their numbers: the texts belong to the layers that show them.
#pragma once

#include "esito/esito.h"

namespace Brivona::Ntc {

// A value or the code of why there is none: the one result type of every
// library, with this library's codes.
template <typename T, typename E> using Result = Esito<T, E>;

// Why an input was refused. Nothing is computed with a refused input.
enum class CodiceRifiuto {
    VitaNominale,      // VN not finite or not > 0 (valore: VN, years)
    ClasseUso,         // not one of I..IV (valore: the enum's number)
    StatoLimite,       // not one of SLO, SLD, SLV, SLC (valore: the enum's number)
    Coordinate,        // latitude outside [-90, 90] or longitude outside [-180, 180] or not finite
                       // (valore: the first coordinate refused, degrees)
    Datum,             // not WGS84 or ED50 (valore: the enum's number)
    FuoriReticolo,     // the site lies in no cell of the grid and names no island group
    GruppoIsole,       // island group not in Tabella 2 (valore: the group number)
    NodoAssente,       // a vertex of the site's cell is not in the grid given (valore: its ID)
    PeriodoRitorno,    // TR not finite or outside [30, 2475] years (valore: TR)
    ParametriSito,     // ag, F0 or Tc* not finite or not > 0 (valore: the first one refused)
    Suolo,             // not one of A..E (valore: the enum's number)
    Topografia,        // not one of T1..T4 (valore: the enum's number)
    Smorzamento,       // xi not finite or < 0 (valore: xi, %)
    FattoreQ,          // horizontal q not finite or not > 0 (valore: q)
    FattoreQVerticale, // vertical q not finite or not > 0 (valore: q)
    Periodo,           // T not finite or outside [0, 4] s (valore: T)
    Intervalli,        // interval count outside 1..IntervalliMassimi (valore: the count)
};

struct Rifiuto {
    CodiceRifiuto codice;
    double valore = 0.0; // the refused number, in the unit the code names (0 when none)
};

// What the report must show next to an accepted value.
enum class CodiceAvviso {
    VRSotto35,                     // VR < 35 years and the minimum is off (valore: VR; limite: 35)
    VRPortatoA35,                  // the "VR minimo 35 anni" option raised VR (valore: VR before; limite: 35)
    TRSottoMinimo,                 // TR < 30 years, 30 used (valore: TR computed; limite: 30)
    TRSopraMassimo,                // TR > 2475 years, 2475 used (valore: TR computed; limite: 2475)
    SitoSuNodo,                    // within 1 mm of a grid point, which alone is used (valore: distance, m)
    CellaATreVertici,              // the site is in the triangle of a cell with a vertex missing
    GruppoIsoleConSitoNelReticolo, // an island group was named for a site inside a grid cell;
                                   // Tabella 2 is used (valore: the group number)
    SsAlMinimo,                    // Ss raised to its lower bound (valore: Ss computed; limite: the bound)
    SsAlMassimo,                   // Ss lowered to its upper bound (valore: Ss computed; limite: the bound)
    EtaAlMinimo,                   // eta raised to 0.55 (valore: eta computed; limite: 0.55)
    QLimitatoSLD,                  // SLD: horizontal q above 1.5 reduced to it (valore: q given; limite: 1.5)
    QVerticaleLimitatoSLD,         // SLD: vertical q above 1.5 reduced to it (valore: q given; limite: 1.5)
    TDOltre4s,                     // TD > 4 s: beyond the spectrum, not merged into the curve (valore: TD, s)
};

struct Avviso {
    CodiceAvviso codice;
    double valore = 0.0;
    double limite = 0.0;
};

} // namespace Brivona::Ntc
