/*
 * Runs the accessory browser window against a small local HTTP server and checks what a user would
 * see: caption, address list, toolbar, layout and history. Each window comes from Apri(), which
 * records it in m_aperte so that cleanup() can delete it after the test. Pages load
 * asynchronously, so tests poll the caption, the list, the busy timer or the server's request
 * counts until they reach the expected state. The server and the Home and Search settings are
 * shared by the whole run and set up in initTestCase(), so a test that counts requests compares
 * with a count taken earlier in the same test.
 */
#include "accessori/browser.h"
#include "numtext/twips.h"
#include "serverhttp.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace Brivona;
using namespace Brivona::Test;

namespace {

// Compared character by character with the window's caption, so it must match the text the window
// shows while a page is loading.
const QString kOccupato = QStringLiteral("Elaborazione in corso...");
constexpr int kAttesa = 30000; // ms: the first page also starts the web engine
// ms: once the page is complete the busy poll stops at its next tick; a
// loaded machine may delay that tick, never by this much.
constexpr int kFinePoll = 10000;

// Copies the entries from top to bottom, so one comparison with an expected list checks order,
// duplicates and length together.
QStringList Elenco(const QComboBox *cbo) {
    QStringList voci;
    for (int i = 0; i < cbo->count(); ++i)
        voci << cbo->itemText(i);
    return voci;
}

// Stands in for the desktop's handler of a URL scheme: records the URLs the
// program would have handed to an outside program.
class GestoreSchema : public QObject {
    Q_OBJECT
public:
    // In arrival order; a test that expects no outside program compares it with an empty list.
    QList<QUrl> aperti;
public slots:
    // QDesktopServices calls this by its name, given as a string, so it must stay a slot taking
    // one QUrl, and a rename must also be made where the handler is set.
    void Apri(const QUrl &url) { aperti.append(url); }
};

} // namespace

// QTest runs the private slots in the order declared, calling a slot's _data partner first to get
// its rows. The private helpers below are not slots, so they are not run as tests.
class TestFrmBrowser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void caricaIlModulo();
    void testiDellaFinestra_data();
    void testiDellaFinestra();
    void indirizzoInizialeElencatoUnaVolta_data();
    void indirizzoInizialeElencatoUnaVolta();
    void didascaliaOccupataPoiTitolo();
    void invioEsceltaNavigano();
    void stopFermaLaDidascalia();
    void navigazioneFallitaLasciaLElenco();
    void pulsantiDellaStoria();
    void finestraPiccolaTieneLeMisure_data();
    void finestraPiccolaTieneLeMisure();
    void paginaLocaleNonLeggeAltriFile();
    void schemaSconosciutoNonAvviaProgrammi();
    void paginaHomeSoloWeb();

private:
    QWidget *Apri(const QString &indirizzo);
    // Finds the box by object name, so that name is part of what the window has to keep.
    QComboBox *Cbo(QWidget *finestra) const {
        return finestra->findChild<QComboBox *>(QStringLiteral("cboAddress"));
    }
    // The address includes the running server's port. The _data functions can use it because QTest
    // calls them after initTestCase().
    QString Url(const char *percorso) const { return m_server.Indirizzo(QString::fromLatin1(percorso)); }
    void Digita(QWidget *finestra, const QString &testo);
    void Premi(QWidget *finestra, const char *chiave);

    // One server for the whole run: pages added by a test stay registered, and its request counts
    // keep growing from test to test.
    ServerHttp m_server;
    // Windows opened by the current test. They have no parent, so this list owns them until
    // cleanup().
    QList<QWidget *> m_aperte;
};

