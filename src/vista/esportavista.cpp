/*
 * Carries out the export, copy and print commands of a window. Most take their own copy of the
 * window's value, stop with a message if it is not ready, and hand SalvaDaFinestra a function that
 * makes the bytes; that function runs only after a file has been chosen. Messages, decimal
 * character and export folder come from the window's AmbienteFinestra, so the commands hold no
 * state of their own. The last functions build menu entries and attach context menus to controls.
 */
#include "vista/esportavista.h"

#include "grafico/diagramma.h"
#include "grafico/esportadiagramma.h"
#include "relazione/pdfrelazione.h"
#include "sito/curventc.h"
#include "ui/dialogocomune.h"
#include "vista/cartellavista.h"
#include "vista/esportaper.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPrinter>

namespace Brivona {

namespace {

void Mostra(const FinestraVista &finestra, const QString &testo, IconaMessaggio icona) {
    finestra.Ambiente().Messaggeria().Mostra({QString::fromUtf8(TitoloApplicazione), testo, icona});
}

} // namespace

QString NomeOfferto(const VistaFinestra &vista, const char *estensione) {
    return vista.nomeFile + QLatin1Char('.') + QLatin1String(estensione);
}

// Shows the message itself, so a caller only has to return; the file commands then answer
// Annullato, the same result as a cancelled dialog.
bool VistaPronta(const FinestraVista &finestra, const VistaFinestra &vista) {
    if (vista.pronta) {
        return true;
    }
    Mostra(finestra, vista.senzaSpettro, IconaMessaggio::Informazione);
    return false;
}

// The order is choice, bytes, writing. The function contenuto is called at most once and before
// this one returns, which is why the commands can capture their locals by reference.
EsitoSalvataggio SalvaDaFinestra(const FinestraVista &finestra, const QString &titolo, const QString &filtro,
                                 const QString &nomeOfferto, const ContenutoFile &contenuto) {
    const AmbienteFinestra &ambiente = finestra.Ambiente();
    // The folder is passed on from the window's environment both here and to the writer, so
    // windows sharing the pointer work on the same string.
    const std::optional<SceltaFile> scelta =
        ChiediFileEsportazione(finestra.Dialogo(), ambiente.Cartella(), titolo, filtro, nomeOfferto);
    if (!scelta) {
        return EsitoSalvataggio::Annullato;
    }
    const Esito<QByteArray, Errore> byte = contenuto(*scelta);
    // The refusal leaves before ScriviEsportazione, so the chosen path is not touched.
    if (!byte) {
        return RifiutaEsportazione(byte.error().messaggio, ambiente.Messaggeria());
    }
    return ScriviEsportazione(scelta->percorso, byte.value(), ambiente.Cartella(), ambiente.Messaggeria());
}

// Takes the chart as it is drawn and does not look at the window's value. The pixel ratio is read
// at each call, so it follows the chart to a screen of another density.
void CopiaGrafico(const FinestraVista &finestra) {
    const Diagramma &grafico = finestra.GraficoVista();
    QGuiApplication::clipboard()->setImage(ImmagineDiagramma(grafico, grafico.devicePixelRatioF()));
}

void CopiaTabella(const FinestraVista &finestra) {
    const VistaFinestra vista = finestra.Vista();
    if (!VistaPronta(finestra, vista)) {
        return;
    }
    QGuiApplication::clipboard()->setText(
        TestoAppuntiTabella(vista.tabella, finestra.Ambiente().Separatori().decimale));
}

// The title and description come from the copy taken before the save dialog, while the chart is
// held by reference and drawn after the choice. The chart must therefore live until the dialog has
// closed.
EsitoSalvataggio EsportaGrafico(const FinestraVista &finestra) {
    const VistaFinestra vista = finestra.Vista();
    if (!VistaPronta(finestra, vista)) {
        return EsitoSalvataggio::Annullato;
    }
    const Diagramma &grafico = finestra.GraficoVista();
    return SalvaDaFinestra(
        finestra, QStringLiteral("Esporta grafico"),
        QStringLiteral("Immagine PNG (*.png)|*.png|Immagine SVG (*.svg)|*.svg|Documento PDF (*.pdf)|*.pdf"),
        NomeOfferto(vista, "png"), [&grafico, &vista](const SceltaFile &scelta) {
            // The cases are the positions in the filter string above, counted from 1: PNG, SVG,
            // PDF. PNG is also the answer for any other index, so a new format needs both a
            // pattern and a case.
            switch (scelta.filtro) {
            case 2:
                return SvgDiagramma(grafico, vista.titolo,
                                    vista.descrizione.isEmpty() ? grafico.accessibleDescription()
                                                                : vista.descrizione);
            case 3:
                return PdfDiagramma(grafico, vista.titolo);
            default:
                return PngDiagramma(grafico);
            }
        });
}

// Goes through the window's common dialog instead of SalvaDaFinestra, as there is no file to name.
// The printer is asked of the same dialog object after the confirmation. A successful print is
// reported as Salvato.
EsitoSalvataggio StampaGrafico(const FinestraVista &finestra) {
    DialogoComune &dialogo = finestra.Dialogo();
    RichiestaDialogo richiesta;
    richiesta.tipo = TipoDialogo::Stampante;
    richiesta.titolo = QStringLiteral("Stampa grafico");
    // The chart is printed whole, so the dialog offers neither a selection nor a page range.
    richiesta.flags = FlagStampante::NessunaSelezione | FlagStampante::NessunIntervallo;
    const RispostaDialogo risposta = dialogo.Mostra(richiesta);
    if (!risposta.confermato) {
        return EsitoSalvataggio::Annullato;
    }
    if (!StampaDiagramma(finestra.GraficoVista(), dialogo.Stampante())) {
        Mostra(finestra, QStringLiteral("Impossibile stampare il grafico sulla stampante scelta."),
               IconaMessaggio::Errore);
        return EsitoSalvataggio::Fallito;
    }
    return EsitoSalvataggio::Salvato;
}

EsitoSalvataggio EsportaCsv(const FinestraVista &finestra) {
    const VistaFinestra vista = finestra.Vista();
    if (!VistaPronta(finestra, vista)) {
        return EsitoSalvataggio::Annullato;
    }
    return SalvaDaFinestra(finestra, QStringLiteral("Esporta CSV"), QStringLiteral("File CSV (*.csv)|*.csv"),
                           NomeOfferto(vista, "csv"),
                           [&vista](const SceltaFile &) { return TestoCsvTabella(vista.tabella); });
}

// An empty array is the only sign of refusal the caller gets, and by then the message has been
// shown: callers must stop without showing another.
QByteArray BytesCartella(const FinestraVista &finestra, const EsitoXlsx &esito) {
    if (!esito.ok()) {
        Mostra(finestra,
               QStringLiteral("Impossibile preparare la cartella di lavoro: ") + esito.error().messaggio,
               IconaMessaggio::Errore);
        return QByteArray();
    }
    return esito.value();
}

// The sheet of values starts from the same CSV text that EsportaCsv writes. The bytes are finished
// before the dialog opens, so the function given to SalvaDaFinestra just hands them over.
EsitoSalvataggio EsportaXlsx(const FinestraVista &finestra) {
    const VistaFinestra vista = finestra.Vista();
    if (!VistaPronta(finestra, vista)) {
        return EsitoSalvataggio::Annullato;
    }
    // Made before the dialog: a workbook the library refuses is said at
    // once, and no file is written.
    const QByteArray cartella = BytesCartella(
        finestra, CartellaDellaVista(vista, QStringLiteral("Valori"), TestoCsvTabella(vista.tabella),
                                     finestra.Ambiente().Separatori().decimale));
    if (cartella.isEmpty()) {
        return EsitoSalvataggio::Fallito;
    }
    return SalvaDaFinestra(finestra, QStringLiteral("Esporta Excel"),
                           QStringLiteral("Cartella di lavoro Excel (*.xlsx)|*.xlsx"),
                           NomeOfferto(vista, "xlsx"), [&cartella](const SceltaFile &) { return cartella; });
}

// Needs a window it can change, because of the recalculation. Vista must be read after Ricalcola:
// a copy taken earlier would carry the report of the old inputs. Readiness is judged by these two
// steps, not by VistaPronta, and the report itself is built only once a file name has been chosen.
EsitoSalvataggio EsportaRelazione(FinestraVista &finestra) {
    if (!finestra.Ricalcola()) {
        return EsitoSalvataggio::Annullato;
    }
    const VistaFinestra vista = finestra.Vista();
    if (!vista.relazione) {
        return EsitoSalvataggio::Annullato;
    }
    return SalvaDaFinestra(finestra, QStringLiteral("Esporta relazione PDF"),
                           QStringLiteral("Documento PDF (*.pdf)|*.pdf"), NomeOfferto(vista, "pdf"),
                           [&vista](const SceltaFile &) { return PdfRelazione(vista.relazione()); });
}

EsitoSalvataggio EsportaFileSpettro(const FinestraVista &finestra) {
    const VistaFinestra vista = finestra.Vista();
    if (!VistaPronta(finestra, vista)) {
        return EsitoSalvataggio::Annullato;
    }
    return SalvaDaFinestra(
        finestra, QStringLiteral("Esporta file spettro"), QStringLiteral("File spettro (*.txt)|*.txt"),
        NomeOfferto(vista, "txt"),
        [&vista](const SceltaFile &) { return TestoFileSpettroNtc(vista.titoloFile, vista.curvaFile); });
}

// Writes curvaFile, whereas EsportaCsv writes the table; both offer the same name, the value's
// with ".csv". The filter is taken from the solver formats, so the CSV pattern is written once for
// this command and the submenu's.
EsitoSalvataggio EsportaCsvCurva(const FinestraVista &finestra) {
    const VistaFinestra vista = finestra.Vista();
    if (!VistaPronta(finestra, vista)) {
        return EsitoSalvataggio::Annullato;
    }
    return SalvaDaFinestra(finestra, QStringLiteral("Esporta CSV"), FiltroSolutore(FormatoSolutore::Csv),
                           NomeOfferto(vista, "csv"),
                           [&vista](const SceltaFile &) { return TestoCsvCurva(vista.curvaFile); });
}

QAction *Voce(QMenu &menu, const char *testo) {
    return menu.addAction(QString::fromUtf8(testo));
}

// The change is delivered at once, while the menu is still handling the click, unlike a command
// connected with Collega. A cambia that opens a dialog would run inside that handling.
QAction *VoceSpunta(QMenu &menu, const char *testo, bool acceso, QObject &contesto,
                    std::function<void(bool)> cambia) {
    QAction *voce = Voce(menu, testo);
    voce->setCheckable(true);
    // Set before the connection is made, so that showing the starting state does not call cambia.
    voce->setChecked(acceso);
    QObject::connect(voce, &QAction::toggled, &contesto, std::move(cambia));
    return voce;
}

// Meant to be called once per control: a second call adds a second connection, and one request
// would then open two menus. The function costruisci is copied and kept as long as the control, so
// whatever it refers to must live that long. It must return a new menu each time, since the one
// shown is deleted.
void InstallaMenu(QWidget &controllo, std::function<QMenu *(QWidget *genitore)> costruisci) {
    controllo.setContextMenuPolicy(Qt::CustomContextMenu);
    auto *scorrimento = qobject_cast<QAbstractScrollArea *>(&controllo);
    // A scroll area reports the position in its viewport's coordinates; mapping it from the outer
    // widget would shift the menu by the frame and any headers.
    QWidget *dove = scorrimento ? scorrimento->viewport() : &controllo;
    QObject::connect(&controllo, &QWidget::customContextMenuRequested, &controllo,
                     [&controllo, dove, costruisci](const QPoint &posizione) {
                         QMenu *menu = costruisci(&controllo);
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         // popup returns at once with the menu still open, so the menu has to be
                         // on the heap and delete itself on closing.
                         menu->popup(dove->mapToGlobal(posizione));
                     });
}

} // namespace Brivona
