/*
 * Turns a calculated state into curves for tables and files. One constant table, indexed by the
 * spectrum type, supplies names, titles and whether damping matters. A curve starts from a copy of
 * the state whose grid has gained the corner periods of its spectrum, then takes Sd from the
 * stored ordinates or evaluates the other spectra at each period. Corner periods are handled as
 * floats throughout, so that they compare equal to the grid points they became.
 */
#include "formati/curveordinanza.h"

#include "engine/griglia.h"
#include "engine/validazione.h"
#include "formati/formatisolutori.h"
#include "numtext/formato.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <limits>

namespace Brivona {

namespace {

struct Descrizione {
    TipoSpettro tipo;
    const char *nome;
    const char *titolo;
    const char *descrizione;
    bool smorzato; // depends on the damping
};

// The position of a row is the numeric value of its type, because Di indexes the table directly;
// rows must follow the order of the enumeration.
constexpr std::array<Descrizione, 7> Descrizioni{{
    {TipoSpettro::Progetto, "Sd", "Progetto orizzontale SLU Sd", "spettro di progetto SLU", false},
    {TipoSpettro::Elastico, "Se", "Elastico orizzontale Se", "spettro elastico orizzontale", true},
    {TipoSpettro::ElasticoVerticale, "Sve", "Elastico verticale Sve", "spettro elastico verticale", true},
    {TipoSpettro::ProgettoVerticale, "Sdv", "Progetto verticale SLU Sdv", "spettro di progetto verticale SLU",
     false},
    {TipoSpettro::SldOrizzontale, "SdSLD", "SLD orizzontale", "spettro SLD orizzontale", true},
    {TipoSpettro::SldVerticale, "SdvSLD", "SLD verticale", "spettro SLD verticale", true},
    {TipoSpettro::Spostamento, "SDe", "Spostamento elastico SDe", "spettro elastico in spostamento", true},
}};

// Every spectrum has its row, at the place of its value.
constexpr bool OgniTipoAlSuoPosto() {
    for (std::size_t k = 0; k < Descrizioni.size(); ++k) {
        if (Descrizioni[k].tipo != static_cast<TipoSpettro>(k)) {
            return false;
        }
    }
    // With the loop passed, this pins Spostamento to the last index: a type inserted before it in
    // the enumeration stops the build until the table gets its row.
    return Descrizioni.back().tipo == TipoSpettro::Spostamento;
}
static_assert(OgniTipoAlSuoPosto());

// The index is checked by the assert alone, so a build with NDEBUG relies on the caller passing a
// type that has a row.
const Descrizione &Di(TipoSpettro tipo) {
    assert(static_cast<std::size_t>(tipo) < Descrizioni.size());
    return Descrizioni[static_cast<std::size_t>(tipo)];
}

bool Verticale(TipoSpettro tipo) {
    return tipo == TipoSpettro::ElasticoVerticale || tipo == TipoSpettro::ProgettoVerticale ||
           tipo == TipoSpettro::SldVerticale;
}

// Kept apart from the double overload so that a float is written with its own digits: 0.35 widened
// to double would show as 0.349999994039536.
QString Punto(float valore) {
    return TestoGenerale(valore, QLatin1Char('.'));
}

QString Punto(double valore) {
    return TestoGenerale(valore, QLatin1Char('.'));
}

} // namespace

QString NomeSpettro(TipoSpettro tipo) {
    return QString::fromLatin1(Di(tipo).nome);
}

QString UnitaSpettro(TipoSpettro tipo) {
    return tipo == TipoSpettro::Spostamento ? QStringLiteral("m") : QStringLiteral("g");
}

QString TitoloSpettro(TipoSpettro tipo) {
    return QString::fromUtf8(Di(tipo).titolo);
}

std::array<float, 3> PeriodiAngolo(const StatoSpettro &stato, TipoSpettro tipo) {
    if (Verticale(tipo)) {
        return {float(TBVerticale), float(TCVerticale), float(TDVerticale)};
    }
    return {stato.TB, stato.TC, stato.TD};
}

// Works on a copy cut to the points that the count and both vectors have in common. With fewer
// than two points there is no interval to insert into, and the copy goes back uncut.
StatoSpettro GrigliaSpettri(const StatoSpettro &stato, const std::vector<TipoSpettro> &tipi) {
    StatoSpettro griglia = stato;
    const std::size_t n =
        stato.NumPunti <= 0 ? 0 : std::min({std::size_t(stato.NumPunti), stato.vT.size(), stato.vSd.size()});
    if (n < 2) {
        return griglia;
    }
    griglia.vT.resize(n);
    griglia.vSd.resize(n);
    griglia.NumPunti = std::int16_t(n);
    // Set only when an insertion raised the count, since a period already on the grid leaves it
    // unchanged; without additions the stored ordinates are kept and nothing is recomputed.
    bool aggiunti = false;
    for (TipoSpettro tipo : tipi) {
        // The corners are read from the original state, and the limits they are tested against
        // stay put, because only periods strictly between the first and the last are inserted. The
        // negated test also skips a NaN.
        for (float T : PeriodiAngolo(stato, tipo)) {
            // Only inside the grid, and only while the count fits its type.
            if (!(T > griglia.vT.front() && T < griglia.vT.back()) ||
                griglia.NumPunti == std::numeric_limits<std::int16_t>::max()) {
                continue;
            }
            const std::int16_t prima = griglia.NumPunti;
            InserisciOrdinato(griglia.vT, griglia.NumPunti, T);
            aggiunti = aggiunti || griglia.NumPunti != prima;
        }
    }
    if (aggiunti) {
        // Sd at every period, the old ones included: the same floats as
        // CalcolaSpettro wrote for them.
        griglia.vSd.resize(griglia.vT.size());
        for (std::size_t i = 0; i < griglia.vT.size(); ++i) {
            // SpettroSd is called only with an accepted q; otherwise the ordinates are zero, one
            // for each period, so both vectors keep the same length.
            griglia.vSd[i] = FattoreQValido(stato.q) ? SpettroSd(stato, griglia.vT[i]) : 0.0f;
        }
    }
    return griglia;
}

CurvaSpettro CurvaOrdinanza(const StatoSpettro &original, TipoSpettro tipo, double xi) {
    // Only this spectrum's corners are merged, so the periods of a vertical curve can differ from
    // those of a horizontal one built from the same state.
    const StatoSpettro stato = GrigliaSpettri(original, {tipo});
    const Descrizione &d = Di(tipo);
    CurvaSpettro curva;
    curva.nome = QString::fromLatin1(d.nome);
    curva.descrizione = QStringLiteral("Ordinanza 3274 - ") + QString::fromUtf8(d.descrizione);
    const char *suoli[] = {"A", "B,C,E", "D"};
    curva.parametri << QStringLiteral("Zona sismica = ") + TestoGenerale(int(stato.Zona))
                    << QStringLiteral("ag = ") + Punto(stato.ag) + QStringLiteral(" g");
    // Suolo counts from 1, so 2 picks "B,C,E"; a value outside 1 to 3 leaves the line out instead
    // of reading past the array.
    if (stato.Suolo >= 1 && stato.Suolo <= 3) {
        curva.parametri << QStringLiteral("Categoria di suolo = ") +
                               QString::fromLatin1(suoli[stato.Suolo - 1]);
    }
    // The vertical spectra use fixed corner periods and S = 1, so the state's own S, TB, TC and TD
    // would describe the wrong curve in the header.
    if (Verticale(tipo)) {
        curva.parametri << QStringLiteral("S = 1")
                        << QStringLiteral("TB = ") + Punto(TBVerticale) + QStringLiteral(" s")
                        << QStringLiteral("TC = ") + Punto(TCVerticale) + QStringLiteral(" s")
                        << QStringLiteral("TD = ") + Punto(TDVerticale) + QStringLiteral(" s");
    } else {
        curva.parametri << QStringLiteral("S = ") + Punto(stato.S)
                        << QStringLiteral("TB = ") + Punto(stato.TB) + QStringLiteral(" s")
                        << QStringLiteral("TC = ") + Punto(stato.TC) + QStringLiteral(" s")
                        << QStringLiteral("TD = ") + Punto(stato.TD) + QStringLiteral(" s");
    }
    if (tipo == TipoSpettro::Progetto) {
        curva.parametri << QStringLiteral("q = ") + Punto(stato.q);
    } else if (tipo == TipoSpettro::ProgettoVerticale) {
        curva.parametri << QStringLiteral("q = ") + Punto(FattoreQVerticale);
    }
    if (d.smorzato) {
        curva.parametri << QStringLiteral("smorzamento = ") + Punto(xi) + QStringLiteral(" %");
    }
    curva.grandezza = tipo == TipoSpettro::Spostamento ? CurvaSpettro::Grandezza::Spostamento
                                                       : CurvaSpettro::Grandezza::Accelerazione;
    curva.periodiSingolaPrecisione = true;
    // The other spectra are evaluated in double, but from the window's
    // single-precision inputs: past the seventh digit their values carry
    // only the float's rounding of ag, S and the corner periods (Se(0) =
    // ag S = 0.349999994039536 for ag 0.35). Written like Sd, with the
    // float's 7 digits, as the window's table and the periods list show them.
    curva.singolaPrecisione = true;
    // Counted again because GrigliaSpettri hands back a state of fewer than two points without
    // trimming it; a count of zero or less gives an empty curve.
    const std::size_t n =
        stato.NumPunti <= 0 ? 0 : std::min({std::size_t(stato.NumPunti), stato.vT.size(), stato.vSd.size()});
    curva.periodi.assign(stato.vT.begin(), stato.vT.begin() + std::ptrdiff_t(n));
    // Sd is copied from the state, whose ordinates already match the merged grid, so xi plays no
    // part in it.
    if (tipo == TipoSpettro::Progetto) {
        curva.valori.assign(stato.vSd.begin(), stato.vSd.begin() + std::ptrdiff_t(n));
    } else {
        curva.valori.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            curva.valori.push_back(ValoreSpettro(stato, tipo, double(stato.vT[i]), xi));
        }
    }
    // The corners and the rising branch, on periods rounded to single as the
    // grid's are.
    const bool verticale = Verticale(tipo);
    // Passing through float gives the same number PeriodiAngolo merged into the grid; the
    // unrounded constant could differ from its own grid point.
    const double TB = verticale ? double(static_cast<float>(TBVerticale)) : double(stato.TB);
    if (verticale) {
        curva.angoli = {TB, double(static_cast<float>(TCVerticale)), double(static_cast<float>(TDVerticale))};
    } else {
        curva.angoli = {double(stato.TB), double(stato.TC), double(stato.TD)};
    }
    for (const double T : PeriodiRamo(TB)) {
        // The period is rounded first and the ordinate computed at the rounded value, so each pair
        // lies on the spectrum. Sd also goes through ValoreSpettro here, as its stored ordinates
        // belong to the grid periods only.
        const double periodo = double(static_cast<float>(T));
        curva.periodiRamo.push_back(periodo);
        curva.valoriRamo.push_back(ValoreSpettro(stato, tipo, periodo, xi));
    }
    // For a spectrum that does not depend on damping the xi passed in is ignored, and the normal
    // value is declared.
    curva.smorzamento = d.smorzato ? xi : SmorzamentoNormale;
    return curva;
}

} // namespace Brivona
