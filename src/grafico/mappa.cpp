/*
 * Turns data values into painter coordinates with one linear function per axis, applied to the
 * value or to its log10. The constructors derive offset and factor from the scale's ends and the
 * area's edges. InPixel and InPixelDestro then share the X function and differ in the value axis.
 */
#include "grafico/mappa.h"

#include <cmath>
#include <limits>

namespace Brivona {

namespace {

double Coordinata(double valore, bool logaritmico) noexcept {
    if (logaritmico) {
        return valore > 0.0 ? std::log10(valore) : std::numeric_limits<double>::quiet_NaN();
    }
    return valore;
}

// origine + fattore * t runs from da at t(minimo) to a at t(massimo).
void Coefficienti(const ScalaAsse &scala, double da, double a, double &origine, double &fattore) {
    const double t0 = Coordinata(scala.minimo, scala.logaritmico);
    const double t1 = Coordinata(scala.massimo, scala.logaritmico);
    const double campo = t1 - t0;
    // A scale without extent gets factor 0 instead of a division by 0, and its drawable values all
    // land on da. For 0 to 50 drawn from 100 to 300 the factor is 4, and 25 lands on 200.
    fattore = std::isfinite(campo) && campo != 0.0 ? (a - da) / campo : 0.0;
    origine = da - fattore * (std::isfinite(t0) ? t0 : 0.0);
}

// One coordinate in pixels, NaN where it cannot be drawn.
double Pixel(double valore, bool logaritmico, double origine, double fattore) noexcept {
    const double t = Coordinata(valore, logaritmico);
    return std::isfinite(t) ? origine + fattore * t : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

Mappa::Mappa(const QRectF &area, const ScalaAsse &x, const ScalaAsse &y)
    : m_area(area), m_logX(x.logaritmico), m_logY(y.logaritmico) {
    Coefficienti(x, area.left(), area.right(), m_origineX, m_fattoreX);
    // Bottom comes first because painter y grows downwards.
    Coefficienti(y, area.bottom(), area.top(), m_origineY, m_fattoreY);
}

Mappa::Mappa(const QRectF &area, const ScalaAsse &x, const ScalaAsse &y, const ScalaAsse &y2)
    : Mappa(area, x, y) {
    m_logY2 = y2.logaritmico;
    Coefficienti(y2, area.bottom(), area.top(), m_origineY2, m_fattoreY2);
}

QPointF Mappa::InPixelDestro(QPointF dato) const noexcept {
    return {Pixel(dato.x(), m_logX, m_origineX, m_fattoreX),
            Pixel(dato.y(), m_logY2, m_origineY2, m_fattoreY2)};
}

QPointF Mappa::InPixel(QPointF dato) const noexcept {
    return {Pixel(dato.x(), m_logX, m_origineX, m_fattoreX), Pixel(dato.y(), m_logY, m_origineY, m_fattoreY)};
}

} // namespace Brivona
