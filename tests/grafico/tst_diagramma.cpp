// The plot widget on screen: what it paints where the mapping says, what
// it reads back, the layers it keeps, the legend, the logarithmic view and
// what a screen reader is told.
#include "grafico/descrizione.h"
#include "grafico/diagramma.h"
#include "grafico/spettrodiprova.h"
#include "support/pixel.h"
#include "support/tacchedisegnate.h"

#include <QAccessible>
#include <QLocale>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

using namespace Brivona;
using namespace ProvaGrafico;
using Brivona::Prove::Colorato;
using Brivona::Prove::Pixel;
using Brivona::Prove::PixelNellaZona;
using Brivona::Prove::Testi;

namespace {

constexpr QSize Dimensione(529, 377); // Graph1's design size at 96 dpi

// The widget as it paints itself, through its paintEvent.
QImage Schermo(Diagramma &d) {
    if (!d.isVisible()) {
        d.show();
        if (!QTest::qWaitForWindowExposed(&d)) {
            return {};
        }
    }
    QCoreApplication::processEvents();
    return d.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

int Colorati(const QImage &immagine, const QRect &zona) {
    return PixelNellaZona(immagine, zona, Colorato);
}

int Scuri(const QImage &immagine, const QRectF &zona) {
    return PixelNellaZona(immagine, zona.toAlignedRect(), [](QColor c) {
        return std::max({c.red(), c.green(), c.blue()}) < 160;
    });
}

TestoNumero TestoRegionale(const QLocale &locale) {
    const QString decimale = locale.decimalPoint();
    return [decimale](double valore, int decimali) {
        QString testo = TestoNumeroPredefinito(valore, decimali);
        testo.replace(QLatin1Char('.'), decimale);
        return testo;
    };
}

QList<QPointF> Frastagliata(int punti) {
    QList<QPointF> linea;
    for (int i = 0; i < punti; ++i) {
        const double x = 4.0 * i / (punti - 1);
        linea.append({x, 0.5 + 0.3 * std::sin(x * 37.0) + 0.1 * std::sin(i * 1.7) + (i * 7919 % 13) * 0.01});
    }
    return linea;
}

// Counts the paints a widget gets.
class ContaPitture : public QObject {
public:
    int pitture = 0;
    bool eventFilter(QObject *oggetto, QEvent *evento) override {
        if (evento->type() == QEvent::Paint) {
            ++pitture;
        }
        return QObject::eventFilter(oggetto, evento);
    }
};

} // namespace

class TestDiagramma : public QObject {
    Q_OBJECT

private slots:
    // Each series' colour where the mapping puts its points.
    void coloriAiPunti() {
        Diagramma d;
        d.resize(Dimensione);
        Riempi(d, 22, 1.0);
        const QImage schermo = Schermo(d);
        QCOMPARE(schermo.pixelColor(0, 0), QColor(Qt::white));
        // The middle of the plateau, a horizontal stretch of the 2-pixel line.
        const double metaPlateau = (4.0 / 21 + 8.0 / 21) / 2.0;
        QCOMPARE(Pixel(schermo, d.InPixel({metaPlateau, Plateau})), QColor(255, 0, 0));
        // The 1.5-pixel vertical at TB: the pixel on it is at least half covered.
        const QColor tb = Pixel(schermo, d.InPixel({TB, Plateau / 2.0}));
        QVERIFY2(tb.red() <= 128 && tb.green() == 255 && tb.blue() == 255, qPrintable(tb.name()));
        // The filled circle at T.
        QCOMPARE(Pixel(schermo, d.InPixel({1.0, Sd(1.0)})), QColor(0, 0, 255));
        // Away from every series: no colour.
        QVERIFY(!Colorato(Pixel(schermo, d.InPixel({3.0, 0.5}))));
    }

