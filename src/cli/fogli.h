// The spreadsheet forms of brivona-spettro: the workbook (--formato xlsx) and
// the regional CSV (--formato csv-regionale), both made from the RFC 4180
// CSV of the same curve, so that their numbers are the CSV's to the last
// digit.
#pragma once

#include "formati/curvaspettro.h"
#include "formati/formatisolutori.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <stdexcept>

namespace Brivona::Cli {

// A workbook the library could not write: its reason, Italian.
struct ErroreCartella : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One sheet of a workbook: the curve's table (named nomeFoglio) and what
// goes into the sheet "Dati" with it: the curve's inputs and the tables of
// tabelleTsv (the site's four limit states, tab-separated with a header).
struct FoglioCurva {
    QString nomeFoglio;
    CurvaSpettro curva;
    QList<QByteArray> tabelleTsv;
};

// The workbook of one curve: the sheet of its table, then "Dati". A curve
// the CSV refuses is refused with its reason; a workbook the library
// refuses throws ErroreCartella.
TestoSolutore CartellaCurva(const FoglioCurva &foglio, const OpzioniSolutore &opzioni);

// The workbook of several curves (the sites of a list): one sheet each, the
// names made unique within Excel's 31 characters, then one "Dati" sheet per
// curve after them ("Dati nome").
TestoSolutore CartellaCurve(const QList<FoglioCurva> &fogli, const OpzioniSolutore &opzioni);

// The regional CSV of the curve, with the regional decimal mark.
TestoSolutore CsvRegionaleCurva(const CurvaSpettro &curva, const OpzioniSolutore &opzioni);

} // namespace Brivona::Cli
