/*
 * Builds the ordered list of folders that may hold the hazard tables, then picks the first that
 * does. The list is either the environment variable's folder alone or paths derived from the
 * program's folder and the build settings. The search tests for one file by name and opens
 * nothing.
 */
#include "sito/cartelladati.h"

#include "ntc/caricamento.h"

#include <QDir>
#include <QFileInfo>

namespace Brivona {

namespace {

// True when the folder lies in the build tree this library was compiled in:
// an installed program never reads the tables of a source tree.
bool NellAlberoDiCompilazione(const QString &cartella) {
    const QString radice = QFileInfo(QStringLiteral(BRIVONA_BUILD_ROOT)).canonicalFilePath();
    const QString percorso = QFileInfo(cartella).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist; an empty root would make the
    // prefix below "/", which every absolute path matches.
    if (radice.isEmpty() || percorso.isEmpty()) {
        return false;
    }
    // The added slash keeps siblings apart: with root /a/build, /a/build2/bin does not match.
    return percorso == radice || percorso.startsWith(radice + QLatin1Char('/'));
}

} // namespace

QStringList CartelleDatiNtc(const QString &cartellaProgramma) {
    QStringList cartelle;
    const QString variabile = qEnvironmentVariable(VariabileDatiNtc);
    if (!variabile.isEmpty()) {
        cartelle << QFileInfo(variabile).absoluteFilePath();
    } else {
        cartelle << QDir(cartellaProgramma)
                        .absoluteFilePath(QStringLiteral("../") + QStringLiteral(BRIVONA_DATADIR_RELATIVA) +
                                          QStringLiteral("/brivona/ntc"));
        if (NellAlberoDiCompilazione(cartellaProgramma)) {
            cartelle << QStringLiteral(BRIVONA_NTC_SORGENTE);
        }
        cartelle << QStringLiteral(BRIVONA_NTC_INSTALLATA);
    }
    for (QString &c : cartelle) {
        c = QDir::cleanPath(c);
    }
    // After cleanPath, so that two spellings of one folder compare equal; the first stays, which
    // keeps the search order.
    cartelle.removeDuplicates();
    return cartelle;
}

QString TrovaCartellaDatiNtc(const QStringList &cartelle) {
    for (const QString &cartella : cartelle) {
        if (QFileInfo(QDir(cartella).filePath(QString::fromLatin1(Ntc::NomeFileReticolo))).isFile()) {
            return cartella;
        }
    }
    return {};
}

} // namespace Brivona
