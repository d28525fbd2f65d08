/*
 * Draws a plot and keeps its widget up to date. A setter changes m_contenuto, resolves the scales
 * again where they can move and marks as stale what the change touches: the whole layout, the
 * track of one curve or the base picture. Prepara later rebuilds just the stale part of the
 * layout, for a paint or a read-back. paintEvent then copies the base picture and draws the
 * overlay curves over it, while DisegnaContenuto lays out and draws everything in one pass for
 * another painter. Both ways end in Dipingi.
 */
#include "grafico/diagramma.h"

#include "grafico/descrizione.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Brivona {

namespace {

// The look of the frame.
const QColor ColoreGriglia(200, 200, 200);
const QColor ColoreGrigliaFine(232, 232, 232);
const QColor ColoreAssi(60, 60, 60);
const QColor ColoreTesti(30, 30, 30);
constexpr double LunghezzaTacca = 5.0; // logical pixels, as in the layout

// Base is the frame, the curves that are not overlay and the colour scale; Sovrapposto is the
// overlay curves alone; Tutto is both, for drawing without a kept picture.
enum class Strato { Base, Sovrapposto, Tutto };

// Screen readers see the plot as a chart, with its name and description.
QAccessibleInterface *FabbricaAccessibile(const QString &classe, QObject *oggetto) {
    // Qt passes the class name of the meta-object, which includes the namespace. Null tells Qt
    // that this factory does not handle the object.
    if (classe == QLatin1String("Brivona::Diagramma") && oggetto && oggetto->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget *>(oggetto), QAccessible::Chart);
    }
    return nullptr;
}

// A straight line of the frame lands on whole device pixels: crisp on a
// screen or image, and no different on a vector device. The centre is kept
// within minimo..massimo so that a line on the area's edge stays inside it.
double Allinea(double posizione, double minimo, double massimo, double pixelPenna, double ppu) {
    const double pixel = posizione * ppu;
    const double meta = pixelPenna / 2.0;
    // An odd pen is centred in the middle of a pixel, an even one on a boundary between two. At
    // ppu 1, position 10.3 gives 10.5 with a pen of 1, filling pixel 10, and 10 with a pen of 2,
    // filling pixels 9 and 10.
    double centro = std::fmod(pixelPenna, 2.0) == 1.0 ? std::floor(pixel) + 0.5 : std::round(pixel);
    // With an edge at 100 and a pen of 1 the centre 100.5 comes back to 99.5. The inner max keeps
    // the upper bound from falling below the lower one in an area narrower than the pen, which
    // std::clamp does not allow.
    centro = std::clamp(centro, minimo * ppu + meta, std::max(minimo * ppu + meta, massimo * ppu - meta));
    return centro / ppu;
}

// The shape is centred on the origin, to be moved onto each point by DipingiMarcatori. Y grows
// downwards, so (0, -r) is the top vertex. Nessuna gives an empty path.
QPainterPath Forma(FormaMarcatore forma, double larghezza) {
    QPainterPath percorso;
    const double r = larghezza / 2.0;
    switch (forma) {
    case FormaMarcatore::Nessuna:
        break;
    case FormaMarcatore::Cerchio:
        percorso.addEllipse(QPointF(0, 0), r, r);
        break;
    case FormaMarcatore::Quadrato:
        percorso.addRect(QRectF(-r, -r, larghezza, larghezza));
        break;
    case FormaMarcatore::Rombo:
        percorso.moveTo(0, -r);
        percorso.lineTo(r, 0);
        percorso.lineTo(0, r);
        percorso.lineTo(-r, 0);
        percorso.closeSubpath();
        break;
    case FormaMarcatore::Triangolo:
        percorso.moveTo(0, -r);
        percorso.lineTo(r, r);
        percorso.lineTo(-r, r);
        percorso.closeSubpath();
        break;
    case FormaMarcatore::Stella: {
        // Ten vertices 36 degrees apart, starting at the top (-90 degrees), alternate between the
        // outer and the inner radius: a width of 10 gives radii 5 and 2.
        const double interno = r * 0.4;
        for (int i = 0; i < 10; ++i) {
            const double angolo = std::numbers::pi / 5.0 * i - std::numbers::pi / 2.0;
            const double raggio = i % 2 == 0 ? r : interno;
            const QPointF p(raggio * std::cos(angolo), raggio * std::sin(angolo));
            if (i == 0) {
                percorso.moveTo(p);
            } else {
                percorso.lineTo(p);
            }
        }
        percorso.closeSubpath();
        break;
    }
    }
    return percorso;
}

