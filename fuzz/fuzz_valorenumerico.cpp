// Reading typed numbers: LetturaNumerica against an independent reading by
// the C library, ValoreNumerico under every kind of regional characters, and
// the texts the program writes read back to their values.
#include "comune.h"
#include "numtext/formato.h"

#include <cmath>
#include <cstdlib>
#include <string>

using namespace Brivona;
using namespace Brivona::Fuzz;

namespace {

// The plain reading by its grammar: blanks, tabs and line feeds dropped
// wherever they stand; sign, digits with at most one ".", an exponent (E or D
// in either case, sign, digits) when digits follow the letter; strtod
// converts what was taken. Zero is +0.
double Riferimento(const QString &testo) {
    std::string t;
    for (QChar c : testo) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        // Anything outside ASCII ends a number; keep it as a stopper.
        t.push_back(c.unicode() < 128 ? char(c.unicode()) : '\x01');
    }
    std::size_t i = 0;
    std::string numero;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        numero.push_back(t[i++]);
    bool cifre = false, punto = false;
    while (i < t.size()) {
        if (t[i] == '.' && !punto) {
            punto = true;
        } else if (t[i] >= '0' && t[i] <= '9') {
            cifre = true;
        } else {
            break;
        }
        numero.push_back(t[i++]);
    }
    if (!cifre)
        return 0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        std::size_t j = i + 1;
        std::string esponente = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            esponente.push_back(t[j++]);
        const std::size_t inizio = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9')
            esponente.push_back(t[j++]);
        if (j > inizio)
            numero += esponente;
    }
    const double valore = std::strtod(numero.c_str(), nullptr);
    return valore == 0 ? 0.0 : valore;
}

bool Identici(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

QString Mostra(double a) {
    char testo[64];
    std::snprintf(testo, sizeof testo, "%.17g (%a)", a, a);
    return QString::fromLatin1(testo);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dati, std::size_t dimensione) {
    Lettore lettore(dati, dimensione);
    const auto scelta = lettore.Prendi<std::uint8_t>();
    const SeparatoriRegionali &s = Separatori()[scelta % Separatori().size()];
    Imposta(s);
    const QByteArray resto = lettore.Resto();
    const QString testo = QString::fromUtf8(resto);

    const double letto = LetturaNumerica(testo);
    const double atteso = Riferimento(testo);
    BRIVONA_VERIFICA(Identici(letto, atteso), QStringLiteral("LetturaNumerica(\"%1\") = %2, expected %3")
                                                  .arg(testo, Mostra(letto), Mostra(atteso)));

    // The regional reading: grouping characters dropped, the first decimal
    // character taken for the point.
    QString regionale = testo;
    if (!s.migliaia.isNull())
        regionale.remove(s.migliaia);
    const qsizetype primo = regionale.indexOf(s.decimale);
    if (primo >= 0)
        regionale[primo] = QLatin1Char('.');
    const double valore = ValoreNumerico(testo, s);
    BRIVONA_VERIFICA(Identici(valore, Riferimento(regionale)),
                     QStringLiteral("ValoreNumerico(\"%1\") = %2").arg(testo, Mostra(valore)));
    BRIVONA_VERIFICA(!std::isnan(valore), testo);

    // What the program writes, it reads back: the general text to its 15
    // digits, a grouped pattern text to its decimals. Not where the grouping
    // character is the decimal one (the check at start-up warns about that).
    double numero = 0;
    std::memcpy(&numero, resto.constData(), std::min<std::size_t>(sizeof numero, std::size_t(resto.size())));
    if (std::isfinite(numero) && s.migliaia != s.decimale) {
        char quindici[64];
        std::snprintf(quindici, sizeof quindici, "%.15g", numero);
        const QString generale = TestoGenerale(numero, s.decimale);
        BRIVONA_VERIFICA(Identici(ValoreNumerico(generale, s) + 0.0, std::strtod(quindici, nullptr) + 0.0),
                         QStringLiteral("general text \"%1\" of %2").arg(generale, Mostra(numero)));
        if (std::fabs(numero) < 1e20) {
            const QString raggruppato = FormatoModello(numero, u"#,##0.######", s);
            const Decimale d = ArrotondaEsatto(numero, 6);
            std::string esatto = (numero < 0 ? "-" : "") + d.intero + "." + d.frazione;
            BRIVONA_VERIFICA(
                Identici(ValoreNumerico(raggruppato, s) + 0.0, std::strtod(esatto.c_str(), nullptr) + 0.0),
                QStringLiteral("pattern text \"%1\" of %2").arg(raggruppato, Mostra(numero)));
        }
    }
    return 0;
}
