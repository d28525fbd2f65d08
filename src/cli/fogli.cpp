/*
 * Builds each spreadsheet output from the text TestoCsvCurva gives, so a curve refused there ends
 * the work before a workbook is made. The workbook functions add sheets in their final order and
 * leave the conversion to bytes, and its errors, to Scrivi.
 */
#include "cli/fogli.h"

#include "foglio/cartellaxlsx.h"
#include "foglio/csvregionale.h"

namespace Brivona::Cli {

namespace {

EsitoTesto Scrivi(const CartellaLavoro &cartella) {
    const EsitoXlsx esito = ScriviXlsx(cartella);
    if (!esito.ok()) {
        return Errore::Io(QString(), QStringLiteral("impossibile preparare la cartella di lavoro: ") +
                                         esito.error().messaggio);
    }
    return esito.value();
}

} // namespace

EsitoTesto CartellaCurva(const FoglioCurva &foglio, const OpzioniSolutore &opzioni) {
    const TestoSolutore csv = TestoCsvCurva(foglio.curva, opzioni);
    if (!csv.ok()) {
        return csv;
    }
    CartellaLavoro cartella;
    cartella.fogli.push_back(FoglioDaCsv(foglio.nomeFoglio, foglio.curva.descrizione, csv.value()));
    cartella.fogli.push_back(FoglioDati(foglio.curva.descrizione, foglio.curva.parametri, foglio.tabelleTsv));
    return Scrivi(cartella);
}

EsitoTesto CartellaCurve(const QList<FoglioCurva> &fogli, const OpzioniSolutore &opzioni) {
    CartellaLavoro cartella;
    for (const FoglioCurva &f : fogli) {
        const TestoSolutore csv = TestoCsvCurva(f.curva, opzioni);
        // One refused curve refuses the whole workbook.
        if (!csv.ok()) {
            return csv;
        }
        cartella.fogli.push_back(FoglioDaCsv(f.nomeFoglio, f.curva.descrizione, csv.value()));
    }
    // A second pass puts the data sheets after all the tables: curves A and B give A, B, Dati A,
    // Dati B.
    for (const FoglioCurva &f : fogli) {
        FoglioLavoro dati = FoglioDati(f.curva.descrizione, f.curva.parametri, f.tabelleTsv);
        // Replaces the name FoglioDati gave, which would otherwise not tell the curves apart.
        dati.nome = QStringLiteral("Dati ") + f.nomeFoglio;
        cartella.fogli.push_back(std::move(dati));
    }
    return Scrivi(cartella);
}

EsitoTesto CsvRegionaleCurva(const CurvaSpettro &curva, const OpzioniSolutore &opzioni, QChar decimale) {
    TestoSolutore csv = TestoCsvCurva(curva, opzioni);
    // A refusal passes through unchanged.
    if (csv.ok()) {
        csv.value() = CsvRegionale(csv.value(), decimale);
    }
    return csv;
}

} // namespace Brivona::Cli
