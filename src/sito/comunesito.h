// A site among the comuni, for the window and the tool alike: the comune and
// polygon part that hold it, the island group that part gives (a group the
// user names is a check), the refusal of a site outside the grid and outside
// every comune; and the comune's lines for the report and the files' headers.
#pragma once

#include "comuni/archiviocomuni.h"
#include "comuni/dispersione.h"
#include "comuni/isole.h"
#include "sito/calcolosito.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Brivona {

// The attributions the comuni data carry, one sentence each.
inline constexpr const char *AttribuzioneConfini =
    "Confini comunali: ISTAT, elaborazione openpolis (CC BY 4.0).";
inline constexpr const char *AttribuzioneLocalita = "Località: GeoNames (CC BY 4.0).";

struct SitoNeiComuni {
    std::optional<CalcoloSito> calcolo; // the four states, when not refused
    // true when the comuni were asked (the coordinates and datum readable).
    bool cercato = false;
    Comuni::IsolaDelSito isola; // the comune and part holding the site, and the group used
    QString gruppoTrovato;      // TestoGruppoTrovato when the part gave the group, else empty
    // Refused: the message, and the calculation's own refusal when it was
    // that (nullopt: the user's island group disagrees with the part's).
    QString rifiuto;
    std::optional<RifiutoSito> rifiutoCalcolo;
};

// The site's group comes from the part that holds it (Comuni::GruppoDelSito,
// over the site in WGS84); then CalcolaSito. A site outside the grid and in
// no comune is refused with Comuni::TestoFuoriTerritorio, also when the user
// gave a group (no island there to check it against) and the site is not in
// the grid.
// The refusal's numbers carry decimale (the regional decimal character).
SitoNeiComuni CalcolaSitoNeiComuni(const TabelleNtc &tabelle, const Comuni::ArchivioComuni &comuni,
                                   DatiSito dati, QChar decimale);

// The texts below write their numbers with decimale (the regional decimal
// character).
// "lat 42,350550 lon 13,399540 (WGS84)": six decimals.
QString TestoCoordinateComune(const Ntc::Coordinate &wgs84, QChar decimale);
// "ag 0,2607 g, F0 2,364, Tc* 0,346 s".
QString TestoValoriEstremo(const Comuni::Estremo &estremo, QChar decimale);
// "nel nodo 26306 del reticolo lat ... (WGS84)", "nel punto di riferimento
// ...", "in un punto del territorio ...", with the island group if any.
QString TestoLuogoEstremo(const Comuni::Estremo &estremo, QChar decimale);

// The comune's lines of a report, each without its LF: the comune with its
// province and region, its codes, the point of the site and its kind, the
// spread of ag over the territory at the state (none: no point of the
// territory has a value) with its extremes, where they lie and the warning
// over 5 %, then the attributions. sito: the site when it is not the
// comune's reference point (typed, or chosen on the map), which the line of
// the point then names beside the reference point.
QStringList RigheRelazioneComune(const Comuni::Comune &comune, const std::optional<Ntc::Coordinate> &sito,
                                 const std::optional<Comuni::Dispersione> &dispersione,
                                 Ntc::StatoLimite stato, double TR, QChar decimale);

// The same for the files' headers, one "nome = valore" line each, "."
// decimals: Comune, Codice ISTAT, Punto, Dispersione ag, Minimo ag, Massimo
// ag, Fonti.
QStringList ParametriFileComune(const Comuni::Comune &comune, const std::optional<Ntc::Coordinate> &sito,
                                const std::optional<Comuni::Dispersione> &dispersione,
                                Ntc::StatoLimite stato);

} // namespace Brivona