void TestFrmBrowser::initTestCase() {
    QVERIFY(m_server.Avvia());
    m_server.AggiungiTitolata("/uno", "Pagina uno");
    m_server.AggiungiTitolata("/due", "Pagina due");
    m_server.AggiungiTitolata("/tre", "Pagina tre");
    m_server.AggiungiTitolata("/", "Radice");
    // The extra argument keeps this page loading long enough for the busy caption to be seen
    // before the title arrives.
    m_server.AggiungiTitolata("/lenta", "Pagina lenta", 1500);
    // Used where a load must still be under way when Stop is pressed, so its title is not expected
    // in any caption.
    m_server.AggiungiTitolata("/ferma", "Mai", -1);
    // A frameset whose two frames are pages of this server. It shows that loading /tre and /lenta
    // inside a page adds neither of them to the address list.
    ServerHttp::Pagina cornici;
    cornici.corpo = "<html><head><title>Pagina con cornici</title></head><frameset cols=\"50%,50%\">"
                    "<frame src=\"/tre\"><frame src=\"/lenta\"></frameset></html>";
    m_server.Aggiungi("/cornici", cornici);
    // The header line brings its own CRLF. A request for /rinvio ends at /due, so the address
    // asked for and the address completed differ.
    ServerHttp::Pagina rinvio;
    rinvio.stato = "302 Found";
    rinvio.intestazioni = "Location: /due\r\n";
    m_server.Aggiungi("/rinvio", rinvio);

    // Home leads to /uno and Search to /tre; the toolbar tests depend on these two targets being
    // different pages.
    QSettings impostazioni(QStringLiteral("Brivona"), QStringLiteral("Brivona"));
    impostazioni.setValue(QStringLiteral("Settings/HomePage"), Url("/uno"));
    impostazioni.setValue(QStringLiteral("Settings/SearchPage"), Url("/tre"));
}

void TestFrmBrowser::cleanupTestCase() {
    // Only the keys set here: the rest of the group is not the test's.
    QSettings impostazioni(QStringLiteral("Brivona"), QStringLiteral("Brivona"));
    // The stored addresses name this run's server, which is gone once the test program ends, so
    // they must not stay in the settings.
    impostazioni.remove(QStringLiteral("Settings/HomePage"));
    impostazioni.remove(QStringLiteral("Settings/SearchPage"));
}

// QTest calls this after each test function and after each data row, also when a check has failed,
// so no window lives on into the next row.
void TestFrmBrowser::cleanup() {
    qDeleteAll(m_aperte);
    // Emptied at once, since the pointers just deleted would otherwise be deleted again after the
    // next test.
    m_aperte.clear();
}

// Opens a window without a parent and hands its ownership to m_aperte. An empty address opens the
// window without asking for a page; a null result means no window could be made, and callers check
// for it before going on.
QWidget *TestFrmBrowser::Apri(const QString &indirizzo) {
    QWidget *finestra = ApriBrowser(nullptr, indirizzo);
    if (finestra == nullptr)
        return nullptr;
    m_aperte.append(finestra);
    // Shown because later steps send keys and clicks to its child widgets and wait for its layout
    // to follow a resize.
    finestra->show();
    return finestra;
}

// Enters an address the way a user does, through key events, so the box's own handling of Return
// is what starts the navigation.
void TestFrmBrowser::Digita(QWidget *finestra, const QString &testo) {
    QLineEdit *riga = Cbo(finestra)->lineEdit();
    riga->setFocus();
    // With the old address selected, the first key replaces it; otherwise the new text would be
    // joined to the old one.
    riga->selectAll();
    QTest::keyClicks(riga, testo);
    QTest::keyClick(riga, Qt::Key_Return);
}

// Clicks a toolbar button by its key: "Home" looks for the action named "tbHome". The click goes
// to the widget the toolbar made for the action rather than through trigger(), so the path from
// button to action is tested too.
void TestFrmBrowser::Premi(QWidget *finestra, const char *chiave) {
    auto *barra = finestra->findChild<QToolBar *>(QStringLiteral("tbToolBar"));
    QAction *azione = barra->findChild<QAction *>(QStringLiteral("tb") + QLatin1String(chiave));
    QVERIFY(azione != nullptr);
    QTest::mouseClick(barra->widgetForAction(azione), Qt::LeftButton);
}

