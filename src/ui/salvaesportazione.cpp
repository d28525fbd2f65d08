/*
 * Carries an export from the name question to the written file. ChiediFileEsportazione returns the
 * path and the filter that decides the file's kind; the caller then passes the path and the
 * finished bytes to ScriviEsportazione, or gives a reason to RifiutaEsportazione. Failures go
 * through one error box and come back as Fallito, while a cancelled dialog gives nullopt without a
 * message.
 */
#include "ui/salvaesportazione.h"

#include "formati/scritturaatomica.h"
#include "ui/cartellainiziale.h"
#include "ui/dialogocomune.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace Brivona {

namespace {

void MostraErrore(Messaggi &messaggi, const QString &testo) {
    messaggi.Mostra({QString::fromUtf8(TitoloApplicazione), testo, IconaMessaggio::Errore});
}

// The 0-based filter of "desc|pattern|..." that the name's extension asks
// for: the chosen one when its patterns have it, else the first that has it,
// else the chosen one.
int FiltroDelNome(const QString &percorso, const QString &filtro, int scelto) {
    // suffix() is the part after the last dot, so "dati.v2.csv" asks for "csv".
    const QString estensione = QFileInfo(percorso).suffix();
    if (estensione.isEmpty()) {
        return scelto;
    }
    const QStringList parti = filtro.split(QLatin1Char('|'));
    std::optional<int> primo;
    for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
        // Pairs are walked as in FiltriQt, so the index agrees with filtroScelto: parts 2 and 3
        // are filter 1.
        const int indice = int(i / 2);
        for (const QString &modello :
             parti.at(i + 1).split(QRegularExpression(QStringLiteral("[; ]")), Qt::SkipEmptyParts)) {
            if (modello.compare(QStringLiteral("*.") + estensione, Qt::CaseInsensitive) == 0) {
                // A match in the chosen filter ends the search even after an earlier one was
                // noted: with "A|*.png|B|*.png;*.jpg" and B chosen, "x.png" stays with filter 1,
                // but "x.jpg" with A chosen moves to it.
                if (indice == scelto) {
                    return scelto;
                }
                if (!primo) {
                    primo = indice;
                }
            }
        }
    }
    return primo.value_or(scelto);
}

} // namespace

EsitoSalvataggio RifiutaEsportazione(const QString &motivo, Messaggi &messaggi) {
    MostraErrore(messaggi, motivo);
    // Returned so that a caller can hand the refusal on as its own result.
    return EsitoSalvataggio::Fallito;
}

std::optional<SceltaFile> ChiediFileEsportazione(DialogoComune &dialogo, const QString &cartella,
                                                 const QString &titolo, const QString &filtro,
                                                 const QString &nomeOfferto) {
    RichiestaDialogo richiesta;
    richiesta.tipo = TipoDialogo::Salva;
    richiesta.titolo = titolo;
    richiesta.cartella = cartella.isEmpty() ? CartellaIniziale() : cartella;
    richiesta.nomeFile = nomeOfferto;
    richiesta.filtri = DialogoComune::FiltriQt(filtro);
    richiesta.filtroScelto = 0;
    richiesta.flags = FlagDialogo::ConfermaSovrascrittura;
    richiesta.estensioneDalFiltro = true;
    const RispostaDialogo risposta = dialogo.Mostra(richiesta);
    if (!risposta.confermato) {
        return std::nullopt;
    }
    // The dialog counts filters from 0 and SceltaFile from 1, hence the + 1.
    return SceltaFile{risposta.percorso, FiltroDelNome(risposta.percorso, filtro, risposta.filtroScelto) + 1};
}

EsitoSalvataggio ScriviEsportazione(const QString &percorso, const QByteArray &contenuto, QString &cartella,
                                    Messaggi &messaggi) {
    if (contenuto.isEmpty()) {
        MostraErrore(messaggi, QStringLiteral("Impossibile preparare il contenuto del file."));
        return EsitoSalvataggio::Fallito;
    }
    const EsitoScrittura esito = ScriviFileAtomico(percorso, contenuto);
    if (!esito.ok()) {
        MostraErrore(messaggi, TestoErrore(esito));
        return EsitoSalvataggio::Fallito;
    }
    // Reached only after a successful write, so a failure leaves the caller's folder unchanged.
    cartella = QFileInfo(percorso).absolutePath();
    return EsitoSalvataggio::Salvato;
}

} // namespace Brivona
