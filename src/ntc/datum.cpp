#include "ntc/datum.h"

#include <GeographicLib/Geocentric.hpp>

#include <cmath>
#include <limits>

namespace Brivona::Ntc {

namespace {

constexpr double DX = -87.0;
constexpr double DY = -98.0;
constexpr double DZ = -121.0;

const GeographicLib::Geocentric &Wgs84() {
    static const GeographicLib::Geocentric ellissoide(6378137.0, 1.0 / 298.257223563);
    return ellissoide;
}

const GeographicLib::Geocentric &Internazionale1924() {
    static const GeographicLib::Geocentric ellissoide(6378388.0, 1.0 / 297.0);
    return ellissoide;
}

// Forward from height h on one ellipsoid, translate, back on the other; the
// height reached on the other ellipsoid comes back in hArrivo.
Coordinate Trasla(const GeographicLib::Geocentric &da, const GeographicLib::Geocentric &a, double segno,
                  const Coordinate &c, double h, double &hArrivo) {
    double X = 0.0, Y = 0.0, Z = 0.0;
    da.Forward(c.latitudine, c.longitudine, h, X, Y, Z);
    X += segno * DX;
    Y += segno * DY;
    Z += segno * DZ;
    Coordinate r;
    a.Reverse(X, Y, Z, r.latitudine, r.longitudine, hArrivo);
    return r;
}

} // namespace

bool CoordinateValide(const Coordinate &c) noexcept {
    return std::isfinite(c.latitudine) && std::isfinite(c.longitudine) && std::fabs(c.latitudine) <= 90.0 &&
           std::fabs(c.longitudine) <= 180.0;
}

Coordinate ConvertiDatum(const Coordinate &c, Datum da, Datum a) noexcept {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const bool datumValidi =
        (da == Datum::WGS84 || da == Datum::ED50) && (a == Datum::WGS84 || a == Datum::ED50);
    if (!CoordinateValide(c) || !datumValidi) {
        return {nan, nan};
    }
    if (da == a) {
        return c;
    }
    double h = 0.0;
    if (da == Datum::WGS84) {
        return Trasla(Wgs84(), Internazionale1924(), -1.0, c, 0.0, h);
    }
    // The site is at height 0 on WGS84, so its ED50 height is not 0 (about
    // -50 m in Italy). Starting from ED50 height 0 would land about 1 mm
    // away from the point WGS84 -> ED50 came from; a few corrections of the
    // ED50 height find the point at WGS84 height 0. Each step shrinks the
    // height error by about 1e-5.
    double hEd50 = 0.0;
    Coordinate r = Trasla(Internazionale1924(), Wgs84(), 1.0, c, hEd50, h);
    for (int passo = 0; passo < 4 && std::fabs(h) > 1e-9; ++passo) {
        hEd50 -= h;
        r = Trasla(Internazionale1924(), Wgs84(), 1.0, c, hEd50, h);
    }
    return r;
}

} // namespace Brivona::Ntc
