// Graph1: what the chart draws from the data table, the per-pixel-column
// reduction of a long curve, marker shapes and sizes.
#include "document/grafico.h"
#include "document/grigliavalori.h"
#include "document/mostraspettro.h"
#include "engine/griglia.h"
#include "engine/spettro.h"

#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTest>
#include <QValueAxis>
#include <cmath>
#include <map>

using namespace Brivona;

namespace {

// intervalli + 1 must fit std::int16_t, so 32766 is the upper limit for the cast, and
// CalcolaSpettro() can raise NumPunti further: curvaLunga() passes 32763, which sets 32764 here
// and reads 32767 afterwards.
StatoSpettro Esempio(int intervalli, float periodo = 0.3f) {
    StatoSpettro stato;
    ParametriSuolo(stato, 1);
    AccelerazioneZona(stato, 1);
    stato.q = 1.5f;
    stato.T = periodo;
    stato.NumPunti = std::int16_t(intervalli + 1);
    CalcolaSpettro(stato);
    return stato;
}

// What a pixel column shows of a line: where the line enters and leaves it and how far it reaches
// up and down. Two lines with equal values here give the same picture at that width.
struct Colonna {
    QPointF primo;
    QPointF ultimo;
    double minimo = 0.0;
    double massimo = 0.0;
};

// Per pixel column: first and last point, lowest and highest ordinate.
std::map<int, Colonna> PerColonna(const QList<QPointF> &punti, double xMin, double xMax, int colonne) {
    std::map<int, Colonna> mappa;
    // Column c covers [xMin + c w, xMin + (c + 1) w), w = (xMax - xMin) / colonne.
    const double scala = double(colonne) / (xMax - xMin);
    // Points must come in the order of the line, since primo and ultimo are taken from arrival. A
    // point at xMax would fall in column colonne, one too many, and the clamp puts it in the last:
    // with 97 columns on 0 to 4, x = 4 gives 97 and becomes 96.
    for (const QPointF &p : punti) {
        const int c = std::clamp(int(std::floor((p.x() - xMin) * scala)), 0, colonne - 1);
        auto [it, nuovo] = mappa.try_emplace(c, Colonna{p, p, p.y(), p.y()});
        if (!nuovo) {
            it->second.ultimo = p;
            it->second.minimo = std::min(it->second.minimo, p.y());
            it->second.massimo = std::max(it->second.massimo, p.y());
        }
    }
    return mappa;
}

// Equal sizes and every key of a found in b mean the same set of columns. The extremes must be
// equal exactly, so a reduction that averages them away fails; the end points go through QPointF's
// comparison, which has Qt's small tolerance.
bool StesseColonne(const std::map<int, Colonna> &a, const std::map<int, Colonna> &b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (const auto &[c, v] : a) {
        const auto it = b.find(c);
        if (it == b.end() || it->second.primo != v.primo || it->second.ultimo != v.ultimo ||
            it->second.minimo != v.minimo || it->second.massimo != v.massimo) {
            return false;
        }
    }
    return true;
}

} // namespace

class TestGrafico : public QObject {
    Q_OBJECT

private slots:
    // The limit is four points per column: 4 * 529 = 2116 and 4 * 97 = 388, so the first two lines
    // must be reduced, while the 400 points of the last are under 2116 and must come back
    // unchanged.
    void decimazione_data() {
        QTest::addColumn<int>("punti");
        QTest::addColumn<int>("colonne");
        QTest::newRow("noisy line, 32767 points on 529 columns") << 32767 << 529;
        QTest::newRow("noisy line, 5000 points on 97 columns") << 5000 << 97;
        QTest::newRow("short line stays as it is") << 400 << 529;
    }
    void decimazione() {
        QFETCH(int, punti);
        QFETCH(int, colonne);
        QList<QPointF> linea;
        for (int i = 0; i < punti; ++i) {
            const double x = 4.0 * i / (punti - 1);
            // A jagged line: extremes anywhere inside a column.
            linea.append({x, std::sin(x * 37.0) + 0.3 * std::sin(i * 1.7) + ((i * 7919) % 13) * 0.01});
        }
        const QList<QPointF> ridotta = DecimaPerColonne(linea, 0.0, 4.0, colonne);
        if (punti <= 4 * colonne) {
            QCOMPARE(ridotta, linea);
            return;
        }
        QVERIFY(ridotta.size() <= 4 * colonne);
        QVERIFY(ridotta.size() < linea.size());
        QVERIFY(StesseColonne(PerColonna(ridotta, 0.0, 4.0, colonne), PerColonna(linea, 0.0, 4.0, colonne)));
        // StesseColonne() looks only at the first, last and extreme values of a column, so points
        // between them in the wrong order would pass it. This loop catches a line that runs
        // backwards.
        for (qsizetype i = 1; i < ridotta.size(); ++i) {
            QVERIFY(ridotta[i - 1].x() <= ridotta[i].x()); // order along the line kept
        }
    }