    void marcatori_data() {
        QTest::addColumn<int>("forma");
        QTest::addColumn<bool>("pieno");
        for (const auto &[nome, forma] :
             {std::pair{"circle", FormaMarcatore::Cerchio}, std::pair{"square", FormaMarcatore::Quadrato},
              std::pair{"diamond", FormaMarcatore::Rombo}, std::pair{"triangle", FormaMarcatore::Triangolo},
              std::pair{"star", FormaMarcatore::Stella}}) {
            QTest::addRow("%s, filled", nome) << int(forma) << true;
            QTest::addRow("%s, outlined", nome) << int(forma) << false;
        }
        QTest::newRow("none") << int(FormaMarcatore::Nessuna) << true;
    }
    // A marker alone (no line) at its point: filled in its colour or white
    // inside with a coloured outline.
    void marcatori() {
        QFETCH(int, forma);
        QFETCH(bool, pieno);
        Diagramma d;
        d.resize(Dimensione);
        const QColor colore(0, 128, 0);
        const QPointF punto(2.0, 0.3);
        d.AggiungiCurva(Curva(QStringLiteral("punto"),
                              {colore, Qt::NoPen, 1.0, {FormaMarcatore(forma), pieno, 16.0}},
                              {punto, {0.0, 0.0}, {4.0, 0.6}}));
        const QImage schermo = Schermo(d);
        const QPointF centro = d.InPixel(punto);
        const QRect riquadro(int(centro.x()) - 9, int(centro.y()) - 9, 19, 19);
        if (FormaMarcatore(forma) == FormaMarcatore::Nessuna) {
            QCOMPARE(d.MarcatoriDisegnati(0), QList<QPointF>());
            QCOMPARE(Colorati(schermo, riquadro), 0);
            return;
        }
        QVERIFY(d.MarcatoriDisegnati(0).contains(centro));
        QCOMPARE(d.MarcatoriDisegnati(0).size(), 3);
        QCOMPARE(Pixel(schermo, centro), pieno ? colore : QColor(Qt::white));
        QVERIFY(Colorati(schermo, riquadro) > 0);
        QCOMPARE(Colorati(schermo, riquadro.translated(40, 0)), 0);
    }

    void nienteFuoriArea_data() {
        QTest::addColumn<bool>("stretto");
        QTest::newRow("Graph1's series, markers on the edges") << false;
        QTest::newRow("ranges narrower than the data, thick lines") << true;
    }
    // The curves are clipped to the plot area: markers on its edge are cut,
    // lines beyond the ranges stop at the edge.
    void nienteFuoriArea() {
        QFETCH(bool, stretto);
        Diagramma d;
        d.resize(Dimensione);
        Riempi(d, 22, 0.3);
        if (stretto) {
            Asse x = d.AsseX();
            x.intervalloFisso = true;
            x.minimo = 0.3;
            x.massimo = 3.0;
            d.ImpostaAsseX(x);
            Asse y = d.AsseY();
            y.intervalloFisso = true;
            y.minimo = 0.1;
            y.massimo = 0.5;
            d.ImpostaAsseY(y);
            for (int i = 0; i < d.NumeroCurve(); ++i) {
                AspettoCurva aspetto = d.CurvaNumero(i).aspetto;
                aspetto.spessore = 8.0;
                aspetto.marcatore = {FormaMarcatore::Quadrato, true, 20.0};
                d.ImpostaAspetto(i, aspetto);
            }
        }
        const QImage schermo = Schermo(d);
        const QRect area = d.AreaDati().toRect();
        QCOMPARE(QRectF(area), d.AreaDati()); // on whole pixels
        int fuori = 0;
        for (int y = 0; y < schermo.height(); ++y) {
            for (int x = 0; x < schermo.width(); ++x) {
                fuori += !area.contains(x, y) && Colorato(schermo.pixelColor(x, y));
            }
        }
        QCOMPARE(fuori, 0);
        QVERIFY(Colorati(schermo, area) > 500);
        // The marker at (0, Sd(T)) is drawn, its left half cut.
        QVERIFY(d.MarcatoriDisegnati(SerieT).contains(d.InPixel({0.0, Sd(0.3)})) || stretto);
    }

