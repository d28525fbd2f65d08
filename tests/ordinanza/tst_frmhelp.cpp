// The formulas window: one instance, brought forward, and its picture.
#include "ordinanza/frmhelp.h"

#include <QApplication>
#include <QImage>
#include <QTest>

using namespace Brivona;

// Drives the formulas window through its static entry points: Mostra() opens or raises it and
// Istanza() reports the current one or null. The tests share that single instance through the
// class, so each must leave none behind, which cleanup() sees to. The last two tests need no
// window: they check the texts of PictureFormule and paint it straight into images.
class TestFrmHelp : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function, even a failed one. The wait lets the event loop
    // run, since Istanza() may turn null only some time after close().
    void cleanup() {
        if (frmHelp *w = frmHelp::Istanza()) {
            w->close();
            QTRY_VERIFY(frmHelp::Istanza() == nullptr);
        }
    }

    void unaSolaFinestra() {
        QVERIFY(frmHelp::Istanza() == nullptr);
        frmHelp *prima = frmHelp::Mostra();
        QVERIFY(prima);
        QVERIFY(QTest::qWaitForWindowExposed(prima));
        QCOMPARE(prima->windowTitle(), QStringLiteral("Formule"));
        QVERIFY(prima->isWindow());
        QVERIFY(prima->parentWidget() == nullptr);
        // 7620 x 5220 twips at 96 dpi.
        QCOMPARE(prima->size(), QSize(508, 348));
        QWidget *picture = prima->findChild<QWidget *>(QStringLiteral("Picture1"));
        QVERIFY(picture);
        QCOMPARE(picture->size(), QSize(498, 327));
        QCOMPARE(frmHelp::Mostra(), prima);
        QCOMPARE(QApplication::topLevelWidgets().count(prima), 1);
    }

    void portataInPrimoPiano() {
        frmHelp *help = frmHelp::Mostra();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        // A second window takes the activation first; otherwise help could still be active from
        // its opening and the last checks would prove nothing about Mostra().
        QWidget altra;
        altra.resize(200, 100);
        altra.show();
        altra.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &altra);
        help->showMinimized();
        QCOMPARE(frmHelp::Mostra(), help);
        QTRY_COMPARE(QApplication::activeWindow(), help);
        QVERIFY(!help->isMinimized());
    }

    void chiusaERiaperta() {
        // QPointer turns null when the window is destroyed, so the wait below detects the deletion
        // without touching a dangling pointer.
        QPointer<frmHelp> prima = frmHelp::Mostra();
        prima->close();
        QTRY_VERIFY(prima.isNull());
        QVERIFY(frmHelp::Istanza() == nullptr);
        frmHelp *seconda = frmHelp::Mostra();
        QVERIFY(seconda);
        QVERIFY(seconda->isVisible());
    }

    void testiDelDisegno() {
        QCOMPARE(PictureFormule::Intervalli(),
                 (QStringList{QStringLiteral("0 \u2264 T < TB"), QStringLiteral("TB \u2264 T < TC"),
                              QStringLiteral("TC \u2264 T < TD"), QStringLiteral("TD \u2264 T")}));
        QCOMPARE(PictureFormule::Formule(),
                 (QStringList{QStringLiteral("Sd(T) = ag\u00B7S\u00B7[1 + T/TB\u00B7(2,5/q \u2212 1)]"),
                              QStringLiteral("Sd(T) = ag\u00B7S\u00B72,5/q"),
                              QStringLiteral("Sd(T) = ag\u00B7S\u00B72,5/q\u00B7TC/T"),
                              QStringLiteral("Sd(T) = ag\u00B7S\u00B72,5/q\u00B7(TC\u00B7TD)/T\u00B2")}));
    }

    // Painted afresh at each resolution: at twice the pixels the picture has
    // detail of its own, not blown-up pixels of the single-resolution one.
    void nitidoAOgniRisoluzione() {
        PictureFormule picture;
        QImage semplice(498, 327, QImage::Format_RGB32);
        picture.render(&semplice);
        QImage doppia(996, 654, QImage::Format_RGB32);
        // With ratio 2 the 996 x 654 pixels span 498 x 327 logical units, so both images show the
        // same area.
        doppia.setDevicePixelRatio(2.0);
        picture.render(&doppia);
        // Counts dark pixels in columns x0 up to but excluding x1, over the full height, in raw
        // image pixels.
        auto scuri = [](const QImage &img, int x0, int x1) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y) {
                for (int x = x0; x < x1; ++x) {
                    n += qGray(img.pixel(x, y)) < 100;
                }
            }
            return n;
        };
        // Ranges on the left, formulas on the right.
        QVERIFY(scuri(semplice, 10, 130) > 200);
        QVERIFY(scuri(semplice, 150, 490) > 1000);
        int blocchiMisti = 0;
        for (int y = 0; y + 1 < doppia.height(); y += 2) {
            for (int x = 0; x + 1 < doppia.width(); x += 2) {
                // Compares a 2 x 2 block with its top left pixel. Plain doubling would make all
                // four equal and leave the count at 0; finer edges give mixed blocks.
                const QRgb a = doppia.pixel(x, y);
                blocchiMisti += a != doppia.pixel(x + 1, y) || a != doppia.pixel(x, y + 1) ||
                                a != doppia.pixel(x + 1, y + 1);
            }
        }
        QVERIFY2(blocchiMisti > 2000, qPrintable(QString::number(blocchiMisti)));
    }
};

QTEST_MAIN(TestFrmHelp)
#include "tst_frmhelp.moc"
