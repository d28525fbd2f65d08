// The island group of a site found by the outline that holds it (Allegato
// B, Tabella 2): a group the user names becomes a check. And the refusal of
// a site that lies in no comune.
#pragma once

#include "comuni/archiviocomuni.h"

#include <QString>

#include <optional>

namespace Brivona::Comuni {

// Beyond this distance from the nearest comune a point in no comune is not
// in the territorial sea (12 nautical miles), m.
inline constexpr double MareTerritoriale = 22224.0;

struct IsolaDelSito {
    std::optional<Posizione> posizione; // the comune and part holding the site, if any
    // The group to compute with: the part's, or the user's where no comune
    // holds the site (nothing to check it against); nullopt for none.
    std::optional<int> gruppo;
    bool trovato = false; // gruppo comes from the part
    QString rifiuto;      // not empty: the user's group disagrees with the part's (the message)
};

// The site's island group (site in WGS84). A user's group that differs from
// the part's (or names a group for a part that has none) is refused with the
// group that applies.
IsolaDelSito GruppoDelSito(const ArchivioComuni &archivio, const Ntc::Coordinate &wgs84,
                           std::optional<int> gruppoUtente);

// The message for a site outside the grid and outside every comune: "in
// mare" within MareTerritoriale of the nearest comune, otherwise "non è in
// territorio italiano", naming the nearest comune and its distance.
QString TestoFuoriTerritorio(const ArchivioComuni &archivio, const Ntc::Coordinate &wgs84);

// "Il sito è nel comune di Portoferraio (LI), su un'isola del gruppo 1 della
// Tabella 2: si usano i valori del gruppo." for a group found by the part.
QString TestoGruppoTrovato(const ArchivioComuni &archivio, const IsolaDelSito &isola);

} // namespace Brivona::Comuni
