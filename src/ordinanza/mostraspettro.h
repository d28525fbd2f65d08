// Filling of the value table (Grid1) and of the spectrum chart (Graph1) from
// the values of formati/valorispettro.h; the widgets only show them.
#pragma once

#include "formati/sceltaspettri.h"
#include "formati/valorispettro.h"
#include "grafico/curva.h"
#include "vista/vistafinestra.h"

#include <QList>

#include <cstdint>
#include <vector>

namespace Brivona {

class GrigliaValori;
class Grafico;

// PreparaGriglia for the grid's current width.
TabellaValori PreparaGriglia(const GrigliaValori &grid, int colonneValori, int righe);

// Styles one series (1, 3, 5, 7 or 9) of the chart: line, fill and marker in
// the colour (r, g, b), with the given marker style and size (twips).
void StileSerie(int serie, Grafico &grafico, int r, int g, int b, int stile, int dimensione);

// The whole refresh of Grid1 and Graph1 from the curve (vT/vSd hold element
// i of the 1-based curve at i - 1) and the state's TB, TC, TD and T. What is
// shown always equals a full rewrite; internally only what changed is
// redrawn (a new T only touches the marker at T; the table texts are only
// rebuilt for a new curve or new regional separators).
void MostraSpettro(std::int16_t n, const std::vector<float> &vT, const std::vector<float> &vSd,
                   const StatoSpettro &stato, GrigliaValori &Grid1, Grafico &Graph1);
// The same refresh with the other spectra checked in the window: their
// columns in the table after Sd. Without columns, the refresh above.
void MostraSpettro(std::int16_t n, const std::vector<float> &vT, const std::vector<float> &vSd,
                   const StatoSpettro &stato, const std::vector<ColonnaSpettro> &altre, GrigliaValori &Grid1,
                   Grafico &Graph1);

// The same refresh with the table on a grid of its own (the curve's periods
// with the checked spectra's corners, StatoTabella) and the chart's Sd and
// markers on the curve's own points.
void MostraSpettro(const StatoSpettro &curva, const StatoSpettro &tabella,
                   const std::vector<ColonnaSpettro> &altre, GrigliaValori &Grid1, Grafico &Graph1);

// The look of each other spectrum's curve beside the window's red Sd, its
// cyan corner markers and its blue marker at T, 1.5 pixels wide (1/64 inch),
// no markers: green for the elastic spectra, purple for the vertical design
// one, orange for the damage limitation ones, grey for the displacement; the
// horizontal spectra solid, the vertical ones dashed, the displacement
// dash-dot.
AspettoCurva AspettoAltroSpettro(TipoSpettro tipo);

// The curve's branch below its first positive grid period vT[1] for the
// chart's logarithmic view: Sd(T) of the state at 48 periods a decade from
// 0.01 s (logarithmically spaced) and at TB when it falls there, ascending;
// empty for fewer than two periods or vT[1] not above 0.01 s.
QList<QPointF> InizioCurvaLogaritmica(const StatoSpettro &stato, const std::vector<float> &vT);

// The other spectra as the curves of the window's value, one per column, on
// the periods of the state (the table's grid, StatoTabella: as many as the
// column has values) with the column's ordinates: named as the menu names
// them ("Elastico orizzontale Se", "SLD orizzontale"), in their unit, with
// their look (AspettoAltroSpettro); the displacement spectrum, in m, drawn
// against the right-hand axis (asseDestro). The vertical spectra also get a
// point at each of their own corner periods (TBVerticale, TCVerticale,
// TDVerticale, in double) inside the grid, computed with the choice's
// damping, so that their plateau is drawn where it lies and not cut between
// the grid's single-precision points. periodiDaTenere: the corners the
// points hold (the state's TB, TC, TD, or the vertical ones). The start
// for the logarithmic view: ValoreSpettro with the choice's damping at the
// periods of InizioCurvaLogaritmica, with the vertical spectra's TB
// (0.05 s) as well where it falls there.
std::vector<CurvaVista> CurveVistaAltriSpettri(const StatoSpettro &stato, const SceltaAltriSpettri &scelta,
                                               const std::vector<ColonnaSpettro> &altre);

// Draws the other spectra's curves (CurveVistaAltriSpettri, the value's
// curves after the window's Sd, which the data table's series draw) in
// Graph1 beside the window's curve and markers, each with its start for the
// logarithmic view, a legend naming each once there is one; none leaves the
// window's own picture. Called when they change (a new curve or a new
// choice), not for a new period.
void MostraAltriSpettri(std::vector<CurvaVista> altre, Grafico &Graph1);

} // namespace Brivona
