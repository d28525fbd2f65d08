// The curve as text for other programs: the clipboard table for
// spreadsheets, CSV and TSV. Qt Core only, shared by the document window and
// the command-line tool.
#pragma once

#include "engine/statospettro.h"
#include "formati/sceltaspettri.h"
#include "formati/tabellanumeri.h"

#include <QByteArray>
#include <QString>

namespace Brivona {

// The value table for the clipboard: the header "T [s]" TAB "Sd [g]", then
// one line per point, period TAB ordinate, each the general number text of
// the single-precision value (up to 7 significant digits) with the regional
// decimal character decimale, so that a spreadsheet of the user's language
// reads them as numbers. Every line ends with CR LF, the last one included.
QString TestoTabellaAppunti(const StatoSpettro &stato, QChar decimale);

// RFC 4180: the header "T_s,Sd_g", one record per point, fields separated by
// "," and numbers as the general number text with "." whatever the regional
// settings (no field ever needs quoting); every record ends with CR LF.
QByteArray TestoCsv(const StatoSpettro &stato);

// Two tab-separated columns: the header "T_s" TAB "Sd_g", then one line per
// point with the same numbers as the CSV; every line ends with LF.
QByteArray TestoTsv(const StatoSpettro &stato);

// The same three tables with the window's other spectra as further columns
// after Sd, in the order given: titled with the spectrum's name and unit
// ("Se [g]" on the clipboard, "Se_g" in CSV and TSV, "SDe [m]", "SDe_m"),
// each value the general text of the double rounded to single precision (7
// significant digits), with the same decimal character as the row's
// period. A column holds one value per point; a missing one leaves its
// field empty. Without columns, the bytes of the forms above.
QString TestoTabellaAppunti(const StatoSpettro &stato, const std::vector<ColonnaSpettro> &altre,
                            QChar decimale);
QByteArray TestoCsv(const StatoSpettro &stato, const std::vector<ColonnaSpettro> &altre);
QByteArray TestoTsv(const StatoSpettro &stato, const std::vector<ColonnaSpettro> &altre);

// The table those three texts are written from: T and Sd (single
// precision, NumPunti rows), then the columns given.
TabellaNumeri TabellaOrdinanza(const StatoSpettro &stato, const std::vector<ColonnaSpettro> &altre);

} // namespace Brivona
