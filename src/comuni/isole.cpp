/*
 * Settles which Tabella 2 island group a site takes and words the Italian messages about it. The
 * site is looked up in the comuni outlines, and the part found there outranks a group given by the
 * user, which can only agree or be refused. The result then feeds the text announcing a group
 * found this way, while the out-of-territory text does its own search for the nearest comune.
 */
#include "comuni/isole.h"

#include <cmath>

namespace Brivona::Comuni {

namespace {

// Kilometres with one decimal and the decimal comma, as the messages write
// them.
QString Chilometri(double metri) {
    // QString::number writes a point whatever the locale, so the replacement is enough: 12345 m
    // gives "12,3".
    return QString::number(metri / 1000.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

IsolaDelSito GruppoDelSito(const ArchivioComuni &archivio, const Ntc::Coordinate &wgs84,
                           std::optional<int> gruppoUtente) {
    IsolaDelSito esito;
    esito.posizione = archivio.Contenente(wgs84);
    if (!esito.posizione) {
        // With no part to check against, the user's group passes through unchanged and trovato
        // stays false.
        esito.gruppo = gruppoUtente;
        return esito;
    }
    const int trovato = esito.posizione->gruppoIsole;
    // A part in no group has 0, so a user's 3 there is refused, while a user's 0 matches and
    // leaves gruppo empty.
    if (gruppoUtente && *gruppoUtente != trovato) {
        const QString comune = NomeConProvincia(archivio.comuni()[esito.posizione->comune]);
        esito.rifiuto =
            trovato == 0 ? QStringLiteral("Il sito è nel comune di ") + comune +
                               QStringLiteral(", che non è un'isola della Tabella 2: il gruppo di isole ") +
                               QString::number(*gruppoUtente) + QStringLiteral(" non si applica.")
                         : QStringLiteral("Il sito è nel comune di ") + comune +
                               QStringLiteral(", su un'isola del gruppo ") + QString::number(trovato) +
                               QStringLiteral(" della Tabella 2, non del gruppo ") +
                               QString::number(*gruppoUtente) + QLatin1Char('.');
        // Here gruppo is still empty, as it is for an accepted site in no group; only rifiuto
        // tells the two apart.
        return esito;
    }
    if (trovato > 0) {
        esito.gruppo = trovato;
        esito.trovato = true;
    }
    return esito;
}

QString TestoFuoriTerritorio(const ArchivioComuni &archivio, const Ntc::Coordinate &wgs84) {
    const Vicino vicino = archivio.PiuVicino(wgs84);
    const QString comune = NomeConProvincia(archivio.comuni()[vicino.comune]);
    // The limit is inclusive: exactly 22224 m still counts as sea.
    if (vicino.distanza <= MareTerritoriale) {
        return QStringLiteral(
                   "Il sito è in mare, fuori dal reticolo di riferimento (Allegato B, Tabella 1), a ") +
               Chilometri(vicino.distanza) + QStringLiteral(" km dal comune di ") + comune + QLatin1Char('.');
    }
    return QStringLiteral("Il sito non è in territorio italiano né nel reticolo di riferimento (Allegato B, "
                          "Tabella 1): il comune più vicino è ") +
           comune + QStringLiteral(", a ") + Chilometri(vicino.distanza) + QStringLiteral(" km.");
}

QString TestoGruppoTrovato(const ArchivioComuni &archivio, const IsolaDelSito &isola) {
    // Empty for a group that came from the user alone; the checks on the two optionals also guard
    // the dereferences below.
    if (!isola.trovato || !isola.posizione || !isola.gruppo) {
        return {};
    }
    return QStringLiteral("Il sito è nel comune di ") +
           NomeConProvincia(archivio.comuni()[isola.posizione->comune]) +
           QStringLiteral(", su un'isola del gruppo ") + QString::number(*isola.gruppo) +
           QStringLiteral(" della Tabella 2: si usano i valori del gruppo.");
}

} // namespace Brivona::Comuni
