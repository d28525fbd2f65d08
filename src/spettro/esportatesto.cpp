/*
 * Writes the points of a calculated state as a table with one line per period, in three dialects
 * that differ in titles, separator, decimal character and line end. All of them go through
 * Colonne, which receives those four choices and lays out period, Sd and any further columns.
 * Titoli builds the titles of the further columns in the same order in which Colonne writes their
 * values, so the two must change together. The forms without columns pass an empty list to the
 * full ones.
 */
#include "spettro/esportatesto.h"

#include "numtext/fonteregionale.h"
#include "numtext/formato.h"
#include "spettro/curveordinanza.h"

#include <algorithm>

namespace Brivona {

namespace {

// The number of lines every table gets: no more than either vector holds, and zero for a negative
// NumPunti, which leaves the header line alone.
std::size_t Punti(const StatoSpettro &stato) {
    return stato.NumPunti <= 0 ? 0
                               : std::min({std::size_t(stato.NumPunti), stato.vT.size(), stato.vSd.size()});
}

// The column titles after the curve's own: name and unit joined as given.
QString Titoli(const std::vector<ColonnaSpettro> &altre, QChar separatore, const QString &apri,
               const QString &chiudi) {
    QString titoli;
    for (const ColonnaSpettro &colonna : altre) {
        // The separator comes first because the result is appended straight after the title of Sd:
        // for the displacement spectrum in CSV this adds ",SDe_m".
        titoli += separatore + NomeSpettro(colonna.tipo) + apri + UnitaSpettro(colonna.tipo) + chiudi;
    }
    return titoli;
}

QString Colonne(const StatoSpettro &stato, const std::vector<ColonnaSpettro> &altre,
                const QString &intestazione, QChar separatore, QChar decimale, const QString &fineRiga) {
    const std::size_t n = Punti(stato);
    QString testo;
    // An estimate that spares repeated growth, not a limit: 100 points with two further columns
    // reserve 100 * 48 + 16 = 4816 characters, and a longer text still fits.
    testo.reserve(qsizetype(n) * qsizetype(24 + 12 * altre.size()) + 16);
    testo += intestazione + fineRiga;
    for (std::size_t i = 0; i < n; ++i) {
        testo += TestoGenerale(stato.vT[i], decimale);
        testo += separatore;
        testo += TestoGenerale(stato.vSd[i], decimale);
        for (const ColonnaSpettro &colonna : altre) {
            testo += separatore;
            // The separator is already written, so a column shorter than the curve leaves an empty
            // field and the later columns stay under their titles.
            if (i < colonna.valori.size()) {
                testo += TestoGenerale(static_cast<float>(colonna.valori[i]), decimale);
            }
        }
        testo += fineRiga;
    }
    return testo;
}

} // namespace

QString TestoTabellaAppunti(const StatoSpettro &stato) {
    return TestoTabellaAppunti(stato, {});
}

QByteArray TestoCsv(const StatoSpettro &stato) {
    return TestoCsv(stato, {});
}

QByteArray TestoTsv(const StatoSpettro &stato) {
    return TestoTsv(stato, {});
}

QString TestoTabellaAppunti(const StatoSpettro &stato, const std::vector<ColonnaSpettro> &altre) {
    const QChar tab = QLatin1Char('\t');
    // The regional character is read at each call, so a table follows the settings in force when
    // it is made.
    return Colonne(stato, altre,
                   QStringLiteral("T [s]\tSd [g]") +
                       Titoli(altre, tab, QStringLiteral(" ["), QStringLiteral("]")),
                   tab, FonteRegionale::Correnti().decimale, QStringLiteral("\r\n"));
}

QByteArray TestoCsv(const StatoSpettro &stato, const std::vector<ColonnaSpettro> &altre) {
    const QChar virgola = QLatin1Char(',');
    return Colonne(stato, altre,
                   QStringLiteral("T_s,Sd_g") + Titoli(altre, virgola, QStringLiteral("_"), QString()),
                   virgola, QLatin1Char('.'), QStringLiteral("\r\n"))
        .toUtf8();
}

QByteArray TestoTsv(const StatoSpettro &stato, const std::vector<ColonnaSpettro> &altre) {
    const QChar tab = QLatin1Char('\t');
    return Colonne(stato, altre,
                   QStringLiteral("T_s\tSd_g") + Titoli(altre, tab, QStringLiteral("_"), QString()), tab,
                   QLatin1Char('.'), QStringLiteral("\n"))
        .toUtf8();
}

} // namespace Brivona
