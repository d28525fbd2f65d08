// The four arrange modes of the main window: cascade, tile horizontally,
// tile vertically and the minimized windows lined up along the bottom.
#include "numtext/fonteregionale.h"
#include "numtext/messaggi.h"
#include "ordinanza/frmdocument.h"
#include "shell/comandi.h"
#include "shell/frmmain.h"
#include "support/messaggiregistrati.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Brivona;

namespace {

// An area with a viewport of exactly 600 x 300 pixels and three resizable
// windows "A", "B", "C" in creation order, "C" active.
struct Banco {
    // With no scroll bars and no frame the viewport is as large as the area itself. The tests
    // compare against fixed rectangles, which would be off by the width of any border.
    Banco() {
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setFrameShape(QFrame::NoFrame);
        area.resize(600, 300);
        area.show();
        for (const char *nome : {"A", "B", "C"}) {
            Aggiungi(QString::fromLatin1(nome));
        }
    }
    // Each window starts at a small offset taken from the list size before the append: "A" at (3,
    // 2), "B" at (10, 7), "C" at (17, 12), all 150 x 90. None of these is a place the tests expect
    // after arranging, so a call that does nothing is noticed.
    QMdiSubWindow *Aggiungi(const QString &nome) {
        auto *contenuto = new QWidget;
        contenuto->setWindowTitle(nome);
        QMdiSubWindow *finestra = area.addSubWindow(contenuto);
        finestra->setGeometry(7 * int(finestre.size()) + 3, 5 * int(finestre.size()) + 2, 150, 90);
        finestra->show();
        // The window added last is the active one, which decides who comes first when tiling.
        area.setActiveSubWindow(finestra);
        finestre.append(finestra);
        return finestra;
    }
    QMdiArea area;
    // In creation order, so index 0 is "A" whatever the stacking. The area owns the windows; these
    // are plain pointers.
    QList<QMdiSubWindow *> finestre;
};

} // namespace

// Most tests call DisponiFinestre() directly on a fresh Banco, with mode 0 for cascade, 1 for
// horizontal strips, 2 for vertical strips and 3 for icons. dalMenu() goes through the menu
// actions of a real frmMain instead, where the windows can't be resized.
class TestDisposizione : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void viewport();
    void affianca_data();
    void affianca();
    void affiancaConIcone_data();
    void affiancaConIcone();
    void sovrapponi();
    void sovrapponiMolte();
    void disponiIcone();
    void iconeSuPiuRighe();
    void massimizzataRipristinata();
    void modoSconosciuto();
    void dalMenu_data();
    void dalMenu();

private:
    Prove::MessaggiRegistrati m_messaggi;
    QTemporaryDir m_impostazioni;
};

void TestDisposizione::initTestCase() {
    ImpostaMessaggi(&m_messaggi);
    // Keeps the settings of the frmMain built in dalMenu() apart from the user's own, where native
    // settings are files.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_impostazioni.path());
}

// The fixed numbers in the other tests hold only if this does, so a failure here explains failures
// there.
void TestDisposizione::viewport() {
    Banco banco;
    QCOMPARE(banco.area.viewport()->size(), QSize(600, 300));
}

void TestDisposizione::affianca_data() {
    QTest::addColumn<int>("modo");
    QTest::addColumn<QList<QRect>>("posti"); // of C, B, A: the active window first
    // Three windows share the 600 x 300 viewport: strips of 300 / 3 = 100 pixels in height here,
    // and of 600 / 3 = 200 in width below.
    QTest::newRow("orizzontale") << 1
                                 << QList<QRect>{QRect(0, 0, 600, 100), QRect(0, 100, 600, 100),
                                                 QRect(0, 200, 600, 100)};
    QTest::newRow("verticale") << 2
                               << QList<QRect>{QRect(0, 0, 200, 300), QRect(200, 0, 200, 300),
                                               QRect(400, 0, 200, 300)};
}