    void tacche_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("ordinate");
        QTest::newRow("it_IT") << "it_IT"
                               << QStringList{"0,0", "0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7"};
        QTest::newRow("en_US") << "en_US"
                               << QStringList{"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"};
        QTest::newRow("C") << "C" << QStringList{"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"};
    }
    // The tick texts in the owner's number text, drawn where the read-back
    // says, spaced evenly from one edge of the area to the other.
    void tacche() {
        QFETCH(QString, locale);
        QFETCH(QStringList, ordinate);
        Diagramma d;
        d.resize(Dimensione);
        d.ImpostaTestoNumero(TestoRegionale(QLocale(locale)));
        Riempi(d, 22, 0.3);
        const QImage schermo = Schermo(d);
        QCOMPARE(Testi(d.TaccheX()), (QStringList{"0", "1", "2", "3", "4"}));
        QCOMPARE(Testi(d.TaccheY()), ordinate);
        const QRectF area = d.AreaDati();
        // Positions are the mapping's, a sum of products: equal within the
        // last bits to the edges.
        QCOMPARE(d.TaccheX().first().posizione, area.left());
        QCOMPARE(d.TaccheX().last().posizione, area.right());
        QCOMPARE(d.TaccheY().first().posizione, area.bottom());
        QCOMPARE(d.TaccheY().last().posizione, area.top());
        for (const QList<TaccaDisegnata> &tacche : {d.TaccheX(), d.TaccheY()}) {
            for (qsizetype i = 0; i < tacche.size(); ++i) {
                const TaccaDisegnata &t = tacche[i];
                QVERIFY2(Scuri(schermo, t.rettangoloTesto) > 3, qPrintable(t.testo));
                QVERIFY(!t.rettangoloTesto.intersects(area));
                QVERIFY(QRectF(schermo.rect()).contains(t.rettangoloTesto));
                if (i > 0) {
                    QVERIFY(!t.rettangoloTesto.intersects(tacche[i - 1].rettangoloTesto));
                }
            }
        }
        // The titles are drawn beside their axes.
        const Disposizione &disposizione = d.DisposizioneSchermo();
        QCOMPARE(disposizione.titoloX, QStringLiteral("T [s]"));
        QCOMPARE(disposizione.titoloY, QStringLiteral("Sd [g]"));
        QVERIFY(Scuri(schermo, disposizione.rettangoloTitoloX) > 10);
        QVERIFY(Scuri(schermo, disposizione.rettangoloTitoloY) > 10);
        QVERIFY(disposizione.rettangoloTitoloX.top() > area.bottom());
        QVERIFY(disposizione.rettangoloTitoloY.right() < area.left());
    }

    void legenda_data() {
        QTest::addColumn<QStringList>("nomi");
        QTest::addColumn<QList<bool>>("inLegenda");
        QTest::addColumn<int>("voci");
        QTest::newRow("no entry") << QStringList{"Sd(T)", "Se(T)"} << QList<bool>{false, false} << 0;
        QTest::newRow("one named curve") << QStringList{"Sd(T)", "Se(T)"} << QList<bool>{true, false} << 0;
        QTest::newRow("two named curves") << QStringList{"Sd(T)", "Se(T)"} << QList<bool>{true, true} << 2;
        QTest::newRow("two flagged, one without a name")
            << QStringList{"Sd(T)", ""} << QList<bool>{true, true} << 0;
    }
    // The legend shows only with two entries or more, above the area,
    // each with its curve's line and its name.
    void legenda() {
        QFETCH(QStringList, nomi);
        QFETCH(QList<bool>, inLegenda);
        QFETCH(int, voci);
        Diagramma d;
        d.resize(Dimensione);
        const QList<QColor> colori{QColor(255, 0, 0), QColor(0, 0, 255)};
        for (int i = 0; i < 2; ++i) {
            Curva curva(nomi[i], {colori[i], Qt::SolidLine, 2.0, {}}, {{0.0, 0.2 * (i + 1)}, {4.0, 0.1}});
            curva.inLegenda = inLegenda[i];
            d.AggiungiCurva(curva);
        }
        const QImage schermo = Schermo(d);
        const QList<VoceLegendaDisegnata> legenda = d.Legenda();
        QCOMPARE(legenda.size(), voci);
        const QRect sopra(0, 0, schermo.width(), int(d.AreaDati().top()));
        if (voci == 0) {
            QCOMPARE(Colorati(schermo, sopra), 0);
            return;
        }
        for (int i = 0; i < voci; ++i) {
            QCOMPARE(legenda[i].curva, i);
            QCOMPARE(legenda[i].testo, nomi[i]);
            const QPointF mezzo = legenda[i].campione.center();
            QCOMPARE(Pixel(schermo, mezzo), colori[i]);
            QVERIFY(Scuri(schermo, legenda[i].rettangoloTesto) > 5);
            QVERIFY(legenda[i].campione.bottom() < d.AreaDati().top());
        }
        // A second named curve leaves the legend: the area grows back.
        const double altoConLegenda = d.AreaDati().top();
        Curva seconda = d.CurvaNumero(1);
        seconda.inLegenda = false;
        d.ImpostaCurva(1, seconda);
        QCOMPARE(d.Legenda().size(), 0);
        QVERIFY(d.AreaDati().top() < altoConLegenda);
        QCOMPARE(Colorati(Schermo(d), QRect(0, 0, schermo.width(), int(d.AreaDati().top()))), 0);
    }

