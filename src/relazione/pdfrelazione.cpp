/*
 * Builds the PDF of a report in memory and returns its bytes. The painter is opened on the PDF
 * writer before the layout is made, because the layout measures its texts with that same painter.
 * Each page is then drawn with its rules first, its texts next and its figures last. Where
 * opening, starting a page or finishing fails, the result is an empty array, not a partial file.
 */
#include "relazione/pdfrelazione.h"

#include "grafico/diagramma.h"
#include "relazione/impaginazione.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace Brivona {

QPageLayout PaginaRelazione() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 14, 15, 12),
                       QPageLayout::Millimeter);
}

QByteArray PdfRelazione(const Relazione &relazione) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly)) {
        return {};
    }
    QPdfWriter scrittore(&buffer);
    // Painter units are the screen's logical pixels.
    scrittore.setResolution(RisoluzioneRelazione);
    scrittore.setPageLayout(PaginaRelazione());
    scrittore.setTitle(relazione.titoloDocumento);
    scrittore.setCreator(QStringLiteral("Brivona"));

    QPainter p;
    if (!p.begin(&scrittore)) {
        return {};
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Only the size is passed on, because the painter's origin is already the corner of the
    // printable area. A width of 210 - 30 = 180 mm gives about 680 units at 96 to the inch.
    const QRect area = scrittore.pageLayout().paintRectPixels(RisoluzioneRelazione);
    const ImpaginazioneRelazione imp = ImpaginaRelazione(p, QSizeF(area.size()), relazione);

    // Pages count from 1, so list 0 stays empty. With 3 pages, a text marked 5 is clamped to page
    // 3 and still gets drawn.
    QList<QList<qsizetype>> testiPagina(imp.pagine + 1);
    for (qsizetype i = 0; i < imp.testi.size(); ++i) {
        testiPagina[std::clamp(imp.testi[i].pagina, 1, imp.pagine)].append(i);
    }
    for (int pagina = 1; pagina <= imp.pagine; ++pagina) {
        // The writer has its first page as soon as the painter begins.
        if (pagina > 1 && !scrittore.newPage()) {
            return {};
        }
        for (const LineaImpaginata &l : imp.linee) {
            if (l.pagina == pagina) {
                p.setPen(l.fine ? QPen(QColor(120, 120, 120), 0.6) : QPen(Qt::black, 0.8));
                p.drawLine(l.linea);
            }
        }
        for (qsizetype i : std::as_const(testiPagina[pagina])) {
            const TestoImpaginato &t = imp.testi[i];
            const bool grigio = t.stile == StileTesto::Intestazione || t.stile == StileTesto::Piede;
            p.setPen(grigio ? QColor(70, 70, 70) : QColor(Qt::black));
            p.setFont(CarattereRelazione(t.stile));
            p.drawText(t.posto, t.testo, t.opzione);
        }
        // The pictures last: a text that reached into one would show cut.
        for (const FiguraImpaginata &f : imp.figure) {
            if (f.pagina != pagina || f.posto.isEmpty()) {
                continue;
            }
            const Relazione::Sezione &s = relazione.sezioni[f.sezione];
            p.save();
            if (f.grafico) {
                DisegnaContenuto(*s.grafico, CarattereGraficoRelazione(), p, f.posto);
            } else {
                s.figura.disegna(p, f.posto);
            }
            p.restore();
        }
    }
    // Ending the painter completes the PDF in the buffer, so it must come before pdf is returned.
    if (!p.end()) {
        return {};
    }
    buffer.close();
    return pdf;
}

} // namespace Brivona
