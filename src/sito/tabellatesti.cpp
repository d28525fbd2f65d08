#include "sito/tabellatesti.h"

#include "formati/tabellanumeri.h"
#include "numtext/fonteregionale.h"
#include "numtext/formato.h"
#include "sito/testintc.h"

namespace Brivona {

namespace {

QString Cifre(double valore) {
    return FormatoCifre(4, valore);
}

QString Unita(const CurvaSpettro &curva) {
    return curva.grandezza == CurvaSpettro::Grandezza::Spostamento ? QStringLiteral(" [m]")
                                                                   : QStringLiteral(" [g]");
}

} // namespace

TabellaTesti TabellaValoriCurva(const CurvaSpettro &curva) {
    TabellaTesti t;
    t.intestazione << QString() << QStringLiteral("T [s]") << curva.nome + Unita(curva);
    const std::size_t punti = std::min(curva.periodi.size(), curva.valori.size());
    t.righe.reserve(qsizetype(punti));
    for (std::size_t i = 0; i < punti; ++i) {
        t.righe << QStringList{QString::number(i + 1), Cifre(curva.periodi[i]), Cifre(curva.valori[i])};
    }
    return t;
}

QString TestoAppuntiCurva(const CurvaSpettro &curva) {
    return TestoAppuntiTabella(TabellaDiCurve({curva}), FonteRegionale::Correnti().decimale);
}

TabellaTesti TabellaAlPeriodo(const CalcoloSito &calcolo, Componente componente, double T) {
    TabellaTesti t;
    t.intestazione << QStringLiteral("stato") << NomeOrdinataNtc(componente, true) + QStringLiteral(" [g]")
                   << NomeOrdinataNtc(componente, false) + QStringLiteral(" [g]");
    for (const Ntc::StatoLimite stato : StatiLimite) {
        const StatoSito &s = calcolo.Stato(stato);
        const auto o = Ntc::OrdinateAlPeriodo(s.spettro, s.progetto, T);
        if (!o) {
            return t;
        }
        const Ntc::Ordinate &v = o.value();
        const bool verticale = componente == Componente::Verticale;
        t.righe << QStringList{NomeStatoLimite(stato), Cifre(verticale ? v.Sve : v.Se),
                               Cifre(verticale ? v.Sdv : v.Sd)};
    }
    return t;
}

} // namespace Brivona
