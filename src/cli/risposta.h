// brivona-spettro --risposta and --verifica: the response spectra of
// acceleration records, and the code's check of a set of them against the
// elastic spectrum of a site (--sito) or of the ordinance (-z, -s).
#pragma once

#include "cli/opzioni.h"

#include <QString>

namespace Brivona::Cli {

// The exit status of a check whose set is not compatible with the target.
inline constexpr int UscitaNonCompatibile = 3;

// Runs what opzioni.accelerogrammi asks for (Richiesto()). Returns the exit
// status: 0 done (for --verifica: the set is compatible); 3 the set is not
// compatible (the check printed all the same); 2 a refused input, a record
// file refused by its reader among them (its message on standard error,
// nothing written); 1 a file that cannot be read or written, or the hazard
// tables.
//
// --risposta prints "#" lines with each record's file, format, step,
// length, PGA, PGV, PGD, Arias intensity, 5-95 % duration and upsampling,
// then a header row and one row per period: T, one column per record, the
// mean; TSV (--formato testo or tsv) or CSV. The periods are those of
// --periodi (up to 10 s) or n + 1 equal steps from 0 to 4 s (-n, T = 0 the
// peak ground acceleration).
//
// --verifica prints the check's TSV (T, target, mean, ratio, lower bound,
// upper bound, empty where there is none) over 100 periods evenly spaced in
// log T across the range plus the target's corner periods within it, then
// an empty line and the report: the target, the range, each record with
// its factor, the rule, the count rule, the warnings and the verdict. With
// --coppie the files are taken two by two as the two horizontal components
// of one history: they share one automatic factor, and the count rule
// counts histories (an odd number of files is refused). With
// -o FOLDER (existing) the scaled records are written there too, in the
// form of --formato: testo "t a" lines (NAME.txt), opensees a value per
// line (NAME.acc) and its timeSeries Path line (NAME.tcl), csi "t a" lines
// for a time history function from file (NAME.th); in g or m/s^2 (--unita).
int EseguiRisposta(const OpzioniTestuali &opzioni, const QString &cartellaProgramma);

} // namespace Brivona::Cli
