// Reading the numbers the user types. Each reader takes the regional
// characters as a value (SeparatoriRegionali) from its caller. The readers differ in how much of the
// text must be a number and which characters they accept:
// - ValoreNumerico: the leading number of the text, after every grouping
//   character is removed and the first decimal character read as the point;
//   whatever follows is ignored, and a text with no number reads as 0 (the
//   structure factor and the period boxes);
// - LetturaNumerica: the leading number with "." as its point and no
//   regional character at all;
// - NumeroRegionaleCompleto: the whole text must be one number in the
//   regional form, as the platform's own locale-aware conversion reads it
//   (the interval box);
// - InteroRegionale: the same for a 16-bit whole number, grouping only in
//   the integer part (the string-table numbers of the window texts);
// - NumeroConPuntoOVirgola: the whole text a number with "." or "," as its
//   point and no grouping, whatever the regional settings (the command line).
#pragma once

#include "numtext/fonteregionale.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace Brivona {

// A typed number in the regional format: every thousands character removed,
// the first decimal character read as the point, then LetturaNumerica. Text
// that is no number gives 0. A number too large for a double gives
// +/-infinity: callers refuse non-finite values, none is ever stored. With a
// null character in separatori, no character plays that part.
double ValoreNumerico(const QString &testo, const SeparatoriRegionali &separatori);
// Its regional text form, read back.
double ValoreNumerico(double numero, const SeparatoriRegionali &separatori);
// A null variant is replaced by the empty text; otherwise its text is read.
double ValoreNumerico(QVariant &valore, const SeparatoriRegionali &separatori);

// The text without the character at the 1-based position (1 <= posizione <=
// length); a position outside the text leaves it unchanged.
QString TogliCarattere(const QString &testo, int posizione);

// Locale-independent reading of a leading number: blanks, tabs and line feeds
// ignored anywhere; sign, digits, at most one ".", exponent with E or D; the
// first other character ends it; 0 when nothing reads as a number. Overflow
// gives +/-infinity, underflow 0; a zero result is always +0. Correctly
// rounded, linear in the length of the text, never throws.
double LetturaNumerica(QStringView testo) noexcept;

// The whole text as one regional number: blanks around it ignored, every
// grouping character dropped (a plain blank too where the grouping
// character is a no-break space), the decimal character as the point, an
// optional sign and exponent. Anything else in the text, or no text at all,
// reads as no number.
std::optional<double> NumeroRegionaleCompleto(const QString &testo, const SeparatoriRegionali &separatori);

// The regional text-to-integer conversion: blanks around the number, an
// optional sign, digits with the grouping character anywhere in the integer
// part after a digit, the decimal character, an optional exponent; the value
// rounded half to even to a 16-bit integer. Any other text, or a value
// outside the 16-bit range, fails (empty, "-", "&File").
std::optional<std::int16_t> InteroRegionale(const QString &testo, const SeparatoriRegionali &separatori);

// A double to the nearest 16-bit integer, halves to the even neighbour;
// nullopt outside the range.
std::optional<std::int16_t> ArrotondaIntero16(double valore);

// The whole text: an optional sign, digits with "." or "," as the decimal
// mark (no grouping), an optional exponent (e or E, optional sign, digits).
// Finite and within double range, else nullopt.
std::optional<double> NumeroConPuntoOVirgola(const QString &testo);

} // namespace Brivona
