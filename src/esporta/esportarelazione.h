// The calculation report: a PDF on A4 with the title line, the inputs, the
// formulas picture, the chart and the table of points.
#pragma once

#include "engine/spettro.h"
#include "spettro/sceltaspettri.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace Brivona {

class Grafico;

struct DatiRelazione {
    QString titolo;     // the window's title line, as typed (may be empty)
    QString intervalli; // the interval count as typed in the window
    QString versione;   // the program's version; empty: the name alone
    QDate data;         // the date printed on every page
    // The window's other spectra: their columns follow Sd in the table.
    SceltaAltriSpettri altri;
};

// The report of the state's curve, chart as grafico draws it. Page 1 holds
// the heading, the inputs (zone with ag, soil with S, TB, TC, TD, q, the
// intervals and the points of the curve, T with Sd(T)), the formulas, the
// chart and the start of the table; the table goes on over further pages when
// long. With other spectra checked, the inputs also give the damping (when a
// checked spectrum depends on it) and one line per spectrum with its column
// title and what it is ("Se [g]: Elastico orizzontale Se"), and the table
// has their columns after Sd, in fewer blocks across the page. Numbers are
// the general number text with the regional decimal character. Every page
// ends with the program's name and version, the date and its page number.
// Empty when the PDF cannot be made.
QByteArray RelazionePdf(const StatoSpettro &stato, const Grafico &grafico, const DatiRelazione &dati);

// The input lines of the report, as printed.
QStringList RigheDatiRelazione(const StatoSpettro &stato, const DatiRelazione &dati);

} // namespace Brivona
