/*
 * Indexes the hazard grid points and answers two queries: a point by its ID, and the points
 * nearest to a position. The constructor builds both indexes once, a direct table from ID to
 * position and a flattened grid of buckets, and the const queries only read them. PiuVicini
 * searches outward in square rings and stops when a distance bound shows that the rest cannot
 * improve its list. The pointers handed back refer to elements of m_nodi, so they must not outlive
 * the grid they came from.
 */
#include "ntc/reticolo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Brivona::Ntc {

Reticolo::Reticolo(std::vector<Nodo> nodi) : m_nodi(std::move(nodi)) {
    // An empty grid leaves both indexes empty; nodo and PiuVicini test for that before they index
    // anything.
    if (m_nodi.empty()) {
        return;
    }
    int idMassimo = m_nodi.front().id;
    m_idMinimo = idMassimo;
    double latMassima = m_nodi.front().ed50.latitudine;
    double lonMassima = m_nodi.front().ed50.longitudine;
    m_latMinima = latMassima;
    m_lonMinima = lonMassima;
    for (const Nodo &n : m_nodi) {
        m_idMinimo = std::min(m_idMinimo, n.id);
        idMassimo = std::max(idMassimo, n.id);
        m_latMinima = std::min(m_latMinima, n.ed50.latitudine);
        latMassima = std::max(latMassima, n.ed50.latitudine);
        m_lonMinima = std::min(m_lonMinima, n.ed50.longitudine);
        lonMassima = std::max(lonMassima, n.ed50.longitudine);
    }
    // The table spans the lowest to the highest ID, so its size follows that spread and not the
    // number of points. IDs 5, 6 and 9 give five entries, with -1 for the absent 7 and 8.
    m_posizioneId.assign(static_cast<std::size_t>(idMassimo - m_idMinimo) + 1, -1);
    for (std::size_t i = 0; i < m_nodi.size(); ++i) {
        m_posizioneId[static_cast<std::size_t>(m_nodi[i].id - m_idMinimo)] = static_cast<std::int32_t>(i);
    }

    // About two grid spacings a side: one bucket or a ring of them holds the
    // four nearest points almost everywhere.
    m_righe = static_cast<int>((latMassima - m_latMinima) / m_passo) + 1;
    m_colonne = static_cast<int>((lonMassima - m_lonMinima) / m_passo) + 1;
    // No point lies below the minima, so the quotients are not negative and the casts round down.
    // PiuVicini must number the buckets in the same way, or it would read the points of another
    // bucket.
    const auto casella = [this](const Coordinate &c) {
        const int r = std::min(m_righe - 1, static_cast<int>((c.latitudine - m_latMinima) / m_passo));
        const int k = std::min(m_colonne - 1, static_cast<int>((c.longitudine - m_lonMinima) / m_passo));
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(m_colonne) +
               static_cast<std::size_t>(k);
    };
    const std::size_t caselle = static_cast<std::size_t>(m_righe) * static_cast<std::size_t>(m_colonne);
    // A counting sort: bucket k is counted in slot k + 1, and the running sum then turns counts
    // into start offsets. Counts 2, 0, 3 become 0, 2, 2, 5: an empty bucket starts where it ends,
    // and the extra last entry closes the final bucket.
    m_inizioCasella.assign(caselle + 1, 0);
    for (const Nodo &n : m_nodi) {
        ++m_inizioCasella[casella(n.ed50) + 1];
    }
    for (std::size_t k = 0; k < caselle; ++k) {
        m_inizioCasella[k + 1] += m_inizioCasella[k];
    }
    m_nodiCasella.resize(m_nodi.size());
    // A copy of the starts serves as the write positions, because advancing m_inizioCasella itself
    // would destroy the ranges the queries read.
    std::vector<std::uint32_t> riempite(m_inizioCasella.begin(), m_inizioCasella.end() - 1);
    for (std::size_t i = 0; i < m_nodi.size(); ++i) {
        m_nodiCasella[riempite[casella(m_nodi[i].ed50)]++] = static_cast<std::uint32_t>(i);
    }
}

const Nodo *Reticolo::nodo(int id) const noexcept {
    // The lower bound is tested first, so the difference is not negative when it is cast to an
    // unsigned type.
    if (m_posizioneId.empty() || id < m_idMinimo ||
        static_cast<std::size_t>(id - m_idMinimo) >= m_posizioneId.size()) {
        return nullptr;
    }
    const std::int32_t i = m_posizioneId[static_cast<std::size_t>(id - m_idMinimo)];
    return i < 0 ? nullptr : &m_nodi[static_cast<std::size_t>(i)];
}

