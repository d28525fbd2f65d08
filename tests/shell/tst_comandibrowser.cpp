// The browser command of the main window: one more browser window per use,
// at the starting address of the settings, with the real web engine. Kept
// apart from the other command tests because the engine is slow to start.
#include "accessori/browser.h"
#include "accessori/pagineweb.h"
#include "finestrasito/frmsito.h"
#include "numtext/fonteregionale.h"
#include "numtext/messaggi.h"
#include "ordinanza/frmdocument.h"
#include "shell/comandi.h"
#include "shell/frmmain.h"
#include "support/messaggiregistrati.h"
#include "ui/dialogocomune.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace Brivona;
using Brivona::Prove::MessaggiRegistrati;

namespace {

// Upper limit for the waits on a page title. The QTRY macros poll and go on as soon as the value
// matches, so the long limit costs time only when a page fails to load.
constexpr int kAttesaMotoreMs = 120000;

} // namespace

// Each test builds its own frmMain and works on a page written once by initTestCase(). init() and
// cleanup() set and remove the starting address and the message collector around every test
// function, so no test depends on what an earlier one left behind.
class TestComandiBrowser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void unaFinestraPerUso();
    void indirizzoPredefinito();
    void comandiSenzaTesto();
    void guidaDelSito();

private:
    // The command run once; the new window, or nullptr after skipping.
    QWidget *ApriConComando(frmMain &finestra);

    // Handed to ImpostaMessaggi() by address, so it has to outlive every test that uses it;
    // cleanup() detaches it again.
    MessaggiRegistrati m_messaggi;
    QTemporaryDir m_cartella;
    QString m_pagina;
    // Found out once in initTestCase(). When false, the tests check that the command reports
    // ErroreBrowser() and opens nothing, then skip the part that needs the engine.
    bool m_disponibile = false;
};

void TestComandiBrowser::initTestCase() {
    QVERIFY(m_cartella.isValid());
    // Has to come before the first QSettings object. Where native settings are plain files it
    // moves them into the temporary folder, so the writes in init() and the removal in cleanup()
    // leave the user's own settings alone.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_cartella.filePath(QStringLiteral("ini")));
    // A page of our own on disk: the test needs no network.
    const QString percorso = m_cartella.filePath(QStringLiteral("prova.html"));
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><head><title>Pagina di prova</title></head><body><p>Sd(T)</p></body></html>");
    // Closing flushes the buffered text, so the engine finds the complete page when it opens the
    // address.
    file.close();
    m_pagina = QUrl::fromLocalFile(percorso).toString();
    m_disponibile = CaricaFabbricaBrowser() != nullptr;
}

// Qt Test calls this before each test function, which puts back the address that cleanup() or
// indirizzoPredefinito() removed.
void TestComandiBrowser::init() {
    m_messaggi.ricevuti.clear();
    ImpostaMessaggi(&m_messaggi);
    FonteRegionale::Imposta(QLocale(QStringLiteral("it_IT")));
    QSettings(QStringLiteral("Brivona"), QStringLiteral("Brivona"))
        .setValue(QStringLiteral("Settings/StartingAddress"), m_pagina);
}

void TestComandiBrowser::cleanup() {
    QSettings(QStringLiteral("Brivona"), QStringLiteral("Brivona")).remove(QStringLiteral("Settings"));
    ImpostaMessaggi(nullptr);
    FonteRegionale::Ripristina();
}

