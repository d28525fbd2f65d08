// Pins the regional settings for one test, and puts the machine's back
// afterwards.
#pragma once

#include "numtext/fonteregionale.h"

#include <QLocale>
#include <QString>

namespace Brivona::Prove {

// A real locale by name (it_IT, en_US, C, fr_FR, de_CH, es_ES, ar_EG), or one
// of the made-up settings no locale gives:
//   "uguali"  grouping character equal to the decimal one (",", ",");
//   "senza"   no grouping character at all (".", none);
//   "zero"    a grouping character of code 0 (".", U+0000).
inline SeparatoriRegionali Fonte(const QString &nome) {
    if (nome == QLatin1String("uguali"))
        return {QLatin1Char(','), QLatin1Char(','), false};
    if (nome == QLatin1String("senza"))
        return {QLatin1Char('.'), QChar(), false};
    if (nome == QLatin1String("zero"))
        return {QLatin1Char('.'), QChar(), true};
    return FonteRegionale::DaLocale(QLocale(nome));
}

class RegionaliFissate {
public:
    explicit RegionaliFissate(const QString &nome) : RegionaliFissate(Fonte(nome)) {}
    explicit RegionaliFissate(SeparatoriRegionali fissati) : separatori(fissati) {
        FonteRegionale::Imposta(separatori);
    }
    ~RegionaliFissate() { FonteRegionale::Ripristina(); }
    RegionaliFissate(const RegionaliFissate &) = delete;
    RegionaliFissate &operator=(const RegionaliFissate &) = delete;

    const SeparatoriRegionali separatori; // the characters in force
};

} // namespace Brivona::Prove
