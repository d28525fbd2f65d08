/*
 * Turns the spectrum's data table into the curves of the plot. Column pairs of the table become
 * curves 0 to 4, and any further spectra follow from index 5. The table, the sampled start of the
 * curve and the further spectra are kept as they were given, and the points drawn are derived from
 * them for the linear or the logarithmic view, so switching back loses nothing. New data are
 * compared with the old ones so that unchanged series are left alone. The logarithmic x axis takes
 * its end from the curves' extents, so it is updated after their points.
 */
#include "ordinanza/grafico.h"

#include "grafico/descrizione.h"
#include "numtext/fonteregionale.h"
#include "numtext/twips.h"
#include "vista/vistafinestra.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brivona {

// Translates a series' style number and size in twips into a marker. Style 15 or a size that is
// not positive gives the default marker, untouched.
Marcatore MarcatoreSerie(int stile, int dimensioneTwips, double puntiPerPollice) {
    Marcatore marcatore;
    if (dimensioneTwips <= 0 || stile == 15) {
        return marcatore;
    }
    marcatore.dimensione = TwipsInPixelEsatti(dimensioneTwips, puntiPerPollice);
    switch (stile) {
    case 3:
        marcatore.forma = FormaMarcatore::Stella;
        marcatore.pieno = false;
        break;
    case 4:
        marcatore.forma = FormaMarcatore::Cerchio;
        marcatore.pieno = false;
        break;
    case 5:
        marcatore.forma = FormaMarcatore::Quadrato;
        marcatore.pieno = false;
        break;
    case 6:
        marcatore.forma = FormaMarcatore::Rombo;
        marcatore.pieno = false;
        break;
    case 7:
        marcatore.forma = FormaMarcatore::Triangolo;
        marcatore.pieno = false;
        break;
    case 10:
        // Styles 10 to 12 repeat the shapes of 5 to 7 but leave the marker's default fill as it
        // is.
        marcatore.forma = FormaMarcatore::Quadrato;
        break;
    case 11:
        marcatore.forma = FormaMarcatore::Rombo;
        break;
    case 12:
        marcatore.forma = FormaMarcatore::Triangolo;
        break;
    default: // 9, 14 and the styles without a shape of their own
        marcatore.forma = FormaMarcatore::Cerchio;
        break;
    }
    return marcatore;
}

// Drops only repeats that follow each other: A, A, B, A becomes A, B, A, so the line through the
// points keeps its path.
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

// The numbers by which callers name the series. The index in this array is the curve's position in
// the plot, and position p reads table columns 2p + 1 and 2p + 2.
constexpr std::array<int, 5> NumeriSerie{1, 3, 5, 7, 9};
constexpr int Serie = 5;  // the data table's series, curves 0 to 4
constexpr int SerieT = 4; // the marker at T
// Where the logarithmic view starts, s.
constexpr double InizioLogaritmico = 0.01;

} // namespace

// Series 1 gives 0, series 9 gives 4; a number outside the list gives -1, which the callers check
// before indexing.
int Grafico::Posizione(int serie) noexcept {
    for (int i = 0; i < Serie; ++i) {
        if (NumeriSerie[std::size_t(i)] == serie) {
            return i;
        }
    }
    return -1;
}

Grafico::Grafico(QWidget *parent) : Diagramma(parent) {
    setObjectName(QStringLiteral("Graph1"));
    setAccessibleName(QStringLiteral("Grafico dello spettro"));
    setFocusPolicy(Qt::StrongFocus);
    Asse y;
    y.titolo = QStringLiteral("Sd [g]");
    y.unita = QStringLiteral("g");
    // A little room above the highest point, so that its marker is not cut.
    y.margine = 0.04;
    Diagramma::ImpostaAsseY(y);
    Asse y2;
    y2.titolo = QStringLiteral("SDe [m]");
    y2.unita = QStringLiteral("m");
    y2.margine = 0.04;
    Diagramma::ImpostaAsseY2(y2);
    AggiornaAsseX();
    AggiornaTestoNumero();
    // The five curves are added empty at once, so a position is also the curve's index and the
    // further spectra can start right after them.
    for (int p = 0; p < Serie; ++p) {
        Curva curva;
        if (p == 0) {
            // Named for the legend, which shows only beside other curves.
            curva.nome = QStringLiteral("Sd");
            curva.inLegenda = true;
        }
        // A new period moves only the marker at T: it is painted over a
        // kept picture of the rest.
        curva.sovrapposta = p == SerieT;
        // Setting the data later replaces the points of these curves and never adds to the five.
        Diagramma::AggiungiCurva(std::move(curva));
    }
    Diagramma::ImpostaDescrizione([this](const ContenutoDiagramma &c) { return Descrizione(c); });
    resize(TwipsInPixel(7935, logicalDpiX()), TwipsInPixel(5655, logicalDpiY()));
}

