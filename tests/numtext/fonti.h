// Shared by the number-text tests: an exact view of a double (the named
// regional settings are in support/regionalifissate.h).
#pragma once

#include "support/regionalifissate.h"

#include <QString>

namespace Brivona::Prove {

// Distinct doubles give distinct texts (17 digits round-trip, "-0" stays).
inline QString Esatto(double valore) {
    return QString::number(valore, 'g', 17);
}

} // namespace Brivona::Prove
