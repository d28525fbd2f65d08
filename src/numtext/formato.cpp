#include "numtext/formato.h"

#include <QVarLengthArray>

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

    // Correctly rounded (ties to even) on the exact binary value.
    char buffer[64];
    const auto risultato =
        std::to_chars(buffer, buffer + sizeof buffer, valore, std::chars_format::scientific, cifre - 1);
    const char *p = buffer;
    const bool negativo = *p == '-';
    if (negativo)
        ++p;
    char mantissa[24];
    int n = 0;
    for (; p < risultato.ptr && *p != 'e'; ++p)
        if (*p != '.')
            mantissa[n++] = *p;
    ++p; // the 'e'
    const bool esponenteNegativo = *p == '-';
    ++p; // its sign, always written
    int esponente = 0;
    std::from_chars(p, risultato.ptr, esponente);
    if (esponenteNegativo)
        esponente = -esponente;
    while (n > 1 && mantissa[n - 1] == '0')
        --n;

    if (negativo)
        testo.append(u'-');
    const char16_t punto = decimale.unicode();
    if (esponente < -4 || esponente >= cifre) {
        testo.append(static_cast<char16_t>(mantissa[0]));
        if (n > 1) {
            testo.append(punto);
            Aggiungi(testo, mantissa + 1, mantissa + n);
        }
        testo.append(u'E');
        testo.append(esponenteNegativo ? u'-' : u'+');
        const int assoluto = esponenteNegativo ? -esponente : esponente;
        if (assoluto < 10)
            testo.append(u'0');
        char cifreEsponente[8];
        const auto fine = std::to_chars(cifreEsponente, cifreEsponente + sizeof cifreEsponente, assoluto).ptr;
        Aggiungi(testo, cifreEsponente, fine);
    } else if (esponente >= 0) {
        for (int i = 0; i <= esponente; ++i)
            testo.append(static_cast<char16_t>(i < n ? mantissa[i] : '0'));
        if (n > esponente + 1) {
            testo.append(punto);
            Aggiungi(testo, mantissa + esponente + 1, mantissa + n);
        }
    } else {
        testo.append(u'0');
        testo.append(punto);
        for (int i = 0; i < -esponente - 1; ++i)
            testo.append(u'0');
        Aggiungi(testo, mantissa, mantissa + n);
    }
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

QString TestoGenerale(float valore) {
    return TestoGenerale(valore, FonteRegionale::Correnti().decimale);
}

QString TestoGenerale(double valore) {
    return TestoGenerale(valore, FonteRegionale::Correnti().decimale);
}

QString TestoGenerale(int valore) {
    return QString::number(valore);
}

QString TestoGenerale(float valore, QChar decimale) {
    return TestoGeneraleDi(valore, decimale, 7);
}

QString TestoGenerale(double valore, QChar decimale) {
    return TestoGeneraleDi(valore, decimale, 15);
}

QString FormatoModello(double valore, QStringView modello) {
    return FormatoModello(valore, modello, FonteRegionale::Correnti());
}

QString FormatoModello(double valore, QStringView modello, SeparatoriRegionali separatori) {
    return Applica(valore, LeggiModello(modello), separatori, false);
}

double Logaritmo10(double valore) noexcept {
    if (valore < 1e-20)
        return -20;
    return std::log(valore) / std::log(10.0);
}

QString FormatoCifre(std::int16_t cifre, double valore) {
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
    return Applica(valore, modello, FonteRegionale::Correnti(), nonNegativo);
}

namespace {

template <typename T> QString FormatoDecimaliDi(std::int16_t cifre, T valore) {
    const SeparatoriRegionali separatori = FonteRegionale::Correnti();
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

QString FormatoDecimali(std::int16_t cifre, float valore) {
    return FormatoDecimaliDi(cifre, valore);
}

QString FormatoDecimali(std::int16_t cifre, double valore) {
    return FormatoDecimaliDi(cifre, valore);
}

} // namespace Brivona
