// The pixels of a chart's grabbed picture, as the chart tests read them.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace Brivona::Prove {

// The pixel under a point of the picture.
inline QColor Pixel(const QImage &immagine, QPointF p) {
    return immagine.pixelColor(int(std::floor(p.x())), int(std::floor(p.y())));
}

// A curve's colour, even antialiased over white or grey: the frame, the
// grid and the texts are all grey.
inline bool Colorato(QColor c) {
    return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60;
}

// How many pixels of the zone (clipped to the picture) have a colour the
// predicate accepts.
template <typename Predicato>
int PixelNellaZona(const QImage &immagine, const QRect &zona, Predicato accetta) {
    int n = 0;
    const QRect dentro = zona.intersected(immagine.rect());
    for (int y = dentro.top(); y <= dentro.bottom(); ++y) {
        for (int x = dentro.left(); x <= dentro.right(); ++x) {
            n += accetta(immagine.pixelColor(x, y));
        }
    }
    return n;
}

} // namespace Brivona::Prove
