// Graph1: the spectrum chart, an X-Y chart of five series over Qt Charts.
// Qt Charts is kept behind this one class.
#pragma once

#include "spettro/valorispettro.h"

#include <QChartView>
#include <QList>
#include <QPointF>
#include <array>
#include <limits>

class QChart;
class QLogValueAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace Brivona {

// Marker styles of the chart control and the shapes drawn for them:
// 4 circle, 5 square, 6 diamond, 7 up triangle, 3 star (outlined, white
// inside); 9 filled circle, 10 filled square, 11 filled diamond, 12 filled
// up triangle, 14 ball (filled circle); 15 (null) draws none. The styles
// without a shape of their own here (0 dash, 1 plus, 2 cross, 8 and 13 down
// triangles) draw a filled circle. The size is in twips (1/1440 inch) at the
// screen's logical resolution; 0 or less draws none.
enum class FormaMarcatore { Nessuna, Cerchio, Quadrato, Rombo, Triangolo, Stella };
struct AspettoMarcatore {
    FormaMarcatore forma = FormaMarcatore::Nessuna;
    bool pieno = true;
    double diametroPixel = 0.0;
    friend bool operator==(const AspettoMarcatore &, const AspettoMarcatore &) = default;
};
AspettoMarcatore Marcatore(int stile, int dimensioneTwips, double puntiPerPollice);

// Reduces a polyline over ascending X to what colonne pixel columns between
// xMin and xMax can show: in each column its first, lowest, highest and last
// point, in their order along the line. Points outside the range
// count in the end columns. A line of at most 4 points per column comes
// back unchanged.
QList<QPointF> DecimaPerColonne(const QList<QPointF> &punti, double xMin, double xMax, int colonne);

// The points of a polyline with consecutive repeats removed: the same line.
QList<QPointF> PuntiDistinti(const QList<QPointF> &punti);

class Grafico : public QChartView {
    Q_OBJECT
public:
    // Design size 7935 x 5655 twips; objectName "Graph1".
    explicit Grafico(QWidget *parent = nullptr);
    ~Grafico() override;

    // Shows the data table. Only the series whose two columns changed are
    // handed to the chart again; the picture equals a full rewrite.
    void ImpostaDati(const DatiGrafico &dati);
    void ImpostaDati(DatiGrafico &&dati);
    const DatiGrafico &Dati() const noexcept { return m_dati; }

    // Style of series 1, 3, 5, 7 or 9; other numbers are ignored.
    void ImpostaStile(int serie, const StileSerieDati &stile);
    StileSerieDati Stile(int serie) const;

    // What the chart draws now, for one series: the line's points (the
    // curve reduced per pixel column, markers to their distinct points) and
    // the points that carry a marker shape.
    QList<QPointF> LineaDisegnata(int serie) const;
    QList<QPointF> MarcatoriDisegnati(int serie) const;
    QLineSeries *SerieLinea(int serie) const;
    QScatterSeries *SerieMarcatori(int serie) const;
    QValueAxis *AsseX() const noexcept { return m_asseX; }
    QValueAxis *AsseY() const noexcept { return m_asseY; }

    // View option: a logarithmic period axis (base 10). Only the drawing
    // changes: points with a period of 0 (or less) are left out of the lines
    // and markers, and the axis starts at the curve's first positive period.
    // The data table is the same in both views.
    void ImpostaAsseLogaritmico(bool logaritmico);
    bool AsseLogaritmico() const noexcept { return m_logaritmico; }
    QLogValueAxis *AsseXLogaritmico() const noexcept { return m_asseLog; }

    // Pixel columns the curve is reduced to (the plot area's device pixels).
    int ColonneDecimazione() const;

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    static int Posizione(int serie) noexcept; // 0..4, or -1
    void AggiornaSerie(int posizione);
    void AggiornaMarcatori(int posizione);
    void AggiornaMarcatori(int posizione, const QList<QPointF> &distinti);
    void MisuraSerie(int posizione);
    void AggiornaAssi();
    void AggiornaCurva();
    QList<QPointF> PuntiSerie(int posizione) const;
    QList<QPointF> PuntiDistintiSerie(int posizione) const;
    QList<QPointF> CurvaRidotta() const;

    QChart *m_chart;
    QValueAxis *m_asseX;
    QValueAxis *m_asseY;
    QLogValueAxis *m_asseLog;
    bool m_logaritmico = false;
    std::array<QLineSeries *, 5> m_linee{};
    std::array<QScatterSeries *, 5> m_marcatori{};
    std::array<StileSerieDati, 5> m_stili{};
    std::array<bool, 5> m_conStile{};
    DatiGrafico m_dati;
    // The finite extent of each series in m_dati, kept with it so that a
    // new period scans only the series it changed.
    struct Estensione {
        double xMin = std::numeric_limits<double>::infinity();
        double xMax = -std::numeric_limits<double>::infinity();
        double yMin = std::numeric_limits<double>::infinity();
        double yMax = -std::numeric_limits<double>::infinity();
        double primoPositivo = std::numeric_limits<double>::infinity(); // least period > 0
    };
    std::array<Estensione, 5> m_estensioni{};
    int m_colonneCurva = 0;
    double m_xMinCurva = 0.0;
    double m_xMaxCurva = 0.0;
};

} // namespace Brivona