QPen PennaLinea(const AspettoCurva &aspetto, double u) {
    // u turns logical pixels into painter units. The flat cap ends the line exactly at its last
    // point instead of running past it by half its width.
    QPen penna(aspetto.colore, aspetto.spessore * u, aspetto.tratto, Qt::FlatCap, Qt::RoundJoin);
    return penna;
}

void DipingiMarcatori(QPainter &painter, const AspettoCurva &aspetto, const QList<QPointF> &centri,
                      double u) {
    if (centri.isEmpty()) {
        return;
    }
    // The path is built once and moved by the transform for each centre.
    const QPainterPath forma = Forma(aspetto.marcatore.forma, aspetto.marcatore.dimensione * u);
    painter.setPen(QPen(aspetto.colore, 1.0 * u, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The white fill of an outlined marker covers the line beneath it, which is why DipingiCurva
    // draws the line first.
    painter.setBrush(aspetto.marcatore.pieno ? QBrush(aspetto.colore) : QBrush(Qt::white));
    const QTransform base = painter.transform();
    for (const QPointF &c : centri) {
        // QTransform applies the left factor first: the shape moves to c in painter coordinates,
        // then goes through the transform found on entry. Multiplying by base each time keeps the
        // shifts from adding up.
        painter.setTransform(QTransform::fromTranslate(c.x(), c.y()) * base);
        painter.drawPath(forma);
    }
    painter.setTransform(base);
}

void DipingiCurva(QPainter &painter, const Disposizione &d, const Curva &curva, const Tracciato &tracciato) {
    // A single point makes no line, but its marker is still drawn.
    if (tracciato.linea.size() >= 2) {
        painter.setPen(PennaLinea(curva.aspetto, d.unita));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(tracciato.linea.constData(), int(tracciato.linea.size()));
    }
    DipingiMarcatori(painter, curva.aspetto, tracciato.marcatori, d.unita);
}

void DipingiCurve(QPainter &painter, const Disposizione &d, const ContenutoDiagramma &contenuto,
                  bool sovrapposte) {
    bool ritaglio = false;
    for (std::size_t i = 0; i < contenuto.curve.size() && i < d.tracciati.size(); ++i) {
        if (contenuto.curve[i].sovrapposta != sovrapposte) {
            continue;
        }
        // The clip is set at the first curve of the wanted layer, so a layer without curves does
        // not touch the painter. IntersectClip keeps a clip the caller has already set.
        if (!ritaglio) {
            painter.save();
            painter.setClipRect(d.Area(), Qt::IntersectClip);
            ritaglio = true;
        }
        DipingiCurva(painter, d, contenuto.curve[i], d.tracciati[i]);
    }
    if (ritaglio) {
        painter.restore();
    }
}

void DipingiCornice(QPainter &painter, const Disposizione &d, const ContenutoDiagramma &contenuto) {
    const QRectF &area = d.Area();
    const double u = d.unita;
    const double ppu = d.pixelPerUnita;
    // The pen is a whole number of device pixels, at least one, as Allinea needs to tell odd from
    // even. With u 1 and ppu 1.5 it rounds to 2 pixels, and spessore is 2 / 1.5 = 1.33 units.
    const double pixelPenna = std::max(1.0, std::round(u * ppu));
    const double spessore = pixelPenna / ppu;
    // Must come first: it covers whatever the rectangle held, including the previous picture when
    // paintEvent reuses its image.
    painter.fillRect(d.rettangolo, Qt::white);

    // The two helpers draw with the pen set at the time of the call, so the pen is changed before
    // each pair of calls.
    auto verticali = [&](const QList<double> &posizioni) {
        for (double x : posizioni) {
            const double a = Allinea(x, area.left(), area.right(), pixelPenna, ppu);
            painter.drawLine(QPointF(a, area.top()), QPointF(a, area.bottom()));
        }
    };
    auto orizzontali = [&](const QList<double> &posizioni) {
        for (double y : posizioni) {
            const double a = Allinea(y, area.top(), area.bottom(), pixelPenna, ppu);
            painter.drawLine(QPointF(area.left(), a), QPointF(area.right(), a));
        }
    };
    painter.setBrush(Qt::NoBrush);
    // Later lines cover earlier ones: fine grid, main grid, then axes and ticks on top.
    painter.setPen(QPen(ColoreGrigliaFine, spessore, Qt::DotLine, Qt::FlatCap));
    verticali(d.secondarieX);
    orizzontali(d.secondarieY);
    // Kept in lists because the same positions serve twice, for the main grid here and for the
    // tick marks below. The right-hand ticks get no grid lines.
    QList<double> principaliX;
    QList<double> principaliY;
    for (const TaccaDisegnata &t : d.taccheX) {
        principaliX.append(t.posizione);
    }
    for (const TaccaDisegnata &t : d.taccheY) {
        principaliY.append(t.posizione);
    }
    painter.setPen(QPen(ColoreGriglia, spessore, Qt::SolidLine, Qt::FlatCap));
    verticali(principaliX);
    orizzontali(principaliY);

    // The axis lines on the left and bottom edges, the ticks outside them.
    painter.setPen(QPen(ColoreAssi, spessore, Qt::SolidLine, Qt::FlatCap));
    const double sinistra = Allinea(area.left(), area.left(), area.right(), pixelPenna, ppu);
    const double basso = Allinea(area.bottom(), area.top(), area.bottom(), pixelPenna, ppu);
    painter.drawLine(QPointF(sinistra, area.top()), QPointF(sinistra, area.bottom()));
    painter.drawLine(QPointF(area.left(), basso), QPointF(area.right(), basso));
    if (!d.taccheY2.isEmpty() || !d.titoloY2.isEmpty()) {
        // The right-hand axis: its line on the right edge, ticks outside it.
        const double destra = Allinea(area.right(), area.left(), area.right(), pixelPenna, ppu);
        painter.drawLine(QPointF(destra, area.top()), QPointF(destra, area.bottom()));
        for (const TaccaDisegnata &t : d.taccheY2) {
            const double a = Allinea(t.posizione, area.top(), area.bottom(), pixelPenna, ppu);
            painter.drawLine(QPointF(area.right(), a), QPointF(area.right() + LunghezzaTacca * u, a));
        }
    }
    for (double x : std::as_const(principaliX)) {
        const double a = Allinea(x, area.left(), area.right(), pixelPenna, ppu);
        painter.drawLine(QPointF(a, area.bottom()), QPointF(a, area.bottom() + LunghezzaTacca * u));
    }
    for (double y : std::as_const(principaliY)) {
        const double a = Allinea(y, area.top(), area.bottom(), pixelPenna, ppu);
        // Aligned with the same call as the grid line at this value, so that tick and grid line
        // meet on the same pixels.
        painter.drawLine(QPointF(area.left() - LunghezzaTacca * u, a), QPointF(area.left(), a));
    }

    painter.setPen(ColoreTesti);
    painter.setFont(d.carattere);
    // TextDontClip lets a text larger than its rectangle show whole. Without a right-hand axis the
    // third list is empty and draws nothing.
    for (const QList<TaccaDisegnata> *tacche : {&d.taccheX, &d.taccheY, &d.taccheY2}) {
        for (const TaccaDisegnata &t : *tacche) {
            painter.drawText(t.rettangoloTesto, Qt::AlignCenter | Qt::TextDontClip, t.testo);
        }
    }
    painter.setFont(d.carattereTitoli);
    if (!d.titoloX.isEmpty()) {
        painter.drawText(d.rettangoloTitoloX, Qt::AlignCenter | Qt::TextDontClip, d.titoloX);
    }
    if (!d.titoloY.isEmpty()) {
        const QRectF &r = d.rettangoloTitoloY;
        painter.save();
        // With the origin at the centre and a quarter turn anticlockwise the title reads from
        // bottom to top. Width and height swap in the turned system: a rectangle 20 wide and 200
        // high becomes (-100, -10, 200, 20).
        painter.translate(r.center());
        painter.rotate(-90.0);
        painter.drawText(QRectF(-r.height() / 2.0, -r.width() / 2.0, r.height(), r.width()),
                         Qt::AlignCenter | Qt::TextDontClip, d.titoloY);
        painter.restore();
    }
    if (!d.titoloY2.isEmpty()) {
        const QRectF &r = d.rettangoloTitoloY2;
        painter.save();
        painter.translate(r.center());
        painter.rotate(-90.0);
        painter.drawText(QRectF(-r.height() / 2.0, -r.width() / 2.0, r.height(), r.width()),
                         Qt::AlignCenter | Qt::TextDontClip, d.titoloY2);
        painter.restore();
    }

    painter.setFont(d.carattere);
    for (const EtichettaDisegnata &e : d.etichette) {
        painter.drawText(e.rettangoloTesto, Qt::AlignCenter | Qt::TextDontClip, e.testo);
    }
    for (const VoceLegendaDisegnata &voce : d.legenda) {
        // voce.curva indexes the curves without a check, so the layout must have been made from
        // these same contents.
        const AspettoCurva &aspetto = contenuto.curve[std::size_t(voce.curva)].aspetto;
        const QRectF &c = voce.campione;
        if (aspetto.LineaVisibile()) {
            painter.setPen(PennaLinea(aspetto, u));
            painter.drawLine(QPointF(c.left(), c.center().y()), QPointF(c.right(), c.center().y()));
        }
        if (aspetto.marcatore.Visibile()) {
            DipingiMarcatori(painter, aspetto, {c.center()}, u);
        }
        // The line and marker samples change the pen, so the text colour is set again for each
        // entry.
        painter.setPen(ColoreTesti);
        painter.drawText(voce.rettangoloTesto, Qt::AlignCenter | Qt::TextDontClip, voce.testo);
    }
}

// Base followed by Sovrapposto stacks things in the same order as Tutto, so the screen and the
// other devices agree. The painter's state is restored at the end, which lets the helpers leave
// their pen, brush and font behind.
void Dipingi(QPainter &painter, const Disposizione &d, const ContenutoDiagramma &contenuto, Strato strato) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (strato != Strato::Sovrapposto) {
        DipingiCornice(painter, d, contenuto);
        DipingiCurve(painter, d, contenuto, false);
        DipingiScalaColori(painter, contenuto.scalaColori, d.scalaColori, d.carattere, d.unita);
    }
    if (strato != Strato::Base) {
        DipingiCurve(painter, d, contenuto, true);
    }
    painter.restore();
}

// Device pixels per painter unit along x: the device's pixel ratio and the
// painter's own scaling together.
double PixelPerUnita(const QPainter &painter) {
    const QTransform t = painter.deviceTransform();
    // The length of the transformed x unit vector, which a rotation does not change: a quarter
    // turn with scale 2 has m11 0 and m12 2 in size, and still gives 2.
    const double scala = std::hypot(t.m11(), t.m12());
    // A degenerate transform counts as 1, since Allinea and DipingiCornice divide by this value.
    return scala > 0.0 && std::isfinite(scala) ? scala : 1.0;
}

// The same test as in VociLegenda; the two must stay equal, or ImpostaCurva would miss a change
// that shows in the legend.
bool VoceDi(const Curva &curva) {
    return curva.inLegenda && !curva.nome.isEmpty();
}

} // namespace

