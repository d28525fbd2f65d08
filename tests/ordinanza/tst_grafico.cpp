// Graph1: what the chart draws from the data table, the per-pixel-column
// reduction of a long curve, marker shapes and sizes, the extra curves.
#include "engine/griglia.h"
#include "engine/statospettro.h"
#include "ordinanza/grafico.h"
#include "ordinanza/grigliavalori.h"
#include "ordinanza/mostraspettro.h"
#include "support/pixel.h"
#include "support/regionalifissate.h"
#include "support/spettrozona1.h"
#include "support/tacchedisegnate.h"

#include <QTest>
#include <cmath>
#include <map>

using namespace Brivona;
using Brivona::Prove::Colorato;
using Brivona::Prove::Pixel;
using Brivona::Prove::PixelNellaZona;
using Brivona::Prove::RegionaliFissate;
using Brivona::Prove::SpettroZona1;
using Brivona::Prove::Testi;

namespace {

// Soil "A".
StatoSpettro Esempio(int intervalli, float periodo = 0.3f) {
    return SpettroZona1(1, intervalli, periodo);
}

struct Colonna {
    QPointF primo;
    QPointF ultimo;
    double minimo = 0.0;
    double massimo = 0.0;
};

// Per device pixel column of the plot area: where the line enters and
// leaves it, how far it reaches down and up, in pixels through the chart's
// own mapping. Points left and right of the area make columns -1 and
// colonne.
std::map<int, Colonna> PerColonna(const Grafico &graph, const QList<QPointF> &dati) {
    std::map<int, Colonna> mappa;
    const double sinistra = graph.AreaDati().left();
    const double dpr = graph.devicePixelRatioF();
    const int colonne = graph.ColonneDecimazione();
    for (const QPointF &dato : dati) {
        const QPointF p = graph.InPixel(dato);
        const double c = std::floor((p.x() - sinistra) * dpr);
        const int colonna = c < 0.0 ? -1 : c >= colonne ? colonne : int(c);
        auto [it, nuovo] = mappa.try_emplace(colonna, Colonna{p, p, p.y(), p.y()});
        if (!nuovo) {
            it->second.ultimo = p;
            it->second.minimo = std::min(it->second.minimo, p.y());
            it->second.massimo = std::max(it->second.massimo, p.y());
        }
    }
    return mappa;
}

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

bool Rossastro(QColor c) {
    return c.red() > 200 && c.green() < 90 && c.blue() < 90;
}

// Coloured pixels of the image outside zona.
int ColoratiFuori(const QImage &immagine, const QRect &zona) {
    int n = 0;
    for (int y = 0; y < immagine.height(); ++y) {
        for (int x = 0; x < immagine.width(); ++x) {
            n += !zona.contains(x, y) && Colorato(immagine.pixelColor(x, y));
        }
    }
    return n;
}

int Scuri(const QImage &immagine, const QRectF &zona) {
    return PixelNellaZona(immagine, zona.toAlignedRect(), [](QColor c) { return qGray(c.rgb()) < 128; });
}

// The state's curve in the chart and the value table, as the window shows it.
void Mostra(const StatoSpettro &stato, GrigliaValori &grid, Grafico &graph) {
    MostraSpettro(stato.NumPunti, stato.vT, stato.vSd, stato, grid, graph);
}

// The chart shown and the events processed, ready to be grabbed: whether it
// was exposed.
[[nodiscard]] bool Esposto(Grafico &graph) {
    graph.show();
    if (!QTest::qWaitForWindowExposed(&graph)) {
        return false;
    }
    QCoreApplication::processEvents();
    return true;
}

} // namespace

class TestGrafico : public QObject {
    Q_OBJECT

private slots:
    void puntiDistinti() {
        QCOMPARE(PuntiDistinti({{1, 0}, {1, 2}, {1, 2}, {1, 2}, {0, 2}}),
                 (QList<QPointF>{{1, 0}, {1, 2}, {0, 2}}));
        QCOMPARE(PuntiDistinti({{1, 2}, {0, 2}, {1, 2}}), (QList<QPointF>{{1, 2}, {0, 2}, {1, 2}}));
        QCOMPARE(PuntiDistinti({}), QList<QPointF>());
    }

