// The spreadsheet forms of brivona-spettro: the workbook (--formato xlsx) and
// the regional CSV (--formato csv-regionale), both made from the RFC 4180
// CSV of the same curve, so that their numbers are the CSV's to the last
// digit.
#pragma once

#include "formati/curvaspettro.h"
#include "formati/formatisolutori.h"

#include "numtext/errore.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Brivona::Cli {

// The bytes of an output, or why there are none: a curve a format refuses
// (Rifiuto, its sentence), or a workbook the library could not make (Io, no
// file, "impossibile preparare la cartella di lavoro: " and the library's
// reason).
using EsitoTesto = Esito<QByteArray, Errore>;

// One sheet of a workbook: the curve's table (named nomeFoglio) and what
// goes into the sheet "Dati" with it: the curve's inputs and the tables of
// tabelleTsv (the site's four limit states, tab-separated with a header).
struct FoglioCurva {
    QString nomeFoglio;
    CurvaSpettro curva;
    QList<QByteArray> tabelleTsv;
};

// The workbook of one curve: the sheet of its table, then "Dati". A curve
// the CSV refuses is refused with its reason.
EsitoTesto CartellaCurva(const FoglioCurva &foglio, const OpzioniSolutore &opzioni);

// The workbook of several curves (the sites of a list): one sheet each, the
// names made unique within Excel's 31 characters, then one "Dati" sheet per
// curve after them ("Dati nome").
EsitoTesto CartellaCurve(const QList<FoglioCurva> &fogli, const OpzioniSolutore &opzioni);

// The regional CSV of the curve, with decimale as its decimal mark.
EsitoTesto CsvRegionaleCurva(const CurvaSpettro &curva, const OpzioniSolutore &opzioni, QChar decimale);

} // namespace Brivona::Cli