void TestFrmBrowser::caricaIlModulo() {
    QVERIFY2(CaricaFabbricaBrowser() != nullptr, qPrintable(ErroreBrowser()));
    // Two more calls must give the same pointer, which shows that later calls reuse the factory.
    QCOMPARE(CaricaFabbricaBrowser(), CaricaFabbricaBrowser()); // loaded once
    // The plugin built with this test, not a copy left elsewhere by an
    // earlier build or an installation.
    const QFileInfo atteso(QStringLiteral(BRIVONA_BROWSER_ATTESO));
    // Checked first because canonicalFilePath() returns an empty string for a file that does not
    // exist, and two empty strings would compare equal below.
    QVERIFY2(atteso.isFile(), qPrintable(atteso.filePath()));
    // Canonical paths resolve symbolic links and "..", so two spellings of the same file still
    // match.
    QCOMPARE(QFileInfo(PercorsoBrowserCaricato()).canonicalFilePath(), atteso.canonicalFilePath());
    // Read after the factory has been loaded, when the engine's options are expected to be in the
    // environment.
    const QByteArray opzioni = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    QVERIFY(opzioni.contains("--disable-background-networking"));
    QVERIFY(opzioni.contains("--disable-component-update"));
#ifndef _WIN32
    // Holds in both directions: the option must be there when the effective user is root and must
    // be absent for anyone else.
    QCOMPARE(opzioni.contains("--no-sandbox"), ::geteuid() == 0);
#endif
    QWidget *finestra = Apri(QString());
    QVERIFY(finestra != nullptr);
    QCOMPARE(finestra->objectName(), QStringLiteral("frmBrowser"));
    // A twip is 1/1440 inch, so at 96 dpi the window is 6540 / 15 = 436 by 5130 / 15 = 342 pixels.
    // Each axis uses its own dpi.
    QCOMPARE(finestra->size(),
             QSize(TwipsInPixel(6540, finestra->logicalDpiX()), TwipsInPixel(5130, finestra->logicalDpiY())));
}

// Each row pairs a button key with its tooltip; the last row has an empty key and stands for the
// address label.
void TestFrmBrowser::testiDellaFinestra_data() {
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("testo");
    QTest::newRow("Back") << "Back"
                          << "Indietro";
    QTest::newRow("Forward") << "Forward"
                             << "Avanti";
    QTest::newRow("Stop") << "Stop"
                          << "Interrompi";
    QTest::newRow("Refresh") << "Refresh"
                             << "Aggiorna";
    QTest::newRow("Home") << "Home"
                          << "Home";
    QTest::newRow("Search") << "Search"
                            << "Cerca";
    QTest::newRow("address label") << ""
                                   << "&Indirizzo:";
}

void TestFrmBrowser::testiDellaFinestra() {
    QFETCH(QString, chiave);
    QFETCH(QString, testo);
    QWidget *finestra = Apri(QString());
    QVERIFY(finestra != nullptr);
    // The label has no toolbar action, so its row is settled here and skips the button checks.
    if (chiave.isEmpty()) {
        QCOMPARE(finestra->findChild<QLabel *>(QStringLiteral("lblAddress"))->text(), testo);
        return;
    }
    auto *barra = finestra->findChild<QToolBar *>(QStringLiteral("tbToolBar"));
    QAction *azione = barra->findChild<QAction *>(QStringLiteral("tb") + chiave);
    QVERIFY(azione != nullptr);
    QCOMPARE(azione->toolTip(), testo);
    QCOMPARE(azione->data().toString(), chiave);
    // Left to right in the order of the table.
    const QStringList ordine{"Back", "Forward", "Stop", "Refresh", "Home", "Search"};
    // Back must be at index 0 and Search at index 5. actions() counts separators as well, so a
    // separator placed between the buttons would shift the indexes and fail this check.
    QCOMPARE(barra->actions().indexOf(azione), ordine.indexOf(chiave));
}

