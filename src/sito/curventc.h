// The site spectra as curves for tables, charts and files: one limit state,
// one component, elastic or design. The files other programs read take
// them as CurvaSpettro (formatisolutori.h); the spectrum file of the
// ordinance window's format is written here.
#pragma once

#include "formati/curvaspettro.h"
#include "sito/calcolosito.h"

#include <QByteArray>
#include <QString>

namespace Brivona {

struct SceltaCurva {
    Ntc::StatoLimite stato = Ntc::StatoLimite::SLV;
    Componente componente = Componente::Orizzontale;
    bool elastico = false; // the elastic spectrum instead of the design one
};

// The ordinate's short name: "Se", "Sd", "Sve", "Sdv".
QString NomeOrdinataNtc(Componente componente, bool elastico);
// In words: "elastico orizzontale", "di progetto orizzontale", "elastico
// verticale", "di progetto verticale".
QString TipoOrdinataNtc(Componente componente, bool elastico);

// The chosen curve on its own grid of periods (TB, TC, TD merged for the
// horizontal component, 0.05, 0.15 and 1.0 s for the vertical one), in
// double precision. The description and the inputs are for the headers of
// the files, with "." decimals, rounded as an engineer writes them: the
// coordinates to 6 decimals, VR to 2, TR to whole years, ag to 4, F0, Tc*,
// the soil's factors, eta and the corner periods to 3 (the millisecond); VN,
// the damping and q as given.
CurvaSpettro CurvaNtc(const CalcoloSito &calcolo, const SceltaCurva &scelta);

// One line saying what the curve is, with decimale (the regional decimal
// character):
// "NTC 2018 SLV Sd di progetto orizzontale - lat 42,3499 lon 13,3995
// WGS84 - suolo B T1 - VN 50 classe II - q 1,5" (the damping for an
// elastic curve, qv for a vertical design one).
QString TitoloSpettroNtc(const CalcoloSito &calcolo, const SceltaCurva &scelta, QChar decimale);
// A file name for it without extension, with decimale:
// "NTC2018-SLV-Sd-42,3499-13,3995".
QString NomeFileSpettroNtc(const CalcoloSito &calcolo, const SceltaCurva &scelta, QChar decimale);

// The spectrum file in the ordinance window's format: line 1 the title,
// line 2 "Periodo" and the ordinate's name, then one line per point, the
// first item padded with blanks to column 15; numbers with "." whatever the
// regional settings, the double values rounded to single precision and
// written with up to 7 significant digits as that file has them; CR LF
// after every line. A curve without points gives the two heading lines.
QByteArray TestoFileSpettroNtc(const QString &titolo, const CurvaSpettro &curva);

} // namespace Brivona
