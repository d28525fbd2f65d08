// "Smorzamento ξ...": the damping dialog of the document window's other
// spectra, opened from the chart's context menu and typed in with real keys.
#include "engine/altrispettri.h"
#include "ordinanza/dialogosmorzamento.h"
#include "ordinanza/frmdocument.h"
#include "support/finestradocumento.h"
#include "support/menucontestuale.h"
#include "support/messaggiregistrati.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Brivona;
using Brivona::Prove::Finestra;
using Brivona::Prove::MenuAperto;
using Brivona::Prove::MessaggiRegistrati;
using Brivona::Prove::Scegli;

// Two tests cover the dialog at two levels: smorzamento goes through the chart's menu and checks
// what reaches the window, while dialogo builds the dialog directly and checks when its value
// changes.
class TestDialogoSmorzamento : public QObject {
    Q_OBJECT

private slots:
    // Runs after every row. A failed check leaves the test at once and may leave a menu open,
    // which would then take the mouse and keys meant for the next row.
    void cleanup() {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    }

    // "Smorzamento ξ...": the dialog with the window's damping, typed in with
    // real keys; a value outside 0,5-30 % is refused with its message and
    // the dialog stays; Esc leaves the damping as it was.
    void smorzamento_data() {
        // One table serves both outcomes. The 0 that marks a refusal cannot be mistaken for an
        // accepted value, as the least one is 0,5; for refused rows the riaperto column is not
        // read.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<double>("accettato"); // 0: refused
        QTest::addColumn<QString>("riaperto"); // the box's text when opened again
        QTest::newRow("it_IT 10") << "it_IT"
                                  << "10" << 10.0 << "10";
        QTest::newRow("it_IT 7,5") << "it_IT"
                                   << "7,5" << 7.5 << "7,5";
        // Both limits belong to the range: 0,5 and 30 are accepted, while 0,4 and 30,5 below are
        // refused.
        QTest::newRow("it_IT 0,5, the least") << "it_IT"
                                              << "0,5" << 0.5 << "0,5";
        QTest::newRow("it_IT 30, the most") << "it_IT"
                                            << "30" << 30.0 << "30";
        QTest::newRow("en_US 2.5") << "en_US"
                                   << "2.5" << 2.5 << "2.5";
        // "," and "." alike as the decimal mark, no grouping, whatever the
        // language: 1.5 is 1,5 % in Italian, not 15; 7,5 is 7.5 % in English.
        QTest::newRow("it_IT 1.5, a dot") << "it_IT"
                                          << "1.5" << 1.5 << "1,5";
        QTest::newRow("en_US 7,5, a comma") << "en_US"
                                            << "7,5" << 7.5 << "7.5";
        // Since either character is a decimal mark, this text has two of them and is refused
        // instead of being read as a grouped number.
        QTest::newRow("it_IT 1.2,5, both marks") << "it_IT"
                                                 << "1.2,5" << 0.0 << "";
        QTest::newRow("en_US 1,2.5, both marks") << "en_US"
                                                 << "1,2.5" << 0.0 << "";
        QTest::newRow("it_IT 0,4") << "it_IT"
                                   << "0,4" << 0.0 << "0,4";
        QTest::newRow("it_IT 30,5") << "it_IT"
                                    << "30,5" << 0.0 << "30,5";
        QTest::newRow("it_IT 0") << "it_IT"
                                 << "0" << 0.0 << "0";
        QTest::newRow("it_IT text") << "it_IT"
                                    << "dieci" << 0.0 << "dieci";
        QTest::newRow("it_IT empty") << "it_IT"
                                     << "" << 0.0 << "";
        // The value is a percentage, but the sign itself may not be typed: anything after the
        // number makes the text invalid.
        QTest::newRow("it_IT 10 %") << "it_IT"
                                    << "10 %" << 0.0 << "10 %";
    }
    void smorzamento() {
        QFETCH(QString, locale);
        QFETCH(QString, testo);
        QFETCH(double, accettato);
        QFETCH(QString, riaperto);
        Finestra f(locale);
        frmDocument &finestra = *f.finestra;
        SceltaAltriSpettri scelta;
        // With the elastic spectrum chosen, the window has a column whose values depend on the
        // damping; the accepted rows read it through front(), which needs a list that is not
        // empty.
        scelta.Imposta(TipoSpettro::Elastico, true);
        finestra.ImpostaAltriSpettri(scelta);
        // Created before the dialog opens, so that a message from any later step is counted in
        // both branches.
        MessaggiRegistrati messaggi;

        // The dialog is modal but does not block the caller: control comes back here with it open,
        // and the test can type into it.
        Scegli(MenuAperto(finestra.Graph1()), VoceSmorzamento);
        // QPointer turns null when the dialog is destroyed, so the checks below can tell a deleted
        // dialog from one that is merely hidden.
        QPointer<QDialog> dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialogo != nullptr);
        QCOMPARE(dialogo->objectName(), QStringLiteral("DialogoSmorzamento"));
        QCOMPARE(dialogo->windowTitle(), QString::fromUtf8("Smorzamento \u03BE"));
        auto *casella = dialogo->findChild<QLineEdit *>(QStringLiteral("txtSmorzamento"));
        QVERIFY(casella != nullptr);
        QCOMPARE(casella->text(), QStringLiteral("5"));
        // Focus may arrive only after some events have been handled, hence the retrying check; the
        // keys that follow rely on it.
        QTRY_VERIFY(casella->hasFocus());
        QCOMPARE(casella->selectedText(), QStringLiteral("5"));
        // Typing would replace the selected 5 by itself, but the row with empty text types
        // nothing, so the box has to be cleared first.
        QTest::keyClick(casella, Qt::Key_Backspace);
        QTest::keyClicks(casella, testo);
        QTest::keyClick(casella, Qt::Key_Return);
        // Lets pending events run. In the refused rows the dialog is expected to stay, so there is
        // no change to wait for.
        QTest::qWait(20);
        if (accettato > 0.0) {
            QTRY_VERIFY(dialogo.isNull());
            QCOMPARE(messaggi.ricevuti.size(), 0);
            QCOMPARE(finestra.AltriSpettriScelti().Smorzamento(), accettato);
            // The column must match values computed directly from the window's state with the new
            // damping, which proves that the spectrum was recalculated and not just the number
            // stored.
            QCOMPARE(finestra.ColonneAltriSpettri().front().valori,
                     ValoriSpettro(finestra.Stato(), TipoSpettro::Elastico, accettato));
            // Opened again, it shows the window's own damping.
            Scegli(MenuAperto(finestra.Graph1()), VoceSmorzamento);
            QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
            QCOMPARE(QApplication::activeModalWidget()
                         ->findChild<QLineEdit *>(QStringLiteral("txtSmorzamento"))
                         ->text(),
                     riaperto);
            // Closes the second dialog, so that no modal window is left open when the row ends.
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
            return;
        }
        QCOMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti[0].titolo, QStringLiteral("Brivona"));
        // The message is the same Italian text with 0,5 for the en_US rows too.
        QCOMPARE(messaggi.ricevuti[0].testo,
                 QString::fromUtf8(
                     "Lo smorzamento viscoso \u03BE deve essere un numero da 0,5 a 30 (per cento)."));
        QCOMPARE(messaggi.ricevuti[0].icona, IconaMessaggio::Avviso);
        QVERIFY(!dialogo.isNull());
        QVERIFY(dialogo->isVisible());
        // The refused text stays in the box fully selected, so the next key replaces it.
        QCOMPARE(casella->selectedText(), testo);
        QCOMPARE(finestra.AltriSpettriScelti().Smorzamento(), 5.0);
        QTest::keyClick(casella, Qt::Key_Escape);
        QTRY_VERIFY(dialogo.isNull());
        // Checked again after Esc, because closing could still have written the refused value; the
        // next line shows that Esc brings no second message.
        QCOMPARE(finestra.AltriSpettriScelti().Smorzamento(), 5.0);
        QCOMPARE(messaggi.ricevuti.size(), 1);
    }

    // The dialog alone: the damping it was given until OK accepts a new one,
    // its buttons in Italian.
    void dialogo() {
        // The settings have to be pinned before the dialog is built, since its box already shows
        // 12,5 with the Italian comma.
        Prove::RegionaliFissate regionali(QStringLiteral("it_IT"));
        DialogoSmorzamento dialogo(12.5);
        QCOMPARE(dialogo.Smorzamento(), 12.5);
        auto *casella = dialogo.findChild<QLineEdit *>(QStringLiteral("txtSmorzamento"));
        QVERIFY(casella != nullptr);
        QCOMPARE(casella->text(), QStringLiteral("12,5"));
        QStringList pulsanti;
        for (const QPushButton *pulsante : dialogo.findChildren<QPushButton *>())
            pulsanti << pulsante->text();
        // Sorting makes the comparison independent of the order in which the buttons are found,
        // which can vary with the platform's layout.
        pulsanti.sort();
        QCOMPARE(pulsanti, (QStringList{"Annulla", "OK"}));
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        // Without the selection the 3 would be added to 12,5 instead of replacing it.
        casella->selectAll();
        QTest::keyClicks(casella, QStringLiteral("3"));
        // Typing alone changes nothing: Smorzamento() keeps the old value until the dialog is
        // accepted.
        QCOMPARE(dialogo.Smorzamento(), 12.5);
        // Key_Enter is the key of the numeric pad; the other test uses Key_Return, so both ways to
        // confirm are covered.
        QTest::keyClick(casella, Qt::Key_Enter);
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(dialogo.Smorzamento(), 3.0);
    }
};

// Real widgets, focus and key events need a QApplication, which the GUILESS variant would not
// create.
QTEST_MAIN(TestDialogoSmorzamento)
#include "tst_dialogosmorzamento.moc"