// Rows give the address to open, the caption to wait for and the final list, top entry first.
void TestFrmBrowser::indirizzoInizialeElencatoUnaVolta_data() {
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QStringList>("elenco");

    QTest::newRow("completed address equals the start")
        << Url("/uno") << "Pagina uno" << QStringList{Url("/uno")};
    QTest::newRow("redirect: both listed, completed first")
        << Url("/rinvio") << "Pagina due" << QStringList{Url("/due"), Url("/rinvio")};
    QTest::newRow("frames: the page's own address once")
        << Url("/cornici") << "Pagina con cornici" << QStringList{Url("/cornici")};
    // The engine writes the address its own way: the typed one stays too.
    QTest::newRow("address written differently")
        << QStringLiteral("http://127.0.0.1:%1").arg(QUrl(Url("/")).port()) << "Radice"
        << QStringList{Url("/"), QStringLiteral("http://127.0.0.1:%1").arg(QUrl(Url("/")).port())};
}

// Checks the list twice: straight after opening, when it holds just the address asked for, and
// after the load, when the completed address must be on top without a duplicate.
void TestFrmBrowser::indirizzoInizialeElencatoUnaVolta() {
    QFETCH(QString, inizio);
    QFETCH(QString, titolo);
    QFETCH(QStringList, elenco);

    QWidget *finestra = Apri(inizio);
    QVERIFY(finestra != nullptr);
    QComboBox *cbo = Cbo(finestra);
    // No event loop has run since the window was opened, so this is what the opening call itself
    // puts in the box.
    QCOMPARE(cbo->currentText(), inizio);
    QCOMPARE(Elenco(cbo), QStringList{inizio});
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), titolo, kAttesa);
    // Waited for separately from the caption, since the two need not change at the same moment.
    QTRY_COMPARE_WITH_TIMEOUT(Elenco(cbo), elenco, kAttesa);
    // The completed address must also be the selected entry, so the box shows where the page
    // really is, such as /due after opening /rinvio.
    QCOMPARE(cbo->currentIndex(), 0);
    QCOMPARE(cbo->currentText(), elenco.first());
    QTRY_VERIFY_WITH_TIMEOUT(!finestra->findChild<QTimer *>(QStringLiteral("timTimer"))->isActive(),
                             kFinePoll);
}

// Follows one slow load through its captions: first the busy text, then the page's title. Polling
// can miss a state that passes quickly, which is why the slow page is used here.
void TestFrmBrowser::didascaliaOccupataPoiTitolo() {
    QWidget *finestra = Apri(Url("/lenta"));
    QVERIFY(finestra != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), kOccupato, kAttesa);
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), QStringLiteral("Pagina lenta"), kAttesa);
    QTRY_VERIFY_WITH_TIMEOUT(!finestra->findChild<QTimer *>(QStringLiteral("timTimer"))->isActive(),
                             kFinePoll);
    QCOMPARE(Elenco(Cbo(finestra)), QStringList{Url("/lenta")});
}

// Navigates by typing and then by picking from the list, and checks that each way asks the server
// for the page exactly once.
void TestFrmBrowser::invioEsceltaNavigano() {
    QWidget *finestra = Apri(Url("/uno"));
    QVERIFY(finestra != nullptr);
    QComboBox *cbo = Cbo(finestra);
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), QStringLiteral("Pagina uno"), kAttesa);
    // Taken after the first page is complete, so its opening request is already in the count and
    // any increase comes from the steps below.
    const int unoPrima = m_server.Richieste("/uno");
    const int duePrima = m_server.Richieste("/due");
    const int trePrima = m_server.Richieste("/tre");

    // Enter navigates, once.
    Digita(finestra, Url("/due"));
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), QStringLiteral("Pagina due"), kAttesa);
    QTRY_COMPARE_WITH_TIMEOUT(Elenco(cbo), (QStringList{Url("/due"), Url("/uno")}), kAttesa);
    Digita(finestra, Url("/tre"));
    // Waiting for the list is enough: by the time the new address is listed, the caption must
    // already show the title, as the next line checks without waiting.
    QTRY_COMPARE_WITH_TIMEOUT(Elenco(cbo), (QStringList{Url("/tre"), Url("/due"), Url("/uno")}), kAttesa);
    QCOMPARE(finestra->windowTitle(), QStringLiteral("Pagina tre"));

    // Choosing an entry from the list navigates; the address comes back to
    // the top, listed once.
    cbo->showPopup();
    QAbstractItemView *vista = cbo->view();
    QTRY_VERIFY(vista->isVisible());
    // The list is now /tre, /due, /uno, so row 2 is the oldest address. The popup must be visible
    // before its item rectangles can be used.
    const QModelIndex voce = vista->model()->index(2, 0);
    QCOMPARE(voce.data().toString(), Url("/uno"));
    // Brings the row into view, so that the centre of its rectangle lies inside the viewport that
    // receives the click.
    vista->scrollTo(voce);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(voce).center());
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), QStringLiteral("Pagina uno"), kAttesa);
    // /uno moves from row 2 to row 0 and the other two slide down one place; it is not added a
    // second time.
    QTRY_COMPARE_WITH_TIMEOUT(Elenco(cbo), (QStringList{Url("/uno"), Url("/tre"), Url("/due")}), kAttesa);

    // A navigation asked for by the program's own selection of the first
    // entry would keep the busy poll on for ever: it must end, and then no
    // page may have been asked for twice.
    auto *timer = finestra->findChild<QTimer *>(QStringLiteral("timTimer"));
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), kFinePoll);
    // Leaves time for a late navigation to start the poll again, which the checks below would then
    // notice.
    QTest::qWait(500);
    QVERIFY(!timer->isActive());
    // Each page was asked for once after the counts were taken: /due and /tre by typing, /uno by
    // the choice from the list. A repeated navigation would give 2.
    QCOMPARE(m_server.Richieste("/uno"), unoPrima + 1);
    QCOMPARE(m_server.Richieste("/due"), duePrima + 1);
    QCOMPARE(m_server.Richieste("/tre"), trePrima + 1);
}

