// The site window's layout as "brivona --sito" opens it on screens of
// several sizes.
#include "schermiprova.h"

#include "grafico/diagramma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QtTest>

using namespace Brivona;
using namespace Brivona::Prove;

namespace {

const QList<QSize> Schermi{QSize(1024, 700), QSize(1600, 1000), QSize(800, 480)};

} // namespace

class TestDisposizioneSito : public QObject {
    Q_OBJECT

private slots:
    void misure() {
        for (const QSize &d : Schermi) {
            SitoNelProgramma p(SchermiProva::Schermo(d));
            QVERIFY(p.esposta);
            auto *scorrimento = p.sito->findChild<QScrollArea *>(QStringLiteral("scrIngressi"));
            qInfo() << d << "main" << p.finestra->geometry() << "mdi vp"
                    << p.finestra->MDIArea()->viewport()->rect() << "sub"
                    << p.finestra->MDIArea()->currentSubWindow()->geometry() << "sito" << p.sito->geometry()
                    << "scroll vp" << scorrimento->viewport()->size() << "ingressi hint"
                    << scorrimento->widget()->sizeHint() << scorrimento->widget()->minimumSizeHint() << "vbar"
                    << scorrimento->verticalScrollBar()->isVisible() << "graph" << p.sito->Graph1()->size()
                    << "sito minhint" << p.sito->minimumSizeHint();
            for (QSplitter *sp : p.sito->findChildren<QSplitter *>()) {
                qInfo() << "splitter" << sp->orientation() << sp->sizes();
                for (int i = 0; i < sp->count(); ++i)
                    qInfo() << "   " << sp->widget(i)->minimumSizeHint() << sp->widget(i)->sizeHint() << sp->widget(i)->minimumSize();
            }
            for (const char *n : {"tabSchede", "scrComune", "GraficoMappa", "Graph1", "GridPeriodo"}) {
                QWidget *w = p.sito->findChild<QWidget *>(QString::fromLatin1(n));
                qInfo() << n << w->size() << w->minimumSizeHint() << w->sizeHint();
            }
            if (d.width() == 1) {
                for (QWidget *w : scorrimento->widget()->findChildren<QWidget *>()) {
                    if (w->isVisible())
                        qInfo() << w->metaObject()->className() << w->objectName()
                                << (qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->text() : QString())
                                << w->geometry() << "hint" << w->sizeHint() << "min" << w->minimumSizeHint();
                }
                auto *lat = p.sito->findChild<QLineEdit *>(QStringLiteral("txtLatitudine"));
                qInfo() << "placeholder" << lat->fontMetrics().horizontalAdvance(lat->placeholderText())
                        << lat->font();
            }
        }
    }
};

int main(int argc, char **argv) {
    const SchermiProva schermi(Schermi);
    QApplication applicazione(argc, argv);
    TestDisposizioneSito prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_disposizionesito.moc"
