/*
 * Turns a table of X-Y columns into a chart of five series, each drawn as a line plus a scatter
 * series for its markers. A new table is compared with the old one, changed series are measured,
 * the axes are fitted to those extents, and then the points are handed to Qt Charts. The axes have
 * to come before the curve, because the first series is thinned to the pixel columns of the
 * current axis range. The linear and logarithmic period axes take turns in the chart, and one flag
 * decides which points and which range are used.
 */
#include "document/grafico.h"

#include "numtext/fonteregionale.h"
#include "numtext/twips.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPen>
#include <QResizeEvent>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Brivona {

// Maps a style number and size to shape, fill and diameter. The result starts as no shape, filled,
// diameter 0, so the filled styles set only the shape and the outlined ones also clear pieno. For
// example, style 5 with 120 twips at 96 dots per inch gives an outlined square 8 pixels wide.
AspettoMarcatore Marcatore(int stile, int dimensioneTwips, double puntiPerPollice) {
    AspettoMarcatore aspetto;
    // Leaves before the diameter is set, so a marker that is not drawn has both no shape and a
    // diameter of 0. AggiornaMarcatori tests for either.
    if (dimensioneTwips <= 0 || stile == 15) {
        return aspetto;
    }
    aspetto.diametroPixel = TwipsInPixelEsatti(dimensioneTwips, puntiPerPollice);
    switch (stile) {
    case 3:
        aspetto.forma = FormaMarcatore::Stella;
        aspetto.pieno = false;
        break;
    case 4:
        aspetto.forma = FormaMarcatore::Cerchio;
        aspetto.pieno = false;
        break;
    case 5:
        aspetto.forma = FormaMarcatore::Quadrato;
        aspetto.pieno = false;
        break;
    case 6:
        aspetto.forma = FormaMarcatore::Rombo;
        aspetto.pieno = false;
        break;
    case 7:
        aspetto.forma = FormaMarcatore::Triangolo;
        aspetto.pieno = false;
        break;
    case 10:
        aspetto.forma = FormaMarcatore::Quadrato;
        break;
    case 11:
        aspetto.forma = FormaMarcatore::Rombo;
        break;
    case 12:
        aspetto.forma = FormaMarcatore::Triangolo;
        break;
    default: // 9, 14 and the styles without a shape of their own
        aspetto.forma = FormaMarcatore::Cerchio;
        break;
    }
    return aspetto;
}

// Walks the line once, tracking the first, lowest and highest index of the current column, and
// emits them when the column changes. It relies on ascending X: a line that came back to an
// earlier column would open that column a second time.
QList<QPointF> DecimaPerColonne(const QList<QPointF> &punti, double xMin, double xMax, int colonne) {
    // The negated comparison also catches a NaN bound, which would otherwise reach the division
    // below. The size test comes first because reducing so short a line could save nothing.
    if (colonne <= 0 || punti.size() <= 4 * qsizetype(colonne) || !(xMax > xMin)) {
        return punti;
    }
    QList<QPointF> ridotti;
    ridotti.reserve(4 * qsizetype(colonne) + 4);
    const double scala = double(colonne) / (xMax - xMin);
    auto colonnaDi = [&](double x) {
        // With 2 columns over 0 to 10 the scale is 0.2: x = 5 falls in column 1, and x = 10 gives
        // 2, which the clamp brings back to column 1. Without the clamp the right end of the range
        // would get a column of its own.
        const double c = std::floor((x - xMin) * scala);
        return int(std::clamp(c, 0.0, double(colonne - 1)));
    };
    qsizetype primo = 0;
    qsizetype minimo = 0;
    qsizetype massimo = 0;
    int corrente = colonnaDi(punti[0].x());
    auto chiudi = [&](qsizetype ultimo) {
        // The four indices are in ascending order, since the lowest and highest points lie between
        // the first and the last. Equal indices are therefore neighbours, and comparing with the
        // previous one is enough to emit each point once. A column with a single point emits one
        // point.
        qsizetype scelti[4] = {primo, std::min(minimo, massimo), std::max(minimo, massimo), ultimo};
        qsizetype precedente = -1;
        for (qsizetype i : scelti) {
            if (i != precedente) {
                ridotti.append(punti[i]);
                precedente = i;
            }
        }
    };
    for (qsizetype i = 1; i < punti.size(); ++i) {
        const int c = colonnaDi(punti[i].x());
        if (c != corrente) {
            chiudi(i - 1);
            corrente = c;
            // The point that opens a column is its first, lowest and highest so far, so it needs
            // no comparison with the values of the column just closed.
            primo = minimo = massimo = i;
            continue;
        }
        if (punti[i].y() < punti[minimo].y()) {
            minimo = i;
        }
        if (punti[i].y() > punti[massimo].y()) {
            massimo = i;
        }
    }
    // The loop closes a column only when the next one begins, so the last column is still open
    // here.
    chiudi(punti.size() - 1);
    return ridotti;
}

