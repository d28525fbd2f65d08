#include "numtext/formato.h"

#include <QVarLengthArray>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

namespace Brivona {

namespace {

using Testo = QVarLengthArray<char16_t, 128>;

QString DaTesto(const Testo &testo) {
    return QString(reinterpret_cast<const QChar *>(testo.data()), testo.size());
}

void Aggiungi(Testo &testo, const char *inizio, const char *fine) {
    for (; inizio < fine; ++inizio)
        testo.append(static_cast<char16_t>(*inizio));
}

// Infinities and NaN never reach a display in normal use; they still get a
// readable text rather than undefined digit counts.
QString TestoNonFinito(double valore, bool spazio) {
    if (std::isnan(valore))
        return spazio ? QStringLiteral(" nan") : QStringLiteral("nan");
    if (valore < 0)
        return QStringLiteral("-inf");
    return spazio ? QStringLiteral(" inf") : QStringLiteral("inf");
}

void AggiungiNonFinito(Testo &testo, double valore) {
    const QString nonFinito = TestoNonFinito(valore, false);
    for (const QChar c : nonFinito)
        testo.append(c.unicode());
}

// The significant digits of a finite non-zero value rounded to a digit
// count: the mantissa digits without trailing zeros (at least one) and the
// decimal exponent of the first.
struct CifreSignificative {
    bool negativo = false;
    char mantissa[24];
    int n = 0;
    int esponente = 0;
};

// Correctly rounded (ties to even) on the exact binary value.
template <typename T> CifreSignificative CifreEsatte(T valore, int cifre) {
    CifreSignificative c;
    char buffer[64];
    const auto risultato =
        std::to_chars(buffer, buffer + sizeof buffer, valore, std::chars_format::scientific, cifre - 1);
    const char *p = buffer;
    c.negativo = *p == '-';
    if (c.negativo)
        ++p;
    for (; p < risultato.ptr && *p != 'e'; ++p)
        if (*p != '.')
            c.mantissa[c.n++] = *p;
    ++p; // the 'e'
    const bool esponenteNegativo = *p == '-';
    ++p; // its sign, always written
    std::from_chars(p, risultato.ptr, c.esponente);
    if (esponenteNegativo)
        c.esponente = -c.esponente;
    while (c.n > 1 && c.mantissa[c.n - 1] == '0')
        --c.n;
    return c;
}

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> PotenzeDieci = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The seven significant digits of a normal float without the general
// conversion: the float scaled by an exact power of ten into [1e6, 1e7) in
// double costs one rounding of at most 1e-9 there, so the nearest integer is
// the correctly rounded mantissa whenever the scaled value is not within
// 1e-6 of a half. Returns false where that cannot be decided (a tie or
// nearly one, a subnormal, a power of ten beyond the exact ones): the caller
// takes the exact conversion then.
bool CifreRapide(float valore, CifreSignificative &c) noexcept {
    const std::uint32_t bit = std::bit_cast<std::uint32_t>(valore);
    const int esponenteBinario = int((bit >> 23) & 0xFFu) - 127;
    if (esponenteBinario == -127 || esponenteBinario == 128)
        return false; // zero, subnormal, infinity, NaN
    const double x = std::fabs(double(valore));
    // floor(log10(x)) is this estimate or one more.
    const int stima = int(std::floor(esponenteBinario * 0.30102999566398120));
    int scala = 6 - stima;
    const auto scalato = [x](int s) {
        return s >= 0 ? x * PotenzeDieci[std::size_t(s)] : x / PotenzeDieci[std::size_t(-s)];
    };
    if (scala > 22 || scala < -21)
        return false;
    double y = scalato(scala);
    if (y >= 1e7) {
        --scala;
        y = scalato(scala);
    }
    const double intera = std::floor(y);
    const double resto = y - intera;
    if (std::fabs(resto - 0.5) < 1e-6)
        return false;
    auto m = std::uint32_t(intera) + (resto > 0.5 ? 1u : 0u);
    int esponente = 6 - scala;
    if (m >= 10000000u) {
        m = 1000000u;
        ++esponente;
    }
    c.negativo = (bit >> 31) != 0;
    c.esponente = esponente;
    for (int i = 6; i >= 0; --i) {
        c.mantissa[i] = char('0' + m % 10u);
        m /= 10u;
    }
    c.n = 7;
    while (c.n > 1 && c.mantissa[c.n - 1] == '0')
        --c.n;
    return true;
}

template <typename C> C *Copia(C *p, const char *inizio, const char *fine) {
    for (; inizio < fine; ++inizio)
        *p++ = static_cast<C>(*inizio);
    return p;
}

// The longest general text of a double ("-1,23456789012345E-308").
constexpr int LunghezzaMassimaTestoDouble = 22;

// Writes the general text of the digits at p and returns its end.
template <typename C> C *ScriviCifre(C *p, const CifreSignificative &c, C punto, int cifre) {
    if (c.negativo)
        *p++ = C('-');
    const int esponente = c.esponente;
    const int n = c.n;
    if (esponente < -4 || esponente >= cifre) {
        *p++ = static_cast<C>(c.mantissa[0]);
        if (n > 1) {
            *p++ = punto;
            p = Copia(p, c.mantissa + 1, c.mantissa + n);
        }
        *p++ = C('E');
        *p++ = esponente < 0 ? C('-') : C('+');
        const int assoluto = esponente < 0 ? -esponente : esponente;
        if (assoluto < 10)
            *p++ = C('0');
        char cifreEsponente[8];
        const auto fine = std::to_chars(cifreEsponente, cifreEsponente + sizeof cifreEsponente, assoluto).ptr;
        p = Copia(p, cifreEsponente, fine);
    } else if (esponente >= 0) {
        for (int i = 0; i <= esponente; ++i)
            *p++ = static_cast<C>(i < n ? c.mantissa[i] : '0');
        if (n > esponente + 1) {
            *p++ = punto;
            p = Copia(p, c.mantissa + esponente + 1, c.mantissa + n);
        }
    } else {
        *p++ = C('0');
        *p++ = punto;
        for (int i = 0; i < -esponente - 1; ++i)
            *p++ = C('0');
        p = Copia(p, c.mantissa, c.mantissa + n);
    }
    return p;
}

// Appends the general text of the value to `testo`.
template <typename T> void TestoGeneraleIn(Testo &testo, T valore, QChar decimale, int cifre) {
    if (!std::isfinite(valore)) {
        AggiungiNonFinito(testo, static_cast<double>(valore));
        return;
    }
    if (valore == 0) { // negative zero included
        testo.append(u'0');
        return;
    }
    char16_t buffer[LunghezzaMassimaTestoDouble];
    const char16_t *fine = ScriviCifre(buffer, CifreEsatte(valore, cifre), decimale.unicode(), cifre);
    testo.append(buffer, fine - buffer);
}

template <typename T> QString TestoGeneraleDi(T valore, QChar decimale, int cifre) {
    Testo testo;
    TestoGeneraleIn(testo, valore, decimale, cifre);
    return DaTesto(testo);
}

// A parsed pattern: integer placeholders with or without grouping, and the
// fraction's placeholders, the first `decimaliFissi` of them always shown.
struct Modello {
    bool raggruppa = false;
    int minimoIntere = 0;
    bool punto = false;
    int decimaliFissi = 0;
    int decimali = 0;
};

Modello LeggiModello(QStringView modello) {
    Modello letto;
    int intere = 0;
    int primoZero = -1;
    for (const QChar c : modello) {
        if (!letto.punto) {
            if (c == QLatin1Char('#') || c == QLatin1Char('0')) {
                if (c == QLatin1Char('0') && primoZero < 0)
                    primoZero = intere;
                ++intere;
            } else if (c == QLatin1Char(',')) {
                letto.raggruppa = true;
            } else if (c == QLatin1Char('.')) {
                letto.punto = true;
            }
        } else if (c == QLatin1Char('#') || c == QLatin1Char('0')) {
            ++letto.decimali;
            if (c == QLatin1Char('0'))
                letto.decimaliFissi = letto.decimali;
        }
    }
    letto.minimoIntere = primoZero < 0 ? 0 : intere - primoZero;
    return letto;
}

// True when the exact binary value lies exactly halfway between two numbers
// of `decimali` fraction digits. The exact decimal expansion of a finite
// double ends at the position of its lowest set bit, 2^-k giving k fraction
// digits and always a final 5; so it is a tie exactly when that bit is
// 2^-(decimali + 1).
bool MetaEsatta(double x, int decimali) noexcept {
    if (x == 0)
        return false;
    int esponente = 0;
    const double frazione = std::frexp(x, &esponente);
    const auto intero = static_cast<std::uint64_t>(std::ldexp(frazione, 53));
    const int bassa = esponente - 53 + std::countr_zero(intero);
    return bassa == -(decimali + 1);
}

// The pattern formatter proper; `spazio` puts the leading blank of a
// non-negative display text in the same buffer.
QString Applica(double valore, const Modello &modello, const SeparatoriRegionali &separatori, bool spazio) {
    if (!std::isfinite(valore))
        return TestoNonFinito(valore, spazio);
    const bool negativo = valore < 0;
    const double x = std::fabs(valore);
    const int decimali = modello.decimali;

    // Room for a carry digit in front, 309 integer digits, the point and the
    // fraction (one more digit for the tie check).
    const std::size_t capacita = 1 + 310 + 2 + static_cast<std::size_t>(decimali) + 1;
    char corto[512];
    std::string lungo;
    char *buffer = corto;
    if (capacita > sizeof corto) {
        lungo.resize(capacita);
        buffer = lungo.data();
    }
    char *inizio = buffer + 1;
    char *fine = nullptr;
    if (MetaEsatta(x, decimali)) {
        // to_chars would round the tie to even: write the exact digits, drop
        // the final 5 and round the magnitude up.
        fine = std::to_chars(inizio, buffer + capacita, x, std::chars_format::fixed, decimali + 1).ptr;
        --fine;
        if (decimali == 0)
            --fine; // the point
        char *q = fine;
        for (;;) {
            if (q == inizio) {
                *--inizio = '1';
                break;
            }
            --q;
            if (*q == '.')
                continue;
            if (*q == '9') {
                *q = '0';
                continue;
            }
            ++*q;
            break;
        }
    } else {
        fine = std::to_chars(inizio, buffer + capacita, x, std::chars_format::fixed, decimali).ptr;
    }

    const char *puntoTrovato = inizio;
    while (puntoTrovato < fine && *puntoTrovato != '.')
        ++puntoTrovato;
    const char *intere = inizio;
    while (intere < puntoTrovato && *intere == '0')
        ++intere;
    const int cifreIntere = static_cast<int>(puntoTrovato - intere);
    const int zeriDavanti = modello.minimoIntere > cifreIntere ? modello.minimoIntere - cifreIntere : 0;
    const int totaleIntere = cifreIntere + zeriDavanti;

    const char *frazione = puntoTrovato < fine ? puntoTrovato + 1 : fine;
    const char *fineFrazione = fine;
    while (fineFrazione - frazione > modello.decimaliFissi && fineFrazione[-1] == '0')
        --fineFrazione;

    const bool raggruppa =
        modello.raggruppa && (!separatori.migliaia.isNull() || separatori.migliaiaCodiceZero);
    const char16_t migliaia = separatori.migliaia.unicode();

    Testo testo;
    if (negativo)
        testo.append(u'-');
    else if (spazio)
        testo.append(u' ');
    for (int i = 0; i < totaleIntere; ++i) {
        testo.append(i < zeriDavanti ? u'0' : static_cast<char16_t>(intere[i - zeriDavanti]));
        const int restanti = totaleIntere - 1 - i;
        if (raggruppa && restanti > 0 && restanti % 3 == 0)
            testo.append(migliaia);
    }
    if (modello.punto) {
        testo.append(separatori.decimale.unicode());
        Aggiungi(testo, frazione, fineFrazione);
    }
    return DaTesto(testo);
}

} // namespace

QString TestoGenerale(int valore) {
    return QString::number(valore);
}

QString TestoGenerale(float valore, QChar decimale) {
    return TestoGeneraleDi(valore, decimale, 7);
}

QString TestoGenerale(double valore, QChar decimale) {
    return TestoGeneraleDi(valore, decimale, 15);
}

char *TestoGenerale(char *destinazione, float valore, char decimale) noexcept {
    if (!std::isfinite(valore)) {
        const char *testo = std::isnan(valore) ? "nan" : valore < 0 ? "-inf" : "inf";
        for (; *testo != '\0'; ++testo)
            *destinazione++ = *testo;
        return destinazione;
    }
    if (valore == 0) { // negative zero included
        *destinazione++ = '0';
        return destinazione;
    }
    CifreSignificative cifre;
    if (!CifreRapide(valore, cifre))
        cifre = CifreEsatte(valore, 7);
    return ScriviCifre(destinazione, cifre, decimale, 7);
}

QString FormatoModello(double valore, QStringView modello, SeparatoriRegionali separatori) {
    return Applica(valore, LeggiModello(modello), separatori, false);
}

double Logaritmo10(double valore) noexcept {
    if (valore < 1e-20)
        return -20;
    return std::log(valore) / std::log(10.0);
}

QString FormatoCifre(std::int16_t cifre, double valore, SeparatoriRegionali separatori) {
    const bool nonNegativo = valore >= 0;
    if (!std::isfinite(valore))
        return TestoNonFinito(valore, true);
    const double x = std::fabs(valore);
    // The small addend lets exact powers of ten whose logarithm falls just
    // short (1000 gives 2.9999999999999996) count all their digits.
    const int stima = static_cast<int>(std::floor(Logaritmo10(x) + 0.000001)) + 1;
    if (stima < -18)
        return QStringLiteral(" 0");
    Modello modello;
    modello.raggruppa = true;
    modello.minimoIntere = 1;
    if (x <= 1 || stima < cifre) {
        modello.punto = true;
        // A count below 1 is a caller's error; it never asks for fewer than no decimals.
        modello.decimali = modello.decimaliFissi = std::max(0, cifre - stima);
    }
    return Applica(valore, modello, separatori, nonNegativo);
}

namespace {

template <typename T>
QString FormatoDecimaliDi(std::int16_t cifre, T valore, const SeparatoriRegionali &separatori) {
    // The character just before the "2" of the general text of 1.2.
    const QChar decimale = separatori.decimale;
    const QChar primaDel2 = decimale == QLatin1Char('2') ? QLatin1Char('1') : decimale;

    const bool negativo = valore < 0;
    const T x = std::fabs(valore);
    // The sign's place is kept in front of the general text.
    Testo s;
    s.append(negativo ? u'-' : u' ');
    TestoGeneraleIn(s, x, decimale, std::is_same_v<T, float> ? 7 : 15);
    const int lunghezza = static_cast<int>(s.size()) - 1;
    int p = 0;
    for (int i = 1; i <= lunghezza; ++i) {
        if (s[i] == decimale.unicode()) {
            p = i;
            break;
        }
    }
    int c = lunghezza;
    int d = lunghezza;
    if (p > 0) {
        c = x >= 1 ? lunghezza - 1 : lunghezza - 2;
        d = x >= 1 ? p - 1 : p - 2;
    }

    QString risultato;
    if (c < cifre) {
        risultato = DaTesto(s);
    } else {
        Modello modello;
        modello.raggruppa = true;
        modello.minimoIntere = 1;
        if (d < cifre) {
            modello.punto = true;
            modello.decimali = x >= 1 ? cifre - d : cifre - 1;
        }
        risultato = Applica(static_cast<double>(x), modello, separatori, !negativo);
        if (negativo)
            risultato.prepend(QLatin1Char('-'));
    }
    // A value that rounds to zero shows as " 0", whatever its sign.
    if (risultato.size() == 3 && risultato[1] == QLatin1Char('0') && risultato[2] == primaDel2 &&
        (risultato[0] == QLatin1Char('-') || risultato[0] == QLatin1Char(' ')))
        return QStringLiteral(" 0");
    return risultato;
}

} // namespace

QString FormatoDecimali(std::int16_t cifre, float valore, SeparatoriRegionali separatori) {
    return FormatoDecimaliDi(cifre, valore, separatori);
}

QString FormatoDecimali(std::int16_t cifre, double valore, SeparatoriRegionali separatori) {
    return FormatoDecimaliDi(cifre, valore, separatori);
}

} // namespace Brivona
