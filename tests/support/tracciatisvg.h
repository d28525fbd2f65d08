// What an SVG file of the chart strokes in a colour: the polylines and the
// paths of the groups whose stroke is that colour, as the SVG writer of Qt
// groups the elements drawn with one pen.
#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

namespace Brivona::Prove {

// Elements named elemento ("polyline", "path") inside <g> groups stroked
// with colore ("#ff0000").
inline int TracciatiSvg(const QByteArray &svg, const char *colore, const char *elemento) {
    const QString testo = QString::fromUtf8(svg);
    const QRegularExpression gruppo(
        QStringLiteral("<g[^>]*\\sstroke=\"%1\"[^>]*>(.*?)</g>").arg(QLatin1String(colore)),
        QRegularExpression::DotMatchesEverythingOption);
    const QString apertura = QStringLiteral("<") + QLatin1String(elemento) + QLatin1Char(' ');
    int n = 0;
    for (auto it = gruppo.globalMatch(testo); it.hasNext();) {
        n += int(it.next().captured(1).count(apertura));
    }
    return n;
}

} // namespace Brivona::Prove
