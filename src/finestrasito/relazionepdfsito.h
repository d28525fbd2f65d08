// The PDF report of a site: the report's sections (RelazioneDelSito) with
// its tables, the chart of the window's chosen curves and the value table
// of the chosen curve, laid out by the report engine on A4 pages numbered
// at the foot.
#pragma once

#include "relazione/relazione.h"
#include "sito/curventc.h"
#include "sito/relazionesito.h"

#include <QByteArray>

namespace Brivona {

// The report as a value: the sections of RelazioneDelSito(calcolo, info) in
// their order, then "Grafico" with the chart of grafico (the window's chart
// contents) and "Tabella dei valori" with the value table of curva under
// its title titoloCurva; the footer with info's version and date. Numbers
// carry the regional characters of separatori.
Relazione RelazioneFinestraSito(const CalcoloSito &calcolo, const InfoRelazione &info,
                                const ContenutoDiagramma &grafico, const QString &titoloCurva,
                                const CurvaSpettro &curva, const SeparatoriRegionali &separatori);

// That report as a PDF file; empty when it cannot be made.
QByteArray RelazionePdfSito(const CalcoloSito &calcolo, const InfoRelazione &info,
                            const ContenutoDiagramma &grafico, const QString &titoloCurva,
                            const CurvaSpettro &curva, const SeparatoriRegionali &separatori);

} // namespace Brivona
