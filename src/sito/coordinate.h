// Coordinates as a user types and reads them: decimal degrees, or degrees,
// minutes and seconds, with a sign or a hemisphere letter.
#pragma once

#include "ntc/datum.h"
#include "numtext/fonteregionale.h"

#include <QString>

#include <optional>

namespace Brivona {

enum class TipoAngolo { Latitudine, Longitudine };

// The messages of a refused coordinate.
inline constexpr const char *MsgLatitudine =
    "La latitudine deve essere un angolo da -90° a 90°, in gradi decimali (42,3499) oppure in gradi, "
    "primi e secondi (42°20'59,6\" N).";
inline constexpr const char *MsgLongitudine =
    "La longitudine deve essere un angolo da -180° a 180°, in gradi decimali (13,3995) oppure in gradi, "
    "primi e secondi (13°23'58,2\" E).";

// The whole text as one angle in degrees, blanks around ignored:
// - decimal degrees: "42.3499", "42,3499" (either "." or "," as the decimal
//   mark, or the decimal character of separatori; no grouping);
// - degrees, minutes and seconds or degrees and minutes, parted by a mark
//   (°, º, ', ", ′, ″, ’, ':') or blanks: "42°20'59,6\"", "42 20 59.6",
//   "42:20.5"; only the last part may have decimals, minutes and seconds
//   below 60;
// - an optional sign before, or a hemisphere letter before or after (any
//   case): N or S for a latitude, E, W or O (ovest) for a longitude; not both.
// nullopt for any other text and for an angle outside [-90, 90] (latitude)
// or [-180, 180] (longitude).
// separatori: the regional characters of the box or file read.
std::optional<double> LeggiAngolo(const QString &testo, TipoAngolo tipo,
                                  const SeparatoriRegionali &separatori);

// "LAT,LON" of the command line: the two angles parted by ";", by blanks
// (spaces, tabs, non-breaking spaces; "42,3499 13,3995" with decimal
// commas), by the one comma ("42.3499,13.3995"), or by the middle one of
// three commas ("42,3499,13,3995"). Each angle as LeggiAngolo reads it.
// nullopt for any other text, and for an ambiguous one (CoordinateAmbigue).
std::optional<Ntc::Coordinate> LeggiCoordinate(const QString &testo);

// True for a pair with one comma and blanks that reads as a site both ways:
// "44 11,8" is 44°11' N 8° E with the comma parting the angles, 44° N
// 11,8° E with the blank parting them.
bool CoordinateAmbigue(const QString &testo);

// The messages of a refused pair of coordinates, for one written as
// --sito takes it.
inline constexpr const char *MsgCoordinate =
    "Le coordinate del sito devono essere LAT,LON in gradi decimali o in gradi, primi e secondi, per "
    "esempio --sito 42.3499,13.3995, --sito \"42,3499 13,3995\" o --sito \"42°20'59.6\"N "
    "13°23'58.2\"E\".";
inline constexpr const char *MsgCoordinateAmbigue =
    "Le coordinate '%1' sono ambigue (una virgola e uno spazio): scriverle in gradi decimali o in gradi, "
    "primi e secondi, con le due coordinate separate da una sola virgola o da un punto e virgola "
    "(42.3499,13.3995; 42,3499;13,3995) oppure da uno spazio con la virgola decimale in entrambe "
    "(42,3499 13,3995).";

// Decimal degrees with that many decimals and the decimal character given
// (the regional one; a null one writes "."), then the hemisphere letter:
// "42,349900° N", "13,399500° E".
QString TestoGradi(double gradi, TipoAngolo tipo, QChar decimale, int decimali = 6);
// Degrees, minutes and seconds with that many decimals of the seconds:
// "42° 20' 59,64\" N".
QString TestoGradiPrimiSecondi(double gradi, TipoAngolo tipo, QChar decimale, int decimaliSecondi = 2);

} // namespace Brivona
