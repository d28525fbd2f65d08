#include "spettro/esportatesto.h"

#include "numtext/fonteregionale.h"
#include "numtext/formato.h"

#include <algorithm>

namespace Brivona {

namespace {

std::size_t Punti(const StatoSpettro &stato) {
    return stato.NumPunti <= 0 ? 0
                               : std::min({std::size_t(stato.NumPunti), stato.vT.size(), stato.vSd.size()});
}

QString Colonne(const StatoSpettro &stato, const QString &intestazione, QChar separatore, QChar decimale,
                const QString &fineRiga) {
    const std::size_t n = Punti(stato);
    QString testo;
    testo.reserve(qsizetype(n) * 24 + 16);
    testo += intestazione + fineRiga;
    for (std::size_t i = 0; i < n; ++i) {
        testo += TestoGenerale(stato.vT[i], decimale);
        testo += separatore;
        testo += TestoGenerale(stato.vSd[i], decimale);
        testo += fineRiga;
    }
    return testo;
}

} // namespace

QString TestoTabellaAppunti(const StatoSpettro &stato) {
    return Colonne(stato, QStringLiteral("T [s]\tSd [g]"), QLatin1Char('\t'),
                   FonteRegionale::Correnti().decimale, QStringLiteral("\r\n"));
}

QByteArray TestoCsv(const StatoSpettro &stato) {
    return Colonne(stato, QStringLiteral("T_s,Sd_g"), QLatin1Char(','), QLatin1Char('.'),
                   QStringLiteral("\r\n"))
        .toUtf8();
}

QByteArray TestoTsv(const StatoSpettro &stato) {
    return Colonne(stato, QStringLiteral("T_s\tSd_g"), QLatin1Char('\t'), QLatin1Char('.'),
                   QStringLiteral("\n"))
        .toUtf8();
}

} // namespace Brivona
