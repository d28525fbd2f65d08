// The accessible description of a plot: what a screen reader says about
// the curves instead of showing them.
#pragma once

#include "grafico/contenuto.h"

#include <QString>

namespace Brivona {

// valore with three significant digits and no trailing zero after the
// decimal point (DecimaliBrevi), written by testo: 0.58333 "0.583", 0.15
// "0.15", 4 "4", 1234.56 "1235".
QString TestoBreve(double valore, const TestoNumero &testo);

// One sentence per curve with a name, in order: its range along X and its
// largest Y with where it is reached, numbers by TestoBreve with the
// contents' number text and each axis's unit, e.g.
// "Sd(T) da 0 a 4 s, massimo 0,583 g tra 0,15 e 0,4 s." or
// "... massimo 1 g a 2 s." where one X reaches it, "Tb a 0,15 s, ..." for
// a curve at one X only, and
// "Sd(T): nessun punto." for a curve without points with finite coordinates.
// Sentences are joined by a blank; empty when no curve has a name.
QString DescrizionePredefinita(const ContenutoDiagramma &contenuto);

} // namespace Brivona
