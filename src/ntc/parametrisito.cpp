/*
 * Finds where a site lies in the hazard grid and computes ag, F0 and Tc* there for a return period
 * TR. LocalizzaSito converts the site to ED50 and has CercaCella pick a single node or the cell
 * around it; InterpolaParametri then interpolates each node in TR and averages the results by
 * inverse distance. With an island group the values come from that group's table and no nodes are
 * used. CalcolaParametriSito runs both steps. The PosizioneSito passed between them does not
 * depend on TR, so it can serve several return periods.
 */
#include "ntc/parametrisito.h"

#include "ntc/periodoritorno.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Brivona::Ntc {

namespace {

// A site this close to an edge's line, in degrees of the local plane (about
// 1 um), is on the edge.
constexpr double TolleranzaBordo = 1e-11;

// Built on the first call and then shared. Distances are measured on this ellipsoid because both
// the site and the nodes are in ED50 coordinates.
const GeographicLib::Geodesic &Internazionale1924() {
    static const GeographicLib::Geodesic ellissoide(6378388.0, 1.0 / 297.0);
    return ellissoide;
}

// Length in metres of the geodesic between two ED50 points.
double Distanza(const Coordinate &a, const Coordinate &b) {
    double s12 = 0.0;
    Internazionale1924().Inverse(a.latitudine, a.longitudine, b.latitudine, b.longitudine, s12);
    return s12;
}

struct Cella {
    // The order runs around the perimeter, so neighbours in the array share an edge even when a
    // missing vertex has been skipped; Contiene depends on it.
    std::array<const Nodo *, 4> vertici{}; // NW, NE, SE, SW; present ones only, from the front
    int numero = 0;
    int primoId = 0; // the lowest ID among the vertices
};

// The cell whose NW corner is `base`, with the vertices the grid has.
Cella CellaDa(const Reticolo &reticolo, int base) {
    Cella cella;
    // IDs run along the rows: +1 is the neighbour to the east, +ColonneReticolo the one to the
    // south.
    const int ids[4] = {base, base + 1, base + ColonneReticolo + 1, base + ColonneReticolo};
    for (const int id : ids) {
        if (const Nodo *n = reticolo.nodo(id)) {
            cella.vertici[static_cast<std::size_t>(cella.numero++)] = n;
        }
    }
    if (cella.numero > 0) {
        cella.primoId = cella.vertici[0]->id;
        for (int i = 1; i < cella.numero; ++i) {
            cella.primoId = std::min(cella.primoId, cella.vertici[static_cast<std::size_t>(i)]->id);
        }
    }
    return cella;
}

// Convex polygon test in the plane x = dLon * cos(lat), y = dLat centred on
// the site: the site is on the same side of every edge, or on one.
bool Contiene(const Cella &cella, const Coordinate &p) {
    // Shrinks degrees of longitude to the length of degrees of latitude: at 42 degrees north the
    // factor is about 0.743.
    const double kx = std::cos(p.latitudine * std::numbers::pi / 180.0);
    bool negativo = false;
    bool positivo = false;
    for (int i = 0; i < cella.numero; ++i) {
        const Nodo &a = *cella.vertici[static_cast<std::size_t>(i)];
        // The modulo closes the polygon, joining the last vertex to the first.
        const Nodo &b = *cella.vertici[static_cast<std::size_t>((i + 1) % cella.numero)];
        const double ax = (a.ed50.longitudine - p.longitudine) * kx;
        const double ay = a.ed50.latitudine - p.latitudine;
        const double bx = (b.ed50.longitudine - p.longitudine) * kx;
        const double by = b.ed50.latitudine - p.latitudine;
        const double lato = std::hypot(bx - ax, by - ay);
        // Signed distance of the site from the edge's line.
        const double d = ((by - ay) * ax - (bx - ax) * ay) / lato;
        if (d < -TolleranzaBordo) {
            negativo = true;
        } else if (d > TolleranzaBordo) {
            positivo = true;
        }
    }
    // Asking just for no mixed signs works for either direction around the cell. A site within the
    // tolerance of an edge sets neither flag for it.
    return !(negativo && positivo);
}

struct Ricerca {
    std::vector<NodoUsato> nodi; // empty: in no cell
    std::vector<Avviso> avvisi;
};

Ricerca CercaCella(const Reticolo &reticolo, const Coordinate &ed50) {
    Ricerca r;
    const std::vector<const Nodo *> vicini = reticolo.PiuVicini(ed50, 4);

    const Nodo *suNodo = nullptr;
    double distanzaNodo = 0.0;
    for (const Nodo *n : vicini) {
        const double d = Distanza(ed50, n->ed50);
        // The strict comparison keeps the first of two equally near nodes.
        if (d <= DistanzaNodo && (suNodo == nullptr || d < distanzaNodo)) {
            suNodo = n;
            distanzaNodo = d;
        }
    }
    // Returning here with the whole weight on one node also keeps a site at distance 0 away from
    // the 1 / d below.
    if (suNodo != nullptr) {
        r.nodi.push_back({suNodo->id, suNodo->ed50, distanzaNodo, 1.0});
        r.avvisi.push_back({CodiceAvviso::SitoSuNodo, distanzaNodo, DistanzaNodo});
        return r;
    }

    std::vector<Cella> celle;
    for (const Nodo *n : vicini) {
        // The four cells that have this node as a corner: it is their NW, NE, SW and SE vertex in
        // turn.
        for (const int base : {n->id, n->id - 1, n->id - ColonneReticolo, n->id - ColonneReticolo - 1}) {
            // A NW corner in the last column has its east neighbour in the
            // next row: no cell. Bases below 1 leave at most two vertices.
            if (base < 1 || (base - 1) % ColonneReticolo == ColonneReticolo - 1) {
                continue;
            }
            Cella c = CellaDa(reticolo, base);
            // Near nodes share cells, so the same cell comes up several times and is kept once.
            const bool nuova = std::none_of(celle.begin(), celle.end(),
                                            [&](const Cella &altra) { return altra.vertici == c.vertici; });
            // Two vertices enclose no area.
            if (c.numero >= 3 && nuova) {
                celle.push_back(c);
            }
        }
    }
    // A site on a shared edge lies in both cells. Cells with four vertices go first, then the
    // lowest ID, so the choice does not depend on the order of the near nodes.
    std::sort(celle.begin(), celle.end(), [](const Cella &a, const Cella &b) {
        return a.numero != b.numero ? a.numero > b.numero : a.primoId < b.primoId;
    });
    for (const Cella &c : celle) {
        if (!Contiene(c, ed50)) {
            continue;
        }
        double somma = 0.0;
        for (int i = 0; i < c.numero; ++i) {
            const Nodo &v = *c.vertici[static_cast<std::size_t>(i)];
            const double d = Distanza(ed50, v.ed50);
            // The weight stays 0 until the sum over all vertices is known.
            r.nodi.push_back({v.id, v.ed50, d, 0.0});
            somma += 1.0 / d;
        }
        for (NodoUsato &n : r.nodi) {
            // The weights add up to 1 apart from rounding. Distances in the ratio 2, 4, 4, 8 give
            // 0.5, 0.25, 0.25, 0.125 over 1.125, so about 0.444, 0.222, 0.222 and 0.111.
            n.peso = (1.0 / n.distanza) / somma;
        }
        if (c.numero == 3) {
            r.avvisi.push_back({CodiceAvviso::CellaATreVertici, 0.0, 0.0});
        }
        return r;
    }
    return r;
}

// Indices of the tabulated TR around TR (equal when TR is tabulated).
// Requires TR in [30, 2475].
std::pair<std::size_t, std::size_t> Intorno(double TR) noexcept {
    std::size_t i = 0;
    // For TR = 2475 the loop stops on the last index and the equality below returns it twice, so i
    // + 1 stays inside the table.
    while (i + 1 < PeriodiTabulati.size() && PeriodiTabulati[i + 1] <= TR) {
        ++i;
    }
    if (PeriodiTabulati[i] == TR) {
        return {i, i};
    }
    return {i, i + 1};
}

} // namespace

