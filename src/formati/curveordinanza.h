// The ordinance's spectra of a calculated state as curves: the window's
// design spectrum Sd on the curve's own points, and the other spectra on the
// same periods, with the names, titles and inputs the tables, the chart's
// legend and the files for other programs show.
#pragma once

#include "engine/altrispettri.h"
#include "formati/curvaspettro.h"

#include <QString>
#include <array>
#include <vector>

namespace Brivona {

// The spectra besides Sd, in the order menus, columns and legends list them.
inline constexpr std::array<TipoSpettro, 6> AltriSpettri = {
    TipoSpettro::Elastico,       TipoSpettro::ElasticoVerticale, TipoSpettro::ProgettoVerticale,
    TipoSpettro::SldOrizzontale, TipoSpettro::SldVerticale,      TipoSpettro::Spostamento,
};

// Short name of the ordinate, with no blank: a column title of the tables and
// of the files ("Sd", "Se", "Sve", "Sdv", "SdSLD", "SdvSLD", "SDe").
QString NomeSpettro(TipoSpettro tipo);
// Its unit: "g", or "m" for the displacement spectrum.
QString UnitaSpettro(TipoSpettro tipo);
// What the spectrum is, in words, for menus and legends
// ("Elastico orizzontale Se").
QString TitoloSpettro(TipoSpettro tipo);

// The corner periods of a spectrum, s, as single-precision grid periods: the
// state's TB, TC, TD for the horizontal spectra and the displacement one,
// TBVerticale, TCVerticale, TDVerticale for the vertical ones.
std::array<float, 3> PeriodiAngolo(const StatoSpettro &stato, TipoSpettro tipo);

// The calculated state with the corner periods of every spectrum of tipi
// merged into its grid (as the grid merges TB, TC, TD: a period already on
// it is not repeated) and SpettroSd at each period added, so that a table of
// these spectra holds every plateau and every branch start. Spectra whose
// corners are the state's (Sd, Se, SLD horizontal, SDe) add nothing: then
// the state comes back as it is. The count never exceeds 32767 points: on a
// grid that dense (about 32760 intervals, a step of 0,12 ms) the corners that
// no longer fit are left out, their neighbours lying within a step of them.
StatoSpettro GrigliaSpettri(const StatoSpettro &stato, const std::vector<TipoSpettro> &tipi);

// The curve of one spectrum on the state's periods with its own corner
// periods merged in (GrigliaSpettri): Sd is the curve itself (single
// precision), the others are computed in double precision at the same
// periods with the damping xi (%) and marked for writing in single
// precision, as Sd (their inputs are the state's floats). The description
// and the inputs ("." decimals) are for file headers. Requires a calculated
// state with an accepted q and, for the damped spectra, an accepted xi
// (asserted, as by ValoreSpettro).
CurvaSpettro CurvaOrdinanza(const StatoSpettro &stato, TipoSpettro tipo, double xi = SmorzamentoNormale);

} // namespace Brivona
