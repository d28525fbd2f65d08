/*
 * Maps a computed site onto the report engine's Relazione value and, on request, hands that value
 * to the PDF writer. RelazioneDelSito supplies the text sections, which are copied across one by
 * one; the chart and the value table follow as two further sections. The local Tabella converts a
 * table of texts into the engine's kind, so the sections' tables and the value table get the same
 * layout settings.
 */
#include "finestrasito/relazionepdfsito.h"

#include "relazione/pdfrelazione.h"
#include "sito/tabellatesti.h"

namespace Brivona {

namespace {

// Column widths by the widest text, as many blocks as fit.
Relazione::Tabella Tabella(const TabellaTesti &t) {
    Relazione::Tabella tabella;
    tabella.didascalia = t.didascalia;
    tabella.intestazione = t.intestazione;
    tabella.blocchi = 0;
    for (const QStringList &riga : t.righe) {
        QStringList celle;
        for (const QString &cella : riga) {
            // Padding spaces around a cell would count towards its width, and the columns are
            // sized by their widest text.
            celle << cella.trimmed();
        }
        tabella.righe << celle;
    }
    return tabella;
}

} // namespace

Relazione RelazioneFinestraSito(const CalcoloSito &calcolo, const InfoRelazione &info,
                                const ContenutoDiagramma &grafico, const QString &titoloCurva,
                                const CurvaSpettro &curva, const SeparatoriRegionali &separatori) {
    // The sections take only the decimal character, while the value table further down receives
    // the whole of separatori.
    const RelazioneSito testo = RelazioneDelSito(calcolo, info, separatori.decimale);
    Relazione r;
    r.titolo = testo.titolo;
    // The heading lines are folded into one: "A" and "B" become "A - B".
    r.descrizione = testo.intestazione.join(QStringLiteral(" - "));
    r.titoloDocumento = testo.titolo;
    r.versione = info.versione;
    r.data = info.data;
    for (const SezioneRelazione &s : testo.sezioni) {
        Relazione::Sezione sezione;
        sezione.titolo = s.titolo;
        sezione.righe = s.righe;
        for (const TabellaTesti &t : s.tabelle) {
            sezione.tabelle << Tabella(t);
        }
        r.sezioni << sezione;
    }
    Relazione::Sezione diagramma;
    diagramma.titolo = QStringLiteral("Grafico");
    diagramma.grafico = grafico;
    r.sezioni << diagramma;

    Relazione::Sezione valori;
    valori.titolo = QStringLiteral("Tabella dei valori");
    TabellaTesti tabella = TabellaValoriCurva(curva, separatori);
    // The caption must be replaced before the conversion below, since Tabella copies it into the
    // engine's table.
    tabella.didascalia = titoloCurva;
    valori.tabelle << Tabella(tabella);
    r.sezioni << valori;
    return r;
}

QByteArray RelazionePdfSito(const CalcoloSito &calcolo, const InfoRelazione &info,
                            const ContenutoDiagramma &grafico, const QString &titoloCurva,
                            const CurvaSpettro &curva, const SeparatoriRegionali &separatori) {
    return PdfRelazione(RelazioneFinestraSito(calcolo, info, grafico, titoloCurva, curva, separatori));
}

} // namespace Brivona
