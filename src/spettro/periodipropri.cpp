/*
 * Reads a free-form list of periods, computes the spectrum ordinates at each one and lays them out
 * as a table for the clipboard or CSV. LeggiPeriodi sorts entries into accepted periods and
 * refusals; CalcolaOrdinatePeriodi fills one row per period, and TabellaPeriodi turns the rows
 * into columns for both exports. Names, units and the entries of each row share one column index,
 * so their order must stay the same throughout. The frequency column divides by T, which relies on
 * the periods being above zero, as LeggiPeriodi ensures.
 */
#include "spettro/periodipropri.h"

#include "numtext/fonteregionale.h"
#include "numtext/formato.h"
#include "spettro/curveordinanza.h"

#include <cmath>

namespace Brivona {

namespace {

// The comma is not a separator, so "0,5" reaches the number reader whole. The carriage return is
// one, which lets text with CR LF line ends split cleanly at LF.
bool Separatore(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char(';') ||
           c == QLatin1Char('\r') || c == QChar(0x00A0);
}

} // namespace

ElencoPeriodi LeggiPeriodi(const QString &testo,
                           const std::function<std::optional<double>(const QString &)> &lettore,
                           double massimo) {
    ElencoPeriodi elenco;
    const QStringList righe = testo.split(QLatin1Char('\n'));
    for (qsizetype r = 0; r < righe.size(); ++r) {
        const QString &riga = righe[r];
        qsizetype i = 0;
        while (i < riga.size()) {
            while (i < riga.size() && Separatore(riga[i]))
                ++i;
            const qsizetype inizio = i;
            while (i < riga.size() && !Separatore(riga[i]))
                ++i;
            // Happens when only separators were left on the line; i is then at its end and the
            // loop stops.
            if (i == inizio)
                continue;
            const QString voce = riga.mid(inizio, i - inizio);
            const auto rifiuta = [&](const QString &motivo) {
                elenco.rifiuti.append({int(r + 1), voce, motivo});
            };
            const std::optional<double> valore = lettore(voce);
            if (!valore) {
                rifiuta(QStringLiteral("non è un numero"));
            } else if (!std::isfinite(*valore) || !(*valore > 0.0)) {
                rifiuta(QStringLiteral("il periodo deve essere un numero maggiore di zero"));
            } else if (*valore > massimo) {
                rifiuta(QStringLiteral("il periodo supera ") + QString::number(massimo) +
                        QStringLiteral(" s"));
            } else if (elenco.periodi.size() >= std::size_t(PeriodiMassimi)) {
                // Only accepted periods count towards the limit; later valid entries are each
                // listed as refused. The message spells out the number, so it must be changed
                // together with PeriodiMassimi.
                rifiuta(QStringLiteral("oltre i 1000 periodi"));
            } else {
                elenco.periodi.push_back(*valore);
            }
        }
    }
    return elenco;
}

OrdinatePeriodi CalcolaOrdinatePeriodi(const StatoSpettro &stato, const std::vector<double> &periodi,
                                       const std::vector<TipoSpettro> &altri, double xi) {
    // The design spectrum is always the first column, and altri follows in the given order without
    // removing duplicates.
    std::vector<TipoSpettro> spettri{TipoSpettro::Progetto};
    spettri.insert(spettri.end(), altri.begin(), altri.end());
    OrdinatePeriodi ordinate;
    for (TipoSpettro tipo : spettri) {
        ordinate.nomi << NomeSpettro(tipo);
        ordinate.unita << UnitaSpettro(tipo);
    }
    ordinate.periodi = periodi;
    ordinate.valori.reserve(periodi.size());
    for (double T : periodi) {
        std::vector<double> riga;
        riga.reserve(spettri.size());
        for (TipoSpettro tipo : spettri)
            riga.push_back(ValoreSpettro(stato, tipo, T, xi));
        ordinate.valori.push_back(std::move(riga));
    }
    return ordinate;
}

TabellaNumeri TabellaPeriodi(const OrdinatePeriodi &ordinate) {
    TabellaNumeri tabella;
    tabella.colonne.push_back({QStringLiteral("T"), QStringLiteral("s"), true, ordinate.periodi});
    ColonnaNumeri frequenze{QStringLiteral("f"), QStringLiteral("Hz"), true, {}};
    // A period of zero would give an infinite frequency here.
    for (double T : ordinate.periodi)
        frequenze.valori.push_back(1.0 / T);
    tabella.colonne.push_back(std::move(frequenze));
    for (qsizetype c = 0; c < ordinate.nomi.size(); ++c) {
        // A missing unit yields an empty text through value(), whereas the row access below is
        // unchecked: each row needs one entry per name.
        ColonnaNumeri colonna{ordinate.nomi[c], ordinate.unita.value(c), true, {}};
        for (const std::vector<double> &riga : ordinate.valori)
            colonna.valori.push_back(riga[std::size_t(c)]);
        tabella.colonne.push_back(std::move(colonna));
    }
    return tabella;
}

// Same column order as TabellaPeriodi: T, f, then the spectra. A column added to one must be added
// to the other.
QStringList IntestazioniPeriodi(const OrdinatePeriodi &ordinate) {
    QStringList titoli{QStringLiteral("T [s]"), QStringLiteral("f [Hz]")};
    for (qsizetype c = 0; c < ordinate.nomi.size(); ++c)
        titoli << ordinate.nomi[c] + QStringLiteral(" [") + ordinate.unita.value(c) + QLatin1Char(']');
    return titoli;
}

// Narrowing to float selects the single-precision text, so digits beyond that precision are not
// shown.
QString TestoOrdinata(double valore, QChar decimale) {
    return TestoGenerale(static_cast<float>(valore), decimale);
}

// The decimal sign is read from the regional settings at each call, so pasted numbers follow the
// user's current choice.
QString TestoPeriodiAppunti(const OrdinatePeriodi &ordinate) {
    return TestoAppuntiTabella(TabellaPeriodi(ordinate), FonteRegionale::Correnti().decimale);
}

QByteArray CsvPeriodi(const OrdinatePeriodi &ordinate) {
    return TestoCsvTabella(TabellaPeriodi(ordinate));
}

} // namespace Brivona