ValoriPericolosita InterpolaInTR(const std::array<ValoriPericolosita, 9> &valori, double TR) noexcept {
    const auto [i1, i2] = Intorno(TR);
    if (i1 == i2) {
        return valori[i1];
    }
    const double TR1 = PeriodiTabulati[i1];
    const double TR2 = PeriodiTabulati[i2];
    // Linear in the logarithms of both TR and the value. A TR at the geometric mean of TR1 and TR2
    // gives 0.5, and values 0.1 and 0.4 then give 0.2. The values must be above 0.
    const double frazione = std::log(TR / TR1) / std::log(TR2 / TR1);
    // Equal values stay exactly as tabulated (Tabella 2 keeps F0 and Tc*
    // constant in some groups); exp(log(p)) could move them by an ulp.
    const auto interpola = [frazione](double p1, double p2) {
        return p1 == p2 ? p1 : std::exp(std::log(p1) + std::log(p2 / p1) * frazione);
    };
    return {interpola(valori[i1].ag, valori[i2].ag), interpola(valori[i1].F0, valori[i2].F0),
            interpola(valori[i1].TcStar, valori[i2].TcStar)};
}

Result<PosizioneSito, Rifiuto> LocalizzaSito(const Reticolo &reticolo, const Sito &sito) {
    // An enum can hold a value outside its names, for which ConvertiDatum would return NaN
    // coordinates.
    if (sito.datum != Datum::WGS84 && sito.datum != Datum::ED50) {
        return Rifiuto{CodiceRifiuto::Datum, static_cast<double>(static_cast<int>(sito.datum))};
    }
    const Coordinate &c = sito.coordinate;
    if (!CoordinateValide(c)) {
        const bool latValida = std::isfinite(c.latitudine) && std::fabs(c.latitudine) <= 90.0;
        // Reports the coordinate at fault, the latitude when both are.
        return Rifiuto{CodiceRifiuto::Coordinate, latValida ? c.longitudine : c.latitudine};
    }
    if (sito.gruppoIsole && (*sito.gruppoIsole < 1 || *sito.gruppoIsole > 5)) {
        return Rifiuto{CodiceRifiuto::GruppoIsole, static_cast<double>(*sito.gruppoIsole)};
    }

    PosizioneSito p;
    p.ed50 = ConvertiDatum(c, sito.datum, Datum::ED50);
    p.wgs84 = ConvertiDatum(c, sito.datum, Datum::WGS84);
    // Searched even when an island group is given, because the warning below needs to know whether
    // the grid covers the site.
    Ricerca r = CercaCella(reticolo, p.ed50);
    // The group takes precedence over the grid: p.nodi stays empty and the search's own warnings
    // are not passed on.
    if (sito.gruppoIsole) {
        p.fonte = Fonte::Tabella2;
        p.gruppoIsole = *sito.gruppoIsole;
        if (!r.nodi.empty()) {
            p.avvisi.push_back(
                {CodiceAvviso::GruppoIsoleConSitoNelReticolo, static_cast<double>(p.gruppoIsole), 0.0});
        }
        return p;
    }
    if (r.nodi.empty()) {
        return Rifiuto{CodiceRifiuto::FuoriReticolo, 0.0};
    }
    p.fonte = Fonte::Reticolo;
    p.nodi = std::move(r.nodi);
    p.avvisi = std::move(r.avvisi);
    return p;
}

