/*
 * Turns typed text into angles and pairs of coordinates, and angles back into text. LeggiAngolo
 * takes off a hemisphere letter or a sign, splits the rest at marks and blanks and sums the parts
 * in base 60. The pair readers decide where to cut the text and pass both halves to it through
 * Coppia. LeggiCoordinate asks CoordinateAmbigue first, so a text with two valid readings is
 * refused instead of guessed. No state is kept between calls, and a refusal is a plain nullopt
 * without a reason.
 */
#include "sito/coordinate.h"

#include "numtext/lettura.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Brivona {

namespace {

// negativo is written only when the letter fits the type of angle, so a failed test at one end of
// the text leaves it untouched for the test at the other.
bool Emisfero(QChar c, TipoAngolo tipo, bool &negativo) {
    const char16_t u = c.toUpper().unicode();
    if (tipo == TipoAngolo::Latitudine) {
        if (u == u'N' || u == u'S') {
            negativo = u == u'S';
            return true;
        }
        return false;
    }
    if (u == u'E' || u == u'W' || u == u'O') {
        negativo = u != u'E';
        return true;
    }
    return false;
}

bool Segno(QChar c) {
    // U+2212 is the typographic minus, which text pasted from a document may have in place of the
    // hyphen.
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QChar(0x2212);
}

// The runs of the text between the characters that part it; none empty.
template <typename Divisore> QStringList Dividi(const QString &t, Divisore divide) {
    QStringList parti;
    QString parte;
    for (const QChar c : t) {
        if (divide(c)) {
            if (!parte.isEmpty()) {
                parti << parte;
                parte.clear();
            }
        } else {
            parte += c;
        }
    }
    if (!parte.isEmpty()) {
        parti << parte;
    }
    return parti;
}

// The marks are not told apart: each one just ends a part, and the position of the part decides
// whether it is degrees, minutes or seconds.
bool Marca(QChar c) {
    switch (c.unicode()) {
    case u'°':
    case u'º':
    case u'\'':
    case u'"':
    case u':':
    case 0x2032: // prime
    case 0x2033: // double prime
    case 0x2019: // right single quotation mark
    case 0x201D: // right double quotation mark
        return true;
    default:
        return c.isSpace();
    }
}

// Digits with at most one decimal mark; intero: no mark at all.
std::optional<double> Parte(const QString &testo, const SeparatoriRegionali &separatori, bool intero) {
    QString t = testo;
    // With the marks made alike, "1.234,5" becomes "1.234.5" and the count below refuses it for
    // its two marks, so a grouped number is not misread.
    for (QChar &c : t) {
        if (c == QLatin1Char(',') || (!separatori.decimale.isNull() && c == separatori.decimale)) {
            c = QLatin1Char('.');
        }
    }
    int cifre = 0;
    int punti = 0;
    for (const QChar c : t) {
        // ASCII digits alone pass, so a sign, an exponent or a leftover letter ends the reading
        // here and does not reach the conversion.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++cifre;
        } else if (c == QLatin1Char('.')) {
            ++punti;
        } else {
            return std::nullopt;
        }
    }
    if (cifre == 0 || punti > (intero ? 0 : 1)) {
        return std::nullopt;
    }
    return NumeroConPuntoOVirgola(t);
}

QString Lettera(double gradi, TipoAngolo tipo) {
    if (tipo == TipoAngolo::Latitudine) {
        return gradi < 0.0 ? QStringLiteral("S") : QStringLiteral("N");
    }
    return gradi < 0.0 ? QStringLiteral("O") : QStringLiteral("E");
}

// Fixed decimals with the decimal character given.
QString Fisso(double valore, int decimali, QChar decimale) {
    // QString::number writes "." under any locale, so this one replacement is enough.
    QString testo = QString::number(valore, 'f', decimali);
    testo.replace(QLatin1Char('.'), decimale.isNull() ? QLatin1Char('.') : decimale);
    return testo;
}

} // namespace

std::optional<double> LeggiAngolo(const QString &testo, TipoAngolo tipo,
                                  const SeparatoriRegionali &separatori) {
    QString t = testo.trimmed();
    bool negativo = false;
    bool segnato = false;
    // One letter at most is taken off, the last character being tried first. In "N42N" the front
    // letter stays in the text and Parte refuses it.
    if (!t.isEmpty() && Emisfero(t.back(), tipo, negativo)) {
        t.chop(1);
        segnato = true;
    } else if (!t.isEmpty() && Emisfero(t.front(), tipo, negativo)) {
        t.remove(0, 1);
        segnato = true;
    }
    t = t.trimmed();
    if (!t.isEmpty() && Segno(t.front())) {
        // The letter has already given the side, so "-42 N" is refused instead of being read as a
        // double negation.
        if (segnato) {
            return std::nullopt;
        }
        negativo = t.front() != QLatin1Char('+');
        t.remove(0, 1);
    }
    const QStringList parti = Dividi(t, Marca);
    // There are no parts when the text is empty or held just a letter, a sign or marks.
    if (parti.isEmpty() || parti.size() > 3) {
        return std::nullopt;
    }
    double gradi = 0.0;
    for (qsizetype i = 0; i < parti.size(); ++i) {
        const bool ultima = i + 1 == parti.size();
        // Each part but the last must be whole. "42°20'59.6"" gives 42 + 20/60 + 59.6/3600 =
        // 42.349889.
        const std::optional<double> v = Parte(parti[i], separatori, !ultima);
        // Minutes and seconds stay below 60, and the negated test also refuses a NaN. The degrees
        // are bounded by the limit after the sum.
        if (!v || (i > 0 && !(*v < 60.0))) {
            return std::nullopt;
        }
        gradi += *v / std::pow(60.0, double(i));
    }
    const double limite = tipo == TipoAngolo::Latitudine ? 90.0 : 180.0;
    // The sum has no sign yet, so one upper bound serves both sides. Testing it here refuses a
    // latitude of 90°0'1", whose parts are each valid.
    if (!std::isfinite(gradi) || gradi > limite) {
        return std::nullopt;
    }
    // Zero is returned without negation, so "-0" does not give a negative zero.
    return negativo && gradi != 0.0 ? -gradi : gradi;
}