// Drops a point only when it equals the one kept just before it. A, A, B, A becomes A, B, A: the
// return to A is part of the line and has to stay.
QList<QPointF> PuntiDistinti(const QList<QPointF> &punti) {
    QList<QPointF> distinti;
    for (const QPointF &p : punti) {
        if (distinti.isEmpty() || distinti.constLast() != p) {
            distinti.append(p);
        }
    }
    return distinti;
}

namespace {

// The public series numbers, in the order of the internal positions 0 to 4. Position p has number
// 2p + 1, which is also the table column of its X values; its Y values are in the next column.
constexpr std::array<int, 5> NumeriSerie{1, 3, 5, 7, 9};

// A round axis from lo to hi: steps of 1, 2, 2.5 or 5 times a power of ten,
// about four to eight of them.
struct Scala {
    double minimo;
    double massimo;
    // Counts both ends of the axis: 0 to 4 in steps of 1 has 5 ticks.
    int tacche;
    int decimali;
};

// Divides the span by 7 for a raw step and takes the first round step not below it. For 0 to 1 the
// raw step is 0.143 and the power of ten 0.1, so 0.2 is chosen, giving 6 ticks and 1 decimal. For
// 0 to 4 the raw step is 0.571, the step becomes 1, and there are 5 ticks without decimals.
Scala ScalaRotonda(double lo, double hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        return {0.0, 1.0, 6, 1};
    }
    // An empty span would put a zero into the logarithm below. A single value of 5 is widened to 5
    // to 5.5, and a single 0 to 0 to 1.
    if (!(hi > lo)) {
        hi = lo + (lo == 0.0 ? 1.0 : std::abs(lo) * 0.1);
    }
    const double grezzo = (hi - lo) / 7.0;
    const double potenza = std::pow(10.0, std::floor(std::log10(grezzo)));
    double passo = potenza * 10.0;
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        // The small tolerance accepts a step that equals the raw one but for rounding, instead of
        // jumping to the next larger step.
        if (potenza * f >= grezzo * (1.0 - 1e-9)) {
            passo = potenza * f;
            break;
        }
    }
    // The ends move outwards to whole steps. The 1e-9 absorbs rounding in the division: 0.3 / 0.1
    // comes out just below 3, and a plain floor would start the axis one step too low.
    const double minimo = std::floor(lo / passo + 1e-9) * passo;
    const double massimo = std::ceil(hi / passo - 1e-9) * passo;
    // A step of 0.2 has a logarithm of about -0.7, whose floor is -1, so one decimal is needed.
    // Steps of 1 or more give 0 here.
    int decimali = std::max(0, int(-std::floor(std::log10(passo) + 1e-9)));
    // Checks whether the step is a whole number of units of the last decimal. 0.25 with one
    // decimal is 2.5 units, so a second digit is added; otherwise its labels would be rounded.
    if (std::abs(passo / std::pow(10.0, -decimali) - std::round(passo / std::pow(10.0, -decimali))) > 1e-6) {
        ++decimali; // 2.5 x 10^k needs one digit more
    }
    return {minimo, massimo, int(std::lround((massimo - minimo) / passo)) + 1, decimali};
}

