// Number text: the general number text, the pattern formatter, and the two
// display formatters. The regional characters come from the caller (a
// window's environment, the tool's settings read at start); digits and the
// minus sign are always ASCII.
#pragma once

#include "numtext/fonteregionale.h"

#include <QString>
#include <QStringView>
#include <cstdint>

namespace Brivona {

// General number text: rounded (half to even, on the exact binary value) to 7
// significant digits for a float, 15 for a double; trailing fraction zeros
// dropped; no grouping; "0" before the separator below 1; "-" for negatives.
// Exponent form ("1E+15", "1,5E-07") when the decimal exponent of the rounded
// value is below -4 or at least the digit count. Infinities and NaN give
// "inf", "-inf" and "nan". decimale is the decimal character: the regional
// one, or "." for the files of other programs.
QString TestoGenerale(float valore, QChar decimale);
QString TestoGenerale(double valore, QChar decimale);
// A whole number has no regional character.
QString TestoGenerale(int valore);
// A fraction is never written without its decimal character (nor cut to a
// whole number by the conversion to int).
QString TestoGenerale(float valore) = delete;
QString TestoGenerale(double valore) = delete;

// The longest general text of a float ("-0,0001234567").
inline constexpr int LunghezzaMassimaTestoFloat = 14;
// The same text as TestoGenerale(valore, decimale) for a float and an ASCII
// decimal character, written as bytes at destinazione (room for
// LunghezzaMassimaTestoFloat bytes); returns one past its last byte. For
// long number columns: no string is created.
char *TestoGenerale(char *destinazione, float valore, char decimale) noexcept;

// Pattern formatter: integer part of '#'/'0' placeholders with ',' asking for
// grouping by three, optionally '.' and a fraction of '0' (always shown) and
// '#' (shown when not zero) placeholders: "#,##0", "#,##0.000", "#,##0.###",
// "#,#", "#,#.#". Rounded to the last place shown, halves away from zero on
// the exact binary value. A pattern with '.' keeps the decimal separator even
// when no fraction digit is left ("12,"). A ',' anywhere in the integer part
// asks for grouping; other characters are not understood and are ignored.
// Integer digits are shown only from the first '0' placeholder on: "#,#"
// writes nothing for 0. A negative value gets "-" even when it rounds to zero
// ("-0"). A null grouping character writes no grouping.
QString FormatoModello(double valore, QStringView modello, SeparatoriRegionali separatori);

// Base-10 logarithm; exactly -20 for any value below 1e-20.
double Logaritmo10(double valore) noexcept;

// count significant digits (count >= 1; a smaller count is taken as giving
// no decimals); " " before a non-negative result. Non-finite values give
// " inf", "-inf", " nan".
QString FormatoCifre(std::int16_t cifre, double valore, SeparatoriRegionali separatori);

// At most count digits, the integer part never cut; the general text of the
// value's own precision decides the digit counts.
QString FormatoDecimali(std::int16_t cifre, float valore, SeparatoriRegionali separatori);
QString FormatoDecimali(std::int16_t cifre, double valore, SeparatoriRegionali separatori);

} // namespace Brivona
