/*
 * Turns a window's value into workbook bytes: CartellaDellaVista gathers the sheets and passes
 * them to ScriviXlsx, whose result, good or refused, goes straight back to the caller. The report
 * is flattened by FoglioDatiRelazione into one list of rows, top to bottom, and only the body
 * cells of its tables go through CellaDiTesto, which decides between number and text. Nothing is
 * kept between calls.
 */
#include "vista/cartellavista.h"

#include <QRegularExpression>

namespace Brivona {

namespace {

// The whole text must be a number: with a decimal comma "1,5" becomes "1.5" and passes, while
// "1,5,2" becomes "1.5.2" and stays text, as do "+3" and an empty cell. Text cells keep the
// original string, spaces included.
CellaFoglio CellaDiTesto(const QString &testo, QChar decimale) {
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"));
    QString comePunto = testo.trimmed();
    if (decimale != QLatin1Char('.')) {
        // With another decimal character a point cannot be the decimal one, so "1.234" stays text
        // instead of turning into a number just above 1.
        if (comePunto.contains(QLatin1Char('.'))) {
            return CellaFoglio::Testo(testo);
        }
        comePunto.replace(decimale, QLatin1Char('.'));
    }
    return numero.match(comePunto).hasMatch() ? CellaFoglio::DaTesto(comePunto) : CellaFoglio::Testo(testo);
}

} // namespace

FoglioLavoro FoglioDatiRelazione(const Relazione &relazione, QChar decimale) {
    FoglioLavoro foglio;
    foglio.nome = QStringLiteral("Dati");
    if (!relazione.titolo.isEmpty()) {
        foglio.righe.push_back({CellaFoglio::Testo(relazione.titolo)});
    }
    if (!relazione.descrizione.isEmpty()) {
        foglio.righe.push_back({CellaFoglio::Testo(relazione.descrizione)});
    }
    for (const Relazione::Sezione &sezione : relazione.sezioni) {
        // The title is compared exactly, so this literal must stay equal to the heading the report
        // gives that section. A skipped section loses its lines and tables too.
        if (sezione.grafico || sezione.titolo == QLatin1String("Tabella dei valori")) {
            continue;
        }
        // An empty row sets each section apart from what precedes it.
        foglio.righe.emplace_back();
        if (!sezione.titolo.isEmpty()) {
            foglio.righe.push_back({CellaFoglio::Testo(sezione.titolo)});
        }
        for (const QString &riga : sezione.righe) {
            foglio.righe.push_back({CellaFoglio::Testo(riga)});
        }
        for (const Relazione::Tabella &tabella : sezione.tabelle) {
            if (!tabella.didascalia.isEmpty()) {
                foglio.righe.push_back({CellaFoglio::Testo(tabella.didascalia)});
            }
            std::vector<CellaFoglio> intestazione;
            for (const QString &t : tabella.intestazione) {
                intestazione.push_back(CellaFoglio::Testo(t));
            }
            // Pushed even when the table has no headings, which leaves an empty row above its
            // body.
            foglio.righe.push_back(std::move(intestazione));
            for (const QStringList &riga : tabella.righe) {
                std::vector<CellaFoglio> celle;
                for (const QString &t : riga) {
                    celle.push_back(CellaDiTesto(t, decimale));
                }
                foglio.righe.push_back(std::move(celle));
            }
        }
    }
    return foglio;
}

EsitoXlsx CartellaDellaVista(const VistaFinestra &vista, const QString &nomeFoglio,
                             const QByteArray &csvTabella, QChar decimale) {
    CartellaLavoro cartella;
    cartella.fogli.push_back(
        FoglioDaCsv(nomeFoglio, vista.descrizione.isEmpty() ? vista.titolo : vista.descrizione, csvTabella));
    // The report is a function, called only here; without one the workbook has a single sheet.
    if (vista.relazione) {
        cartella.fogli.push_back(FoglioDatiRelazione(vista.relazione(), decimale));
    }
    return ScriviXlsx(cartella);
}

} // namespace Brivona
