// What a document window shows of the ordinance's other spectra: which of
// them are checked and the damping they are computed with, as one value the
// window keeps for its lifetime; and their ordinates on the window's curve,
// the columns the value table and the exports add after T and Sd.
#pragma once

#include "engine/altrispettri.h"

#include <vector>

namespace Brivona {

class SceltaAltriSpettri {
public:
    // The checked spectra, always in the order of AltriSpettri; none at first.
    const std::vector<TipoSpettro> &Spettri() const noexcept { return m_spettri; }
    bool Scelto(TipoSpettro tipo) const noexcept;
    // Checks or unchecks one of AltriSpettri; Progetto (always shown) is
    // ignored.
    void Imposta(TipoSpettro tipo, bool scelto);

    // Viscous damping in percent, SmorzamentoNormale at first.
    double Smorzamento() const noexcept { return m_smorzamento; }
    // false, and the damping unchanged, for a value SmorzamentoValido refuses.
    bool ImpostaSmorzamento(double xi) noexcept;

    friend bool operator==(const SceltaAltriSpettri &, const SceltaAltriSpettri &) = default;

private:
    std::vector<TipoSpettro> m_spettri;
    double m_smorzamento = SmorzamentoNormale;
};

// One spectrum's ordinates at the curve's periods: g, or m for Spostamento.
struct ColonnaSpettro {
    TipoSpettro tipo = TipoSpettro::Elastico;
    std::vector<double> valori;
    friend bool operator==(const ColonnaSpettro &, const ColonnaSpettro &) = default;
};

// The grid the window's table and its exports share: the calculated state's
// grid with the corner periods of every checked spectrum merged in
// (GrigliaSpettri), Sd at each of its periods. With nothing checked, or only
// spectra with the state's own corners, the state as it is.
StatoSpettro StatoTabella(const StatoSpettro &stato, const SceltaAltriSpettri &scelta);

// The checked spectra on the grid of the given state (ValoriSpettro with
// the chosen damping), one column each in the choice's order; none when
// nothing is checked. The window passes StatoTabella, so that each column
// holds its spectrum's corners.
std::vector<ColonnaSpettro> ColonneAltriSpettri(const StatoSpettro &stato, const SceltaAltriSpettri &scelta);

} // namespace Brivona