Diagramma::Diagramma(QWidget *parent) : QWidget(parent) {
    // A local static is initialised once, so the factory is installed by the first plot and not
    // again by later ones.
    static const bool fabbrica = [] {
        QAccessible::installFactory(&FabbricaAccessibile);
        return true;
    }();
    Q_UNUSED(fabbrica);
    // Every pixel is painted from the kept picture: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, Qt::white);
    setPalette(tavolozza);
    setAccessibleName(QStringLiteral("Grafico"));
    // Scale() and the first layout need resolved scales even before a curve is added.
    m_scale = RisolviScale(m_contenuto);
}

Diagramma::~Diagramma() = default;

// The base picture is drawn from the layout, so it cannot outlive it.
void Diagramma::InvalidaQuadro() {
    m_quadroValido = false;
    m_baseValida = false;
}

void Diagramma::AggiornaScale() {
    ScaleAssi scale = RisolviScale(m_contenuto);
    // Equal scales leave the layout alone. This lets new points of an overlay curve be drawn over
    // the kept picture while they stay within the same scales.
    if (!(scale == m_scale)) {
        m_scale = std::move(scale);
        InvalidaQuadro();
    }
}

void Diagramma::AggiornaDescrizione() {
    const QString testo = m_descrizione ? m_descrizione(m_contenuto) : DescrizionePredefinita(m_contenuto);
    if (testo == accessibleDescription()) {
        return;
    }
    // Set before the signal, so that a slot reading the widget's description finds the new text.
    setAccessibleDescription(testo);
    emit DescrizioneCambiata(testo);
}

