// The hazard tables: the reference grid (Tabella 1) and the island groups
// (Tabella 2), as values in memory. Loading them from their files is
// caricamento.h; nothing is read at start-up.
#pragma once

#include "ntc/datum.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Brivona::Ntc {

// The nine tabulated return periods, years, ascending.
inline constexpr std::array<double, 9> PeriodiTabulati{30.0,  50.0,  72.0,  101.0, 140.0,
                                                       201.0, 475.0, 975.0, 2475.0};

// Grid IDs run row by row over this many columns: ID + 1 is the east
// neighbour, ID + ColonneReticolo the south one.
inline constexpr int ColonneReticolo = 222;

// ag in g, F0 dimensionless, Tc* in s.
struct ValoriPericolosita {
    double ag = 0.0;
    double F0 = 0.0;
    double TcStar = 0.0;
};

// One grid point, coordinates in ED50; valori[i] belongs to PeriodiTabulati[i].
struct Nodo {
    int id = 0;
    Coordinate ed50;
    std::array<ValoriPericolosita, 9> valori;
};

// The grid points and a search structure over them. Immutable once built;
// copies are independent values.
class Reticolo {
public:
    Reticolo() = default;
    // Requires IDs > 0 and unique and finite coordinates (CaricaReticolo
    // checks them); a grid of any size, for tests too.
    explicit Reticolo(std::vector<Nodo> nodi);

    const std::vector<Nodo> &nodi() const noexcept { return m_nodi; }
    // The point with this ID, or nullptr.
    const Nodo *nodo(int id) const noexcept;
    // Up to `quanti` points nearest to p (ED50), nearest first, measured in
    // the local plane x = dLon * cos(lat of p), y = dLat; equal distances in
    // ascending ID. None for a p that is not finite.
    std::vector<const Nodo *> PiuVicini(const Coordinate &p, std::size_t quanti) const;

private:
    std::vector<Nodo> m_nodi;
    // Position in m_nodi of ID m_idMinimo + k, or -1.
    int m_idMinimo = 0;
    std::vector<std::int32_t> m_posizioneId;
    // Square buckets of m_passo degrees over the points' bounding box: the
    // points of bucket (riga, colonna) are m_nodiCasella[m_inizioCasella[k]
    // .. m_inizioCasella[k + 1]) with k = riga * m_colonne + colonna.
    double m_latMinima = 0.0;
    double m_lonMinima = 0.0;
    double m_passo = 0.1;
    int m_righe = 0;
    int m_colonne = 0;
    std::vector<std::uint32_t> m_inizioCasella;
    std::vector<std::uint32_t> m_nodiCasella;
};

// One island group of Tabella 2: its constant values at the nine TR.
struct GruppoIsole {
    int numero = 0;                 // 1..5
    std::vector<std::string> isole; // the islands' names, UTF-8, as in the table
    std::array<ValoriPericolosita, 9> valori;
};

struct TabellaIsole {
    std::vector<GruppoIsole> gruppi; // numbers 1..5 in order once loaded
    // The group with this number, or nullptr.
    const GruppoIsole *gruppo(int numero) const noexcept;
};

} // namespace Brivona::Ntc
