// The keyboard and focus hooks on a small window of their own: key codes,
// the keypad decimal key, Enter by tab index, whole-text selection.
#include "numtext/generale.h"
#include "ordinanza/tastiera.h"
#include "support/messaggiregistrati.h"
#include "support/regionalifissate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <memory>

using namespace Brivona;
using Brivona::Prove::RegionaliFissate;

namespace {

// Tab index -> control: 0 a, 1 b, 2 a label, 3 m, 4 c (hidden), 5 n,
// 6 d (disabled), 7 e, 8 f and g (the same index twice), 9 h (highest);
// x has none.
struct Finestra {
    // Must stay the first member: the initialisers below run in declaration order and pass it as
    // parent. It also owns the controls, so nothing here deletes them.
    QWidget finestra;
    QLineEdit *a = Riga("a", 0);
    QLineEdit *b = Riga("b", 1);
    QLabel *etichetta = new QLabel(QStringLiteral("etichetta"), &finestra);
    QLineEdit *m = Riga("m", 3);
    QLineEdit *c = Riga("c", 4);
    QLineEdit *n = Riga("n", 5);
    QLineEdit *d = Riga("d", 6);
    QLineEdit *e = Riga("e", 7);
    // f and g share index 8 on purpose, and g is created after f. The Enter tests expect g to end
    // up with the focus.
    QLineEdit *f = Riga("f", 8);
    QLineEdit *g = Riga("g", 8);
    QTextEdit *h = new QTextEdit(&finestra);
    // A negative index makes Riga skip ImpostaTabIndex, which leaves a control that has no index
    // at all.
    QLineEdit *x = Riga("x", -1);
    AnteprimaTasti *anteprima = nullptr;

    // The indexes, the hidden state and the disabled state are all set before the window is shown,
    // so each test starts from the same finished layout.
    Finestra() {
        ImpostaTabIndex(etichetta, 2);
        ImpostaTabIndex(h, 9);
        h->setObjectName(QStringLiteral("h"));
        h->setPlainText(QStringLiteral("due\nrighe"));
        c->hide();
        d->setEnabled(false);
        int y = 0;
        for (QWidget *w : finestra.findChildren<QWidget *>()) {
            // Each control gets a row of its own, 24 pixels high in steps of 26, so a simulated
            // click lands on one control only. A hidden control is not placed, but its row is
            // still counted.
            if (!w->isHidden())
                w->setGeometry(0, y, 200, 24);
            y += 26;
        }
        anteprima = new AnteprimaTasti(&finestra);
        finestra.resize(220, y);
        finestra.show();
        finestra.activateWindow();
        // QApplication::focusWidget() is null while no window is active, so the focus checks need
        // this wait. A constructor cannot end the test, hence only a warning: the checks in the
        // test itself will fail.
        if (!QTest::qWaitForWindowActive(&finestra))
            qWarning("the window did not become active");
    }
    // The text is the name plus " testo", for example "a testo", so a selection also shows which
    // control it belongs to.
    QLineEdit *Riga(const char *nome, int indice) {
        auto *riga = new QLineEdit(QString::fromLatin1(nome) + QStringLiteral(" testo"), &finestra);
        riga->setObjectName(QString::fromLatin1(nome));
        if (indice >= 0)
            ImpostaTabIndex(riga, indice);
        return riga;
    }
    // Finds a control by object name. The label was given none, so it cannot be found this way.
    QWidget *Controllo(const QString &nome) const { return finestra.findChild<QWidget *>(nome); }
};

} // namespace

