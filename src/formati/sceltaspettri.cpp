/*
 * Keeps the user's choice of extra spectra and damping, then turns it with a calculated state into
 * the shared period grid and one column of ordinates per checked spectrum.
 */
#include "formati/sceltaspettri.h"

#include "formati/curveordinanza.h"

#include <algorithm>

namespace Brivona {

bool SceltaAltriSpettri::Scelto(TipoSpettro tipo) const noexcept {
    return std::find(m_spettri.begin(), m_spettri.end(), tipo) != m_spettri.end();
}

void SceltaAltriSpettri::Imposta(TipoSpettro tipo, bool scelto) {
    if (std::find(AltriSpettri.begin(), AltriSpettri.end(), tipo) == AltriSpettri.end()) {
        return;
    }
    // Rebuilt in AltriSpettri order rather than appended to, so the order of the clicks leaves no
    // trace and operator== compares equal choices as equal.
    std::vector<TipoSpettro> spettri;
    for (TipoSpettro altro : AltriSpettri) {
        // Only tipo takes the new value; checking it twice adds no duplicate.
        if (altro == tipo ? scelto : Scelto(altro)) {
            spettri.push_back(altro);
        }
    }
    m_spettri = std::move(spettri);
}

bool SceltaAltriSpettri::ImpostaSmorzamento(double xi) noexcept {
    if (!SmorzamentoValido(xi)) {
        return false;
    }
    m_smorzamento = xi;
    return true;
}

StatoSpettro StatoTabella(const StatoSpettro &stato, const SceltaAltriSpettri &scelta) {
    // The chosen damping is not passed: changing it alters the columns, not the grid.
    return GrigliaSpettri(stato, scelta.Spettri());
}

std::vector<ColonnaSpettro> ColonneAltriSpettri(const StatoSpettro &stato, const SceltaAltriSpettri &scelta) {
    std::vector<ColonnaSpettro> colonne;
    colonne.reserve(scelta.Spettri().size());
    for (TipoSpettro tipo : scelta.Spettri()) {
        colonne.push_back({tipo, ValoriSpettro(stato, tipo, scelta.Smorzamento())});
    }
    return colonne;
}

} // namespace Brivona
