// The PDF report of a site: the report's sections (RelazioneDelSito) with
// its tables, the chart as the window shows it and the value table of the
// chosen curve, on A4 pages numbered at the foot.
#pragma once

#include "sito/curventc.h"
#include "sito/relazionesito.h"

#include <QByteArray>

namespace Brivona {

class Diagramma;

// Empty when the PDF cannot be made.
QByteArray RelazionePdfSito(const RelazioneSito &relazione, const Diagramma &grafico,
                            const QString &titoloCurva, const CurvaSpettro &curva);

} // namespace Brivona