class TestTastiera : public QObject {
    Q_OBJECT

private slots:
    // Only two keys have a code: Enter in its variants gives 13, the keypad decimal key gives 110,
    // and the others here give 0. The keypad modifier is what separates the keypad dot from the
    // main one, while Shift makes no difference to Return.
    void codiceTasto_data() {
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("modificatori");
        QTest::addColumn<int>("codice");
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << 13;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13;
        QTest::newRow("shifted Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 13;
        QTest::newRow("keypad dot") << int(Qt::Key_Period) << int(Qt::KeypadModifier) << 110;
        QTest::newRow("keypad comma") << int(Qt::Key_Comma) << int(Qt::KeypadModifier) << 110;
        QTest::newRow("main dot") << int(Qt::Key_Period) << 0 << 0;
        QTest::newRow("main comma") << int(Qt::Key_Comma) << 0 << 0;
        QTest::newRow("keypad digit") << int(Qt::Key_5) << int(Qt::KeypadModifier) << 0;
        QTest::newRow("letter") << int(Qt::Key_A) << 0 << 0;
    }
    void codiceTasto() {
        QFETCH(int, tasto);
        QFETCH(int, modificatori);
        QFETCH(int, codice);
        // The event is only built and read, never sent, so no window is needed.
        const QKeyEvent evento(QEvent::KeyPress, tasto, Qt::KeyboardModifiers(modificatori));
        QCOMPARE(int(CodiceTasto(evento)), codice);
    }

    void keyDownNonCambiaIlCodice_data() {
        QTest::addColumn<int>("codice");
        QTest::addColumn<bool>("punto");
        QTest::newRow("Enter") << 13 << false;
        QTest::newRow("keypad decimal") << 110 << true;
        QTest::newRow("other") << 65 << false;
    }
    void keyDownNonCambiaIlCodice() {
        QFETCH(int, codice);
        QFETCH(bool, punto);
        // The noted keypad point is shared state, not part of a window. It is cleared before the
        // call so that an earlier test cannot decide the result, and again at the end for the
        // tests that follow.
        ImpostaPuntoTastierino(false);
        auto tasto = std::int16_t(codice);
        // The code is passed as a variable that the handler could change. It must come back as it
        // was, and 110 is the one code here that sets the note.
        GestisciKeyDown(tasto);
        QCOMPARE(int(tasto), codice);
        QCOMPARE(PuntoTastierino(), punto);
        ImpostaPuntoTastierino(false);
    }

    // Key down leaves a note and key press uses it up. With the note set, whatever character
    // arrives becomes the regional separator: even '7' turns into ',' under it_IT. Without the
    // note the character passes unchanged.
    void keyPress_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("punto");
        QTest::addColumn<QChar>("dato");
        QTest::addColumn<QChar>("atteso");
        QTest::newRow("it noted") << "it_IT" << true << QChar('.') << QChar(',');
        QTest::newRow("it not noted") << "it_IT" << false << QChar('.') << QChar('.');
        QTest::newRow("en noted") << "en_US" << true << QChar(',') << QChar('.');
        QTest::newRow("it noted, any character") << "it_IT" << true << QChar('7') << QChar(',');
    }
    void keyPress() {
        QFETCH(QString, locale);
        QFETCH(bool, punto);
        QFETCH(QChar, dato);
        QFETCH(QChar, atteso);
        RegionaliFissate regionali(locale);
        ImpostaPuntoTastierino(punto);
        QChar carattere = dato;
        GestisciKeyPress(carattere);
        QCOMPARE(carattere, atteso);
        // The note is good for one character. If it stayed set, the next key typed would become a
        // separator too.
        QCOMPARE(PuntoTastierino(), false);
    }

    // Enter looks only at the current index plus one and does not search further. From m (3) the
    // next index is c (4), which is hidden, so the focus stays on m although n (5) could take it.
    void invio_data() {
        QTest::addColumn<QString>("da");
        QTest::addColumn<QString>("a");
        QTest::newRow("to the next index") << "a"
                                           << "b";
        QTest::newRow("next is a label") << "b"
                                         << "b";
        QTest::newRow("next is hidden") << "m"
                                        << "m";
        QTest::newRow("next is disabled") << "n"
                                          << "n";
        // Index 8 belongs to both f and g. The focus passes through f and ends on g.
        QTest::newRow("next is a line edit") << "e"
                                             << "g";
        QTest::newRow("to a text edit") << "f"
                                        << "h";
        // h has index 9 and there is no 10. The search does not start again from 0.
        QTest::newRow("highest index: no wrap-around") << "h"
                                                       << "h";
        QTest::newRow("control without index: nothing") << "x"
                                                        << "x";
    }
    void invio() {
        QFETCH(QString, da);
        QFETCH(QString, a);
        Finestra prova;
        QWidget *partenza = prova.Controllo(da);
        partenza->setFocus(Qt::OtherFocusReason);
        // Makes sure the starting control really has the focus. Otherwise the rows that expect no
        // movement could pass for the wrong reason.
        QCOMPARE(QApplication::focusWidget(), partenza);
        QTest::keyClick(partenza, Qt::Key_Return);
        QWidget *arrivo = QApplication::focusWidget();
        QCOMPARE(arrivo->objectName(), a);
        // The selection is checked only when the focus has moved. A control that keeps the focus
        // gets no new selection.
        if (arrivo != partenza) {
            if (auto *riga = qobject_cast<QLineEdit *>(arrivo)) {
                QCOMPARE(riga->selectedText(), riga->text());
                // The cursor has to be at the end of the selected text.
                QCOMPARE(riga->cursorPosition(), int(riga->text().size()));
            } else if (auto *testo = qobject_cast<QTextEdit *>(arrivo)) {
                // QTextCursor returns a paragraph break inside a selection as U+2029, not as a
                // line feed, so "due\nrighe" is compared in that form.
                QCOMPARE(testo->textCursor().selectedText(), QStringLiteral("due\u2029righe"));
            }
        }
    }

