/*
 * Judges a set of acceleration histories by comparing the mean of their scaled spectra with a
 * target spectrum, period by period. IntervalloVerifica settles the range of periods and
 * PeriodiVerifica spreads points over it. Verifica then expects the target and the record spectra
 * already evaluated at such points, in the same order. It works in sequence: factors per record,
 * one row per period with the running worst points, the count and duration rules, and last the
 * verdict text, which reads all of these. Nothing is kept between calls.
 */
#include "accelerogrammi/verifica.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

namespace Brivona::Accelerogrammi {

namespace {

// False for NaN and infinities as well as for zero and negatives, so a value that passes can be
// divided by and passed to std::log.
bool Positivo(double x) noexcept {
    return std::isfinite(x) && x > 0.0;
}

constexpr double DurataMinimaArtificiali = 25.0; // s

// The family of limit states changes the text only for artificial histories, the one case whose
// quoted rule spells out the range of periods.
std::string Regola(TipoStorie tipo, FamigliaStato famiglia) {
    switch (tipo) {
    case TipoStorie::Naturali:
        return "NTC 2018 §3.2.3.6 e §7.3.5, storie registrate: lo spettro medio non deve presentare uno "
               "scarto "
               "in difetto superiore al 10 % né in eccesso superiore al 30 % rispetto allo spettro elastico, "
               "in "
               "alcun punto dell'intervallo dei periodi di interesse.";
    case TipoStorie::Artificiali:
        return std::string(
                   "NTC 2018 §3.2.3.6, storie artificiali: l'ordinata spettrale media non deve presentare "
                   "uno scarto in difetto superiore al 10 % rispetto allo spettro elastico in alcun punto "
                   "dell'intervallo ") +
               (famiglia == FamigliaStato::Ultimo ? "0,15 s - max(2,0 s; 2T) (stati limite ultimi)"
                                                  : "0,15 s - 1,5T (stati limite di esercizio)") +
               "; ogni storia dura almeno 25 s, con una parte stazionaria di 10 s.";
    case TipoStorie::Simulate:
        return "NTC 2018 §3.2.3.6, storie simulate: lo spettro medio non deve presentare uno scarto in "
               "difetto "
               "superiore al 20 % rispetto allo spettro elastico in alcun punto dell'intervallo dei periodi "
               "di "
               "interesse.";
    }
    return {};
}

} // namespace

// The %g format drops trailing zeros and rounds: 2.0 gives "2", 0.5477 gives "0,548". With three
// digits, values from 1000 up turn to exponent form. The result is for messages only; comparisons
// use the unrounded numbers.
std::string NumeroTesto(double x, int cifre) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", cifre, x);
    std::string s(buffer);
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

// A range given explicitly wins: T is then neither used nor checked. The variant holds either the
// range or the refusal text for the user.
std::variant<Intervallo, std::string> IntervalloVerifica(FamigliaStato famiglia, std::optional<double> T,
                                                         std::optional<Intervallo> dato) {
    if (dato) {
        if (!Positivo(dato->T1) || !Positivo(dato->T2) || !(dato->T1 < dato->T2)) {
            return std::string("L'intervallo dei periodi deve essere T1,T2 con 0 < T1 < T2.");
        }
        if (dato->T2 > 4.0) {
            return std::string("L'intervallo dei periodi deve finire entro 4 s, dove lo spettro è definito.");
        }
        return *dato;
    }
    if (!T || !Positivo(*T)) {
        return std::string("Il periodo della struttura deve essere un numero maggiore di zero.");
    }
    // With T = 0.5 s the ultimate range ends at max(2.0, 1.0) = 2.0 s, the serviceability one at
    // 0.75 s.
    Intervallo i{0.15, famiglia == FamigliaStato::Ultimo ? std::max(2.0, 2.0 * *T) : 1.5 * *T};
    // Only the serviceability branch can end here, since the ultimate one reaches at least 2 s.
    // The relative margin absorbs rounding: at T = 0.1 s the product 1.5 T may land a hair above
    // 0.15, and would otherwise pass as a range of practically no width.
    if (i.T2 <= i.T1 * (1.0 + 1e-9)) {
        return std::string("Con T = ") + NumeroTesto(*T) +
               " s l'intervallo 0,15 s - 1,5T è vuoto: dare T1,T2 per lo stato di esercizio.";
    }
    if (i.T2 > 4.0) {
        return std::string("Con T = ") + NumeroTesto(*T) + " s l'intervallo finirebbe a " +
               NumeroTesto(i.T2) + " s, oltre i 4 s dove lo spettro è definito.";
    }
    return i;
}

std::vector<double> PeriodiVerifica(const Intervallo &intervallo, int punti) {
    // Fewer than two points would make the divisor punti - 1 below zero or null.
    punti = std::max(punti, 2);
    std::vector<double> periodi(static_cast<std::size_t>(punti));
    const double a = std::log(intervallo.T1);
    const double b = std::log(intervallo.T2);
    for (int k = 0; k < punti; ++k) {
        // Equal steps in the logarithm give a constant ratio between neighbours: three points from
        // 0.15 to 2 s have their middle at sqrt(0.15 * 2) = 0.548 s.
        periodi[std::size_t(k)] = std::exp(a + (b - a) * k / (punti - 1));
    }
    // The ends exactly as given.
    periodi.front() = intervallo.T1;
    periodi.back() = intervallo.T2;
    return periodi;
}

Esito<EsitoVerifica, ErroreVerifica> Verifica(const RichiestaVerifica &richiesta,
                                              const std::vector<double> &periodi,
                                              const std::vector<double> &bersaglio,
                                              const std::vector<std::vector<double>> &spettri,
                                              const std::vector<double> &durate) {
    const std::size_t m = periodi.size();
    const std::size_t n = spettri.size();
    const Scala &scala = richiesta.scala;
    assert(m > 0 && bersaglio.size() == m && durate.size() == n);
    assert(std::all_of(bersaglio.begin(), bersaglio.end(), Positivo));
    assert(Positivo(scala.massimo) && (scala.modo != Scala::Modo::Data || Positivo(scala.fattore)));
    assert(richiesta.storie.empty() || richiesta.storie.size() == n);
    // This must come before the factors, which divide by these values and take logarithms. The
    // refusal leaves no partial result.
    for (const auto &s : spettri) {
        assert(s.size() == m);
        if (!std::all_of(s.begin(), s.end(), Positivo)) {
            return ErroreVerifica::Rifiuto("verifica: spettro di una registrazione nullo o non finito");
        }
    }

    // Without a grouping each record gets its own index as history, so the code below needs no
    // separate case.
    std::vector<std::size_t> storia(n);
    for (std::size_t k = 0; k < n; ++k) {
        storia[k] = richiesta.storie.empty() ? k : richiesta.storie[k];
    }

    EsitoVerifica e;
    e.regola = Regola(richiesta.tipo, richiesta.famiglia);
    e.fattori.assign(n, 1.0);
    e.limitati.assign(n, false);
    for (std::size_t k = 0; k < n; ++k) {
        switch (scala.modo) {
        case Scala::Modo::Nessuna:
            break;
        case Scala::Modo::Data:
            e.fattori[k] = scala.fattore;
            break;
        case Scala::Modo::Automatica:
            if (richiesta.tipo == TipoStorie::Naturali) {
                // Over every component of the record's history.
                double somma = 0.0;
                // Counts the summed logarithms, m for each component, so that the mean covers all
                // components of the history.
                std::size_t termini = 0;
                for (std::size_t c = 0; c < n; ++c) {
                    if (storia[c] != storia[k]) {
                        continue;
                    }
                    for (std::size_t j = 0; j < m; ++j) {
                        // The exponential of the mean logarithm is the geometric mean of the
                        // ratios: with one period and two components at ratios 2 and 4.5, both get
                        // sqrt(9) = 3.
                        somma += std::log(bersaglio[j] / spettri[c][j]);
                    }
                    termini += m;
                }
                const double f = std::exp(somma / double(termini));
                e.fattori[k] = std::min(f, scala.massimo);
                // Tested on the factor before the cut; one exactly equal to the maximum is not
                // flagged.
                e.limitati[k] = f > scala.massimo;
            }
            break;
        }
    }
    // A sorted copy, because std::unique removes only adjacent duplicates and storia must keep the
    // order of the records. Six records grouped 0,0,1,1,2,2 count as three histories.
    std::vector<std::size_t> distinte = storia;
    std::sort(distinte.begin(), distinte.end());
    const std::size_t numeroStorie =
        std::size_t(std::unique(distinte.begin(), distinte.end()) - distinte.begin());
    if (scala.modo == Scala::Modo::Automatica && richiesta.tipo != TipoStorie::Naturali) {
        e.avvisi.push_back("Le storie artificiali e simulate non si scalano: fattore 1.");
    }
    for (std::size_t k = 0; k < n; ++k) {
        if (e.limitati[k]) {
            e.avvisi.push_back("Registrazione " + std::to_string(k + 1) +
                               ": il fattore di scala è limitato a " + NumeroTesto(scala.massimo) + ".");
        }
    }

    const double sotto = richiesta.tipo == TipoStorie::Simulate ? 0.8 : 0.9;
    const bool conMassimo = richiesta.tipo == TipoStorie::Naturali;
    e.righe.resize(m);
    // Starts true and is cleared by the first row out of bounds; an empty set never passes.
    e.spettroCompatibile = n > 0;
    for (std::size_t j = 0; j < m; ++j) {
        RigaVerifica &r = e.righe[j];
        r.T = periodi[j];
        r.bersaglio = bersaglio[j];
        double somma = 0.0;
        for (std::size_t k = 0; k < n; ++k) {
            // Scaling a record scales its spectrum in proportion, so the factor multiplies the
            // ordinate directly. Spectra of 2 and 5 with factors 1.5 and 1 average to (3 + 5) / 2
            // = 4.
            somma += e.fattori[k] * spettri[k][j];
        }
        r.media = n > 0 ? somma / double(n) : 0.0;
        r.rapporto = r.media / r.bersaglio;
        r.minimo = sotto * r.bersaglio;
        if (conMassimo) {
            r.massimo = 1.3 * r.bersaglio;
        }
        if (r.rapporto < sotto || (conMassimo && r.rapporto > 1.3)) {
            e.spettroCompatibile = false;
        }
        // The index starts at row 0 and only moves to rows already filled, so no unset ratio is
        // read. The strict comparison keeps the shortest period among ties when the periods
        // ascend.
        if (r.rapporto < e.righe[e.peggioreSotto].rapporto) {
            e.peggioreSotto = j;
        }
        if (r.rapporto > e.righe[e.peggioreSopra].rapporto) {
            e.peggioreSopra = j;
        }
    }

    e.numeroSufficiente = numeroStorie >= 3;
    const std::string quante = std::to_string(numeroStorie);
    if (numeroStorie < 3) {
        e.regolaNumero = "Servono almeno 3 storie (NTC 2018 §7.3.5): qui " + quante + ".";
    } else if (numeroStorie < 7) {
        e.regolaNumero =
            "Con " + quante +
            " storie si usano gli effetti più sfavorevoli; per usare gli effetti medi ne servono "
            "almeno 7 (NTC 2018 §7.3.5).";
    } else {
        e.regolaNumero =
            "Con " + quante + " storie (almeno 7) si possono usare gli effetti medi (NTC 2018 §7.3.5).";
    }
    // Durations are checked record by record, whatever the spectrum gave, so every short one gets
    // its own notice.
    if (richiesta.tipo == TipoStorie::Artificiali) {
        for (std::size_t k = 0; k < n; ++k) {
            if (durate[k] < DurataMinimaArtificiali) {
                e.durateSufficienti = false;
                e.avvisi.push_back("Registrazione " + std::to_string(k + 1) + ": dura " +
                                   NumeroTesto(durate[k]) +
                                   " s, meno dei 25 s richiesti alle storie artificiali.");
            }
        }
        e.avvisi.push_back("La parte stazionaria di 10 s delle storie artificiali non è verificata.");
    }
    e.compatibile = e.spettroCompatibile && e.numeroSufficiente && e.durateSufficienti;

    // Valid even for an empty set, because at least one period is required and so row 0 exists.
    const RigaVerifica &basso = e.righe[e.peggioreSotto];
    const RigaVerifica &alto = e.righe[e.peggioreSopra];
    const std::string da =
        NumeroTesto(richiesta.intervallo.T1) + " a " + NumeroTesto(richiesta.intervallo.T2) + " s";
    const std::string limiti =
        conMassimo ? "tra " + NumeroTesto(sotto) + " e 1,3 volte" : "almeno " + NumeroTesto(sotto) + " volte";
    const std::string punti = "il punto più basso è a T = " + NumeroTesto(basso.T) + " s (rapporto " +
                              NumeroTesto(basso.rapporto) + "), il più alto a T = " + NumeroTesto(alto.T) +
                              " s (rapporto " + NumeroTesto(alto.rapporto) + ")";
    if (n == 0) {
        e.verdetto = "Non compatibile: nessuna storia.";
    } else if (e.spettroCompatibile) {
        // Bounds met at every period may still open with "Non compatibile", when the count or the
        // durations fail. The reason is appended below, the count taking precedence if both do.
        e.verdetto = std::string(e.compatibile ? "Compatibile" : "Non compatibile") + ": da " + da +
                     " lo spettro medio è " + limiti + " lo spettro elastico; " + punti + ".";
        if (!e.numeroSufficiente) {
            e.verdetto += " " + e.regolaNumero;
        } else if (!e.durateSufficienti) {
            e.verdetto += " Una storia artificiale dura meno di 25 s.";
        }
    } else {
        // If both bounds are broken at different periods, the lower one is reported. Otherwise the
        // highest ratio must be the one over 1.3, as some row failed.
        const bool sottoFallito = basso.rapporto < sotto;
        const RigaVerifica &r = sottoFallito ? basso : alto;
        e.verdetto = "Non compatibile: a T = " + NumeroTesto(r.T) + " s lo spettro medio è " +
                     NumeroTesto(r.rapporto) + " volte lo spettro elastico, " +
                     (sottoFallito ? "sotto il minimo di " + NumeroTesto(sotto)
                                   : std::string("sopra il massimo di 1,3")) +
                     " (da " + da + " deve essere " + limiti + " lo spettro elastico); " + punti + ".";
    }
    return e;
}

} // namespace Brivona::Accelerogrammi
