/*
 * Builds the target spectra, from the ordinance or from a site, and checks a set of records
 * against them, returning plain values for the report and the chart. A target carries a function
 * of the period; Calcola samples it on a chart grid and on a check grid, takes each record's
 * spectra from SpettroDi and hands the check ones to A::Verifica. The factors that come back scale
 * both the check spectra and the chart curves. The records and the two spectrum caches are
 * parallel vectors, which Aggiungi and Rimuovi keep aligned by index. A refusal skips the check
 * but not the chart.
 */
#include "finestraaccelerogrammi/insieme.h"

#include "accelerogrammi/oscillatore.h"
#include "artificiali/generatore.h"
#include "engine/altrispettri.h"
#include "engine/statospettro.h"
#include "ntc/spettrontc.h"
#include "sito/calcolosito.h"
#include "sito/curventc.h"
#include "sito/testintc.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace Brivona {

namespace A = Accelerogrammi;

BersaglioVerifica BersaglioOrdinanza(const StatoSpettro &stato, double smorzamentoPercento,
                                     const QString &titolo) {
    // famiglia is not set here, so an ordinance target keeps the default Ultimo.
    BersaglioVerifica b;
    // The state is captured by value, so the function does not follow later changes of the
    // caller's state.
    b.se = [stato, smorzamentoPercento](double T) {
        return ValoreSpettro(stato, TipoSpettro::Elastico, T, smorzamentoPercento);
    };
    b.spigoli = {stato.TB, stato.TC, stato.TD};
    // ValoreSpettro takes the damping in percent, the oscillators take a fraction: 5 becomes 0.05.
    b.xi = smorzamentoPercento / 100.0;
    b.nome = QStringLiteral("Se");
    b.descrizione = QStringLiteral("Se elastico orizzontale dell'Ordinanza 3274, smorzamento ") +
                    QString::fromStdString(A::NumeroTesto(smorzamentoPercento, 4)) + QStringLiteral(" % - ") +
                    titolo;
    return b;
}

BersaglioVerifica BersaglioSito(const CalcoloSito &calcolo, Ntc::StatoLimite stato, QChar decimale,
                                Componente componente) {
    BersaglioVerifica b;
    // A copy, because the lambda below may be called after calcolo has been recomputed or
    // destroyed.
    const Ntc::ParametriSpettro p = calcolo.Stato(stato).spettro;
    const bool verticale = componente == Componente::Verticale;
    b.se = [p, verticale](double T) {
        return verticale ? Ntc::Sve(p, T) : Ntc::Se(p, T);
    };
    // The vertical spectrum has its own corner periods; using the horizontal ones would put the
    // extra check periods away from its kinks.
    b.spigoli = verticale ? std::vector<double>{p.verticale.TB, p.verticale.TC, p.verticale.TD}
                          : std::vector<double>{p.TB, p.TC, p.TD};
    // SLV and SLC count as ultimate, any other state as serviceability; Calcola passes this family
    // both to the choice of the range and to the check.
    b.famiglia = stato == Ntc::StatoLimite::SLV || stato == Ntc::StatoLimite::SLC
                     ? A::FamigliaStato::Ultimo
                     : A::FamigliaStato::Esercizio;
    b.xi = p.condizioni.smorzamento / 100.0;
    b.nome = (verticale ? QStringLiteral("Sve ") : QStringLiteral("Se ")) + NomeStatoLimite(stato);
    b.descrizione = TitoloSpettroNtc(calcolo, SceltaCurva{stato, componente, true}, decimale);
    return b;
}

QString RisultatoInsieme::Verdetto() const {
    // The refusal comes first because both can be set: a check that succeeded keeps its esito even
    // when a chart spectrum was refused afterwards. With neither, the text is empty.
    if (!rifiuto.isEmpty()) {
        return rifiuto;
    }
    return esito ? QString::fromStdString(esito->verdetto) : QString();
}

void InsiemeAccelerogrammi::Aggiungi(RegistrazioneCaricata registrazione) {
    m_registrazioni.push_back(std::move(registrazione));
    // The new cache entries start with xi = -1, which matches no real damping, so the first
    // SpettroDi call computes them.
    m_verifica.emplace_back();
    m_grafico.emplace_back();
}

void InsiemeAccelerogrammi::Rimuovi(std::size_t indice) {
    // An index past the end is ignored.
    if (indice >= m_registrazioni.size()) {
        return;
    }
    const auto d = std::ptrdiff_t(indice);
    // The same position goes from all three vectors, so each cached spectrum stays with its
    // record: removing 1 from 0, 1, 2 moves 2 to 1 everywhere.
    m_registrazioni.erase(m_registrazioni.begin() + d);
    m_verifica.erase(m_verifica.begin() + d);
    m_grafico.erase(m_grafico.begin() + d);
}