namespace {

// The two angles of the text parted by a blank (a space, a tab, a
// non-breaking space, ...): nullopt unless there are exactly two.
std::optional<std::pair<QString, QString>> DivisiDaSpazi(const QString &t) {
    const QStringList parti = Dividi(t, [](QChar c) { return c.isSpace(); });
    // A run of blanks counts as one, but "44 11 8" has three pieces and is refused.
    if (parti.size() != 2) {
        return std::nullopt;
    }
    return std::pair{parti[0], parti[1]};
}

std::optional<Ntc::Coordinate> Coppia(const QString &lat, const QString &lon) {
    // Fixed separators make a pair read the same under any regional settings; Parte takes "," as a
    // decimal mark besides.
    const SeparatoriRegionali punto{QLatin1Char('.'), QChar(), false};
    const auto la = LeggiAngolo(lat, TipoAngolo::Latitudine, punto);
    const auto lo = LeggiAngolo(lon, TipoAngolo::Longitudine, punto);
    if (!la || !lo) {
        return std::nullopt;
    }
    return Ntc::Coordinate{*la, *lo};
}

bool HaSpazi(const QString &t) {
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isSpace(); });
}

} // namespace

bool CoordinateAmbigue(const QString &testo) {
    const QString t = testo.trimmed();
    // A semicolon settles where to cut, and so does any count of commas other than one. The text
    // is trimmed, so a blank found here lies inside it.
    if (t.contains(QLatin1Char(';')) || t.count(QLatin1Char(',')) != 1 || !HaSpazi(t)) {
        return false;
    }
    // "44 11,8": 44°11' and 8°, or 44° and 11,8°. Refused only when both
    // readings give a site: "42.35, 13.40" has one.
    const qsizetype virgola = t.indexOf(QLatin1Char(','));
    const auto spazi = DivisiDaSpazi(t);
    // In "42.35, 13.40" the blank leaves "42.35," as the first angle, which has two decimal marks
    // and is refused, so one reading remains.
    return Coppia(t.left(virgola), t.mid(virgola + 1)) && spazi && Coppia(spazi->first, spazi->second);
}

std::optional<Ntc::Coordinate> LeggiCoordinate(const QString &testo) {
    const QString t = testo.trimmed();
    if (CoordinateAmbigue(t)) {
        return std::nullopt;
    }
    const qsizetype puntoEVirgola = t.indexOf(QLatin1Char(';'));
    const qsizetype virgole = t.count(QLatin1Char(','));
    if (puntoEVirgola >= 0) {
        return Coppia(t.left(puntoEVirgola), t.mid(puntoEVirgola + 1));
    }
    if (virgole == 1 || virgole == 3) {
        qsizetype dove = -1;
        // Finds the middle comma: the first of one, the second of three. In "42,3499,13,3995" the
        // loop runs twice and stops at index 7.
        for (qsizetype k = 0; k < (virgole + 1) / 2; ++k) {
            dove = t.indexOf(QLatin1Char(','), dove + 1);
        }
        return Coppia(t.left(dove), t.mid(dove + 1));
    }
    if (virgole == 0 || virgole == 2) {
        // "42,3499 13,3995": the blank parts the angles, the commas are
        // decimal marks.
        const auto spazi = DivisiDaSpazi(t);
        // The commas must be shared evenly, none or one for each angle, or one of them would have
        // two decimal marks.
        if (!spazi || spazi->first.count(QLatin1Char(',')) != virgole / 2) {
            return std::nullopt;
        }
        return Coppia(spazi->first, spazi->second);
    }
    return std::nullopt;
}

QString TestoGradi(double gradi, TipoAngolo tipo, QChar decimale, int decimali) {
    return Fisso(std::fabs(gradi), decimali, decimale) + QStringLiteral("° ") + Lettera(gradi, tipo);
}

QString TestoGradiPrimiSecondi(double gradi, TipoAngolo tipo, QChar decimale, int decimaliSecondi) {
    const double scala = std::pow(10.0, decimaliSecondi);
    // Rounded once, in hundredths of a second (or the chosen unit), so that
    // 59.999" never shows as 60".
    const double unita = std::round(std::fabs(gradi) * 3600.0 * scala);
    const double perGrado = 3600.0 * scala;
    const double perPrimo = 60.0 * scala;
    // Splitting whole units from the degrees down lets a carry go all the way up: 42°59'59.999" is
    // 15479999.9 hundredths, rounded to 15480000, which gives 43, 0 and 0.
    const double g = std::floor(unita / perGrado);
    const double p = std::floor((unita - g * perGrado) / perPrimo);
    const double s = (unita - g * perGrado - p * perPrimo) / scala;
    return QString::number(g, 'f', 0) + QStringLiteral("° ") + QString::number(p, 'f', 0) +
           QStringLiteral("' ") + Fisso(s, decimaliSecondi, decimale) + QStringLiteral("\" ") +
           Lettera(gradi, tipo);
}

} // namespace Brivona
