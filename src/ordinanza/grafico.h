// Graph1: the spectrum chart, the plot component filled from the chart data
// table's five series, with room for further named curves.
#pragma once

#include "formati/valorispettro.h"
#include "grafico/diagramma.h"

#include <QChar>
#include <QList>
#include <QPointF>
#include <array>

namespace Brivona {

// The chart's title and description, as its SVG and PDF files carry them.
inline constexpr const char *TitoloGraficoOrdinanza = "Spettro di progetto SLU";
inline constexpr const char *DescrizioneGraficoOrdinanza = "Sd(T) [g] in funzione del periodo T [s]";

// Marker styles of the chart control and the shapes drawn for them:
// 4 circle, 5 square, 6 diamond, 7 up triangle, 3 star (outlined, white
// inside); 9 filled circle, 10 filled square, 11 filled diamond, 12 filled
// up triangle, 14 ball (filled circle); 15 (null) draws none. The styles
// without a shape of their own here (0 dash, 1 plus, 2 cross, 8 and 13 down
// triangles) draw a filled circle. The size is in twips (1/1440 inch);
// dimensione comes back in pixels at puntiPerPollice (10 for 150 twips at
// 96 dpi); a size of 0 or less draws none.
Marcatore MarcatoreSerie(int stile, int dimensioneTwips, double puntiPerPollice);

// The points of a polyline with consecutive repeats removed: the same line.
QList<QPointF> PuntiDistinti(const QList<QPointF> &punti);

// The window's chart. Curves 0 to 4 of the plot are the data table's series
// 1, 3, 5, 7 and 9 (the curve, the vertical markers at TB, TC and TD, the
// marker at T in the top layer); the extra curves follow. Change them only
// through the functions of this class: the plot's own curve setters are
// not offered here.
class Grafico : public Diagramma {
    Q_OBJECT
public:
    // Design size 7935 x 5655 twips; objectName "Graph1"; accessible name
    // "Grafico dello spettro", with a description that follows the data.
    explicit Grafico(QWidget *parent = nullptr);
    ~Grafico() override;

    // Shows the data table. Only the series whose two columns changed are
    // handed to the plot again (SerieCambiata for each); the picture equals
    // a full rewrite. Tick texts take the regional decimal character in
    // force at this call.
    void ImpostaDati(const DatiGrafico &dati);
    void ImpostaDati(DatiGrafico &&dati);
    const DatiGrafico &Dati() const noexcept { return m_dati; }

    // Style of series 1, 3, 5, 7 or 9; other numbers are ignored. The curve
    // is drawn 2 pixels wide, the other series 1.5 (1/96 inch each).
    void ImpostaStile(int serie, const StileSerieDati &stile);
    StileSerieDati Stile(int serie) const;
    // The look the plot draws a series with; the default look for other
    // numbers.
    AspettoCurva AspettoSerie(int serie) const;

    // What the plot draws now for one series, in data values (T in s, Sd in
    // g): the points the line passes through after the reduction per pixel
    // column (the curve's columns keep their first, lowest, highest and last
    // point; a marker series is handed over as its distinct points), and the
    // points that carry a marker shape, ascending by T then Sd. Empty for
    // other numbers.
    QList<QPointF> LineaDisegnata(int serie) const;
    QList<QPointF> MarcatoriDisegnati(int serie) const;
    // The same line for the extra curve of that index (0 the first of
    // CurveAggiuntive), in its own unit (SDe in m); empty for other indices.
    QList<QPointF> LineaAggiuntiva(int indice) const;

    // View option: a logarithmic period axis (base 10 spacing, ticks at 1, 2
    // and 5 times the powers of ten), from 0.01 s to the largest period
    // drawn. Only the drawing changes: the curve's point at period 0 gives
    // way to its branch from 0.01 s (ImpostaInizioCurva), the marker at T
    // runs to the left edge (0.01 s) instead of period 0, and the other
    // points at period 0 are left out. The data table is the same in both
    // views.
    void ImpostaAsseLogaritmico(bool logaritmico);
    // The curve's points (T in s, Sd in g) below its first positive period,
    // sampled from the spectrum, for the logarithmic view only.
    void ImpostaInizioCurva(QList<QPointF> punti);
    bool AsseLogaritmico() const noexcept { return m_logaritmico; }
    // The scales drawn now (the period axis of the current view).
    const ScalaAsse &ScalaX() const noexcept { return Scale().x; }
    const ScalaAsse &ScalaY() const noexcept { return Scale().y; }

    // Pixel columns the curve is reduced to: the plot area's width in device
    // pixels.
    int ColonneDecimazione() const;

    // Further curves drawn in the same chart after the window's five series
    // (in the base layer, under the marker at T, unless a curve asks for the
    // top layer), for comparing other spectra with the window's. Each keeps
    // its points, look and name; each named one has a legend entry, and the
    // legend shows once there are two entries or more, the window's curve
    // being "Sd" in it. A curve with asseDestro (the displacement spectrum,
    // m) is drawn against the right-hand axis "SDe [m]"; the left axis is
    // "S [g]" while other accelerations are drawn beside Sd, "Sd [g]"
    // otherwise. The scales widen to show them all. The list replaces
    // the previous one; an empty list removes them and leaves the window's
    // picture as it was. inizi, one list per curve (or none), holds each
    // curve's points below its first positive period for the logarithmic
    // view only, as ImpostaInizioCurva does for the window's curve; the
    // curves' own points there are left out of that view.
    void ImpostaCurveAggiuntive(QList<Curva> curve, QList<QList<QPointF>> inizi = {});
    QList<Curva> CurveAggiuntive() const { return m_aggiuntive; }

signals:
    // A series' points were handed to the plot again (1, 3, 5, 7 or 9).
    void SerieCambiata(int serie);

private:
    // The plot's setters are this class's own business.
    using Diagramma::AggiungiCurva;
    using Diagramma::ImpostaAspetto;
    using Diagramma::ImpostaAsseX;
    using Diagramma::ImpostaAsseY;
    using Diagramma::ImpostaAsseY2;
    using Diagramma::ImpostaCurva;
    using Diagramma::ImpostaDescrizione;
    using Diagramma::ImpostaEtichette;
    using Diagramma::ImpostaPunti;
    using Diagramma::ImpostaScalaComune;
    using Diagramma::ImpostaTestoNumero;
    using Diagramma::RimuoviCurve;

    static int Posizione(int serie) noexcept; // 0..4, or -1
    QList<QPointF> PuntiSerie(int posizione) const;
    QList<QPointF> InDati(int posizione, const QList<QPointF> &pixel) const;
    void AggiornaAsseX();
    void AggiornaTestoNumero();
    QString Descrizione(const ContenutoDiagramma &contenuto) const;

    DatiGrafico m_dati;
    bool m_logaritmico = false;
    std::array<StileSerieDati, 5> m_stili{};
    std::array<bool, 5> m_conStile{};
    void AggiungiAggiuntive();

    QList<Curva> m_aggiuntive;
    QList<QList<QPointF>> m_iniziAggiuntive;
    QList<QPointF> m_inizioCurva;
    QChar m_decimale;
};

} // namespace Brivona