int Diagramma::AggiungiCurva(Curva curva) {
    m_contenuto.curve.push_back(std::move(curva));
    // The flags run parallel to the curves, one for each. Prepara indexes them by curve number, so
    // both must change together.
    m_tracciatiValidi.push_back(false);
    AggiornaScale();
    InvalidaQuadro();
    AggiornaDescrizione();
    update();
    return NumeroCurve() - 1;
}

void Diagramma::ImpostaCurva(int indice, Curva curva) {
    if (indice < 0 || indice >= NumeroCurve()) {
        return;
    }
    Curva &attuale = m_contenuto.curve[std::size_t(indice)];
    // The differences are taken before the move below overwrites the old curve.
    const bool punti = attuale.Punti() != curva.Punti();
    const bool aspetto = !(attuale.aspetto == curva.aspetto);
    const bool nome = attuale.nome != curva.nome;
    const bool legenda = attuale.inLegenda != curva.inLegenda;
    const bool strato = attuale.sovrapposta != curva.sovrapposta;
    const bool lato = attuale.asseDestro != curva.asseDestro;
    if (!punti && !aspetto && !nome && !legenda && !strato && !lato) {
        return;
    }
    // Both the old and the new curve are asked, because an entry may vanish, appear or change.
    const bool nellaLegenda = VoceDi(attuale) || VoceDi(curva);
    // A curve moving from the base to the overlay still stands in the kept picture, and one moving
    // the other way is not in it yet: either case needs a new base.
    const bool inBase = !attuale.sovrapposta || !curva.sovrapposta;
    attuale = std::move(curva);
    if (punti || lato) {
        AggiornaScale();
    }
    if (lato) {
        InvalidaQuadro();
    }
    // The legend belongs to the layout and is drawn in the base, so even an overlay curve with an
    // entry makes both stale here. New points alone do not alter its entry.
    if (nellaLegenda && (nome || legenda || aspetto)) {
        InvalidaQuadro();
    }
    if (punti || aspetto) {
        // Just this curve's track is made again, unless the whole layout was dropped above.
        m_tracciatiValidi[std::size_t(indice)] = false;
    }
    if (inBase) {
        m_baseValida = false;
    }
    if (punti || nome) {
        AggiornaDescrizione();
    }
    update();
}