void TestDisposizione::affianca() {
    QFETCH(int, modo);
    QFETCH(QList<QRect>, posti);
    Banco banco;
    DisponiFinestre(banco.area, modo);
    // The places run from the active window backwards, so they are matched with the creation
    // indexes in reverse: 2, 1, 0.
    QCOMPARE(banco.finestre[2]->geometry(), posti[0]);
    QCOMPARE(banco.finestre[1]->geometry(), posti[1]);
    QCOMPARE(banco.finestre[0]->geometry(), posti[2]);
    QCOMPARE(banco.area.activeSubWindow(), banco.finestre[2]);
}

void TestDisposizione::affiancaConIcone_data() {
    QTest::addColumn<int>("modo");
    QTest::newRow("orizzontale") << 1;
    QTest::newRow("verticale") << 2;
}

void TestDisposizione::affiancaConIcone() {
    // Seven windows do not divide 1001 or the free height evenly: the strips
    // still meet and fill the area above the icon row exactly.
    QFETCH(int, modo);
    Banco banco;
    banco.area.resize(1001, 701);
    QCOMPARE(banco.area.viewport()->size(), QSize(1001, 701));
    // Eight windows in all; with "A" minimized below, seven are left to tile.
    for (int i = 0; i < 5; ++i) {
        banco.Aggiungi(QStringLiteral("altra %1").arg(i));
    }
    banco.finestre[0]->showMinimized(); // "A" becomes an icon
    // Minimizing may move the activation, so it is set explicitly and the first strip has a known
    // owner.
    banco.area.setActiveSubWindow(banco.finestre.last());
    DisponiFinestre(banco.area, modo);
    const QRect icona = banco.finestre[0]->geometry();
    // Tiling also lines up the icon, in the bottom left corner, and the strips get only the height
    // above it.
    QCOMPARE(icona.topLeft(), QPoint(0, 701 - icona.height()));
    const int libera = 701 - icona.height();

    // StackingOrder lists the windows from bottom to top; reversed, it starts with the active one,
    // the order in which the strips are laid out. The icon takes no strip and is dropped.
    QList<QMdiSubWindow *> ordine = banco.area.subWindowList(QMdiArea::StackingOrder);
    std::reverse(ordine.begin(), ordine.end());
    ordine.removeAll(banco.finestre[0]);
    QCOMPARE(ordine.size(), 7);
    QCOMPARE(ordine.first(), banco.area.activeSubWindow());
    // The edge where the next strip must begin. Comparing each start with it rules out both gaps
    // and overlaps.
    int bordo = 0;
    for (const QMdiSubWindow *f : std::as_const(ordine)) {
        const QRect g = f->geometry();
        if (modo == 1) {
            QCOMPARE(g.x(), 0);
            QCOMPARE(g.width(), 1001);
            QCOMPARE(g.y(), bordo);
            // A remainder may be spread one pixel at a time, so a strip is as high as the quotient
            // or one pixel more.
            QVERIFY(g.height() == libera / 7 || g.height() == libera / 7 + 1);
            // QRect::bottom() is the last row inside the rectangle: a strip at 0 with height 90
            // has bottom 89, and the next one starts at 90.
            bordo = g.bottom() + 1;
        } else {
            QCOMPARE(g.y(), 0);
            QCOMPARE(g.height(), libera);
            QCOMPARE(g.x(), bordo);
            QVERIFY(g.width() == 1001 / 7 || g.width() == 1001 / 7 + 1);
            bordo = g.right() + 1;
        }
    }
    // The last edge must fall on the end of the free space, so no pixel is lost to rounding.
    QCOMPARE(bordo, modo == 1 ? libera : 1001);
}

