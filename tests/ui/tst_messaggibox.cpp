// The real message boxes of the message seam: title, text, icon, one OK.
#include "ui/messaggibox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Brivona;

// Shows one real message box per icon and inspects it from inside. Mostra blocks, so a zero timer
// queued beforehand does the work within the box's event loop: it copies title, text, icon, button
// count and parent into locals, then presses Enter. The comparisons come after Mostra has
// returned, and a second timer closes a box that nobody answered.
class TestMessaggiBox : public QObject {
    Q_OBJECT

private slots:
    void mostra_data() {
        QTest::addColumn<int>("icona");
        QTest::addColumn<int>("attesa");
        QTest::newRow("error") << int(IconaMessaggio::Errore) << int(QMessageBox::Critical);
        QTest::newRow("warning") << int(IconaMessaggio::Avviso) << int(QMessageBox::Warning);
        QTest::newRow("information") << int(IconaMessaggio::Informazione) << int(QMessageBox::Information);
        QTest::newRow("no icon") << int(IconaMessaggio::Nessuna) << int(QMessageBox::NoIcon);
    }
    void mostra() {
        QFETCH(int, icona);
        QFETCH(int, attesa);
        QWidget finestra;
        finestra.show();
        MessaggiBox messaggi(&finestra);
        // Quotes, markup characters and a lone carriage return: the box must hold the text exactly
        // as given.
        const QString testo = QStringLiteral("Prima riga \"<b>\"\rseconda riga");

        QString titolo;
        QString testoMostrato;
        // Starts at -1 because NoIcon is 0: if the timer function found no box, a zero would let
        // the "no icon" row pass this check.
        int iconaMostrata = -1;
        int pulsanti = -1;
        bool figlio = false;
        // Answers the box with Enter; closes anything left open as a last resort.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            titolo = box->windowTitle();
            testoMostrato = box->text();
            iconaMostrata = int(box->icon());
            // Counted while the box is open, since it may be gone once Mostra returns.
            pulsanti = int(box->findChild<QDialogButtonBox *>()->buttons().size());
            figlio = box->parentWidget() == &finestra;
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTimer rete;
        rete.setSingleShot(true);
        connect(&rete, &QTimer::timeout, this, [] {
            while (QWidget *aperto = QApplication::activeModalWidget())
                aperto->close();
        });
        rete.start(20000);
        messaggi.Mostra({QStringLiteral("Brivona"), testo, IconaMessaggio(icona)});
        rete.stop();

        QCOMPARE(titolo, QStringLiteral("Brivona"));
        QCOMPARE(testoMostrato, testo);
        QCOMPARE(iconaMostrata, attesa);
        QCOMPARE(pulsanti, 1);
        QVERIFY(figlio);
        // Nothing modal may remain after Mostra returns.
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestMessaggiBox)
#include "tst_messaggibox.moc"
