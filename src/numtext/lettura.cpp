/*
 * Turns text into numbers at two levels of strictness. The ValoreNumerico overloads swap the
 * regional characters for plain ones and pass the text to LetturaNumerica, which reads as far as
 * it can and gives 0 when it finds no number. The readers that return an optional accept a text
 * only as a whole and come back empty otherwise. Separators arrive as arguments, so no state is
 * shared.
 */
#include "numtext/lettura.h"

#include "numtext/formato.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace Brivona {

std::optional<std::int16_t> ArrotondaIntero16(double valore) {
    // NaN would pass both range comparisons below and reach the cast.
    if (!std::isfinite(valore)) {
        return std::nullopt;
    }
    const double arrotondato = std::nearbyint(valore); // default mode: halves to even
    // The range is checked after rounding and before the cast, which is undefined outside it:
    // 32767.4 gives 32767, 32767.5 rounds to 32768 and is refused, -32768.5 rounds to -32768 and
    // passes.
    if (arrotondato < std::numeric_limits<std::int16_t>::min() ||
        arrotondato > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(arrotondato);
}

// Grouping goes first: "1.234,5" becomes "1234,5", then "1234.5". In the other order the new point
// would be removed as grouping. Only the first decimal character is replaced, so "1,2,3" reads as
// 1.2.
double ValoreNumerico(const QString &testo, const SeparatoriRegionali &separatori) {
    QString t = testo;
    // Removing every occurrence at once gives what removing the first one
    // over and over gives, in linear time.
    if (!separatori.migliaia.isNull())
        t.remove(separatori.migliaia, Qt::CaseSensitive);
    if (!separatori.decimale.isNull()) {
        const auto primo = t.indexOf(separatori.decimale, 0, Qt::CaseSensitive);
        if (primo >= 0)
            t[primo] = QLatin1Char('.');
    }
    return LetturaNumerica(t);
}

// The trip through text rounds to 15 significant digits, so 0.30000000000000004 comes back as 0.3.
// Infinities and NaN become words without digits and give 0.
double ValoreNumerico(double numero, const SeparatoriRegionali &separatori) {
    return ValoreNumerico(TestoGenerale(numero, separatori.decimale), separatori);
}

// The reference is not const because a null variant is replaced by a string in the caller's own
// variable.
double ValoreNumerico(QVariant &valore, const SeparatoriRegionali &separatori) {
    if (valore.isNull()) {
        valore = QString(QLatin1String(""));
        return 0;
    }
    switch (valore.typeId()) {
    // A float is written with 7 digits: 0.1f gives 0.1, where widening it to double first would
    // give 0.100000001490116.
    case QMetaType::Float:
        return ValoreNumerico(TestoGenerale(valore.toFloat(), separatori.decimale), separatori);
    case QMetaType::Double:
        return ValoreNumerico(valore.toDouble(), separatori);
    default:
        return ValoreNumerico(valore.toString(), separatori);
    }
}

// Positions count from 1: position 2 of "abc" gives "ac". Outside the text nothing is removed.
QString TogliCarattere(const QString &testo, int posizione) {
    if (posizione < 1 || posizione > testo.size())
        return testo;
    QString risultato = testo;
    risultato.remove(posizione - 1, 1);
    return risultato;
}

namespace {

constexpr int kCifreTenute = 800; // more than any double needs to round correctly
// Small enough that ten times the limit plus a digit fits in 64 bits, and far beyond the cut-offs
// at 400.
constexpr std::int64_t kLimiteEsponente = std::int64_t{1} << 40;

// These are skipped even between digits, so "1 234" is 1234; a carriage return or a no-break space
// ends the number.
bool Ignorato(QChar c) noexcept {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

int Cifra(QChar c) noexcept {
    const char16_t u = c.unicode();
    return u >= u'0' && u <= u'9' ? u - u'0' : -1;
}

std::int64_t Satura(std::int64_t valore) noexcept {
    return valore > kLimiteEsponente    ? kLimiteEsponente
           : valore < -kLimiteEsponente ? -kLimiteEsponente
                                        : valore;
}

} // namespace

// Reads the longest numeric beginning: "12abc" gives 12. The digits are collected without their
// point and rebuilt as 0.ddd with an exponent for from_chars: "12.5" becomes "0.125e2". A result
// of 0 does not tell a written zero from a text without a number.
double LetturaNumerica(QStringView testo) noexcept {
    const QChar *p = testo.begin();
    const QChar *const fine = testo.end();
    const auto salta = [&] {
        while (p < fine && Ignorato(*p))
            ++p;
    };

    salta();
    bool negativo = false;
    if (p < fine && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) {
        negativo = *p == QLatin1Char('-');
        ++p;
    }

    // The value is 0.d1d2d3... times ten to `esponente`; only the first
    // significant digits are kept, the rest only tells whether it is above them.
    char cifre[kCifreTenute + 2];
    int tenute = 0;
    bool oltre = false;
    bool cifreViste = false;
    std::int64_t esponente = 0;
    const auto tieni = [&](int cifra) {
        if (tenute < kCifreTenute)
            cifre[tenute++] = static_cast<char>('0' + cifra);
        else if (cifra != 0)
            oltre = true;
    };

    bool punto = false;
    for (;;) {
        salta();
        if (p == fine)
            break;
        if (*p == QLatin1Char('.') && !punto) {
            punto = true;
            ++p;
            continue;
        }
        const int cifra = Cifra(*p);
        if (cifra < 0)
            break;
        ++p;
        cifreViste = true;
        // Leading zeros are not kept; after the point each lowers the exponent, so "0.05" becomes
        // 0.5 with exponent -1.
        if (tenute == 0 && cifra == 0) {
            if (punto)
                esponente = Satura(esponente - 1);
            continue;
        }
        tieni(cifra);
        // Counts integer digits even when they are no longer kept.
        if (!punto)
            esponente = Satura(esponente + 1);
    }
    if (!cifreViste)
        return 0;

    if (p < fine) {
        const char16_t lettera = p->unicode();
        // D marks an exponent just as E does.
        if (lettera == u'E' || lettera == u'e' || lettera == u'D' || lettera == u'd') {
            ++p;
            salta();
            bool esponenteNegativo = false;
            if (p < fine && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) {
                esponenteNegativo = *p == QLatin1Char('-');
                ++p;
            }
            std::int64_t scritto = 0;
            bool cifreEsponente = false;
            for (;;) {
                salta();
                const int cifra = p < fine ? Cifra(*p) : -1;
                if (cifra < 0)
                    break;
                ++p;
                cifreEsponente = true;
                scritto = Satura(scritto * 10 + cifra);
            }
            // A letter without digits after it changes nothing: "5E" is 5. "1.5E3" has exponent 1
            // + 3, giving 0.15e4.
            if (cifreEsponente)
                esponente = Satura(esponente + (esponenteNegativo ? -scritto : scritto));
        }
    }

    // Comes before the exponent limits, so "0E999" is 0 and not infinity.
    if (tenute == 0)
        return 0;
    const double infinito = std::numeric_limits<double>::infinity();
    // The first kept digit is not zero, so an exponent above 400 means at least 1e400, and one
    // below -400 less than 1e-401: both outside a double's range.
    if (esponente > 400)
        return negativo ? -infinito : infinito;
    if (esponente < -400)
        return 0;

    char testoNumero[kCifreTenute + 32];
    char *q = testoNumero;
    *q++ = '0';
    *q++ = '.';
    for (int i = 0; i < tenute; ++i)
        *q++ = cifre[i];
    // Stands for all the dropped digits: it keeps the value just above the kept ones, so a near
    // tie rounds upwards.
    if (oltre)
        *q++ = '1';
    *q++ = 'e';
    q = std::to_chars(q, testoNumero + sizeof testoNumero, esponente).ptr;

    double valore = 0;
    const auto letto = std::from_chars(testoNumero, q, valore);
    // from_chars leaves valore untouched here, and the exponent's sign tells overflow from
    // underflow: "1E309" becomes infinity.
    if (letto.ec == std::errc::result_out_of_range)
        valore = esponente > 0 ? infinito : 0;
    // Keeps a negative underflow such as "-1E-350" from giving a negative zero.
    if (valore == 0)
        return 0;
    return negativo ? -valore : valore;
}

// Grouping characters are dropped wherever they stand, without checking groups of three: with '.'
// as grouping, "1.2.3,4" is 123.4.
std::optional<double> NumeroRegionaleCompleto(const QString &testo, const SeparatoriRegionali &separatori) {
    QString t = testo.trimmed();
    if (!separatori.migliaia.isNull())
        t.remove(separatori.migliaia);
    // A grouping character that is a no-break space is typed as a plain one too.
    if (separatori.migliaia.isSpace())
        t.remove(QLatin1Char(' '));
    // Every occurrence is replaced, so a second decimal character makes the conversion fail.
    if (separatori.decimale != QLatin1Char('.'))
        t.replace(separatori.decimale, QLatin1Char('.'));
    if (t.isEmpty())
        return std::nullopt;
    QLocale c = QLocale::c();
    // Otherwise the C locale could take a leftover ',' as its own grouping.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double valore = c.toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return valore;
}

// Rewrites the text in C format while checking each character, then rounds: "1.234,5" gives 1234,
// "40000" gives nothing.
std::optional<std::int16_t> InteroRegionale(const QString &testo, const SeparatoriRegionali &sep) {
    const QString t = testo.trimmed();
    QString normale;
    normale.reserve(t.size());
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        normale += t[i++];
    }
    int cifre = 0;
    bool decimale = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            normale += c;
            ++cifre;
        } else if (c == sep.decimale && !decimale) {
            // Tested before grouping: if both characters are the same, the first is the decimal
            // and a second one makes the text fail.
            normale += QLatin1Char('.');
            decimale = true;
        } else if (!sep.migliaia.isNull() && c == sep.migliaia && !decimale && cifre > 0) {
            continue;
        } else {
            break;
        }
    }
    if (cifre == 0) {
        return std::nullopt;
    }
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        normale += QLatin1Char('e');
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
            normale += t[i++];
        }
        // Counts the exponent's digits, not its value; "5e" is refused here, unlike in
        // LetturaNumerica.
        int esponente = 0;
        for (; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i) {
            normale += t[i];
            ++esponente;
        }
        if (esponente == 0) {
            return std::nullopt;
        }
    }
    if (i != t.size()) {
        return std::nullopt;
    }
    bool ok = false;
    const double valore = normale.toDouble(&ok); // QString::toDouble reads the C format
    if (!ok) {
        return std::nullopt;
    }
    return ArrotondaIntero16(valore);
}

