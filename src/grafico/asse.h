// An axis of the plot: its title and unit, how its range is chosen, and the
// scale resolved from the data it shows.
#pragma once

#include "grafico/scala.h"

#include <QString>
#include <functional>
#include <limits>

namespace Brivona {

// The text of a number written with exactly decimali digits after the
// decimal point (decimali >= 0). The plot's owner gives its own, e.g. one
// with the regional decimal character; the plot only chooses the decimals.
using TestoNumero = std::function<QString(double valore, int decimali)>;

// ASCII digits, "." before the decimals, "-" for negatives; a negative zero
// is written as 0.
QString TestoNumeroPredefinito(double valore, int decimali);

// How one axis is titled and scaled.
struct Asse {
    QString titolo{}; // drawn beside the axis ("T [s]")
    QString unita{};  // of the values, for the accessible description ("s")
    // Logarithmic (base 10 spacing, ticks at 1, 2 and 5 times the powers of
    // ten): points whose coordinate on this axis is 0 or less are left out of
    // the drawing (the data stay whole); the range runs from the least
    // positive value (or inizioLogaritmico) to the largest one.
    bool logaritmico = false;
    // Logarithmic axis only, when > 0: where the range starts whatever the
    // data (0.01 s for a period axis); data below it are outside the view.
    double inizioLogaritmico = 0.0;
    // Linear axis only: the scale always reaches 0.
    bool includeZero = true;
    // Linear axis only: room above the largest value as a fraction of the
    // data's span, before rounding (0.04 keeps a marker at the top uncut).
    double margine = 0.0;
    // The range without any data to show.
    double minimoVuoto = 0.0;
    double massimoVuoto = 1.0;
    // A range given by the owner instead of the data's: ticks at the round
    // step of that range (linear) or the 1-2-5 ticks inside it. On a
    // logarithmic axis a range that is not positive is not used.
    bool intervalloFisso = false;
    double minimo = 0.0;
    double massimo = 1.0;
    friend bool operator==(const Asse &, const Asse &) = default;
};

// The extent of data along one axis, over points whose two coordinates are
// finite. Vuoto() when there is none; minimoPositivo is +inf without a
// positive value.
struct Intervallo {
    double minimo = std::numeric_limits<double>::infinity();
    double massimo = -std::numeric_limits<double>::infinity();
    double minimoPositivo = std::numeric_limits<double>::infinity();
    bool Vuoto() const noexcept { return !(minimo <= massimo); }
    void Includi(double valore) noexcept;
    void Includi(const Intervallo &altro) noexcept;
    friend bool operator==(const Intervallo &, const Intervallo &) = default;
};

// The scale an axis shows: its ends and ticks.
struct ScalaAsse {
    double minimo = 0.0;
    double massimo = 1.0;
    bool logaritmico = false;
    TaccheAsse tacche;
    friend bool operator==(const ScalaAsse &, const ScalaAsse &) = default;
};

// The scale of asse for data spanning dati.
// Linear: ScalaRotonda over the data (with 0 when includeZero, then the
// margin added above), its ends and its ticks. Logarithmic: from the least
// positive value to the largest; without a positive value massimo / 10 (or
// 0.1) to massimo, and a range of one value widened tenfold.
ScalaAsse RisolviScala(const Asse &asse, const Intervallo &dati);

// One common linear scale for both axes over the union of their data (with
// 0 if either asks, the larger margin): both get the same ends and ticks.
// Where either axis is logarithmic or has its own range, each gets its own.
// y2 is the right-hand value axis, resolved on its own; destro says whether
// any curve is drawn against it (without, it is not drawn).
struct ScaleAssi {
    ScalaAsse x;
    ScalaAsse y;
    ScalaAsse y2;
    bool destro = false;
    friend bool operator==(const ScaleAssi &, const ScaleAssi &) = default;
};
ScaleAssi RisolviScale(const Asse &x, const Intervallo &datiX, const Asse &y, const Intervallo &datiY,
                       bool scalaComune);

} // namespace Brivona