Grafico::~Grafico() = default;

// Composes the accessible text in two passes over the same scratch content: first the window's own
// curve with the chosen period, then the curves after the five series. The corner markers are left
// out as curves.
QString Grafico::Descrizione(const ContenutoDiagramma &contenuto) const {
    // The window's curve as "Sd(T)", with the chosen period and its ordinate.
    ContenutoDiagramma una;
    una.asseX = contenuto.asseX;
    una.asseY = contenuto.asseY;
    una.asseY2 = contenuto.asseY2;
    una.testoNumero = contenuto.testoNumero;
    if (!contenuto.curve.empty()) {
        // A copy, renamed for the text alone; the legend keeps "Sd".
        Curva sd = contenuto.curve.front();
        sd.nome = QStringLiteral("Sd(T)");
        una.curve.push_back(std::move(sd));
    }
    QString testo = DescrizionePredefinita(una);
    if (contenuto.curve.size() > std::size_t(SerieT)) {
        // The marker at T rises from (T, 0) to (T, Sd(T)).
        const QList<QPointF> &t = contenuto.curve[std::size_t(SerieT)].Punti();
        // The clause goes inside the last sentence: its full stop is removed and the clause brings
        // its own. Without a full stop, or with fewer than two marker points, nothing is added.
        if (t.size() >= 2 && testo.endsWith(QLatin1Char('.'))) {
            testo.chop(1);
            testo += QStringLiteral("; periodo scelto %1 s, Sd %2 g.")
                         .arg(TestoBreve(t[0].x(), contenuto.testoNumero),
                              TestoBreve(t[1].y(), contenuto.testoNumero));
        }
    }
    // Replaces the first curve with those from index 5 on, keeping axes and number format. The
    // minimum keeps the start within the list when there are fewer than five curves.
    una.curve.assign(contenuto.curve.begin() +
                         std::min<std::ptrdiff_t>(Serie, std::ptrdiff_t(contenuto.curve.size())),
                     contenuto.curve.end());
    const QString altre = DescrizionePredefinita(una);
    if (!altre.isEmpty()) {
        testo += (testo.isEmpty() ? QString() : QStringLiteral(" ")) + altre;
    }
    return testo;
}

// Passes a new number format to the plot only when the decimal character has changed. Each new
// table calls this, so a changed regional setting shows with the next data.
void Grafico::AggiornaTestoNumero() {
    const QChar decimale = FonteRegionale::Correnti().decimale;
    if (decimale != m_decimale) {
        m_decimale = decimale;
        Diagramma::ImpostaTestoNumero(TestoNumeroRegionale(decimale));
    }
}