// Every axis setter lays the whole chart out again and rebuilds its labels,
// even for the value the axis already has: a new period moves only the
// marker at T, so the scale is set only where it really changes.
void ImpostaScala(QValueAxis &asse, const Scala &scala) {
    // Exact comparison is right here: the same extents go through the same arithmetic and give
    // identical values, so an unchanged scale leaves the axis alone.
    if (asse.min() != scala.minimo || asse.max() != scala.massimo) {
        asse.setRange(scala.minimo, scala.massimo);
    }
    if (asse.tickCount() != scala.tacche) {
        asse.setTickCount(scala.tacche);
    }
    // Builds a printf format with the number of decimals filled in, for example "%.2f" for 2.
    const QString formato = QStringLiteral("%.%1f").arg(scala.decimali);
    if (asse.labelFormat() != formato) {
        asse.setLabelFormat(formato);
    }
}

// Chooses between just two locales: Italian when the decimal character is a comma, the C locale
// for any other character. AggiornaAssi reads it on each call, so a changed setting takes effect
// at the next update of the axes.
QLocale LocaleNumeri() {
    // Axis labels take the regional decimal character; digits stay ASCII.
    return FonteRegionale::Correnti().decimale == QLatin1Char(',') ? QLocale(QLocale::Italian, QLocale::Italy)
                                                                   : QLocale::c();
}

} // namespace

// Translates a public series number into an array index: 5 gives 2, while 2 or 11 gives -1.
// Callers have to test for -1 before indexing.
int Grafico::Posizione(int serie) noexcept {
    for (int i = 0; i < 5; ++i) {
        if (NumeriSerie[std::size_t(i)] == serie) {
            return i;
        }
    }
    return -1;
}

