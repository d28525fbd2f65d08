#include "ui/salvacondialogo.h"

#include "formati/filespettro.h"
#include "formati/scritturaatomica.h"
#include "numtext/messaggi.h"
#include "ui/cartellainiziale.h"
#include "ui/dialogocomune.h"

#include <QFileInfo>

namespace Brivona {

DocumentoSalvabile::~DocumentoSalvabile() = default;

EsitoSalvataggio SalvaConDialogo(const QString &tipo, QString &nomeDocumento, const QString &estensione,
                                 DialogoComune &dialogo, DocumentoSalvabile &finestra,
                                 const QString &prefisso, Messaggi &messaggi) {
    nomeDocumento = TogliEstensione(nomeDocumento);
    RichiestaDialogo richiesta;
    richiesta.tipo = TipoDialogo::Salva;
    richiesta.cartella = CartellaIniziale();
    richiesta.nomeFile = nomeDocumento + QLatin1Char('.') + estensione;
    richiesta.filtri =
        DialogoComune::FiltriQt(QStringLiteral("Tutti i Files (*.*)|*.*|Files ") + tipo +
                                QStringLiteral(" (*.") + estensione + QStringLiteral(")|*.") + estensione);
    richiesta.filtroScelto = 1; // the type's own pattern
    richiesta.flags = FlagDialogo::ConfermaSovrascrittura;
    const RispostaDialogo risposta = dialogo.Mostra(richiesta);
    if (!risposta.confermato)
        return EsitoSalvataggio::Annullato;
    nomeDocumento = TogliEstensione(risposta.NomeFile());
    const QString percorso = risposta.percorso;

    QByteArray file;
    finestra.FileLeggeScrive(file, QLatin1Char('S'));
    // The whole file is built first and saved in one step, so the caption and
    // the remembered folder change only for a file that really exists.
    const EsitoScrittura esito = ScriviFileAtomico(percorso, file);
    if (!esito.ok()) {
        messaggi.Mostra({QString::fromUtf8(TitoloApplicazione), TestoErrore(esito), IconaMessaggio::Errore});
        return EsitoSalvataggio::Fallito;
    }
    finestra.ImpostaCaption(prefisso + TogliEstensione(risposta.NomeFile()));
    // The file dialog does not change the process's current folder: the
    // chosen file's own folder is the one to open next time.
    ImpostaCartellaIniziale(QFileInfo(percorso).absolutePath());
    return EsitoSalvataggio::Salvato;
}

} // namespace Brivona
