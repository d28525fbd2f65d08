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
//   says so and gives its value;
// - header texts are single lines: a line break or other control character
//   in the curve's texts becomes a blank. The program's own header words are
//   ASCII; the curve's texts are written in UTF-8 (no byte order mark);
// - lines end with LF, the CSV records with CR LF (RFC 4180); the last line
//   ends like the others and no line is blank.
#pragma once

#include "engine/altrispettri.h"
#include "spettro/curvaspettro.h"

#include <QByteArray>

namespace Brivona {

struct OpzioniSolutore {
    enum class Unita { G, MetriSecondo2 };
    enum class Ascissa { Periodo, Frequenza };
    enum class LinguaggioOpenSees { Tcl, Python };
    Unita unita = Unita::G;
    Ascissa ascissa = Ascissa::Periodo;
    LinguaggioOpenSees linguaggio = LinguaggioOpenSees::Tcl;
};

// Why a curve is refused. A curve that the engine builds has none of these:
// they are programming errors of the caller, reported rather than written.
enum class DifettoCurva {
    Nessuno,
    SenzaPunti,          // no point, or with the frequency abscissa only T = 0
    LunghezzeDiverse,    // periodi and valori of different lengths
    NonFinita,           // a period or value (or one derived for the file) not finite
    PeriodoNegativo,     // a period below 0
    PeriodiNonCrescenti, // periods not strictly ascending
};

// The first fault of the curve as the file would be written with these
// options, Nessuno when it can be written.
DifettoCurva ControllaCurva(const CurvaSpettro &curva, const OpzioniSolutore &opzioni = {});

// The file's bytes, or a refusal: no bytes and the fault.
struct TestoSolutore {
    QByteArray testo;
    DifettoCurva difetto = DifettoCurva::Nessuno;
    bool ok() const noexcept { return difetto == DifettoCurva::Nessuno; }
};

// CSI: a header of lines beginning with "$" (what the spectrum is, the
// abscissa and the unit, the inputs), then one "abscissa value" pair per
// line with one blank between them. In "From File", choose "Period vs Value"
// or "Frequency vs Value" as the header says.
TestoSolutore TestoCsi(const CurvaSpettro &curva, const OpzioniSolutore &opzioni = {});

// Midas Gen / Civil: the header as comment lines beginning with ";", then
// *TITLE (the description), *X-AXIS, *Y-AXIS, *UNIT&TYPE (GRAV, ACCEL for g;
// M, ACCEL for m/s^2; M, DISP for a displacement), *FLAGS, 0, 0, *DATA, one
// "abscissa, value" pair per line, and *ENDDATA.
TestoSolutore TestoMidas(const CurvaSpettro &curva, const OpzioniSolutore &opzioni = {});

// OpenSees, Tcl or Python (openseespy, imported as ops): the header as "#"
// comments, the lists Tn (periods, s) or fn (frequencies, Hz) and Sa
// (accelerations in the model's units, g or m/s^2) or SD (displacements, m),
// the tag variable tagSpettro = 1 and a timeSeries Path over the two lists.
// For an acceleration over periods, the responseSpectrumAnalysis line that
// uses the lists follows as a comment: it belongs after the model's eigen
// analysis, with the direction dir; for frequencies or displacements a
// comment says why that command does not take them.
TestoSolutore TestoOpenSees(const CurvaSpettro &curva, const OpzioniSolutore &opzioni = {});

// Robot: one "abscissa value" pair per line with one blank, no header.
TestoSolutore TestoRobot(const CurvaSpettro &curva, const OpzioniSolutore &opzioni = {});

// Straus7: the factor versus period (or frequency) table, one
// "abscissa TAB factor" pair per line, no header.
TestoSolutore TestoStraus7(const CurvaSpettro &curva, const OpzioniSolutore &opzioni = {});

// CSV (RFC 4180): the header "T_s,Sd_g" with the abscissa ("T_s" or "f_Hz")
// and the curve's name and unit ("Sd_g", "Sd_m/s2", "SDe_m"), then one
// record per point; CR LF after every record. A title with a comma, a quote
// or a line break is quoted. The ordinance curve in g over periods gives the
// same bytes as TestoCsv.
TestoSolutore TestoCsvCurva(const CurvaSpettro &curva, const OpzioniSolutore &opzioni = {});

// TSV: as the CSV with TAB between the columns and LF after every line; the
// ordinance curve in g over periods gives the same bytes as TestoTsv.
TestoSolutore TestoTsvCurva(const CurvaSpettro &curva, const OpzioniSolutore &opzioni = {});

} // namespace Brivona
