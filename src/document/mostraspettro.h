// Filling of the value table (Grid1) and of the spectrum chart (Graph1) from
// the values of spettro/valorispettro.h; the widgets only show them.
#pragma once

#include "spettro/valorispettro.h"

#include <cstdint>
#include <vector>

namespace Brivona {

class Griglia;
class Grafico;

// PreparaGriglia for the grid's current width.
TabellaValori PreparaGriglia(const Griglia &grid, int colonneValori, int righe);

// Styles one series (1, 3, 5, 7 or 9) of the chart: line, fill and marker in
// the colour (r, g, b), with the given marker style and size (twips).
void StileSerie(int serie, Grafico &grafico, int r, int g, int b, int stile, int dimensione);

// The whole refresh of Grid1 and Graph1 from the curve (vT/vSd hold element
// i of the 1-based curve at i - 1) and the state's TB, TC, TD and T. What is
// shown always equals a full rewrite; internally only what changed is
// redrawn (a new T only touches the marker at T; the table texts are only
// rebuilt for a new curve or new regional separators).
void MostraSpettro(std::int16_t n, const std::vector<float> &vT, const std::vector<float> &vSd,
                   const StatoSpettro &stato, Griglia &Grid1, Grafico &Graph1);
// The same refresh with the other spectra checked in the window: their
// columns in the table after Sd. Without columns, the refresh above.
void MostraSpettro(std::int16_t n, const std::vector<float> &vT, const std::vector<float> &vSd,
                   const StatoSpettro &stato, const std::vector<ColonnaSpettro> &altre, Griglia &Grid1,
                   Grafico &Graph1);

} // namespace Brivona
