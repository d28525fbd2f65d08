// A record, scaled, in the time-history forms the structural solvers read.
// The values are the record's samples times the factor, in g or m/s^2, each
// with 9 significant digits ("." decimals); the times i * dt with 10. Every
// line ends with LF.
#pragma once

#include "registrazioni/registrazione.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace Brivona {

enum class FormaStoria {
    Testo,    // NAME.txt: "t a" lines
    OpenSees, // NAME.acc: one value a line; NAME.tcl: its timeSeries Path line
    Csi,      // NAME.th: "t a" lines, for a time history function from file
};

struct FileStoria {
    QString nome; // the file's name, without folder
    QByteArray contenuto;
};

// The file name a record's files take, from the name of the file it was
// read from: its base name without the extension, letters, digits, ".",
// "-" and "_" kept, anything else "_"; a name that would be empty or start
// with "." gets a leading "_".
QString NomeStoria(const QString &fileRegistrazione);

// The files of one record in a form: nome the base name (NomeStoria),
// origine the name of the file it was read from (the OpenSees script's
// comment), fattore the scale factor, ms2 the unit (false: g), etichetta the
// OpenSees series tag (>= 1). The lines of testata, each after "# ", open
// the "t a" text file and the OpenSees script (its value file holds numbers
// only); the CSI file has no header lines to skip, and gets none.
std::vector<FileStoria> FileStoriaScalata(const Registrazione &registrazione, const QString &nome,
                                          const QString &origine, double fattore, bool ms2, FormaStoria forma,
                                          int etichetta, const QStringList &testata = {});

} // namespace Brivona
