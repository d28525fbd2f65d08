#include "esporta/esportagrafico.h"

#include "document/grafico.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QResizeEvent>
#include <QSvgGenerator>
#include <cmath>

namespace Brivona {

namespace {

// A hidden chart gets its resize only when first shown; the scene and the
// series' items follow their data through posted events.
void Prepara(Grafico &grafico) {
    if (grafico.testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent evento(grafico.size(), QSize());
        QCoreApplication::sendEvent(&grafico, &evento);
        grafico.setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    QCoreApplication::sendPostedEvents();
    // An axis taken off the chart leaves its drawing to a deferred delete.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QRect Sorgente(const Grafico &grafico) {
    return grafico.viewport() ? grafico.viewport()->rect() : grafico.rect();
}

} // namespace

void DisegnaGrafico(Grafico &grafico, QPainter &painter, const QRectF &rettangolo) {
    Prepara(grafico);
    const QSizeF sorgente = Sorgente(grafico).size();
    if (sorgente.isEmpty() || rettangolo.isEmpty()) {
        return;
    }
    const QSizeF dimensione = sorgente.scaled(rettangolo.size(), Qt::KeepAspectRatio);
    const QRectF dove(rettangolo.x() + (rettangolo.width() - dimensione.width()) / 2.0,
                      rettangolo.y() + (rettangolo.height() - dimensione.height()) / 2.0, dimensione.width(),
                      dimensione.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(dove, Qt::white);
    grafico.render(&painter, dove, Sorgente(grafico), Qt::KeepAspectRatio);
    painter.restore();
}

QImage ImmagineGrafico(Grafico &grafico, double scala) {
    Prepara(grafico);
    const QSize logica = Sorgente(grafico).size();
    if (logica.isEmpty() || !(scala > 0.0)) {
        return {};
    }
    QImage immagine(QSize(int(std::ceil(logica.width() * scala)), int(std::ceil(logica.height() * scala))),
                    QImage::Format_ARGB32_Premultiplied);
    immagine.setDevicePixelRatio(scala);
    const int puntiPerMetro = int(std::lround(grafico.logicalDpiX() * scala / 0.0254));
    immagine.setDotsPerMeterX(puntiPerMetro);
    immagine.setDotsPerMeterY(puntiPerMetro);
    immagine.fill(Qt::white);
    QPainter painter(&immagine);
    DisegnaGrafico(grafico, painter, QRectF(QPointF(0, 0), QSizeF(logica)));
    painter.end();
    return immagine;
}

QByteArray PngGrafico(Grafico &grafico) {
    const QImage immagine = ImmagineGrafico(grafico, 2.0);
    QByteArray png;
    QBuffer buffer(&png);
    if (immagine.isNull() || !buffer.open(QIODevice::WriteOnly) || !immagine.save(&buffer, "PNG")) {
        return {};
    }
    return png;
}

QByteArray SvgGrafico(Grafico &grafico) {
    Prepara(grafico);
    const QSize logica = Sorgente(grafico).size();
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generatore;
    generatore.setOutputDevice(&buffer);
    generatore.setSize(logica);
    generatore.setViewBox(QRect(QPoint(0, 0), logica));
    generatore.setResolution(grafico.logicalDpiX());
    generatore.setTitle(QStringLiteral("Spettro di progetto SLU"));
    generatore.setDescription(QStringLiteral("Sd(T) [g] in funzione del periodo T [s]"));
    QPainter painter;
    if (logica.isEmpty() || !painter.begin(&generatore)) {
        return {};
    }
    DisegnaGrafico(grafico, painter, QRectF(QPointF(0, 0), QSizeF(logica)));
    painter.end();
    buffer.close();
    return svg;
}

QByteArray PdfGrafico(Grafico &grafico) {
    Prepara(grafico);
    const QSize logica = Sorgente(grafico).size();
    if (logica.isEmpty()) {
        return {};
    }
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter scrittore(&buffer);
        const double dpi = grafico.logicalDpiX();
        scrittore.setResolution(int(std::lround(dpi)));
        scrittore.setPageLayout(QPageLayout(
            QPageSize(QSizeF(logica) * (72.0 / dpi), QPageSize::Point, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF()));
        scrittore.setTitle(QStringLiteral("Spettro di progetto SLU"));
        scrittore.setCreator(QStringLiteral("Brivona"));
        QPainter painter;
        if (!painter.begin(&scrittore)) {
            return {};
        }
        DisegnaGrafico(grafico, painter, QRectF(QPointF(0, 0), QSizeF(logica)));
        painter.end();
    }
    return pdf;
}

bool StampaGrafico(Grafico &grafico, QPagedPaintDevice &pagine) {
    QPainter painter;
    if (!painter.begin(&pagine)) {
        return false;
    }
    const QRect pagina = pagine.pageLayout().paintRectPixels(pagine.logicalDpiX());
    DisegnaGrafico(grafico, painter, QRectF(QPointF(0, 0), QSizeF(pagina.size())));
    return painter.end();
}

} // namespace Brivona
