/*
 * Works out the geometry of a plot picture before anything is painted. Disponi measures the texts
 * with the device's metrics, takes their room and the margins off the rectangle, and builds the
 * mapping on the area that is left. Ticks, grid lines, titles and point labels are then placed
 * against that area, and Dirada drops tick texts that stand too close. Traccia comes late in the
 * sequence because it reads the mapping, the unit and the pixel ratio from the half-filled layout
 * it is given.
 */
#include "grafico/disposizione.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace Brivona {

namespace {

// Lengths of the layout in logical pixels (1/96 inch).
constexpr double MargineSinistro = 6.0;
constexpr double MargineAlto = 10.0;
constexpr double MargineDestro = 16.0;
constexpr double MargineBasso = 6.0;
constexpr double LunghezzaTacca = 5.0;
constexpr double DistanzaTesto = 3.0;   // from a tick's end to its text
constexpr double DistanzaTitoloX = 4.0; // from the tick texts to the title
constexpr double DistanzaTitoloY = 6.0;
constexpr double CampioneLegenda = 24.0; // the line sample of an entry
constexpr double DistanzaCampione = 6.0;
constexpr double DistanzaVoci = 16.0;
constexpr double DistanzaRighe = 2.0;
constexpr double SottoLegenda = 8.0;
// The largest share of the picture's height the legend may take.
constexpr double QuotaMassimaLegenda = 0.25;
constexpr double DistanzaTesti = 8.0; // least room between two tick texts side by side

// Moves a length to the nearest device pixel edge: 10.3 at 2 pixels per unit is 20.6 pixels,
// rounded to 21, so 10.5. The ratio must not be 0, which Disponi ensures.
double Arrotonda(double valore, double pixelPerUnita) {
    return std::round(valore * pixelPerUnita) / pixelPerUnita;
}

// Labelled ticks closer than their texts need (a logarithmic axis over many
// decades, a small picture) keep every k-th text so that the kept ones stay
// round: on a linear axis counted from the tick at 0; on a logarithmic one
// the decades alone (1, 10, 100 ...), every k-th of them counted from 1 when
// even those are too close. The others become minor grid lines in place of
// the minor ones.
void Dirada(QList<TaccaDisegnata> &tacche, QList<double> &secondarie, const ScalaAsse &scala,
            double distanza) {
    // One or two ticks are left as they are, even when their texts are too close.
    if (tacche.size() < 3) {
        return;
    }
    // The narrowest gap decides, since the gaps of a logarithmic axis differ: 1 to 2 takes 0.301
    // of a decade, 2 to 5 takes 0.398.
    double minima = std::numeric_limits<double>::infinity();
    for (qsizetype i = 1; i < tacche.size(); ++i) {
        minima = std::min(minima, std::abs(tacche[i].posizione - tacche[i - 1].posizione));
    }
    // A gap of 0 arises when the mapping has factor 0 and puts the ticks on one spot; it would be
    // a divisor below.
    if (!(minima > 0.0) || minima >= distanza) {
        return;
    }
    std::function<bool(double)> tenere;
    if (scala.logaritmico) {
        // The decade index of a value and whether it is a power of ten.
        const auto decade = [](double valore) {
            return std::llround(std::log10(valore));
        };
        // log10 of a computed power of ten may miss the whole number by a rounding error, hence
        // the tolerance.
        const auto potenza = [&](double valore) {
            return std::abs(std::log10(valore) - double(decade(valore))) < 1e-9;
        };
        // Pixels per decade, from neighbouring powers of ten and divided by the decades between
        // them. It stays infinite with fewer than two such ticks, and the step is then 1.
        double perDecade = std::numeric_limits<double>::infinity();
        const TaccaDisegnata *precedente = nullptr;
        for (const TaccaDisegnata &t : std::as_const(tacche)) {
            if (!potenza(t.valore)) {
                continue;
            }
            if (precedente != nullptr) {
                perDecade = std::min(perDecade, std::abs(t.posizione - precedente->posizione) /
                                                    double(decade(t.valore) - decade(precedente->valore)));
            }
            precedente = &t;
        }
        // With 20 pixels per decade and 50 needed, 2.5 is rounded up to 3, which keeps 1, 1000 and
        // 1000000.
        const long long passo = std::isfinite(perDecade) && perDecade > 0.0
                                    ? std::max(1LL, (long long)std::ceil(distanza / perDecade))
                                    : 1;
        tenere = [=](double valore) {
            const long long k = decade(valore);
            // The remainder is brought to 0 or more for values below 1. With step 3, 0.001 has k =
            // -3 and stays, while 0.01 has k = -2, gives 1 and goes.
            return potenza(valore) && ((k % passo) + passo) % passo == 0;
        };
    } else {
        // Linear ticks are evenly spaced, so one step serves the whole axis: gaps of 18 pixels
        // where 40 are needed give 3. Counting in multiples of the tick distance rather than from
        // the first tick makes 10, 20, 30, 40 with step 2 keep 20 and 40.
        const long long passo = (long long)std::ceil(distanza / minima);
        const double unita = tacche[1].valore - tacche[0].valore;
        tenere = [=](double valore) {
            const long long k = std::llround(valore / unita);
            return ((k % passo) + passo) % passo == 0;
        };
    }
    QList<TaccaDisegnata> tenute;
    QList<double> tolte;
    for (const TaccaDisegnata &t : std::as_const(tacche)) {
        if (tenere(t.valore)) {
            tenute.append(t);
        } else {
            tolte.append(t.posizione);
        }
    }
    // An axis must not lose its last text. Ticks 10, 20, 30 with step 4 have indices 1 to 3 and
    // none would stay, so both lists are left untouched.
    if (tenute.isEmpty()) {
        return;
    }
    tacche = std::move(tenute);
    secondarie = std::move(tolte);
}

// A font given in pixels is taken as pixels of 1/96 inch: in points it
// follows each device's resolution like any other.
QFont InPunti(QFont carattere) {
    // Qt reports a point size of -1 for a font set in pixels. 16 pixels become 12 points.
    if (carattere.pointSizeF() <= 0.0 && carattere.pixelSize() > 0) {
        carattere.setPointSizeF(carattere.pixelSize() * 72.0 / 96.0);
    }
    return carattere;
}

} // namespace

