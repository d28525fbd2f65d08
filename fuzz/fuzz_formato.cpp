// The display formatters and the general number text on any double and
// float, every count 1..20, under both separator pairs and no grouping.
// Checked against the exact decimal value of the input:
// - FormatoCifre and FormatoDecimali: the digits shown are the value rounded
//   (halves away from zero) to the decimals shown, grouped by three with the
//   grouping character, " " before a non-negative value, "-" only before a
//   negative one; FormatoCifre shows `count` significant digits whenever it
//   shows decimals (one more when rounding carried into a new digit, one
//   fewer just below a power of ten), and
//   " 0" only below 1e-19.
// - TestoGenerale: exactly the value rounded to 7 (float) or 15 (double)
//   significant digits, and a fixed point: the float (double) nearest to the
//   text has the same text again.
#include "comune.h"
#include "numtext/formato.h"

#include <cmath>
#include <cstdlib>
#include <limits>

using namespace Brivona;
using namespace Brivona::Fuzz;

namespace {

const std::array<SeparatoriRegionali, 3> Coppie = {{
    {QLatin1Char(','), QLatin1Char('.'), false},
    {QLatin1Char('.'), QLatin1Char(','), false},
    {QLatin1Char(','), QChar(), false},
}};

int CifreSignificative(const Decimale &d) {
    const std::string tutte = d.intero + d.frazione;
    const std::size_t primo = tutte.find_first_not_of('0');
    return primo == std::string::npos ? 0 : int(tutte.size() - primo);
}

bool UnoEZeri(const Decimale &d) {
    const std::string tutte = d.intero + d.frazione;
    const std::size_t primo = tutte.find_first_not_of('0');
    return primo != std::string::npos && tutte[primo] == '1' &&
           tutte.find_first_not_of('0', primo + 1) == std::string::npos;
}

void VerificaArrotondato(const char *nome, const QString &testo, double valore, int cifre,
                         const SeparatoriRegionali &s, Visualizzato &letto, bool raggruppato = true) {
    const QString dettaglio =
        QString::fromLatin1(nome) + QLatin1Char(' ') + Dettaglio(valore, cifre, s, testo);
    BRIVONA_VERIFICA(LeggiVisualizzato(testo, s, letto, raggruppato), dettaglio);
    BRIVONA_VERIFICA(letto.cifre == ArrotondaEsatto(valore, int(letto.cifre.frazione.size())), dettaglio);
    if (letto.negativo)
        BRIVONA_VERIFICA(valore < 0, dettaglio);
    else
        BRIVONA_VERIFICA(valore >= 0 || CifreSignificative(letto.cifre) == 0, dettaglio);
}

void VerificaCifre(int cifre, double valore, const SeparatoriRegionali &s) {
    const QString testo = FormatoCifre(std::int16_t(cifre), valore, s);
    Visualizzato letto;
    VerificaArrotondato("FormatoCifre", testo, valore, cifre, s, letto);
    const QString dettaglio = Dettaglio(valore, cifre, s, testo);
    if (testo == QLatin1String(" 0")) {
        BRIVONA_VERIFICA(std::fabs(valore) < 1.00001e-19, dettaglio);
        return;
    }
    // Negative values keep their sign even when they round to zero.
    BRIVONA_VERIFICA(letto.negativo == (valore < 0), dettaglio);
    if (!letto.cifre.frazione.empty()) {
        const int significative = CifreSignificative(letto.cifre);
        // Just below a power of ten (by about 2.3 millionths) the digit
        // estimate already counts the next power: one digit fewer.
        const double x = std::fabs(valore);
        const bool sottoPotenza = x >= std::pow(10.0, std::ceil(std::log10(x))) * (1.0 - 2.4e-6);
        BRIVONA_VERIFICA(significative == cifre || (significative == cifre + 1 && UnoEZeri(letto.cifre)) ||
                             (sottoPotenza && significative == cifre - 1),
                         dettaglio);
    } else {
        // A grouped integer: only once the integer part has the digits.
        BRIVONA_VERIFICA(int(letto.cifre.intero.size()) >= cifre || std::fabs(valore) <= 1.0, dettaglio);
    }
}

template <typename F> void VerificaDecimali(int cifre, F valore, const SeparatoriRegionali &s) {
    const QString testo = FormatoDecimali(std::int16_t(cifre), valore, s);
    const QString dettaglio = Dettaglio(double(valore), cifre, s, testo);
    if (testo.contains(QLatin1Char('E'))) {
        // A short general text in exponent form is kept as it is.
        const QString generale = TestoGenerale(valore < 0 ? -valore : valore, s.decimale);
        BRIVONA_VERIFICA(testo.mid(1) == generale, dettaglio);
        BRIVONA_VERIFICA(testo[0] == QLatin1Char(valore < 0 ? '-' : ' '), dettaglio);
        return;
    }
    // A general text shorter than the count is kept as it is (rounded half
    // to even, which the general text's own check covers).
    if (testo.mid(1) == TestoGenerale(valore < 0 ? -valore : valore, s.decimale))
        return;
    Visualizzato letto;
    VerificaArrotondato("FormatoDecimali", testo, double(valore), cifre, s, letto);
    if (testo == QLatin1String(" 0"))
        return;
    BRIVONA_VERIFICA(letto.negativo == (valore < 0), dettaglio);
}

template <typename F> void VerificaGenerale(F valore, const SeparatoriRegionali &s) {
    constexpr int significative = std::is_same_v<F, float> ? 7 : 15;
    const QString testo = TestoGenerale(valore, s.decimale);
    const QString dettaglio = Dettaglio(double(valore), significative, s, testo);
    QByteArray ascii;
    for (QChar c : testo) {
        if (c == s.decimale)
            ascii.append('.');
        else if (c.unicode() < 128 &&
                 (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('E') || c == QLatin1Char('+')))
            ascii.append(char(c.unicode()));
        else
            Fallisci("general text holds only ASCII digits, signs, E and the decimal character", dettaglio);
    }
    char atteso[64];
    std::snprintf(atteso, sizeof atteso, "%.*g", significative, double(valore));
    BRIVONA_VERIFICA(std::strtod(ascii.constData(), nullptr) == std::strtod(atteso, nullptr), dettaglio);
    // No trailing zeros in the fraction, a digit before the separator.
    const qsizetype punto = ascii.indexOf('.');
    if (punto >= 0) {
        const qsizetype e = ascii.indexOf('E');
        const QByteArray frazione = ascii.mid(punto + 1, e < 0 ? -1 : e - punto - 1);
        BRIVONA_VERIFICA(!frazione.isEmpty() && !frazione.endsWith('0'), dettaglio);
        BRIVONA_VERIFICA(punto > 0 && std::isdigit(static_cast<unsigned char>(ascii[punto - 1])), dettaglio);
    }
    BRIVONA_VERIFICA(ascii.startsWith('-') == (valore < 0), dettaglio);
    // The text reads back to a value with the same text, except at the very
    // top of the range, where rounding to the digits passes the largest
    // value of the type ("-1.79769313486232E+308" for the lowest double).
    const double doppio = std::strtod(ascii.constData(), nullptr);
    if (std::fabs(doppio) > double(std::numeric_limits<F>::max())) {
        BRIVONA_VERIFICA(std::fabs(double(valore)) > 0.99999999999999 * double(std::numeric_limits<F>::max()),
                         dettaglio);
        return;
    }
    const F riletto = static_cast<F>(doppio);
    BRIVONA_VERIFICA(TestoGenerale(riletto, s.decimale) == testo, dettaglio);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dati, std::size_t dimensione) {
    Lettore lettore(dati, dimensione);
    const auto scelta = lettore.Prendi<std::uint8_t>();
    const auto doppio = lettore.Prendi<double>();
    const auto singolo = lettore.Prendi<float>();
    const SeparatoriRegionali &s = Coppie[scelta % Coppie.size()];
    Imposta(s);
    if (std::isfinite(doppio)) {
        VerificaGenerale(doppio, s);
        for (int cifre = 1; cifre <= 20; ++cifre) {
            VerificaCifre(cifre, doppio, s);
            VerificaDecimali(cifre, doppio, s);
        }
    }
    if (std::isfinite(singolo)) {
        VerificaGenerale(singolo, s);
        VerificaCifre(3, double(singolo), s);
        for (int cifre = 1; cifre <= 20; ++cifre)
            VerificaDecimali(cifre, singolo, s);
    }
    return 0;
}
