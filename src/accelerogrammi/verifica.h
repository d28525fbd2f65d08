// The code's check of a set of acceleration histories against the elastic
// spectrum of a site and limit state (NTC 2018 §3.2.3.6, §7.3.5): the
// range of periods, the scale factors of recorded histories, the set's
// mean spectrum and its ratio to the target at every period of the range,
// the worst points and the verdict, in Italian words with the rule quoted.
// Periods in s; spectra in any one unit (the ratio is what is checked).
#pragma once

#include "esito/esito.h"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Brivona::Accelerogrammi {

enum class TipoStorie { Naturali, Artificiali, Simulate };
// SLV and SLC against SLO and SLD: the range from T differs.
enum class FamigliaStato { Ultimo, Esercizio };

struct Intervallo {
    double T1 = 0.0, T2 = 0.0; // s, 0 < T1 < T2
};

// The range of the check. Given T1-T2 it is taken as it is; from the
// structure's fundamental period T it is 0,15 s to the larger of 2,0 s and
// 2T for the ultimate states, 0,15 s to 1,5T for the serviceability ones,
// as the code sets it for artificial histories; the code names no range
// from T for recorded and simulated ones, and this one is used for them
// too. Refused (the message): T not a number > 0; T1, T2 not numbers with
// 0 < T1 < T2; T2 over 4 s (the spectra are defined up to 4 s); 1,5T not
// over 0,15 s.
std::variant<Intervallo, std::string> IntervalloVerifica(FamigliaStato famiglia, std::optional<double> T,
                                                         std::optional<Intervallo> dato);

// The periods the check reads: punti (at least 2) evenly spaced in log T
// from T1 to T2, both included.
std::vector<double> PeriodiVerifica(const Intervallo &intervallo, int punti = 100);

struct Scala {
    // Automatica: for recorded histories, each record's factor is
    // exp(mean of ln(target / spectrum)) over the periods of the check (the
    // least squares of the log ratio), at most `massimo`; artificial and
    // simulated histories are not scaled. Nessuna: factor 1. Data: the
    // factor `fattore` for every record, of any kind.
    enum class Modo { Automatica, Nessuna, Data } modo = Modo::Automatica;
    double fattore = 1.0;
    double massimo = 4.0;
};

struct RichiestaVerifica {
    TipoStorie tipo = TipoStorie::Naturali;
    FamigliaStato famiglia = FamigliaStato::Ultimo;
    Intervallo intervallo;
    Scala scala;
    // The history each record belongs to (its two horizontal components
    // share one), one entry per record; empty: each record a history of its
    // own. The histories' components share one automatic factor, the least
    // squares over all of them, and the count rule counts histories.
    std::vector<std::size_t> storie;
};

struct RigaVerifica {
    double T = 0.0;
    double bersaglio = 0.0;        // the elastic spectrum
    double media = 0.0;            // the mean of the scaled records' spectra
    double rapporto = 0.0;         // media / bersaglio
    double minimo = 0.0;           // the lower bound: 0,9 or 0,8 times the target
    std::optional<double> massimo; // the upper bound, 1,3 times the target (recorded histories only)
};

struct EsitoVerifica {
    std::vector<double> fattori; // one per record, as applied
    std::vector<bool> limitati;  // the automatic factor was over the maximum and was cut to it
    std::vector<RigaVerifica> righe;
    std::size_t peggioreSotto = 0;   // the row of the lowest ratio
    std::size_t peggioreSopra = 0;   // the row of the highest ratio
    bool spettroCompatibile = false; // the mean within the bounds at every row
    bool numeroSufficiente = false;  // at least 3 histories
    bool durateSufficienti = true;   // artificial histories: each at least 25 s long
    bool compatibile = false;        // all three
    std::string regola;              // the rule, quoted
    std::string regolaNumero;        // the count rule as it applies to this set
    std::string verdetto;            // one paragraph: the outcome with the worst point
    std::vector<std::string> avvisi;
};

// spettri[k][j]: record k's spectrum (unscaled, pseudo-acceleration, at the
// damping of the target) at periodi[j]; bersaglio[j] the elastic spectrum
// there; durate[k] the record's length in s. Refused, checking nothing: a
// record's spectrum value not a finite number > 0 (a record without
// accelerations); the message is for the developer, the callers say it in
// their own words. Required (asserted: the callers build them so): at least
// one period, the sizes in agreement (storie too, when given), the target
// finite and > 0, the factors (given and maximum) finite and > 0.
using ErroreVerifica = ErroreDi<std::string>;
Esito<EsitoVerifica, ErroreVerifica> Verifica(const RichiestaVerifica &richiesta,
                                              const std::vector<double> &periodi,
                                              const std::vector<double> &bersaglio,
                                              const std::vector<std::vector<double>> &spettri,
                                              const std::vector<double> &durate);

// A number as the verdict writes it: up to `cifre` significant digits,
// decimal comma.
std::string NumeroTesto(double x, int cifre = 3);

} // namespace Brivona::Accelerogrammi
