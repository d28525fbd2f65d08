// The period, frequency and circular-frequency boxes: what they and the Sd box
// hold after a positive number is entered in one of them. Qt Core only, so
// the document window and the command-line tool share the one arithmetic.
#pragma once

#include "engine/statospettro.h"
#include "numtext/fonteregionale.h"

#include <QString>

namespace Brivona {

// Box indices, as the window's txtT(0..2).
enum IndicePeriodo : int { CasellaPeriodo = 0, CasellaFrequenza = 1, CasellaPulsazione = 2 };

// pi and 2 pi as the boxes use them, double precision.
inline constexpr double PiGreco = 3.14159265358979;
inline constexpr double DuePiGreco = 2.0 * PiGreco; // 6.28318530717958

// Texts of txtT(0) period (s), txtT(1) frequency (Hz), txtT(2) circular
// frequency (rad/s) and txtSd (g).
struct TestiPeriodo {
    QString t, f, w, sd;
    // The value was accepted: T holds the new period (single precision) and
    // the two boxes other than the typed one hold their new texts. The typed
    // box keeps the user's own text, so its entry here is always null.
    bool accettato = false;
    float T = 0.0f;
};

// The update after `valore` is entered in box `indice`. The value is taken in
// single precision, as the box's reading is stored. Accepted when it is
// positive and finite and so are the period and frequency derived from it
// (a denormal period gives an infinite frequency, and the other way round). Then:
//   period:     f = 1/T single;  w = (2 pi) f double
//   frequency:  T = 1/f single;  w = (2 pi) f double
//   circular:   f = w / (2 pi) double;  T = 1/f rounded to single
// each box written by FormatoDecimali(4, value in its own precision).
// Refused: accettato false, every box text null, T = stato.T.
// sd is FormatoCifre(3, SpettroSd(T)) at the new T, or at stato.T when the
// value is refused: the Sd box is rewritten in either case. It is null when
// stato.q is not an accepted structure factor (SpettroSd cannot run then).
// stato itself is not changed: the caller stores T when accettato.
// The texts carry the regional characters of separatori.
TestiPeriodo CalcolaTestiPeriodo(const StatoSpettro &stato, int indice, double valore,
                                 const SeparatoriRegionali &separatori);

} // namespace Brivona