    void legendaCheCede_data() {
        QTest::addColumn<QSize>("dimensione");
        QTest::addColumn<bool>("mostrata");
        QTest::newRow("a large chart keeps its legend") << QSize(900, 500) << true;
        QTest::newRow("a small map gives the room to the plot") << QSize(300, 190) << false;
    }
    // Five entries with long names take several rows: over a quarter of the
    // picture's height the legend is left out and the plot keeps the room;
    // where it is drawn, it stays above the data.
    void legendaCheCede() {
        QFETCH(QSize, dimensione);
        QFETCH(bool, mostrata);
        Diagramma d;
        d.resize(dimensione);
        for (int i = 0; i < 5; ++i) {
            Curva curva(QStringLiteral("Confine del comune numero ") + QString::number(i + 1),
                        {QColor(40 * i, 0, 0), Qt::SolidLine, 1.0, {}}, {{0.0, 0.1 * i}, {1.0, 0.2}});
            curva.inLegenda = true;
            d.AggiungiCurva(curva);
        }
        const QImage schermo = Schermo(d);
        const QList<VoceLegendaDisegnata> legenda = d.Legenda();
        QCOMPARE(!legenda.isEmpty(), mostrata);
        if (mostrata) {
            QCOMPARE(legenda.size(), 5);
            for (const VoceLegendaDisegnata &voce : legenda) {
                QVERIFY(voce.rettangoloTesto.bottom() < d.AreaDati().top());
            }
        } else {
            QCOMPARE(Colorati(schermo, QRect(0, 0, schermo.width(), int(d.AreaDati().top()))), 0);
            QVERIFY(d.AreaDati().height() > dimensione.height() / 2);
        }
    }

    // Removing the curves from an index on leaves the picture of the ones
    // before, as if the others had never been added.
    void rimuoviDa() {
        Diagramma d;
        d.resize(Dimensione);
        Riempi(d, 22, 1.0);
        Diagramma solo;
        solo.resize(Dimensione);
        Riempi(solo, 22, 1.0);
        const QImage prima = Schermo(solo);
        const QString descrizione = solo.accessibleDescription();
        Curva altra(QStringLiteral("Se(T)"), {QColor(0, 128, 0), Qt::SolidLine, 2.0, {}},
                    {{0.0, 0.9}, {6.0, 0.2}});
        altra.inLegenda = true;
        Curva sd = d.CurvaNumero(CurvaSpettro);
        sd.inLegenda = true;
        d.ImpostaCurva(CurvaSpettro, sd);
        d.AggiungiCurva(altra);
        d.AggiungiCurva(altra);
        QCOMPARE(d.NumeroCurve(), 7);
        QCOMPARE(d.Legenda().size(), 3);
        QVERIFY(Schermo(d) != prima);
        d.RimuoviCurve(5);
        QCOMPARE(d.NumeroCurve(), 5);
        QVERIFY(d.Legenda().isEmpty());
        QCOMPARE(d.Scale(), solo.Scale());
        QCOMPARE(d.accessibleDescription(), descrizione);
        QCOMPARE(Schermo(d), prima);
        d.RimuoviCurve(9); // past the end: nothing
        QCOMPARE(d.NumeroCurve(), 5);
        d.RimuoviCurve();
        QCOMPARE(d.NumeroCurve(), 0);
        QVERIFY(d.LineaDisegnata(0).isEmpty());
    }