// The linear axes pass to the chart through addAxis below. The logarithmic axis stays outside the
// chart until that view is chosen, so it gets this widget as parent to have an owner from the
// start.
Grafico::Grafico(QWidget *parent)
    : QChartView(parent), m_chart(new QChart), m_asseX(new QValueAxis), m_asseY(new QValueAxis),
      m_asseLog(new QLogValueAxis(this)) {
    setObjectName(QStringLiteral("Graph1"));
    setAccessibleName(QStringLiteral("Grafico dello spettro"));
    setRenderHint(QPainter::Antialiasing);
    // A new period repaints the plot area around the marker at T and the
    // strips its old and new places leave. Painted as one rectangle, the
    // lines of the grid take the painter's fast path; clipped to the exact
    // pieces they are stroked several times slower. The pixels are the same:
    // every repaint draws the background and all items of the area again.
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setFocusPolicy(Qt::StrongFocus);
    setChart(m_chart);
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->legend()->hide();
    m_chart->setBackgroundRoundness(0);
    m_chart->setMargins(QMargins(6, 10, 16, 6));
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);
    m_chart->setBackgroundBrush(Qt::white);
    m_chart->setBackgroundPen(Qt::NoPen);
    setBackgroundBrush(Qt::white);
    setFrameShape(QFrame::NoFrame);
    // Makes the labels follow the chart's locale, which AggiornaAssi sets; without it the decimal
    // comma would not appear.
    m_chart->setLocalizeNumbers(true);

    QFont titoli = font();
    titoli.setBold(true);
    // A pen of width 0 is cosmetic in Qt: it stays one pixel wide whatever the scaling.
    const QPen griglia(QColor(200, 200, 200), 0);
    const QPen grigliaFine(QColor(232, 232, 232), 0, Qt::DotLine);
    for (QAbstractAxis *asse : std::initializer_list<QAbstractAxis *>{m_asseX, m_asseY, m_asseLog}) {
        asse->setTitleFont(titoli);
        asse->setGridLinePen(griglia);
        asse->setMinorGridLinePen(grigliaFine);
        asse->setLinePen(QPen(QColor(60, 60, 60), 0));
        asse->setLabelsColor(QColor(30, 30, 30));
    }
    m_asseX->setMinorTickCount(1);
    m_asseY->setMinorTickCount(1);
    // Ticks at the powers of 2 (0.25, 0.5, 1, 2, 4 s): periods of 0 to 4 s
    // span less than two decades, too few for labelled powers of 10.
    m_asseLog->setBase(2.0);
    m_asseLog->setMinorTickCount(1);
    m_asseLog->setLabelFormat(QStringLiteral("%.3g"));
    m_asseX->setTitleText(QStringLiteral("T [s]"));
    m_asseLog->setTitleText(QStringLiteral("T [s]"));
    m_asseY->setTitleText(QStringLiteral("Sd [g]"));
    m_chart->addAxis(m_asseX, Qt::AlignBottom);
    m_chart->addAxis(m_asseY, Qt::AlignLeft);

    for (std::size_t i = 0; i < 5; ++i) {
        m_linee[i] = new QLineSeries(m_chart);
        m_marcatori[i] = new QScatterSeries(m_chart);
        m_marcatori[i]->setPen(QPen(Qt::NoPen));
        for (QXYSeries *s :
             {static_cast<QXYSeries *>(m_linee[i]), static_cast<QXYSeries *>(m_marcatori[i])}) {
            s->setName(QStringLiteral("%1").arg(NumeriSerie[i]));
            // A series must be in the chart before an axis can be attached to it, and the axes
            // were added above for the same reason.
            m_chart->addSeries(s);
            s->attachAxis(m_asseX);
            s->attachAxis(m_asseY);
        }
    }
    // At 96 dots per inch the design size comes to 529 x 377 pixels.
    resize(TwipsInPixel(7935, logicalDpiX()), TwipsInPixel(5655, logicalDpiY()));
    // Without data this sets the default ranges, so an empty chart already shows sensible axes:
    // periods 0 to 4, ordinates 0 to 1.2 and a logarithmic range of 0.1 to 1.
    AggiornaAssi();
}

Grafico::~Grafico() = default;

// Returns the points of one series in table order, repeats included. Table rows and columns count
// from 1. In the logarithmic view the negated test also drops a NaN period.
QList<QPointF> Grafico::PuntiSerie(int posizione) const {
    QList<QPointF> punti;
    punti.reserve(m_dati.righe);
    const int x = 2 * posizione + 1;
    for (int i = 1; i <= m_dati.righe; ++i) {
        const double periodo = m_dati.Valore(i, x);
        // A logarithmic axis has no place for a period of 0.
        if (m_logaritmico && !(periodo > 0.0)) {
            continue;
        }
        punti.append(QPointF(periodo, m_dati.Valore(i, x + 1)));
    }
    return punti;
}

QList<QPointF> Grafico::PuntiDistintiSerie(int posizione) const {
    // PuntiDistinti(PuntiSerie(posizione)) without the list of every point:
    // a marker series holds a few points repeated along the whole table.
    QList<QPointF> distinti;
    const int x = 2 * posizione + 1;
    for (int i = 1; i <= m_dati.righe; ++i) {
        const double periodo = m_dati.Valore(i, x);
        if (m_logaritmico && !(periodo > 0.0)) {
            continue;
        }
        const QPointF punto(periodo, m_dati.Valore(i, x + 1));
        if (distinti.isEmpty() || distinti.constLast() != punto) {
            distinti.append(punto);
        }
    }
    return distinti;
}

