#include "artificiali/generatore.h"

#include "accelerogrammi/fftw.h"
#include "accelerogrammi/oscillatore.h"
#include "accelerogrammi/sovracampionamento.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>
#include <optional>
#include <random>

namespace Brivona::Artificiali {

namespace {

// The peak factor of an oscillator's response to stationary noise, for the
// first guess of the spectral density only: the corrections set the level.
constexpr double FattoreDiPicco = 2.5;

// r2c and c2r transforms of one length, planned once for every history.
class Trasformata {
public:
    explicit Trasformata(int n)
        : m_n(n), m_tempo(Accelerogrammi::AllocaFftw<double>(static_cast<std::size_t>(n))),
          m_frequenze(Accelerogrammi::AllocaFftw<fftw_complex>(static_cast<std::size_t>(n / 2 + 1))),
          m_avanti(fftw_plan_dft_r2c_1d(n, m_tempo.get(), m_frequenze.get(), Opzioni)),
          m_indietro(fftw_plan_dft_c2r_1d(n, m_frequenze.get(), m_tempo.get(), Opzioni)) {
        // FFTW_ESTIMATE plans without measuring: it fails only for want of
        // memory.
        if (!m_avanti || !m_indietro) {
            throw std::bad_alloc();
        }
    }

    int n() const noexcept { return m_n; }
    int Righe() const noexcept { return m_n / 2 + 1; }
    double *tempo() noexcept { return m_tempo.get(); }
    fftw_complex *frequenze() noexcept { return m_frequenze.get(); }
    void Avanti() { fftw_execute(m_avanti.get()); }
    // In place of the unnormalised inverse: the time signal itself.
    void Indietro() {
        fftw_execute(m_indietro.get());
        for (int i = 0; i < m_n; ++i) {
            m_tempo[std::size_t(i)] /= m_n;
        }
    }

private:
    // Without the SIMD kernels, whose choice depends on the processor,
    // the same build gives the same bits on every machine.
    static constexpr unsigned Opzioni = FFTW_ESTIMATE | FFTW_NO_SIMD;

