/*
 * Turns calculated spectra into what the window shows: the value grid, the chart's main curve with
 * its styles, and further curves for comparison. The MostraSpettro overloads fill the grid first
 * and then the chart, from one state or from two. The further curves take a separate path:
 * CurveVistaAltriSpettri builds them from the grid's columns, adding corner points and a start for
 * the logarithmic axis, and MostraAltriSpettri hands the result to the chart. Both paths take
 * their starting periods from the same helper, which samples below the first positive grid period.
 */
#include "ordinanza/mostraspettro.h"

#include "formati/curveordinanza.h"
#include "ordinanza/grafico.h"
#include "ordinanza/grigliavalori.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace Brivona {

TabellaValori PreparaGriglia(const GrigliaValori &grid, int colonneValori, int righe) {
    return PreparaGriglia(grid.Width(), colonneValori, righe);
}

void StileSerie(int serie, Grafico &grafico, int r, int g, int b, int stile, int dimensione) {
    grafico.ImpostaStile(serie, StileSerieDati{r, g, b, stile, dimensione});
}

void MostraSpettro(std::int16_t n, const std::vector<float> &vT, const std::vector<float> &vSd,
                   const StatoSpettro &stato, GrigliaValori &Grid1, Grafico &Graph1) {
    MostraSpettro(n, vT, vSd, stato, {}, Grid1, Graph1);
}

namespace {

// 48 periods a decade from 0.01 s up to the first positive grid period,
// with the corners given where they fall before it, ascending.
std::vector<double> PeriodiIniziali(const std::vector<float> &vT, std::initializer_list<double> angoli) {
    std::vector<double> periodi;
    // The negated comparison also turns away a NaN. When the grid already reaches 0.01 s or lower
    // there is nothing to fill in, and the empty list says so to the callers.
    if (vT.size() < 2 || !(vT[1] > 0.01f)) {
        return periodi;
    }
    const double inizio = 0.01;
    const double fine = double(vT[1]);
    // For a first period of 0.05 s, 48 * log10(5) is about 33.6, so 34 steps. The minimum of 2
    // matters when the period lies barely above 0.01 s.
    const int passi = std::max(2, int(std::ceil(48.0 * std::log10(fine / inizio))));
    // The loop stops short of fine, which is the grid's own first positive point and would
    // otherwise appear twice.
    for (int k = 0; k < passi; ++k) {
        periodi.push_back(inizio * std::pow(fine / inizio, double(k) / passi));
    }
    for (double T : angoli) {
        // Strict at both ends: a corner equal to inizio is sampled already, and one equal to fine
        // belongs to the grid.
        if (T > inizio && T < fine) {
            periodi.push_back(T);
        }
    }
    // The corners were appended after the samples, so they have to be sorted into place for the
    // line to run from left to right.
    std::sort(periodi.begin(), periodi.end());
    return periodi;
}

} // namespace

QList<QPointF> InizioCurvaLogaritmica(const StatoSpettro &stato, const std::vector<float> &vT) {
    // The rising branch as the spectrum draws it on a logarithmic axis.
    QList<QPointF> punti;
    // TB is added to the samples so that a corner lying before the first grid period is met
    // exactly, not cut off by the segment between two neighbours.
    for (double T : PeriodiIniziali(vT, {double(stato.TB)})) {
        punti.append(QPointF(T, double(SpettroSd(stato, float(T)))));
    }
    return punti;
}

namespace {

// Graph1's part of the refresh: the data table, the start for the
// logarithmic view and the series' styles.
void MostraGraficoSpettro(std::int16_t n, const std::vector<float> &vT, const std::vector<float> &vSd,
                          const StatoSpettro &stato, Grafico &Graph1) {
    Graph1.ImpostaDati(DatiSpettro(n, vT, vSd, stato));
    // Called even when the list is empty, so each refresh passes the start that belongs to the
    // data just set.
    Graph1.ImpostaInizioCurva(InizioCurvaLogaritmica(stato, vT));
    for (const StileSpettro &voce : StiliSpettro) {
        const StileSerieDati &s = voce.stile;
        StileSerie(voce.serie, Graph1, s.rosso, s.verde, s.blu, s.stile, s.dimensione);
    }
}

} // namespace

void MostraSpettro(std::int16_t n, const std::vector<float> &vT, const std::vector<float> &vSd,
                   const StatoSpettro &stato, const std::vector<ColonnaSpettro> &altre, GrigliaValori &Grid1,
                   Grafico &Graph1) {
    Grid1.MostraCurva(n, vT, vSd, altre);
    MostraGraficoSpettro(n, vT, vSd, stato, Graph1);
}

void MostraSpettro(const StatoSpettro &curva, const StatoSpettro &tabella,
                   const std::vector<ColonnaSpettro> &altre, GrigliaValori &Grid1, Grafico &Graph1) {
    // The table's own grid; the chart keeps the curve's points.
    Grid1.MostraCurva(tabella.NumPunti, tabella.vT, tabella.vSd, altre);
    MostraGraficoSpettro(curva.NumPunti, curva.vT, curva.vSd, curva, Graph1);
}

