// The site window's layout as "brivona --sito" opens it, the main window
// maximized on screens of several sizes: every input and the status line
// in sight without scrolling where the screen allows it, the chart with
// the room the inputs leave, growing and shrinking with the window, the
// focus through the inputs in reading order.
#include "finestraprova.h"
#include "schermiprova.h"

#include "grafico/diagramma.h"
#include "support/regionalifissate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace Brivona;
using namespace Brivona::Prove;

namespace {

const QSize Piccolo(1024, 700);
const QSize Grande(1600, 1000);
const QSize Minimo(800, 480);

QScrollArea *Colonna(const frmSito &sito) {
    return Controllo<QScrollArea>(sito, "scrIngressi");
}

// Every box, choice, check box and button of the inputs' column.
QList<QWidget *> Ingressi(const frmSito &sito) {
    QList<QWidget *> ingressi;
    for (QWidget *w : Colonna(sito)->widget()->findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w) ||
            qobject_cast<QPushButton *>(w)) {
            ingressi << w;
        }
    }
    return ingressi;
}

// The widget's rectangle in the coordinates of the other.
QRect In(const QWidget *w, const QWidget *altro) {
    return QRect(w->mapTo(altro, QPoint(0, 0)), w->size());
}

QString Testo(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The site window filling the client area, its layout settled.
bool Sistemato(const SitoNelProgramma &p) {
    const QWidget *area = p.finestra->MDIArea()->viewport();
    const QMdiSubWindow *cornice = p.finestra->MDIArea()->currentSubWindow();
    return QTest::qWaitFor(
        [&] {
            QApplication::processEvents();
            return cornice != nullptr && cornice->geometry() == area->rect();
        },
        2000);
}

// L'Aquila typed in, a group of islands chosen (the site is in the grid:
// the note says the group is not used) and q for SLD above its cap: every
// note of the inputs' column says something.
void OgniNota(frmSito &sito) {
    Digita(Controllo<QLineEdit>(sito, "txtLatitudine"), QStringLiteral("42,3499"));
    Digita(Controllo<QLineEdit>(sito, "txtLongitudine"), QStringLiteral("13,3995"));
    Scegli(Controllo<QComboBox>(sito, "cboIsole"), 1);
    Digita(Controllo<QLineEdit>(sito, "txtQSLD"), QStringLiteral("2"));
    QApplication::processEvents();
}

} // namespace

class TestDisposizioneSito : public QObject {
    Q_OBJECT

private slots:
    void init() { m_regionali = std::make_unique<RegionaliFissate>(QStringLiteral("it_IT")); }
    void cleanup() { m_regionali.reset(); }

    // The inputs and the status line in sight: without a scroll bar, each
    // input whole inside the column's viewport, where the screen is high
    // enough (even with every note showing); on a low screen the column
    // scrolls, its boxes still whole across, and the status line, outside
    // the column, stays whole in sight. The chart gets what the inputs
    // leave.
    void ingressiInVista_data() {
        QTest::addColumn<QSize>("schermo");
        QTest::addColumn<bool>("note");
        QTest::addColumn<bool>("scorre");
        QTest::addColumn<QSize>("grafico"); // its least size
        QTest::newRow("1024 x 700, opened") << Piccolo << false << false << QSize(500, 320);
        QTest::newRow("1024 x 700, every note") << Piccolo << true << false << QSize(500, 320);
        QTest::newRow("1600 x 1000, every note") << Grande << true << false << QSize(1000, 500);
        QTest::newRow("800 x 480, opened") << Minimo << false << true << QSize(0, 0);
        QTest::newRow("800 x 480, every note") << Minimo << true << true << QSize(0, 0);
    }
    void ingressiInVista() {
        QFETCH(QSize, schermo);
        QFETCH(bool, note);
        QFETCH(bool, scorre);
        QFETCH(QSize, grafico);
        SitoNelProgramma p(SchermiProva::Schermo(schermo));
        QVERIFY(p.esposta);
        QVERIFY(p.sito != nullptr);
        QVERIFY(Sistemato(p));
        auto *colonna = Colonna(*p.sito);
        const QList<QLabel *> etichette{Controllo<QLabel>(*p.sito, "lblIsole"),
                                        Controllo<QLabel>(*p.sito, "lblAltroDatum"),
                                        Controllo<QLabel>(*p.sito, "lblQSLD")};
        if (note) {
            OgniNota(*p.sito);
            QVERIFY(p.sito->Calcolo().has_value());
            QVERIFY(Sistemato(p));
        }
        for (QLabel *nota : etichette) {
            // An empty note takes no row; one that speaks is shown whole.
            QCOMPARE(nota->isVisible(), note);
            if (note) {
                QVERIFY2(!nota->text().isEmpty(), qPrintable(nota->objectName()));
                QVERIFY(nota->height() >= nota->heightForWidth(nota->width()));
            }
        }

        auto *stato = Controllo<QLabel>(*p.sito, "lblStato");
        QVERIFY(!stato->text().isEmpty());
        QVERIFY(!colonna->isAncestorOf(stato));
        QCOMPARE(stato->visibleRegion().boundingRect(), stato->rect());
        QVERIFY(stato->height() >= stato->heightForWidth(stato->width()));

        QCOMPARE(colonna->verticalScrollBar()->isVisible(), scorre);
        const QWidget *viewport = colonna->viewport();
        const QList<QWidget *> ingressi = Ingressi(*p.sito);
        QVERIFY(ingressi.size() >= 24);
        for (QWidget *w : ingressi) {
            const QRect r = In(w, viewport);
            const QString dove = w->objectName() + QLatin1Char(' ') + Testo(r) + QStringLiteral(" in ") +
                                 Testo(viewport->rect());
            QVERIFY2(w->isVisible(), qPrintable(dove));
            // Across, whole even while the column scrolls.
            QVERIFY2(r.left() >= 0 && r.right() <= viewport->rect().right(), qPrintable(dove));
            if (!scorre) {
                QVERIFY2(viewport->rect().contains(r), qPrintable(dove));
                QCOMPARE(w->visibleRegion().boundingRect(), w->rect());
            }
        }

        const QWidget *diagramma = p.sito->Graph1();
        QVERIFY2(diagramma->width() >= grafico.width() && diagramma->height() >= grafico.height(),
                 qPrintable(Testo(diagramma->rect())));
        QCOMPARE(diagramma->visibleRegion().boundingRect(), diagramma->rect());
        // The tables and the map below it, small as they may be.
        for (const char *nome : {"tabSchede", "GraficoMappa"}) {
            const QWidget *w = Controllo(*p.sito, nome);
            QVERIFY2(w->visibleRegion().boundingRect().height() >= 60, nome);
        }
    }

