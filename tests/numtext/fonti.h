// Shared by the number-text tests: named regional sources and an exact view
// of a double.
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

// Pins the regional source for one test function, and puts the machine's
// back afterwards.
class FonteFissata {
public:
    explicit FonteFissata(const QString &nome) { FonteRegionale::Imposta(Fonte(nome)); }
    ~FonteFissata() { FonteRegionale::Ripristina(); }
    FonteFissata(const FonteFissata &) = delete;
    FonteFissata &operator=(const FonteFissata &) = delete;
};

// Distinct doubles give distinct texts (17 digits round-trip, "-0" stays).
inline QString Esatto(double valore) {
    return QString::number(valore, 'g', 17);
}

} // namespace Brivona::Prove
