// Where every number text of the program takes its two regional characters.
#pragma once

#include <QChar>
#include <QLocale>

namespace Brivona {

// The decimal and grouping characters of the regional settings. Only these
// two come from the settings: digits and the minus sign are always ASCII.
// migliaia is a null QChar where the settings group no digits.
struct SeparatoriRegionali {
    QChar decimale = QLatin1Char('.');
    QChar migliaia = QLatin1Char(',');
    // The settings' grouping character is the character of code 0: it is
    // written as such (migliaia stays null, which alone means "no grouping").
    bool migliaiaCodiceZero = false;
    friend bool operator==(const SeparatoriRegionali &, const SeparatoriRegionali &) = default;
};

// The one source of the regional characters. It starts from QLocale::system();
// tests set it to any locale, or to any pair of characters.
namespace FonteRegionale {
SeparatoriRegionali Correnti() noexcept;
SeparatoriRegionali DaLocale(const QLocale &locale);
void Imposta(const QLocale &locale);
void Imposta(SeparatoriRegionali separatori) noexcept;
void Ripristina(); // back to QLocale::system()
} // namespace FonteRegionale

} // namespace Brivona
