/*
 * Collects the extents of the curves into one range per axis and resolves the scales from them,
 * and picks out the curves that get a legend entry.
 */
#include "grafico/contenuto.h"

namespace Brivona {

ScaleAssi RisolviScale(const ContenutoDiagramma &contenuto) {
    Intervallo x;
    Intervallo y;
    Intervallo y2;
    bool destro = false;
    for (const Curva &curva : contenuto.curve) {
        x.Includi(curva.Estensione().x);
        if (curva.asseDestro) {
            destro = true;
            y2.Includi(curva.Estensione().y);
        } else {
            y.Includi(curva.Estensione().y);
        }
    }
    // x covers the curves of both sides, so they share one X scale; scalaComune does not see the
    // right-hand range.
    ScaleAssi scale = RisolviScale(contenuto.asseX, x, contenuto.asseY, y, contenuto.scalaComune);
    if (destro) {
        scale.destro = true;
        scale.y2 = RisolviScala(contenuto.asseY2, y2);
    }
    return scale;
}

QList<int> VociLegenda(const ContenutoDiagramma &contenuto) {
    QList<int> voci;
    for (std::size_t i = 0; i < contenuto.curve.size(); ++i) {
        if (contenuto.curve[i].inLegenda && !contenuto.curve[i].nome.isEmpty()) {
            voci.append(int(i));
        }
    }
    return voci;
}

} // namespace Brivona