// Qt Test's check macros leave the enclosing function with a plain return, which a function
// returning a pointer can't compile. The checks therefore sit in lambdas called on the spot. A
// failed check ends only its lambda, so the value returned afterwards means little until
// QTest::currentTestFailed() has been asked.
QWidget *TestComandiBrowser::ApriConComando(frmMain &finestra) {
    const auto prima = finestra.MDIArea()->subWindowList().size();
    finestra.Azione(QStringLiteral("mnuViewWebBrowser"))->trigger();
    if (!m_disponibile) {
        // Without the plugin the command says why and opens nothing.
        [&] {
            QCOMPARE(finestra.MDIArea()->subWindowList().size(), prima);
            QCOMPARE(m_messaggi.ricevuti.size(), 1);
            QCOMPARE(m_messaggi.ricevuti[0].titolo, QStringLiteral("Brivona"));
            QCOMPARE(m_messaggi.ricevuti[0].testo, ErroreBrowser());
        }();
        return nullptr;
    }
    [&] {
        QCOMPARE(finestra.MDIArea()->subWindowList().size(), prima + 1);
    }();
    // The count proves that a window was added; that the active child is the new one rests on the
    // command activating what it opens.
    return finestra.FiglioAttivo();
}

void TestComandiBrowser::unaFinestraPerUso() {
    frmMain finestra;
    finestra.show();
    QWidget *primo = ApriConComando(finestra);
    // Asked before the nullptr test: with no plugin, a failed check in ApriConComando() also ends
    // in nullptr and would otherwise run on into the skip.
    if (QTest::currentTestFailed()) {
        return;
    }
    if (primo == nullptr) {
        QSKIP(qPrintable(QStringLiteral("the browser plugin is not available: ") + ErroreBrowser()));
    }
    // The main window starts with a document of its own, so this shows that the active child is no
    // longer that one.
    QVERIFY(qobject_cast<frmDocument *>(primo) == nullptr);
    QCOMPARE(primo->property("StartingAddress").toString(), m_pagina);
    // The address is there at once, but the title comes from the loaded page and arrives only
    // after the event loop has run for a while.
    QTRY_COMPARE_WITH_TIMEOUT(primo->windowTitle(), QStringLiteral("Pagina di prova"), kAttesaMotoreMs);

    QWidget *secondo = ApriConComando(finestra);
    QVERIFY(secondo != nullptr);
    QVERIFY(secondo != primo);
    QCOMPARE(finestra.MDIArea()->subWindowList().size(), 3); // "Document" and two browsers
    QTRY_COMPARE_WITH_TIMEOUT(secondo->windowTitle(), QStringLiteral("Pagina di prova"), kAttesaMotoreMs);
    QVERIFY(m_messaggi.ricevuti.isEmpty());

    // They close with the main window.
    QPointer<QWidget> uno(primo);
    // QPointer turns null when its widget is destroyed, so the checks below prove deletion and not
    // mere hiding. They poll because a deferred deletion needs the event loop.
    QPointer<QWidget> due(secondo);
    finestra.close();
    QTRY_VERIFY(uno.isNull());
    QTRY_VERIFY(due.isNull());
}

void TestComandiBrowser::indirizzoPredefinito() {
    // init() has just stored an address; without it the command has to fall back to its default.
    QSettings(QStringLiteral("Brivona"), QStringLiteral("Brivona")).remove(QStringLiteral("Settings"));
    frmMain finestra;
    finestra.show();
    QWidget *browser = ApriConComando(finestra);
    if (QTest::currentTestFailed()) {
        return;
    }
    if (browser == nullptr) {
        QSKIP("the browser plugin is not available");
    }
    // Our own guide page, installed with the program.
    QCOMPARE(browser->property("StartingAddress").toString(), IndirizzoGuida());
    QVERIFY(IndirizzoGuida().startsWith(QLatin1String("file:")));
}

