// A curve's extent, and the reduction of a polyline to its pixel columns:
// every run of points in one column keeps what that column shows.
#include "grafico/curva.h"
#include "grafico/spettrodiprova.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace Brivona;
using ProvaGrafico::Gruppi;
using ProvaGrafico::Gruppo;

namespace {

// The reduced line is taken from the whole one in its order.
bool Sottosequenza(const QList<QPointF> &parte, const QList<QPointF> &tutto) {
    qsizetype j = 0;
    for (qsizetype i = 0; i < tutto.size() && j < parte.size(); ++i) {
        if (tutto[i] == parte[j]) {
            ++j;
        }
    }
    return j == parte.size();
}

enum class Forma { Frastagliata, Avanti, Oscillante, OltreIBordi };

QList<QPointF> Linea(Forma forma, int punti, double larghezzaTotale) {
    QList<QPointF> linea;
    for (int i = 0; i < punti; ++i) {
        const double t = double(i) / (punti - 1);
        // Extremes anywhere inside a column, repeated values too.
        const double y = 100.0 + 80.0 * std::sin(t * 37.0) + 13.0 * std::sin(i * 1.7) + (i * 7919 % 13);
        switch (forma) {
        case Forma::Frastagliata:
            linea.append({t * larghezzaTotale, y});
            break;
        case Forma::Avanti: // a smooth spectrum-like descent
            linea.append({t * larghezzaTotale, 300.0 / (1.0 + 5.0 * t)});
            break;
        case Forma::Oscillante: // back and forth across the columns
            linea.append({larghezzaTotale * (0.5 + 0.5 * std::sin(t * 40.0)), y});
            break;
        case Forma::OltreIBordi: // starts left of the columns, ends right of them
            linea.append({-40.0 + t * (larghezzaTotale + 80.0), y});
            break;
        }
    }
    return linea;
}

} // namespace

class TestCurva : public QObject {
    Q_OBJECT

private slots:
    void riduzione_data() {
        QTest::addColumn<int>("forma");
        QTest::addColumn<int>("punti");
        QTest::addColumn<double>("sinistra");
        QTest::addColumn<double>("larghezza");
        QTest::addColumn<int>("colonne");
        QTest::newRow("jagged, 32767 points on 463 columns")
            << int(Forma::Frastagliata) << 32767 << 52.0 << 1.0 << 463;
        QTest::newRow("jagged, half-pixel columns")
            << int(Forma::Frastagliata) << 32767 << 52.0 << 0.5 << 926;
        QTest::newRow("smooth descent, 32767 points") << int(Forma::Avanti) << 32767 << 52.0 << 1.0 << 463;
        QTest::newRow("back and forth") << int(Forma::Oscillante) << 20000 << 52.0 << 1.0 << 463;
        QTest::newRow("beyond both edges") << int(Forma::OltreIBordi) << 20000 << 52.0 << 1.0 << 463;
        QTest::newRow("fewer points than columns") << int(Forma::Frastagliata) << 300 << 52.0 << 1.0 << 463;
    }
    void riduzione() {
        QFETCH(int, forma);
        QFETCH(int, punti);
        QFETCH(double, sinistra);
        QFETCH(double, larghezza);
        QFETCH(int, colonne);
        QList<QPointF> linea = Linea(Forma(forma), punti, colonne * larghezza);
        for (QPointF &p : linea) {
            p.rx() += sinistra;
        }
        const QList<QPointF> ridotta = RiduciPerColonne(linea, sinistra, larghezza, colonne);
        const QList<Gruppo> gruppi = Gruppi(linea, sinistra, larghezza, colonne);
        QCOMPARE(Gruppi(ridotta, sinistra, larghezza, colonne), gruppi);
        QVERIFY(Sottosequenza(ridotta, linea));
        QVERIFY(ridotta.size() <= 4 * gruppi.size());
        if (punti < colonne) {
            QCOMPARE(ridotta, linea);
        } else {
            QVERIFY(ridotta.size() < linea.size());
        }
    }

    // Runs of up to four points stay whole; a longer run keeps its first,
    // lowest, highest and last points in their order.
    void gruppiCorti() {
        const QList<QPointF> quattro{{0.1, 5}, {0.2, 1}, {0.3, 9}, {0.4, 2}, {1.5, 0}};
        QCOMPARE(RiduciPerColonne(quattro, 0.0, 1.0, 3), quattro);
        const QList<QPointF> tre{{0.1, 1}, {0.2, 2}, {0.3, 3}, {1.5, 0}};
        QCOMPARE(RiduciPerColonne(tre, 0.0, 1.0, 3), tre);
        const QList<QPointF> sei{{0.1, 5}, {0.2, 9}, {0.3, 7}, {0.4, 1}, {0.5, 6}, {0.6, 4}};
        QCOMPARE(RiduciPerColonne(sei, 0.0, 1.0, 3),
                 (QList<QPointF>{{0.1, 5}, {0.2, 9}, {0.4, 1}, {0.6, 4}}));
        // The extremes are the first and last points: nothing in between.
        const QList<QPointF> ripida{{0.1, 1}, {0.2, 2}, {0.3, 3}, {0.4, 4}, {0.5, 5}, {0.6, 6}};
        QCOMPARE(RiduciPerColonne(ripida, 0.0, 1.0, 3), (QList<QPointF>{{0.1, 1}, {0.6, 6}}));
        QCOMPARE(RiduciPerColonne({}, 0.0, 1.0, 3), QList<QPointF>());
    }

    void estensione() {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        const Curva curva(
            QStringLiteral("Sd(T)"), {},
            {{0.0, 0.35}, {0.15, 0.583}, {nan, 9.0}, {0.3, 0.583}, {0.4, 0.583}, {1.0, inf}, {4.0, 0.05}});
        const EstensioneCurva &e = curva.Estensione();
        QCOMPARE(e.puntiFiniti, qsizetype(5));
        QCOMPARE(e.x.minimo, 0.0);
        QCOMPARE(e.x.massimo, 4.0);
        QCOMPARE(e.x.minimoPositivo, 0.15);
        QCOMPARE(e.y.minimo, 0.05);
        QCOMPARE(e.y.massimo, 0.583);
        QCOMPARE(e.xMassimoDa, 0.15);
        QCOMPARE(e.xMassimoA, 0.4);
        QCOMPARE(curva.Punti().size(), 7); // the data stay whole

        const Curva vuota(QStringLiteral("vuota"), {}, {{nan, 1.0}});
        QCOMPARE(vuota.Estensione().puntiFiniti, qsizetype(0));
        QVERIFY(vuota.Estensione().x.Vuoto());
        QVERIFY(vuota.Estensione().y.Vuoto());
    }
};

QTEST_GUILESS_MAIN(TestCurva)
#include "tst_curva.moc"