Result<ParametriSito, Rifiuto> InterpolaParametri(const Reticolo &reticolo, const TabellaIsole &isole,
                                                  const PosizioneSito &posizione, double TR) {
    // NaN would pass both range comparisons, hence isfinite. Intorno needs this range, and a
    // caller may come here without CalcolaParametriSito.
    if (!std::isfinite(TR) || TR < TRMinimo || TR > TRMassimo) {
        return Rifiuto{CodiceRifiuto::PeriodoRitorno, TR};
    }
    ParametriSito s;
    s.posizione = posizione;
    s.TR = TR;
    // For a tabulated TR both indices are equal, and so are TR1 and TR2.
    const auto [i1, i2] = Intorno(TR);
    s.TR1 = PeriodiTabulati[i1];
    s.TR2 = PeriodiTabulati[i2];

    if (posizione.fonte == Fonte::Tabella2) {
        const GruppoIsole *g = isole.gruppo(posizione.gruppoIsole);
        if (g == nullptr) {
            return Rifiuto{CodiceRifiuto::GruppoIsole, static_cast<double>(posizione.gruppoIsole)};
        }
        s.valori = InterpolaInTR(g->valori, TR);
        return s;
    }

    if (posizione.nodi.empty()) {
        return Rifiuto{CodiceRifiuto::NodoAssente, 0.0};
    }
    s.valoriNodi.reserve(posizione.nodi.size());
    for (const NodoUsato &u : posizione.nodi) {
        // The position carries IDs but no hazard values, so nodes are looked up again; an ID this
        // grid lacks is refused.
        const Nodo *n = reticolo.nodo(u.id);
        if (n == nullptr) {
            return Rifiuto{CodiceRifiuto::NodoAssente, static_cast<double>(u.id)};
        }
        s.valoriNodi.push_back(InterpolaInTR(n->valori, TR));
    }
    // Must come before the division: the distance to a single node can be 0.
    if (posizione.nodi.size() == 1) {
        s.valori = s.valoriNodi.front();
        return s;
    }
    ValoriPericolosita somma;
    double pesi = 0.0;
    for (std::size_t i = 0; i < posizione.nodi.size(); ++i) {
        // Works from the distances, not from peso, but gives the same mean up to rounding: values
        // 0.1 and 0.2 at distances 1 and 3 give (0.1 + 0.0667) / 1.3333 = 0.125.
        const double d = posizione.nodi[i].distanza;
        somma.ag += s.valoriNodi[i].ag / d;
        somma.F0 += s.valoriNodi[i].F0 / d;
        somma.TcStar += s.valoriNodi[i].TcStar / d;
        pesi += 1.0 / d;
    }
    s.valori = {somma.ag / pesi, somma.F0 / pesi, somma.TcStar / pesi};
    return s;
}

Result<ParametriSito, Rifiuto> CalcolaParametriSito(const Reticolo &reticolo, const TabellaIsole &isole,
                                                    const Sito &sito, double TR) {
    // The TR first, so a refused TR does not cost a cell search.
    if (!std::isfinite(TR) || TR < TRMinimo || TR > TRMassimo) {
        return Rifiuto{CodiceRifiuto::PeriodoRitorno, TR};
    }
    auto posizione = LocalizzaSito(reticolo, sito);
    if (!posizione) {
        return posizione.error();
    }
    return InterpolaParametri(reticolo, isole, posizione.value(), TR);
}

} // namespace Brivona::Ntc
