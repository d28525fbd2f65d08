// What a plot shows, as a value apart from any widget or device: the two
// axes, the curves and the text of numbers.
#pragma once

#include "grafico/asse.h"
#include "grafico/curva.h"
#include "grafico/scalacolori.h"

#include <QList>
#include <vector>

namespace Brivona {

struct ContenutoDiagramma {
    Asse asseX;
    Asse asseY{.margine = 0.04}; // room above the highest point
    bool scalaComune = false;    // one range for both linear axes
    std::vector<Curva> curve;    // drawn in this order, top layer last
    TestoNumero testoNumero = TestoNumeroPredefinito;
    ScalaColori scalaColori; // none unless visible
};

// The scales of both axes over the extent of every curve.
ScaleAssi RisolviScale(const ContenutoDiagramma &contenuto);

// The curves with a legend entry (flagged, and with a name), in order. The
// legend is drawn only when there are two or more.
QList<int> VociLegenda(const ContenutoDiagramma &contenuto);

} // namespace Brivona
