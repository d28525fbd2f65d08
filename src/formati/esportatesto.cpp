/*
 * Puts a spectrum state into one table of numbers, T and Sd first and the other spectra after
 * them, and passes it to the clipboard, CSV or TSV writer. The forms without further columns call
 * the others with an empty list, so both go through TabellaOrdinanza.
 */
#include "formati/esportatesto.h"

#include "formati/curveordinanza.h"
#include "numtext/formato.h"

#include <algorithm>

namespace Brivona {

namespace {

// Rows that can be read from both vectors: NumPunti = 5 with 3 ordinates gives 3. The sign is
// tested before the cast, since -1 as size_t would be huge and let whole vectors through.
std::size_t Punti(const StatoSpettro &stato) {
    return stato.NumPunti <= 0 ? 0
                               : std::min({std::size_t(stato.NumPunti), stato.vT.size(), stato.vSd.size()});
}

} // namespace

TabellaNumeri TabellaOrdinanza(const StatoSpettro &stato, const std::vector<ColonnaSpettro> &altre) {
    const std::size_t n = Punti(stato);
    TabellaNumeri tabella;
    tabella.colonne.push_back({QStringLiteral("T"), QStringLiteral("s"), true,
                               std::vector<double>(stato.vT.begin(), stato.vT.begin() + std::ptrdiff_t(n))});
    tabella.colonne.push_back(
        {QStringLiteral("Sd"), QStringLiteral("g"), true,
         std::vector<double>(stato.vSd.begin(), stato.vSd.begin() + std::ptrdiff_t(n))});
    for (const ColonnaSpettro &colonna : altre) {
        // These values are copied at full length, not cut to n.
        tabella.colonne.push_back(
            {NomeSpettro(colonna.tipo), UnitaSpettro(colonna.tipo), true, colonna.valori});
    }
    return tabella;
}

QString TestoTabellaAppunti(const StatoSpettro &stato, QChar decimale) {
    return TestoTabellaAppunti(stato, {}, decimale);
}

QByteArray TestoCsv(const StatoSpettro &stato) {
    return TestoCsv(stato, {});
}

QByteArray TestoTsv(const StatoSpettro &stato) {
    return TestoTsv(stato, {});
}

QString TestoTabellaAppunti(const StatoSpettro &stato, const std::vector<ColonnaSpettro> &altre,
                            QChar decimale) {
    return TestoAppuntiTabella(TabellaOrdinanza(stato, altre), decimale);
}

QByteArray TestoCsv(const StatoSpettro &stato, const std::vector<ColonnaSpettro> &altre) {
    return TestoCsvTabella(TabellaOrdinanza(stato, altre));
}

QByteArray TestoTsv(const StatoSpettro &stato, const std::vector<ColonnaSpettro> &altre) {
    return TestoTsvTabella(TabellaOrdinanza(stato, altre));
}

} // namespace Brivona