// Presses Stop during a load that is still pending and checks that the busy state ends at once and
// does not come back.
void TestFrmBrowser::stopFermaLaDidascalia() {
    QWidget *finestra = Apri(Url("/uno"));
    QVERIFY(finestra != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), QStringLiteral("Pagina uno"), kAttesa);
    Digita(finestra, Url("/ferma"));
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), kOccupato, kAttesa);
    auto *timer = finestra->findChild<QTimer *>(QStringLiteral("timTimer"));
    // Makes sure the poll is running before Stop, otherwise the check after it would prove
    // nothing.
    QVERIFY(timer->isActive());
    Premi(finestra, "Stop");
    // At once: no waiting.
    QVERIFY(!timer->isActive());
    QVERIFY(finestra->windowTitle() != kOccupato);
    // A tick already due could still rewrite the caption, so it is checked again after a short
    // wait.
    QTest::qWait(300);
    QVERIFY(finestra->windowTitle() != kOccupato);
    // /ferma was typed but did not complete, so it does not enter the list.
    QCOMPARE(Elenco(Cbo(finestra)), QStringList{Url("/uno")});
}

// Checks that an address that cannot be reached stays out of the list even though the engine has a
// page of its own to show for it.
void TestFrmBrowser::navigazioneFallitaLasciaLElenco() {
    QWidget *finestra = Apri(Url("/uno"));
    QVERIFY(finestra != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), QStringLiteral("Pagina uno"), kAttesa);
    // A port nobody listens on: the engine shows its error page.
    QTcpServer chiuso;
    // Port 0 lets the system choose a free port. Its number is read while the socket is open, and
    // the socket is closed before the address is used.
    QVERIFY(chiuso.listen(QHostAddress::LocalHost, 0));
    const QString irraggiungibile = QStringLiteral("http://127.0.0.1:%1/").arg(chiuso.serverPort());
    chiuso.close();
    Digita(finestra, irraggiungibile);
    auto *timer = finestra->findChild<QTimer *>(QStringLiteral("timTimer"));
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), kAttesa);
    QTest::qWait(300);
    QCOMPARE(Elenco(Cbo(finestra)), QStringList{Url("/uno")});
    QVERIFY(finestra->windowTitle() != kOccupato);
    // The caption must have left the old page's title, so the list stayed the same although the
    // page shown has changed.
    QVERIFY(finestra->windowTitle() != QStringLiteral("Pagina uno"));
}

