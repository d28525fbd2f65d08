// Pictures of Graph1 as the window draws it: raster for the clipboard and
// PNG, vector for SVG, PDF and the printer. All are painted by the plot's
// one drawing routine, at the chart's on-screen layout.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QPainter;
class QPagedPaintDevice;
class QRectF;

namespace Brivona {

class Grafico;

// The chart at its on-screen size in logical pixels, drawn at scala device
// pixels per logical pixel (the image carries that device pixel ratio and the
// matching resolution, so it keeps its printed size).
QImage ImmagineGrafico(const Grafico &grafico, double scala);

// The chart drawn into rettangolo of an open painter, keeping its
// proportions and centred there.
void DisegnaGrafico(const Grafico &grafico, QPainter &painter, const QRectF &rettangolo);

// Whole files: PNG at twice the on-screen size, SVG and a one-page PDF of
// the chart's on-screen size. Empty when the picture cannot be made.
QByteArray PngGrafico(const Grafico &grafico);
QByteArray SvgGrafico(const Grafico &grafico);
QByteArray PdfGrafico(const Grafico &grafico);

// The chart on one page of a printer (or any paged device), as large as the
// page allows. false when the device cannot be painted on.
bool StampaGrafico(const Grafico &grafico, QPagedPaintDevice &pagine);

} // namespace Brivona
