// Artificial acceleration histories whose response spectra follow a target
// spectrum, for the dynamic analysis of structures.
//
// Each history is a stationary Gaussian signal, a sum of harmonics with
// independent random phases whose amplitudes come from a power spectral
// density consistent with the target, times an envelope (a rise from zero,
// a stationary part, a decay to zero). It is then corrected in turn: its
// Fourier amplitudes are scaled by the ratio of the target to its own
// pseudo-acceleration spectrum at the oscillator periods, the envelope is
// applied again, and a small correction, the envelope times a straight line
// in time, brings the velocity and the displacement at the end back to zero
// (so the baseline correction is inside the loop, and the spectrum checked
// is that of the history as written). The corrections stop when the
// history's spectrum lies within the band at every period, or at the
// iteration limit, which is then reported, never hidden.
//
// Reproducible: the phases come from a 64-bit Mersenne twister seeded from
// the seed and the history's number, read as raw bits (no library
// distribution), and FFTW plans without its processor-dependent SIMD
// kernels; the same inputs and seed give the same numbers on any machine
// running the same build.
//
// SI units: s, m/s^2, m/s, m; damping as a fraction of critical.
#pragma once

#include "accelerogrammi/intensita.h"
#include "esito/esito.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brivona::Artificiali {

// The default seed, shown with every set so that it can be made again.
inline constexpr std::uint64_t SemePredefinito = 20180117;

struct Inviluppo {
    double salita = 5.0;       // s, from zero (sin^2)
    double stazionaria = 10.0; // s, the stationary part
    double discesa = 10.0;     // s, to zero (cos^2)
    double Durata() const noexcept { return salita + stazionaria + discesa; }
};

// A band around the target, as fractions: the spectrum may lie between
// (1 - sotto) and (1 + sopra) times it.
struct Banda {
    double sotto = 0.10;
    double sopra = 0.30;
};

struct RichiestaGenerazione {
    int numero = 7;
    std::uint64_t seme = SemePredefinito;
    double passo = 0.005; // s
    Inviluppo inviluppo;
    // The oscillator periods the histories are corrected and checked at
    // (ascending, > 0), and the target pseudo-acceleration at each, m/s^2.
    std::vector<double> periodi;
    std::vector<double> bersaglio;
    double smorzamento = 0.05;
    Banda banda{0.10, 0.30};      // each history
    Banda bandaMedia{0.05, 0.10}; // the mean of the set
    int iterazioniMassime = 40;
};

struct StoriaGenerata {
    std::vector<double> accelerazione; // m/s^2, at t = i * passo
    std::vector<double> psa;           // its spectrum at the request's periods, m/s^2
    int iterazioni = 0;
    bool entroBanda = false;
    // The point of its spectrum farthest from the target (ratio psa / target
    // and the period), and the velocity and displacement left at the end.
    double rapportoPeggiore = 1.0;
    double periodoPeggiore = 0.0;
    double velocitaFinale = 0.0;
    double spostamentoFinale = 0.0;
    Accelerogrammi::Intensita intensita;
};

struct InsiemeGenerato {
    Banda banda, bandaMedia; // as asked
    std::vector<StoriaGenerata> storie;
    std::vector<double> media; // the mean spectrum at the request's periods
    bool storieEntroBanda = false;
    bool mediaEntroBanda = false;
    double rapportoMediaMinimo = 1.0, periodoMediaMinimo = 0.0;
    double rapportoMediaMassimo = 1.0, periodoMediaMassimo = 0.0;
    bool Riuscito() const noexcept { return storieEntroBanda && mediaEntroBanda; }
};

// A request the generator refuses (Rifiuto): an English sentence for the
// developer, no field named; the windows and the tool check their inputs
// before they ask.
using ErroreGenerazione = ErroreDi<std::string>;
using EsitoGenerazione = Esito<InsiemeGenerato, ErroreGenerazione>;

// Refuses, generating nothing, fewer than one history, a step or a
// duration not finite and > 0, periods not ascending and > 0, a target of
// another length or not finite and > 0, a damping outside the oscillator's
// range, a band not within [0, 1) below and >= 0 above, an iteration limit
// below 1, or a period range the record cannot resolve (the longest period
// longer than the history, the shortest needing more upsampling than the
// oscillator allows). Throws std::bad_alloc when FFTW finds no memory for
// its arrays or transforms.
EsitoGenerazione GeneraAccelerogrammi(const RichiestaGenerazione &richiesta);

// n periods spaced evenly in log T from da to a, both included.
std::vector<double> PeriodiLogaritmici(double da, double a, int n);

// The envelope's value at time t (0 before the start and after the end).
double ValoreInviluppo(const Inviluppo &inviluppo, double t) noexcept;

} // namespace Brivona::Artificiali