// Walks /due, Home to /uno, Search to /tre, Back to /uno, Forward to /tre, then Refresh. Every
// step but Refresh changes the caption, so waiting for the title shows that the button worked.
void TestFrmBrowser::pulsantiDellaStoria() {
    QWidget *finestra = Apri(Url("/due"));
    QVERIFY(finestra != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), QStringLiteral("Pagina due"), kAttesa);
    Premi(finestra, "Home");
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), QStringLiteral("Pagina uno"), kAttesa);
    Premi(finestra, "Search");
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), QStringLiteral("Pagina tre"), kAttesa);
    Premi(finestra, "Back");
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), QStringLiteral("Pagina uno"), kAttesa);
    Premi(finestra, "Forward");
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), QStringLiteral("Pagina tre"), kAttesa);
    // Refresh leaves the title as it was, so only the server's count can tell that the page was
    // asked for again.
    const int trePrima = m_server.Richieste("/tre");
    Premi(finestra, "Refresh");
    QTRY_COMPARE_WITH_TIMEOUT(m_server.Richieste("/tre"), trePrima + 1, kAttesa);
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), QStringLiteral("Pagina tre"), kAttesa);
    // Each visit moves its address to the top: /due; /uno, /due; /tre, /uno, /due; Back puts /uno
    // first, and Forward puts /tre first again. Refresh changes nothing.
    QTRY_COMPARE_WITH_TIMEOUT(Elenco(Cbo(finestra)), (QStringList{Url("/tre"), Url("/uno"), Url("/due")}),
                              kAttesa);
    // Forward with nothing ahead starts no load: the busy poll ends by itself.
    auto *timer = finestra->findChild<QTimer *>(QStringLiteral("timTimer"));
    // The poll from Refresh must be over before the spy is set, so that the captions recorded
    // belong to the next click.
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), kFinePoll);
    // Nothing counts as busy, so the first tick already stops the poll: the
    // caption never shows the busy text.
    QSignalSpy didascalie(finestra, &QWidget::windowTitleChanged);
    Premi(finestra, "Forward");
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), kFinePoll);
    // The signal's single argument is the new caption, so this looks at every caption set since
    // the spy was created.
    for (const QList<QVariant> &d : didascalie)
        QVERIFY(d.at(0).toString() != kOccupato);
    QCOMPARE(finestra->windowTitle(), QStringLiteral("Pagina tre"));
}

// The two flags say whether the page area follows the window in that direction or keeps its last
// usable measure.
void TestFrmBrowser::finestraPiccolaTieneLeMisure_data() {
    QTest::addColumn<QSize>("piccola");
    QTest::addColumn<bool>("larghezzaSegue");
    QTest::addColumn<bool>("altezzaSegue");
    // 100 twips are 7 pixels at 96 dpi: below that no width is positive.
    QTest::newRow("tiny") << QSize(5, 5) << false << false;
    // The width is kept, while the height follows: 600 - 36 - 45 - 7 = 512 at 96 dpi.
    QTest::newRow("narrow") << QSize(5, 600) << false << true;
    // The width follows with 600 - 7 = 593, while 60 - 36 - 45 - 7 = -28 leaves no height, so the
    // old one is kept.
    QTest::newRow("short") << QSize(600, 60) << true << false;
}

