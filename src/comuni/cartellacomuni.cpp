/*
 * Builds an ordered list of candidate data folders, picks the first one holding a given file, and
 * loads the comuni archive from it on demand. The list depends on where the executable sits and on
 * an environment variable that, when not empty, replaces every other candidate. The loader keeps
 * its first outcome, good or bad, so a failed load is not tried again by the same object.
 */
#include "comuni/cartellacomuni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Brivona::Comuni {

namespace {

// True when the folder lies in the build tree: an installed program never
// reads the data of a source tree.
bool NellAlberoDiCompilazione(const QString &cartella, const QString &radiceCompilazione) {
    // Canonical paths resolve symbolic links and come back empty for a path that does not exist,
    // so a build tree absent from this machine gives false.
    const QString radice = QFileInfo(radiceCompilazione).canonicalFilePath();
    const QString percorso = QFileInfo(cartella).canonicalFilePath();
    if (radice.isEmpty() || percorso.isEmpty()) {
        return false;
    }
    // The added slash stops a sibling from matching: with root /x/build, /x/build/bin passes but
    // /x/build2 does not.
    return percorso == radice || percorso.startsWith(radice + QLatin1Char('/'));
}

} // namespace

QStringList CartelleDati(const QString &cartellaProgramma, const LuoghiDati &luoghi) {
    QStringList cartelle;
    const QString variabile = qEnvironmentVariable(luoghi.variabile);
    if (!variabile.isEmpty()) {
        // A relative value is resolved against the current working directory.
        cartelle << QFileInfo(variabile).absoluteFilePath();
    } else {
        // With the program in /opt/b/bin, "share" and "comuni", this becomes
        // /opt/b/share/brivona/comuni once cleaned below.
        cartelle << QDir(cartellaProgramma)
                        .absoluteFilePath(QStringLiteral("../") + luoghi.datadirRelativa +
                                          QStringLiteral("/brivona/") + luoghi.nome);
        if (NellAlberoDiCompilazione(cartellaProgramma, luoghi.radiceCompilazione)) {
            cartelle << luoghi.sorgente;
        }
        cartelle << luoghi.installata;
    }
    for (QString &c : cartelle) {
        c = QDir::cleanPath(c);
    }
    // Must follow the cleaning, since duplicates are compared as text; the first occurrence stays,
    // which keeps the search order.
    cartelle.removeDuplicates();
    return cartelle;
}

QString PrimaCartellaCon(const QStringList &cartelle, const char *nomeFile) {
    for (const QString &cartella : cartelle) {
        if (QFileInfo(QDir(cartella).filePath(QString::fromLatin1(nomeFile))).isFile()) {
            return cartella;
        }
    }
    return {};
}

QStringList CartelleDatiComuni(const QString &cartellaProgramma) {
    return CartelleDati(cartellaProgramma,
                        {VariabileDatiComuni, QStringLiteral("comuni"),
                         QStringLiteral(BRIVONA_DATADIR_RELATIVA), QStringLiteral(BRIVONA_COMUNI_SORGENTE),
                         QStringLiteral(BRIVONA_COMUNI_INSTALLATI), QStringLiteral(BRIVONA_BUILD_ROOT)});
}

CaricatoreComuni::CaricatoreComuni(QStringList cartelle) : m_cartelle(std::move(cartelle)) {}

const EsitoComuni &CaricatoreComuni::Comuni() {
    if (m_esito) {
        return *m_esito;
    }
    // Only the table decides the folder: if Carica then refuses its contents, that error is the
    // result and later folders are not tried.
    const QString trovata = PrimaCartellaCon(m_cartelle, NomeFileTabella);
    if (trovata.isEmpty()) {
        const QString cercate = QDir::toNativeSeparators(m_cartelle.join(QStringLiteral("; ")));
        m_esito =
            Errore::Io(cercate, QStringLiteral("I dati dei comuni (") + QString::fromLatin1(NomeFileTabella) +
                                    QStringLiteral(") non si trovano in nessuna delle cartelle: ") + cercate +
                                    QLatin1Char('.'));
        return *m_esito;
    }
    auto letto = ArchivioComuni::Carica(trovata);
    if (auto *archivio = std::get_if<std::shared_ptr<const ArchivioComuni>>(&letto)) {
        m_esito = std::move(*archivio);
    } else {
        m_esito = Errore::Io(trovata, std::get<QString>(letto));
    }
    return *m_esito;
}

CaricatoreComuni &ComuniProgramma() {
    static CaricatoreComuni caricatore(CartelleDatiComuni(QCoreApplication::applicationDirPath()));
    return caricatore;
}

} // namespace Brivona::Comuni
