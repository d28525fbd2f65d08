/*
 * Turns a set of spectrum curves into a table of columns, and such a table into delimited text.
 * The clipboard, CSV and TSV functions hold no layout of their own: each passes its separator,
 * unit brackets, decimal character and line ending to Testo, which asks Numero for the fields. The
 * first column alone fixes the number of rows.
 */
#include "formati/tabellanumeri.h"

#include "numtext/formato.h"

namespace Brivona {

namespace {

// A row past the column's end gives an empty field, so its separators still go out and the columns
// after it stay aligned. The table's own testoNumero wins over the column's precision.
QString Numero(const TabellaNumeri &tabella, const ColonnaNumeri &colonna, std::size_t riga, QChar decimale) {
    if (riga >= colonna.valori.size()) {
        return {};
    }
    const double valore = colonna.valori[riga];
    if (tabella.testoNumero) {
        return tabella.testoNumero(valore, decimale);
    }
    // The cast picks the shorter text: 0.1 kept in single precision would read 0.100000001490116
    // as a double.
    return colonna.singolaPrecisione ? TestoGenerale(static_cast<float>(valore), decimale)
                                     : TestoGenerale(valore, decimale);
}

QString Testo(const TabellaNumeri &tabella, QChar separatore, const QString &apri, const QString &chiudi,
              QChar decimale, const QString &fineRiga) {
    const std::size_t righe = tabella.Righe();
    QString testo;
    testo.reserve(qsizetype(righe) * qsizetype(12 * tabella.colonne.size()) + 16);
    for (std::size_t c = 0; c < tabella.colonne.size(); ++c) {
        if (c > 0) {
            testo += separatore;
        }
        testo += tabella.colonne[c].nome + apri + tabella.colonne[c].unita + chiudi;
    }
    testo += fineRiga;
    for (std::size_t i = 0; i < righe; ++i) {
        for (std::size_t c = 0; c < tabella.colonne.size(); ++c) {
            if (c > 0) {
                testo += separatore;
            }
            testo += Numero(tabella, tabella.colonne[c], i, decimale);
        }
        testo += fineRiga;
    }
    return testo;
}

} // namespace

TabellaNumeri TabellaDiCurve(const std::vector<CurvaSpettro> &curve) {
    TabellaNumeri tabella;
    if (curve.empty()) {
        return tabella;
    }
    tabella.colonne.push_back({QStringLiteral("T"), QStringLiteral("s"),
                               curve.front().periodiSingolaPrecisione, curve.front().periodi});
    for (const CurvaSpettro &curva : curve) {
        const bool spostamento = curva.grandezza == CurvaSpettro::Grandezza::Spostamento;
        tabella.colonne.push_back({curva.nome, spostamento ? QStringLiteral("m") : QStringLiteral("g"),
                                   curva.singolaPrecisione, curva.valori});
    }
    // The rows are the points that have both a period and a value.
    std::vector<double> &periodi = tabella.colonne.front().valori;
    // With 5 periods and 3 values in the first curve, 3 rows remain. Later curves don't change
    // this: their extra values are not written, their missing ones are empty fields.
    periodi.resize(std::min(periodi.size(), curve.front().valori.size()));
    return tabella;
}

QString TestoAppuntiTabella(const TabellaNumeri &tabella, QChar decimale) {
    return Testo(tabella, QLatin1Char('\t'), QStringLiteral(" ["), QStringLiteral("]"), decimale,
                 QStringLiteral("\r\n"));
}

QByteArray TestoCsvTabella(const TabellaNumeri &tabella) {
    return Testo(tabella, QLatin1Char(','), QStringLiteral("_"), QString(), QLatin1Char('.'),
                 QStringLiteral("\r\n"))
        .toUtf8();
}

QByteArray TestoTsvTabella(const TabellaNumeri &tabella) {
    return Testo(tabella, QLatin1Char('\t'), QStringLiteral("_"), QString(), QLatin1Char('.'),
                 QStringLiteral("\n"))
        .toUtf8();
}

} // namespace Brivona
