/*
 * Finds, loads and hands out the plugin that makes browser windows. ApriBrowser asks
 * CaricaFabbricaBrowser for the factory. That function sets the Chromium switches, then tries the
 * candidate files in order until one yields an object with the right interface. The factory is
 * kept for later calls, while a failure is not, so the next request searches again. The two
 * file-level strings carry the outcome to the functions that report the error text and the loaded
 * path.
 */
#include "accessori/browser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QWidget>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace Brivona {

namespace {

QString g_errore;
QString g_caricato;

// True when the folder lies in the build tree this code was compiled in: an
// installed program never picks up a plugin left in a build folder.
bool NellAlberoDiCompilazione(const QString &cartella) {
    // canonicalFilePath resolves symbolic links and gives an empty string for a path that does not
    // exist, so a build tree that is gone counts as no match.
    const QString radice = QFileInfo(QStringLiteral(BRIVONA_BUILD_ROOT)).canonicalFilePath();
    const QString percorso = QFileInfo(cartella).canonicalFilePath();
    if (radice.isEmpty() || percorso.isEmpty())
        return false;
#ifdef _WIN32
    const Qt::CaseSensitivity maiuscole = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity maiuscole = Qt::CaseSensitive;
#endif
    // The added slash keeps a sibling out: with root /w/build, /w/build/bin matches but /w/build2
    // does not.
    return percorso.compare(radice, maiuscole) == 0 ||
           percorso.startsWith(radice + QLatin1Char('/'), maiuscole);
}

} // namespace

QStringList PercorsiPluginBrowser() {
    const QString file = QStringLiteral(BRIVONA_BROWSER_FILE);
    QStringList percorsi;
    const QString cartellaProgramma = QCoreApplication::applicationDirPath();
    percorsi << QDir(cartellaProgramma).filePath(file)
             << QDir(cartellaProgramma)
                    .filePath(QStringLiteral("../") + QStringLiteral(BRIVONA_LIBDIR_RELATIVA) +
                              QStringLiteral("/brivona/plugins/") + file);
    if (NellAlberoDiCompilazione(cartellaProgramma))
        percorsi << QDir(QStringLiteral(BRIVONA_BROWSER_BUILD_DIR)).filePath(file);
    percorsi << QDir(QStringLiteral(BRIVONA_LIBDIR_INSTALLATA))
                    .filePath(QStringLiteral("brivona/plugins/") + file);
    // Paths are cleaned before duplicates go, so that two spellings of one file (bin/../lib and
    // lib) compare equal. The first occurrence stays, which keeps the search order.
    for (QString &p : percorsi)
        p = QDir::cleanPath(p);
    percorsi.removeDuplicates();
    return percorsi;
}

FabbricaBrowser *CaricaFabbricaBrowser() {
    static QPluginLoader *caricato = nullptr;
    static FabbricaBrowser *fabbrica = nullptr;
    if (fabbrica != nullptr)
        return fabbrica;
    PreparaMotoreWeb();
    QStringList errori;
    for (const QString &percorso : PercorsiPluginBrowser()) {
        if (!QFileInfo(percorso).isFile())
            continue;
        auto *caricatore = new QPluginLoader(percorso);
        // instance() gives null when the library cannot be loaded, and qobject_cast passes null
        // through, so the one test below covers both a failed load and an object without the
        // interface.
        QObject *istanza = caricatore->instance();
        auto *trovata = qobject_cast<FabbricaBrowser *>(istanza);
        if (trovata != nullptr) {
            caricato = caricatore;
            fabbrica = trovata;
            g_caricato = QFileInfo(percorso).absoluteFilePath();
            g_errore.clear();
            return fabbrica;
        }
        // The message has to be taken before the loader is deleted.
        errori << percorso + QStringLiteral(": ") + caricatore->errorString();
        caricatore->unload();
        delete caricatore;
    }
    // Empty here means that no candidate existed as a file; a file that failed to load has left
    // its own line.
    if (errori.isEmpty())
        errori << QStringLiteral("nessun file del browser in: ") +
                      PercorsiPluginBrowser().join(QStringLiteral(", "));
    g_errore = errori.join(QLatin1Char('\n'));
    Q_UNUSED(caricato);
    return nullptr;
}

QString ErroreBrowser() {
    return g_errore;
}

QString PercorsoBrowserCaricato() {
    return g_caricato;
}

QWidget *ApriBrowser(QWidget *parent, const QString &startingAddress) {
    FabbricaBrowser *fabbrica = CaricaFabbricaBrowser();
    if (fabbrica == nullptr)
        return nullptr;
    QWidget *finestra = fabbrica->CreaBrowser(parent);
    if (finestra != nullptr)
        finestra->setProperty("StartingAddress", startingAddress);
    return finestra;
}

QByteArray OpzioniChromium(const QByteArray &esistenti, bool amministratore) {
    // Splitting an empty value still gives one empty item, which removeAll drops; otherwise the
    // result would start with a stray space.
    QList<QByteArray> opzioni = esistenti.simplified().split(' ');
    opzioni.removeAll(QByteArray());
    QList<QByteArray> nostre = {"--disable-background-networking", "--disable-component-update",
                                "--disable-domain-reliability", "--disable-breakpad", "--no-pings"};
    if (amministratore)
        nostre.prepend("--no-sandbox");
    // Switches already present are skipped, so running this again on its own output, as a retried
    // load does, adds nothing.
    for (const QByteArray &o : nostre) {
        if (!opzioni.contains(o))
            opzioni.append(o);
    }
    return opzioni.join(' ');
}

void PreparaMotoreWeb() {
#ifdef _WIN32
    const bool amministratore = false;
#else
    // The effective user counts, so a program started by an ordinary user but running with root's
    // rights is treated as root.
    const bool amministratore = ::geteuid() == 0;
#endif
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            OpzioniChromium(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), amministratore));
}

} // namespace Brivona
