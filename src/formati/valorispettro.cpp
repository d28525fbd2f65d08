/*
 * Builds the value table's texts and layout and the chart's data from the same period and ordinate
 * vectors. Both paths take their number of points from PuntiUsabili, size the result first and
 * then fill it by index, since the setters check no bounds. The chart's markers are written over
 * the zeroed columns beside the curve, and one cell is changed after them.
 */
#include "formati/valorispettro.h"

#include "formati/curveordinanza.h"
#include "numtext/formato.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brivona {

// The first number of each entry is the series, which is also its X column in DatiGrafico. Only
// series 9 has a size above 0, so it alone shows its marker.
const std::array<StileSpettro, 5> StiliSpettro{{
    {1, {255, 0, 0, 10, 0}},
    {3, {0, 255, 255, 9, 0}},
    {5, {0, 255, 255, 9, 0}},
    {7, {0, 255, 255, 9, 0}},
    {9, {0, 0, 255, 9, 150}},
}};

namespace {

// The count of points that really exist: never more than the vectors hold.
// 1440 twips an inch: 90 pixels at 96 dpi.
constexpr int LarghezzaMinimaColonna = 1350;

// A negative n has to be caught before the conversion to size_t, where it would become a huge
// count. With n = 100 and vectors of 80 and 60 values the result is 60.
int PuntiUsabili(std::int16_t n, const std::vector<float> &vT, const std::vector<float> &vSd) {
    const std::size_t massimo = std::min(vT.size(), vSd.size());
    return n <= 0 ? 0 : int(std::min<std::size_t>(std::size_t(n), massimo));
}

} // namespace

// Negative counts are taken as 0, so row 0 and column 0 exist whatever the arguments. The width is
// split into 2m + 1 parts, one for the number column and two for each value column: 10000 twips
// with 2 value columns give 2000, 4000 and 4000.
TabellaValori PreparaGriglia(int larghezzaTwips, int colonneValori, int righe) {
    TabellaValori tabella;
    const int m = std::max(colonneValori, 0);
    // The quotient is rounded half to even (the default rounding mode), and
    // kept within a 16-bit count as the grid control keeps it.
    double k = std::nearbyint(double(larghezzaTwips) / double(2 * m + 1));
    k = std::clamp(k, double(std::numeric_limits<std::int16_t>::min()),
                   double(std::numeric_limits<std::int16_t>::max()));
    tabella.righe = std::max(righe, 0) + 1;
    tabella.colonne = m + 1;
    tabella.testi.assign(std::size_t(tabella.righe) * std::size_t(tabella.colonne), QString());
    tabella.larghezze.assign(std::size_t(tabella.colonne), 2 * int(k));
    tabella.larghezze[0] = int(k);
    tabella.allineamenti.assign(std::size_t(tabella.colonne), Qt::AlignCenter);
    tabella.allineamenti[0] = Qt::AlignLeft | Qt::AlignVCenter;
    return tabella;
}

TabellaValori TabellaSpettro(int larghezzaTwips, std::int16_t n, const std::vector<float> &vT,
                             const std::vector<float> &vSd, const SeparatoriRegionali &separatori) {
    return TabellaSpettro(larghezzaTwips, n, vT, vSd, {}, separatori);
}

TabellaValori TabellaSpettro(int larghezzaTwips, std::int16_t n, const std::vector<float> &vT,
                             const std::vector<float> &vSd, const std::vector<ColonnaSpettro> &altre,
                             const SeparatoriRegionali &separatori) {
    const int punti = PuntiUsabili(n, vT, vSd);
    TabellaValori tabella = PreparaGriglia(larghezzaTwips, 2 + int(altre.size()), punti);
    tabella.ImpostaTesto(0, 1, QStringLiteral("T"));
    tabella.ImpostaTesto(0, 2, QStringLiteral("Sd"));
    for (std::size_t c = 0; c < altre.size(); ++c) {
        tabella.ImpostaTesto(0, 3 + int(c),
                             NomeSpettro(altre[c].tipo) + QStringLiteral(" [") + UnitaSpettro(altre[c].tipo) +
                                 QLatin1Char(']'));
    }
    if (!altre.empty()) {
        // Shared out over many columns the window's width leaves too little
        // for " 0,00174" or "SdvSLD [g]": no value column narrower than
        // this, the table scrolling sideways instead.
        for (std::size_t c = 1; c < tabella.larghezze.size(); ++c) {
            // The loop starts at 1, so the number column keeps its share. With 9000 twips and 8
            // value columns k is 529, and each value column grows from 1058 to 1350.
            tabella.larghezze[c] = std::max(tabella.larghezze[c], LarghezzaMinimaColonna);
        }
    }
    for (int i = 1; i <= punti; ++i) {
        const std::size_t punto = std::size_t(i - 1);
        tabella.ImpostaTesto(i, 0, TestoGenerale(i));
        tabella.ImpostaTesto(i, 1, FormatoCifre(3, double(vT[punto]), separatori));
        tabella.ImpostaTesto(i, 2, FormatoCifre(3, double(vSd[punto]), separatori));
        for (std::size_t c = 0; c < altre.size(); ++c) {
            // The rows follow T and Sd alone. A shorter extra column keeps the empty text set by
            // PreparaGriglia, and values beyond the last row are not shown.
            if (punto < altre[c].valori.size()) {
                tabella.ImpostaTesto(i, 3 + int(c), FormatoCifre(3, altre[c].valori[punto], separatori));
            }
        }
    }
    return tabella;
}

// Draws the line through repeated points: with 4 rows, period 0.5 and ordinate 0.3 they are (0.5,
// 0) and then (0.5, 0.3) three times. A column pair that would not fit in the 10 columns is
// ignored.
void TracciaVerticale(DatiGrafico &dati, int righe, int colonnaX, float periodo, const StatoSpettro &stato) {
    righe = std::min(righe, dati.righe);
    if (righe <= 0 || colonnaX < 1 || colonnaX + 1 > DatiGrafico::Colonne) {
        return;
    }
    for (int i = 1; i <= righe; ++i) {
        dati.ImpostaValore(i, colonnaX, double(periodo));
    }
    const double s = double(SpettroSd(stato, periodo));
    dati.ImpostaValore(1, colonnaX + 1, 0.0);
    for (int i = 2; i <= righe; ++i) {
        dati.ImpostaValore(i, colonnaX + 1, s);
    }
}

DatiGrafico DatiSpettro(std::int16_t n, const std::vector<float> &vT, const std::vector<float> &vSd,
                        const StatoSpettro &stato) {
    const int punti = PuntiUsabili(n, vT, vSd);
    DatiGrafico dati;
    dati.assiUniformi = false;
    dati.Dimensiona(punti);
    for (int i = 1; i <= punti; ++i) {
        dati.ImpostaValore(i, 1, double(vT[std::size_t(i - 1)]));
        dati.ImpostaValore(i, 2, double(vSd[std::size_t(i - 1)]));
    }
    TracciaVerticale(dati, punti, 3, stato.TB, stato);
    TracciaVerticale(dati, punti, 5, stato.TC, stato);
    TracciaVerticale(dati, punti, 7, stato.TD, stato);
    TracciaVerticale(dati, punti, 9, stato.T, stato);
    if (punti >= 1) {
        // Must follow the marker at T, which fills all of column 9. From three points up, the last
        // one moves to X = 0 at the same ordinate, so the line goes up at T and then runs level to
        // the value axis.
        dati.ImpostaValore(punti, 9, 0.0);
    }
    return dati;
}

} // namespace Brivona
