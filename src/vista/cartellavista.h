// A window's tables as an Excel workbook: the sheet of the value table (or of
// another table the window shows, such as the structure's periods), then the
// sheet "Dati" with the report's inputs, parameters, rules and tables as the
// report gives them. Numbers are number cells, holding the numbers of the
// table's CSV to their last digit.
#pragma once

#include "foglio/cartellaxlsx.h"
#include "vista/vistafinestra.h"

#include <QByteArray>
#include <QString>

namespace Brivona {

// The sheet "Dati" of a report: each section's heading, its lines, and its
// tables with their header rows; a cell that is a plain number in the
// regional form becomes a number cell. The sections of the value table and
// of the chart are left out: the other sheet holds the table.
FoglioLavoro FoglioDatiRelazione(const Relazione &relazione, QChar decimale);

// The workbook of a window's value: the sheet "Valori" from csvTabella (the
// table's CSV as TestoCsvTabella writes it, or another table's), described
// by the value's title, then "Dati" from the value's report when it has one.
EsitoXlsx CartellaDellaVista(const VistaFinestra &vista, const QString &nomeFoglio,
                             const QByteArray &csvTabella, QChar decimale);

} // namespace Brivona