    int m_n;
    Accelerogrammi::ArrayFftw<double> m_tempo;
    Accelerogrammi::ArrayFftw<fftw_complex> m_frequenze;
    Accelerogrammi::Piano m_avanti;
    Accelerogrammi::Piano m_indietro;
};

std::uint64_t SplitMix(std::uint64_t x) noexcept {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Uniform in [0, 1) from the generator's raw 64 bits.
double Uniforme(std::mt19937_64 &generatore) {
    return static_cast<double>(generatore() >> 11) * 0x1.0p-53;
}

// A function of the period known at ascending periods, read at any
// frequency: linear in log T between them, the end values beyond.
class FunzionePeriodo {
public:
    FunzionePeriodo(const std::vector<double> &periodi, const std::vector<double> &valori)
        : m_logT(periodi.size()), m_valori(valori) {
        std::transform(periodi.begin(), periodi.end(), m_logT.begin(), [](double t) { return std::log(t); });
    }
    double AllaFrequenza(double f) const {
        const double x = -std::log(f);
        if (x <= m_logT.front()) {
            return m_valori.front();
        }
        if (x >= m_logT.back()) {
            return m_valori.back();
        }
        const auto dopo = std::upper_bound(m_logT.begin(), m_logT.end(), x);
        const auto j = static_cast<std::size_t>(dopo - m_logT.begin());
        const double s = (x - m_logT[j - 1]) / (m_logT[j] - m_logT[j - 1]);
        return m_valori[j - 1] + s * (m_valori[j] - m_valori[j - 1]);
    }

private:
    std::vector<double> m_logT;
    std::vector<double> m_valori;
};

// Velocity and displacement at the end, by the trapezoidal rule from rest,
// as the intensity measures integrate them.
std::pair<double, double> FineIntegrata(const std::vector<double> &a, double dt) {
    double v = 0.0;
    double d = 0.0;
    for (std::size_t i = 1; i < a.size(); ++i) {
        const double vPrima = v;
        v += 0.5 * dt * (a[i - 1] + a[i]);
        d += 0.5 * dt * (vPrima + v);
    }
    return {v, d};
}

// Brings the velocity and displacement at the end to zero by taking off
// alpha * e(t) + beta * e(t) * t / durata, e the envelope: the correction is
// zero where the history is, and of the longest periods only. The two
// factors solve the discrete integrals exactly.
void CorreggiLineaDiBase(std::vector<double> &a, const std::vector<double> &inviluppo, double dt) {
    const std::size_t n = a.size();
    std::vector<double> b1 = inviluppo;
    std::vector<double> b2(n);
    for (std::size_t i = 0; i < n; ++i) {
        b2[i] = inviluppo[i] * static_cast<double>(i) / static_cast<double>(n - 1);
    }
    const auto [v, d] = FineIntegrata(a, dt);
    const auto [v1, d1] = FineIntegrata(b1, dt);
    const auto [v2, d2] = FineIntegrata(b2, dt);
    const double det = v1 * d2 - v2 * d1;
    if (det == 0.0) {
        return;
    }
    const double alfa = (v * d2 - v2 * d) / det;
    const double beta = (v1 * d - v * d1) / det;
    for (std::size_t i = 0; i < n; ++i) {
        a[i] -= alfa * b1[i] + beta * b2[i];
    }
}

// Passes in the frequency domain before the wavelets.
constexpr int PassiInFrequenza = 8;
// At most this many periods are corrected by wavelets in one pass, at least
// this many periods of the grid apart (wavelets of close periods whose peaks
// fall close together are nearly the same signal).
constexpr std::size_t OndineMassime = 30;
constexpr std::size_t DistanzaOndine = 3;

// The tapered cosine whose peak response of the oscillator of period T
// falls at tPicco: cos(w'(t - tPicco + dt)) exp(-((t - tPicco + dt) / g)^2),
// w' the damped frequency, g = 1,178 f^-0,93 s the width, dt the shift that
// puts the response's peak at tPicco.
std::vector<double> Ondina(double periodo, double xi, double tPicco, double passo, std::size_t n) {
    const double f = 1.0 / periodo;
    const double wd = 2.0 * std::numbers::pi * f * std::sqrt(1.0 - xi * xi);
    const double larghezza = 1.178 * std::pow(f, -0.93);
    const double spostamento = std::atan(std::sqrt(1.0 - xi * xi) / xi) / wd;
    std::vector<double> w(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) * passo - tPicco + spostamento;
        const double e = s / larghezza;
        if (e * e < 40.0) {
            w[i] = std::cos(wd * s) * std::exp(-e * e);
        }
    }
    return w;
}

// The oscillator's displacement at sample fine under the excitation w
// (linear between samples), from rest at sample inizio.
double SpostamentoAlPicco(const std::vector<double> &w, std::size_t inizio, std::size_t fine,
                          const Accelerogrammi::Coefficienti &c) {
    double u = 0.0;
    double v = 0.0;
    for (std::size_t i = inizio; i < fine; ++i) {
        c.Passo(u, v, w[i], w[i + 1]);
    }
    return u;
}

// Solves A x = b by Gaussian elimination with partial pivoting; false when
// A is singular.
bool Risolvi(std::vector<std::vector<double>> A, std::vector<double> &b) {
    const std::size_t n = b.size();
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t perno = c;
        for (std::size_t r = c + 1; r < n; ++r) {
            if (std::fabs(A[r][c]) > std::fabs(A[perno][c])) {
                perno = r;
            }
        }
        if (std::fabs(A[perno][c]) < 1e-300) {
            return false;
        }
        std::swap(A[c], A[perno]);
        std::swap(b[c], b[perno]);
        for (std::size_t r = c + 1; r < n; ++r) {
            const double m = A[r][c] / A[c][c];
            for (std::size_t k = c; k < n; ++k) {
                A[r][k] -= m * A[c][k];
            }
            b[r] -= m * b[c];
        }
    }
    for (std::size_t c = n; c-- > 0;) {
        for (std::size_t k = c + 1; k < n; ++k) {
            b[c] -= A[c][k] * b[k];
        }
        b[c] /= A[c][c];
    }
    return true;
}

struct Scarto {
    double minimo = 1.0, periodoMinimo = 0.0;
    double massimo = 1.0, periodoMassimo = 0.0;
    bool Entro(const Banda &b) const noexcept { return minimo >= 1.0 - b.sotto && massimo <= 1.0 + b.sopra; }
};

// How far a spectrum is out of a band: the sum of the squares of how far
// each period's log(psa / target) lies outside it.
double Distanza(const std::vector<double> &psa, const RichiestaGenerazione &r, const Banda &b) {
    const double sotto = std::log(1.0 - b.sotto);
    const double sopra = std::log(1.0 + b.sopra);
    double d = 0.0;
    for (std::size_t j = 0; j < psa.size(); ++j) {
        const double q = std::log(psa[j] / r.bersaglio[j]);
        const double fuori = q < sotto ? sotto - q : q > sopra ? q - sopra : 0.0;
        d += fuori * fuori;
    }
    return d;
}

Scarto Confronta(const std::vector<double> &psa, const RichiestaGenerazione &r) {
    Scarto s;
    s.minimo = s.massimo = psa.front() / r.bersaglio.front();
    s.periodoMinimo = s.periodoMassimo = r.periodi.front();
    for (std::size_t j = 1; j < psa.size(); ++j) {
        const double q = psa[j] / r.bersaglio[j];
        if (q < s.minimo) {
            s.minimo = q;
            s.periodoMinimo = r.periodi[j];
        }
        if (q > s.massimo) {
            s.massimo = q;
            s.periodoMassimo = r.periodi[j];
        }
    }
    return s;
}

// One pass of wavelets: at the periods farthest out of the band (at most
// OndineMassime, every other one of neighbours), the oscillator's peak
// response is moved to the target's by a sum of wavelets, one per period,
// whose amounts solve the linear system of each wavelet's effect on each
// oscillator at the time of its peak.
void CorreggiConOndine(std::vector<double> &a, const std::vector<double> &maschera,
                       const std::vector<double> &psa, const RichiestaGenerazione &r, const Banda &obiettivo,
                       double passoRelativo) {
    std::vector<std::size_t> fuori;
    for (std::size_t j = 0; j < psa.size(); ++j) {
        const double q = psa[j] / r.bersaglio[j];
        // The short periods are the frequency domain's: on the record's own
        // step their response is too coarse to aim a wavelet.
        if ((q < 1.0 - obiettivo.sotto || q > 1.0 + obiettivo.sopra) &&
            r.periodi[j] >= Accelerogrammi::PassiPerPeriodo * r.passo) {
            fuori.push_back(j);
        }
    }
    // The worst first, each at least two periods from those taken.
    std::sort(fuori.begin(), fuori.end(), [&](std::size_t x, std::size_t y) {
        return std::fabs(std::log(psa[x] / r.bersaglio[x])) > std::fabs(std::log(psa[y] / r.bersaglio[y]));
    });
    std::vector<std::size_t> scelti;
    for (const std::size_t j : fuori) {
        if (scelti.size() >= OndineMassime) {
            break;
        }
        if (std::none_of(scelti.begin(), scelti.end(),
                         [j](std::size_t s) { return (s > j ? s - j : j - s) < DistanzaOndine; })) {
            scelti.push_back(j);
        }
    }
    if (scelti.empty()) {
        return;
    }
    const std::size_t m = scelti.size();
    const std::size_t n = a.size();
    std::vector<std::size_t> istante(m);
    std::vector<double> delta(m);
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t j = scelti[i];
        const std::vector<double> u =
            Accelerogrammi::RispostaNelTempo(a, r.passo, r.periodi[j], r.smorzamento).u;
        std::size_t picco = 0;
        for (std::size_t k = 1; k < n; ++k) {
            if (std::fabs(u[k]) > std::fabs(u[picco])) {
                picco = k;
            }
        }
        istante[i] = picco;
        const double w = 2.0 * std::numbers::pi / r.periodi[j];
        // The change of the signed displacement at the peak that makes its
        // size the target's.
        delta[i] = (u[picco] >= 0.0 ? 1.0 : -1.0) * (r.bersaglio[j] - psa[j]) / (w * w);
    }
    std::vector<Accelerogrammi::Coefficienti> coefficienti(m);
    for (std::size_t i = 0; i < m; ++i) {
        coefficienti[i] = Accelerogrammi::CoefficientiPasso(r.periodi[scelti[i]], r.smorzamento, r.passo);
    }
    std::vector<std::vector<double>> ondine(m);
    std::vector<std::vector<double>> effetto(m, std::vector<double>(m));
    for (std::size_t k = 0; k < m; ++k) {
        ondine[k] = Ondina(r.periodi[scelti[k]], r.smorzamento, static_cast<double>(istante[k]) * r.passo,
                           r.passo, n);
        for (std::size_t i = 0; i < n; ++i) {
            ondine[k][i] *= maschera[i];
        }
        // The wavelet is zero before its first non-zero sample: each
        // oscillator starts there from rest and runs to its own peak time.
        const auto primo = static_cast<std::size_t>(
            std::find_if(ondine[k].begin(), ondine[k].end(), [](double x) { return x != 0.0; }) -
            ondine[k].begin());
        for (std::size_t i = 0; i < m; ++i) {
            effetto[i][k] = SpostamentoAlPicco(ondine[k], primo, istante[i], coefficienti[i]);
        }
    }
    // The normal equations with a little Tikhonov damping: the system of
    // the wavelets' effects is often near singular.
    std::vector<std::vector<double>> normali(m, std::vector<double>(m, 0.0));
    std::vector<double> termini(m, 0.0);
    double traccia = 0.0;
    for (std::size_t i = 0; i < m; ++i) {
        for (std::size_t k = 0; k < m; ++k) {
            for (std::size_t l = 0; l < m; ++l) {
                normali[i][k] += effetto[l][i] * effetto[l][k];
            }
        }
        for (std::size_t l = 0; l < m; ++l) {
            termini[i] += effetto[l][i] * delta[l];
        }
        traccia += normali[i][i];
    }
    for (std::size_t i = 0; i < m; ++i) {
        normali[i][i] += 1e-4 * traccia / static_cast<double>(m);
    }
    if (!Risolvi(normali, termini)) {
        return;
    }
    for (std::size_t k = 0; k < m; ++k) {
        for (std::size_t i = 0; i < n; ++i) {
            a[i] += passoRelativo * termini[k] * ondine[k][i];
        }
    }
}

