#include "ui/salvaesportazione.h"

#include "spettro/scritturaatomica.h"
#include "ui/cartellainiziale.h"
#include "ui/dialogocomune.h"

#include <QFileInfo>

namespace Brivona {

namespace {

void MostraErrore(Messaggi &messaggi, const QString &testo) {
    messaggi.Mostra({QString::fromUtf8(TitoloApplicazione), testo, IconaMessaggio::Errore});
}

} // namespace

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
    const RispostaDialogo risposta = dialogo.Mostra(richiesta);
    if (!risposta.confermato) {
        return std::nullopt;
    }
    return SceltaFile{risposta.percorso, risposta.filtroScelto + 1};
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
    cartella = QFileInfo(percorso).absolutePath();
    return EsitoSalvataggio::Salvato;
}

} // namespace Brivona
