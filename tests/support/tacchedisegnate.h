// The ticks of a chart as drawn, read back by the tests.
#pragma once

#include "grafico/disposizione.h"

#include <QList>
#include <QStringList>

namespace Brivona::Prove {

// The ticks' texts, in the order drawn.
inline QStringList Testi(const QList<TaccaDisegnata> &tacche) {
    QStringList testi;
    for (const TaccaDisegnata &t : tacche) {
        testi.append(t.testo);
    }
    return testi;
}

} // namespace Brivona::Prove
