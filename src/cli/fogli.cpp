#include "cli/fogli.h"

#include "foglio/cartellaxlsx.h"
#include "foglio/csvregionale.h"
#include "numtext/fonteregionale.h"

namespace Brivona::Cli {

namespace {

QByteArray Csv(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    const TestoSolutore csv = TestoCsvCurva(curva, opzioni);
    if (!csv.ok()) {
        throw ErroreCartella("la curva non si può scrivere");
    }
    return csv.testo;
}

QByteArray Scrivi(const CartellaLavoro &cartella) {
    const EsitoXlsx esito = ScriviXlsx(cartella);
    if (!esito.ok()) {
        throw ErroreCartella(esito.errore.toStdString());
    }
    return esito.byte;
}

} // namespace

QByteArray CartellaCurva(const FoglioCurva &foglio, const OpzioniSolutore &opzioni) {
    CartellaLavoro cartella;
    cartella.fogli.push_back(
        FoglioDaCsv(foglio.nomeFoglio, foglio.curva.descrizione, Csv(foglio.curva, opzioni)));
    cartella.fogli.push_back(FoglioDati(foglio.curva.descrizione, foglio.curva.parametri, foglio.tabelleTsv));
    return Scrivi(cartella);
}

QByteArray CartellaCurve(const QList<FoglioCurva> &fogli, const OpzioniSolutore &opzioni) {
    CartellaLavoro cartella;
    for (const FoglioCurva &f : fogli) {
        cartella.fogli.push_back(FoglioDaCsv(f.nomeFoglio, f.curva.descrizione, Csv(f.curva, opzioni)));
    }
    for (const FoglioCurva &f : fogli) {
        FoglioLavoro dati = FoglioDati(f.curva.descrizione, f.curva.parametri, f.tabelleTsv);
        dati.nome = QStringLiteral("Dati ") + f.nomeFoglio;
        cartella.fogli.push_back(std::move(dati));
    }
    return Scrivi(cartella);
}

QByteArray CsvRegionaleCurva(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    return CsvRegionale(Csv(curva, opzioni), FonteRegionale::Correnti().decimale);
}

} // namespace Brivona::Cli
