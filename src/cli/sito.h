// brivona-spettro --sito and --siti: the site spectra of the current code
// (NTC 2018) from the command line, with the outputs the ordinance's
// spectrum has: the spectrum file or a format for another program, the
// value table, the ordinates at one period, and the limit states' table
// with the report (--parametri).
#pragma once

#include "cli/opzioni.h"
#include "sito/calcolosito.h"
#include "sito/filesito.h"
#include "sito/formatisito.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace Brivona::Cli {

// Runs the site spectra the options ask for (opzioni.sito.Richiesto());
// the hazard tables are looked for from the executable's folder
// (CartelleDatiNtc). Returns the exit status: 0 done; 2 a refused input
// (its message on standard error, nothing written); 1 the tables cannot be
// read or a file cannot be written.
//
// --siti FILE reads "name lat lon" lines (UTF-8; the last two words are the
// angles, everything before them the name; blank lines and lines starting
// with "#" are skipped). Every site is computed before anything is written.
// Each one's output goes to standard output after a line "# name", or with
// -o FOLDER to the file "name.ext" in that existing folder (characters other
// than letters, digits, ".", "-" and "_" become "_"; two sites may not
// share a file; OpenSees in Tcl). All outputs are written as one job
// (ScriviUscite). --periodi gives, for each accepted period of the list up to
// 4 s, the value the curve shows (Sd, or Se with --elastico, of the
// component): refused entries go to standard error and the exit status is 2.
//
// --dati FILE.sito (filesito.h) gives every input a site option takes; an
// option given beside it wins over the file's value. A file that cannot be
// read exits with 1, one refused with 2, its message naming the line.
int EseguiSito(const OpzioniTestuali &opzioni, const QString &cartellaProgramma);

// Puts the saved site's inputs into the options not given on the command
// line (opzioni.sito.date): the coordinates when neither --sito nor --siti
// names a site, soil, q, intervals, damping, datum, VN, class, topography,
// the state of the files, qv, the island group, the vertical component and
// the elastic spectrum (those two only switch on), and the "VR minimo 35
// anni" option, which has no option of its own. Returns the file's q of SLD
// when q was not given, for that state's own q.
std::optional<double> ApplicaFileSito(const SitoSalvato &sito, OpzioniTestuali &opzioni);

// The site's format of a --formato value for the file percorso (empty for
// standard output): OpenSees in Python when its name ends in ".py", as for
// the ordinance's spectrum (LinguaggioOpenSees).
FormatoSito FormatoDelFile(Formato formato, const QString &percorso);

// The site of --sito and its limit state (--stato) for the check of a set
// of records: the same inputs and refusals as EseguiSito, or the message
// and the exit status (2 a refused input, 1 the tables cannot be read).
struct SitoVerifica {
    CalcoloSito calcolo;
    Ntc::StatoLimite stato;
};
std::variant<SitoVerifica, std::pair<QString, int>> SitoPerVerifica(const OpzioniTestuali &opzioni,
                                                                    const QString &cartellaProgramma);

} // namespace Brivona::Cli
