/*
 * Turns the program's folder and the paths fixed at compile time into the list of candidate
 * folders for the hazard tables, and picks the first that holds the grid file, through the Comuni
 * helpers.
 */
#include "sito/cartelladati.h"

#include "comuni/cartellacomuni.h"
#include "ntc/caricamento.h"

namespace Brivona {

QStringList CartelleDatiNtc(const QString &cartellaProgramma) {
    return Comuni::CartelleDati(
        cartellaProgramma, {VariabileDatiNtc, QStringLiteral("ntc"), QStringLiteral(BRIVONA_DATADIR_RELATIVA),
                            QStringLiteral(BRIVONA_NTC_SORGENTE), QStringLiteral(BRIVONA_NTC_INSTALLATA),
                            QStringLiteral(BRIVONA_BUILD_ROOT)});
}

QString TrovaCartellaDatiNtc(const QStringList &cartelle) {
    return Comuni::PrimaCartellaCon(cartelle, Ntc::NomeFileReticolo);
}

} // namespace Brivona
