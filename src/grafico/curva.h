// A curve of the plot: its name, look and points, and the reduction of a
// long polyline to what the pixel columns can show.
#pragma once

#include "grafico/asse.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <Qt>

namespace Brivona {

// The point shapes; outlined shapes are white inside.
enum class FormaMarcatore { Nessuna, Cerchio, Quadrato, Rombo, Triangolo, Stella };

// dimensione is the shape's width in logical pixels (1/96 inch); 0 or less
// draws none.
struct Marcatore {
    FormaMarcatore forma = FormaMarcatore::Nessuna;
    bool pieno = true;
    double dimensione = 0.0;
    bool Visibile() const noexcept { return forma != FormaMarcatore::Nessuna && dimensione > 0.0; }
    friend bool operator==(const Marcatore &, const Marcatore &) = default;
};

// The line (Qt::NoPen draws none) with its width in logical pixels, and the
// marker drawn at every point.
struct AspettoCurva {
    QColor colore = Qt::black;
    Qt::PenStyle tratto = Qt::SolidLine;
    double spessore = 1.0;
    Marcatore marcatore;
    bool LineaVisibile() const noexcept { return tratto != Qt::NoPen && spessore > 0.0; }
    friend bool operator==(const AspettoCurva &, const AspettoCurva &) = default;
};

// Where the data of a curve lie, over the points whose two coordinates are
// finite: the extent along each axis, and the least and the largest x among
// the points that reach the largest y.
struct EstensioneCurva {
    Intervallo x;
    Intervallo y;
    double xMassimoDa = 0.0;
    double xMassimoA = 0.0;
    qsizetype puntiFiniti = 0;
    friend bool operator==(const EstensioneCurva &, const EstensioneCurva &) = default;
};

// A value: the points are kept whole, in their order along the line; only
// the drawing reduces them. Points with a non-finite coordinate are left out
// of the drawing and of the extent (the line joins their neighbours).
class Curva {
public:
    Curva() = default;
    explicit Curva(QString nome, AspettoCurva aspetto = {}, QList<QPointF> punti = {});

    QString nome; // in the legend and the accessible description
    AspettoCurva aspetto;
    bool inLegenda = false; // has a legend entry (when it has a name)
    // Drawn in the plot's top layer: a change of this curve alone repaints
    // over a picture of everything else kept from the last paint.
    bool sovrapposta = false;
    // Drawn against the right-hand value axis (ContenutoDiagramma::asseY2)
    // instead of the left one: a quantity in another unit.
    bool asseDestro = false;

    void ImpostaPunti(QList<QPointF> punti);
    const QList<QPointF> &Punti() const noexcept { return m_punti; }
    const EstensioneCurva &Estensione() const noexcept { return m_estensione; }

    friend bool operator==(const Curva &, const Curva &) = default;

private:
    QList<QPointF> m_punti;
    EstensioneCurva m_estensione;
};

// Reduces a polyline given in pixels to what pixel columns can show. Column
// c covers x from sinistra + c * larghezza up to the next one, for c from 0
// to colonne - 1; points left and right of them make two more groups. Each
// run of consecutive points in one column keeps its first, lowest, highest
// and last point, in their order along the line, a point repeated next to
// itself once; a run of at most four points stays whole. The line drawn through the result covers the same
// pixels as the whole polyline, column by column.
class RiduttoreColonne {
public:
    RiduttoreColonne(double sinistra, double larghezza, int colonne, QList<QPointF> &uscita);
    void Aggiungi(QPointF punto);
    void Chiudi(); // hands over the last run; call once, after the last point

private:
    int Colonna(double x) const noexcept;
    void ChiudiGruppo();

    double m_sinistra;
    double m_scala;
    int m_colonne;
    QList<QPointF> &m_uscita;
    int m_corrente = 0;
    qsizetype m_conteggio = 0; // points in the current run
    qsizetype m_indiceMinimo = 0;
    qsizetype m_indiceMassimo = 0;
    QPointF m_primo;
    QPointF m_minimo;
    QPointF m_massimo;
    QPointF m_ultimo;
    QPointF m_secondo; // a run of up to 4 points is kept whole
    QPointF m_terzo;
};

// The same reduction of a whole list.
QList<QPointF> RiduciPerColonne(const QList<QPointF> &pixel, double sinistra, double larghezza, int colonne);

} // namespace Brivona