// Why the request cannot be generated, nothing when it can.
std::optional<ErroreGenerazione> Controlla(const RichiestaGenerazione &r) {
    const auto finito = [](double x) {
        return std::isfinite(x);
    };
    if (r.numero < 1) {
        return ErroreGenerazione::Rifiuto("at least one history");
    }
    if (!finito(r.passo) || r.passo <= 0.0 || !finito(r.inviluppo.Durata()) || r.inviluppo.salita < 0.0 ||
        r.inviluppo.stazionaria < 0.0 || r.inviluppo.discesa < 0.0 || r.inviluppo.Durata() <= 0.0) {
        return ErroreGenerazione::Rifiuto("step and durations must be finite, the step and the total > 0");
    }
    if (r.periodi.empty() || r.bersaglio.size() != r.periodi.size()) {
        return ErroreGenerazione::Rifiuto("one target value per period");
    }
    for (std::size_t j = 0; j < r.periodi.size(); ++j) {
        if (!finito(r.periodi[j]) || r.periodi[j] <= 0.0 || (j > 0 && r.periodi[j] <= r.periodi[j - 1]) ||
            !finito(r.bersaglio[j]) || r.bersaglio[j] <= 0.0) {
            return ErroreGenerazione::Rifiuto("periods ascending and > 0, targets finite and > 0");
        }
    }
    if (r.periodi.back() >= r.inviluppo.Durata()) {
        return ErroreGenerazione::Rifiuto("the longest period must be shorter than the history");
    }
    const int fattore = Accelerogrammi::FattoreSovracampionamento(r.periodi.front(), r.passo);
    const double campioni = std::round(r.inviluppo.Durata() / r.passo) + 1.0;
    if (fattore > Accelerogrammi::FattoreSovracampionamentoMassimo ||
        (campioni - 1.0) * fattore + 1.0 > double(Accelerogrammi::CampioniSovracampionatiMassimi)) {
        return ErroreGenerazione::Rifiuto(
            "the shortest period needs more upsampling than the oscillator allows");
    }
    if (!(r.smorzamento >= Accelerogrammi::SmorzamentoMinimo &&
          r.smorzamento <= Accelerogrammi::SmorzamentoMassimo)) {
        return ErroreGenerazione::Rifiuto("damping out of range");
    }
    for (const Banda &b : {r.banda, r.bandaMedia}) {
        if (!(b.sotto >= 0.0 && b.sotto < 1.0 && b.sopra >= 0.0 && finito(b.sopra))) {
            return ErroreGenerazione::Rifiuto("band out of range");
        }
    }
    if (r.iterazioniMassime < 1) {
        return ErroreGenerazione::Rifiuto("at least one iteration");
    }
    return std::nullopt;
}

} // namespace

