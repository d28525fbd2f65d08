/*
 * Computes the seismic action of a site for the four limit states and words its refusals and
 * warnings. CalcolaSito runs in passes over the states: return periods, then one position shared
 * by them, then parameters and elastic spectra, design factors and curves. Each pass reads what
 * the earlier ones stored in CalcoloSito, so their order cannot change freely. The first refusal
 * ends the calculation and leaves no partial result; TestoRifiutoSito then turns it into a
 * message.
 */
#include "sito/calcolosito.h"

#include "sito/testintc.h"

#include <cfloat>
#include <cmath>

namespace Brivona {

namespace {

// An ordinate the table, the chart and every file can hold: finite, and
// within single precision, which the value table and the chart use.
bool OrdinataScrivibile(double v) noexcept {
    return std::isfinite(v) && std::fabs(v) <= double(FLT_MAX);
}

// The spectra's largest ordinates: at T = 0 and on the plateau from TB.
bool SpettroElasticoFinito(const Ntc::ParametriSpettro &p) noexcept {
    return OrdinataScrivibile(Ntc::Se(p, 0.0)) && OrdinataScrivibile(Ntc::Se(p, p.TB)) &&
           OrdinataScrivibile(Ntc::Sve(p, 0.0)) && OrdinataScrivibile(Ntc::Sve(p, p.verticale.TB));
}

bool ProgettoOrizzontaleFinito(const Ntc::ParametriSpettro &p, const Ntc::Progetto &progetto) noexcept {
    return OrdinataScrivibile(Ntc::Sd(p, progetto, 0.0)) && OrdinataScrivibile(Ntc::Sd(p, progetto, p.TB));
}

// The vertical spectrum has its own corner periods, so its plateau is tested at verticale.TB and
// not at the horizontal TB.
bool ProgettoVerticaleFinito(const Ntc::ParametriSpettro &p, const Ntc::Progetto &progetto) noexcept {
    return OrdinataScrivibile(Ntc::Sdv(p, progetto, 0.0)) &&
           OrdinataScrivibile(Ntc::Sdv(p, progetto, p.verticale.TB));
}

} // namespace

// Nothing is merged: a warning raised by three states appears three times, each with its state.
// The site's own carry nullopt, which TestoAvvisoSito writes without a prefix.
std::vector<AvvisoSito> CalcoloSito::Avvisi() const {
    std::vector<AvvisoSito> avvisi;
    for (const Ntc::Avviso &a : posizione.avvisi) {
        avvisi.push_back({std::nullopt, a});
    }
    for (const Ntc::StatoLimite stato : StatiLimite) {
        const StatoSito &s = Stato(stato);
        for (const auto *elenco :
             {&s.periodo.avvisi, &s.spettro.avvisi, &s.progetto.avvisi, &s.curve.avvisi}) {
            for (const Ntc::Avviso &a : *elenco) {
                avvisi.push_back({stato, a});
            }
        }
    }
    return avvisi;
}

// Each pass covers all the states before the next begins, so which refusal comes out depends on
// the input at fault and not on the state: a bad class is reported before bad coordinates,
// whichever state is computed first.
Ntc::Result<CalcoloSito, RifiutoSito> CalcolaSito(const TabelleNtc &tabelle, const DatiSito &dati) {
    const auto rifiuta = [](const Ntc::Rifiuto &r, std::optional<Ntc::StatoLimite> stato = std::nullopt) {
        return RifiutoSito{r, stato};
    };
    CalcoloSito calcolo;
    calcolo.dati = dati;
    for (const Ntc::StatoLimite stato : StatiLimite) {
        auto periodo = Ntc::CalcolaPeriodoRitorno({dati.VN, dati.classe, stato, dati.VRMinimo35});
        if (!periodo) {
            return rifiuta(periodo.error());
        }
        // The enumerator's value is the array index, here and in CalcoloSito::Stato, so the
        // enumeration must stay in step with the order of stati.
        calcolo.stati[static_cast<std::size_t>(stato)].periodo = std::move(periodo).value();
    }
    // The position does not depend on the return period, so it is found once and reused for the
    // four interpolations below.
    auto posizione = Ntc::LocalizzaSito(tabelle.reticolo, dati.sito);
    if (!posizione) {
        return rifiuta(posizione.error());
    }
    calcolo.posizione = std::move(posizione).value();

    for (const Ntc::StatoLimite stato : StatiLimite) {
        StatoSito &s = calcolo.stati[static_cast<std::size_t>(stato)];
        // TR comes from the first pass; the position and the tables are the same for every state,
        // so TR alone makes the states' parameters differ here.
        auto parametri =
            Ntc::InterpolaParametri(tabelle.reticolo, tabelle.isole, calcolo.posizione, s.periodo.TR);
        if (!parametri) {
            return rifiuta(parametri.error());
        }
        s.parametri = std::move(parametri).value();
        // The position is the calculation's own; each state needs only its
        // values.
        s.parametri.posizione = {};
        auto spettro = Ntc::CalcolaParametriSpettro(s.parametri.valori, dati.condizioni);
        if (!spettro) {
            return rifiuta(spettro.error());
        }
        s.spettro = std::move(spettro).value();
        // CalcolaParametriSpettro can accept a damping whose ordinates still overflow, so the
        // spectrum itself is tested. This must come before the factors, which divide it: otherwise
        // an overflow due to damping would be blamed on q.
        if (!SpettroElasticoFinito(s.spettro)) {
            return rifiuta({Ntc::CodiceRifiuto::Smorzamento, dati.condizioni.smorzamento});
        }
    }
    // The factors: SLD's own q first, so that a refusal names its box.
    for (const Ntc::StatoLimite stato :
         {Ntc::StatoLimite::SLD, Ntc::StatoLimite::SLV, Ntc::StatoLimite::SLC, Ntc::StatoLimite::SLO}) {
        StatoSito &s = calcolo.stati[static_cast<std::size_t>(stato)];
        // SLV, SLC and SLO are all given dati.q; only SLD reads its own box.
        const double q = stato == Ntc::StatoLimite::SLD ? dati.qSLD : dati.q;
        auto progetto = Ntc::CalcolaProgetto({stato, q, dati.qVerticale});
        if (!progetto) {
            // The state is attached only when SLD's horizontal q is at fault. A vertical q refused
            // during the SLD pass stays without a state, because one qVerticale serves all of
            // them.
            const bool propria =
                progetto.error().codice == Ntc::CodiceRifiuto::FattoreQ && stato == Ntc::StatoLimite::SLD;
            return rifiuta(progetto.error(), propria ? std::optional(stato) : std::nullopt);
        }
        s.progetto = std::move(progetto).value();
        // A q so small that the spectrum it divides overflows is refused
        // like a q of zero, with its own box's message.
        if (!ProgettoOrizzontaleFinito(s.spettro, s.progetto)) {
            return rifiuta({Ntc::CodiceRifiuto::FattoreQ, q},
                           stato == Ntc::StatoLimite::SLD ? std::optional(stato) : std::nullopt);
        }
        if (!ProgettoVerticaleFinito(s.spettro, s.progetto)) {
            return rifiuta({Ntc::CodiceRifiuto::FattoreQVerticale, dati.qVerticale});
        }
    }
    // The curves have a loop of their own so that a bad interval count is reported only once the
    // factors of every state have been accepted.
    for (const Ntc::StatoLimite stato : StatiLimite) {
        StatoSito &s = calcolo.stati[static_cast<std::size_t>(stato)];
        auto curve = Ntc::CurveSpettro(s.spettro, s.progetto, dati.intervalli);
        if (!curve) {
            return rifiuta(curve.error());
        }
        s.curve = std::move(curve).value();
    }
    return calcolo;
}

// With no group, invalid coordinates or another datum there is nothing to judge, and nullopt
// leaves any refusal to CalcolaSito. The datum test also keeps ConvertiDatum to the two datums
// handled here. The box is tried before the grid, so a site abroad gets the message about the
// territory.
std::optional<QString> RifiutoGruppoIsole(const TabelleNtc &tabelle, const Ntc::Sito &sito) {
    if (!sito.gruppoIsole || !Ntc::CoordinateValide(sito.coordinate) ||
        (sito.datum != Ntc::Datum::WGS84 && sito.datum != Ntc::Datum::ED50)) {
        return std::nullopt;
    }
    const Ntc::Coordinate wgs84 = Ntc::ConvertiDatum(sito.coordinate, sito.datum, Ntc::Datum::WGS84);
    // The limits already include the margin: 35.49 - 0.05 = 35.44 and 47.09 + 0.05 = 47.14 for
    // latitude. Negating the whole test makes a NaN count as outside, since every comparison with
    // it is false.
    if (!(wgs84.latitudine >= 35.44 && wgs84.latitudine <= 47.14 && wgs84.longitudine >= 6.57 &&
          wgs84.longitudine <= 18.57)) {
        return QStringLiteral("Il gruppo di isole della Tabella 2 vale solo per un sito su un'isola "
                              "italiana: il sito è fuori dal territorio italiano.");
    }
    // The group is removed from a copy so that LocalizzaSito has only the grid to rely on: success
    // then means that the grid holds the site, and failure that the group is needed.
    Ntc::Sito nelReticolo = sito;
    nelReticolo.gruppoIsole.reset();
    if (Ntc::LocalizzaSito(tabelle.reticolo, nelReticolo)) {
        return QStringLiteral("Il gruppo di isole della Tabella 2 vale solo per un sito fuori dal "
                              "reticolo di riferimento: questo sito è dentro il reticolo, che ne dà i "
                              "valori.");
    }
    return std::nullopt;
}

QString TestoRifiutoSito(const RifiutoSito &rifiuto, QChar decimale) {
    // An empty optional never equals a value, so a refusal without a state falls through to the
    // general text.
    if (rifiuto.stato == Ntc::StatoLimite::SLD && rifiuto.rifiuto.codice == Ntc::CodiceRifiuto::FattoreQ) {
        return QStringLiteral("Il fattore di struttura q per SLD deve essere un numero maggiore di zero.");
    }
    return TestoRifiuto(rifiuto.rifiuto, decimale);
}

QString TestoAvvisoSito(const AvvisoSito &avviso, QChar decimale) {
    const QString testo = TestoAvviso(avviso.avviso, decimale);
    return avviso.stato ? NomeStatoLimite(*avviso.stato) + QStringLiteral(": ") + testo : testo;
}

} // namespace Brivona