void Diagramma::ImpostaPunti(int indice, QList<QPointF> punti) {
    if (indice < 0 || indice >= NumeroCurve()) {
        return;
    }
    if (m_contenuto.curve[std::size_t(indice)].Punti() == punti) {
        return;
    }
    // The points are a QList, shared until written, so this copy does not duplicate them.
    // ImpostaCurva compares it with the current curve and decides what to invalidate.
    Curva curva = m_contenuto.curve[std::size_t(indice)];
    curva.ImpostaPunti(std::move(punti));
    ImpostaCurva(indice, std::move(curva));
}

void Diagramma::ImpostaAspetto(int indice, const AspettoCurva &aspetto) {
    if (indice < 0 || indice >= NumeroCurve()) {
        return;
    }
    Curva curva = m_contenuto.curve[std::size_t(indice)];
    curva.aspetto = aspetto;
    ImpostaCurva(indice, std::move(curva));
}

void Diagramma::RimuoviCurve(int da) {
    // A negative index counts as 0 and removes everything; one past the last curve removes
    // nothing.
    const std::size_t primo = std::size_t(std::max(da, 0));
    if (primo >= m_contenuto.curve.size()) {
        return;
    }
    m_contenuto.curve.erase(m_contenuto.curve.begin() + std::ptrdiff_t(primo), m_contenuto.curve.end());
    m_tracciatiValidi.resize(primo);
    AggiornaScale();
    InvalidaQuadro();
    AggiornaDescrizione();
    update();
}

void Diagramma::ImpostaAsseX(const Asse &asse) {
    if (asse == m_contenuto.asseX) {
        return;
    }
    m_contenuto.asseX = asse;
    AggiornaScale();
    // AggiornaScale invalidates just when the scale changes; this covers changes of the axis that
    // leave the scale equal. The same holds for the other two axes.
    InvalidaQuadro();
    AggiornaDescrizione();
    update();
}

