// The linear damped oscillator under a ground acceleration, by the exact
// solution for an excitation linear between samples (Nigam and Jennings):
//     u'' + 2 xi w u' + w^2 u = -ag(t),  w = 2 pi / T,
// u the displacement relative to the ground. Every value is in SI units:
// time and periods in s, accelerations in m/s^2, velocities in m/s,
// displacements in m; the damping xi is a fraction of critical (0.05 for
// 5 %). Double precision throughout.
//
// This header is a stable interface: the response spectra of the tool and
// of the record check, and the generator of artificial records, build on it.
#pragma once

#include "esito/esito.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Brivona::Accelerogrammi {

class Sovracampionatore;

// The damping range the spectra are computed for, fraction of critical.
inline constexpr double SmorzamentoMinimo = 0.005;
inline constexpr double SmorzamentoMassimo = 0.30;
// A period shorter than this many time steps is computed on the record
// upsampled by band-limited interpolation (see Spettri). The recurrence
// takes the record as a polyline, which passes a sine at the oscillator's
// own frequency attenuated by sinc^2(dt / T): 3,3 % at ten steps per
// period, 0,8 % at twenty.
inline constexpr int PassiPerPeriodo = 20;
// The upsampling is bounded, so that a period far shorter than the step
// cannot ask for more memory than there is: at most this factor, and at
// most this many samples in the upsampled record.
inline constexpr int FattoreSovracampionamentoMassimo = 64;
inline constexpr std::size_t CampioniSovracampionatiMassimi = std::size_t(1) << 23;

// The state after one step of length dt from (u, v), under an excitation
// going linearly from ag0 to ag1 over the step:
//     u1 = a11 u + a12 v + b11 ag0 + b12 ag1
//     v1 = a21 u + a22 v + b21 ag0 + b22 ag1
// Exact for that excitation, up to rounding, for any dt > 0, any period
// T > 0 and any 0 <= xi < 1.
struct Coefficienti {
    double a11 = 0.0, a12 = 0.0, a21 = 0.0, a22 = 0.0;
    double b11 = 0.0, b12 = 0.0, b21 = 0.0, b22 = 0.0;

    // One step of the map above, (u, v) taken to (u1, v1).
    void Passo(double &u, double &v, double ag0, double ag1) const noexcept {
        const double u1 = a11 * u + a12 * v + b11 * ag0 + b12 * ag1;
        v = a21 * u + a22 * v + b21 * ag0 + b22 * ag1;
        u = u1;
    }
};

// Requires T and dt finite numbers > 0 and xi within [0, 1) (asserted: the
// callers pass a request they have checked).
Coefficienti CoefficientiPasso(double periodo, double xi, double dt);

// The response at every sample of the record: u[i], v[i] relative
// displacement and velocity, assoluta[i] the absolute acceleration
// u'' + ag = -(2 xi w v + w^2 u), at t = i dt. The record is the
// excitation linear between its samples; from u0, v0 at t = 0.
struct StoriaRisposta {
    std::vector<double> u, v, assoluta;
};

// Requires what CoefficientiPasso does, and a record of at least one sample.
StoriaRisposta RispostaNelTempo(const std::vector<double> &accelerazione, double dt, double periodo,
                                double xi, double u0 = 0.0, double v0 = 0.0);

// The response spectra of one record at the given periods, from rest, over
// the record's length (the free vibration after its last sample is not
// followed):
//   sd  = max |u|                 relative displacement, m
//   psv = w sd                    pseudo-velocity, m/s
//   psa = w^2 sd                  pseudo-acceleration, m/s^2 (the code's Se
//                                 is a pseudo-acceleration)
//   sa  = max |u'' + ag|          absolute acceleration, m/s^2
// At T = 0 (a rigid oscillator) sd = psv = 0 and psa = sa = max |ag|.
// Where T < PassiPerPeriodo * dt the record is first upsampled by an
// integer power of two (Sovracampiona) so that T >= PassiPerPeriodo * dt';
// sovracampionamento[k] is the factor used at periodi[k] (1: the record as
// it is).
struct Spettri {
    std::vector<double> periodi;
    std::vector<double> sd, psv, psa, sa;
    std::vector<int> sovracampionamento;

    int SovracampionamentoMassimo() const noexcept;
};

// A refusal, in Italian for the user (luogo empty: the caller names the
// record), computing nothing.
using ErroreSpettri = ErroreDi<std::string>;
using EsitoSpettri = Esito<Spettri, ErroreSpettri>;

// Refuses an empty record, dt not a finite number > 0, a period not finite
// or < 0, xi outside [SmorzamentoMinimo, SmorzamentoMassimo], a record value
// not finite, or a period that would need more upsampling than
// FattoreSovracampionamentoMassimo or CampioniSovracampionatiMassimi allow.
// With sovracampionatore the upsampling uses its transforms, planned once
// for every call on records of one length.
EsitoSpettri CalcolaSpettri(const std::vector<double> &accelerazione, double dt,
                            const std::vector<double> &periodi, double xi,
                            Sovracampionatore *sovracampionatore = nullptr);

// The upsampling factor a period needs on a record of step dt: the
// smallest power of two k with T >= PassiPerPeriodo * dt / k; 1 for T = 0.
int FattoreSovracampionamento(double periodo, double dt) noexcept;

} // namespace Brivona::Accelerogrammi
