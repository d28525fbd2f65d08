/*
 * Gathers the curves' stored extents into one range per axis for the scales, and picks the curves
 * that go in the legend.
 */
#include "grafico/contenuto.h"

namespace Brivona {

ScaleAssi RisolviScale(const ContenutoDiagramma &contenuto) {
    Intervallo x;
    Intervallo y;
    for (const Curva &curva : contenuto.curve) {
        x.Includi(curva.Estensione().x);
        y.Includi(curva.Estensione().y);
    }
    return RisolviScale(contenuto.asseX, x, contenuto.asseY, y, contenuto.scalaComune);
}

QList<int> VociLegenda(const ContenutoDiagramma &contenuto) {
    // The result holds positions in curve, which a removal makes stale.
    QList<int> voci;
    for (std::size_t i = 0; i < contenuto.curve.size(); ++i) {
        if (contenuto.curve[i].inLegenda && !contenuto.curve[i].nome.isEmpty()) {
            voci.append(int(i));
        }
    }
    return voci;
}

} // namespace Brivona
