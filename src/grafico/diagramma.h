// The plot widget: curves over two axes, drawn with QPainter by one routine
// for the screen, images, SVG, PDF and printers.
#pragma once

#include "grafico/contenuto.h"
#include "grafico/disposizione.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

class QPainter;
class QPaintDevice;

namespace Brivona {

// Owns the contents (axes, curves, number text), lays them out for its own
// size and keeps the layout until something it depends on changes. On
// screen the picture of everything but the top-layer curves (the "overlay"
// curves, Curva::sovrapposta) is kept between paints: a change to those
// curves alone that leaves both scales as they were repaints them over that
// picture. White background, no frame; accessible as a chart whose
// description follows the data.
class Diagramma : public QWidget {
    Q_OBJECT
public:
    using FunzioneDescrizione = std::function<QString(const ContenutoDiagramma &)>;

    explicit Diagramma(QWidget *parent = nullptr);
    ~Diagramma() override;

    // Curves are drawn in the order they were added, the overlay ones last.
    // AggiungiCurva returns the new curve's index. Setters take an index from
    // 0 to NumeroCurve() - 1 and ignore any other; a value equal to the
    // current one changes nothing (no repaint).
    int AggiungiCurva(Curva curva);
    void ImpostaCurva(int indice, Curva curva);
    void ImpostaPunti(int indice, QList<QPointF> punti);
    void ImpostaAspetto(int indice, const AspettoCurva &aspetto);
    // Removes the curves from index da on (all of them by default); the
    // ones before keep their indices.
    void RimuoviCurve(int da = 0);
    int NumeroCurve() const noexcept { return int(m_contenuto.curve.size()); }
    // indice must be valid.
    const Curva &CurvaNumero(int indice) const { return m_contenuto.curve.at(std::size_t(indice)); }

    void ImpostaAsseX(const Asse &asse);
    void ImpostaAsseY(const Asse &asse);
    const Asse &AsseX() const noexcept { return m_contenuto.asseX; }
    const Asse &AsseY() const noexcept { return m_contenuto.asseY; }
    // The right-hand value axis, drawn while a curve has asseDestro.
    void ImpostaAsseY2(const Asse &asse);
    const Asse &AsseY2() const noexcept { return m_contenuto.asseY2; }
    // Short texts at points of the data (the list replaces the previous one).
    void ImpostaEtichette(QList<EtichettaPunto> etichette);
    // The scales resolved from the axes and the curves, as drawn.
    const ScaleAssi &Scale() const noexcept { return m_scale; }
    // One range for both linear axes (see RisolviScale).
    void ImpostaScalaComune(bool comune);
    bool ScalaComune() const noexcept { return m_contenuto.scalaComune; }
    // The text of the tick numbers and of the numbers in the description;
    // an empty function restores TestoNumeroPredefinito.
    void ImpostaTestoNumero(TestoNumero testo);
    // Builds the accessible description from the contents; an empty
    // function restores DescrizionePredefinita. It is called again after
    // every change of curves, axes or number text, and the widget's
    // accessible description (with its QAccessible::DescriptionChanged
    // event) and DescrizioneCambiata follow when its text changes.
    void ImpostaDescrizione(FunzioneDescrizione descrizione);
    const ContenutoDiagramma &Contenuto() const noexcept { return m_contenuto; }

    // The whole picture in rettangolo (painter coordinates) of an active
    // painter, laid out for the painter's device: fonts in points and lengths
    // in logical pixels take the device's logical resolution, curves are
    // reduced to the device pixels the painter's transform gives. The
    // painter's state is left as it was.
    void Disegna(QPainter &painter, const QRectF &rettangolo) const;
    // The layout Disegna draws on dispositivo, for reading back.
    Disposizione Disponi(const QPaintDevice &dispositivo, const QRectF &rettangolo,
                         double pixelPerUnita = 1.0) const;

    // Read-back of the picture on screen, in widget coordinates (laid out
    // now if a change is still waiting for its paint).
    const Disposizione &DisposizioneSchermo() const;
    QPointF InPixel(QPointF dato) const;
    QRectF AreaDati() const;
    QList<TaccaDisegnata> TaccheX() const;
    QList<TaccaDisegnata> TaccheY() const;
    QList<TaccaDisegnata> TaccheY2() const; // empty without a right-hand axis
    QList<EtichettaDisegnata> Etichette() const;
    QList<QPointF> LineaDisegnata(int indice) const;     // empty for an invalid index
    QList<QPointF> MarcatoriDisegnati(int indice) const; // empty for an invalid index
    QList<VoceLegendaDisegnata> Legenda() const;

    // A colour scale in the top right corner of the area, for curves whose
    // markers take their colours from it (none: a scale that is not visible).
    void ImpostaScalaColori(const ScalaColori &scala);
    const ScalaColoriDisegnata &ScalaColoriMostrata() const; // as drawn on screen

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void DescrizioneCambiata(const QString &descrizione);

protected:
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    void Prepara() const;
    void InvalidaQuadro();
    void AggiornaScale();
    void AggiornaDescrizione();

    ContenutoDiagramma m_contenuto;
    ScaleAssi m_scale;
    FunzioneDescrizione m_descrizione;
    // The on-screen layout and what of it is still valid; kept by the const
    // read-back as well as by paintEvent.
    mutable Disposizione m_disposizione;
    mutable bool m_quadroValido = false;
    mutable std::vector<bool> m_tracciatiValidi;
    mutable QImage m_base; // everything but the overlay curves
    mutable bool m_baseValida = false;
};

// The picture of a plot with these contents, drawn with carattere for its
// texts, in rettangolo of an active painter: the routine of
// Diagramma::Disegna, for contents kept apart from any widget. The
// painter's state is left as it was.
void DisegnaContenuto(const ContenutoDiagramma &contenuto, const QFont &carattere, QPainter &painter,
                      const QRectF &rettangolo);
void DisegnaContenuto(const ContenutoDiagramma &contenuto, const ScaleAssi &scale, const QFont &carattere,
                      QPainter &painter, const QRectF &rettangolo);

} // namespace Brivona