// Derives the points of one series from the table for the current view. Rows and columns count
// from 1: position 3 reads columns 7 and 8.
QList<QPointF> Grafico::PuntiSerie(int posizione) const {
    QList<QPointF> punti;
    const int x = 2 * posizione + 1;
    if (posizione == 0) {
        punti.reserve(m_dati.righe + m_inizioCurva.size());
    }
    // The logarithmic view has no period 0: the curve starts with its branch
    // sampled from the view's start, and the marker at T reaches the left
    // edge instead of the period 0.
    const double primo = posizione == 0 && m_logaritmico && m_dati.righe >= 2 ? m_dati.Valore(2, 1) : 0.0;
    if (posizione == 0 && m_logaritmico) {
        // Only samples before the table's second row are taken, so the periods keep rising: with
        // 0.04 s there, samples at 0.01, 0.02 and 0.04 give the first two, and 0.04 comes from the
        // table. With fewer than two rows the limit is 0 and none passes.
        for (const QPointF &p : m_inizioCurva) {
            if (p.x() > 0.0 && p.x() < primo) {
                punti.append(p);
            }
        }
    }
    for (int i = 1; i <= m_dati.righe; ++i) {
        QPointF punto(m_dati.Valore(i, x), m_dati.Valore(i, x + 1));
        if (m_logaritmico && punto.x() <= 0.0) {
            if (posizione == 0) {
                // A logarithmic axis has no place for a period of 0, and the samples above stand
                // in for this row.
                continue;
            }
            if (posizione == SerieT) {
                punto.setX(InizioLogaritmico);
            }
        }
        // A marker series holds a few points repeated along the whole table:
        // its distinct points draw the same line.
        if (posizione == 0 || punti.isEmpty() || punti.constLast() != punto) {
            punti.append(punto);
        }
    }
    return punti;
}

// Rebuilds the x axis from scratch for the current view. In the logarithmic one it reads the
// extents of the curves, so their points must be set first.
void Grafico::AggiornaAsseX() {
    Asse x;
    x.titolo = QStringLiteral("T [s]");
    x.unita = QStringLiteral("s");
    x.massimoVuoto = 4.0;
    if (m_logaritmico) {
        // From 0.01 s to the largest period drawn.
        double ultimo = 0.0;
        for (int i = 0; i < NumeroCurve(); ++i) {
            const EstensioneCurva &e = CurvaNumero(i).Estensione();
            if (!e.x.Vuoto()) {
                ultimo = std::max(ultimo, e.x.massimo);
            }
        }
        // With no period beyond the start, as with an empty table, the axis runs from 0.01 to 0.1
        // s, so that its range is never empty.
        if (!(ultimo > InizioLogaritmico)) {
            ultimo = InizioLogaritmico * 10.0;
        }
        x.logaritmico = true;
        x.intervalloFisso = true;
        x.minimo = InizioLogaritmico;
        x.massimo = ultimo;
    }
    Diagramma::ImpostaAsseX(x);
}

void Grafico::ImpostaAsseLogaritmico(bool logaritmico) {
    if (logaritmico == m_logaritmico) {
        return;
    }
    m_logaritmico = logaritmico;
    // Just the curve and the marker at T depend on the view; PuntiSerie gives the corner markers
    // the same points in both.
    Diagramma::ImpostaPunti(0, PuntiSerie(0));
    Diagramma::ImpostaPunti(SerieT, PuntiSerie(SerieT));
    // The further curves differ between views only through their sampled starts, so without any
    // they can stay.
    if (!m_iniziAggiuntive.isEmpty()) {
        AggiungiAggiuntive();
    }
    AggiornaAsseX();
}

// The samples are kept in the linear view too, ready for a switch, but redraw nothing there.
void Grafico::ImpostaInizioCurva(QList<QPointF> punti) {
    if (punti == m_inizioCurva) {
        return;
    }
    m_inizioCurva = std::move(punti);
    if (m_logaritmico) {
        Diagramma::ImpostaPunti(0, PuntiSerie(0));
        AggiornaAsseX();
    }
}

void Grafico::ImpostaDati(const DatiGrafico &dati) {
    ImpostaDati(DatiGrafico(dati));
}

