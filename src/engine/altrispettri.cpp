#include "engine/altrispettri.h"

#include "engine/validazione.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace Brivona {

namespace {

// One row per spectrum of the four-branch shape. The plateau is
// coefficiente * ag * S * amplificazione, where amplificazione is picco * eta,
// or picco / q for a design spectrum; the whole ordinate is then divided by
// divisore and kept at least minimo * ag.
struct Regola {
    TipoSpettro tipo;
    double coefficiente;
    double picco;
    double q;        // 0: the plateau follows eta instead
    double divisore; // 2.5 for the damage limitation state
    double minimo;
    bool verticale; // S = 1 and the vertical corner periods
};

constexpr Regola Regole[] = {
    {TipoSpettro::Elastico, 1.0, 2.5, 0.0, 1.0, 0.0, false},
    {TipoSpettro::ElasticoVerticale, 0.9, 3.0, 0.0, 1.0, 0.0, true},
    {TipoSpettro::ProgettoVerticale, 0.9, 3.0, FattoreQVerticale, 1.0, 0.2, true},
    {TipoSpettro::SldOrizzontale, 1.0, 2.5, 0.0, 2.5, 0.0, false},
    {TipoSpettro::SldVerticale, 0.9, 3.0, 0.0, 2.5, 0.0, true},
};

const Regola &RegolaDi(TipoSpettro tipo) noexcept {
    // The displacement spectrum is built on the elastic one.
    const TipoSpettro base = tipo == TipoSpettro::Spostamento ? TipoSpettro::Elastico : tipo;
    const Regola *regola = std::find_if(std::begin(Regole), std::end(Regole),
                                        [base](const Regola &riga) { return riga.tipo == base; });
    assert(regola != std::end(Regole));
    return *regola;
}

double Rami(const Regola &regola, const StatoSpettro &stato, double T, double eta) noexcept {
    const double ag = stato.ag;
    const double S = regola.verticale ? 1.0 : double(stato.S);
    const double TB = regola.verticale ? TBVerticale : double(stato.TB);
    const double TC = regola.verticale ? TCVerticale : double(stato.TC);
    const double TD = regola.verticale ? TDVerticale : double(stato.TD);
    const double amplificazione = regola.q > 0.0 ? regola.picco / regola.q : regola.picco * eta;
    // ag * S is exact in double (two floats); so is the coefficient 1.
    const double agS = regola.coefficiente * (ag * S);
    double valore;
    if (T < TB) {
        valore = agS * (1.0 + T / TB * (amplificazione - 1.0));
    } else {
        const double plateau = agS * amplificazione;
        if (T < TC) {
            valore = plateau;
        } else if (T < TD) {
            valore = plateau * (TC / T);
        } else {
            valore = plateau * (TC * TD / (T * T));
        }
    }
    valore /= regola.divisore;
    return std::max(valore, regola.minimo * ag);
}

// Without the checks: callers check once per call, a grid included.
double Valore(const StatoSpettro &stato, TipoSpettro tipo, double T, double eta) noexcept {
    if (tipo == TipoSpettro::Progetto) {
        return SpettroSd(stato, static_cast<float>(T));
    }
    const double valore = Rami(RegolaDi(tipo), stato, T, eta);
    if (tipo == TipoSpettro::Spostamento) {
        const double r = T / (2.0 * std::numbers::pi);
        return valore * (r * r) * AccelerazioneGravita;
    }
    return valore;
}

} // namespace

bool SmorzamentoValido(double xi) noexcept {
    // Written so that NaN fails both comparisons.
    return xi >= SmorzamentoMinimo && xi <= SmorzamentoMassimo;
}

double FattoreEta(double xi) noexcept {
    return std::max(std::sqrt(10.0 / (5.0 + xi)), 0.55);
}

double ValoreSpettro(const StatoSpettro &stato, TipoSpettro tipo, double T, double xi) {
    assert(SmorzamentoValido(xi) && (tipo != TipoSpettro::Progetto || FattoreQValido(stato.q)));
    return Valore(stato, tipo, T, FattoreEta(xi));
}

std::vector<double> ValoriSpettro(const StatoSpettro &stato, TipoSpettro tipo, double xi) {
    assert(SmorzamentoValido(xi) && (tipo != TipoSpettro::Progetto || FattoreQValido(stato.q)));
    const double eta = FattoreEta(xi);
    const std::size_t n =
        stato.NumPunti <= 0 ? 0 : std::min(static_cast<std::size_t>(stato.NumPunti), stato.vT.size());
    std::vector<double> valori(n);
    for (std::size_t i = 0; i < n; ++i) {
        valori[i] = Valore(stato, tipo, stato.vT[i], eta);
    }
    return valori;
}

} // namespace Brivona
