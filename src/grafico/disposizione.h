// The layout of one picture of a plot on one paint device: where the plot
// area, the tick texts, the titles and the legend go, and each curve's
// drawing in painter coordinates. What the painting draws is read from here,
// so tests and the accessibility text read the same.
#pragma once

#include "grafico/contenuto.h"
#include "grafico/mappa.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

class QPaintDevice;

namespace Brivona {

// A labelled tick as drawn: its value, text, position along its axis
// (x for the X axis, y for the Y axis) and the rectangle of its text.
struct TaccaDisegnata {
    double valore = 0.0;
    QString testo;
    double posizione = 0.0;
    QRectF rettangoloTesto;
    friend bool operator==(const TaccaDisegnata &, const TaccaDisegnata &) = default;
};

// A legend entry: the curve it names, the sample of its line and marker,
// and its text.
struct VoceLegendaDisegnata {
    int curva = 0;
    QString testo;
    QRectF campione;
    QRectF rettangoloTesto;
    friend bool operator==(const VoceLegendaDisegnata &, const VoceLegendaDisegnata &) = default;
};

// One curve as drawn: the polyline after the reduction per pixel column
// (empty without a line) and the centres of its markers, one per device
// pixel (empty without a marker), in painter coordinates.
struct Tracciato {
    QList<QPointF> linea;
    QList<QPointF> marcatori;
    friend bool operator==(const Tracciato &, const Tracciato &) = default;
};

// A text at a point of the data as drawn: its text, the point in painter
// coordinates and the rectangle of the text.
struct EtichettaDisegnata {
    QString testo;
    QPointF punto;
    QRectF rettangoloTesto;
    friend bool operator==(const EtichettaDisegnata &, const EtichettaDisegnata &) = default;
};

struct Disposizione {
    QRectF rettangolo; // the whole picture
    Mappa mappa;       // its area is the plot area, on whole device pixels
    ScaleAssi scale;
    double unita = 1.0;         // painter units per logical pixel (1/96 inch)
    double pixelPerUnita = 1.0; // device pixels per painter unit
    QFont carattere;            // tick texts and legend
    QFont carattereTitoli;      // axis titles
    QList<TaccaDisegnata> taccheX;
    QList<TaccaDisegnata> taccheY;
    QList<TaccaDisegnata> taccheY2; // the right-hand axis, empty without it
    QList<double> secondarieX;      // positions of the minor grid lines
    QList<double> secondarieY;
    QString titoloX;
    QString titoloY;
    QString titoloY2; // empty without a right-hand axis
    QRectF rettangoloTitoloX;
    QRectF rettangoloTitoloY; // the upright text's bounding rectangle
    QRectF rettangoloTitoloY2;
    QList<EtichettaDisegnata> etichette; // those whose point lies in the plot area
    QList<VoceLegendaDisegnata> legenda; // empty unless two curves or more have an entry
    std::vector<Tracciato> tracciati;    // one per curve
    ScalaColoriDisegnata scalaColori;    // empty without a visible colour scale

    const QRectF &Area() const noexcept { return mappa.Area(); }
};

// Lays the plot out in rettangolo for dispositivo. Lengths are in logical
// pixels of 1/96 inch and fonts in points, both turned into painter units
// with the device's logical resolution, so every device gets the same
// picture at its own resolution. pixelPerUnita (device pixels per painter
// unit, > 0) sets the columns a curve is reduced to.
Disposizione Disponi(const ContenutoDiagramma &contenuto, const ScaleAssi &scale, const QFont &carattere,
                     const QPaintDevice &dispositivo, const QRectF &rettangolo, double pixelPerUnita);

// A curve's drawing in a layout made by Disponi.
Tracciato Traccia(const Curva &curva, const Disposizione &disposizione);

} // namespace Brivona
