// A plot filled the way Graph1 shows a spectrum (the curve in red, cyan
// vertical markers at TB, TC and TD, the marker at T in blue on the top
// layer with a filled circle of 150 twips), and what a polyline draws in
// each pixel column, for the plot component's tests.
#pragma once

#include "grafico/diagramma.h"

#include <QList>
#include <QPointF>
#include <cmath>

namespace ProvaGrafico {

inline constexpr double TB = 0.15;
inline constexpr double TC = 0.4;
inline constexpr double TD = 2.0;
inline constexpr double Plateau = 0.58333333;
inline constexpr double Inizio = 0.35;

enum Serie { CurvaSpettro, SerieTB, SerieTC, SerieTD, SerieT };

inline double Sd(double T) {
    if (T < TB) {
        return Inizio + (Plateau - Inizio) * T / TB;
    }
    if (T <= TC) {
        return Plateau;
    }
    return T <= TD ? Plateau * TC / T : Plateau * TC * TD / (T * T);
}

// punti periods from 0 to 4 s.
inline QList<QPointF> CurvaDi(int punti) {
    QList<QPointF> curva;
    for (int i = 0; i < punti; ++i) {
        const double T = 4.0 * i / (punti - 1);
        curva.append({T, Sd(T)});
    }
    return curva;
}

// A marker as the chart data table holds it: (T, 0) in the first row,
// (T, Sd(T)) in every other.
inline QList<QPointF> Verticale(double T, int righe) {
    QList<QPointF> punti{{T, 0.0}};
    for (int i = 1; i < righe; ++i) {
        punti.append({T, Sd(T)});
    }
    return punti;
}

// The marker at T: its last row goes to period 0, the line to the Y axis.
inline QList<QPointF> MarcatoreT(double T, int righe) {
    QList<QPointF> punti = Verticale(T, righe);
    punti.last().setX(0.0);
    return punti;
}

inline void Riempi(Brivona::Diagramma &d, int punti, double T) {
    using namespace Brivona;
    Asse x;
    x.titolo = QStringLiteral("T [s]");
    x.unita = QStringLiteral("s");
    x.massimoVuoto = 4.0;
    Asse y = d.AsseY();
    y.titolo = QStringLiteral("Sd [g]");
    y.unita = QStringLiteral("g");
    d.ImpostaAsseX(x);
    d.ImpostaAsseY(y);
    d.RimuoviCurve();
    d.AggiungiCurva(
        Curva(QStringLiteral("Sd(T)"), {QColor(255, 0, 0), Qt::SolidLine, 2.0, {}}, CurvaDi(punti)));
    const AspettoCurva ciano{QColor(0, 255, 255), Qt::SolidLine, 1.5, {}};
    for (double periodo : {TB, TC, TD}) {
        d.AggiungiCurva(Curva(QString(), ciano, Verticale(periodo, punti)));
    }
    Curva t(QString(), {QColor(0, 0, 255), Qt::SolidLine, 1.5, {FormaMarcatore::Cerchio, true, 10.0}},
            MarcatoreT(T, punti));
    t.sovrapposta = true;
    d.AggiungiCurva(t);
}

// What a run of consecutive points in one pixel column draws: where the
// line enters and leaves the column, and how far it reaches up and down.
// Columns are larghezza wide from sinistra; points left and right of the
// colonne columns make groups -1 and colonne.
struct Gruppo {
    int colonna = 0;
    QPointF primo;
    QPointF ultimo;
    double minimo = 0.0;
    double massimo = 0.0;
    friend bool operator==(const Gruppo &, const Gruppo &) = default;
};

inline QList<Gruppo> Gruppi(const QList<QPointF> &punti, double sinistra, double larghezza, int colonne) {
    QList<Gruppo> gruppi;
    for (const QPointF &p : punti) {
        const double colonna = std::floor((p.x() - sinistra) / larghezza);
        const int c = colonna < 0.0 ? -1 : colonna >= colonne ? colonne : int(colonna);
        if (gruppi.isEmpty() || gruppi.last().colonna != c) {
            gruppi.append({c, p, p, p.y(), p.y()});
            continue;
        }
        Gruppo &g = gruppi.last();
        g.ultimo = p;
        g.minimo = std::min(g.minimo, p.y());
        g.massimo = std::max(g.massimo, p.y());
    }
    return gruppi;
}

} // namespace ProvaGrafico
