// The calculation report of the ordinance window: its sections as a value
// (the title line, the inputs, the formulas picture, the chart and the table
// of points) and the PDF the report engine makes of them.
#pragma once

#include "engine/statospettro.h"
#include "formati/sceltaspettri.h"
#include "relazione/relazione.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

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

// The report of the state's curve, as a value for the report engine. The
// first section holds the inputs (zone with ag, soil with S, TB, TC, TD, q,
// the intervals and the points of the curve, T with Sd(T)) with the
// formulas picture beside them, the second the chart of grafico (the
// window's chart contents), the third the table of points (n, T, Sd) in
// three blocks across the page. With other spectra checked, the inputs also
// give the damping (when a checked spectrum depends on it) and one line per
// spectrum with its column title and what it is ("Se [g]: Elastico
// orizzontale Se"), and the table has their columns after Sd, in fewer
// blocks. Numbers are the general number text with decimale (the regional
// decimal character). The footer gives the program's name and version and
// the date.
Relazione RelazioneOrdinanza(const StatoSpettro &stato, const ContenutoDiagramma &grafico,
                             const DatiRelazione &dati, QChar decimale);

// That report as a PDF file on A4 pages, the chart of the window's chart
// contents; empty when the PDF cannot be made.
QByteArray RelazionePdf(const StatoSpettro &stato, const Grafico &grafico, const DatiRelazione &dati,
                        QChar decimale);

// The input lines of the report, as printed.
QStringList RigheDatiRelazione(const StatoSpettro &stato, const DatiRelazione &dati, QChar decimale);

} // namespace Brivona
