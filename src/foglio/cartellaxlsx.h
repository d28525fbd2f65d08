// A workbook of the program's tables as a value, and its .xlsx bytes.
//
// Numbers are written as number cells (the double as it is, whatever the
// display format), texts as text cells; a display format shows the digits
// the program's own tables show. Sheet names are made valid for Excel
// (at most 31 characters, none of []:*?/\, no apostrophe at either end) and
// unique within the workbook, ignoring case, as Excel compares them.
#pragma once

#include "numtext/errore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace Brivona {

struct CellaFoglio {
    enum class Tipo { Vuota, Testo, Numero };
    Tipo tipo = Tipo::Vuota;
    QString testo;
    double numero = 0.0;
    // Significant digits the number is shown with (7 for a single-precision
    // value, 15 for a double one); the cell keeps the whole double.
    int cifre = 15;
    // Or the decimals shown, when the number comes from a text that shows
    // them (-1: from cifre).
    int decimali = -1;

    static CellaFoglio Testo(const QString &t) { return {Tipo::Testo, t, 0.0, 15, -1}; }
    static CellaFoglio Numero(double v, int cifre = 15) { return {Tipo::Numero, QString(), v, cifre, -1}; }
    // A number read from its text ("0.5833333"): the cell keeps the double
    // the text stands for and shows the decimals the text shows.
    static CellaFoglio DaTesto(const QString &testo);
};

struct FoglioLavoro {
    QString nome;
    std::vector<std::vector<CellaFoglio>> righe;
    // The row of the column headers, shown in bold and kept in view (the
    // panes are frozen below it); -1 for none.
    int rigaIntestazione = -1;
};

struct CartellaLavoro {
    std::vector<FoglioLavoro> fogli;
};

// A sheet holding one table: the description line, an empty row, the
// headers ("T [s]", "Sd [g]") and one row per entry of the columns (all of
// the same length; a NaN leaves its cell empty).
FoglioLavoro FoglioTabella(const QString &nome, const QString &descrizione, const QStringList &intestazioni,
                           const std::vector<std::vector<double>> &colonne, int cifre);

// A sheet holding the table of a CSV of the program's (the header
// "T_s,Sd_g", numbers with "."): the description line, an empty row, the
// headers with their units in brackets ("T [s]", "Sd [g]", "Se [m/s²]"), and
// the records, every number a number cell showing the digits of the CSV.
FoglioLavoro FoglioDaCsv(const QString &nome, const QString &descrizione, const QByteArray &csv);

// The sheet "Dati": the inputs as "nome = valore" lines (a value that is a
// number, with a unit after it or not, becomes a number cell and the unit
// goes into the name: "smorzamento [%]"), then, after an empty row, each
// table given as tab-separated text with its header row.
FoglioLavoro FoglioDati(const QString &titolo, const QStringList &parametri,
                        const QList<QByteArray> &tabelleTsv);

// The sheet names as they are written: valid and unique, in order.
QStringList NomiFogli(const CartellaLavoro &cartella);

// The .xlsx file's bytes, or the reason when the library refuses (a
// workbook without sheets, a cell out of Excel's range) or its temporary
// file fails.
using EsitoXlsx = Esito<QByteArray, Errore>;
EsitoXlsx ScriviXlsx(const CartellaLavoro &cartella);

// The display format that shows v with the given significant digits and no
// trailing zeros, as Excel writes formats ("0.0####"); "0" for integers.
QString FormatoNumero(double v, int cifre);

} // namespace Brivona
