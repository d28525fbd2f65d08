#include "esporta/esportagrafico.h"

#include "grafico/esportadiagramma.h"
#include "ordinanza/grafico.h"

namespace Brivona {

namespace {

const QString TitoloGrafico = QStringLiteral("Spettro di progetto SLU");

} // namespace

void DisegnaGrafico(const Grafico &grafico, QPainter &painter, const QRectF &rettangolo) {
    DisegnaDiagramma(grafico, painter, rettangolo);
}

QImage ImmagineGrafico(const Grafico &grafico, double scala) {
    return ImmagineDiagramma(grafico, scala);
}

QByteArray PngGrafico(const Grafico &grafico) {
    return PngDiagramma(grafico);
}

QByteArray SvgGrafico(const Grafico &grafico) {
    return SvgDiagramma(grafico, TitoloGrafico, QStringLiteral("Sd(T) [g] in funzione del periodo T [s]"));
}

QByteArray PdfGrafico(const Grafico &grafico) {
    return PdfDiagramma(grafico, TitoloGrafico);
}

bool StampaGrafico(const Grafico &grafico, QPagedPaintDevice &pagine) {
    return StampaDiagramma(grafico, pagine);
}

} // namespace Brivona