void TestDisposizione::sovrapponi() {
    Banco banco;
    DisponiFinestre(banco.area, 0);
    const QRect a = banco.finestre[0]->geometry();
    const QRect b = banco.finestre[1]->geometry();
    const QRect c = banco.finestre[2]->geometry();
    // The step is read from the result and not fixed here; the test checks how the three windows
    // relate to it.
    const int passo = b.x() - a.x();
    QVERIFY(passo > 0);
    QCOMPARE(a.topLeft(), QPoint(0, 0));
    QCOMPARE(b.topLeft(), QPoint(passo, passo));
    QCOMPARE(c.topLeft(), QPoint(2 * passo, 2 * passo));
    for (const QRect &g : {a, b, c}) {
        // The third window is shifted by two steps, so this size makes it end exactly at the
        // area's corner. With a step of 20 it sits at (40, 40), measures 560 x 260 and ends at 600
        // x 300.
        QCOMPARE(g.size(), QSize(600 - 2 * passo, 300 - 2 * passo));
    }
    // The active window ends on top.
    QCOMPARE(banco.area.subWindowList(QMdiArea::StackingOrder).last(), banco.finestre[2]);
    QCOMPARE(banco.area.activeSubWindow(), banco.finestre[2]);
}

void TestDisposizione::sovrapponiMolte() {
    // More windows than fit diagonally: at least half the area each, every
    // one inside it, offsets starting again from the corner.
    Banco banco;
    // Thirty windows with the three of Banco.
    for (int i = 0; i < 27; ++i) {
        banco.Aggiungi(QStringLiteral("altra %1").arg(i));
    }
    DisponiFinestre(banco.area, 0);
    int ritorni = 0;
    for (const QMdiSubWindow *f : std::as_const(banco.finestre)) {
        const QRect g = f->geometry();
        QCOMPARE(g.size(), QSize(300, 150));
        QVERIFY2(QRect(0, 0, 600, 300).contains(g), qPrintable(f->windowTitle()));
        QCOMPARE(g.x(), g.y());
        // The first window of the cascade already counts as one, so two or more mean that the
        // offsets went back to the corner at least once.
        ritorni += g.topLeft() == QPoint(0, 0) ? 1 : 0;
    }
    QVERIFY(ritorni >= 2);
}

void TestDisposizione::disponiIcone() {
    Banco banco;
    banco.finestre[0]->showMinimized();
    banco.finestre[1]->showMinimized();
    // "A" is put to the right of "B", so the order found afterwards comes from creation and not
    // from where the icons were.
    banco.finestre[0]->move(250, 40);
    banco.finestre[1]->move(10, 10);
    const QRect c = banco.finestre[2]->geometry();
    DisponiFinestre(banco.area, 3);
    const QRect a = banco.finestre[0]->geometry();
    const QRect b = banco.finestre[1]->geometry();
    QVERIFY(a.height() > 0);
    // Creation order, left to right along the bottom.
    QCOMPARE(a.topLeft(), QPoint(0, 300 - a.height()));
    QCOMPARE(b.topLeft(), QPoint(a.width(), 300 - b.height()));
    QCOMPARE(banco.finestre[2]->geometry(), c); // the open window stays
    QVERIFY(banco.finestre[0]->isMinimized());
}

void TestDisposizione::iconeSuPiuRighe() {
    Banco banco;
    for (int i = 0; i < 9; ++i) {
        // These icons take indexes 3 to 11; the three windows of Banco stay open and are left out
        // of the checks.
        banco.Aggiungi(QStringLiteral("icona %1").arg(i))->showMinimized();
    }
    DisponiFinestre(banco.area, 3);
    int altezza = 0;
    for (int i = 3; i < banco.finestre.size(); ++i) {
        // The tallest icon sets the row height, which keeps rows of unequal icons from
        // overlapping.
        altezza = std::max(altezza, banco.finestre[i]->height());
    }
    const int larghezza = banco.finestre[3]->width();
    // At least one per row, even for an icon wider than the area; a zero here would break the
    // division and the remainder below.
    const int perRiga = std::max(1, 600 / larghezza);
    QVERIFY2(perRiga < 9, "the icons must not fit in one row for this test");
    for (int i = 3; i < banco.finestre.size(); ++i) {
        const int n = i - 3;
        // Rows fill from the left and pile up from the bottom. With icons 200 wide, three fit in a
        // row, and n = 4 lands in column 1 of the second row: x = 200, y = 300 - 2 * altezza.
        QCOMPARE(banco.finestre[i]->pos(),
                 QPoint((n % perRiga) * larghezza, 300 - (n / perRiga + 1) * altezza));
    }
}