    // The logarithmic view leaves out the points at period 0 from the
    // drawing only; the linear view gets them back.
    void logaritmico() {
        Diagramma d;
        d.resize(Dimensione);
        Riempi(d, 22, 1.0);
        Asse x = d.AsseX();
        x.logaritmico = true;
        d.ImpostaAsseX(x);
        const QImage schermo = Schermo(d);
        const QList<QPointF> curva = d.CurvaNumero(CurvaSpettro).Punti();
        QCOMPARE(curva.size(), 22);
        QCOMPARE(curva.first(), QPointF(0.0, Inizio));
        QCOMPARE(Testi(d.TaccheX()), (QStringList{"0.2", "0.5", "1", "2"}));
        // From TB, the least positive period of any series, to 4 s.
        QCOMPARE(d.DisposizioneSchermo().scale.x.minimo, TB);
        const QList<QPointF> linea = d.LineaDisegnata(CurvaSpettro);
        QCOMPARE(linea.size(), 21);
        QCOMPARE(linea.first(), d.InPixel(curva[1]));
        for (const QPointF &p : linea) {
            QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
            QVERIFY(p.x() >= d.AreaDati().left() && p.x() <= d.AreaDati().right());
        }
        // The marker at T loses its point on the Y axis, and the line to it.
        QCOMPARE(d.MarcatoriDisegnati(SerieT),
                 (QList<QPointF>{d.InPixel({1.0, 0.0}), d.InPixel({1.0, Sd(1.0)})}));
        QCOMPARE(d.LineaDisegnata(SerieT).size(), 2);
        QVERIFY(std::isnan(d.InPixel({0.0, 0.3}).x()));
        // Periods are spaced by their logarithm: 0.5 halfway from 0.25 to 1.
        const double quarto = d.InPixel({0.25, 0}).x();
        QCOMPARE(d.InPixel({0.5, 0}).x() - quarto, (d.InPixel({1.0, 0}).x() - quarto) / 2.0);
        QCOMPARE(Pixel(schermo, d.InPixel({1.0, Sd(1.0)})), QColor(0, 0, 255));

        x.logaritmico = false;
        d.ImpostaAsseX(x);
        QCOMPARE(d.LineaDisegnata(CurvaSpettro).size(), 22);
        QCOMPARE(d.MarcatoriDisegnati(SerieT).size(), 3);
        QCOMPARE(Testi(d.TaccheX()), (QStringList{"0", "1", "2", "3", "4"}));
    }

    void curvaLunga_data() {
        QTest::addColumn<bool>("frastagliata");
        QTest::addColumn<bool>("logaritmico");
        QTest::newRow("spectrum, 32767 points") << false << false;
        QTest::newRow("jagged line, 32767 points") << true << false;
        QTest::newRow("jagged line, logarithmic view") << true << true;
    }
    // A long curve reaches the painter reduced to its pixel columns: per
    // column the same first, last, lowest and highest point as the whole
    // line through the mapping; a resize reduces it again for the new width.
    void curvaLunga() {
        QFETCH(bool, frastagliata);
        QFETCH(bool, logaritmico);
        Diagramma d;
        d.resize(Dimensione);
        Riempi(d, 32767, 0.3);
        if (frastagliata) {
            d.ImpostaPunti(CurvaSpettro, Frastagliata(32767));
        }
        Asse x = d.AsseX();
        x.logaritmico = logaritmico;
        d.ImpostaAsseX(x);
        Schermo(d);
        for (const QSize dimensione : {Dimensione, QSize(300, 200)}) {
            d.resize(dimensione);
            QCoreApplication::processEvents();
            const QRectF area = d.AreaDati();
            const int colonne = int(area.width());
            QList<QPointF> tutta;
            for (const QPointF &p : d.CurvaNumero(CurvaSpettro).Punti()) {
                const QPointF q = d.InPixel(p);
                if (std::isfinite(q.x())) {
                    tutta.append(q);
                }
            }
            const QList<QPointF> disegnata = d.LineaDisegnata(CurvaSpettro);
            QCOMPARE(Gruppi(disegnata, area.left(), 1.0, colonne), Gruppi(tutta, area.left(), 1.0, colonne));
            QVERIFY(disegnata.size() <= 4 * colonne);
            QCOMPARE(d.CurvaNumero(CurvaSpettro).Punti().size(), 32767);
            // The markers' rows repeat one point: one marker is drawn for it
            // (and none at period 0 in the logarithmic view).
            QCOMPARE(d.MarcatoriDisegnati(SerieT).size(), logaritmico ? 2 : 3);
            QCOMPARE(d.LineaDisegnata(SerieTB).size(), 2);
        }
    }

