// A colour scale for points coloured by their value (a map's grid nodes):
// equal classes from the least to the largest value, drawn as a bar in the
// top right corner of the plot area with the classes' limits beside it.
#pragma once

#include "grafico/asse.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class QPaintDevice;
class QPainter;

namespace Brivona {

struct ScalaColori {
    QString titolo; // above the bar ("ag SLV [g]")
    double minimo = 0.0;
    double massimo = 1.0;
    QList<QColor> colori; // one per class, from minimo up
    // Drawn only with a class or more over a range that is not empty.
    bool Visibile() const noexcept { return !colori.isEmpty() && minimo < massimo; }
    friend bool operator==(const ScalaColori &, const ScalaColori &) = default;
};

// classi equal classes over minimo..massimo (classi >= 1), coloured from
// pale yellow through red to dark purple.
ScalaColori ScalaGialloRosso(QString titolo, double minimo, double massimo, int classi);

// The class of a value (values outside the range take the end classes), or
// -1 for a scale that is not visible or a value that is not finite.
int ClasseDelValore(const ScalaColori &scala, double valore) noexcept;

// A limit of a class as drawn: its value, its text and the text's rectangle.
struct LimiteDisegnato {
    double valore = 0.0;
    QString testo;
    QRectF rettangolo;
    friend bool operator==(const LimiteDisegnato &, const LimiteDisegnato &) = default;
};

// The bar as drawn: the title, a rectangle per class (the first at the
// bottom) and the limits' texts, in painter coordinates (where a class is
// lower than a line of text, every k-th limit, k dividing the classes, so
// that both ends keep theirs); empty for a scale that is not visible.
struct ScalaColoriDisegnata {
    QString titolo;
    QRectF rettangoloTitolo;
    QList<QRectF> classi;
    QList<LimiteDisegnato> limiti;
    QRectF sfondo; // the white panel under all of it
    friend bool operator==(const ScalaColoriDisegnata &, const ScalaColoriDisegnata &) = default;
};

// The bar in the top right corner of area; unita is painter units per
// logical pixel, carattere the plot's font for dispositivo, the limits
// written by testo with the decimals the classes' width needs.
ScalaColoriDisegnata DisponiScalaColori(const ScalaColori &scala, const QRectF &area, double unita,
                                        const QFont &carattere, const QPaintDevice &dispositivo,
                                        const TestoNumero &testo);

// Paints a bar laid out by DisponiScalaColori; the painter's state is left
// as it was.
void DipingiScalaColori(QPainter &painter, const ScalaColori &scala, const ScalaColoriDisegnata &disegno,
                        const QFont &carattere, double unita);

} // namespace Brivona