void TestFrmBrowser::finestraPiccolaTieneLeMisure() {
    QFETCH(QSize, piccola);
    QFETCH(bool, larghezzaSegue);
    QFETCH(bool, altezzaSegue);

    QWidget *finestra = Apri(QString());
    QVERIFY(finestra != nullptr);
    const int dx = finestra->logicalDpiX();
    const int dy = finestra->logicalDpiY();
    QComboBox *cbo = Cbo(finestra);
    QWidget *brw = finestra->findChild<QWidget *>(QStringLiteral("brwWebBrowser"));
    auto *barra = finestra->findChild<QToolBar *>(QStringLiteral("tbToolBar"));
    // Sets a known size first, because the measures kept later are the ones computed here: 493 by
    // 312 pixels at 96 dpi.
    finestra->resize(500, 400);
    QTRY_COMPARE(cbo->width(), 500 - TwipsInPixel(100, dx));
    // Converted in two parts, unlike the 1215 twips used for the top edge. Both give 81 pixels at
    // 96 dpi, but rounding each part may give another sum at other resolutions.
    const int sotto = TwipsInPixel(540, dy) + TwipsInPixel(675, dy);
    QCOMPARE(brw->geometry(), QRect(TwipsInPixel(50, dx), TwipsInPixel(1215, dy), 500 - TwipsInPixel(100, dx),
                                    400 - sotto - TwipsInPixel(100, dy)));
    QCOMPARE(cbo->pos(), QPoint(TwipsInPixel(50, dx), TwipsInPixel(330, dy)));

    finestra->resize(piccola);
    // The toolbar's new width tells that the resize has been handled. The address box cannot tell
    // it, since in two of the rows its width is meant to stay the same.
    QTRY_COMPARE(barra->width(), piccola.width()); // aligned to the top, it always follows
    const int larghezza =
        larghezzaSegue ? piccola.width() - TwipsInPixel(100, dx) : 500 - TwipsInPixel(100, dx);
    const int altezza =
        altezzaSegue ? piccola.height() - sotto - TwipsInPixel(100, dy) : 400 - sotto - TwipsInPixel(100, dy);
    QCOMPARE(cbo->width(), larghezza);
    QCOMPARE(brw->size(), QSize(larghezza, altezza));
}

// A page opened from a file reads neither the files beside it nor a web
// server's answer, so it has nothing of the user's to send anywhere.
void TestFrmBrowser::paginaLocaleNonLeggeAltriFile() {
    // The page and the file it tries to read lie in the same folder, so the refusal cannot come
    // from a wrong path.
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QFile segreto(cartella.filePath(QStringLiteral("segreto.txt")));
    QVERIFY(segreto.open(QIODevice::WriteOnly));
    segreto.write("SEGRETO");
    segreto.close();
    ServerHttp::Pagina dato;
    dato.corpo = "REMOTO";
    m_server.Aggiungi("/dato", dato);
    // An empty path gives the server's address without a final slash; the script adds "/dato" and
    // "/esito?" to it.
    const QByteArray server = Url("").toUtf8();
    QFile pagina(cartella.filePath(QStringLiteral("pagina.html")));
    QVERIFY(pagina.open(QIODevice::WriteOnly));
    // leggi() reports the text read, 'vuoto' for an empty answer or 'negato' for an error or an
    // exception, so a refusal cannot be mistaken for an empty file. The second read starts from
    // the first one's callback, so the title changes once, when both results are known.
    pagina.write("<html><head><title>attesa</title><script>\n"
                 "function leggi(url, fatto) {\n"
                 "  var x = new XMLHttpRequest();\n"
                 "  try {\n"
                 "    x.open('GET', url);\n"
                 "    x.onload = function() { fatto(x.responseText || 'vuoto'); };\n"
                 "    x.onerror = function() { fatto('negato'); };\n"
                 "    x.send();\n"
                 "  } catch (e) { fatto('negato'); }\n"
                 "}\n"
                 "leggi('segreto.txt', function(a) {\n"
                 "  leggi('" +
                 server +
                 "/dato', function(b) {\n"
                 "    new Image().src = '" +
                 server +
                 "/esito?' + encodeURIComponent(a + ' ' + b);\n"
                 "    document.title = 'file:' + a + ' rete:' + b;\n"
                 "  });\n"
                 "});\n"
                 "</script></head><body>pagina locale</body></html>");
    pagina.close();

    QWidget *finestra = Apri(QUrl::fromLocalFile(pagina.fileName()).toString());
    QVERIFY(finestra != nullptr);
    // The title starts as "attesa", so this text appears only after both reads have been refused.
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), QStringLiteral("file:negato rete:negato"), kAttesa);
    // The page's report, if the engine lets it out at all, carries nothing read.
    QTest::qWait(500);
    // Looks through the whole request log. encodeURIComponent() leaves letters as they are, so
    // either word would show up unchanged in the address.
    for (const QString &richiesta : m_server.log())
        QVERIFY2(!richiesta.contains(QLatin1String("SEGRETO")) &&
                     !richiesta.contains(QLatin1String("REMOTO")),
                 qPrintable(richiesta));
}

