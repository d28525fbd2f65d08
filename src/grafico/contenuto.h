// What a plot shows, as a value apart from any widget or device: the two
// axes, the curves and the text of numbers.
#pragma once

#include "grafico/asse.h"
#include "grafico/curva.h"
#include "grafico/scalacolori.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <vector>

namespace Brivona {

// A short text at a point of the data, e.g. "TB" at the foot of the marker
// at TB: drawn inside the plot area, just above and right of the point.
struct EtichettaPunto {
    QPointF punto; // in data values, against the left value axis
    QString testo;
    friend bool operator==(const EtichettaPunto &, const EtichettaPunto &) = default;
};

struct ContenutoDiagramma {
    Asse asseX;
    Asse asseY{.margine = 0.04};  // room above the highest point
    Asse asseY2{.margine = 0.04}; // right-hand, for the curves with asseDestro
    bool scalaComune = false;     // one range for both linear axes
    std::vector<Curva> curve;     // drawn in this order, top layer last
    QList<EtichettaPunto> etichette;
    TestoNumero testoNumero = TestoNumeroPredefinito;
    ScalaColori scalaColori; // none unless visible
};

// The scales of the axes: the left value axis over the curves without
// asseDestro, the right one over those with it.
ScaleAssi RisolviScale(const ContenutoDiagramma &contenuto);

// The curves with a legend entry (flagged, and with a name), in order. The
// legend is drawn only when there are two or more.
QList<int> VociLegenda(const ContenutoDiagramma &contenuto);

} // namespace Brivona
