// The spectra of brivona-spettro beside the window's Sd file: the spectrum
// of --spettro in the form of --formato, and its ordinates at the periods of
// a list (--periodi). Qt Core only.
#pragma once

#include "numtext/errore.h"

#include "cli/fogli.h"
#include "cli/opzioni.h"
#include "engine/altrispettri.h"
#include "engine/statospettro.h"
#include "formati/curvaspettro.h"
#include "formati/formatisolutori.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace Brivona::Cli {

// The refusal of a damping outside 0.5..30 %, or no number.
inline constexpr char MsgSmorzamento[] = "Lo smorzamento deve essere un numero da 0,5 a 30 (per cento).";

// The damping of --smorzamento in percent: the whole text a number with "."
// or "," as decimal mark (as the other numbers of the command line), from
// 0.5 to 30 both included; nullopt for anything else.
std::optional<double> LeggiSmorzamento(const QString &testo);

// Line 1 of the text file on standard output. Sd keeps the window's
// descriptive name ("Spettro-Zona=1-Suolo=1-q=1,5"); the other spectra give
// their short name, the zone, the soil and, when they depend on it, the
// damping xi ("Spettro-Se-Zona=1-Suolo=1-xi=5"), numbers with the regional
// decimal character decimale.
QString IntestazioneSpettro(const StatoSpettro &stato, TipoSpettro tipo, double xi, QChar decimale);

// The text file of a spectrum other than Sd, laid out as the window's file:
// line 1 the name, then "Periodo" and the spectrum's short name ("Se"), then
// one line per point, the second item at column 15; numbers are the general
// text of the single-precision value (7 significant digits) with "."; CR LF
// after every line.
QByteArray TestoFileCurva(const QString &intestazione, const CurvaSpettro &curva);

// OpenSees is written in Python when the file's name ends in ".py" (any
// case), in Tcl otherwise and on standard output (an empty name).
OpzioniSolutore::LinguaggioOpenSees LinguaggioOpenSees(const QString &percorso);

// The bytes of the file the options ask for, for a calculated state with an
// accepted q and damping xi: the spectrum of opzioni.spettro in
// opzioni.formato with opzioni.unita and opzioni.ascissa; percorso is the
// file of -o (empty for standard output), intestazione line 1 of the text
// file. Sd in the text form is the window's file itself. A curve that
// cannot be written is a refusal with its Italian sentence and no bytes.
EsitoTesto TestoSpettro(const OpzioniTestuali &opzioni, const QString &percorso, const QString &intestazione,
                        const StatoSpettro &stato, double xi);

// At most this many bytes of a list of periods are read: 1000 periods need
// far less, and a stream without end is not read for ever.
inline constexpr qsizetype DimensioneMassimaPeriodi = 1 << 20;

// The text of --periodi: a file, or standard input for "-", read as UTF-8
// (a leading byte order mark dropped). A file that cannot be read is an
// input/output failure with the system's description; one of more than
// DimensioneMassimaPeriodi bytes is a refused input.
using TestoPeriodi = Esito<QString, Errore>;
TestoPeriodi LeggiTestoPeriodi(const QString &percorso);

// One entry of a --periodi list, "." or "," as decimal mark; a period so
// small that its line would print it as 0 (1e-300) reads as 0, which the
// list refuses as not greater than zero.
std::optional<double> LeggiPeriodoElenco(const QString &testo);

// The ordinates of the spectrum at each period of the list, read as
// LeggiPeriodi reads it with "." or "," as decimal mark: one line
// "T" TAB "value" per accepted period, in the list's order, each the general
// text of the single-precision number with decimale (the regional one),
// LF after every line; one message per refused entry, "riga 3: 'abc': non è
// un numero". Sd is the window's period box value, SpettroSd at T.
struct OrdinateElenco {
    QByteArray righe;
    QStringList rifiuti;
    bool vuoto = false; // no entry at all in the text
};
OrdinateElenco OrdinateAiPeriodi(const QString &testo, const StatoSpettro &stato, TipoSpettro tipo, double xi,
                                 QChar decimale);

} // namespace Brivona::Cli