// Measures a series from the table alone, whatever the view, so switching the axis needs no new
// scan. With no finite value the minimum stays above the maximum, which is how AggiornaAssi
// recognises a series to skip.
void Grafico::MisuraSerie(int posizione) {
    Estensione e;
    const int x = 2 * posizione + 1;
    for (int i = 1; i <= m_dati.righe; ++i) {
        const double periodo = m_dati.Valore(i, x);
        const double ordinata = m_dati.Valore(i, x + 1);
        if (std::isfinite(periodo)) {
            e.xMin = std::min(e.xMin, periodo);
            e.xMax = std::max(e.xMax, periodo);
            // Just the curve sets this. The other series keep infinity, which has no effect when
            // AggiornaAssi takes the minimum.
            if (posizione == 0 && periodo > 0.0) {
                e.primoPositivo = std::min(e.primoPositivo, periodo);
            }
        }
        if (std::isfinite(ordinata)) {
            e.yMin = std::min(e.yMin, ordinata);
            e.yMax = std::max(e.yMax, ordinata);
        }
    }
    m_estensioni[std::size_t(posizione)] = e;
}

// Uses the range and column count stored by AggiornaCurva, so it gives the right result only when
// called through it.
QList<QPointF> Grafico::CurvaRidotta() const {
    const QList<QPointF> punti = PuntiSerie(0);
    if (!m_logaritmico) {
        return DecimaPerColonne(punti, m_xMinCurva, m_xMaxCurva, m_colonneCurva);
    }
    // The pixel columns of a logarithmic axis are even in log10(T): reduce
    // there, then take the chosen points themselves (a subsequence, and
    // log10 tells distinct periods apart), so no period is recomputed.
    QList<QPointF> logaritmi;
    logaritmi.reserve(punti.size());
    for (const QPointF &p : punti) {
        logaritmi.append(QPointF(std::log10(p.x()), p.y()));
    }
    const QList<QPointF> scelti =
        DecimaPerColonne(logaritmi, std::log10(m_xMinCurva), std::log10(m_xMaxCurva), m_colonneCurva);
    // Equal sizes mean nothing was left out, so the original points can be returned without
    // matching.
    if (scelti.size() == logaritmi.size()) {
        return punti;
    }
    QList<QPointF> ridotti;
    ridotti.reserve(scelti.size());
    qsizetype j = 0;
    // Walks both lists together and takes the table point for each chosen logarithm. As the chosen
    // points are a subsequence in the same order, taking the first match each time finds them all.
    for (qsizetype i = 0; i < logaritmi.size() && j < scelti.size(); ++i) {
        if (logaritmi[i] == scelti[j]) {
            ridotti.append(punti[i]);
            ++j;
        }
    }
    return ridotti;
}

// A width of 529 at a pixel ratio of 1.5 gives 793.5, rounded up to 794. The lower bound of 1
// matters because DecimaPerColonne returns the whole line when given 0 columns.
int Grafico::ColonneDecimazione() const {
    // The view's full width is never less than the plot area's, so columns
    // this narrow are never wider than a pixel of the plot.
    return std::max(1, int(std::ceil(double(width()) * devicePixelRatioF())));
}

// Stores the columns and range of this reduction before CurvaRidotta reads them. The axes must
// already have their final range, and resizeEvent later compares the stored count to see whether
// the curve is out of date.
void Grafico::AggiornaCurva() {
    m_colonneCurva = ColonneDecimazione();
    m_xMinCurva = m_logaritmico ? m_asseLog->min() : m_asseX->min();
    m_xMaxCurva = m_logaritmico ? m_asseLog->max() : m_asseX->max();
    m_linee[0]->replace(CurvaRidotta());
}

// The curve's line is reduced, but its markers come from the full table. For the other series one
// list of distinct points serves both line and markers, which saves a second scan.
void Grafico::AggiornaSerie(int posizione) {
    if (posizione == 0) {
        AggiornaCurva();
    } else {
        const QList<QPointF> distinti = PuntiDistintiSerie(posizione);
        m_linee[std::size_t(posizione)]->replace(distinti);
        AggiornaMarcatori(posizione, distinti);
        return;
    }
    AggiornaMarcatori(posizione);
}

