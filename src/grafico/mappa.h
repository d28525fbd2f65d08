// The one mapping from data to the plot's pixels: drawing, read-back and
// tests all go through it.
#pragma once

#include "grafico/asse.h"

#include <QPointF>
#include <QRectF>

namespace Brivona {

class Mappa {
public:
    Mappa() = default;
    // The scale's ends land on the area's edges: x grows rightwards, y upwards.
    // A logarithmic scale is spaced by log10 of the value.
    Mappa(const QRectF &area, const ScalaAsse &x, const ScalaAsse &y);
    // With a right-hand value axis y2 as well.
    Mappa(const QRectF &area, const ScalaAsse &x, const ScalaAsse &y, const ScalaAsse &y2);

    // The point in painter coordinates. A coordinate that cannot be drawn
    // (not finite, or 0 or less on a logarithmic axis) comes back as NaN.
    // Values outside the scale map outside the area, on the same line.
    QPointF InPixel(QPointF dato) const noexcept;
    // The same for a point against the right-hand value axis.
    QPointF InPixelDestro(QPointF dato) const noexcept;

    const QRectF &Area() const noexcept { return m_area; }

private:
    QRectF m_area;
    bool m_logX = false;
    bool m_logY = false;
    // pixel = origine + fattore * t, t the value or its log10
    double m_origineX = 0.0;
    double m_fattoreX = 1.0;
    double m_origineY = 0.0;
    double m_fattoreY = 1.0;
    bool m_logY2 = false;
    double m_origineY2 = 0.0;
    double m_fattoreY2 = 1.0;
};

} // namespace Brivona
