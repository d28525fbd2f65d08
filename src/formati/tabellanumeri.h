// The value table of a window as a plain value: the period column and one
// column per spectrum shown, each with its name and unit, and the texts the
// clipboard, CSV and TSV take from it. Every window's table goes through
// these texts, so a spreadsheet reads the tables of all windows alike.
#pragma once

#include "formati/curvaspettro.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <functional>
#include <vector>

namespace Brivona {

struct ColonnaNumeri {
    QString nome;  // "T", "Sd", "Se", "SDe", ...
    QString unita; // "s", "g", "m"
    // How the numbers are written: the general text of the value rounded to
    // single precision (7 significant digits) or of the double (15).
    bool singolaPrecisione = true;
    std::vector<double> valori;
};

// The first column is the abscissa (the periods): it gives the number of
// rows. A shorter column leaves its fields empty in the rows it lacks.
struct TabellaNumeri {
    std::vector<ColonnaNumeri> colonne;
    // How every number is written, when the table has a rule of its own
    // (the periods' table: plain notation); empty: by each column's
    // precision.
    std::function<QString(double valore, QChar decimale)> testoNumero;
    std::size_t Righe() const noexcept { return colonne.empty() ? 0 : colonne.front().valori.size(); }
};

// The table of curves on the same periods: "T [s]" from the first curve's
// periods, then each curve's values under its name, in g or m, written with
// the precision each curve's flags give.
TabellaNumeri TabellaDiCurve(const std::vector<CurvaSpettro> &curve);

// For the clipboard: the header "T [s]" TAB "Sd [g]" ..., then one line per
// row, each number with the decimal character given (the regional one, so
// that a spreadsheet of the user's language reads numbers). Every line ends
// with CR LF, the last one included.
QString TestoAppuntiTabella(const TabellaNumeri &tabella, QChar decimale);
// RFC 4180: the header "T_s,Sd_g" ..., one record per row, "." decimals (no
// field ever needs quoting); every record ends with CR LF.
QByteArray TestoCsvTabella(const TabellaNumeri &tabella);
// Tab-separated: the header "T_s" TAB "Sd_g" ..., the numbers of the CSV;
// every line ends with LF.
QByteArray TestoTsvTabella(const TabellaNumeri &tabella);

} // namespace Brivona
