// The main window as the user meets it: start-up, texts, numbered windows,
// the stored position and the separator messages at start.
#include "numtext/fonteregionale.h"
#include "numtext/generale.h"
#include "numtext/messaggi.h"
#include "ordinanza/frmdocument.h"
#include "shell/frmmain.h"
#include "support/messaggiregistrati.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Brivona;
using Brivona::Prove::MessaggiRegistrati;

namespace {

const QString kTitolo = QStringLiteral("Ordinanza 3274 - Spettro di progetto SLU");

// The key is the text stored in the action's data(), not its tooltip, so tooltipDellaBarra() can
// check the tooltip independently. With no match the result is nullptr; tooltipDellaBarra() checks
// for that, finestreNumerate() dereferences the result directly.
QAction *PulsanteBarra(frmMain &finestra, const QString &chiave) {
    const auto azioni = finestra.tbToolBar()->actions();
    for (QAction *a : azioni) {
        if (a->data().toString() == chiave) {
            return a;
        }
    }
    return nullptr;
}

// The captions are those of the widgets inside the sub-windows, in creation order, so activating
// or restacking a window does not change the list. After two new windows it reads "Document",
// "Document 1", "Document 2".
QStringList Didascalie(const frmMain &finestra) {
    QStringList didascalie;
    const auto figli = finestra.MDIArea()->subWindowList(QMdiArea::CreationOrder);
    for (const QMdiSubWindow *figlio : figli) {
        didascalie.append(figlio->widget()->windowTitle());
    }
    return didascalie;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and once per data row. Every test
// builds its own frmMain after init() has set the locale and the settings folder, so no test sees
// the position another one stored. The test object itself lives through the whole run, which is
// why init() has to empty m_messaggi by hand.
class TestFrmMain : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void avvioFinoAllaPrimaCurva();
    void testiDeiMenu_data();
    void testiDeiMenu();
    void tooltipDellaBarra_data();
    void tooltipDellaBarra();
    void barreNascosteEScorciatoieInattive();
    void finestreNumerate();
    void impostazioniAllaChiusura_data();
    void impostazioniAllaChiusura();
    void nienteDaMinimizzata();
    void chiusuraConImpostazioniNonScrivibili();
    void impostazioniConByteSpuri();
    void messaggiDeiSeparatori_data();
    void messaggiDeiSeparatori();
    void webEngineNonCaricato();

private:
    // One recorder for all tests: ricevuti keeps what was shown, alMessaggio is a hook called when
    // a message arrives.
    MessaggiRegistrati m_messaggi;
    // Replaced in init(); destroying the old QTemporaryDir removes its folder with the settings
    // written there.
    std::unique_ptr<QTemporaryDir> m_impostazioni;
};

// Everything here must come before the test constructs its frmMain. The order inside matters too:
// the folder must exist and be valid before QSettings is pointed at it.
void TestFrmMain::init() {
    m_messaggi.ricevuti.clear();
    // messaggiDeiSeparatori() leaves a callback that captures its local variables by reference.
    // They are gone once it returns, so the callback must be dropped before another message can
    // arrive.
    m_messaggi.alMessaggio = nullptr;
    ImpostaMessaggi(&m_messaggi);
    FonteRegionale::Imposta(QLocale(QStringLiteral("it_IT")));
    m_impostazioni = std::make_unique<QTemporaryDir>();
    QVERIFY(m_impostazioni->isValid());
    // setPath() acts only on QSettings objects created afterwards; existing ones keep their path.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_impostazioni->path());
}

// Undoes the two process-wide settings of init(). The window was a local of the test function and
// has already been destroyed by now.
void TestFrmMain::cleanup() {
    ImpostaMessaggi(nullptr);
    FonteRegionale::Ripristina();
}

// The spy is connected before show() and read right after it with no wait, so the load must run to
// its end inside show(). Constructing the window alone opens no document.
void TestFrmMain::avvioFinoAllaPrimaCurva() {
    frmMain finestra;
    QSignalSpy caricata(&finestra, &frmMain::CaricamentoFinito);
    QCOMPARE(finestra.MDIArea()->subWindowList().size(), 0); // loads when shown
    finestra.show();
    QCOMPARE(caricata.size(), 1);
    QCOMPARE(finestra.windowTitle(), kTitolo);
    QCOMPARE(Didascalie(finestra), QStringList{QStringLiteral("Document")});
    // The first window carries no number and is not counted: one child is open while the count is
    // still 0.
    QCOMPARE(finestra.ContaDocumenti(), 0);

    // FiglioAttivo() gives a general widget; the cast proves that the first child really is a
    // document window.
    auto *documento = qobject_cast<frmDocument *>(finestra.FiglioAttivo());
    QVERIFY(documento != nullptr);
    QCOMPARE(documento->Stato().NumPunti, std::int16_t{22});
    // Both curve arrays must be exactly as long as NumPunti says.
    QCOMPARE(documento->Stato().vT.size(), std::size_t{22});
    QCOMPARE(documento->Stato().vSd.size(), std::size_t{22});
    // Frameless at the top left of the client area.
    QMdiSubWindow *figlio = finestra.MDIArea()->currentSubWindow();
    QCOMPARE(figlio->pos(), QPoint(0, 0));
    QVERIFY(figlio->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The status bar's first panel, and the separator test's hidden box.
    QVERIFY(finestra.statusBar()->isVisible());
    // Checked first because first() on the empty list in the next line would not be allowed.
    QVERIFY(finestra.statusBar()->findChild<QLabel *>() != nullptr);
    QCOMPARE(finestra.statusBar()->findChildren<QLabel *>().first()->text(), QStringLiteral("Stato"));
    QCOMPARE(finestra.TxtNascosto()->text(), QStringLiteral("1.234.567,8"));
    QVERIFY(!finestra.TxtNascosto()->isVisible());

    // The design size, 11670 x 7680 twips.
    QCOMPARE(finestra.size(), QSize(finestra.DaTwipsX(11670), finestra.DaTwipsY(7680)));
    // A second show does not load the window again.
    finestra.hide();
    // Hiding and showing again must neither emit CaricamentoFinito a second time nor add a second
    // "Document".
    finestra.show();
    QCOMPARE(caricata.size(), 1);
    QCOMPARE(finestra.MDIArea()->subWindowList().size(), 1);
}

// The expected texts include the & that marks the mnemonic letter, so a moved mnemonic fails as
// well as a changed word. The names cover both menus and single commands; testiDeiMenu() tells
// them apart.
void TestFrmMain::testiDeiMenu_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("testo");
    QTest::newRow("mnuFile") << "mnuFile"
                             << "&File";
    QTest::newRow("mnuEdit") << "mnuEdit"
                             << "&Modifica";
    QTest::newRow("mnuView") << "mnuView"
                             << "&Visualizza";
    QTest::newRow("mnuWindow") << "mnuWindow"
                               << "Fi&nestra";
    QTest::newRow("mnuHelp") << "mnuHelp"
                             << "&?";
    QTest::newRow("mnuFileNew") << "mnuFileNew"
                                << "Nu&ovo";
    QTest::newRow("mnuFileProperties") << "mnuFileProperties" << QString::fromUtf8("&Propriet\u00e0");
    QTest::newRow("mnuFileExit") << "mnuFileExit"
                                 << "&Esci";
    QTest::newRow("mnuEditPasteSpecial") << "mnuEditPasteSpecial"
                                         << "Inc&olla speciale...";
    QTest::newRow("mnuViewWebBrowser") << "mnuViewWebBrowser"
                                       << "Browser &Web";
    QTest::newRow("mnuWindowTileVertical") << "mnuWindowTileVertical"
                                           << "Affianca &verticalmente";
    QTest::newRow("mnuHelpSearchForHelpOn") << "mnuHelpSearchForHelpOn"
                                            << "&Cerca argomento...";
    QTest::newRow("mnuHelpAbout keeps its blank") << "mnuHelpAbout"
                                                  << "&Informazioni su ";
}

// A name is looked up first as a menu, then as a command, since a menu has a title and an action a
// text. "mnuFile" takes the first branch, "mnuFileExit" the second, and a name that is neither
// fails with the name in the message.
void TestFrmMain::testiDeiMenu() {
    QFETCH(QString, nome);
    QFETCH(QString, testo);
    frmMain finestra;
    finestra.show();
    if (QMenu *menu = finestra.Menu(nome)) {
        QCOMPARE(menu->title(), testo);
    } else {
        QAction *voce = finestra.Azione(nome);
        QVERIFY2(voce != nullptr, qPrintable(nome));
        QCOMPARE(voce->text(), testo);
    }
}

void TestFrmMain::tooltipDellaBarra_data() {
    QTest::addColumn<QString>("chiave");
    for (const char *chiave : {"New", "Open", "Save", "Print", "Undo", "Help", "Help What's This"}) {
        QTest::newRow(chiave) << QString::fromLatin1(chiave);
    }
}

// One key serves three lookups: the button's data, its tooltip and the picture in
// imlToolbarIcons().
void TestFrmMain::tooltipDellaBarra() {
    QFETCH(QString, chiave);
    frmMain finestra;
    finestra.show();
    QAction *pulsante = PulsanteBarra(finestra, chiave);
    QVERIFY(pulsante != nullptr);
    QCOMPARE(pulsante->toolTip(), chiave); // texts 1035..1041 are the keys themselves
    QVERIFY(!pulsante->icon().isNull());
    QVERIFY(!finestra.imlToolbarIcons(chiave).isNull());
}

void TestFrmMain::barreNascosteEScorciatoieInattive() {
    frmMain finestra;
    finestra.show();
    // Shortcuts are matched only in the active window. Without this wait the key presses below
    // could do nothing for the wrong reason and the test would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    QVERIFY(!finestra.menuBar()->isVisible());
    QVERIFY(!finestra.tbToolBar()->isVisible());
    for (const char *nome : {"mnuFile", "mnuEdit", "mnuView", "mnuWindow", "mnuHelp"}) {
        QVERIFY(!finestra.Menu(QString::fromLatin1(nome))->menuAction()->isVisible());
    }
    // The shortcut is still assigned to the action, so the key press that follows fails to open a
    // window because the menus are hidden, not because the key is missing.
    QCOMPARE(finestra.Azione(QStringLiteral("mnuFileNew"))->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+N")));
    // With the menus hidden, Ctrl+N opens nothing.
    QTest::keyClick(&finestra, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(&finestra, Qt::Key_O, Qt::ControlModifier);
    // The one window left is the "Document" opened at start, and the count of 0 shows that no
    // number was used up either.
    QCOMPARE(finestra.MDIArea()->subWindowList().size(), 1);
    QCOMPARE(finestra.ContaDocumenti(), 0);
}

// The File menu, the toolbar and the Window menu each open one window here, and all three draw
// from the same running number.
void TestFrmMain::finestreNumerate() {
    frmMain finestra;
    finestra.show();
    // trigger() runs the action directly, so it works although the menu is hidden and its shortcut
    // does nothing.
    finestra.Azione(QStringLiteral("mnuFileNew"))->trigger();
    QCOMPARE(finestra.FiglioAttivo()->windowTitle(), QStringLiteral("Document 1"));
    PulsanteBarra(finestra, QStringLiteral("New"))->trigger();
    QCOMPARE(finestra.FiglioAttivo()->windowTitle(), QStringLiteral("Document 2"));
    QCOMPARE(Didascalie(finestra), (QStringList{QStringLiteral("Document"), QStringLiteral("Document 1"),
                                                QStringLiteral("Document 2")}));

    // Closing "Document 1" frees no number.
    const auto figli = finestra.MDIArea()->subWindowList(QMdiArea::CreationOrder);
    // Index 1 in creation order is "Document 1", as index 0 is the unnumbered first window. The
    // QPointer turns null when the sub-window is destroyed, which happens only when the event loop
    // runs after close(), hence the retrying check.
    QPointer<QMdiSubWindow> primo = figli.at(1);
    QVERIFY(primo->close());
    QTRY_VERIFY(primo.isNull());
    finestra.Azione(QStringLiteral("mnuWindowNewWindow"))->trigger();
    QCOMPARE(finestra.FiglioAttivo()->windowTitle(), QStringLiteral("Document 3"));
    // The count is the last number given, not a count of numbered windows still open: "Document 2"
    // and "Document 3" are left, yet it reads 3.
    QCOMPARE(finestra.ContaDocumenti(), 3);
    auto *nuovo = qobject_cast<frmDocument *>(finestra.FiglioAttivo());
    QVERIFY(nuovo != nullptr);
    QCOMPARE(nuovo->Stato().vT.size(), std::size_t{22}); // its own first curve
    QCOMPARE(finestra.MDIArea()->currentSubWindow()->pos(), QPoint(0, 0));
}

void TestFrmMain::impostazioniAllaChiusura_data() {
    QTest::addColumn<bool>("massimizzata");
    QTest::newRow("normal") << false;
    QTest::newRow("maximized: its maximized geometry") << true;
}

// Takes the window's geometry just before the close, converts it to twips itself, and compares
// that with the four values the close stored. The maximized row expects the maximized geometry,
// not the normal one behind it.
void TestFrmMain::impostazioniAllaChiusura() {
    QFETCH(bool, massimizzata);
    auto finestra = std::make_unique<frmMain>();
    finestra->show();
    if (massimizzata) {
        finestra->showMaximized();
        // The change of state may arrive only with later events from the window system.
        QTRY_VERIFY(finestra->isMaximized());
    }
    finestra->move(90, 45);
    // Lets pending move and resize events be handled, so that frameGeometry() below is the
    // geometry the close will see.
    QTest::qWait(0);
    const QRect g = finestra->frameGeometry();
    // A twip is 1/1440 inch. At 96 dpi a pixel is 15 twips, so 90 pixels give "1350"; at 120 dpi
    // the same 90 pixels give "1080". The result is text because the stored values are compared as
    // text.
    const auto twips = [](int pixel, int dpi) {
        return QString::number(qRound(pixel * 1440.0 / dpi));
    };
    // Left and width use the horizontal resolution, top and height the vertical one; the two can
    // differ.
    const int dx = finestra->logicalDpiX();
    const int dy = finestra->logicalDpiY();
    // Taken before the close, since afterwards there is no current sub-window to ask for. It turns
    // null when the child is destroyed.
    QPointer<QMdiSubWindow> figlio = finestra->MDIArea()->currentSubWindow();

    QVERIFY(finestra->close());
    QTRY_VERIFY(figlio.isNull()); // the children close with it

    QSettings letto(QStringLiteral("Brivona"), QStringLiteral("Brivona"));
    letto.beginGroup(QStringLiteral("Settings"));
    // Exactly four keys: on a fresh folder the close writes the position and size and nothing else
    // into this group.
    QCOMPARE(letto.childKeys().size(), 4);
    QCOMPARE(letto.value("MainLeft").toString(), twips(g.x(), dx));
    QCOMPARE(letto.value("MainTop").toString(), twips(g.y(), dy));
    QCOMPARE(letto.value("MainWidth").toString(), twips(g.width(), dx));
    QCOMPARE(letto.value("MainHeight").toString(), twips(g.height(), dy));
    // Fixed numbers hold only for 15 twips a pixel and a window that is not maximized; in other
    // cases the computed comparison above is all there is.
    if (!massimizzata && dx == 96 && dy == 96) {
        // The outer geometry, frame included: 90 and 45 pixels are 1350 and 675 twips.
        QCOMPARE(letto.value("MainLeft").toString(), QStringLiteral("1350"));
        QCOMPARE(letto.value("MainTop").toString(), QStringLiteral("675"));
        // What the frame adds to the client size. With 8 pixels more in width the stored value
        // would be 11670 + 8 * 15 = 11790. The window can still be asked for its size because
        // closing it does not delete it.
        const QSize cornice = g.size() - finestra->size();
        QCOMPARE(letto.value("MainWidth").toString(), QString::number(11670 + cornice.width() * 15));
        QCOMPARE(letto.value("MainHeight").toString(), QString::number(7680 + cornice.height() * 15));
    }
    // Stored as text in the settings file.
    QFile file(letto.fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("[Settings]"));
}

// Puts known values in the settings, closes a minimized window and expects those values back
// untouched.
void TestFrmMain::nienteDaMinimizzata() {
    {
        // The inner block ends before the window is built, so the QSettings object has written its
        // values when frmMain starts.
        QSettings prima(QStringLiteral("Brivona"), QStringLiteral("Brivona"));
        prima.beginGroup(QStringLiteral("Settings"));
        for (const char *chiave : {"MainLeft", "MainTop", "MainWidth", "MainHeight"}) {
            // All four keys get the same value; a close that stored a real geometry would not
            // leave them all alike.
            prima.setValue(QString::fromLatin1(chiave), QStringLiteral("165"));
        }
    }
    frmMain finestra;
    finestra.show();
    finestra.showMinimized();
    QTRY_VERIFY(finestra.isMinimized());
    QVERIFY(finestra.close());
    QSettings letto(QStringLiteral("Brivona"), QStringLiteral("Brivona"));
    letto.beginGroup(QStringLiteral("Settings"));
    for (const char *chiave : {"MainLeft", "MainTop", "MainWidth", "MainHeight"}) {
        QCOMPARE(letto.value(QString::fromLatin1(chiave)).toString(), QStringLiteral("165"));
    }
}

void TestFrmMain::chiusuraConImpostazioniNonScrivibili() {
    // The settings folder is really a file: nothing can be stored, and the
    // close goes on all the same.
    const QString nonCartella = m_impostazioni->filePath(QStringLiteral("file"));
    // An ordinary file stands where the settings folder should be, so no folder or file can be
    // created below that path.
    QFile file(nonCartella);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nonCartella);
    {
        // A probe before the real test: sync() forces the write and status() then tells whether it
        // failed. Where such a write succeeds, the condition cannot be produced and the test is
        // skipped.
        QSettings prova(QStringLiteral("Brivona"), QStringLiteral("Brivona"));
        prova.setValue(QStringLiteral("x"), 1);
        prova.sync();
        if (prova.status() == QSettings::NoError) {
            QSKIP("settings under a file were written on this platform");
        }
    }
    frmMain finestra;
    finestra.show();
    // Announced before the close, as the warning comes during it. Qt Test also fails the test if
    // this message never arrives, so the line checks that the warning is given.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("position could not be stored")));
    QVERIFY(finestra.close());
    QVERIFY(!finestra.isVisible());
    QVERIFY(QFileInfo(nonCartella).isFile());
}

// A settings file with bytes that are no settings text: the close writes the
// position all the same, keeps the keys it could read, and reports nothing.
void TestFrmMain::impostazioniConByteSpuri() {
    const QString percorso = m_impostazioni->filePath(QStringLiteral("Brivona/Brivona.conf"));
    // QFile::open() creates the file but not the folder it lies in.
    QVERIFY(QDir(m_impostazioni->path()).mkpath(QStringLiteral("Brivona")));
    {
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A NUL and bytes that are not UTF-8 before a good group.
        static const char spuri[] = "\xff\xfe\x01[[rotto\n=\x00=\n[Settings]\nHomePage=http://127.0.0.1/\n";
        // The length comes from the array, because the text holds a NUL and a string function
        // would stop there; the 1 taken off is the terminating NUL.
        file.write(spuri, sizeof(spuri) - 1);
    }
    frmMain finestra;
    finestra.show();
    // Acts on warnings from here on, so it has to stand before close().
    QTest::failOnWarning(QRegularExpression(QStringLiteral("could not be stored")));
    QVERIFY(finestra.close());
    QSettings letto(QStringLiteral("Brivona"), QStringLiteral("Brivona"));
    QCOMPARE(letto.value(QStringLiteral("Settings/HomePage")).toString(),
             QStringLiteral("http://127.0.0.1/"));
    QVERIFY(letto.contains(QStringLiteral("Settings/MainLeft")));
}

// titoli lists the titles of all messages expected at start, in order; inizio is how the first
// one's text begins and is not looked at when the list is empty.
void TestFrmMain::messaggiDeiSeparatori_data() {
    QTest::addColumn<QChar>("decimale");
    QTest::addColumn<QChar>("migliaia");
    QTest::addColumn<QStringList>("titoli");
    QTest::addColumn<QString>("inizio");
    QTest::newRow("it: none") << QChar(u',') << QChar(u'.') << QStringList{} << QString();
    QTest::newRow("en: none, the advisory is not given at start")
        << QChar(u'.') << QChar(u',') << QStringList{} << QString();
    QTest::newRow("same character: read-back fails")
        << QChar(u',') << QChar(u',') << QStringList{QStringLiteral("ERRORE")}
        << QStringLiteral(
               "Errore sconosciuto nelle impostazioni internazionali del pannello di controllo.\r");
}

void TestFrmMain::messaggiDeiSeparatori() {
    QFETCH(QChar, decimale);
    QFETCH(QChar, migliaia);
    QFETCH(QStringList, titoli);
    QFETCH(QString, inizio);
    // Replaces the Italian separators of init(), and must come before the window is built and
    // loaded.
    FonteRegionale::Imposta(SeparatoriRegionali{decimale, migliaia});
    frmMain finestra;
    QList<int> documentiAlMessaggio;
    // Notes how many sub-windows exist at the moment each message is shown. One entry of 0 means
    // one message, given before the first document.
    m_messaggi.alMessaggio = [&] {
        documentiAlMessaggio.append(finestra.MDIArea()->subWindowList().size());
    };
    finestra.show();
    QStringList mostrati;
    for (const Messaggio &m : std::as_const(m_messaggi.ricevuti)) {
        mostrati.append(m.titolo);
    }
    // Comparing the whole list also catches an extra message, and any message at all in the two
    // rows that expect none.
    QCOMPARE(mostrati, titoli);
    if (!titoli.isEmpty()) {
        QVERIFY(m_messaggi.ricevuti.first().testo.startsWith(inizio));
        QCOMPARE(m_messaggi.ricevuti.first().icona, IconaMessaggio::Errore);
        QCOMPARE(documentiAlMessaggio, QList<int>{0}); // before the first document window
    }
    // The program goes on to its first document window in every case.
    QCOMPARE(Didascalie(finestra), QStringList{QStringLiteral("Document")});
    // The first window shows its numbers with the regional decimal character.
    const auto *q = finestra.findChild<QLineEdit *>(QStringLiteral("TxtQ"));
    QVERIFY(q != nullptr);
    // The same value reads "1,5" or "1.5" according to the row's decimal character.
    QCOMPARE(q->text(), QStringLiteral("1") + decimale + QStringLiteral("5"));
}

// Two checks: the libraries mapped into this process after the window has loaded, then those the
// program's own executable is linked with. The second runs only when the build defines
// BRIVONA_ESEGUIBILE.
void TestFrmMain::webEngineNonCaricato() {
    frmMain finestra;
    finestra.show();
    QFile mappe(QStringLiteral("/proc/self/maps"));
    if (!mappe.open(QIODevice::ReadOnly)) {
        QSKIP("no /proc/self/maps on this system");
    }
    QVERIFY(!mappe.readAll().contains("libQt6WebEngine"));
#ifdef BRIVONA_ESEGUIBILE
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(BRIVONA_ESEGUIBILE)});
    if (!ldd.waitForFinished(30000) || ldd.exitCode() != 0) {
        QSKIP("ldd is not available");
    }
    const QByteArray librerie = ldd.readAllStandardOutput();
    // Shows that ldd really listed the Qt libraries; on empty output the next check would pass
    // without meaning.
    QVERIFY(librerie.contains("libQt6Widgets"));
    QVERIFY(!librerie.contains("WebEngine"));
#endif
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
