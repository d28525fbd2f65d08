/*
 * Refreshes the table and the chart from one computed curve. The table takes the points with the
 * extra columns; the chart takes what DatiSpettro derives from the same points and the state, so
 * the extra columns do not reach it. The shorter overload passes an empty column list to the
 * longer one, which keeps a single refresh path.
 */
#include "document/mostraspettro.h"

#include "document/grafico.h"
#include "document/grigliavalori.h"

namespace Brivona {

TabellaValori PreparaGriglia(const Griglia &grid, int colonneValori, int righe) {
    return PreparaGriglia(grid.Width(), colonneValori, righe);
}

void StileSerie(int serie, Grafico &grafico, int r, int g, int b, int stile, int dimensione) {
    grafico.ImpostaStile(serie, StileSerieDati{r, g, b, stile, dimensione});
}

void MostraSpettro(std::int16_t n, const std::vector<float> &vT, const std::vector<float> &vSd,
                   const StatoSpettro &stato, Griglia &Grid1, Grafico &Graph1) {
    MostraSpettro(n, vT, vSd, stato, {}, Grid1, Graph1);
}

void MostraSpettro(std::int16_t n, const std::vector<float> &vT, const std::vector<float> &vSd,
                   const StatoSpettro &stato, const std::vector<ColonnaSpettro> &altre, Griglia &Grid1,
                   Grafico &Graph1) {
    Grid1.MostraCurva(n, vT, vSd, altre);
    Graph1.ImpostaDati(DatiSpettro(n, vT, vSd, stato));
    // Styles are applied again on each refresh, so no earlier setup call is needed.
    for (const StileSpettro &voce : StiliSpettro) {
        const StileSerieDati &s = voce.stile;
        StileSerie(voce.serie, Graph1, s.rosso, s.verde, s.blu, s.stile, s.dimensione);
    }
}

} // namespace Brivona
