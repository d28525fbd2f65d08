// The spectrum text file: its lines and its name helpers.
// Qt Core only, shared by the document window and the command-line tool.
#pragma once

#include "engine/statospettro.h"

#include <QByteArray>
#include <QChar>
#include <QString>

namespace Brivona {

// The text before its first "."; the whole text when it has none.
QString TogliEstensione(const QString &testo);
// Every "," replaced by ".".
QString VirgolaInPunto(const QString &testo);
// A copy with the character at the 1-based position replaced; same length.
QString SostituisciCarattere(const QString &testo, int posizione, QChar carattere);

// "Spettro-Zona=1-Suolo=1-q=1,5": zone and soil as integers, q by the general
// number text with decimale (the regional decimal character).
QString IntestazioneDescrittiva(const StatoSpettro &stato, QChar decimale);

// The whole file: line 1 the name (UTF-8; a CR or LF in it becomes a blank,
// and a lone surrogate U+FFFD), "Periodo"/"Sd", then one line per
// point; the first item padded with blanks to column 15; numbers are the
// general number text with "." whatever the regional settings; CR LF after
// every line.
QByteArray TestoFileSpettro(const QString &intestazione, const StatoSpettro &stato);

} // namespace Brivona