// Returns the entry of record k in the given cache, recomputing it only when the periods or the
// damping differ. The reference points into the cache: a later call for the same k may overwrite
// it, and adding or removing a record may invalidate it.
const InsiemeAccelerogrammi::Spettro &InsiemeAccelerogrammi::SpettroDi(std::size_t k,
                                                                       std::vector<Spettro> &cache,
                                                                       const std::vector<double> &periodi,
                                                                       double xi) {
    Spettro &s = cache[k];
    // Exact comparison is enough: unchanged inputs give the same bits, and any difference only
    // costs a recomputation.
    if (s.xi != xi || s.periodi != periodi) {
        const Registrazione &r = m_registrazioni[k].registrazione;
        const A::EsitoSpettri calcolati = A::CalcolaSpettri(r.accelerazione, r.dt, periodi, xi);
        // The key is stored before the outcome is looked at, so a refusal is cached too and is not
        // recomputed at every call.
        s.periodi = periodi;
        s.xi = xi;
        if (!calcolati.ok()) {
            // A step too long for the shortest period: the reader takes any.
            s.psa.clear();
            s.sovracampionamento = 1;
            s.rifiuto = QLatin1Char('\'') + m_registrazioni[k].file + QStringLiteral("': ") +
                        QString::fromStdString(calcolati.error().messaggio) + QLatin1Char('.');
            return s;
        }
        // The entry may still hold a refusal from its previous periods or damping.
        s.rifiuto.clear();
        s.psa = calcolati.value().psa;
        // From the units of A::G to g, those of the target, so that the two can be compared.
        for (double &v : s.psa) {
            v /= A::G;
        }
        s.sovracampionamento = calcolati.value().SovracampionamentoMassimo();
    }
    return s;
}

