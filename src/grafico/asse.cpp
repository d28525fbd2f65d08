/*
 * Gathers the extent of the data and resolves it, with an axis's settings, into the ends and ticks
 * to show. RisolviScala handles one axis, as logarithmic, fixed or fitted to the data, in that
 * order of precedence. RisolviScale calls it once for a scale shared by both axes, or once for
 * each.
 */
#include "grafico/asse.h"

#include <algorithm>
#include <cmath>

namespace Brivona {

QString TestoNumeroPredefinito(double valore, int decimali) {
    return QString::number(valore == 0.0 ? 0.0 : valore, 'f', std::max(0, decimali));
}

// The infinite starting ends let the first value set both. A NaN fails the comparisons and changes
// nothing.
void Intervallo::Includi(double valore) noexcept {
    minimo = std::min(minimo, valore);
    massimo = std::max(massimo, valore);
    if (valore > 0.0) {
        minimoPositivo = std::min(minimoPositivo, valore);
    }
}

// An empty interval leaves this one as it was, its infinities losing each comparison.
void Intervallo::Includi(const Intervallo &altro) noexcept {
    minimo = std::min(minimo, altro.minimo);
    massimo = std::max(massimo, altro.massimo);
    minimoPositivo = std::min(minimoPositivo, altro.minimoPositivo);
}

namespace {

// The ends a linear axis rounds: the data's (or the empty range), with 0
// where asked and the margin above.
std::pair<double, double> EstremiLineari(const Asse &asse, const Intervallo &dati) {
    double lo = dati.Vuoto() ? asse.minimoVuoto : dati.minimo;
    double hi = dati.Vuoto() ? asse.massimoVuoto : dati.massimo;
    if (asse.includeZero) {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
    }
    // The span is taken after 0 is included: data from 2 to 10 with margin 0.04 end at 10.4 with
    // zero, at 10.32 without.
    return {lo, hi + asse.margine * (hi - lo)};
}

ScalaAsse Lineare(double lo, double hi) {
    const Scala scala = ScalaRotonda(lo, hi);
    return {scala.minimo, scala.massimo, false, TaccheLineari(scala)};
}

} // namespace

ScalaAsse RisolviScala(const Asse &asse, const Intervallo &dati) {
    if (asse.logaritmico) {
        double lo = dati.minimoPositivo;
        double hi = dati.massimo;
        // A fixed range that fails this test falls back to the data.
        if (asse.intervalloFisso && asse.minimo > 0.0 && asse.massimo > asse.minimo &&
            std::isfinite(asse.massimo)) {
            lo = asse.minimo;
            hi = asse.massimo;
            if (asse.inizioLogaritmico > 0.0 && asse.inizioLogaritmico < hi) {
                lo = asse.inizioLogaritmico;
            }
        } else {
            if (asse.inizioLogaritmico > 0.0 && std::isfinite(asse.inizioLogaritmico)) {
                lo = asse.inizioLogaritmico;
            }
            if (!std::isfinite(lo)) {
                lo = hi > 0.0 && std::isfinite(hi) ? hi / 10.0 : 0.1;
            }
            // Also covers a start at or beyond the data's end: a start of 5 with a largest value
            // of 3 gives 5 to 50. Without data the range is 0.1 to 1.
            if (!(hi > lo) || !std::isfinite(hi)) {
                hi = lo * 10.0;
            }
        }
        return {lo, hi, true, TaccheLogaritmiche(lo, hi)};
    }
    if (asse.intervalloFisso && std::isfinite(asse.minimo) && std::isfinite(asse.massimo)) {
        double lo = asse.minimo;
        double hi = asse.massimo;
        const Scala scala = ScalaRotonda(lo, hi);
        if (!(hi > lo)) { // widened the way the round scale widens it
            // A range of 3 to 3 becomes 3 to 3.3, and 0 to 0 becomes 0 to 1. Otherwise the owner's
            // ends stay exact and ScalaRotonda serves only the ticks.
            hi = lo + (lo == 0.0 ? 1.0 : std::abs(lo) * 0.1);
        }
        return {lo, hi, false, TaccheLineari(scala, lo, hi)};
    }
    const auto [lo, hi] = EstremiLineari(asse, dati);
    return Lineare(lo, hi);
}

ScaleAssi RisolviScale(const Asse &x, const Intervallo &datiX, const Asse &y, const Intervallo &datiY,
                       bool scalaComune) {
    if (!scalaComune || x.logaritmico || y.logaritmico || x.intervalloFisso || y.intervalloFisso) {
        return {RisolviScala(x, datiX), RisolviScala(y, datiY), {}, false};
    }
    Intervallo dati = datiX;
    dati.Includi(datiY);
    // The copy of y is enough because both axes are linear and not fixed here, and the settings
    // RisolviScala still reads are merged below.
    Asse comune = y;
    comune.includeZero = x.includeZero || y.includeZero;
    comune.margine = std::max(x.margine, y.margine);
    comune.minimoVuoto = std::min(x.minimoVuoto, y.minimoVuoto);
    comune.massimoVuoto = std::max(x.massimoVuoto, y.massimoVuoto);
    const ScalaAsse scala = RisolviScala(comune, dati);
    return {scala, scala, {}, false};
}

} // namespace Brivona
