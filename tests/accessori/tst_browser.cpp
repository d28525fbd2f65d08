/*
 * Checks the browser's helper functions without opening a window: the switches passed to Chromium,
 * the start, home and search addresses taken from the settings, and the guide page they fall back
 * to. The first two are table-driven: a _data slot fills the rows and the slot of the same name
 * runs once for each. The address rows go through the real QSettings store, so what one row writes
 * must be gone before the next one runs, which cleanup sees to.
 */
#include "accessori/browser.h"

#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <QUrl>

using namespace Brivona;

class TestBrowser : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void opzioniChromium_data();
    void opzioniChromium();
    void pagineDalleImpostazioni_data();
    void pagineDalleImpostazioni();
    void laGuidaEsiste();
};

// QtTest calls this after every row, not just after every slot. Removing the group drops all the
// keys under "Settings/", so a row that leaves an address out really finds it unset.
void TestBrowser::cleanup() {
    QSettings(QStringLiteral("Brivona"), QStringLiteral("Brivona")).remove(QStringLiteral("Settings"));
}

void TestBrowser::opzioniChromium_data() {
    QTest::addColumn<QByteArray>("esistenti");
    QTest::addColumn<bool>("amministratore");
    QTest::addColumn<QByteArray>("attese");

    // The result is compared byte by byte, so the order of these switches and the single spaces
    // between them are part of what is checked.
    const QByteArray nostre =
        "--disable-background-networking --disable-component-update --disable-domain-reliability "
        "--disable-breakpad --no-pings";
    QTest::newRow("user keeps the sandbox") << QByteArray() << false << nostre;
    QTest::newRow("root goes without it") << QByteArray() << true << "--no-sandbox " + nostre;
    // Spaces at the ends and runs of spaces between switches are squeezed out, and the program's
    // own switches follow what was there.
    QTest::newRow("the process's own come first")
        << QByteArray("  --lang=it   --disable-gpu ") << false << "--lang=it --disable-gpu " + nostre;
    // Both --no-sandbox, due because of root, and --disable-component-update are already present.
    // They keep their places and only the four missing switches are appended.
    QTest::newRow("none twice")
        << QByteArray("--no-sandbox --disable-component-update") << true
        << QByteArray("--no-sandbox --disable-component-update --disable-background-networking "
                      "--disable-domain-reliability --disable-breakpad --no-pings");
    // A user's own --no-sandbox is theirs to give; we never add it for them.
    QTest::newRow("user's own no-sandbox stays")
        << QByteArray("--no-sandbox") << false << "--no-sandbox " + nostre;
}

void TestBrowser::opzioniChromium() {
    QFETCH(QByteArray, esistenti);
    QFETCH(bool, amministratore);
    QFETCH(QByteArray, attese);
    QCOMPARE(OpzioniChromium(esistenti, amministratore), attese);
}

void TestBrowser::pagineDalleImpostazioni_data() {
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("ricerca");
    QTest::addColumn<QStringList>("attese"); // starting, home, search; "guida" for the guide page

    QTest::newRow("defaults") << ""
                              << ""
                              << "" << QStringList{"guida", "guida", "guida"};
    // An unset home page takes the start address, but an unset search page goes to the guide.
    QTest::newRow("home follows the start")
        << "https://brivona.example/"
        << ""
        << "" << QStringList{"https://brivona.example/", "https://brivona.example/", "guida"};
    QTest::newRow("all set") << "http://a.example/"
                             << "http://b.example/"
                             << "http://c.example/"
                             << QStringList{"http://a.example/", "http://b.example/", "http://c.example/"};
    // The blanks are not empty strings, so they do get written to the settings; this row tests how
    // they are read back, where the row of defaults tests missing keys.
    QTest::newRow("blank counts as unset") << "   "
                                           << ""
                                           << " " << QStringList{"guida", "guida", "guida"};
    QTest::newRow("a file page") << "file:///srv/guida/indice.html"
                                 << ""
                                 << ""
                                 << QStringList{"file:///srv/guida/indice.html",
                                                "file:///srv/guida/indice.html", "guida"};
    // The scheme is recognised in any case, and the address comes back as it was typed.
    QTest::newRow("scheme in capitals") << ""
                                        << "HTTPS://b.example/"
                                        << "" << QStringList{"guida", "HTTPS://b.example/", "guida"};
    // Only web and file addresses: any other scheme would run in the page
    // shown (javascript:) or open the engine's own pages; the guide instead.
    QTest::newRow("javascript home") << ""
                                     << "javascript:document.title='preso'"
                                     << "" << QStringList{"guida", "guida", "guida"};
    QTest::newRow("view-source search")
        << "http://a.example/"
        << ""
        << "view-source:http://a.example/" << QStringList{"http://a.example/", "http://a.example/", "guida"};
    QTest::newRow("chrome pages") << "chrome://gpu"
                                  << "chrome://settings"
                                  << "chrome://version" << QStringList{"guida", "guida", "guida"};
    QTest::newRow("data, ftp, mailto") << "data:text/html,<b>x</b>"
                                       << "ftp://a.example/"
                                       << "mailto:a@b.example" << QStringList{"guida", "guida", "guida"};
    // A home page that is set but refused goes to the guide and does not follow the start address,
    // unlike one that is unset.
    QTest::newRow("home refused, start kept") << "http://a.example/"
                                              << "about:blank"
                                              << "" << QStringList{"http://a.example/", "guida", "guida"};
    // The three fail in different ways: the first has no scheme, the second has a scheme but no
    // host, the third has an empty host.
    QTest::newRow("no scheme, no host") << "www.example.com"
                                        << "http:pagina"
                                        << "https://" << QStringList{"guida", "guida", "guida"};
}

void TestBrowser::pagineDalleImpostazioni() {
    QFETCH(QString, inizio);
    QFETCH(QString, home);
    QFETCH(QString, ricerca);
    QFETCH(QStringList, attese);

    QSettings impostazioni(QStringLiteral("Brivona"), QStringLiteral("Brivona"));
    // An empty cell means that the key is not written at all, rather than written as an empty
    // text.
    if (!inizio.isEmpty())
        impostazioni.setValue(QStringLiteral("Settings/StartingAddress"), inizio);
    if (!home.isEmpty())
        impostazioni.setValue(QStringLiteral("Settings/HomePage"), home);
    if (!ricerca.isEmpty())
        impostazioni.setValue(QStringLiteral("Settings/SearchPage"), ricerca);
    impostazioni.sync();
    // The table can't spell out the guide's address, so the word "guida" stands in for it and is
    // replaced here before the comparison.
    for (QString &a : attese) {
        if (a == QLatin1String("guida"))
            a = IndirizzoGuida();
    }
    QCOMPARE((QStringList{IndirizzoIniziale(), PaginaHome(), PaginaRicerca()}), attese);
}

// The other tests only compare with IndirizzoGuida(); this one makes sure that the address leads
// to a file on disk.
void TestBrowser::laGuidaEsiste() {
    const QUrl guida(IndirizzoGuida());
    QVERIFY(guida.isLocalFile());
    QVERIFY2(QFileInfo(guida.toLocalFile()).isFile(), qPrintable(guida.toString()));
}

// No widgets are used, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestBrowser)
#include "tst_browser.moc"
