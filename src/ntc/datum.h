// Geographic coordinates and the shift between WGS84 (GPS, web maps) and
// ED50 (the datum of the hazard grid).
#pragma once

namespace Brivona::Ntc {

enum class Datum { WGS84, ED50 };

struct Coordinate {
    double latitudine = 0.0;  // degrees, north positive
    double longitudine = 0.0; // degrees, east positive
};

// True when both are finite, latitude in [-90, 90], longitude in [-180, 180].
bool CoordinateValide(const Coordinate &c) noexcept;

// The geocentric translation ED50 -> WGS84 of dX = -87, dY = -98, dZ = -121 m
// (WGS84 -> ED50 adds them back), through geocentric coordinates on the
// International 1924 ellipsoid (a = 6378388 m, 1/f = 297) and on WGS84, for a
// site at height 0 on the WGS84 ellipsoid in both directions: WGS84 -> ED50
// starts from height 0; ED50 -> WGS84 returns the point at height 0 that
// WGS84 -> ED50 maps onto the given one, so a round trip returns the start
// within micrometres. The shift in Italy is about 130 m. Same datum: the input
// unchanged. Requires CoordinateValide(c) and a Datum of the enumeration;
// otherwise NaN coordinates.
Coordinate ConvertiDatum(const Coordinate &c, Datum da, Datum a) noexcept;

} // namespace Brivona::Ntc
