// Tables of texts built from the values, for the widgets, the report and
// the tool alike: the value table of a curve and the ordinates at one
// period.
#pragma once

#include "formati/curvaspettro.h"
#include "numtext/fonteregionale.h"
#include "sito/calcolosito.h"
#include "sito/curventc.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Brivona {

struct TabellaTesti {
    QString didascalia; // may be empty
    QStringList intestazione;
    QList<QStringList> righe; // as many texts as the heading each
};

// The value table of a curve: the heading "", "T [s]" and "<nome> [g]";
// row i (from 1) its number, the period and the ordinate, each by
// FormatoCifre with 4 significant digits and the regional characters of
// separatori.
TabellaTesti TabellaValoriCurva(const CurvaSpettro &curva, const SeparatoriRegionali &separatori);

// The curve for the clipboard: "T [s]" TAB "<nome> [g]", then one line per
// point with the general number text (15 significant digits) and decimale
// (the regional decimal character), so that a spreadsheet of the user's
// language reads numbers; CR LF after every line.
QString TestoAppuntiCurva(const CurvaSpettro &curva, QChar decimale);

// The ordinates of the four limit states at the period T (s, 0..4) for the
// component: the heading "stato", "Se [g]", "Sd [g]" (or "Sve", "Sdv"), one
// row per state, by FormatoCifre with 4 significant digits and separatori.
// Empty rows for a T outside 0..4 or not finite.
TabellaTesti TabellaAlPeriodo(const CalcoloSito &calcolo, Componente componente, double T,
                              const SeparatoriRegionali &separatori);

} // namespace Brivona