// Fills the chart's target first, then tries the check, then scales and averages the chart curves.
// The target and the curves that can be computed are thus present even when the check is refused.
RisultatoInsieme InsiemeAccelerogrammi::Calcola(const BersaglioVerifica &bersaglio,
                                                const SceltaVerifica &scelta) {
    RisultatoInsieme r;
    // Zero is added by hand, since a logarithmic grid cannot contain it.
    r.periodiGrafico.push_back(0.0);
    const std::vector<double> logaritmici =
        Artificiali::PeriodiLogaritmici(PeriodoMinimoGrafico, 4.0, PuntiGrafico);
    r.periodiGrafico.insert(r.periodiGrafico.end(), logaritmici.begin(), logaritmici.end());
    // The corners go into a separate list: the records' curves and their mean are matched by index
    // to periodiGrafico, which must stay the plain grid.
    r.periodiBersaglio = r.periodiGrafico;
    for (const double s : bersaglio.spigoli) {
        // Only corners inside the chart are added; a TD of 4.5 s is left out.
        if (s > 0.0 && s < 4.0) {
            r.periodiBersaglio.push_back(s);
        }
    }
    std::sort(r.periodiBersaglio.begin(), r.periodiBersaglio.end());
    // The first period is 0, so se is called there as well.
    for (const double T : r.periodiBersaglio) {
        r.bersaglioGrafico.push_back(bersaglio.se(T));
    }
    const std::size_t n = m_registrazioni.size();
    // Factors of 1 remain if the check is not made, and the chart then shows the records unscaled.
    std::vector<double> fattori(n, 1.0);

    // A given range wins over the structure's period, which is passed only without one. The result
    // holds either the range or the text of the refusal.
    const auto intervallo = A::IntervalloVerifica(
        bersaglio.famiglia, scelta.intervallo ? std::nullopt : scelta.periodo, scelta.intervallo);
    if (const auto *e = std::get_if<std::string>(&intervallo)) {
        r.rifiuto = QString::fromStdString(*e);
    } else if (scelta.operaGeotecnica && scelta.tipo == A::TipoStorie::Artificiali) {
        r.intervallo = std::get<A::Intervallo>(intervallo);
        r.rifiuto = QString::fromUtf8(MsgOperaGeotecnicaFinestra);
    } else if (scelta.coppie && n % 2 != 0) {
        r.intervallo = std::get<A::Intervallo>(intervallo);
        r.rifiuto = QStringLiteral("Con le componenti a coppie le registrazioni vanno a due a due (le due "
                                   "componenti orizzontali di ogni registrazione): qui sono ") +
                    QString::number(n) + QLatin1Char('.');
    } else if (n == 0) {
        r.intervallo = std::get<A::Intervallo>(intervallo);
        r.rifiuto =
            QStringLiteral("Nessuna registrazione: aggiungerne almeno 3 (almeno 7 per usare la risposta "
                           "media).");
    } else {
        r.intervallo = std::get<A::Intervallo>(intervallo);
        std::vector<double> periodi = A::PeriodiVerifica(r.intervallo, 100);
        // The corners within the range, unless one falls on a period of the
        // grid (the ordinance's are single precision: 0.15f is not 0.15).
        for (const double s : bersaglio.spigoli) {
            // The tolerance is relative: 0.15f differs from 0.15 by about 6e-9, well under 1.5e-7,
            // so it counts as already there. Corners added in earlier turns are in periodi too, so
            // two equal corners go in once.
            const bool vicino = std::any_of(periodi.begin(), periodi.end(),
                                            [s](double t) { return std::fabs(t - s) <= 1e-6 * t; });
            if (s > r.intervallo.T1 && s < r.intervallo.T2 && !vicino) {
                periodi.push_back(s);
            }
        }
        std::sort(periodi.begin(), periodi.end());
        std::vector<double> se;
        se.reserve(periodi.size());
        for (const double T : periodi) {
            se.push_back(bersaglio.se(T));
        }
        std::vector<std::vector<double>> spettri;
        std::vector<double> durate;
        for (std::size_t k = 0; k < n; ++k) {
            // The check and the chart use different periods, hence two caches; with a single one
            // each would throw out the other's spectra at every call.
            const Spettro &s = SpettroDi(k, m_verifica, periodi, bersaglio.xi);
            if (!s.rifiuto.isEmpty()) {
                // One refused record stops the whole check, and the vectors filled so far cover
                // only the records before it.
                r.rifiuto = s.rifiuto;
                break;
            }
            // A copy, since the factors are applied to it below and the cache must stay unscaled
            // for the next scale.
            spettri.push_back(s.psa);
            r.sovracampionamento.push_back(s.sovracampionamento);
            durate.push_back(m_registrazioni[k].intensita.lunghezza);
        }
        if (r.rifiuto.isEmpty()) {
            A::RichiestaVerifica richiesta;
            richiesta.tipo = scelta.tipo;
            richiesta.famiglia = bersaglio.famiglia;
            richiesta.intervallo = r.intervallo;
            richiesta.scala = scelta.scala;
            if (scelta.coppie) {
                for (std::size_t k = 0; k < n; ++k) {
                    // Records 0 and 1 belong to history 0, 2 and 3 to history 1. Without pairs
                    // storie stays empty.
                    richiesta.storie.push_back(k / 2);
                }
            }
            auto verifica = A::Verifica(richiesta, periodi, se, spettri, durate);
            if (verifica.ok()) {
                r.esito = std::move(verifica).value();
                fattori = r.esito->fattori;
                for (std::size_t k = 0; k < n; ++k) {
                    for (double &v : spettri[k]) {
                        v *= fattori[k];
                    }
                }
                r.spettriVerifica = std::move(spettri);
            } else {
                r.rifiuto =
                    QStringLiteral("Lo spettro di risposta di una registrazione è nullo nell'intervallo: una "
                                   "registrazione senza accelerazioni non si verifica.");
            }
        }
    }
    r.mediaGrafico.assign(r.periodiGrafico.size(), 0.0);
    bool mediaCompleta = n > 0;
    for (std::size_t k = 0; k < n; ++k) {
        // This loop also runs after a refusal, with whatever factors are in place.
        const Spettro &grafico = SpettroDi(k, m_grafico, r.periodiGrafico, bersaglio.xi);
        if (!grafico.rifiuto.isEmpty()) {
            // The record is listed without its curve, and the mean of the
            // others is not the set's.
            mediaCompleta = false;
            if (r.rifiuto.isEmpty()) {
                r.rifiuto = grafico.rifiuto;
            }
        }
        // For a refused record this copy is empty: it adds nothing to the mean, and its empty
        // curve keeps spettriGrafico aligned with the records.
        std::vector<double> s = grafico.psa;
        for (std::size_t j = 0; j < s.size(); ++j) {
            s[j] *= fattori[k];
            // Each record adds its share: with two records, 0.2 g and 0.4 g give 0.1 + 0.2 = 0.3
            // g.
            r.mediaGrafico[j] += s[j] / double(n);
        }
        r.spettriGrafico.push_back(std::move(s));
    }
    if (!mediaCompleta) {
        r.mediaGrafico.clear();
    }
    return r;
}

} // namespace Brivona