    // Only a point equal to the one just before it is dropped. A return to an earlier point stays,
    // as in the second case, because removing it would change the path.
    void puntiDistinti() {
        QCOMPARE(PuntiDistinti({{1, 0}, {1, 2}, {1, 2}, {1, 2}, {0, 2}}),
                 (QList<QPointF>{{1, 0}, {1, 2}, {0, 2}}));
        QCOMPARE(PuntiDistinti({{1, 2}, {0, 2}, {1, 2}}), (QList<QPointF>{{1, 2}, {0, 2}, {1, 2}}));
        QCOMPARE(PuntiDistinti({}), QList<QPointF>());
    }

    // The longest curve reaches the chart reduced to its pixel columns, the
    // same picture per column; a resize reduces it again for the new width.
    void curvaLunga() {
        const StatoSpettro stato = Esempio(32763);
        QCOMPARE(stato.NumPunti, std::int16_t(32767));
        Griglia grid;
        Grafico graph;
        MostraSpettro(stato.NumPunti, stato.vT, stato.vSd, stato, grid, graph);
        QCOMPARE(graph.Dati().righe, 32767);
        QCOMPARE(grid.model()->rowCount(), 32767);
        // Reads the width and the axis range anew at each call, so the same check serves before
        // and after the resize. The full curve is rebuilt from vT and vSd and compared column by
        // column with what series 1 draws.
        auto controlla = [&] {
            const int colonne = graph.ColonneDecimazione();
            const double xMin = graph.AsseX()->min();
            const double xMax = graph.AsseX()->max();
            QList<QPointF> completa;
            for (int i = 0; i < stato.NumPunti; ++i) {
                completa.append({double(stato.vT[std::size_t(i)]), double(stato.vSd[std::size_t(i)])});
            }
            const QList<QPointF> disegnata = graph.LineaDisegnata(1);
            QVERIFY(disegnata.size() <= 4 * colonne);
            QVERIFY(StesseColonne(PerColonna(disegnata, xMin, xMax, colonne),
                                  PerColonna(completa, xMin, xMax, colonne)));
        };
        graph.resize(529, 377);
        // Qt holds back the resize event of a hidden widget until it is shown, so the first check
        // comes after the window is exposed.
        graph.show();
        QVERIFY(QTest::qWaitForWindowExposed(&graph));
        controlla();
        const qsizetype stretta = graph.LineaDisegnata(1).size();
        graph.resize(1200, 600);
        QCOMPARE(graph.ColonneDecimazione(), 1200);
        controlla();
        // More points than at 529 pixels can only come from the whole data; reducing the already
        // reduced line again could not add any.
        QVERIFY(graph.LineaDisegnata(1).size() > stretta);
        // Marker series carry only their distinct points.
        QCOMPARE(graph.LineaDisegnata(3),
                 (QList<QPointF>{{double(stato.TB), 0.0},
                                 {double(stato.TB), double(SpettroSd(stato, stato.TB))}}));
        QCOMPARE(graph.LineaDisegnata(9).size(), 3);
    }

    // In the rows that draw a marker the diameter is dimensione * dpi / 1440: 150 * 96 / 1440 =
    // 10, and twice the dpi or twice the size gives 20. A size of 0 or style 15 gives no shape and
    // a diameter of 0.
    void marcatore_data() {
        QTest::addColumn<int>("stile");
        QTest::addColumn<int>("dimensione");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("forma");
        QTest::addColumn<bool>("pieno");
        QTest::addColumn<double>("diametro");
        const int cerchio = int(FormaMarcatore::Cerchio);
        QTest::newRow("filled circle 150 at 96 dpi") << 9 << 150 << 96.0 << cerchio << true << 10.0;
        QTest::newRow("filled circle 150 at 192 dpi") << 9 << 150 << 192.0 << cerchio << true << 20.0;
        QTest::newRow("filled square 300")
            << 10 << 300 << 96.0 << int(FormaMarcatore::Quadrato) << true << 20.0;
        QTest::newRow("size 0 draws none") << 10 << 0 << 96.0 << int(FormaMarcatore::Nessuna) << true << 0.0;
        QTest::newRow("null style draws none")
            << 15 << 150 << 96.0 << int(FormaMarcatore::Nessuna) << true << 0.0;
        QTest::newRow("outlined circle") << 4 << 150 << 96.0 << cerchio << false << 10.0;
        QTest::newRow("filled diamond") << 11 << 150 << 96.0 << int(FormaMarcatore::Rombo) << true << 10.0;
        QTest::newRow("dash falls back to filled circle") << 0 << 150 << 96.0 << cerchio << true << 10.0;
    }
    void marcatore() {
        QFETCH(int, stile);
        QFETCH(int, dimensione);
        QFETCH(double, dpi);
        QFETCH(int, forma);
        QFETCH(bool, pieno);
        QFETCH(double, diametro);
        const AspettoMarcatore a = Marcatore(stile, dimensione, dpi);
        QCOMPARE(int(a.forma), forma);
        if (a.forma != FormaMarcatore::Nessuna) {
            QCOMPARE(a.pieno, pieno);
        }
        QCOMPARE(a.diametroPixel, diametro);
    }