void Grafico::AggiornaMarcatori(int posizione) {
    AggiornaMarcatori(posizione, {});
}

// An empty list means the caller has none, and the points are collected here. The style is read
// from m_stili, so a new style has to be stored before this is called.
void Grafico::AggiornaMarcatori(int posizione, const QList<QPointF> &distinti) {
    const AspettoMarcatore aspetto = Marcatore(m_stili[std::size_t(posizione)].stile,
                                               m_stili[std::size_t(posizione)].dimensione, logicalDpiX());
    QScatterSeries *marcatori = m_marcatori[std::size_t(posizione)];
    if (aspetto.forma == FormaMarcatore::Nessuna || aspetto.diametroPixel <= 0.0) {
        if (marcatori->count() > 0) {
            marcatori->clear();
        }
        return;
    }
    QList<QPointF> punti = distinti.isEmpty() ? PuntiDistintiSerie(posizione) : distinti;
    // Sorting brings together repeats that are apart in the table, so unique can remove them all:
    // A, B, A leaves one marker at A. The order does not matter for markers, whereas the line
    // keeps its own.
    std::sort(punti.begin(), punti.end(), [](const QPointF &a, const QPointF &b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    punti.erase(std::unique(punti.begin(), punti.end()), punti.end());
    marcatori->replace(punti);
}

// Fits both period axes and the ordinate axis to the stored extents, so MisuraSerie must have run
// for each changed series. The minima start at 0, so the linear axes include 0 even when all
// values are larger.
void Grafico::AggiornaAssi() {
    double xMin = 0.0;
    double xMax = std::numeric_limits<double>::lowest();
    double yMin = 0.0;
    double yMax = std::numeric_limits<double>::lowest();
    // The least positive period of the curve, and the largest period drawn.
    double primoPositivo = std::numeric_limits<double>::infinity();
    double ultimo = 0.0;
    for (const Estensione &e : m_estensioni) {
        if (e.xMin <= e.xMax) { // the series has a finite period
            xMin = std::min(xMin, e.xMin);
            xMax = std::max(xMax, e.xMax);
            ultimo = std::max(ultimo, e.xMax);
        }
        if (e.yMin <= e.yMax) {
            yMin = std::min(yMin, e.yMin);
            yMax = std::max(yMax, e.yMax);
        }
        primoPositivo = std::min(primoPositivo, e.primoPositivo);
    }
    if (xMax == std::numeric_limits<double>::lowest()) {
        xMax = 4.0;
    }
    if (yMax == std::numeric_limits<double>::lowest()) {
        yMax = 1.0;
    }
    if (m_dati.assiUniformi) {
        xMin = yMin = std::min(xMin, yMin);
        xMax = yMax = std::max(xMax, yMax);
    }
    const Scala sx = ScalaRotonda(xMin, xMax);
    // A little room above the highest point, so that its marker is not cut.
    const Scala sy = ScalaRotonda(yMin, yMax + 0.04 * (yMax - yMin));
    const QLocale locale = LocaleNumeri();
    if (m_chart->locale() != locale) {
        m_chart->setLocale(locale);
    }
    ImpostaScala(*m_asseX, sx);
    ImpostaScala(*m_asseY, sy);

    // The logarithmic view: from the curve's first positive period to the
    // largest period drawn.
    if (!std::isfinite(primoPositivo)) {
        primoPositivo = ultimo > 0.0 ? ultimo / 10.0 : 0.1;
    }
    // The range must not be empty: a single period of 0.5 is shown as 0.5 to 5.
    if (!(ultimo > primoPositivo)) {
        ultimo = primoPositivo * 10.0;
    }
    if (m_asseLog->min() != primoPositivo || m_asseLog->max() != ultimo) {
        m_asseLog->setRange(primoPositivo, ultimo);
    }
}

// The flag is set first because the point lists and the curve's range depend on it. All five
// series are refilled, since points at 0 or below leave or return with the view.
void Grafico::ImpostaAsseLogaritmico(bool logaritmico) {
    if (logaritmico == m_logaritmico) {
        return;
    }
    m_logaritmico = logaritmico;
    // The points first, so that no period of 0 ever meets the logarithmic axis.
    AggiornaAssi();
    for (int p = 0; p < 5; ++p) {
        AggiornaSerie(p);
    }
    QAbstractAxis *vecchio = logaritmico ? static_cast<QAbstractAxis *>(m_asseX) : m_asseLog;
    QAbstractAxis *nuovo = logaritmico ? static_cast<QAbstractAxis *>(m_asseLog) : m_asseX;
    // Covers line and marker series alike. They let go of the old axis before it leaves the chart
    // and take the new one after it has been added; the ordinate axis stays attached throughout.
    for (QAbstractSeries *s : m_chart->series()) {
        s->detachAxis(vecchio);
    }
    m_chart->removeAxis(vecchio);
    vecchio->setParent(this); // removeAxis hands the axis back
    m_chart->addAxis(nuovo, Qt::AlignBottom);
    for (QAbstractSeries *s : m_chart->series()) {
        s->attachAxis(nuovo);
    }
}

void Grafico::ImpostaDati(const DatiGrafico &dati) {
    ImpostaDati(DatiGrafico(dati));
}

// Compares old and new tables first, then moves the new one in, measures the changed series,
// refits the axes and redraws. The comparison has to come before the move, which replaces the old
// values.
void Grafico::ImpostaDati(DatiGrafico &&dati) {
    std::array<bool, 5> cambiate{};
    const bool stesseRighe = dati.righe == m_dati.righe;
    for (int p = 0; p < 5; ++p) {
        // A different row count marks all series as changed and skips the cell loop, so rows that
        // one of the tables lacks are not compared.
        bool diversa = !stesseRighe;
        for (int i = 1; !diversa && i <= dati.righe; ++i) {
            diversa = dati.Valore(i, 2 * p + 1) != m_dati.Valore(i, 2 * p + 1) ||
                      dati.Valore(i, 2 * p + 2) != m_dati.Valore(i, 2 * p + 2);
        }
        cambiate[std::size_t(p)] = diversa;
    }
    const bool primaVolta = m_linee[0]->count() == 0 && m_dati.righe == 0;
    m_dati = std::move(dati);
    for (int p = 0; p < 5; ++p) {
        if (cambiate[std::size_t(p)]) {
            MisuraSerie(p);
        }
    }
    // The range is noted before the refit because another series can move it. If the curve ends at
    // 4 and a marker goes to 5, the linear axis grows from 0 to 4 to 0 to 5, and the unchanged
    // curve has to be reduced again for the new columns.
    const double xMinPrima = m_logaritmico ? m_asseLog->min() : m_asseX->min();
    const double xMaxPrima = m_logaritmico ? m_asseLog->max() : m_asseX->max();
    AggiornaAssi();
    if ((m_logaritmico ? m_asseLog->min() : m_asseX->min()) != xMinPrima ||
        (m_logaritmico ? m_asseLog->max() : m_asseX->max()) != xMaxPrima) {
        cambiate[0] = true; // the curve's pixel columns moved
    }
    for (int p = 0; p < 5; ++p) {
        if (cambiate[std::size_t(p)] || primaVolta) {
            AggiornaSerie(p);
        }
    }
}

// Applies pen, brush and marker form at once, but refills the marker points only if shape, fill or
// diameter changed; a new colour alone leaves the points as they are.
void Grafico::ImpostaStile(int serie, const StileSerieDati &stile) {
    const int p = Posizione(serie);
    if (p < 0) {
        return;
    }
    // A style equal to the default values would look already applied on the first call, so
    // m_conStile records whether one was ever set.
    if (m_conStile[std::size_t(p)] && m_stili[std::size_t(p)] == stile) {
        return;
    }
    // Has to be worked out before the stored style is overwritten below.
    const bool marcatoreCambiato =
        !m_conStile[std::size_t(p)] ||
        !(Marcatore(m_stili[std::size_t(p)].stile, m_stili[std::size_t(p)].dimensione, logicalDpiX()) ==
          Marcatore(stile.stile, stile.dimensione, logicalDpiX()));
    m_conStile[std::size_t(p)] = true;
    m_stili[std::size_t(p)] = stile;
    // QColor accepts components from 0 to 255 only; a value outside would make the whole colour
    // invalid.
    const QColor colore(std::clamp(stile.rosso, 0, 255), std::clamp(stile.verde, 0, 255),
                        std::clamp(stile.blu, 0, 255));
    QPen penna(colore, p == 0 ? 2.0 : 1.5);
    penna.setCapStyle(Qt::FlatCap);
    penna.setJoinStyle(Qt::RoundJoin);
    m_linee[std::size_t(p)]->setPen(penna);

    const AspettoMarcatore aspetto = Marcatore(stile.stile, stile.dimensione, logicalDpiX());
    QScatterSeries *marcatori = m_marcatori[std::size_t(p)];
    switch (aspetto.forma) {
    case FormaMarcatore::Quadrato:
        marcatori->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        break;
    case FormaMarcatore::Rombo:
        marcatori->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
        break;
    case FormaMarcatore::Triangolo:
        marcatori->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
        break;
    case FormaMarcatore::Stella:
        marcatori->setMarkerShape(QScatterSeries::MarkerShapeStar);
        break;
    // Also reached when no marker is to be drawn; the shape is then irrelevant because
    // AggiornaMarcatori leaves the series empty.
    default:
        marcatori->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        break;
    }
    if (aspetto.diametroPixel > 0.0) {
        marcatori->setMarkerSize(aspetto.diametroPixel);
    }
    // Outlined markers are filled with white, not left transparent, so the line beneath does not
    // show through them.
    marcatori->setBrush(aspetto.pieno ? QBrush(colore) : QBrush(Qt::white));
    marcatori->setPen(QPen(colore, 1.0));
    if (marcatoreCambiato) {
        AggiornaMarcatori(p);
    }
}

// An unknown number gives a default style, the same as a series whose style was never set.
StileSerieDati Grafico::Stile(int serie) const {
    const int p = Posizione(serie);
    return p < 0 ? StileSerieDati{} : m_stili[std::size_t(p)];
}

// Returns null for an unknown number, and callers must check for it. The series still belongs to
// the chart.
QLineSeries *Grafico::SerieLinea(int serie) const {
    const int p = Posizione(serie);
    return p < 0 ? nullptr : m_linee[std::size_t(p)];
}

QScatterSeries *Grafico::SerieMarcatori(int serie) const {
    const int p = Posizione(serie);
    return p < 0 ? nullptr : m_marcatori[std::size_t(p)];
}

QList<QPointF> Grafico::LineaDisegnata(int serie) const {
    const QLineSeries *s = SerieLinea(serie);
    return s ? s->points() : QList<QPointF>();
}

QList<QPointF> Grafico::MarcatoriDisegnati(int serie) const {
    const QScatterSeries *s = SerieMarcatori(serie);
    return s ? s->points() : QList<QPointF>();
}

// The base class handles the new size first. Just the curve depends on the width, so a change of
// height alone, or a table without rows, causes no new reduction.
void Grafico::resizeEvent(QResizeEvent *evento) {
    QChartView::resizeEvent(evento);
    if (ColonneDecimazione() != m_colonneCurva && m_dati.righe > 0) {
        AggiornaCurva();
    }
}

} // namespace Brivona