void Grafico::ImpostaDati(DatiGrafico &&dati) {
    std::array<bool, Serie> cambiate{};
    // With a different number of rows every series counts as changed, and the cell comparison,
    // which would read rows one table lacks, is skipped.
    const bool stesseRighe = dati.righe == m_dati.righe;
    for (int p = 0; p < Serie; ++p) {
        bool diversa = !stesseRighe;
        for (int i = 1; !diversa && i <= dati.righe; ++i) {
            diversa = dati.Valore(i, 2 * p + 1) != m_dati.Valore(i, 2 * p + 1) ||
                      dati.Valore(i, 2 * p + 2) != m_dati.Valore(i, 2 * p + 2);
        }
        cambiate[std::size_t(p)] = diversa;
    }
    // The order matters: the comparison above needs the old table, while PuntiSerie below reads
    // the new one from the member.
    m_dati = std::move(dati);
    AggiornaTestoNumero();
    Diagramma::ImpostaScalaComune(m_dati.assiUniformi);
    for (int p = 0; p < Serie; ++p) {
        if (cambiate[std::size_t(p)]) {
            // Emitted inside the loop: a receiver finds the new table in place, but later series
            // and the corner labels may not be updated yet.
            Diagramma::ImpostaPunti(p, PuntiSerie(p));
            emit SerieCambiata(NumeriSerie[std::size_t(p)]);
        }
    }
    // The corner periods named at the feet of their markers.
    QList<EtichettaPunto> etichette;
    if (m_dati.righe >= 1) {
        const char *nomi[] = {"TB", "TC", "TD"};
        // Positions 1 to 3 hold the corner markers, whose periods are read from the first row in
        // columns 3, 5 and 7. An empty table leaves the list empty, which clears the labels.
        for (int p = 1; p <= 3; ++p) {
            etichette.append({QPointF(m_dati.Valore(1, 2 * p + 1), 0.0), QString::fromLatin1(nomi[p - 1])});
        }
    }
    Diagramma::ImpostaEtichette(std::move(etichette));
    if (m_logaritmico) {
        AggiornaAsseX();
    }
}

// Applies a style once. The flag tells a style never set from one equal to the default, so the
// first call always reaches the plot.
void Grafico::ImpostaStile(int serie, const StileSerieDati &stile) {
    const int p = Posizione(serie);
    if (p < 0 || (m_conStile[std::size_t(p)] && m_stili[std::size_t(p)] == stile)) {
        return;
    }
    m_conStile[std::size_t(p)] = true;
    m_stili[std::size_t(p)] = stile;
    AspettoCurva aspetto;
    // QColor accepts components from 0 to 255; a value outside is brought to the nearer end, 300
    // to 255.
    aspetto.colore = QColor(std::clamp(stile.rosso, 0, 255), std::clamp(stile.verde, 0, 255),
                            std::clamp(stile.blu, 0, 255));
    aspetto.spessore = p == 0 ? 2.0 : 1.5;
    // In logical pixels of 1/96 inch, which the plot scales to each device.
    aspetto.marcatore = MarcatoreSerie(stile.stile, stile.dimensione, 96.0);
    Diagramma::ImpostaAspetto(p, aspetto);
}

StileSerieDati Grafico::Stile(int serie) const {
    const int p = Posizione(serie);
    return p < 0 ? StileSerieDati{} : m_stili[std::size_t(p)];
}

AspettoCurva Grafico::AspettoSerie(int serie) const {
    const int p = Posizione(serie);
    return p < 0 ? AspettoCurva{} : CurvaNumero(p).aspetto;
}

// Recovers the table's own values for drawn pixels by mapping each point forward again, which
// avoids the rounding of an inverse mapping. Both lists must be in the same order: a pixel that
// matches no point stops the advance, and the result ends before it.
QList<QPointF> Grafico::InDati(int posizione, const QList<QPointF> &pixel) const {
    // What is drawn is a subsequence of the series' points through the
    // plot's mapping: walk both in order.
    const Mappa &mappa = DisposizioneSchermo().mappa;
    QList<QPointF> dati;
    dati.reserve(pixel.size());
    qsizetype j = 0;
    const Curva &curva = CurvaNumero(posizione);
    for (const QPointF &punto : curva.Punti()) {
        if (j == pixel.size()) {
            break;
        }
        // A curve on the right axis has to be compared through that axis' scale, or its pixels
        // would not match.
        if ((curva.asseDestro ? mappa.InPixelDestro(punto) : mappa.InPixel(punto)) == pixel[j]) {
            dati.append(punto);
            ++j;
        }
    }
    return dati;
}