    // The chart grows with the screen, and with the window: the site
    // window made as small as a 1024 x 700 screen's by hand and maximized
    // again follows the main window, its chart with it.
    void graficoCresce() {
        QSize piccolo;
        {
            SitoNelProgramma p(SchermiProva::Schermo(Piccolo));
            QVERIFY(Sistemato(p));
            piccolo = p.sito->Graph1()->size();
        }
        SitoNelProgramma p(SchermiProva::Schermo(Grande));
        QVERIFY(Sistemato(p));
        const QSize grande = p.sito->Graph1()->size();
        QVERIFY2(grande.width() > piccolo.width() + 400 && grande.height() > piccolo.height() + 100,
                 qPrintable(Testo(QRect(QPoint(), grande)) + QStringLiteral(" at 1600 x 1000, ") +
                            Testo(QRect(QPoint(), piccolo)) + QStringLiteral(" at 1024 x 700")));

        const QRect massimizzata = p.finestra->geometry();
        p.finestra->showNormal();
        p.finestra->setGeometry(QRect(massimizzata.topLeft(), Piccolo - QSize(4, 4)));
        QVERIFY(Sistemato(p));
        const QSize ridotto = p.sito->Graph1()->size();
        QVERIFY2(ridotto.width() >= 500 && ridotto.height() >= 320 && ridotto.width() < grande.width() &&
                     ridotto.height() < grande.height(),
                 qPrintable(Testo(QRect(QPoint(), ridotto))));
        QVERIFY(!Colonna(*p.sito)->verticalScrollBar()->isVisible());

        p.finestra->showMaximized();
        QVERIFY(Sistemato(p));
        QTRY_COMPARE(p.sito->Graph1()->size(), grande);
    }

    // Tab from the comune box goes through every input of the column, each
    // step to the right on the same row or down to a later row, Calcola
    // last; the next Tab leaves the column.
    void ordineDiLettura() {
        SitoNelProgramma p(SchermiProva::Schermo(Piccolo));
        QVERIFY(Sistemato(p));
        const QWidget *colonna = Colonna(*p.sito)->widget();
        QWidget *corrente = Controllo(*p.sito, "txtComune");
        corrente->setFocus(Qt::TabFocusReason);
        QList<QWidget *> percorso;
        while (colonna->isAncestorOf(corrente) && percorso.size() < 100) {
            percorso << corrente;
            QTest::keyClick(corrente, Qt::Key_Tab);
            corrente = QApplication::focusWidget();
            QVERIFY(corrente != nullptr);
        }
        const QList<QWidget *> ingressi = Ingressi(*p.sito);
        QCOMPARE(QSet<QWidget *>(percorso.begin(), percorso.end()),
                 QSet<QWidget *>(ingressi.begin(), ingressi.end()));
        QCOMPARE(percorso.size(), ingressi.size());
        QCOMPARE(percorso.last()->objectName(), QStringLiteral("cmdCalcola"));
        for (qsizetype i = 1; i < percorso.size(); ++i) {
            const QRect prima = In(percorso[i - 1], colonna);
            const QRect dopo = In(percorso[i], colonna);
            const bool stessaRiga = dopo.top() <= prima.bottom() && prima.top() <= dopo.bottom();
            const bool avanti = stessaRiga ? dopo.left() > prima.right() : dopo.top() > prima.bottom();
            QVERIFY2(avanti, qPrintable(percorso[i - 1]->objectName() + QStringLiteral(" then ") +
                                        percorso[i]->objectName()));
        }
    }

private:
    std::unique_ptr<RegionaliFissate> m_regionali;
};

// The screens exist from the platform's start: they are laid out before
// the application is made.
int main(int argc, char **argv) {
    const SchermiProva schermi({Piccolo, Grande, Minimo});
    QApplication applicazione(argc, argv);
    TestDisposizioneSito prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_disposizionesito.moc"