void TestComandiBrowser::comandiSenzaTesto() {
    frmMain finestra;
    finestra.show();
    QWidget *browser = ApriConComando(finestra);
    if (QTest::currentTestFailed()) {
        return;
    }
    if (browser == nullptr) {
        QSKIP("the browser plugin is not available");
    }
    // Save, further down, uses the title as the file name, so the page must be loaded first.
    QTRY_COMPARE_WITH_TIMEOUT(browser->windowTitle(), QStringLiteral("Pagina di prova"), kAttesaMotoreMs);
    // A known text makes any change visible: Copy or Cut acting on the browser would replace it.
    QGuiApplication::clipboard()->setText(QStringLiteral("appunti"));
    for (const char *nome : {"mnuEditCopy", "mnuEditCut", "mnuEditPaste"}) {
        finestra.Azione(QString::fromLatin1(nome))->trigger();
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("appunti"));
    QVERIFY(m_messaggi.ricevuti.isEmpty());

    // Save takes the page's caption as the file name, and fails: nothing to
    // write.
    const QString sbagliato = QDir::current().filePath(QStringLiteral("Pagina di prova"));
    // Checked before saving as well, so a file left in the current folder fails here and isn't
    // taken for the work of Save.
    QVERIFY(!QFile::exists(sbagliato));
    finestra.Azione(QStringLiteral("mnuFileSave"))->trigger();
    QVERIFY(!QFile::exists(sbagliato));
    QCOMPARE(m_messaggi.ricevuti.size(), 1);
    QCOMPARE(m_messaggi.ricevuti[0].testo, QString::fromUtf8(MsgSenzaTesto));
    QCOMPARE(finestra.FiglioAttivo(), browser);
}

void TestComandiBrowser::guidaDelSito() {
    frmMain finestra;
    finestra.show();
    // Keyboard focus needs an active window; without it QApplication::focusWidget() could be null
    // when the key is sent.
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    const auto prima = finestra.MDIArea()->subWindowList().size(); // "Document"

    // F1 in the ordinance window opens nothing: it has no such key.
    QWidget *documento = finestra.FiglioAttivo();
    QVERIFY(qobject_cast<frmDocument *>(documento) != nullptr);
    documento->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCoreApplication::processEvents();
    QCOMPARE(finestra.MDIArea()->subWindowList().size(), prima);
    QVERIFY(m_messaggi.ricevuti.isEmpty());

    // In the site window, from one of its inputs.
    frmSito *sito = finestra.NuovoSito();
    auto *casella = sito->findChild<QLineEdit *>(QStringLiteral("txtVN"));
    QVERIFY(casella != nullptr);
    casella->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), casella);
    // The key is sent to the input and not to the form, so the test also covers its way up from a
    // child widget.
    QTest::keyClick(casella, Qt::Key_F1);
    QCoreApplication::processEvents();
    if (!m_disponibile) {
        // Only the site window was added: with one document at the start, the count is 2.
        QCOMPARE(finestra.MDIArea()->subWindowList().size(), prima + 1);
        QCOMPARE(m_messaggi.ricevuti.size(), 1);
        QCOMPARE(m_messaggi.ricevuti[0].testo, ErroreBrowser());
        QSKIP("the browser plugin is not available");
    }
    // The site window and the browser: from one document at the start, the count reaches 3.
    QCOMPARE(finestra.MDIArea()->subWindowList().size(), prima + 2);
    QWidget *browser = finestra.FiglioAttivo();
    QVERIFY(browser != sito);
    const QUrl indirizzo(browser->property("StartingAddress").toString());
    QCOMPARE(indirizzo.fragment(), QStringLiteral("sito"));
    // Without the fragment the address must equal the default one, so F1 opens the same guide
    // page, only at another section.
    QCOMPARE(indirizzo.adjusted(QUrl::RemoveFragment).toString(), IndirizzoGuida());
    // The section is there in the page the program ships.
    QFile pagina(indirizzo.toLocalFile());
    QVERIFY(pagina.open(QIODevice::ReadOnly));
    const QByteArray testo = pagina.readAll();
    QVERIFY(testo.contains("<h2 id=\"sito\">Spettri NTC 2018 del sito</h2>"));
    QVERIFY(testo.contains("F1"));
    QTRY_COMPARE_WITH_TIMEOUT(browser->windowTitle(), QStringLiteral("Brivona - Guida"), kAttesaMotoreMs);
    QVERIFY(m_messaggi.ricevuti.isEmpty());
}

// Written out in place of QTEST_MAIN because the attribute must be set before the QApplication is
// constructed.
int main(int argc, char *argv[]) {
    // The web engine needs shared contexts from the start, as in the program.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication applicazione(argc, argv);
    TestComandiBrowser prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_comandibrowser.moc"