    // Both controls with the next index are visited: the later one keeps
    // the focus, and the key still reaches the control it was typed in.
    void invioVisitaOgniControllo() {
        Finestra prova;
        prova.e->setFocus(Qt::OtherFocusReason);
        // Counts returnPressed on the control the key was typed in, to show that moving the focus
        // does not swallow the key.
        QSignalSpy invio(prova.e, &QLineEdit::returnPressed);
        QSignalSpy fuocoF(qApp, &QApplication::focusChanged);
        QTest::keyClick(prova.e, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), prova.g);
        QCOMPARE(invio.size(), 1);
        bool vistoF = false;
        // focusChanged carries the old widget and then the new one, so at(1) is the control that
        // received the focus. f holds it only for a moment and would go unseen without the
        // recorded signals.
        for (const QList<QVariant> &cambio : fuocoF)
            vistoF = vistoF || cambio.at(1).value<QWidget *>() == prova.f;
        QVERIFY(vistoF);
    }

    // Enter on a command button moves the focus by tab index as on any
    // control, then reaches the button, which it presses once; Space still
    // presses it as before, without moving the focus.
    void invioSulPulsante_data() {
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("modificatori");
        QTest::addColumn<QString>("da");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("premuto"); // the button pressed once; empty: none
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << "p"
                                << "b"
                                << "p";
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "p"
                                      << "b"
                                      << "p";
        // u has the highest index, 3. With no index 4 the focus cannot move, but the button is
        // still pressed.
        QTest::newRow("highest index: pressed, focus stays") << int(Qt::Key_Return) << 0 << "u"
                                                             << "u"
                                                             << "u";
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << "p"
                               << "p"
                               << "p";
        // The focus arrives on the button, yet the button must not be pressed: the key belongs to
        // the line edit where it was typed.
        QTest::newRow("Return on the line edit before it") << int(Qt::Key_Return) << 0 << "a"
                                                           << "p"
                                                           << "";
    }
    void invioSulPulsante() {
        QFETCH(int, tasto);
        QFETCH(int, modificatori);
        QFETCH(QString, da);
        QFETCH(QString, a);
        QFETCH(QString, premuto);
        // Tab index -> control: 0 a, 1 p (button), 2 b, 3 u (button, highest).
        QWidget finestra;
        // The position in this list is also the tab index and the row in the window, and nomi must
        // keep the same order.
        const QList<QWidget *> controlli{
            new QLineEdit(&finestra), new QPushButton(QStringLiteral("P"), &finestra),
            new QLineEdit(&finestra), new QPushButton(QStringLiteral("U"), &finestra)};
        const QStringList nomi{"a", "p", "b", "u"};
        QStringList pressioni;
        QString fuocoAlClic;
        for (int i = 0; i < controlli.size(); ++i) {
            controlli[i]->setObjectName(nomi[i]);
            ImpostaTabIndex(controlli[i], i);
            controlli[i]->setGeometry(0, 26 * i, 200, 24);
            // Each click records the button's name and where the focus was at that moment. The
            // final check uses the second value to prove that the focus moved before the press.
            if (auto *pulsante = qobject_cast<QPushButton *>(controlli[i]))
                connect(pulsante, &QPushButton::clicked, &finestra, [&, nome = nomi[i]] {
                    pressioni << nome;
                    fuocoAlClic = QApplication::focusWidget()->objectName();
                });
        }
        new AnteprimaTasti(&finestra);
        finestra.resize(220, 110);
        finestra.show();
        finestra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&finestra));

        QWidget *partenza = finestra.findChild<QWidget *>(da);
        partenza->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(partenza, Qt::Key(tasto), Qt::KeyboardModifiers(modificatori));
        QCOMPARE(QApplication::focusWidget()->objectName(), a);
        // Comparing the whole list also catches a button pressed twice: {"p", "p"} is not {"p"}.
        QCOMPARE(pressioni, premuto.isEmpty() ? QStringList() : QStringList{premuto});
        // The button is pressed once the focus has moved on.
        if (!premuto.isEmpty())
            QCOMPARE(fuocoAlClic, a);
    }

    // The window is never shown, so no control in it has the focus and there is no index to start
    // from. Both calls, the second with a null window, must return without giving the focus to the
    // line edit.
    void controlloSuccessivoSenzaAttivo() {
        QWidget vuota;
        auto *riga = new QLineEdit(&vuota);
        ImpostaTabIndex(riga, 1);
        ControlloSuccessivo(&vuota);
        ControlloSuccessivo(nullptr);
        QVERIFY(!riga->hasFocus());
    }

    // The keypad key, dot or comma, types the separator of the locale, while the main dot stays a
    // dot. Under it_IT the keys 1, keypad, 2, main dot, 3 therefore give "1,2.3", and under en_US
    // "1.2.3".
    void tastierino_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("it dot key") << "it_IT" << int(Qt::Key_Period) << "1,2.3";
        QTest::newRow("it comma key") << "it_IT" << int(Qt::Key_Comma) << "1,2.3";
        QTest::newRow("en comma key") << "en_US" << int(Qt::Key_Comma) << "1.2.3";
        QTest::newRow("fr") << "fr_FR" << int(Qt::Key_Period) << "1,2.3";
    }
    void tastierino() {
        QFETCH(QString, locale);
        QFETCH(int, tasto);
        QFETCH(QString, atteso);
        RegionaliFissate regionali(locale);
        Finestra prova;
        // The box starts with "a testo" and has to be emptied for the whole text to be compared.
        prova.a->clear();
        prova.a->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(prova.a, Qt::Key_1);
        QTest::keyClick(prova.a, Qt::Key(tasto), Qt::KeypadModifier);
        QTest::keyClick(prova.a, Qt::Key_2);
        // This main dot follows the keypad key. It would come out as a comma under it_IT if the
        // keypad note were still set.
        QTest::keyClick(prova.a, '.');
        QTest::keyClick(prova.a, Qt::Key_3);
        QCOMPARE(prova.a->text(), atteso);
        QCOMPARE(PuntoTastierino(), false);
    }

    // Before the separator check has run, the regional character is typed all the same.
    void tastierinoSenzaControllo() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        Finestra prova;
        prova.a->clear();
        prova.a->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(prova.a, Qt::Key_Period, Qt::KeypadModifier);
        QCOMPARE(prova.a->text(), QStringLiteral(","));
    }

    // The result tells whether there was text to select: true for a line edit and a text edit,
    // false for a label and for null. The controls do not need the focus first.
    void selezionaTesto() {
        Finestra prova;
        QVERIFY(SelezionaTesto(prova.a));
        QCOMPARE(prova.a->selectedText(), QStringLiteral("a testo"));
        QVERIFY(SelezionaTesto(prova.h));
        QVERIFY(prova.h->textCursor().hasSelection());
        QVERIFY(!SelezionaTesto(prova.etichetta));
        QVERIFY(!SelezionaTesto(nullptr));
    }

    void selezioneAlFuoco_data() {
        QTest::addColumn<bool>("clic");
        QTest::newRow("Tab key") << false;
        QTest::newRow("mouse click") << true;
    }
    void selezioneAlFuoco() {
        QFETCH(bool, clic);
        Finestra prova;
        // Attached to b alone and owned by it, so the other boxes keep their normal behaviour.
        new SelezioneAlFuoco(prova.b);
        prova.a->setFocus(Qt::OtherFocusReason);
        // Both ways of entering the box must select everything. The mouse is the harder case,
        // because a press normally places the cursor and would undo a selection made when the
        // focus arrived.
        if (clic)
            QTest::mouseClick(prova.b, Qt::LeftButton, {}, QPoint(5, prova.b->height() / 2));
        else
            QTest::keyClick(prova.a, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), prova.b);
        QCOMPARE(prova.b->selectedText(), QStringLiteral("b testo"));
        // A second click in the box that has the focus places the cursor.
        QTest::mouseClick(prova.b, Qt::LeftButton, {}, QPoint(5, prova.b->height() / 2));
        // Selecting everything belongs to the click that brings the focus. If it happened on later
        // clicks too, the user could never place the cursor with the mouse.
        QVERIFY(!prova.b->hasSelectedText());
    }

    void selezioneTrascinata() {
        Finestra prova;
        new SelezioneAlFuoco(prova.b);
        prova.a->setFocus(Qt::OtherFocusReason);
        const int y = prova.b->height() / 2;
        // This press gives b the focus, as a plain click would, but a drag follows before the
        // button is released.
        QTest::mousePress(prova.b, Qt::LeftButton, {}, QPoint(2, y));
        // Built by hand so that the left button is reported as held during the move: no button
        // changes state, hence NoButton, while the held buttons contain LeftButton. Without that
        // the line edit would not extend a selection.
        QMouseEvent movimento(QEvent::MouseMove, QPointF(30, y), prova.b->mapToGlobal(QPointF(30, y)),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(prova.b, &movimento);
        QTest::mouseRelease(prova.b, Qt::LeftButton, {}, QPoint(30, y));
        // The user's own selection stays.
        QVERIFY(prova.b->hasSelectedText());
        // The dragged part, from x = 2 to x = 30, must remain a part. If the whole text were
        // selected on release, the user's own selection would be lost.
        QVERIFY(prova.b->selectedText() != prova.b->text());
    }
};

QTEST_MAIN(TestTastiera)
#include "tst_tastiera.moc"
