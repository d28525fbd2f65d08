// The CSV of a table in the form a spreadsheet opens with the regional
// settings: where the decimal mark is ",", fields parted by ";" (the list
// separator Excel and LibreOffice use there), otherwise by ","; numbers with
// the regional decimal mark; UTF-8 with a byte order mark, so that Excel
// reads the accents; CR LF after every record.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QStringList>

namespace Brivona {

// The same header and records as an RFC 4180 CSV with "." decimals (the
// program's "csv" form), rewritten: a field that is a plain decimal number
// takes the regional mark, every other field stays as it is; a field that
// holds the separator, a quote or a line break is quoted.
QByteArray CsvRegionale(const QByteArray &csv, QChar decimale);

// The records of an RFC 4180 text (UTF-8, CR LF or LF), each the list of its
// fields with their quotes taken off.
QList<QStringList> RecordCsv(const QByteArray &csv);

// True for a field that is a plain decimal number with "." ("0.35",
// "-1.5e-05"), as the program's own CSV writes numbers.
bool CampoNumerico(const QString &campo);

} // namespace Brivona
