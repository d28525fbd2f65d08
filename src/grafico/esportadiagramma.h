// Pictures of a Diagramma as its window shows it: raster for the clipboard
// and PNG, vector for SVG, PDF and the printer. All go through
// Diagramma::Disegna.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QPainter;
class QPagedPaintDevice;
class QRectF;

namespace Brivona {

class Diagramma;

// The plot at its on-screen size in logical pixels, drawn at scala device
// pixels per logical pixel: the image carries that device pixel ratio and
// the matching resolution, so it keeps its printed size. Null for an empty
// widget or a scale that is not positive.
QImage ImmagineDiagramma(const Diagramma &diagramma, double scala);

// The on-screen picture in rettangolo of an active painter, enlarged or
// reduced as a whole (fonts and lines with it), keeping its proportions and
// centred there. Nothing for an empty widget or rectangle.
void DisegnaDiagramma(const Diagramma &diagramma, QPainter &painter, const QRectF &rettangolo);

// Whole files: PNG at twice the on-screen size; SVG of the on-screen size
// with title and description; a one-page PDF of the on-screen size at 1200
// dots per inch, with its title. Empty when the picture cannot be made.
QByteArray PngDiagramma(const Diagramma &diagramma);
QByteArray SvgDiagramma(const Diagramma &diagramma, const QString &titolo, const QString &descrizione);
QByteArray PdfDiagramma(const Diagramma &diagramma, const QString &titolo);

// The plot on one page of a printer (or any paged device), as large as the
// page's paint rectangle allows. false when the device cannot be painted on.
bool StampaDiagramma(const Diagramma &diagramma, QPagedPaintDevice &pagine);

} // namespace Brivona