    void sovrapposto_data() {
        QTest::addColumn<int>("punti");
        QTest::newRow("22 points") << 22;
        QTest::newRow("32767 points") << 32767;
    }
    // Moving the marker at T repaints over the kept picture of the rest: the
    // picture is the same as a widget filled afresh, also where the new T
    // changes the scale, after a resize and after a change of the curve.
    void sovrapposto() {
        QFETCH(int, punti);
        Diagramma d;
        d.resize(Dimensione);
        Riempi(d, punti, 0.3);
        Schermo(d);
        auto verifica = [&](double T) {
            Diagramma nuovo;
            nuovo.resize(d.size());
            Riempi(nuovo, punti, T);
            nuovo.ImpostaPunti(CurvaSpettro, d.CurvaNumero(CurvaSpettro).Punti());
            return Schermo(d) == Schermo(nuovo);
        };
        for (double T : {1.25, 3.0, 0.3}) {
            d.ImpostaPunti(SerieT, MarcatoreT(T, punti));
            QVERIFY2(verifica(T), qPrintable(QString::number(T)));
        }
        // Beyond the curve's end: the period axis grows to 5 s.
        d.ImpostaPunti(SerieT, MarcatoreT(4.5, punti));
        QCOMPARE(Testi(d.TaccheX()), (QStringList{"0", "1", "2", "3", "4", "5"}));
        QVERIFY(verifica(4.5));
        d.ImpostaPunti(SerieT, MarcatoreT(2.5, punti));
        QCOMPARE(Testi(d.TaccheX()), (QStringList{"0", "1", "2", "3", "4"}));
        d.resize(400, 300);
        QVERIFY(verifica(2.5));
        QList<QPointF> curva = d.CurvaNumero(CurvaSpettro).Punti();
        for (QPointF &p : curva) {
            p.ry() *= 0.9;
        }
        d.ImpostaPunti(CurvaSpettro, curva);
        QVERIFY(verifica(2.5));
    }

    // The screen and Disegna are the same routine: the widget's picture
    // equals the one drawn into an image of its size.
    void schermoComeDisegna() {
        Diagramma d;
        d.resize(Dimensione);
        Riempi(d, 1100, 0.3);
        QImage immagine(Dimensione, QImage::Format_ARGB32);
        immagine.setDotsPerMeterX(int(std::lround(d.logicalDpiX() / 0.0254)));
        immagine.setDotsPerMeterY(int(std::lround(d.logicalDpiY() / 0.0254)));
        immagine.fill(Qt::white);
        {
            QPainter painter(&immagine);
            d.Disegna(painter, QRectF(QPointF(0, 0), QSizeF(Dimensione)));
        }
        QCOMPARE(Schermo(d), immagine);
    }

    // Nothing changed, nothing painted; a change paints once.
    void soloCambiRidipingono() {
        Diagramma d;
        d.resize(Dimensione);
        Riempi(d, 22, 0.3);
        Schermo(d);
        ContaPitture conta;
        d.installEventFilter(&conta);
        d.ImpostaPunti(SerieT, MarcatoreT(0.3, 22));
        d.ImpostaAspetto(CurvaSpettro, d.CurvaNumero(CurvaSpettro).aspetto);
        d.ImpostaAsseX(d.AsseX());
        d.ImpostaScalaComune(false);
        QTest::qWait(50);
        QCOMPARE(conta.pitture, 0);
        d.ImpostaPunti(SerieT, MarcatoreT(1.0, 22));
        QTRY_COMPARE(conta.pitture, 1);
    }