    // What the styles do to the Qt series, and the chart's own setup.
    void aspetto() {
        const StatoSpettro stato = Esempio(20, 5.0f);
        Griglia grid;
        Grafico graph;
        MostraSpettro(stato.NumPunti, stato.vT, stato.vSd, stato, grid, graph);
        QCOMPARE(graph.objectName(), QStringLiteral("Graph1"));
        QCOMPARE(graph.accessibleName(), QStringLiteral("Grafico dello spettro"));
        QVERIFY(!graph.chart()->legend()->isVisible());
        QCOMPARE(graph.AsseX()->titleText(), QStringLiteral("T [s]"));
        QCOMPARE(graph.AsseY()->titleText(), QStringLiteral("Sd [g]"));
        QVERIFY(graph.AsseX()->isGridLineVisible());
        QVERIFY(graph.AsseY()->isGridLineVisible());
        // A period beyond 4 s widens the period axis to show its marker.
        QVERIFY(graph.AsseX()->max() >= 5.0);
        QCOMPARE(graph.SerieLinea(1)->pen().color(), QColor(255, 0, 0));
        QCOMPARE(graph.SerieLinea(5)->pen().color(), QColor(0, 255, 255));
        QCOMPARE(graph.SerieLinea(9)->pen().color(), QColor(0, 0, 255));
        for (int serie : {1, 3, 5, 7}) {
            QVERIFY(graph.MarcatoriDisegnati(serie).isEmpty());
        }
        QScatterSeries *t = graph.SerieMarcatori(9);
        QCOMPARE(t->markerShape(), QScatterSeries::MarkerShapeCircle);
        QCOMPARE(t->markerSize(), 10.0);
        QCOMPARE(t->brush().color(), QColor(0, 0, 255));
        const double sd = double(SpettroSd(stato, 5.0f));
        QCOMPARE(graph.MarcatoriDisegnati(9), (QList<QPointF>{{0.0, sd}, {5.0, 0.0}, {5.0, sd}}));
        // A later style with markers on the curve shows them at its points.
        StileSerie(1, graph, 255, 0, 0, 10, 90);
        QCOMPARE(graph.SerieMarcatori(1)->markerShape(), QScatterSeries::MarkerShapeRectangle);
        QCOMPARE(graph.MarcatoriDisegnati(1).size(), 22);
    }

    // The painted picture: the curve is red where the data puts it, the
    // marker at T blue.
    void disegno() {
        const StatoSpettro stato = Esempio(20, 1.0f);
        Griglia grid;
        Grafico graph;
        MostraSpettro(stato.NumPunti, stato.vT, stato.vSd, stato, grid, graph);
        graph.show();
        QVERIFY(QTest::qWaitForWindowExposed(&graph));
        QCoreApplication::processEvents();
        const QImage immagine = graph.grab().toImage();
        auto colore = [&](QPointF valore) {
            // The value goes to a position in the chart through the axes of series 1 and from
            // there to a pixel of the widget, whose picture was grabbed above.
            const QPoint p = graph.mapFromScene(graph.chart()->mapToPosition(valore, graph.SerieLinea(1)));
            return immagine.pixelColor(p);
        };
        const QColor suPlateau = colore({0.3, double(SpettroSd(stato, 0.3f))});
        QVERIFY2(suPlateau.red() > 200 && suPlateau.green() < 80 && suPlateau.blue() < 80,
                 qPrintable(suPlateau.name()));
        // Half the ordinate at T lies on the vertical line from (T, 0) up to the curve, away from
        // the markers at its ends and from the red curve, so blue here comes from the line of
        // series 9.
        const QColor sulMarcatore = colore({1.0, double(SpettroSd(stato, 1.0f)) / 2.0});
        QVERIFY2(sulMarcatore.blue() > 200 && sulMarcatore.red() < 80, qPrintable(sulMarcatore.name()));
        // A spot off the curve and the markers must be nearly white, which shows that the two
        // colours above are not just the fill of the whole picture.
        const QColor vuoto = colore({3.0, 0.4});
        QVERIFY2(vuoto.red() > 200 && vuoto.green() > 200 && vuoto.blue() > 200, qPrintable(vuoto.name()));
    }
};

QTEST_MAIN(TestGrafico)
#include "tst_grafico.moc"
