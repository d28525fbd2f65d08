// The spectrum as the text files that structural solvers read: CSI (SAP2000,
// ETABS, CSiBridge "From File"), Midas Gen / Civil, OpenSees (Tcl or
// openseespy), Robot, Straus7, and CSV / TSV. One function per format, from
// the curve's values to the file's bytes; nothing is written to disk here
// (ScriviFileAtomico does that).
//
// Common to every format:
// - numbers are the general number text with "." whatever the regional
//   settings, 7 significant digits for single-precision numbers and 15 for
//   double ones (CurvaSpettro::singolaPrecisione, periodiSingolaPrecisione);
// - values in g, or in m/s^2 (times AccelerazioneGravita) on request; a
//   displacement curve stays in m whatever the unit asked for;
// - the abscissa is the period in s, or the frequency f = 1/T in Hz, written
//   in ascending order. The period abscissa keeps a point at T = 0 in every
//   format; the frequency abscissa cannot hold it (f would be infinite), so
//   that point is left out and, where the format has a header, the header
//   says so and gives its value; the points of the rising branch
//   (CurvaSpettro::periodiRamo) are merged in instead, up to 100 Hz. Midas
//   and Robot read periods only: they refuse the frequency (MsgSoloPeriodi);
// - no abscissa is written twice: where two points are written alike, a
//   corner period (CurvaSpettro::angoli) is kept before a grid period, and
//   a grid period before a point of the branch; two grid points written
//   alike are a fault of the curve;
// - header texts are single lines: a line break or other control character
//   in the curve's texts becomes a blank. The program's own header words are
//   ASCII; the curve's texts are written in UTF-8 (no byte order mark);
// - lines end with LF, the CSV records with CR LF (RFC 4180); the last line
//   ends like the others and no line is blank.
#pragma once

#include "engine/altrispettri.h"
#include "formati/curvaspettro.h"
#include "numtext/errore.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace Brivona {

struct OpzioniSolutore {
    enum class Unita { G, MetriSecondo2 };
    enum class Ascissa { Periodo, Frequenza };
    enum class LinguaggioOpenSees { Tcl, Python };
    Unita unita = Unita::G;
    Ascissa ascissa = Ascissa::Periodo;
    LinguaggioOpenSees linguaggio = LinguaggioOpenSees::Tcl;
};

// The file's bytes, or a refused input (TipoErrore::Rifiuto) and no bytes:
// its message one Italian sentence naming the curve and the point ("Lo
// spettro Sd non si può scrivere: al periodo T = 0.15 s il valore non è un
// numero finito (inf)."), or for Midas and Robot over the frequency
// MsgSoloPeriodi. A curve that the engine builds is never refused: a refusal
// is a programming error of the caller, reported rather than written.
using TestoSolutore = Esito<QByteArray, Errore>;

// The refusal the curve would get written with these options (no points,
// periods and values of different lengths, a number not finite, a period
// below 0, periods not strictly ascending or two written alike), whatever
// the format; done when it can be written.
Esito<void, Errore> ControllaCurva(const CurvaSpettro &curva, const OpzioniSolutore &opzioni = {});

// The periods of CurvaSpettro::periodiRamo for a branch ending at TB (s):
// from 0.01 s up to TB, ascending, each a constant ratio of at most 1.1
// above the one before, so that a program interpolating linearly over the
// frequency stays within 0.25 % of the branch's rise; 0.01 and TB exact.
// TB alone when TB <= 0.01 s; none for TB not finite or not above 0.
std::vector<double> PeriodiRamo(double TB);

// Whether the format can be written over the frequency: Midas and Robot read
// their spectra over the period only. Their Italian refusal, naming the
// program: "Midas legge gli spettri solo in funzione del periodo: la
// frequenza come ascissa non si usa con Midas."
enum class ProgrammaSoloPeriodi { Midas, Robot };
QString MsgSoloPeriodi(ProgrammaSoloPeriodi programma);

// CSI: a header of lines beginning with "$" (what the spectrum is, the
// abscissa and the unit, the inputs), then one "abscissa value" pair per
// line with one blank between them. In "From File", choose "Period vs Value"
// or "Frequency vs Value" as the header says.
TestoSolutore TestoCsi(const CurvaSpettro &curva, const OpzioniSolutore &opzioni = {});

// Midas Gen / Civil, the spectrum text file (.sgs): *SGSw, *TITLE with the
// description, *TITLE with the inputs parted by "; " (commas inside them
// become blanks or "/") and the damping the ordinates include, so that the
// program's correction for damping is not applied again, *X-AXIS, Period
// (sec), *Y-AXIS, *UNIT&TYPE (GRAV, ACCEL for g; M, ACCEL for m/s^2; M, DISP
// for a displacement), *FLAGS, 0, 0, *DATA, one "period, value" pair per
// line, and *ENDDATA; no comment lines. Periods only.
TestoSolutore TestoMidas(const CurvaSpettro &curva, const OpzioniSolutore &opzioni = {});

// OpenSees, Tcl or Python (openseespy, imported as ops). The program takes
// the values in the model's units as they stand, so the script names the
// factor to them and applies it: g (9.80665, for values in g; the user sets
// 9806.65 for mm/s^2, 386.089 for in/s^2) or fattore (1, for values in m/s^2
// or displacements in m). Then the header as "#" comments, the lists Tn
// (periods, s) or fn (frequencies, Hz), the file's values (SaG, SaMs2 or SDm)
// and the same times the factor (Sa or SD), the tag variable tagSpettro = 1
// and a timeSeries Path over the times and the file's values with -factor
// and -useLast. A Path series is 0 beyond its last time, and some versions
// ignore -useLast with -time: every list ends with one more point at 20 s
// (at 0.05 Hz, first, over the frequency) holding the value of the last
// period, so that no mode beyond the curve gets 0. For an acceleration over
// periods the eigen, modalProperties and responseSpectrumAnalysis lines
// follow as comments, in that order, with the direction direzione; for
// frequencies or displacements a comment says why that command does not
// take them.
TestoSolutore TestoOpenSees(const CurvaSpettro &curva, const OpzioniSolutore &opzioni = {});

// Robot: one "period value" pair per line with one blank, no header.
// Periods only.
TestoSolutore TestoRobot(const CurvaSpettro &curva, const OpzioniSolutore &opzioni = {});

// Straus7: the factor versus period (or frequency) table, with its two
// header lines: "TABLE NAME: " and the description (the name when there is
// none), then "Period:[s] Factor" or "Frequency:[Hz] Factor"; then one
// "abscissa TAB factor" pair per line.
TestoSolutore TestoStraus7(const CurvaSpettro &curva, const OpzioniSolutore &opzioni = {});

// CSV (RFC 4180): the header "T_s,Sd_g" with the abscissa ("T_s" or "f_Hz")
// and the curve's name and unit ("Sd_g", "Sd_m/s2", "SDe_m"), then one
// record per point; CR LF after every record. A title with a comma, a quote
// or a line break is quoted. The ordinance curve in g over periods gives the
// bytes of TestoCsv, but for the one line where TestoCsv writes a corner and
// a grid period alike.
TestoSolutore TestoCsvCurva(const CurvaSpettro &curva, const OpzioniSolutore &opzioni = {});

// TSV: as the CSV with TAB between the columns and LF after every line; the
// ordinance curve in g over periods gives the bytes of TestoTsv, as above.
TestoSolutore TestoTsvCurva(const CurvaSpettro &curva, const OpzioniSolutore &opzioni = {});

} // namespace Brivona