AspettoCurva AspettoAltroSpettro(TipoSpettro tipo) {
    struct Voce {
        TipoSpettro tipo;
        QColor colore;
        Qt::PenStyle tratto;
    };
    static const Voce voci[] = {
        {TipoSpettro::Elastico, QColor(0, 128, 0), Qt::SolidLine},
        {TipoSpettro::ElasticoVerticale, QColor(0, 128, 0), Qt::DashLine},
        {TipoSpettro::ProgettoVerticale, QColor(128, 0, 128), Qt::DashLine},
        {TipoSpettro::SldOrizzontale, QColor(230, 120, 0), Qt::SolidLine},
        {TipoSpettro::SldVerticale, QColor(230, 120, 0), Qt::DashLine},
        {TipoSpettro::Spostamento, QColor(100, 100, 100), Qt::DashDotLine},
    };
    // A type without an entry in the table keeps the default colour and stroke and gets only the
    // width. Dashes mark the vertical spectra; the elastic pair and the SLD pair each share a
    // colour.
    AspettoCurva aspetto;
    aspetto.spessore = 1.5;
    for (const Voce &voce : voci) {
        if (voce.tipo == tipo) {
            aspetto.colore = voce.colore;
            aspetto.tratto = voce.tratto;
        }
    }
    return aspetto;
}

std::vector<CurvaVista> CurveVistaAltriSpettri(const StatoSpettro &stato, const SceltaAltriSpettri &scelta,
                                               const std::vector<ColonnaSpettro> &altre) {
    const std::vector<float> &vT = stato.vT;
    // Used for the points worked out here, while the column values arrive ready made. The two join
    // into one line only if the columns were calculated with the same damping.
    const double xi = scelta.Smorzamento();
    // The start of the logarithmic view: the same periods for every curve.
    const std::vector<double> iniziali = PeriodiIniziali(vT, {double(stato.TB), TBVerticale});
    std::vector<CurvaVista> curve;
    curve.reserve(altre.size());
    for (const ColonnaSpettro &colonna : altre) {
        // The shorter of the two lists decides, so every value has its period. With no points at
        // all the curve is still returned, which keeps one result per column in the same order.
        const std::size_t n = std::min(vT.size(), colonna.valori.size());
        const bool verticale = colonna.tipo == TipoSpettro::ElasticoVerticale ||
                               colonna.tipo == TipoSpettro::ProgettoVerticale ||
                               colonna.tipo == TipoSpettro::SldVerticale;
        std::vector<double> angoli;
        // The vertical spectra bend at fixed periods of their own, which the grid may step over.
        // Only those strictly inside the grid's range are taken; the test of n also guards the
        // reads of front() and vT[n - 1].
        if (verticale && n >= 2) {
            for (double T : {TBVerticale, TCVerticale, TDVerticale}) {
                if (T > double(vT.front()) && T < double(vT[n - 1])) {
                    angoli.push_back(T);
                }
            }
        }
        QList<QPointF> punti;
        punti.reserve(qsizetype(n + angoli.size()));
        std::size_t a = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double T = double(vT[i]);
            // Merges two ascending lists. With grid periods 0.10 and 0.20 and a corner at 0.15,
            // the corner goes in just before 0.20. A corner equal to a grid period is stepped over
            // without a point, since the grid supplies it. If the corners were not ascending, a
            // later one could land out of order.
            for (; a < angoli.size() && angoli[a] <= T; ++a) {
                if (angoli[a] < T) {
                    punti.append(QPointF(angoli[a], ValoreSpettro(stato, colonna.tipo, angoli[a], xi)));
                }
            }
            punti.append(QPointF(T, colonna.valori[i]));
        }
        CurvaVista curva;
        // Named as the menu names it; the displacement, in m, against the
        // right-hand axis.
        curva.curva = Curva(TitoloSpettro(colonna.tipo), AspettoAltroSpettro(colonna.tipo), std::move(punti));
        curva.curva.asseDestro = colonna.tipo == TipoSpettro::Spostamento;
        curva.unita = UnitaSpettro(colonna.tipo);
        // The corners are moved out here, so this has to follow the merge above. The vertical list
        // holds just the corners inside the grid's range, whereas the other spectra name TB, TC
        // and TD wherever they fall.
        if (verticale) {
            curva.periodiDaTenere = std::move(angoli);
        } else {
            curva.periodiDaTenere = {double(stato.TB), double(stato.TC), double(stato.TD)};
        }
        // Kept apart from punti, because these periods lie before the first positive grid period
        // and serve the logarithmic view alone.
        for (double T : iniziali) {
            curva.inizioLogaritmico.append(QPointF(T, ValoreSpettro(stato, colonna.tipo, T, xi)));
        }
        curve.push_back(std::move(curva));
    }
    return curve;
}

void MostraAltriSpettri(std::vector<CurvaVista> altre, Grafico &Graph1) {
    QList<Curva> curve;
    QList<QList<QPointF>> inizi;
    // Both lists grow in step, as the chart pairs a curve with its start by index. The curves are
    // moved out of the vector, which this function owns because it takes it by value. An empty
    // vector removes the extra curves shown before.
    for (CurvaVista &altra : altre) {
        curve.append(std::move(altra.curva));
        inizi.append(std::move(altra.inizioLogaritmico));
    }
    Graph1.ImpostaCurveAggiuntive(std::move(curve), std::move(inizi));
}

} // namespace Brivona