// Takes either mark as the decimal and knows no grouping or blanks: "1,5" and "1.5" are equal,
// while "1.234,5" and " 1" are refused.
std::optional<double> NumeroConPuntoOVirgola(const QString &testo) {
    QByteArray ascii;
    ascii.reserve(testo.size());
    qsizetype i = 0;
    const qsizetype n = testo.size();
    // Copies a run of digits to ascii, moves i past it and returns its length.
    auto cifre = [&]() {
        const qsizetype inizio = i;
        while (i < n && testo[i] >= QLatin1Char('0') && testo[i] <= QLatin1Char('9')) {
            ascii.append(static_cast<char>(testo[i].unicode()));
            ++i;
        }
        return i - inizio;
    };
    if (i < n && (testo[i] == QLatin1Char('+') || testo[i] == QLatin1Char('-'))) {
        // A leading '+' is dropped because from_chars does not accept it; in the exponent it does.
        if (testo[i] == QLatin1Char('-')) {
            ascii.append('-');
        }
        ++i;
    }
    qsizetype mantissa = cifre();
    if (i < n && (testo[i] == QLatin1Char('.') || testo[i] == QLatin1Char(','))) {
        ascii.append('.');
        ++i;
        mantissa += cifre();
    }
    // Digits on both sides are counted together, so ",5" passes and "," alone does not.
    if (mantissa == 0) {
        return std::nullopt;
    }
    if (i < n && (testo[i] == QLatin1Char('e') || testo[i] == QLatin1Char('E'))) {
        ascii.append('e');
        ++i;
        if (i < n && (testo[i] == QLatin1Char('+') || testo[i] == QLatin1Char('-'))) {
            ascii.append(static_cast<char>(testo[i].unicode()));
            ++i;
        }
        if (cifre() == 0) {
            return std::nullopt;
        }
    }
    if (i != n) {
        return std::nullopt;
    }
    double valore = 0.0;
    const char *fine = ascii.constData() + ascii.size();
    const auto [dove, errore] = std::from_chars(ascii.constData(), fine, valore);
    if (errore == std::errc::result_out_of_range) {
        // Out of range either way: too large is no number at all, too small
        // reads as what strtod makes of it (a denormal or zero). The tool never
        // sets a C locale, so strtod reads the "." it is given.
        valore = std::strtod(ascii.constData(), nullptr);
        // "1e400" ends here as no number, while "1e-400" is returned as 0.
        if (!std::isfinite(valore)) {
            return std::nullopt;
        }
        return valore;
    }
    if (errore != std::errc() || dove != fine || !std::isfinite(valore)) {
        return std::nullopt;
    }
    return valore;
}

} // namespace Brivona
