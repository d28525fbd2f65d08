/*
 * Builds a stepped colour legend, assigns values to its classes, lays it out and paints it.
 * ScalaGialloRosso samples a fixed colour ramp into a ScalaColori, and ClasseDelValore turns a
 * value into an index of those colours. DisponiScalaColori must run before DipingiScalaColori: it
 * does all the measuring and placing, and the painter only draws the result, so both need the same
 * scale, font and unita. No state is kept between calls. A scale that is not visible yields class
 * -1 and an empty layout, which paints nothing.
 */
#include "grafico/scalacolori.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace Brivona {

namespace {

// Pale yellow through orange and red to dark purple: light for low values,
// so that the darkest points are the strongest shaking, and neighbouring
// classes at the top still apart.
const std::array<QColor, 5> Tappe = {QColor(255, 255, 178), QColor(254, 178, 76), QColor(240, 59, 32),
                                     QColor(177, 0, 80), QColor(84, 39, 143)};

QColor Interpola(double t) {
    t = std::clamp(t, 0.0, 1.0) * double(Tappe.size() - 1);
    // Held to the last segment, so that t = 1 gives f = 1 there and Tappe[i + 1] stays inside the
    // array.
    const std::size_t i = std::min(std::size_t(t), Tappe.size() - 2);
    const double f = t - double(i);
    const QColor &a = Tappe[i];
    const QColor &b = Tappe[i + 1];
    return QColor(int(std::lround(a.red() + f * (b.red() - a.red()))),
                  int(std::lround(a.green() + f * (b.green() - a.green()))),
                  int(std::lround(a.blue() + f * (b.blue() - a.blue()))));
}

constexpr double LarghezzaBarra = 14.0; // logical pixels
// The height wanted per class; the layout squeezes it when the area is low.
constexpr double AltezzaClasse = 18.0;
constexpr double Margine = 6.0;

} // namespace

ScalaColori ScalaGialloRosso(QString titolo, double minimo, double massimo, int classi) {
    ScalaColori s;
    s.titolo = std::move(titolo);
    s.minimo = minimo;
    s.massimo = massimo;
    classi = std::max(classi, 1);
    for (int k = 0; k < classi; ++k) {
        // Dividing by classi - 1 puts the first and last class exactly on the ramp's ends; a
        // single class would divide 0 by 0, so it takes the dark end.
        s.colori.append(Interpola(classi == 1 ? 1.0 : double(k) / double(classi - 1)));
    }
    return s;
}

int ClasseDelValore(const ScalaColori &scala, double valore) noexcept {
    if (!scala.Visibile() || !std::isfinite(valore)) {
        return -1;
    }
    const int n = int(scala.colori.size());
    // Visibile() has ensured a range above zero. Over 0..1 with five classes, 0.4 falls in class
    // 2, while 1.0 reaches 5 and is clamped to 4.
    const double t = (valore - scala.minimo) / (scala.massimo - scala.minimo);
    // A value on a limit belongs to the class above it, also when the
    // division lands a rounding below the whole number.
    return std::clamp(int(std::floor(t * n + 1e-9)), 0, n - 1);
}