    // A common scale gives both axes the same ticks.
    void scalaComune() {
        Diagramma d;
        d.resize(Dimensione);
        Riempi(d, 22, 0.3);
        d.ImpostaScalaComune(true);
        QCOMPARE(Testi(d.TaccheX()), (QStringList{"0", "1", "2", "3", "4", "5"}));
        QCOMPARE(Testi(d.TaccheY()), Testi(d.TaccheX()));
        const QRectF area = d.AreaDati();
        QCOMPARE(d.InPixel({5.0, 5.0}), QPointF(area.right(), area.top()));
    }

    // A screen reader finds a chart with its name and a description that
    // follows the data.
    void accessibilita() {
        Diagramma d;
        d.resize(Dimensione);
        d.ImpostaTestoNumero(TestoRegionale(QLocale(QLocale::Italian, QLocale::Italy)));
        QSignalSpy descrizioni(&d, &Diagramma::DescrizioneCambiata);
        Riempi(d, 21, 0.3);
        d.setAccessibleName(QStringLiteral("Grafico dello spettro"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QAccessibleInterface *interfaccia = QAccessible::queryAccessibleInterface(&d);
        QVERIFY(interfaccia);
        QCOMPARE(interfaccia->role(), QAccessible::Chart);
        QCOMPARE(interfaccia->text(QAccessible::Name), QStringLiteral("Grafico dello spettro"));
        const QString attesa = QStringLiteral("Sd(T) da 0 a 4 s, massimo 0,583 g tra 0,2 e 0,4 s.");
        QCOMPARE(interfaccia->text(QAccessible::Description), attesa);
        QVERIFY(!descrizioni.isEmpty());
        QCOMPARE(descrizioni.last().first().toString(), attesa);

        // A new curve: a new description, announced once.
        descrizioni.clear();
        QList<QPointF> curva = d.CurvaNumero(CurvaSpettro).Punti();
        for (QPointF &p : curva) {
            p.ry() *= 1.2;
        }
        d.ImpostaPunti(CurvaSpettro, curva);
        QCOMPARE(descrizioni.size(), 1);
        QCOMPARE(interfaccia->text(QAccessible::Description),
                 QStringLiteral("Sd(T) da 0 a 4 s, massimo 0,7 g tra 0,2 e 0,4 s."));
        // The unnamed marker at T is not described: moving it says nothing new.
        d.ImpostaPunti(SerieT, MarcatoreT(1.0, 21));
        QCOMPARE(descrizioni.size(), 1);

        // The owner's own description, called again on every change.
        d.ImpostaDescrizione([](const ContenutoDiagramma &contenuto) {
            return QStringLiteral("%1 punti").arg(contenuto.curve[CurvaSpettro].Punti().size());
        });
        QCOMPARE(interfaccia->text(QAccessible::Description), QStringLiteral("21 punti"));
        d.ImpostaPunti(CurvaSpettro, CurvaDi(11));
        QCOMPARE(interfaccia->text(QAccessible::Description), QStringLiteral("11 punti"));
        QCOMPARE(descrizioni.last().first().toString(), QStringLiteral("11 punti"));
        d.ImpostaDescrizione({});
        QCOMPARE(interfaccia->text(QAccessible::Description),
                 QStringLiteral("Sd(T) da 0 a 4 s, massimo 0,583 g a 0,4 s."));
    }

    // A quantity in another unit is drawn against a right-hand axis of its
    // own: its ticks and title right of the area, its line mapped by its own
    // scale, and the left axis as it is without it.
    void asseDestro() {
        Diagramma solo;
        solo.resize(Dimensione);
        Asse y;
        y.titolo = QStringLiteral("S [g]");
        y.margine = 0.04;
        solo.ImpostaAsseY(y);
        solo.AggiungiCurva(Curva(QStringLiteral("Se"), {}, {{0.0, 0.35}, {0.4, 0.875}, {4.0, 0.0437}}));
        Diagramma d;
        d.resize(Dimensione);
        d.ImpostaAsseY(y);
        Asse y2;
        y2.titolo = QStringLiteral("SDe [m]");
        y2.margine = 0.04;
        d.ImpostaAsseY2(y2);
        d.AggiungiCurva(solo.CurvaNumero(0));
        QVERIFY(d.TaccheY2().isEmpty()); // no curve on it yet: not drawn
        QVERIFY(d.DisposizioneSchermo().titoloY2.isEmpty());
        Curva spostamento(QStringLiteral("SDe"), {}, {{0.0, 0.0}, {2.0, 0.174}, {4.0, 0.174}});
        spostamento.asseDestro = true;
        d.AggiungiCurva(spostamento);

        QCOMPARE(Testi(d.TaccheY()), Testi(solo.TaccheY()));
        QCOMPARE(d.Scale().y, solo.Scale().y);
        QCOMPARE(Testi(d.TaccheY2()), (QStringList{"0.00", "0.05", "0.10", "0.15", "0.20"}));
        const QRectF area = d.AreaDati();
        for (const TaccaDisegnata &t : d.TaccheY2()) {
            QVERIFY2(t.rettangoloTesto.left() > area.right(), qPrintable(t.testo));
            QVERIFY2(t.rettangoloTesto.right() <= d.width(), qPrintable(t.testo));
        }
        // 0.20 m at the top edge, 0 at the bottom one.
        QCOMPARE(d.TaccheY2().last().posizione, area.top());
        QCOMPARE(d.TaccheY2().first().posizione, area.bottom());
        const Disposizione &disp = d.DisposizioneSchermo();
        QCOMPARE(disp.titoloY2, QStringLiteral("SDe [m]"));
        QVERIFY(disp.rettangoloTitoloY2.left() > d.TaccheY2().first().rettangoloTesto.right());
        QVERIFY(disp.rettangoloTitoloY2.right() <= d.width());
        // The plateau of 0.174 m lies at 0.174 / 0.2 of the height, not at
        // 0.174 g of the left axis (0 to 1).
        const double atteso = area.bottom() - area.height() * 0.174 / 0.2;
        bool trovato = false;
        for (const QPointF &p : d.LineaDisegnata(1)) {
            if (std::abs(p.x() - (area.left() + area.width() / 2.0)) < 1e-6) { // T = 2 s
                QVERIFY(std::abs(p.y() - atteso) < 1e-6);
                trovato = true;
            }
        }
        QVERIFY(trovato);
        QVERIFY(d.LineaDisegnata(1).constLast().y() < area.bottom() - area.height() * 0.5);
    }

    // Too little room for every 1-2-5 text: the decades keep theirs, the
    // others become grid lines; with less room still, every k-th decade.
    void logaritmicoDiradato_data() {
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<double>("massimo");
        QTest::addColumn<QStringList>("tacche");
        QTest::newRow("room for all")
            << 700 << 4.0 << QStringList{"0.01", "0.02", "0.05", "0.1", "0.2", "0.5", "1", "2"};
        QTest::newRow("decades only") << 200 << 4.0 << QStringList{"0.01", "0.1", "1"};
        // Texts up to "1000000" over eight decades in about 250 pixels: every
        // third decade, counted from 1.
        QTest::newRow("every third decade") << 300 << 1e6 << QStringList{"1", "1000", "1000000"};
    }
    void logaritmicoDiradato() {
        QFETCH(int, larghezza);
        QFETCH(double, massimo);
        QFETCH(QStringList, tacche);
        Diagramma d;
        d.resize(larghezza, 200);
        Asse x;
        x.logaritmico = true;
        x.inizioLogaritmico = 0.01;
        d.ImpostaAsseX(x);
        d.AggiungiCurva(Curva(QStringLiteral("c"), {}, {{0.01, 1.0}, {massimo, 2.0}}));
        QCOMPARE(Testi(d.TaccheX()), tacche);
        const Disposizione &disp = d.DisposizioneSchermo();
        for (qsizetype k = 1; k < disp.taccheX.size(); ++k) {
            QVERIFY(disp.taccheX[k].rettangoloTesto.left() > disp.taccheX[k - 1].rettangoloTesto.right());
        }
        // Every tick's value still has its grid line.
        QVERIFY(disp.secondarieX.size() + disp.taccheX.size() >= 8);
    }
};

QTEST_MAIN(TestDiagramma)
#include "tst_diagramma.moc"