double ValoreInviluppo(const Inviluppo &e, double t) noexcept {
    const double fine = e.Durata();
    if (t <= 0.0 || t >= fine) {
        return 0.0;
    }
    if (t < e.salita) {
        const double s = std::sin(0.5 * std::numbers::pi * t / e.salita);
        return s * s;
    }
    const double inizioDiscesa = e.salita + e.stazionaria;
    if (t <= inizioDiscesa) {
        return 1.0;
    }
    const double c = std::cos(0.5 * std::numbers::pi * (t - inizioDiscesa) / e.discesa);
    return c * c;
}

std::vector<double> PeriodiLogaritmici(double da, double a, int n) {
    std::vector<double> periodi(static_cast<std::size_t>(std::max(n, 1)));
    if (n <= 1) {
        periodi.front() = da;
        return periodi;
    }
    const double passo = std::log(a / da) / (n - 1);
    for (int i = 0; i < n; ++i) {
        periodi[static_cast<std::size_t>(i)] = da * std::exp(passo * i);
    }
    periodi.back() = a;
    return periodi;
}

EsitoGenerazione GeneraAccelerogrammi(const RichiestaGenerazione &r) {
    if (auto rifiuto = Controlla(r)) {
        return std::move(*rifiuto);
    }
    const int campioni = static_cast<int>(std::lround(r.inviluppo.Durata() / r.passo)) + 1;
    std::vector<double> inviluppo(static_cast<std::size_t>(campioni));
    for (int i = 0; i < campioni; ++i) {
        inviluppo[static_cast<std::size_t>(i)] = ValoreInviluppo(r.inviluppo, i * r.passo);
    }
    const int lunghezzaFft = campioni;
    Trasformata fft(lunghezzaFft);
    // Every history has this length: its spectrum's upsampling is planned
    // once for the set.
    Accelerogrammi::Sovracampionatore sovracampionatore;
    // The wavelets are shaped by the envelope's fourth root: zero at the
    // ends like the envelope, but wide enough in the rise and decay that a
    // long period's wavelet keeps the effect it is aimed for.
    std::vector<double> maschera(inviluppo.size());
    for (std::size_t i = 0; i < maschera.size(); ++i) {
        maschera[i] = std::pow(inviluppo[i], 0.25);
    }
    const double df = 1.0 / (lunghezzaFft * r.passo);
    const FunzionePeriodo bersaglio(r.periodi, r.bersaglio);
    const double fMinima = 1.0 / r.periodi.back();

    // The first guess: the one-sided density G(w) = 4 xi Sa^2 / (pi r^2 w)
    // of an oscillator driven by stationary noise, as harmonic amplitudes
    // A = sqrt(2 G dw); below the longest period the amplitudes fall off
    // with f^2, so that the history carries no drift the spectrum does not
    // ask for.
    std::vector<double> ampiezze(static_cast<std::size_t>(fft.Righe()), 0.0);
    for (int k = 1; k < fft.Righe(); ++k) {
        const double f = k * df;
        const double w = 2.0 * std::numbers::pi * f;
        const double sa = bersaglio.AllaFrequenza(f);
        const double g =
            4.0 * r.smorzamento * sa * sa / (std::numbers::pi * FattoreDiPicco * FattoreDiPicco * w);
        double a = std::sqrt(2.0 * g * 2.0 * std::numbers::pi * df);
        if (f < fMinima) {
            a *= (f / fMinima) * (f / fMinima);
        }
        ampiezze[static_cast<std::size_t>(k)] = a;
    }
    if (lunghezzaFft % 2 == 0) {
        ampiezze.back() = 0.0; // Nyquist
    }
    // Each history stops once it is within the narrower of the two bands on
    // each side: then the mean is within the mean's band as well.
    const Banda obiettivo{std::min(r.banda.sotto, r.bandaMedia.sotto),
                          std::min(r.banda.sopra, r.bandaMedia.sopra)};

    InsiemeGenerato insieme;
    insieme.banda = r.banda;
    insieme.bandaMedia = r.bandaMedia;
    insieme.media.assign(r.periodi.size(), 0.0);
    for (int h = 0; h < r.numero; ++h) {
        std::mt19937_64 generatore(SplitMix(r.seme ^ SplitMix(static_cast<std::uint64_t>(h) + 1)));
        fftw_complex *X = fft.frequenze();
        X[0][0] = X[0][1] = 0.0;
        for (int k = 1; k < fft.Righe(); ++k) {
            const double fase = 2.0 * std::numbers::pi * Uniforme(generatore);
            const double modulo = ampiezze[static_cast<std::size_t>(k)] * lunghezzaFft / 2.0;
            X[k][0] = modulo * std::cos(fase);
            X[k][1] = modulo * std::sin(fase);
        }
        StoriaGenerata storia;
        std::vector<double> a(static_cast<std::size_t>(campioni));
        // X stays the spectrum of the stationary signal: each pass corrects
        // it and applies the envelope once to the signal it gives.
        std::vector<double> reale(static_cast<std::size_t>(fft.Righe()));
        std::vector<double> immaginaria(static_cast<std::size_t>(fft.Righe()));
        for (int k = 0; k < fft.Righe(); ++k) {
            reale[static_cast<std::size_t>(k)] = X[k][0];
            immaginaria[static_cast<std::size_t>(k)] = X[k][1];
        }
        // First the frequency domain, which brings the whole spectrum near
        // the target; then wavelets in time, which reach the periods the
        // Fourier amplitudes of a short history cannot settle by
        // themselves (the long ones, where one oscillator's band is
        // narrower than the spacing of the transform's frequencies).
        const int passiInFrequenza = std::min(r.iterazioniMassime, PassiInFrequenza);
        std::vector<double> precedente;
        double passoOndine = 0.7;
        for (int iterazione = 0;; ++iterazione) {
            if (iterazione <= passiInFrequenza) {
                for (int k = 0; k < fft.Righe(); ++k) {
                    X[k][0] = reale[static_cast<std::size_t>(k)];
                    X[k][1] = immaginaria[static_cast<std::size_t>(k)];
                }
                fft.Indietro();
                for (int i = 0; i < campioni; ++i) {
                    a[static_cast<std::size_t>(i)] = fft.tempo()[i] * inviluppo[static_cast<std::size_t>(i)];
                }
            }
            CorreggiLineaDiBase(a, inviluppo, r.passo);
            // The request is checked: the oscillator takes it.
            std::vector<double> psa =
                Accelerogrammi::CalcolaSpettri(a, r.passo, r.periodi, r.smorzamento, &sovracampionatore)
                    .value()
                    .psa;
            if (iterazione > passiInFrequenza) {
                // A pass of wavelets that takes the spectrum farther from the
                // target is undone and tried again with half the amounts.
                if (Distanza(psa, r, obiettivo) > Distanza(storia.psa, r, obiettivo)) {
                    a = precedente;
                    psa = storia.psa;
                    passoOndine *= 0.5;
                } else {
                    passoOndine = std::min(1.0, passoOndine * 1.5);
                }
            }
            storia.psa = std::move(psa);
            const Scarto scarto = Confronta(storia.psa, r);
            storia.iterazioni = iterazione;
            if (scarto.Entro(obiettivo) || iterazione >= r.iterazioniMassime || passoOndine < 1.0 / 64.0) {
                break;
            }
            if (iterazione < passiInFrequenza) {
                // Every Fourier amplitude of the stationary signal times the
                // ratio of the target to the spectrum at its frequency.
                std::vector<double> rapporti(r.periodi.size());
                for (std::size_t j = 0; j < rapporti.size(); ++j) {
                    rapporti[j] = r.bersaglio[j] / storia.psa[j];
                }
                const FunzionePeriodo rapporto(r.periodi, rapporti);
                for (int k = 1; k < fft.Righe(); ++k) {
                    const double q = rapporto.AllaFrequenza(k * df);
                    reale[static_cast<std::size_t>(k)] *= q;
                    immaginaria[static_cast<std::size_t>(k)] *= q;
                }
            } else {
                precedente = a;
                CorreggiConOndine(a, maschera, storia.psa, r, obiettivo, passoOndine);
            }
        }
        const Scarto scarto = Confronta(storia.psa, r);
        storia.entroBanda = scarto.Entro(r.banda);
        const bool sotto = 1.0 - scarto.minimo >= scarto.massimo - 1.0;
        storia.rapportoPeggiore = sotto ? scarto.minimo : scarto.massimo;
        storia.periodoPeggiore = sotto ? scarto.periodoMinimo : scarto.periodoMassimo;
        const auto [v, d] = FineIntegrata(a, r.passo);
        storia.velocitaFinale = v;
        storia.spostamentoFinale = d;
        storia.intensita = Accelerogrammi::CalcolaIntensita(a, r.passo);
        for (std::size_t j = 0; j < insieme.media.size(); ++j) {
            insieme.media[j] += storia.psa[j] / r.numero;
        }
        storia.accelerazione = std::move(a);
        insieme.storie.push_back(std::move(storia));
    }
    const Scarto media = Confronta(insieme.media, r);
    insieme.rapportoMediaMinimo = media.minimo;
    insieme.periodoMediaMinimo = media.periodoMinimo;
    insieme.rapportoMediaMassimo = media.massimo;
    insieme.periodoMediaMassimo = media.periodoMassimo;
    insieme.mediaEntroBanda = media.Entro(r.bandaMedia);
    insieme.storieEntroBanda = std::all_of(insieme.storie.begin(), insieme.storie.end(),
                                           [](const StoriaGenerata &s) { return s.entroBanda; });
    return insieme;
}

} // namespace Brivona::Artificiali
