// ag, F0 and Tc* at a site for a return period: the grid cell that holds the
// site, the interpolation in TR at each vertex, then inverse-distance
// weights; or an island group of Tabella 2.
#pragma once

#include "ntc/datum.h"
#include "ntc/reticolo.h"
#include "ntc/risultato.h"

#include <optional>
#include <vector>

namespace Brivona::Ntc {

// A site within this distance of a grid point takes that point alone, m.
inline constexpr double DistanzaNodo = 1e-3;

struct Sito {
    Coordinate coordinate;
    Datum datum = Datum::WGS84;
    // The island group of Tabella 2 (1..5) the user names for a site on an
    // island other than Sicily, Ischia, Procida and Capri: its values are
    // used instead of the grid's.
    std::optional<int> gruppoIsole;
};

enum class Fonte { Reticolo, Tabella2 };

// A vertex of the site's cell as the report shows it.
struct NodoUsato {
    int id = 0;
    Coordinate ed50;
    double distanza = 0.0; // geodesic distance from the site on the International 1924 ellipsoid, m
    double peso = 0.0;     // (1/d) / sum(1/d); 1 for a site on the point
};

struct PosizioneSito {
    Coordinate wgs84;
    Coordinate ed50;
    Fonte fonte = Fonte::Reticolo;
    int gruppoIsole = 0; // 1..5 for Tabella 2, else 0
    // Fonte::Reticolo: 4 or 3 vertices in the order NW, NE, SE, SW of the
    // cell (a missing one skipped), or the 1 point the site is on.
    // Fonte::Tabella2: none.
    std::vector<NodoUsato> nodi;
    std::vector<Avviso> avvisi; // SitoSuNodo, CellaATreVertici, GruppoIsoleConSitoNelReticolo
};

// Finds the cell: the four grid points nearest to the site (ED50), the cells
// each is a corner of, the first that contains the site in the local plane
// x = dLon * cos(lat), y = dLat, boundary included (to about 1 um); cells
// with four vertices first, then three, each in ascending lowest ID, so a
// site on a shared edge takes the cell with the lowest first ID. Distances
// are geodesics (GeographicLib) on the International 1924 ellipsoid.
// Refuses coordinates that are not valid (CoordinateValide), a Datum outside
// the enumeration, a group not in 1..5, and a site in no cell with no group
// (FuoriReticolo). With a group, the cell is looked for only to warn that the
// site is inside the grid.
Result<PosizioneSito, Rifiuto> LocalizzaSito(const Reticolo &reticolo, const Sito &sito);

struct ParametriSito {
    PosizioneSito posizione;
    double TR = 0.0;  // years
    double TR1 = 0.0; // tabulated TR at or below TR; TR1 == TR2 == TR for a tabulated TR
    double TR2 = 0.0; // tabulated TR at or above TR
    ValoriPericolosita valori;
    // Each vertex's values at TR, in the order of posizione.nodi (none for
    // Tabella 2).
    std::vector<ValoriPericolosita> valoriNodi;
};

// In TR, separately for ag, F0, Tc*: log p = log p1 + log(p2/p1) *
// log(TR/TR1) / log(TR2/TR1); a tabulated TR takes its column. In space:
// p = sum(p_i / d_i) / sum(1 / d_i) over the vertices, p_i already at TR.
// Refuses a TR that is not finite or outside [30, 2475] (CodiceRifiuto::
// PeriodoRitorno: clamping is CalcolaPeriodoRitorno's), a vertex the grid
// does not hold (NodoAssente) and a group the table does not hold.
Result<ParametriSito, Rifiuto> InterpolaParametri(const Reticolo &reticolo, const TabellaIsole &isole,
                                                  const PosizioneSito &posizione, double TR);

// LocalizzaSito, then InterpolaParametri.
Result<ParametriSito, Rifiuto> CalcolaParametriSito(const Reticolo &reticolo, const TabellaIsole &isole,
                                                    const Sito &sito, double TR);

// One set of values at the nine tabulated TR, interpolated in TR (used for
// a grid point and for an island group alike). TR must be in [30, 2475].
ValoriPericolosita InterpolaInTR(const std::array<ValoriPericolosita, 9> &valori, double TR) noexcept;

} // namespace Brivona::Ntc
