/*
 * Turns a curve, or a whole site calculation at one period, into rows of ready-made text, so that
 * callers only have to place strings. Both table builders write their numbers through Cifre with
 * the regional separators, while the clipboard text is left to TestoAppuntiTabella, which gets the
 * decimal character alone. Nothing is kept between calls.
 */
#include "sito/tabellatesti.h"

#include "formati/tabellanumeri.h"
#include "numtext/formato.h"
#include "sito/testintc.h"

namespace Brivona {

namespace {

QString Cifre(double valore, const SeparatoriRegionali &separatori) {
    return FormatoCifre(4, valore, separatori);
}

QString Unita(const CurvaSpettro &curva) {
    return curva.grandezza == CurvaSpettro::Grandezza::Spostamento ? QStringLiteral(" [m]")
                                                                   : QStringLiteral(" [g]");
}

} // namespace

TabellaTesti TabellaValoriCurva(const CurvaSpettro &curva, const SeparatoriRegionali &separatori) {
    TabellaTesti t;
    t.intestazione << QString() << QStringLiteral("T [s]") << curva.nome + Unita(curva);
    // The shorter vector sets the row count: 5 periods with 4 ordinates give 4 rows, and no index
    // passes either end.
    const std::size_t punti = std::min(curva.periodi.size(), curva.valori.size());
    t.righe.reserve(qsizetype(punti));
    for (std::size_t i = 0; i < punti; ++i) {
        t.righe << QStringList{QString::number(i + 1), Cifre(curva.periodi[i], separatori),
                               Cifre(curva.valori[i], separatori)};
    }
    return t;
}

QString TestoAppuntiCurva(const CurvaSpettro &curva, QChar decimale) {
    return TestoAppuntiTabella(TabellaDiCurve({curva}), decimale);
}

TabellaTesti TabellaAlPeriodo(const CalcoloSito &calcolo, Componente componente, double T,
                              const SeparatoriRegionali &separatori) {
    TabellaTesti t;
    t.intestazione << QStringLiteral("stato") << NomeOrdinataNtc(componente, true) + QStringLiteral(" [g]")
                   << NomeOrdinataNtc(componente, false) + QStringLiteral(" [g]");
    for (const Ntc::StatoLimite stato : StatiLimite) {
        const StatoSito &s = calcolo.Stato(stato);
        const auto o = Ntc::OrdinateAlPeriodo(s.spettro, s.progetto, T);
        // A refused T ends the table at once; at the first state that leaves the heading with no
        // rows, which callers can test.
        if (!o) {
            return t;
        }
        const Ntc::Ordinate &v = o.value();
        const bool verticale = componente == Componente::Verticale;
        t.righe << QStringList{NomeStatoLimite(stato), Cifre(verticale ? v.Sve : v.Se, separatori),
                               Cifre(verticale ? v.Sdv : v.Sd, separatori)};
    }
    return t;
}

} // namespace Brivona
