/*
 * Renders a plot into an image, the bytes of a file or a printed page. The image and the SVG are
 * given the widget's own resolution, so Diagramma::Disegna lays them out as on screen. PDF and
 * printer keep their own resolution and go through DisegnaDiagramma, which lays the plot out at
 * its natural size there and scales the result as a whole. Failure shows as a null image, an empty
 * array or false.
 */
#include "grafico/esportadiagramma.h"

#include "grafico/diagramma.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

namespace Brivona {

namespace {

constexpr int RisoluzionePdf = 1200;

// An inch is 0.0254 metres: 96 dots per inch give 3780 per metre.
int PuntiPerMetro(double puntiPerPollice) {
    return int(std::lround(puntiPerPollice / 0.0254));
}

} // namespace

void DisegnaDiagramma(const Diagramma &diagramma, QPainter &painter, const QRectF &rettangolo) {
    // An empty size must leave here, since the natural width is a divisor below.
    if (!painter.isActive() || !painter.device() || diagramma.size().isEmpty() || rettangolo.isEmpty()) {
        return;
    }
    // The on-screen size in the device's units: at its own resolution the
    // layout is the one on screen; the painter's scale then fits it in.
    const double fattore = double(painter.device()->logicalDpiY()) / diagramma.logicalDpiY();
    // A 400 x 300 widget at 96 dots per inch is 5000 x 3750 on a 1200 device. In a rectangle of
    // 10000 x 10000 it becomes 10000 x 7500, so scala is 2 and the picture starts 1250 down.
    const QSizeF naturale = QSizeF(diagramma.size()) * fattore;
    const QSizeF dimensione = naturale.scaled(rettangolo.size(), Qt::KeepAspectRatio);
    const double scala = dimensione.width() / naturale.width();
    painter.save();
    // Before the scaling, so that the offset counts in the caller's units.
    painter.translate(rettangolo.x() + (rettangolo.width() - dimensione.width()) / 2.0,
                      rettangolo.y() + (rettangolo.height() - dimensione.height()) / 2.0);
    painter.scale(scala, scala);
    diagramma.Disegna(painter, QRectF(QPointF(0, 0), naturale));
    painter.restore();
}

QImage ImmagineDiagramma(const Diagramma &diagramma, double scala) {
    const QSize logica = diagramma.size();
    // Written as a negation so that NaN is refused too.
    if (logica.isEmpty() || !(scala > 0.0) || !std::isfinite(scala)) {
        return {};
    }
    // Rounded up so that no part is cut off: 101 pixels at 1.5 need 152.
    QImage immagine(QSize(int(std::ceil(logica.width() * scala)), int(std::ceil(logica.height() * scala))),
                    QImage::Format_ARGB32_Premultiplied);
    if (immagine.isNull()) {
        return {};
    }
    // Must precede the painter, which then works in logical pixels; Disegna can so be given the
    // widget's size.
    immagine.setDevicePixelRatio(scala);
    // Painted at the widget's resolution, so that the layout is the screen's;
    // only then marked with the resolution that keeps the printed size.
    immagine.setDotsPerMeterX(PuntiPerMetro(diagramma.logicalDpiX()));
    immagine.setDotsPerMeterY(PuntiPerMetro(diagramma.logicalDpiY()));
    // A new QImage has uninitialised pixels.
    immagine.fill(Qt::white);
    {
        QPainter painter(&immagine);
        diagramma.Disegna(painter, QRectF(QPointF(0, 0), QSizeF(logica)));
    }
    // The block above has ended the painter. At scale 2 a 96 dpi widget gives 192 dpi: twice the
    // pixels on the same printed length.
    immagine.setDotsPerMeterX(PuntiPerMetro(diagramma.logicalDpiX() * scala));
    immagine.setDotsPerMeterY(PuntiPerMetro(diagramma.logicalDpiY() * scala));
    return immagine;
}

QByteArray PngDiagramma(const Diagramma &diagramma) {
    const QImage immagine = ImmagineDiagramma(diagramma, 2.0);
    QByteArray png;
    QBuffer buffer(&png);
    if (immagine.isNull() || !buffer.open(QIODevice::WriteOnly) || !immagine.save(&buffer, "PNG")) {
        return {};
    }
    return png;
}

QByteArray SvgDiagramma(const Diagramma &diagramma, const QString &titolo, const QString &descrizione) {
    const QSize logica = diagramma.size();
    if (logica.isEmpty()) {
        return {};
    }
    QByteArray svg;
    QBuffer buffer(&svg);
    if (!buffer.open(QIODevice::WriteOnly)) {
        return {};
    }
    QSvgGenerator generatore;
    generatore.setOutputDevice(&buffer);
    generatore.setSize(logica);
    // With the view box equal to the size, one SVG unit is one logical pixel.
    generatore.setViewBox(QRect(QPoint(0, 0), logica));
    generatore.setResolution(diagramma.logicalDpiY());
    generatore.setTitle(titolo);
    generatore.setDescription(descrizione);
    QPainter painter;
    if (!painter.begin(&generatore)) {
        return {};
    }
    diagramma.Disegna(painter, QRectF(QPointF(0, 0), QSizeF(logica)));
    // Ended by hand, before the buffer is closed, because the generator writes its document at the
    // end and a failure must be seen.
    if (!painter.end()) {
        return {};
    }
    buffer.close();
    return svg;
}

QByteArray PdfDiagramma(const Diagramma &diagramma, const QString &titolo) {
    const QSize logica = diagramma.size();
    if (logica.isEmpty()) {
        return {};
    }
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly)) {
        return {};
    }
    {
        QPdfWriter scrittore(&buffer);
        scrittore.setResolution(RisoluzionePdf);
        const double punti = 72.0 / diagramma.logicalDpiY();
        // 640 pixels at 96 dots per inch make a page 480 points wide. ExactMatch keeps Qt from
        // swapping in a standard size close to it.
        scrittore.setPageLayout(
            QPageLayout(QPageSize(QSizeF(logica) * punti, QPageSize::Point, QString(), QPageSize::ExactMatch),
                        QPageLayout::Portrait, QMarginsF()));
        scrittore.setTitle(titolo);
        scrittore.setCreator(QStringLiteral("Brivona"));
        QPainter painter;
        if (!painter.begin(&scrittore)) {
            return {};
        }
        const QRect pagina = scrittore.pageLayout().paintRectPixels(RisoluzionePdf);
        // Fitting into the page's whole pixels absorbs any rounding against the widget's size.
        DisegnaDiagramma(diagramma, painter, QRectF(QPointF(0, 0), QSizeF(pagina.size())));
        if (!painter.end()) {
            return {};
        }
    }
    return pdf;
}

bool StampaDiagramma(const Diagramma &diagramma, QPagedPaintDevice &pagine) {
    QPainter painter;
    if (!painter.begin(&pagine)) {
        return false;
    }
    // Only the size is used: the picture is placed from the painter's origin.
    const QRect pagina = pagine.pageLayout().paintRectPixels(pagine.logicalDpiX());
    DisegnaDiagramma(diagramma, painter, QRectF(QPointF(0, 0), QSizeF(pagina.size())));
    return painter.end();
}

} // namespace Brivona
