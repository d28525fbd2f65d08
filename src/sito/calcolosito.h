// A site's seismic action of the current code for its four limit states at
// once: the return periods, the site's ag, F0, Tc* from the grid, the
// spectrum parameters and the curves, with every warning. The value the
// window, the report, the files and the tool all read.
#pragma once

#include "ntc/grigliaperiodi.h"
#include "ntc/parametrisito.h"
#include "ntc/periodoritorno.h"
#include "ntc/spettrontc.h"
#include "sito/archiviontc.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace Brivona {

enum class Componente { Orizzontale, Verticale };

// The largest nominal life a site file or the tool takes, years: beyond a
// few hundred years every state's TR is past the table's 2475 years, and a
// VN beyond this is a typing error (1e308 would make TR infinite).
inline constexpr double VNMassima = 10000.0;

// Everything the user gives.
struct DatiSito {
    Ntc::Sito sito;                             // coordinates, datum, island group
    double VN = 50.0;                           // nominal life, years
    Ntc::ClasseUso classe = Ntc::ClasseUso::II; // class of use
    bool VRMinimo35 = false;                    // "VR minimo 35 anni"
    Ntc::CondizioniSpettro condizioni{Ntc::CategoriaSuolo::A, Ntc::Topografia::T1, 5.0};
    double q = 1.5;                                 // horizontal q of SLV and SLC
    double qSLD = 1.5;                              // horizontal q of SLD (1.5 at most is used)
    double qVerticale = Ntc::QVerticalePredefinito; // vertical q of SLD, SLV and SLC
    int intervalli = 20;                            // equal steps of the period grid, 1..32763
};

// One limit state, each step as computed.
struct StatoSito {
    Ntc::PeriodoRitorno periodo;
    Ntc::ParametriSito parametri; // its posizione left empty: CalcoloSito::posizione holds it
    Ntc::ParametriSpettro spettro;
    Ntc::Progetto progetto;
    Ntc::Spettro curve;
};

// A warning and the limit state it belongs to (none: the site's own).
struct AvvisoSito {
    std::optional<Ntc::StatoLimite> stato;
    Ntc::Avviso avviso;
};

struct CalcoloSito {
    DatiSito dati;
    Ntc::PosizioneSito posizione;
    std::array<StatoSito, 4> stati; // SLO, SLD, SLV, SLC

    const StatoSito &Stato(Ntc::StatoLimite stato) const { return stati[static_cast<std::size_t>(stato)]; }
    // The site's warnings first, then each state's in the order return
    // period, spectrum, design factors, curves.
    std::vector<AvvisoSito> Avvisi() const;
};

// A refused input, with the limit state whose factor was refused (a q of
// SLD is another box than the q of SLV and SLC).
struct RifiutoSito {
    Ntc::Rifiuto rifiuto;
    std::optional<Ntc::StatoLimite> stato;
};

// The four limit states of the site. Refuses the inputs in this order: VN
// and the class, the coordinates and the island group (and a site outside
// the grid with no group), the soil, topography and damping, the factors
// (SLD's q and the vertical q, then the q of SLV and SLC), the interval
// count. A q, a vertical q or a damping whose spectrum is not finite in
// single precision (a q of 1e-40 divides the plateau past 3.4e38 g) is
// refused with the code of its box, as a q of zero is.
Ntc::Result<CalcoloSito, RifiutoSito> CalcolaSito(const TabelleNtc &tabelle, const DatiSito &dati);

// The rule of an island group of Tabella 2: it takes the place of the grid
// only for a site outside the grid, and only on Italian territory, until the
// municipalities tell the islands themselves: a box around Italy and its
// islands, from Lampedusa (35,49 N) to the Vetta d'Italia (47,09 N) and from
// the western Alps (6,62 E) to Otranto (18,52 E), WGS84, with a margin of
// 0,05 degrees. The message for a group named for a site inside the grid or
// outside the box, or nullopt when the group may be used (or none is named).
// The coordinates are not checked here: CalcolaSito refuses them.
std::optional<QString> RifiutoGruppoIsole(const TabelleNtc &tabelle, const Ntc::Sito &sito);

// The message of a refusal: TestoRifiuto, naming SLD for its own q.
QString TestoRifiutoSito(const RifiutoSito &rifiuto, QChar decimale);
// "SLV: " before a state's warning, nothing before the site's.
QString TestoAvvisoSito(const AvvisoSito &avviso, QChar decimale);

} // namespace Brivona