// The legend fixes the top of the plot area and the measured texts fix the other sides. Only then
// can the mapping exist, so whatever follows data coordinates is placed after it.
Disposizione Disponi(const ContenutoDiagramma &contenuto, const ScaleAssi &scale, const QFont &carattere,
                     const QPaintDevice &dispositivo, const QRectF &rettangolo, double pixelPerUnita) {
    Disposizione d;
    d.rettangolo = rettangolo;
    d.scale = scale;
    // The ratio is a divisor in Arrotonda and in the column width of Traccia, so an unusable one
    // becomes 1.
    d.pixelPerUnita = pixelPerUnita > 0.0 && std::isfinite(pixelPerUnita) ? pixelPerUnita : 1.0;
    // At 192 dots per inch u is 2, and a margin of 6 logical pixels takes 12 painter units.
    const double u = dispositivo.logicalDpiY() > 0 ? dispositivo.logicalDpiY() / 96.0 : 1.0;
    d.unita = u;
    d.carattere = QFont(InPunti(carattere), &dispositivo);
    d.carattereTitoli = d.carattere;
    d.carattereTitoli.setBold(true);
    const QFontMetricsF metrica(d.carattere, &dispositivo);
    const QFontMetricsF metricaTitoli(d.carattereTitoli, &dispositivo);
    const double altezzaTesto = metrica.height();
    // The conditional yields a temporary, which the const reference keeps alive to the end of the
    // function, long enough for the lambda below.
    const TestoNumero &testo =
        contenuto.testoNumero ? contenuto.testoNumero : TestoNumero(TestoNumeroPredefinito);
    d.titoloX = contenuto.asseX.titolo;
    d.titoloY = contenuto.asseY.titolo;
    const bool destro = scale.destro;
    if (destro) {
        d.titoloY2 = contenuto.asseY2.titolo;
    }

    // The legend, in rows centred across the top.
    double sopra = rettangolo.top() + MargineAlto * u;
    const QList<int> voci = VociLegenda(contenuto);
    if (voci.size() > 1) {
        const double larghezzaUtile = rettangolo.width() - (MargineSinistro + MargineDestro) * u;
        struct Voce {
            int curva;
            double larghezza;
        };
        // There is a row from the start, so last() is valid, and the two lists must grow together.
        QList<QList<Voce>> righe(1);
        QList<double> larghezzeRighe(1, 0.0);
        double altezzaRiga = altezzaTesto;
        for (int i : voci) {
            const Curva &curva = contenuto.curve[std::size_t(i)];
            // The largest marker sets one height for every row, not just for its own.
            altezzaRiga = std::max(altezzaRiga, curva.aspetto.marcatore.dimensione * u);
            const double larghezza =
                (CampioneLegenda + DistanzaCampione) * u + metrica.horizontalAdvance(curva.nome);
            const double aggiunta = righe.last().isEmpty() ? larghezza : larghezza + DistanzaVoci * u;
            // With 200 units of room and u = 1, entries 90 wide fill a row with 90 + 106 = 196,
            // and a third starts the next one. An entry wider than the room still goes into an
            // empty row, so no row stays empty.
            if (!righe.last().isEmpty() && larghezzeRighe.last() + aggiunta > larghezzaUtile) {
                righe.append(QList<Voce>());
                larghezzeRighe.append(0.0);
            }
            larghezzeRighe.last() += righe.last().isEmpty() ? larghezza : aggiunta;
            righe.last().append({i, larghezza});
        }
        double y = sopra;
        for (qsizetype r = 0; r < righe.size(); ++r) {
            double x = rettangolo.center().x() - larghezzeRighe[r] / 2.0;
            for (const Voce &voce : std::as_const(righe[r])) {
                VoceLegendaDisegnata disegnata;
                disegnata.curva = voce.curva;
                disegnata.testo = contenuto.curve[std::size_t(voce.curva)].nome;
                disegnata.campione = QRectF(x, y, CampioneLegenda * u, altezzaRiga);
                const double larghezzaTesto = voce.larghezza - (CampioneLegenda + DistanzaCampione) * u;
                disegnata.rettangoloTesto =
                    QRectF(x + (CampioneLegenda + DistanzaCampione) * u,
                           y + (altezzaRiga - altezzaTesto) / 2.0, larghezzaTesto, altezzaTesto);
                d.legenda.append(disegnata);
                x += voce.larghezza + DistanzaVoci * u;
            }
            // No gap follows the last row, so y - sopra is the exact height compared with the
            // limit.
            y += altezzaRiga + (r + 1 < righe.size() ? DistanzaRighe * u : 0.0);
        }
        // A legend that would take more than a quarter of the picture's
        // height leaves the room to the plot: a small map or chart keeps
        // its data readable, its curves stay named in its description.
        if (y - sopra > rettangolo.height() * QuotaMassimaLegenda) {
            // sopra stays at the top margin, which hands the room to the plot area.
            d.legenda.clear();
        } else {
            sopra = y + SottoLegenda * u;
        }
    }

    // Tick texts first: their sizes set the plot area.
    auto testi = [&](const ScalaAsse &scala, QList<TaccaDisegnata> &tacche, double &larghezzaMassima) {
        larghezzaMassima = 0.0;
        for (const Tacca &t : scala.tacche.principali) {
            TaccaDisegnata disegnata;
            disegnata.valore = t.valore;
            disegnata.testo = testo(t.valore, t.decimali);
            disegnata.rettangoloTesto.setSize(
                QSizeF(metrica.horizontalAdvance(disegnata.testo), altezzaTesto));
            // Measured over all ticks, before Dirada removes any, so a text dropped later can
            // still set the margin or the distance needed.
            larghezzaMassima = std::max(larghezzaMassima, disegnata.rettangoloTesto.width());
            tacche.append(disegnata);
        }
    };
    double larghezzaTestiY = 0.0;
    double larghezzaTestiX = 0.0;
    testi(scale.y, d.taccheY, larghezzaTestiY);
    testi(scale.x, d.taccheX, larghezzaTestiX);
    double larghezzaTestiY2 = 0.0;
    if (destro) {
        testi(scale.y2, d.taccheY2, larghezzaTestiY2);
    }
    const double ultimoTestoX = d.taccheX.isEmpty() ? 0.0 : d.taccheX.last().rettangoloTesto.width();
    const double altezzaTitoli = metricaTitoli.height();
    const double fuori = (LunghezzaTacca + DistanzaTesto) * u;

    double sinistra = rettangolo.left() + MargineSinistro * u + larghezzaTestiY + fuori;
    if (!d.titoloY.isEmpty()) {
        // This title stands upright, so it takes its text height from the picture's width.
        sinistra += altezzaTitoli + DistanzaTitoloY * u;
    }
    // The last X text is centred on its tick and may reach half its width past the area. With u =
    // 1, a text 40 wide needs 22 rather than the margin of 16.
    double destra = rettangolo.right() - std::max(MargineDestro * u, ultimoTestoX / 2.0 + 2.0 * u);
    if (destro) {
        double margine = MargineSinistro * u + larghezzaTestiY2 + fuori;
        if (!d.titoloY2.isEmpty()) {
            margine += altezzaTitoli + DistanzaTitoloY * u;
        }
        // The wider of the two margins counts, not their sum.
        destra = std::min(destra, rettangolo.right() - margine);
    }
    double basso = rettangolo.bottom() - MargineBasso * u - altezzaTesto - fuori;
    if (!d.titoloX.isEmpty()) {
        basso -= altezzaTitoli + DistanzaTitoloX * u;
    }
    // The text of a Y tick at the upper edge stands half its height above the area and must stay
    // in the picture.
    double alto = std::max(sopra, rettangolo.top() + altezzaTesto / 2.0 + 2.0 * u);
    // On whole device pixels, so that the clip of the curves and the lines of
    // the frame fall on pixel edges.
    const double ppu = d.pixelPerUnita;
    sinistra = Arrotonda(sinistra, ppu);
    alto = Arrotonda(alto, ppu);
    // In a picture smaller than its margins the right edge could fall left of the left one. At
    // least one logical pixel is kept, rounded up to whole device pixels: u = 1 at 1.5 pixels per
    // unit gives 2 pixels. The left and upper edges must already be rounded here.
    destra = std::max(Arrotonda(destra, ppu), sinistra + std::ceil(u * ppu) / ppu);
    basso = std::max(Arrotonda(basso, ppu), alto + std::ceil(u * ppu) / ppu);
    const QRectF area(QPointF(sinistra, alto), QPointF(destra, basso));
    d.mappa = destro ? Mappa(area, scale.x, scale.y, scale.y2) : Mappa(area, scale.x, scale.y);

    for (TaccaDisegnata &t : d.taccheX) {
        // The two coordinates are mapped independently; the scale's minimum only fills the one
        // that is not used.
        t.posizione = d.mappa.InPixel({t.valore, scale.y.minimo}).x();
        t.rettangoloTesto.moveTopLeft(
            QPointF(t.posizione - t.rettangoloTesto.width() / 2.0, area.bottom() + fuori));
    }
    for (TaccaDisegnata &t : d.taccheY) {
        t.posizione = d.mappa.InPixel({scale.x.minimo, t.valore}).y();
        t.rettangoloTesto.moveTopLeft(QPointF(area.left() - fuori - t.rettangoloTesto.width(),
                                              t.posizione - t.rettangoloTesto.height() / 2.0));
    }
    for (TaccaDisegnata &t : d.taccheY2) {
        t.posizione = d.mappa.InPixelDestro({scale.x.minimo, t.valore}).y();
        t.rettangoloTesto.moveTopLeft(
            QPointF(area.right() + fuori, t.posizione - t.rettangoloTesto.height() / 2.0));
    }
    for (double v : scale.x.tacche.secondarie) {
        d.secondarieX.append(d.mappa.InPixel({v, scale.y.minimo}).x());
    }
    for (double v : scale.y.tacche.secondarie) {
        d.secondarieY.append(d.mappa.InPixel({scale.x.minimo, v}).y());
    }
    // Dirada compares pixel positions, so it must run after the mapping. Texts along X stand side
    // by side and need their greatest width; those along Y are stacked and need only their height.
    Dirada(d.taccheX, d.secondarieX, scale.x, larghezzaTestiX + DistanzaTesti * u);
    Dirada(d.taccheY, d.secondarieY, scale.y, altezzaTesto + DistanzaRighe * u);
    if (destro) {
        QList<double> nessuna; // the grid follows the left axis alone
        Dirada(d.taccheY2, nessuna, scale.y2, altezzaTesto + DistanzaRighe * u);
    }
    if (!d.titoloX.isEmpty()) {
        const double larghezza = metricaTitoli.horizontalAdvance(d.titoloX);
        // Mirrors the sum taken off basso above, so in a picture with enough room the title ends
        // one bottom margin above the picture's edge, give or take the rounding.
        d.rettangoloTitoloX =
            QRectF(area.center().x() - larghezza / 2.0,
                   area.bottom() + fuori + altezzaTesto + DistanzaTitoloX * u, larghezza, altezzaTitoli);
    }
    if (!d.titoloY.isEmpty()) {
        const double larghezza = metricaTitoli.horizontalAdvance(d.titoloY);
        // Width and height are swapped because the text is upright.
        d.rettangoloTitoloY = QRectF(rettangolo.left() + MargineSinistro * u,
                                     area.center().y() - larghezza / 2.0, altezzaTitoli, larghezza);
    }

    if (!d.titoloY2.isEmpty()) {
        const double larghezza = metricaTitoli.horizontalAdvance(d.titoloY2);
        d.rettangoloTitoloY2 = QRectF(rettangolo.right() - MargineSinistro * u - altezzaTitoli,
                                      area.center().y() - larghezza / 2.0, altezzaTitoli, larghezza);
    }

    // Point labels: right of the point and above it, inside the area.
    for (const EtichettaPunto &e : contenuto.etichette) {
        const QPointF p = d.mappa.InPixel(e.punto);
        // Comparisons with NaN are false, so without the finite test a point that cannot be drawn
        // would pass as inside.
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || p.x() < area.left() - 0.5 ||
            p.x() > area.right() + 0.5 || p.y() < area.top() - 0.5 || p.y() > area.bottom() + 0.5) {
            continue;
        }
        EtichettaDisegnata disegnata;
        disegnata.testo = e.testo;
        disegnata.punto = p;
        const double larghezza = metrica.horizontalAdvance(e.testo);
        // Near the upper edge the label is pushed down instead of leaving the area: with the top
        // at 20, a point at 25 and a text 14 high, 25 - 14 - 2 = 9 becomes 20.
        const double y =
            std::max(area.top(), std::min(p.y(), area.bottom()) - altezzaTesto - DistanzaRighe * u);
        disegnata.rettangoloTesto = QRectF(p.x() + DistanzaRighe * u, y, larghezza, altezzaTesto);
        d.etichette.append(disegnata);
    }

    d.tracciati.reserve(contenuto.curve.size());
    for (const Curva &curva : contenuto.curve) {
        // A curve with nothing to draw still adds an empty entry, so indices match those of
        // contenuto.curve.
        d.tracciati.push_back(Traccia(curva, d));
    }
    d.scalaColori = DisponiScalaColori(contenuto.scalaColori, d.Area(), u, d.carattere, dispositivo,
                                       contenuto.testoNumero);
    return d;
}

