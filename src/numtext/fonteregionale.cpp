#include "numtext/fonteregionale.h"

namespace Brivona {

namespace {

// QLocale::system() is not cheap: the characters are taken once and kept.
SeparatoriRegionali &Cache() noexcept {
    static SeparatoriRegionali separatori = FonteRegionale::DaLocale(QLocale::system());
    return separatori;
}

} // namespace

namespace FonteRegionale {

SeparatoriRegionali Correnti() noexcept {
    return Cache();
}

SeparatoriRegionali DaLocale(const QLocale &locale) {
    SeparatoriRegionali separatori;
    const QString decimale = locale.decimalPoint();
    separatori.decimale = decimale.isEmpty() ? QLatin1Char('.') : decimale.front();
    // Only the first character of each regional text counts; an empty
    // grouping text means the settings group no digits.
    const QString migliaia = locale.groupSeparator();
    separatori.migliaia = migliaia.isEmpty() ? QChar() : migliaia.front();
    separatori.migliaiaCodiceZero = !migliaia.isEmpty() && migliaia.front().isNull();
    return separatori;
}

void Imposta(const QLocale &locale) {
    Cache() = DaLocale(locale);
}

void Imposta(SeparatoriRegionali separatori) noexcept {
    Cache() = separatori;
}

void Ripristina() {
    Cache() = DaLocale(QLocale::system());
}

} // namespace FonteRegionale

} // namespace Brivona
