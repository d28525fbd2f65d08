// The text of a PDF file as pdftotext (Poppler) reads it.
#pragma once

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace Brivona::Prove {

// The pages' text, with layout in the columns of the page; empty when the
// tool does not finish within 30 s.
inline QString PdfInTesto(const QString &pdf, bool layout = false) {
    QProcess processo;
    QStringList argomenti;
    if (layout) {
        argomenti << QStringLiteral("-layout");
    }
    processo.start(QStringLiteral("pdftotext"), argomenti << pdf << QStringLiteral("-"));
    if (!processo.waitForFinished(30000)) {
        return {};
    }
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// One word of a PDF page as pdftotext -bbox reads it: its page (from 1)
// and its box in points from the page's top left corner.
struct ParolaPdf {
    int pagina = 0;
    QString testo;
    QRectF box;
};

// Every word of the file, page by page; empty when the tool does not
// finish within 30 s.
inline QList<ParolaPdf> ParolePdf(const QString &pdf) {
    QProcess processo;
    processo.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!processo.waitForFinished(30000)) {
        return {};
    }
    const QString html = QString::fromUtf8(processo.readAllStandardOutput());
    static const QRegularExpression elemento(
        QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                       "yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    QList<ParolaPdf> parole;
    int pagina = 0;
    for (const QRegularExpressionMatch &m : elemento.globalMatch(html)) {
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        QString testo = m.captured(5);
        testo.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        parole.append({pagina, testo,
                       QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                              QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return parole;
}

} // namespace Brivona::Prove