// Runs once over the points and feeds both the line's reducer and the marker list.
Tracciato Traccia(const Curva &curva, const Disposizione &disposizione) {
    Tracciato tracciato;
    const bool linea = curva.aspetto.LineaVisibile();
    const bool marcatori = curva.aspetto.marcatore.Visibile();
    if (!linea && !marcatori) {
        return tracciato;
    }
    const QRectF &area = disposizione.Area();
    const double ppu = disposizione.pixelPerUnita;
    // The small deduction keeps a rounding error from adding a column: 300.0000000001 pixels count
    // as 300, not 301.
    const int colonne = std::max(1, int(std::ceil(area.width() * ppu - 1e-9)));
    RiduttoreColonne riduttore(area.left(), 1.0 / ppu, colonne, tracciato.linea);
    // A marker whose centre lies this far outside the area still shows a part.
    const double raggio = (curva.aspetto.marcatore.dimensione / 2.0 + 1.0) * disposizione.unita;
    const QRectF zonaMarcatori = area.adjusted(-raggio, -raggio, raggio, raggio);
    QSet<qint64> pixelMarcati;
    qint64 ultimoMarcato = 0;
    bool primoMarcato = true;
    if (linea) {
        // Capacity only: up to four points a column and a few spare, or the number of points if
        // that is smaller.
        tracciato.linea.reserve(std::min(curva.Punti().size(), qsizetype(colonne) * 4 + 8));
    }
    for (const QPointF &dato : curva.Punti()) {
        const QPointF p =
            curva.asseDestro ? disposizione.mappa.InPixelDestro(dato) : disposizione.mappa.InPixel(dato);
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
            continue;
        }
        if (linea) {
            // Points outside the area are passed on too, since a segment to one of them can cross
            // the area.
            riduttore.Aggiungi(p);
        }
        if (marcatori && zonaMarcatori.contains(p)) {
            // One marker per device pixel: the same shape drawn again over
            // itself would only darken its antialiased edge.
            const qint64 chiave =
                (qint64(std::llround(p.x() * ppu)) << 32) | (qint64(std::llround(p.y() * ppu)) & 0xffffffff);
            // Neighbouring points often share a pixel, and this skips the set lookup for them. The
            // flag is needed because 0 is a valid key, that of pixel (0, 0).
            if (!primoMarcato && chiave == ultimoMarcato) {
                continue;
            }
            primoMarcato = false;
            ultimoMarcato = chiave;
            if (!pixelMarcati.contains(chiave)) {
                pixelMarcati.insert(chiave);
                // The first point in a pixel gives the marker its exact, unrounded centre.
                tracciato.marcatori.append(p);
            }
        }
    }
    riduttore.Chiudi();
    return tracciato;
}

} // namespace Brivona