ScalaColoriDisegnata DisponiScalaColori(const ScalaColori &scala, const QRectF &area, double unita,
                                        const QFont &carattere, const QPaintDevice &dispositivo,
                                        const TestoNumero &testo) {
    ScalaColoriDisegnata d;
    if (!scala.Visibile() || area.isEmpty()) {
        return d;
    }
    const QFontMetricsF metrica(carattere, const_cast<QPaintDevice *>(&dispositivo));
    const int n = int(scala.colori.size());
    // The decimals follow from this width: 0.05 gives ceil(1.30) + 1 = 3, while 100 gives -1,
    // clamped to 0.
    const double passo = (scala.massimo - scala.minimo) / n;
    // Enough decimals that neighbouring limits differ.
    const int decimali = std::clamp(int(std::ceil(-std::log10(passo))) + 1, 0, 6);
    double larghezzaTesti = 0.0;
    // n classes have n + 1 limits. All are measured, even those thinned out below, so the text
    // column fits whichever remain.
    for (int k = 0; k <= n; ++k) {
        const double valore = scala.minimo + passo * k;
        LimiteDisegnato l{
            valore, testo ? testo(valore, decimali) : TestoNumeroPredefinito(valore, decimali), {}};
        larghezzaTesti = std::max(larghezzaTesti, metrica.horizontalAdvance(l.testo));
        d.limiti.append(l);
    }
    const double u = unita;
    const double altezzaTitolo = scala.titolo.isEmpty() ? 0.0 : metrica.height();
    const double altezzaBarra = std::min(AltezzaClasse * u * n, area.height() * 0.6);
    const double larghezza = std::max(LarghezzaBarra * u + Margine * u + larghezzaTesti,
                                      scala.titolo.isEmpty() ? 0.0 : metrica.horizontalAdvance(scala.titolo));
    const double destra = area.right() - Margine * u;
    const double alto = area.top() + Margine * u;
    // The extra line of text in the height leaves half a line above and below the bar, where the
    // end limits, centred on its edges, stick out.
    d.sfondo = QRectF(destra - larghezza - Margine * u, alto, larghezza + Margine * u,
                      altezzaTitolo + altezzaBarra + metrica.height() + Margine * u);
    d.titolo = scala.titolo;
    d.rettangoloTitolo = QRectF(destra - larghezza, alto + Margine * u / 2.0, larghezza, altezzaTitolo);
    const double cimaBarra = alto + Margine * u / 2.0 + altezzaTitolo + metrica.height() / 2.0;
    const double sinistraBarra = destra - LarghezzaBarra * u;
    const double altezza = altezzaBarra / n;
    // Painter y grows downwards, so class k is placed by counting k + 1 heights up from the bar's
    // bottom.
    for (int k = 0; k < n; ++k) {
        d.classi.append(
            QRectF(sinistraBarra, cimaBarra + altezzaBarra - altezza * (k + 1), LarghezzaBarra * u, altezza));
    }
    // Limits closer than a line of text: every ogni-th is written, ogni
    // a divisor of the classes, so that both ends keep theirs.
    int ogni = 1;
    // With six classes 6 units high and text 15 high, 2 is too tight and 3 fits, leaving limits 0,
    // 3 and 6. The search stops at n at the latest, which keeps just the two ends.
    while (ogni < n && (n % ogni != 0 || altezza * ogni < metrica.height())) {
        ++ogni;
    }
    QList<LimiteDisegnato> scritti;
    for (int k = 0; k <= n; k += ogni) {
        const double y = cimaBarra + altezzaBarra - altezza * k;
        LimiteDisegnato l = d.limiti[k];
        l.rettangolo = QRectF(sinistraBarra - Margine * u / 2.0 - larghezzaTesti, y - metrica.height() / 2.0,
                              larghezzaTesti, metrica.height());
        scritti.append(std::move(l));
    }
    d.limiti = std::move(scritti);
    return d;
}

void DipingiScalaColori(QPainter &painter, const ScalaColori &scala, const ScalaColoriDisegnata &disegno,
                        const QFont &carattere, double unita) {
    if (disegno.classi.isEmpty()) {
        return;
    }
    painter.save();
    painter.setPen(QPen(QColor(160, 160, 160), unita));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(disegno.sfondo);
    painter.setPen(QPen(QColor(60, 60, 60), unita));
    // Bounded by both lists, so a layout made from another scale cannot index past the colours.
    for (int k = 0; k < disegno.classi.size() && k < scala.colori.size(); ++k) {
        painter.setBrush(scala.colori[k]);
        painter.drawRect(disegno.classi[k]);
    }
    painter.setFont(carattere);
    painter.setPen(QColor(30, 30, 30));
    if (!disegno.titolo.isEmpty()) {
        painter.drawText(disegno.rettangoloTitolo, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip,
                         disegno.titolo);
    }
    for (const LimiteDisegnato &l : disegno.limiti) {
        painter.drawText(l.rettangolo, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, l.testo);
    }
    painter.restore();
}

} // namespace Brivona
