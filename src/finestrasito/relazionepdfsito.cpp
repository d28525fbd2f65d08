/*
 * Builds the whole report as one HTML text, lets a QTextDocument lay it out and prints that to a
 * PDF held in memory. Sections come first, then the chart as an image, then the values of the
 * chosen curve; both kinds of table go through the same helper. Texts taken from the arguments are
 * escaped on their way into the HTML, so a "<" in a title or a cell prints as itself.
 */
#include "finestrasito/relazionepdfsito.h"

#include "grafico/diagramma.h"
#include "grafico/esportadiagramma.h"
#include "sito/tabellatesti.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace Brivona {

namespace {

QString Tabella(const TabellaTesti &t) {
    QString html;
    if (!t.didascalia.isEmpty()) {
        html += QStringLiteral("<p><i>") + t.didascalia.toHtmlEscaped() + QStringLiteral("</i></p>");
    }
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\"><tr>");
    for (const QString &c : t.intestazione) {
        html += QStringLiteral("<th nowrap>") + c.toHtmlEscaped() + QStringLiteral("</th>");
    }
    html += QStringLiteral("</tr>");
    for (const QStringList &riga : t.righe) {
        html += QStringLiteral("<tr>");
        for (qsizetype i = 0; i < riga.size(); ++i) {
            // The cell's alignment places the text, so blanks around it are dropped; nowrap keeps
            // a number on one line.
            html += (i == 0 ? QStringLiteral("<td nowrap>") : QStringLiteral("<td nowrap align=\"right\">")) +
                    riga[i].trimmed().toHtmlEscaped() + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace

QByteArray RelazionePdfSito(const RelazioneSito &relazione, const Diagramma &grafico,
                            const QString &titoloCurva, const CurvaSpettro &curva) {
    QTextDocument documento;
    documento.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 7));
    QString html = QStringLiteral("<h2>") + relazione.titolo.toHtmlEscaped() + QStringLiteral("</h2><p>") +
                   relazione.intestazione.join(QStringLiteral(" - ")).toHtmlEscaped() +
                   QStringLiteral("</p>");
    for (const SezioneRelazione &s : relazione.sezioni) {
        html += QStringLiteral("<h3>") + s.titolo.toHtmlEscaped() + QStringLiteral("</h3>");
        for (const QString &riga : s.righe) {
            html += QStringLiteral("<p>") + riga.toHtmlEscaped() + QStringLiteral("</p>");
        }
        for (const TabellaTesti &t : s.tabelle) {
            html += Tabella(t);
        }
    }
    // The image's pixel size affects only its sharpness, since the width in the img tag fixes the
    // size on the page. A null image leaves the heading without a picture.
    const QImage immagine = ImmagineDiagramma(grafico, 3.0);
    html += QStringLiteral("<h3>Grafico</h3>");
    if (!immagine.isNull()) {
        // The document finds the image by this URL among its own resources, so the text must match
        // the src below exactly.
        documento.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("brivona://grafico")),
                              immagine);
        html += QStringLiteral("<p><img src=\"brivona://grafico\" width=\"520\"></p>");
    }
    TabellaTesti valori = TabellaValoriCurva(curva);
    valori.didascalia = titoloCurva;
    html += QStringLiteral("<h3>Tabella dei valori</h3>") + Tabella(valori);
    documento.setHtml(html);

    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly)) {
        return {};
    }
    {
        // The inner scope destroys the writer before the buffer it writes to is closed.
        QPdfWriter scrittore(&buffer);
        scrittore.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                            QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        scrittore.setResolution(300);
        scrittore.setTitle(relazione.titolo);
        scrittore.setCreator(QStringLiteral("Brivona"));
        // The document has no page size of its own, so print() breaks it into pages and draws the
        // page numbers.
        documento.print(&scrittore);
    }
    buffer.close();
    // print() reports no result, so the bytes themselves are tested: without the PDF signature at
    // their start the caller gets an empty array.
    return pdf.startsWith("%PDF-") ? pdf : QByteArray();
}

} // namespace Brivona
