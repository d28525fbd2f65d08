/*
 * Passes the chart to the drawing routines, giving the SVG its title and description as UTF-8
 * text; the PNG takes neither.
 */
#include "esporta/esportagrafico.h"

#include "grafico/esportadiagramma.h"
#include "ordinanza/grafico.h"

namespace Brivona {

QByteArray PngGrafico(const Grafico &grafico) {
    return PngDiagramma(grafico);
}

QByteArray SvgGrafico(const Grafico &grafico) {
    return SvgDiagramma(grafico, QString::fromUtf8(TitoloGraficoOrdinanza),
                        QString::fromUtf8(DescrizioneGraficoOrdinanza));
}

} // namespace Brivona