void TestDisposizione::massimizzataRipristinata() {
    Banco banco;
    banco.finestre[2]->showMaximized();
    DisponiFinestre(banco.area, 2);
    // A maximized window has to be restored first, or it would go on covering the area instead of
    // taking its strip.
    QVERIFY(!banco.finestre[2]->isMaximized());
    QCOMPARE(banco.finestre[2]->geometry(), QRect(0, 0, 200, 300));
}

void TestDisposizione::modoSconosciuto() {
    Banco banco;
    banco.finestre[0]->showMinimized();
    QList<QRect> prima;
    for (const QMdiSubWindow *f : std::as_const(banco.finestre)) {
        prima.append(f->geometry());
    }
    // Values on both sides of the valid range 0 to 3; neither the open windows nor the icon may
    // move.
    for (int modo : {-1, 4, 100}) {
        DisponiFinestre(banco.area, modo);
    }
    for (int i = 0; i < banco.finestre.size(); ++i) {
        QCOMPARE(banco.finestre[i]->geometry(), prima[i]);
    }
}

void TestDisposizione::dalMenu_data() {
    QTest::addColumn<QString>("voce");
    QTest::newRow("mnuWindowCascade") << "mnuWindowCascade";
    QTest::newRow("mnuWindowTileHorizontal") << "mnuWindowTileHorizontal";
    QTest::newRow("mnuWindowTileVertical") << "mnuWindowTileVertical";
}

void TestDisposizione::dalMenu() {
    // Document windows have a fixed size: arranged from the menu they move
    // and keep it.
    QFETCH(QString, voce);
    FonteRegionale::Imposta(QLocale(QStringLiteral("it_IT")));
    frmMain finestra;
    finestra.show();
    // The main window already holds one document, so this makes two, with the new one active.
    finestra.Azione(QStringLiteral("mnuFileNew"))->trigger();
    const QList<QMdiSubWindow *> figli = finestra.MDIArea()->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(figli.size(), 2);
    // Both documents must still have this size after any of the three commands.
    const QSize progetto = figli[0]->size();
    QCOMPARE(figli[1]->pos(), QPoint(0, 0));
    finestra.Azione(voce)->trigger();
    QCOMPARE(figli[0]->size(), progetto);
    QCOMPARE(figli[1]->size(), progetto);
    const int meta = finestra.MDIArea()->viewport()->width() / 2;
    if (voce == QLatin1String("mnuWindowCascade")) {
        QCOMPARE(figli[0]->pos(), QPoint(0, 0));
        QVERIFY(figli[1]->x() > 0);
        QCOMPARE(figli[1]->x(), figli[1]->y());
    } else if (voce == QLatin1String("mnuWindowTileVertical")) {
        QCOMPARE(figli[1]->pos(), QPoint(0, 0)); // the active one first
        QCOMPARE(figli[0]->y(), 0);
        // One pixel of tolerance, since an odd width doesn't halve: 801 / 2 gives 400, while the
        // second column may start at 401.
        QVERIFY(qAbs(figli[0]->x() - meta) <= 1);
    } else {
        QCOMPARE(figli[1]->pos(), QPoint(0, 0));
        QCOMPARE(figli[0]->x(), 0);
        QVERIFY(figli[0]->y() > 0);
    }
    FonteRegionale::Ripristina();
}

QTEST_MAIN(TestDisposizione)
#include "tst_disposizione.moc"