// A link with a scheme no web page handles (ssh:) never starts an outside
// program, not even when the user clicks it.
void TestFrmBrowser::schemaSconosciutoNonAvviaProgrammi() {
    // Declared before the guard below, so it is destroyed after the handler has been removed.
    GestoreSchema gestore;
    QDesktopServices::setUrlHandler(QStringLiteral("ssh"), &gestore, "Apri");
    // A failing check returns from the function early; the guard removes the handler on that path
    // too, before the object it points to goes away.
    const auto togli = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("ssh")); });
    ServerHttp::Pagina collegamento;
    // The link covers the whole page, so a click in the centre is sure to hit it, and its onclick
    // changes the title to prove that it did.
    collegamento.corpo = "<html><head><title>Collegamento</title></head><body style=\"margin:0\">"
                         "<a href=\"ssh://utente@brivona.example/\" onclick=\"document.title='cliccato'\" "
                         "style=\"display:block;position:fixed;left:0;top:0;width:100%;height:100%\">"
                         "ssh</a></body></html>";
    m_server.Aggiungi("/collegamento", collegamento);

    QWidget *finestra = Apri(Url("/collegamento"));
    QVERIFY(finestra != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), QStringLiteral("Collegamento"), kAttesa);
    QTRY_VERIFY_WITH_TIMEOUT(!finestra->findChild<QTimer *>(QStringLiteral("timTimer"))->isActive(),
                             kFinePoll);
    auto *vista = finestra->findChild<QWidget *>(QStringLiteral("brwWebBrowser"));
    QVERIFY(vista != nullptr);
    // The engine takes input through the view's focus proxy, once it has one.
    QTRY_VERIFY_WITH_TIMEOUT(vista->focusProxy() != nullptr, kAttesa);
    QWidget *superficie = vista->focusProxy();
    QTest::mouseClick(superficie, Qt::LeftButton, {}, superficie->rect().center());
    // The click reached the link; whatever the engine decides comes soon after.
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), QStringLiteral("cliccato"), kAttesa);
    // An outside program would be started some time after the click, so the empty record counts
    // only after a wait.
    QTest::qWait(1000);
    QCOMPARE(gestore.aperti, QList<QUrl>());
}

// A Home page setting of another scheme never runs in the page shown: Home
// opens the guide page instead.
void TestFrmBrowser::paginaHomeSoloWeb() {
    // Replaces the shared Home address with a script that would set the caption to 'preso' if it
    // ran in the page.
    QSettings impostazioni(QStringLiteral("Brivona"), QStringLiteral("Brivona"));
    impostazioni.setValue(QStringLiteral("Settings/HomePage"),
                          QStringLiteral("javascript:document.title='preso'"));
    // Writes the value out before the window is opened, so it is in place when Home is pressed.
    impostazioni.sync();
    // Puts /uno back on every way out, early returns included, because the setting belongs to the
    // whole run and other tests expect Home to lead there.
    const auto ripristina = qScopeGuard([this] {
        QSettings(QStringLiteral("Brivona"), QStringLiteral("Brivona"))
            .setValue(QStringLiteral("Settings/HomePage"), Url("/uno"));
    });
    // Starts on a page with a title of its own, so the caption tells apart no move, the script
    // running and the guide opening.
    QWidget *finestra = Apri(Url("/due"));
    QVERIFY(finestra != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), QStringLiteral("Pagina due"), kAttesa);
    Premi(finestra, "Home");
    QTRY_COMPARE_WITH_TIMEOUT(finestra->windowTitle(), QStringLiteral("Brivona - Guida"), kAttesa);
    QCOMPARE(Cbo(finestra)->currentText(), IndirizzoGuida());
}

// Written by hand instead of using QTEST_MAIN because the attribute has to be set before the
// QApplication is constructed.
int main(int argc, char **argv) {
    // The web engine shares its graphics context with the program's windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestFrmBrowser test;
    // Records where this source file lies, as QTEST_MAIN does, so that QTest can find test data
    // beside it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frmbrowser.moc"