std::vector<const Nodo *> Reticolo::PiuVicini(const Coordinate &p, std::size_t quanti) const {
    std::vector<const Nodo *> trovati;
    if (m_nodi.empty() || quanti == 0 || !std::isfinite(p.latitudine) || !std::isfinite(p.longitudine)) {
        return trovati;
    }
    quanti = std::min(quanti, m_nodi.size());
    // One factor, taken at p, scales the longitudes of all points and also the ring bounds below;
    // the two must agree for the stopping test to hold. At latitude 42 it is about 0.743, so 0.05
    // degrees of longitude count as 0.037.
    const double kx = std::cos(p.latitudine * std::numbers::pi / 180.0);
    const auto distanza2 = [&](const Nodo &n) {
        const double dx = (n.ed50.longitudine - p.longitudine) * kx;
        const double dy = n.ed50.latitudine - p.latitudine;
        return dx * dx + dy * dy;
    };
    // Nearest first; equal distances by ascending ID.
    std::vector<std::pair<double, const Nodo *>> migliori;
    // One place more than kept, because a new entry is inserted before the farthest is dropped.
    migliori.reserve(quanti + 1);
    const auto considera = [&](const Nodo &n) {
        const std::pair<double, const Nodo *> voce{distanza2(n), &n};
        const auto prima = [](const std::pair<double, const Nodo *> &a,
                              const std::pair<double, const Nodo *> &b) {
            return a.first < b.first || (a.first == b.first && a.second->id < b.second->id);
        };
        if (migliori.size() == quanti && !prima(voce, migliori.back())) {
            return;
        }
        migliori.insert(std::upper_bound(migliori.begin(), migliori.end(), voce, prima), voce);
        if (migliori.size() > quanti) {
            migliori.pop_back();
        }
    };

    // The bucket of p, clamped into the box; then rings of buckets around it
    // until nothing outside the searched square can be nearer than the
    // farthest point kept.
    const auto indice = [](double v, double minimo, double passo, int n) {
        // The clamp comes before the cast: p may be finite yet far outside the box, and converting
        // a double that does not fit in an int is undefined.
        const double k = std::floor((v - minimo) / passo);
        return k < 0.0 ? 0 : (k > static_cast<double>(n - 1) ? n - 1 : static_cast<int>(k));
    };
    const int r0 = indice(p.latitudine, m_latMinima, m_passo, m_righe);
    const int c0 = indice(p.longitudine, m_lonMinima, m_passo, m_colonne);
    const double infinito = std::numeric_limits<double>::infinity();
    // The starting bucket is inside the box, so a ring this wide reaches every bucket from any
    // start.
    const int anelloMassimo = std::max(m_righe, m_colonne);
    for (int anello = 0; anello <= anelloMassimo; ++anello) {
        for (int r = r0 - anello; r <= r0 + anello; ++r) {
            if (r < 0 || r >= m_righe) {
                continue;
            }
            // The first and last rows of a ring are walked in full, the rows between only at their
            // two end columns, so no bucket is read twice and no point is entered twice. Ring 2
            // around column 5 visits columns 3 to 7 on its border rows, and 3 and 7 on the others.
            const bool bordo = (r == r0 - anello || r == r0 + anello);
            const int passoColonne = bordo ? 1 : 2 * anello;
            for (int c = c0 - anello; c <= c0 + anello; c += (passoColonne > 0 ? passoColonne : 1)) {
                if (c < 0 || c >= m_colonne) {
                    continue;
                }
                const std::size_t k = static_cast<std::size_t>(r) * static_cast<std::size_t>(m_colonne) +
                                      static_cast<std::size_t>(c);
                for (std::uint32_t j = m_inizioCasella[k]; j < m_inizioCasella[k + 1]; ++j) {
                    considera(m_nodi[m_nodiCasella[j]]);
                }
            }
        }
        // Distance from p to the nearest side of the searched square that
        // still has buckets beyond it.
        double fuori = infinito;
        if (r0 - anello > 0) {
            fuori = std::min(fuori, p.latitudine - (m_latMinima + (r0 - anello) * m_passo));
        }
        if (r0 + anello < m_righe - 1) {
            fuori = std::min(fuori, m_latMinima + (r0 + anello + 1) * m_passo - p.latitudine);
        }
        if (c0 - anello > 0) {
            fuori = std::min(fuori, (p.longitudine - (m_lonMinima + (c0 - anello) * m_passo)) * kx);
        }
        if (c0 + anello < m_colonne - 1) {
            fuori = std::min(fuori, (m_lonMinima + (c0 + anello + 1) * m_passo - p.longitudine) * kx);
        }
        // No side has buckets beyond it, so all points have been considered, even if fewer rings
        // than the maximum were walked.
        if (fuori == infinito) {
            break;
        }
        // Both distances are squared, in scaled degrees. With the farthest kept point at 0.06 and
        // the nearest open side at 0.07, 0.0036 <= 0.0049 ends the search; with that side at 0.05,
        // another ring is read.
        if (migliori.size() == quanti && migliori.back().first <= fuori * fuori && fuori > 0.0) {
            break;
        }
    }
    trovati.reserve(migliori.size());
    for (const auto &voce : migliori) {
        trovati.push_back(voce.second);
    }
    return trovati;
}

// Matches on the stored number and not on the position, so the order of gruppi does not matter.
// The pointer is into that vector and is lost if the vector reallocates.
const GruppoIsole *TabellaIsole::gruppo(int numero) const noexcept {
    for (const GruppoIsole &g : gruppi) {
        if (g.numero == numero) {
            return &g;
        }
    }
    return nullptr;
}

} // namespace Brivona::Ntc