void Diagramma::ImpostaAsseY(const Asse &asse) {
    if (asse == m_contenuto.asseY) {
        return;
    }
    m_contenuto.asseY = asse;
    AggiornaScale();
    InvalidaQuadro();
    AggiornaDescrizione();
    update();
}

void Diagramma::ImpostaAsseY2(const Asse &asse) {
    if (asse == m_contenuto.asseY2) {
        return;
    }
    m_contenuto.asseY2 = asse;
    AggiornaScale();
    InvalidaQuadro();
    AggiornaDescrizione();
    update();
}

void Diagramma::ImpostaEtichette(QList<EtichettaPunto> etichette) {
    if (etichette == m_contenuto.etichette) {
        return;
    }
    m_contenuto.etichette = std::move(etichette);
    InvalidaQuadro();
    update();
}

void Diagramma::ImpostaScalaComune(bool comune) {
    if (comune == m_contenuto.scalaComune) {
        return;
    }
    m_contenuto.scalaComune = comune;
    // The layout is dropped only if a scale moves; otherwise the update repaints from what is
    // kept.
    AggiornaScale();
    update();
}

void Diagramma::ImpostaTestoNumero(TestoNumero testo) {
    // Functions cannot be compared for equality, so there is no early return here: each call lays
    // out again.
    m_contenuto.testoNumero = testo ? std::move(testo) : TestoNumero(TestoNumeroPredefinito);
    InvalidaQuadro();
    AggiornaDescrizione();
    update();
}

void Diagramma::ImpostaDescrizione(FunzioneDescrizione descrizione) {
    // The description is not painted, so no repaint is asked for.
    m_descrizione = std::move(descrizione);
    AggiornaDescrizione();
}

Disposizione Diagramma::Disponi(const QPaintDevice &dispositivo, const QRectF &rettangolo,
                                double pixelPerUnita) const {
    return Brivona::Disponi(m_contenuto, m_scale, font(), dispositivo, rettangolo, pixelPerUnita);
}

void Diagramma::Disegna(QPainter &painter, const QRectF &rettangolo) const {
    // Lays out separately for the painter's device and leaves the kept screen layout as it is.
    DisegnaContenuto(m_contenuto, m_scale, font(), painter, rettangolo);
}

void DisegnaContenuto(const ContenutoDiagramma &contenuto, const ScaleAssi &scale, const QFont &carattere,
                      QPainter &painter, const QRectF &rettangolo) {
    // The layout needs a device to measure on and a rectangle with some area; without them nothing
    // is drawn.
    if (!painter.isActive() || !painter.device() || rettangolo.isEmpty()) {
        return;
    }
    const Disposizione d =
        Brivona::Disponi(contenuto, scale, carattere, *painter.device(), rettangolo, PixelPerUnita(painter));
    Dipingi(painter, d, contenuto, Strato::Tutto);
}

void DisegnaContenuto(const ContenutoDiagramma &contenuto, const QFont &carattere, QPainter &painter,
                      const QRectF &rettangolo) {
    DisegnaContenuto(contenuto, RisolviScale(contenuto), carattere, painter, rettangolo);
}

// Brings the kept layout up to date, in full or curve by curve. It must run before m_disposizione
// is read.
void Diagramma::Prepara() const {
    const double ppu = devicePixelRatioF();
    // Size and pixel ratio are compared too, since the ratio can change without a setter being
    // called, for example when the window moves to another screen.
    if (!m_quadroValido || m_disposizione.rettangolo != QRectF(rect()) ||
        m_disposizione.pixelPerUnita != ppu) {
        m_disposizione = Disponi(*this, QRectF(rect()), ppu);
        // The new layout includes the tracks of the curves, so all the flags become true, in the
        // number of the current curves.
        m_tracciatiValidi.assign(m_contenuto.curve.size(), true);
        m_quadroValido = true;
        m_baseValida = false;
        return;
    }
    // The layout still holds, and just the tracks marked stale are made again with it.
    for (std::size_t i = 0; i < m_contenuto.curve.size(); ++i) {
        if (!m_tracciatiValidi[i]) {
            m_disposizione.tracciati[i] = Traccia(m_contenuto.curve[i], m_disposizione);
            m_tracciatiValidi[i] = true;
        }
    }
}

const Disposizione &Diagramma::DisposizioneSchermo() const {
    // The reference is to the kept layout, whose content changes at a later rebuild; copy what
    // must last.
    Prepara();
    return m_disposizione;
}