QList<QPointF> Grafico::LineaDisegnata(int serie) const {
    const int p = Posizione(serie);
    return p < 0 ? QList<QPointF>() : InDati(p, Diagramma::LineaDisegnata(p));
}

// Index 0 is the first curve after the five series; an index out of range gives an empty list.
QList<QPointF> Grafico::LineaAggiuntiva(int indice) const {
    const int p = Serie + indice;
    return indice < 0 || p >= NumeroCurve() ? QList<QPointF>() : InDati(p, Diagramma::LineaDisegnata(p));
}

QList<QPointF> Grafico::MarcatoriDisegnati(int serie) const {
    const int p = Posizione(serie);
    if (p < 0) {
        return {};
    }
    QList<QPointF> punti = InDati(p, Diagramma::MarcatoriDisegnati(p));
    // Sorting by x and then y brings equal points together, which std::unique needs to remove all
    // repeats.
    std::sort(punti.begin(), punti.end(), [](const QPointF &a, const QPointF &b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    punti.erase(std::unique(punti.begin(), punti.end()), punti.end());
    return punti;
}

int Grafico::ColonneDecimazione() const {
    // Counts device pixels across the plot area, at least one. The small subtraction stops a
    // rounding error from adding a column: 500.0000000001 stays 500.
    return std::max(1, int(std::ceil(AreaDati().width() * devicePixelRatioF() - 1e-9)));
}

// Keeps the curves and their starts as given, the source for every later rebuild; the same pair
// again changes nothing.
void Grafico::ImpostaCurveAggiuntive(QList<Curva> curve, QList<QList<QPointF>> inizi) {
    if (curve == m_aggiuntive && inizi == m_iniziAggiuntive) {
        return;
    }
    m_aggiuntive = std::move(curve);
    m_iniziAggiuntive = std::move(inizi);
    AggiungiAggiuntive();
}

// Rebuilds the curves after the five series from the kept lists, for a new choice and for a change
// of view.
void Grafico::AggiungiAggiuntive() {
    Diagramma::RimuoviCurve(Serie);
    bool altreAccelerazioni = false;
    for (qsizetype i = 0; i < m_aggiuntive.size(); ++i) {
        // Works on a copy, so the kept curve retains its period 0 for the linear view.
        Curva curva = m_aggiuntive[i];
        curva.inLegenda = true;
        altreAccelerazioni = altreAccelerazioni || !curva.asseDestro;
        if (m_logaritmico && i < m_iniziAggiuntive.size() && !m_iniziAggiuntive[i].isEmpty()) {
            // As the window's curve: its branch from 0.01 s in place of the
            // points before its first positive period.
            double primo = std::numeric_limits<double>::infinity();
            // Finds the first positive period, where the samples have to stop. If there is none
            // the limit stays infinite, and all samples with a positive period are used.
            for (const QPointF &p : curva.Punti()) {
                if (p.x() > 0.0) {
                    primo = p.x();
                    break;
                }
            }
            QList<QPointF> punti;
            for (const QPointF &p : m_iniziAggiuntive[i]) {
                if (p.x() > 0.0 && p.x() < primo) {
                    punti.append(p);
                }
            }
            for (const QPointF &p : curva.Punti()) {
                if (p.x() > 0.0) {
                    punti.append(p);
                }
            }
            curva.ImpostaPunti(std::move(punti));
        }
        Diagramma::AggiungiCurva(std::move(curva));
    }
    // The left axis names what it shows: Sd alone, or several accelerations.
    Asse y = AsseY();
    // Curves on the right axis do not count here: with those alone beside Sd the left axis still
    // reads "Sd [g]".
    y.titolo = altreAccelerazioni ? QStringLiteral("S [g]") : QStringLiteral("Sd [g]");
    Diagramma::ImpostaAsseY(y);
    if (m_logaritmico) {
        // A further curve may reach a longer period than Sd, so the axis end is worked out again.
        AggiornaAsseX();
    }
}

} // namespace Brivona
