// How ag varies over a comune's territory at one return period: the lowest
// and highest value over the reference point, every grid node inside the
// outline and a lattice of about 1 km inside it, with F0, Tc* and where
// each lies.
#pragma once

#include "comuni/archiviocomuni.h"
#include "ntc/reticolo.h"

#include <cstddef>
#include <optional>

namespace Brivona::Comuni {

// Spacing of the lattice, m.
inline constexpr double PassoReticolo = 1000.0;
// Above this the spread is worth a warning: highest ag more than 5 % above
// the lowest.
inline constexpr double SogliaAvvisoDispersione = 0.05;

enum class LuogoEstremo {
    PuntoRiferimento, // the comune's reference point
    Nodo,             // a grid node inside the outline (idNodo)
    Reticolo          // a point of the 1 km lattice
};

struct Estremo {
    Ntc::ValoriPericolosita valori; // ag in g, F0, Tc* in s, at the TR asked for
    Ntc::Coordinate wgs84;          // where
    LuogoEstremo luogo = LuogoEstremo::PuntoRiferimento;
    int idNodo = 0;      // for LuogoEstremo::Nodo
    int gruppoIsole = 0; // 1..5 when the point took its island group's values
};

struct Dispersione {
    Estremo minimo;
    Estremo massimo;
    std::size_t nodi = 0;          // grid nodes inside the outline
    std::size_t puntiReticolo = 0; // lattice points inside the outline
    // massimo.ag / minimo.ag - 1.
    double Differenza() const noexcept { return massimo.valori.ag / minimo.valori.ag - 1.0; }
    bool Avviso() const noexcept { return Differenza() > SogliaAvvisoDispersione; }
};

// The spread of comune `comune` at TR (years, within [30, 2475]). Each
// point takes the island group of the part that holds it (Tabella 2),
// otherwise the grid's interpolation (Ntc::CalcolaParametriSito, WGS84); a
// point outside the grid and in no group is left out. Nodes count as
// themselves (their tabulated values in TR). nullopt when no point has a
// value (a comune wholly outside the grid and in no group).
std::optional<Dispersione> DispersioneAg(const ArchivioComuni &archivio, std::size_t comune,
                                         const Ntc::Reticolo &reticolo, const Ntc::TabellaIsole &isole,
                                         double TR);

} // namespace Brivona::Comuni
