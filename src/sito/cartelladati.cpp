#include "sito/cartelladati.h"

#include "comuni/cartellacomuni.h"
#include "ntc/caricamento.h"

#include <QDir>
#include <QFileInfo>

namespace Brivona {

QStringList CartelleDatiNtc(const QString &cartellaProgramma) {
    return Comuni::CartelleDati(
        cartellaProgramma, {VariabileDatiNtc, QStringLiteral("ntc"), QStringLiteral(BRIVONA_DATADIR_RELATIVA),
                            QStringLiteral(BRIVONA_NTC_SORGENTE), QStringLiteral(BRIVONA_NTC_INSTALLATA),
                            QStringLiteral(BRIVONA_BUILD_ROOT)});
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