    // The longest curve is drawn reduced to the plot area's pixel columns,
    // the same picture per column as the whole curve; a resize reduces it
    // again for the new width. The data stay whole.
    void curvaLunga() {
        const StatoSpettro stato = Esempio(32763);
        QCOMPARE(stato.NumPunti, std::int16_t(32767));
        GrigliaValori grid;
        Grafico graph;
        Mostra(stato, grid, graph);
        QCOMPARE(graph.Dati().righe, 32767);
        QCOMPARE(grid.model()->rowCount(), 32767);
        QList<QPointF> completa;
        for (int i = 0; i < stato.NumPunti; ++i) {
            completa.append({double(stato.vT[std::size_t(i)]), double(stato.vSd[std::size_t(i)])});
        }
        auto controlla = [&] {
            const int colonne = graph.ColonneDecimazione();
            QCOMPARE(colonne, int(std::ceil(graph.AreaDati().width() * graph.devicePixelRatioF() - 1e-9)));
            const QList<QPointF> disegnata = graph.LineaDisegnata(1);
            QVERIFY(disegnata.size() <= 4 * (colonne + 2));
            QVERIFY(disegnata.size() < completa.size());
            QVERIFY(StesseColonne(PerColonna(graph, disegnata), PerColonna(graph, completa)));
            // What is drawn is a subsequence of the data, first and last point kept.
            QCOMPARE(disegnata.first(), completa.first());
            QCOMPARE(disegnata.last(), completa.last());
        };
        graph.resize(529, 377);
        graph.show();
        QVERIFY(QTest::qWaitForWindowExposed(&graph));
        controlla();
        const qsizetype stretta = graph.LineaDisegnata(1).size();
        const int colonneStrette = graph.ColonneDecimazione();
        graph.resize(1200, 600);
        QVERIFY(graph.ColonneDecimazione() > colonneStrette);
        controlla();
        QVERIFY(graph.LineaDisegnata(1).size() > stretta);
        QCOMPARE(graph.CurvaNumero(0).Punti(), completa);
        // Marker series carry only their distinct points.
        QCOMPARE(graph.LineaDisegnata(3),
                 (QList<QPointF>{{double(stato.TB), 0.0},
                                 {double(stato.TB), double(SpettroSd(stato, stato.TB))}}));
        QCOMPARE(graph.LineaDisegnata(9).size(), 3);
    }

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
        const Marcatore a = MarcatoreSerie(stile, dimensione, dpi);
        QCOMPARE(int(a.forma), forma);
        if (a.forma != FormaMarcatore::Nessuna) {
            QCOMPARE(a.pieno, pieno);
        }
        QCOMPARE(a.dimensione, diametro);
        QCOMPARE(a.Visibile(), a.forma != FormaMarcatore::Nessuna);
    }

    // What the styles do to the plot's curves, and the chart's own setup.
    void aspetto() {
        const StatoSpettro stato = Esempio(20, 5.0f);
        GrigliaValori grid;
        Grafico graph;
        Mostra(stato, grid, graph);
        QCOMPARE(graph.objectName(), QStringLiteral("Graph1"));
        QCOMPARE(graph.accessibleName(), QStringLiteral("Grafico dello spettro"));
        QVERIFY(graph.Legenda().isEmpty());
        QCOMPARE(graph.AsseX().titolo, QStringLiteral("T [s]"));
        QCOMPARE(graph.AsseY().titolo, QStringLiteral("Sd [g]"));
        // Labelled ticks on both axes, each with its grid line.
        QVERIFY(graph.TaccheX().size() >= 4);
        QVERIFY(graph.TaccheY().size() >= 4);
        // A period beyond 4 s widens the period axis to show its marker.
        QVERIFY(graph.ScalaX().massimo >= 5.0);
        QCOMPARE(graph.AspettoSerie(1).colore, QColor(255, 0, 0));
        QCOMPARE(graph.AspettoSerie(1).spessore, 2.0);
        QCOMPARE(graph.AspettoSerie(5).colore, QColor(0, 255, 255));
        QCOMPARE(graph.AspettoSerie(5).spessore, 1.5);
        QCOMPARE(graph.AspettoSerie(9).colore, QColor(0, 0, 255));
        for (int serie : {1, 3, 5, 7}) {
            QVERIFY(graph.MarcatoriDisegnati(serie).isEmpty());
        }
        QCOMPARE(graph.AspettoSerie(9).marcatore, (Marcatore{FormaMarcatore::Cerchio, true, 10.0}));
        const double sd = double(SpettroSd(stato, 5.0f));
        QCOMPARE(graph.MarcatoriDisegnati(9), (QList<QPointF>{{0.0, sd}, {5.0, 0.0}, {5.0, sd}}));
        // A later style with markers on the curve shows them at its points.
        StileSerie(1, graph, 255, 0, 0, 10, 90);
        QCOMPARE(graph.AspettoSerie(1).marcatore.forma, FormaMarcatore::Quadrato);
        QCOMPARE(graph.MarcatoriDisegnati(1).size(), 22);
    }

    // The painted picture: the curve is red where the data puts it, the
    // marker at T blue.
    void disegno() {
        const StatoSpettro stato = Esempio(20, 1.0f);
        GrigliaValori grid;
        Grafico graph;
        Mostra(stato, grid, graph);
        QVERIFY(Esposto(graph));
        const QImage immagine = graph.grab().toImage();
        auto colore = [&](QPointF valore) {
            return Pixel(immagine, graph.InPixel(valore));
        };
        const QColor suPlateau = colore({0.3, double(SpettroSd(stato, 0.3f))});
        QVERIFY2(suPlateau.red() > 200 && suPlateau.green() < 80 && suPlateau.blue() < 80,
                 qPrintable(suPlateau.name()));
        const QColor sulMarcatore = colore({1.0, double(SpettroSd(stato, 1.0f)) / 2.0});
        QVERIFY2(sulMarcatore.blue() > 200 && sulMarcatore.red() < 80, qPrintable(sulMarcatore.name()));
        const QColor vuoto = colore({3.3, 0.43});
        QVERIFY2(vuoto.red() > 200 && vuoto.green() > 200 && vuoto.blue() > 200, qPrintable(vuoto.name()));
    }

    // Extra curves join the window's in one chart: drawn, in the legend with
    // the window's curve as "Sd", in the scales and the description; without
    // them the picture is the window's own, pixel for pixel.
    void curveAggiuntive() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const StatoSpettro stato = Esempio(20, 0.3f);
        GrigliaValori grid;
        Grafico graph;
        Mostra(stato, grid, graph);
        QVERIFY(Esposto(graph));
        const QImage prima = graph.grab().toImage();
        const QString descrizione = graph.accessibleDescription();
        QCOMPARE(descrizione, QStringLiteral("Sd(T) da 0 a 4 s, massimo 0,583 g tra 0,15 e 0,4 s; periodo "
                                             "scelto 0,3 s, Sd 0,583 g."));
        QVERIFY(graph.Legenda().isEmpty());

        const QColor verde(0, 128, 0);
        Curva elastico(QStringLiteral("Se(T)"), {verde, Qt::SolidLine, 2.0, {}},
                       {{0.0, 0.5}, {0.15, 1.2}, {0.4, 1.2}, {6.0, 0.1}});
        Curva senzaNome(QString(), {QColor(128, 0, 128), Qt::SolidLine, 1.0, {}}, {{1.0, 0.1}, {2.0, 0.2}});
        graph.ImpostaCurveAggiuntive({elastico, senzaNome});
        QCOMPARE(graph.CurveAggiuntive(), (QList<Curva>{elastico, senzaNome}));
        QCOMPARE(graph.NumeroCurve(), 7);
        QCoreApplication::processEvents();
        const QImage con = graph.grab().toImage();
        // Both are in the legend, the window's first; the unnamed curve is not.
        const QList<VoceLegendaDisegnata> legenda = graph.Legenda();
        QCOMPARE(legenda.size(), 2);
        QCOMPARE(legenda[0].testo, QStringLiteral("Sd"));
        QCOMPARE(legenda[1].testo, QStringLiteral("Se(T)"));
        // The scales take them in.
        QVERIFY(graph.ScalaX().massimo >= 6.0);
        QVERIFY(graph.ScalaY().massimo >= 1.2);
        // Drawn in their colour where the mapping puts them, the window's
        // curve still red.
        const QColor suElastico = Pixel(con, graph.InPixel({0.36, 1.2}));
        QVERIFY2(suElastico.green() > 100 && suElastico.red() < 80, qPrintable(suElastico.name()));
        const QColor suSd = Pixel(con, graph.InPixel({3.1, double(SpettroSd(stato, 3.1f))}));
        QVERIFY2(suSd.red() > 200 && suSd.green() < 80, qPrintable(suSd.name()));
        QCOMPARE(
            graph.accessibleDescription(),
            QStringLiteral("Sd(T) da 0 a 4 s, massimo 0,583 g tra 0,15 e 0,4 s; periodo scelto 0,3 s, Sd "
                           "0,583 g. Se(T) da 0 a 6 s, massimo 1,2 g tra 0,15 e 0,4 s."));
        // A new period keeps them.
        StatoSpettro nuovo = stato;
        nuovo.T = 1.0f;
        Mostra(nuovo, grid, graph);
        QCOMPARE(graph.NumeroCurve(), 7);
        QCOMPARE(graph.CurvaNumero(5).nome, QStringLiteral("Se(T)"));
        // The logarithmic view starts at 0.01 s whatever the curves.
        graph.ImpostaCurveAggiuntive(
            {Curva(QStringLiteral("Se(T)"), {verde, Qt::SolidLine, 1.0, {}}, {{0.05, 1.0}, {3.0, 0.2}})});
        graph.ImpostaAsseLogaritmico(true);
        QCOMPARE(graph.ScalaX().minimo, 0.01);
        graph.ImpostaAsseLogaritmico(false);

        graph.ImpostaCurveAggiuntive({});
        Mostra(stato, grid, graph);
        QCOMPARE(graph.NumeroCurve(), 5);
        QCoreApplication::processEvents();
        QCOMPARE(graph.grab().toImage(), prima);
        QCOMPARE(graph.accessibleDescription(), descrizione);
    }

    // The chart of documented states as the window paints it (Italian
    // settings): the curve red where the mapping puts points of it, the
    // marker at T blue, nothing coloured outside the plot area, and the tick
    // texts the chart says it drew, each inked where it says.
    void statiDocumentati_data() {
        QTest::addColumn<int>("suolo");
        QTest::addColumn<int>("intervalli");
        QTest::addColumn<float>("periodo");
        QTest::addColumn<bool>("logaritmico");
        QTest::addColumn<QList<double>>("sullaCurva"); // periods where the curve runs almost flat
        QTest::addColumn<QStringList>("tacchePeriodi");
        QTest::addColumn<QStringList>("taccheOrdinate");
        const QStringList periodi{"0", "1", "2", "3", "4"};
        const QStringList ordinate{"0,0", "0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7"};
        QTest::newRow("start-up") << 1 << 20 << 0.3f << false << QList<double>{0.35, 3.0, 3.9} << periodi
                                  << ordinate;
        QTest::newRow("soil D") << 3 << 20 << 0.3f << false << QList<double>{0.5, 0.7, 3.5} << periodi
                                << QStringList{"0,0", "0,2", "0,4", "0,6", "0,8", "1,0"};
        QTest::newRow("T beyond 4 s") << 1 << 20 << 5.0f << false << QList<double>{0.2, 0.3, 0.35}
                                      << QStringList{"0", "1", "2", "3", "4", "5"} << ordinate;
        QTest::newRow("logarithmic axis")
            << 1 << 20 << 0.3f << true << QList<double>{0.35, 3.0, 3.9}
            << QStringList{"0,01", "0,02", "0,05", "0,1", "0,2", "0,5", "1", "2"} << ordinate;
        QTest::newRow("32763 intervals")
            << 1 << 32763 << 0.3f << false << QList<double>{0.35, 3.0, 3.9} << periodi << ordinate;
    }
    void statiDocumentati() {
        QFETCH(int, suolo);
        QFETCH(int, intervalli);
        QFETCH(float, periodo);
        QFETCH(bool, logaritmico);
        QFETCH(QList<double>, sullaCurva);
        QFETCH(QStringList, tacchePeriodi);
        QFETCH(QStringList, taccheOrdinate);
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const StatoSpettro stato = SpettroZona1(std::int16_t(suolo), intervalli, periodo);
        GrigliaValori grid;
        Grafico graph;
        graph.ImpostaAsseLogaritmico(logaritmico);
        Mostra(stato, grid, graph);
        QVERIFY(Esposto(graph));
        const QImage immagine = graph.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(immagine.size(), graph.size() * graph.devicePixelRatio());

        for (double T : sullaCurva) {
            const QColor c = Pixel(immagine, graph.InPixel({T, double(SpettroSd(stato, float(T)))}));
            QVERIFY2(Rossastro(c), qPrintable(QStringLiteral("T %1: %2").arg(T).arg(c.name())));
        }
        // The marker at T, a filled blue circle on the top layer (probed just
        // left of its centre, which may lie on the area's right edge).
        QCOMPARE(Pixel(immagine,
                       graph.InPixel({double(periodo), double(SpettroSd(stato, periodo))}) + QPointF(-2, 0)),
                 QColor(0, 0, 255));
        // The vertical marker at TC in cyan, halfway up.
        const QColor tc =
            Pixel(immagine, graph.InPixel({double(stato.TC), double(SpettroSd(stato, stato.TC)) / 2}));
        QVERIFY2(tc.green() > 200 && tc.blue() > 200 && tc.red() < 100, qPrintable(tc.name()));
        // Curves and markers stay inside the plot area, clipped at its edges:
        // the circle at (T, 0) on the bottom edge shows its upper half.
        QCOMPARE(ColoratiFuori(immagine, graph.AreaDati().toAlignedRect()), 0);
        QVERIFY(Colorato(Pixel(immagine, graph.InPixel({double(periodo), 0.0}) + QPointF(-2, -2))));

        QCOMPARE(Testi(graph.TaccheX()), tacchePeriodi);
        QCOMPARE(Testi(graph.TaccheY()), taccheOrdinate);
        for (const QList<TaccaDisegnata> &tacche : {graph.TaccheX(), graph.TaccheY()}) {
            for (const TaccaDisegnata &t : tacche) {
                QVERIFY2(!graph.AreaDati().intersects(t.rettangoloTesto), qPrintable(t.testo));
                QVERIFY2(Scuri(immagine, t.rettangoloTesto) >= 3 * t.testo.size(), qPrintable(t.testo));
            }
        }
    }

    // The corner periods named at the feet of their markers, in both views:
    // each text just right of its marker's line and above the period axis,
    // inside the plot area, none over another. Soil D (index 3): TB 0,2,
    // TC 0,8, TD 2 s.
    void etichetteAngoli_data() {
        QTest::addColumn<int>("suolo");
        QTest::addColumn<bool>("logaritmico");
        QTest::addColumn<QList<double>>("periodi");
        QTest::newRow("soil A, linear") << 1 << false << QList<double>{0.15, 0.4, 2.0};
        QTest::newRow("soil A, logarithmic") << 1 << true << QList<double>{0.15, 0.4, 2.0};
        QTest::newRow("soil D, linear") << 3 << false << QList<double>{0.2, 0.8, 2.0};
    }
    void etichetteAngoli() {
        QFETCH(int, suolo);
        QFETCH(bool, logaritmico);
        QFETCH(QList<double>, periodi);
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const StatoSpettro stato = SpettroZona1(std::int16_t(suolo), 20, 0.3f);
        GrigliaValori grid;
        Grafico graph;
        graph.ImpostaAsseLogaritmico(logaritmico);
        Mostra(stato, grid, graph);
        const QList<EtichettaDisegnata> etichette = graph.Etichette();
        QCOMPARE(etichette.size(), 3);
        const QRectF area = graph.AreaDati();
        const QStringList nomi{"TB", "TC", "TD"};
        for (int i = 0; i < 3; ++i) {
            const EtichettaDisegnata &e = etichette[i];
            QCOMPARE(e.testo, nomi[i]);
            const QPointF piede = graph.InPixel({double(float(periodi[i])), 0.0});
            QCOMPARE(e.punto, piede);
            QCOMPARE(piede.y(), area.bottom());
            QVERIFY(e.rettangoloTesto.left() > piede.x() && e.rettangoloTesto.left() < piede.x() + 5);
            QVERIFY(e.rettangoloTesto.bottom() < area.bottom());
            QVERIFY(area.contains(e.rettangoloTesto));
            if (i > 0) {
                QVERIFY(!e.rettangoloTesto.intersects(etichette[i - 1].rettangoloTesto));
            }
        }
        // The markers and series themselves are the same with or without.
        QCOMPARE(graph.NumeroCurve(), 5);
    }

    // The logarithmic period axis's ticks with each locale's decimal.
    void taccheLogaritmichePerLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("tacche");
        QTest::newRow("it_IT") << "it_IT"
                               << QStringList{"0,01", "0,02", "0,05", "0,1", "0,2", "0,5", "1", "2"};
        QTest::newRow("en_US") << "en_US"
                               << QStringList{"0.01", "0.02", "0.05", "0.1", "0.2", "0.5", "1", "2"};
        QTest::newRow("de_DE") << "de_DE"
                               << QStringList{"0,01", "0,02", "0,05", "0,1", "0,2", "0,5", "1", "2"};
    }
    void taccheLogaritmichePerLocale() {
        QFETCH(QString, locale);
        QFETCH(QStringList, tacche);
        RegionaliFissate regionali(locale);
        const StatoSpettro stato = SpettroZona1(1, 20, 0.3f);
        GrigliaValori grid;
        Grafico graph;
        graph.ImpostaAsseLogaritmico(true);
        Mostra(stato, grid, graph);
        QCOMPARE(Testi(graph.TaccheX()), tacche);
        QCOMPARE(graph.TaccheX().first().posizione, graph.AreaDati().left());
    }
};

QTEST_MAIN(TestGrafico)
#include "tst_grafico.moc"
