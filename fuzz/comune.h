// Shared by the fuzz targets: reading the fuzzer's bytes, the regional
// characters to try, an exact decimal oracle, and the failure report.
#pragma once

#include "numtext/fonteregionale.h"
#include "numtext/generale.h"
#include "numtext/lettura.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Brivona::Fuzz {

// Prints what broke with the text involved and stops the run, so that
// libFuzzer keeps the input as a crash.
[[noreturn]] inline void Fallisci(const char *proprieta, const QString &dettaglio) {
    std::fprintf(stderr, "PROPERTY FAILED: %s\n%s\n", proprieta, dettaglio.toUtf8().constData());
    std::abort();
}

#define BRIVONA_VERIFICA(condizione, dettaglio)                                                              \
    do {                                                                                                     \
        if (!(condizione))                                                                                   \
            ::Brivona::Fuzz::Fallisci(#condizione, (dettaglio));                                             \
    } while (false)

// Takes bytes from the front of the input; missing bytes read as 0.
class Lettore {
public:
    Lettore(const std::uint8_t *dati, std::size_t dimensione) : m_dati(dati), m_resto(dimensione) {}
    template <typename T> T Prendi() {
        T valore{};
        const std::size_t n = m_resto < sizeof(T) ? m_resto : sizeof(T);
        if (n > 0)
            std::memcpy(&valore, m_dati, n);
        m_dati += n;
        m_resto -= n;
        return valore;
    }
    QByteArray Resto() const {
        return QByteArray(reinterpret_cast<const char *>(m_dati), qsizetype(m_resto));
    }

private:
    const std::uint8_t *m_dati;
    std::size_t m_resto;
};

// Regional characters worth trying: the two common pairs, the ones outside
// Latin-1, none, and a grouping character equal to the decimal one.
inline const std::array<SeparatoriRegionali, 7> &Separatori() {
    static const std::array<SeparatoriRegionali, 7> tutti = {{
        {QLatin1Char(','), QLatin1Char('.'), false}, // it_IT
        {QLatin1Char('.'), QLatin1Char(','), false}, // en_US
        {QLatin1Char(','), QChar(0x202F), false},    // fr_FR
        {QLatin1Char('.'), QChar(0x2019), false},    // de_CH
        {QChar(0x066B), QChar(0x066C), false},       // ar_EG
        {QLatin1Char('.'), QChar(), false},          // no grouping
        {QLatin1Char(','), QLatin1Char(','), false}, // grouping equal to the decimal
    }};
    return tutti;
}

// The regional characters in force, as the separator check finds them.
inline void Imposta(const SeparatoriRegionali &separatori) {
    FonteRegionale::Imposta(separatori);
}

// The exact decimal expansion of |x| (finite) as integer digits and fraction
// digits, rounded to `decimali` places with halves away from zero.
struct Decimale {
    std::string intero;   // no leading zeros, "0" at least
    std::string frazione; // exactly `decimali` digits
    friend bool operator==(const Decimale &, const Decimale &) = default;
};

inline Decimale ArrotondaEsatto(double x, int decimali) {
    x = x < 0 || (x == 0 && std::signbit(x)) ? -x : x;
    // 1100 places hold every double exactly (the smallest has 1074).
    static char testo[1500];
    std::snprintf(testo, sizeof testo, "%.1100f", x);
    const char *punto = std::strchr(testo, '.');
    std::string intero(testo, std::size_t(punto - testo));
    std::string frazione(punto + 1);
    const bool su = frazione[std::size_t(decimali)] >= '5';
    frazione.resize(std::size_t(decimali));
    if (su) {
        std::string tutto = intero + frazione;
        int i = int(tutto.size()) - 1;
        while (i >= 0 && tutto[std::size_t(i)] == '9')
            tutto[std::size_t(i--)] = '0';
        if (i < 0)
            tutto.insert(tutto.begin(), '1');
        else
            ++tutto[std::size_t(i)];
        intero = tutto.substr(0, tutto.size() - frazione.size());
        frazione = tutto.substr(tutto.size() - frazione.size());
    }
    const std::size_t primo = intero.find_first_not_of('0');
    intero = primo == std::string::npos ? std::string("0") : intero.substr(primo);
    return {intero, frazione};
}

// A displayed number (" 12.345,6", "-0,300") back to its digits: the sign,
// the grouping checked (groups of three, the first of one to three digits),
// the fraction after the decimal character. false when it is not of that
// shape or holds a character other than ASCII digits and the two separators.
struct Visualizzato {
    bool negativo = false;
    Decimale cifre;
    bool separatoreDecimale = false; // the decimal character is there (perhaps with no digit after it)
};

inline bool LeggiVisualizzato(const QString &testo, const SeparatoriRegionali &s, Visualizzato &esito,
                              bool raggruppamentoObbligatorio = true) {
    if (testo.size() < 2)
        return false;
    if (testo[0] == QLatin1Char('-'))
        esito.negativo = true;
    else if (testo[0] != QLatin1Char(' '))
        return false;
    const QString corpo = testo.mid(1);
    const qsizetype dec = corpo.indexOf(s.decimale);
    const QString intero = dec < 0 ? corpo : corpo.left(dec);
    const QString frazione = dec < 0 ? QString() : corpo.mid(dec + 1);
    esito.separatoreDecimale = dec >= 0;
    std::string cifreIntere;
    int gruppo = 0;
    bool primoGruppo = true;
    for (qsizetype i = 0; i < intero.size(); ++i) {
        const QChar c = intero[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            cifreIntere.push_back(char(c.unicode()));
            ++gruppo;
        } else if (!s.migliaia.isNull() && c == s.migliaia) {
            if (gruppo == 0 || gruppo > 3 || (!primoGruppo && gruppo != 3))
                return false;
            primoGruppo = false;
            gruppo = 0;
        } else {
            return false;
        }
    }
    if (gruppo == 0 || (!primoGruppo && gruppo != 3))
        return false;
    // Grouping, where asked for: more than three digits must be grouped.
    if (raggruppamentoObbligatorio && !s.migliaia.isNull() && primoGruppo && gruppo > 3)
        return false;
    std::string cifreFrazione;
    for (QChar c : frazione) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        cifreFrazione.push_back(char(c.unicode()));
    }
    if (cifreIntere.size() > 1 && cifreIntere[0] == '0')
        return false;
    esito.cifre = {cifreIntere, cifreFrazione};
    return true;
}

inline QString Dettaglio(double valore, int cifre, const SeparatoriRegionali &s, const QString &testo) {
    char esadecimale[64];
    std::snprintf(esadecimale, sizeof esadecimale, "%a", valore);
    return QStringLiteral("value %1 (%2) count %3 decimal U+%4 grouping U+%5: \"%6\"")
        .arg(QString::number(valore, 'g', 17), QString::fromLatin1(esadecimale))
        .arg(cifre)
        .arg(s.decimale.unicode(), 4, 16, QLatin1Char('0'))
        .arg(s.migliaia.unicode(), 4, 16, QLatin1Char('0'))
        .arg(testo);
}

} // namespace Brivona::Fuzz
