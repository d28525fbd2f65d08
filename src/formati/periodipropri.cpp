/*
 * Reads periods from free text, evaluates the design spectrum and the chosen others at given
 * periods, and lays the results out as a table. The clipboard text and the CSV are both written
 * from that table, while the clipboard's titles are built separately. Names, units and row values
 * are matched by position alone, so their order must stay the same throughout.
 */
#include "formati/periodipropri.h"

#include "formati/curveordinanza.h"
#include "numtext/formato.h"

#include <cmath>
#include <limits>

namespace Brivona {

namespace {

// The line feed is left out because LeggiPeriodi handles it itself to count lines; with the
// carriage return here, a CR LF end counts once. The comma is no separator either, so "0,5"
// reaches the reader as one entry.
bool Separatore(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char(';') ||
           c == QLatin1Char('\r') || c == QChar(0x00A0);
}

} // namespace

ElencoPeriodi LeggiPeriodi(const QString &testo,
                           const std::function<std::optional<double>(const QString &)> &lettore,
                           double massimo, OltreIMassimi oltre) {
    ElencoPeriodi elenco;
    const qsizetype n = testo.size();
    int riga = 1;
    qsizetype i = 0;
    while (i < n) {
        if (testo[i] == QLatin1Char('\n')) {
            ++riga;
            ++i;
            continue;
        }
        if (Separatore(testo[i])) {
            ++i;
            continue;
        }
        const qsizetype inizio = i;
        while (i < n && testo[i] != QLatin1Char('\n') && !Separatore(testo[i]))
            ++i;
        // Accepted periods alone fill the limit; refused entries take no place in it.
        const bool pieno = elenco.periodi.size() >= std::size_t(PeriodiMassimi);
        if (pieno && oltre == OltreIMassimi::Contate) {
            // Past the limit nothing is read: the entry is only counted.
            if (elenco.nonLette++ == 0)
                elenco.primaRigaNonLetta = riga;
            elenco.ultimaRigaNonLetta = riga;
            // The index already stands past the entry, so skipping the rest still moves the loop
            // forward.
            continue;
        }
        const QString voce = testo.mid(inizio, i - inizio);
        const auto rifiuta = [&](const QString &motivo) {
            elenco.rifiuti.append({riga, voce, motivo});
        };
        const std::optional<double> valore = lettore(voce);
        if (!valore) {
            rifiuta(QStringLiteral("non è un numero"));
        } else if (!std::isfinite(*valore) || !(*valore > 0.0)) {
            // The negated comparison covers zero and negative numbers. Testing finiteness here,
            // before the maximum, gives an infinite value this reason and not the one about
            // exceeding the limit.
            rifiuta(QStringLiteral("il periodo deve essere un numero maggiore di zero"));
        } else if (*valore < double(std::numeric_limits<float>::min())) {
            rifiuta(QStringLiteral("il periodo è troppo piccolo: sarebbe scritto come 0"));
        } else if (*valore > massimo) {
            rifiuta(QStringLiteral("il periodo supera ") + QString::number(massimo) + QStringLiteral(" s"));
        } else if (pieno) {
            // Tested last, so past the limit a faulty entry is still listed with its own reason,
            // and only a valid period gets this one.
            rifiuta(QStringLiteral("oltre i 1000 periodi"));
        } else {
            elenco.periodi.push_back(*valore);
        }
    }
    return elenco;
}

OrdinatePeriodi CalcolaOrdinatePeriodi(const StatoSpettro &stato, const std::vector<double> &periodi,
                                       const std::vector<TipoSpettro> &altri, double xi) {
    // This list fixes the order of names, units and the values of each row. The design spectrum
    // comes first, so index 0 is always Sd and altri starts at 1.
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
    tabella.testoNumero = TestoOrdinata;
    tabella.colonne.push_back({QStringLiteral("T"), QStringLiteral("s"), true, ordinate.periodi});
    ColonnaNumeri frequenze{QStringLiteral("f"), QStringLiteral("Hz"), true, {}};
    // Needs periods other than zero. Those accepted by LeggiPeriodi are at least the least normal
    // float, about 1.18e-38, so the frequency stays near 8.5e37 at most and still fits single
    // precision.
    for (double T : ordinate.periodi)
        frequenze.valori.push_back(1.0 / T);
    tabella.colonne.push_back(std::move(frequenze));
    for (qsizetype c = 0; c < ordinate.nomi.size(); ++c) {
        ColonnaNumeri colonna{ordinate.nomi[c], ordinate.unita.value(c), true, {}};
        // Turns the rows into columns. A missing unit would only give an empty text, but the row
        // is indexed unchecked, so each row must hold one value per name.
        for (const std::vector<double> &riga : ordinate.valori)
            colonna.valori.push_back(riga[std::size_t(c)]);
        tabella.colonne.push_back(std::move(colonna));
    }
    return tabella;
}

QStringList IntestazioniPeriodi(const OrdinatePeriodi &ordinate) {
    QStringList titoli{QStringLiteral("T [s]"), QStringLiteral("f [Hz]")};
    for (qsizetype c = 0; c < ordinate.nomi.size(); ++c)
        titoli << ordinate.nomi[c] + QStringLiteral(" [") + ordinate.unita.value(c) + QLatin1Char(']');
    return titoli;
}

QString TestoOrdinata(double valore, QChar decimale) {
    // Narrowing comes first because the tests below concern the single-precision value: 1e-50
    // becomes 0 here and takes the zero path, having no usable exponent.
    const float v = static_cast<float>(valore);
    if (!std::isfinite(v) || v == 0.0f) {
        return TestoGenerale(v, decimale);
    }
    // Seven significant digits in plain notation: a column never mixes
    // "2,5E-05" with "0,1". The exponent of the value rounded to seven
    // digits sets the decimals, so that both roundings agree.
    const QString esponenziale = QString::number(double(v), 'e', 6);
    const int esponente = esponenziale.mid(esponenziale.indexOf(QLatin1Char('e')) + 1).toInt();
    // For 0.00025 the exponent is -4, so 10 decimals give "0.0002500000", trimmed below to
    // "0.00025". From exponent 6 up there are no decimals.
    QString testo = QString::number(double(v), 'f', std::max(0, 6 - esponente));
    // Zeros are trimmed only after a decimal point, so 1000000 keeps its own. The regional
    // character is put in last, since the tests before it look for ".".
    if (testo.contains(QLatin1Char('.'))) {
        while (testo.endsWith(QLatin1Char('0'))) {
            testo.chop(1);
        }
        if (testo.endsWith(QLatin1Char('.'))) {
            testo.chop(1);
        }
        testo.replace(QLatin1Char('.'), decimale);
    }
    return testo;
}

QString TestoPeriodiAppunti(const OrdinatePeriodi &ordinate, QChar decimale) {
    // The table's header and rows, each number as the window shows it
    // (TestoOrdinata: never an exponent beside plain numbers).
    const TabellaNumeri tabella = TabellaPeriodi(ordinate);
    const QChar tab = QLatin1Char('\t');
    QString testo = IntestazioniPeriodi(ordinate).join(tab) + QStringLiteral("\r\n");
    for (std::size_t r = 0; r < tabella.Righe(); ++r) {
        for (std::size_t c = 0; c < tabella.colonne.size(); ++c) {
            if (c > 0) {
                testo += tab;
            }
            const std::vector<double> &valori = tabella.colonne[c].valori;
            // A column shorter than the table leaves an empty cell; its tab is already written, so
            // later values stay under their titles.
            if (r < valori.size()) {
                testo += TestoOrdinata(valori[r], decimale);
            }
        }
        testo += QStringLiteral("\r\n");
    }
    return testo;
}

QByteArray CsvPeriodi(const OrdinatePeriodi &ordinate) {
    return TestoCsvTabella(TabellaPeriodi(ordinate));
}

} // namespace Brivona
