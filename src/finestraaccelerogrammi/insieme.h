// The set of records of the window "Accelerogrammi..." and its check as
// values: the target spectrum a window hands over, the records read, the
// user's choices, and what the check and the chart show. Periods in s,
// spectra in g (pseudo-acceleration, at the target's damping).
#pragma once

#include "accelerogrammi/intensita.h"
#include "accelerogrammi/verifica.h"
#include "ntc/periodoritorno.h"
#include "registrazioni/registrazione.h"
#include "sito/curventc.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Brivona {

struct CalcoloSito;
struct StatoSpettro;

// The elastic spectrum a set is checked against, as the window it comes
// from computes it now.
struct BersaglioVerifica {
    std::function<double(double)> se; // T s -> g, > 0 for 0 < T <= 4 s
    std::vector<double> spigoli;      // TB, TC, TD: kept among the check's periods
    Accelerogrammi::FamigliaStato famiglia = Accelerogrammi::FamigliaStato::Ultimo;
    double xi = 0.05;    // the damping, fraction of critical
    QString nome;        // in the legend: "Se SLV", "Se"
    QString descrizione; // in the report: the spectrum and its inputs
};

// The ordinance's elastic horizontal spectrum Se of the state at the damping
// (percent), described by the window's title line.
BersaglioVerifica BersaglioOrdinanza(const StatoSpettro &stato, double smorzamentoPercento,
                                     const QString &titolo);
// The site's elastic spectrum of the limit state, of the component the site
// window shows (horizontal unless asked: the vertical one for records or
// artificial histories of the vertical component). Its description carries
// decimale (the regional decimal character).
BersaglioVerifica BersaglioSito(const CalcoloSito &calcolo, Ntc::StatoLimite stato, QChar decimale,
                                Componente componente = Componente::Orizzontale);

struct RegistrazioneCaricata {
    QString file; // as chosen: the list and the report name it
    Registrazione registrazione;
    Accelerogrammi::Intensita intensita;
};

// What the user chose: the kind of histories, the range (the given T1-T2,
// otherwise from the structure's period T) and the scale; with coppie the
// records are taken two by two, in their order, as the two horizontal
// components of one history (one factor for both; the count rule counts
// histories), and an odd number of them is refused.
struct SceltaVerifica {
    Accelerogrammi::TipoStorie tipo = Accelerogrammi::TipoStorie::Naturali;
    bool coppie = false;
    // The analysis is of a geotechnical work: artificial histories are
    // refused (MsgOperaGeotecnicaFinestra).
    bool operaGeotecnica = false;
    std::optional<double> periodo;
    std::optional<Accelerogrammi::Intervallo> intervallo;
    Accelerogrammi::Scala scala;
};

inline constexpr char MsgOperaGeotecnicaFinestra[] =
    "Le storie artificiali non sono ammesse per l'analisi dinamica delle opere geotecniche (NTC 2018, "
    "§3.2.3.6): per un'opera geotecnica si usano storie registrate o simulate.";

struct RisultatoInsieme {
    // Not empty: the check could not be made, and why (no records, a range
    // refused, a record whose step is too long for the periods); the chart
    // still shows the target and the records it can.
    QString rifiuto;
    Accelerogrammi::Intervallo intervallo;
    std::optional<Accelerogrammi::EsitoVerifica> esito;
    // With the check: each record's spectrum scaled, at the check's periods.
    std::vector<std::vector<double>> spettriVerifica;
    // The chart: the periods (0, then from PeriodoMinimoGrafico to 4 s, even
    // in log T), each record's spectrum scaled by its factor, their mean;
    // the target on those periods and its corner periods.
    std::vector<double> periodiGrafico;
    std::vector<double> periodiBersaglio;
    std::vector<double> bersaglioGrafico;
    std::vector<std::vector<double>> spettriGrafico;
    std::vector<double> mediaGrafico;
    // The upsampling the check's periods needed, per record (1: none).
    std::vector<int> sovracampionamento;

    // The verdict in one line: the outcome with the worst point, or the
    // refusal.
    QString Verdetto() const;
};

inline constexpr double PeriodoMinimoGrafico = 0.05;
inline constexpr int PuntiGrafico = 100;

// The records and their spectra: a record's spectra are computed once for a
// set of periods and a damping and kept until either changes, so a change of
// the target that leaves the range alone costs no oscillator at all.
class InsiemeAccelerogrammi {
public:
    void Aggiungi(RegistrazioneCaricata registrazione);
    void Rimuovi(std::size_t indice);
    const std::vector<RegistrazioneCaricata> &Registrazioni() const noexcept { return m_registrazioni; }

    RisultatoInsieme Calcola(const BersaglioVerifica &bersaglio, const SceltaVerifica &scelta);

private:
    struct Spettro {
        std::vector<double> periodi;
        double xi = -1.0;
        std::vector<double> psa; // g
        int sovracampionamento = 1;
        QString rifiuto; // not empty: the oscillator refused the record, psa is empty
    };
    const Spettro &SpettroDi(std::size_t k, std::vector<Spettro> &cache, const std::vector<double> &periodi,
                             double xi);

    std::vector<RegistrazioneCaricata> m_registrazioni;
    std::vector<Spettro> m_verifica;
    std::vector<Spettro> m_grafico;
};

} // namespace Brivona
