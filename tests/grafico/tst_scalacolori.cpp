// The colour scale of points coloured by value: the class of a value at
// and between the limits, and the bar a plot draws in its area's top right
// corner, read back from the widget.
#include "grafico/diagramma.h"
#include "grafico/scalacolori.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace Brivona;

class TestScalaColori : public QObject {
    Q_OBJECT

private slots:
    // Four classes of 0,05 over 0,10..0,30: a limit belongs to the class
    // above it, the top one to the last class; values outside take the end
    // classes; a value that is not a number has none.
    void classe_data() {
        QTest::addColumn<double>("valore");
        QTest::addColumn<int>("classe");
        QTest::newRow("lowest") << 0.10 << 0;
        QTest::newRow("first class") << 0.149 << 0;
        QTest::newRow("second limit") << 0.15 << 1;
        QTest::newRow("third class") << 0.24 << 2;
        QTest::newRow("highest") << 0.30 << 3;
        QTest::newRow("below") << -1.0 << 0;
        QTest::newRow("above") << 5.0 << 3;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << -1;
    }
    void classe() {
        QFETCH(double, valore);
        QFETCH(int, classe);
        const ScalaColori scala = ScalaGialloRosso(QStringLiteral("ag [g]"), 0.10, 0.30, 4);
        QCOMPARE(scala.colori.size(), 4);
        QCOMPARE(ClasseDelValore(scala, valore), classe);
    }

    // The ramp runs from pale yellow through red to dark purple; a scale with no classes
    // or no range is not drawn.
    void colori() {
        const ScalaColori scala = ScalaGialloRosso(QString(), 0.0, 1.0, 5);
        QCOMPARE(scala.colori.first(), QColor(255, 255, 178));
        QCOMPARE(scala.colori.last(), QColor(84, 39, 143));
        QCOMPARE(scala.colori[2], QColor(240, 59, 32));
        QVERIFY(!ScalaGialloRosso(QString(), 1.0, 1.0, 5).Visibile());
        QVERIFY(!ScalaColori{}.Visibile());
    }

    // On a plot: the title, one rectangle per class from the bottom up
    // inside the data area's top right corner, the limits written with the
    // plot's number text and the decimals the classes' width needs.
    void disegnata() {
        Diagramma diagramma;
        diagramma.resize(600, 400);
        diagramma.ImpostaTestoNumero([](double valore, int decimali) {
            return QString::number(valore, 'f', decimali).replace(QLatin1Char('.'), QLatin1Char(','));
        });
        diagramma.AggiungiCurva(Curva(QStringLiteral("punti"), {}, {QPointF(0, 0), QPointF(1, 1)}));
        QVERIFY(diagramma.ScalaColoriMostrata().classi.isEmpty());
        diagramma.ImpostaScalaColori(ScalaGialloRosso(QStringLiteral("ag SLV [g]"), 0.10, 0.30, 4));
        const ScalaColoriDisegnata &d = diagramma.ScalaColoriMostrata();
        QCOMPARE(d.titolo, QStringLiteral("ag SLV [g]"));
        QCOMPARE(d.classi.size(), 4);
        QStringList testi;
        for (const LimiteDisegnato &l : d.limiti) {
            testi << l.testo;
        }
        QCOMPARE(testi, (QStringList{"0,100", "0,150", "0,200", "0,250", "0,300"}));
        const QRectF area = diagramma.AreaDati();
        for (int k = 0; k < 4; ++k) {
            QVERIFY(area.contains(d.classi[k]));
            QVERIFY(d.classi[k].center().x() > area.center().x());
            QVERIFY(d.classi[k].center().y() < area.center().y());
            if (k > 0) {
                QVERIFY(d.classi[k].bottom() <= d.classi[k - 1].top() + 1e-9);
            }
            // Each limit's text beside the class edge it names.
            QVERIFY(std::fabs(d.limiti[k].rettangolo.center().y() - d.classi[k].bottom()) < 1e-9);
        }
        diagramma.ImpostaScalaColori({});
        QVERIFY(diagramma.ScalaColoriMostrata().classi.isEmpty());
    }

    // On a small map the eight classes are lower than a line of text: the
    // limits written are every k-th, k dividing the classes, both ends kept,
    // none overlapping another, each beside the class edge it names.
    void limitiCheNonSiSovrappongono() {
        Diagramma diagramma;
        diagramma.resize(300, 190);
        diagramma.AggiungiCurva(Curva(QStringLiteral("punti"), {}, {QPointF(0, 0), QPointF(1, 1)}));
        diagramma.ImpostaScalaColori(ScalaGialloRosso(QStringLiteral("ag SLV [g]"), 0.133, 0.261, 8));
        const ScalaColoriDisegnata &d = diagramma.ScalaColoriMostrata();
        QCOMPARE(d.classi.size(), 8);
        QVERIFY(d.limiti.size() >= 2 && d.limiti.size() < 9);
        QCOMPARE(d.limiti.first().valore, 0.133);
        QVERIFY(std::fabs(d.limiti.last().valore - 0.261) < 1e-12);
        const int ogni = 8 / int(d.limiti.size() - 1);
        QCOMPARE(ogni * int(d.limiti.size() - 1), 8);
        for (qsizetype i = 0; i < d.limiti.size(); ++i) {
            const int k = int(i) * ogni;
            const double bordo = k < 8 ? d.classi[k].bottom() : d.classi[7].top();
            QVERIFY(std::fabs(d.limiti[i].rettangolo.center().y() - bordo) < 1e-9);
            if (i > 0) {
                QVERIFY(!d.limiti[i].rettangolo.intersects(d.limiti[i - 1].rettangolo));
            }
        }
    }
};

QTEST_MAIN(TestScalaColori)
#include "tst_scalacolori.moc"
