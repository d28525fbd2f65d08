// Round scales of a linear value axis and the ticks of a logarithmic one.
// Pure values: nothing here knows about pixels.
#pragma once

#include <QList>

namespace Brivona {

// A linear axis from minimo to massimo in steps of passo (1, 2, 2.5 or 5
// times a power of ten); tacche counts the ticks with both ends; decimali is
// the count of digits after the decimal point every tick text needs.
struct Scala {
    double minimo = 0.0;
    double massimo = 1.0;
    double passo = 0.2;
    int tacche = 6;
    int decimali = 1;
    friend bool operator==(const Scala &, const Scala &) = default;
};

// The round scale over lo..hi: the smallest step of the 1, 2, 2.5, 5 series
// not below (hi - lo) / 7, the ends on multiples of it (about four to eight
// ticks). An empty or reversed range (hi <= lo) is widened to lo + 1 when lo
// is 0, else by a tenth of |lo|; a non-finite end gives 0..1 in steps of 0.2.
Scala ScalaRotonda(double lo, double hi);

// One labelled tick: its value and the decimals its text is written with.
struct Tacca {
    double valore = 0.0;
    int decimali = 0;
    friend bool operator==(const Tacca &, const Tacca &) = default;
};

// The labelled ticks of an axis, ascending, and the unlabelled ones between
// them (the minor grid).
struct TaccheAsse {
    QList<Tacca> principali;
    QList<double> secondarie;
    friend bool operator==(const TaccheAsse &, const TaccheAsse &) = default;
};

// A tick at every step of the scale, all with the scale's decimals (an
// exact 0 where the multiple is 0, never -0), and one minor tick halfway
// between each two.
TaccheAsse TaccheLineari(const Scala &scala);

// The ticks at multiples of scala.passo lying within minimo..massimo (with a
// relative slack of 1e-9 at the ends), for an axis whose ends are given by
// the owner rather than rounded. Minor ticks halfway between, inside the range.
TaccheAsse TaccheLineari(const Scala &scala, double minimo, double massimo);

// The fewest decimals that write valore rounded to three significant
// digits: 0.58333 3 ("0.583"), 0.15 2, 0.5 1, 4 0, 0.0625 4; never more
// than 15, and 0 for 0, values from 10^15 on (the integer part is never
// cut) and values that are not finite.
int DecimaliBrevi(double valore);

// A logarithmic axis from minimo to massimo (both > 0): labelled ticks at
// 1, 2 and 5 times the powers of ten within the range (0.01, 0.02, 0.05,
// 0.1, 0.2, 0.5, 1, 2 ...) with DecimaliBrevi, and minor ticks at the other
// whole multiples of each decade (0.03, 0.04, 0.06 ... 0.09, 0.3 ...) inside
// the range. A range with no labelled tick inside gets its two ends as
// ticks. An invalid range (not finite, minimo <= 0 or massimo <= minimo)
// gets no ticks.
TaccheAsse TaccheLogaritmiche(double minimo, double massimo);

} // namespace Brivona
