#include "comuni/cartellacomuni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Brivona::Comuni {

namespace {

// True when the folder lies in the build tree this library was compiled in:
// an installed program never reads the data of a source tree.
bool NellAlberoDiCompilazione(const QString &cartella) {
    const QString radice = QFileInfo(QStringLiteral(BRIVONA_BUILD_ROOT)).canonicalFilePath();
    const QString percorso = QFileInfo(cartella).canonicalFilePath();
    if (radice.isEmpty() || percorso.isEmpty()) {
        return false;
    }
    return percorso == radice || percorso.startsWith(radice + QLatin1Char('/'));
}

} // namespace

QStringList CartelleDatiComuni(const QString &cartellaProgramma) {
    QStringList cartelle;
    const QString variabile = qEnvironmentVariable(VariabileDatiComuni);
    if (!variabile.isEmpty()) {
        cartelle << QFileInfo(variabile).absoluteFilePath();
    } else {
        cartelle << QDir(cartellaProgramma)
                        .absoluteFilePath(QStringLiteral("../") + QStringLiteral(BRIVONA_DATADIR_RELATIVA) +
                                          QStringLiteral("/brivona/comuni"));
        if (NellAlberoDiCompilazione(cartellaProgramma)) {
            cartelle << QStringLiteral(BRIVONA_COMUNI_SORGENTE);
        }
        cartelle << QStringLiteral(BRIVONA_COMUNI_INSTALLATI);
    }
    for (QString &c : cartelle) {
        c = QDir::cleanPath(c);
    }
    cartelle.removeDuplicates();
    return cartelle;
}

CaricatoreComuni::CaricatoreComuni(QStringList cartelle) : m_cartelle(std::move(cartelle)) {}

const EsitoComuni &CaricatoreComuni::Comuni() {
    if (m_esito) {
        return *m_esito;
    }
    QString trovata;
    for (const QString &cartella : m_cartelle) {
        if (QFileInfo(QDir(cartella).filePath(QString::fromLatin1(NomeFileTabella))).isFile()) {
            trovata = cartella;
            break;
        }
    }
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