QPointF Diagramma::InPixel(QPointF dato) const {
    return DisposizioneSchermo().mappa.InPixel(dato);
}

QRectF Diagramma::AreaDati() const {
    return DisposizioneSchermo().Area();
}

QList<TaccaDisegnata> Diagramma::TaccheX() const {
    return DisposizioneSchermo().taccheX;
}

QList<TaccaDisegnata> Diagramma::TaccheY() const {
    return DisposizioneSchermo().taccheY;
}

QList<TaccaDisegnata> Diagramma::TaccheY2() const {
    return DisposizioneSchermo().taccheY2;
}

QList<EtichettaDisegnata> Diagramma::Etichette() const {
    return DisposizioneSchermo().etichette;
}

QList<QPointF> Diagramma::LineaDisegnata(int indice) const {
    if (indice < 0 || indice >= NumeroCurve()) {
        return {};
    }
    // Prepara has run by now, so there is a track for each curve and the checked index is valid
    // here too.
    return DisposizioneSchermo().tracciati[std::size_t(indice)].linea;
}

QList<QPointF> Diagramma::MarcatoriDisegnati(int indice) const {
    if (indice < 0 || indice >= NumeroCurve()) {
        return {};
    }
    return DisposizioneSchermo().tracciati[std::size_t(indice)].marcatori;
}

void Diagramma::ImpostaScalaColori(const ScalaColori &scala) {
    if (scala == m_contenuto.scalaColori) {
        return;
    }
    m_contenuto.scalaColori = scala;
    InvalidaQuadro();
    update();
}

const ScalaColoriDisegnata &Diagramma::ScalaColoriMostrata() const {
    return DisposizioneSchermo().scalaColori;
}

QList<VoceLegendaDisegnata> Diagramma::Legenda() const {
    return DisposizioneSchermo().legenda;
}

QSize Diagramma::sizeHint() const {
    return {520, 360};
}

QSize Diagramma::minimumSizeHint() const {
    return {160, 120};
}

void Diagramma::paintEvent(QPaintEvent *evento) {
    // Comes before the test of m_baseValida, which a new layout clears.
    Prepara();
    const double ppu = devicePixelRatioF();
    // Rounded up so that a partly covered pixel has room: 101 units at ratio 1.5 are 151.5 pixels,
    // hence 152.
    const QSize pixel(int(std::ceil(width() * ppu)), int(std::ceil(height() * ppu)));
    if (!m_baseValida || m_base.size() != pixel || m_base.devicePixelRatio() != ppu) {
        if (m_base.size() != pixel) {
            m_base = QImage(pixel, QImage::Format_ARGB32_Premultiplied);
        }
        m_base.setDevicePixelRatio(ppu);
        // The picture's fonts resolve as on the widget, which was laid out for.
        m_base.setDotsPerMeterX(int(std::lround(logicalDpiX() / 0.0254)));
        // 0.0254 is the metres in an inch: 96 dots per inch give 3779.5, rounded to 3780 per
        // metre.
        m_base.setDotsPerMeterY(int(std::lround(logicalDpiY() / 0.0254)));
        QPainter painter(&m_base);
        Dipingi(painter, m_disposizione, m_contenuto, Strato::Base);
        m_baseValida = true;
    }
    QPainter painter(this);
    const QRect zona = evento->rect();
    // The target is in widget units and the source in image pixels: at ratio 2 a zone 10 wide
    // reads 20 pixels. Just the exposed zone is copied.
    painter.drawImage(zona, m_base,
                      QRectF(zona.x() * ppu, zona.y() * ppu, zona.width() * ppu, zona.height() * ppu));
    // Drawn at each paint and not kept in m_base, so a change confined to these curves leaves that
    // image valid.
    Dipingi(painter, m_disposizione, m_contenuto, Strato::Sovrapposto);
}

void Diagramma::resizeEvent(QResizeEvent *evento) {
    QWidget::resizeEvent(evento);
    InvalidaQuadro();
}

void Diagramma::changeEvent(QEvent *evento) {
    QWidget::changeEvent(evento);
    // The layout is measured with the widget's font, so a new one makes it stale, and nothing else
    // here would ask for the repaint.
    if (evento->type() == QEvent::FontChange) {
        InvalidaQuadro();
        update();
    }
}

} // namespace Brivona
