/*
 * Carries the chart, table and calculated spectrum of a document window out of the program, as
 * clipboard content, files, a printed page or a PDF report. The context menus queue the commands
 * on the window, and the exports can also be called directly. A file export asks for a path,
 * builds the whole content in memory and only then writes it, so a cancelled dialog leaves the
 * disk alone. Cancelling returns Annullato without a message, while a failed write or print shows
 * one and returns Fallito. The windows share one remembered export folder.
 */
#include "esporta/esporta.h"

#include "document/frmdocument.h"
#include "document/grafico.h"
#include "document/grigliavalori.h"
#include "esporta/esportagrafico.h"
#include "esporta/esportarelazione.h"
#include "numtext/messaggi.h"
#include "spettro/esportatesto.h"
#include "spettro/filespettro.h"
#include "spettro/scritturaatomica.h"
#include "ui/cartellainiziale.h"
#include "ui/dialogocomune.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <optional>

namespace Brivona {

namespace {

// The folder the export dialogs open in: where the last export went, at
// first the program's start folder. The spectrum file keeps its own.
QString &CartellaEsportazioni() {
    // Empty until the first successful export, which ChiediFile reads as "use CartellaIniziale()".
    // Returned by reference because Scrivi assigns to it.
    static QString cartella;
    return cartella;
}

struct Scelta {
    QString percorso;
    int filtro = 1; // 1-based
};

// The save dialog; nullopt for a cancel.
std::optional<Scelta> ChiediFile(DialogoComune &dialogo, const QString &titolo, const QString &filtro,
                                 const QString &nomeOfferto) {
    const QString cartella = CartellaEsportazioni();
    RichiestaDialogo richiesta;
    richiesta.tipo = TipoDialogo::Salva;
    richiesta.titolo = titolo;
    richiesta.cartella = cartella.isEmpty() ? CartellaIniziale() : cartella;
    richiesta.nomeFile = nomeOfferto;
    richiesta.filtri = DialogoComune::FiltriQt(filtro);
    // 0-based here: the first filter is preselected, and callers offer a name with that filter's
    // extension.
    richiesta.filtroScelto = 0;
    richiesta.flags = FlagDialogo::ConfermaSovrascrittura;
    const RispostaDialogo risposta = dialogo.Mostra(richiesta);
    if (!risposta.confermato) {
        return std::nullopt;
    }
    // The dialog's 0-based filter index becomes 1-based: index 1, the second filter, is returned
    // as 2.
    return Scelta{risposta.percorso, risposta.filtroScelto + 1};
}

void Errore(Messaggi &messaggi, const QString &testo) {
    messaggi.Mostra({QString::fromUtf8(TitoloApplicazione), testo, IconaMessaggio::Errore});
}

// Last step of the file exports. Empty content counts as a failed preparation and is refused
// before the path is touched, so an existing file is not replaced by an empty one.
EsitoSalvataggio Scrivi(const QString &percorso, const QByteArray &contenuto, Messaggi &messaggi) {
    if (contenuto.isEmpty()) {
        Errore(messaggi, QStringLiteral("Impossibile preparare il contenuto del file."));
        return EsitoSalvataggio::Fallito;
    }
    const EsitoScrittura esito = ScriviFileAtomico(percorso, contenuto);
    if (!esito.ok) {
        Errore(messaggi, esito.errore);
        return EsitoSalvataggio::Fallito;
    }
    // Reached only after a successful write, so a cancelled or failed export does not move the
    // folder. The file name is dropped: "/lavori/a.csv" leaves "/lavori".
    CartellaEsportazioni() = QFileInfo(percorso).absolutePath();
    return EsitoSalvataggio::Salvato;
}

QString NomeOfferto(const frmDocument &finestra, const char *estensione) {
    return IntestazioneDescrittiva(finestra.Stato()) + QLatin1Char('.') + QLatin1String(estensione);
}

// The box is found at run time by its object name: renaming it in the window still compiles, but
// yields an empty text here.
QString TestoCasella(const frmDocument &finestra, const char *nome) {
    const auto *casella = finestra.findChild<QLineEdit *>(QString::fromLatin1(nome));
    return casella ? casella->text() : QString();
}

QAction *Voce(QMenu *menu, const char *testo) {
    return menu->addAction(QString::fromUtf8(testo));
}

// A command of a context menu runs once the menu has finished with the click
// that chose it. The menu deletes itself when it closes, and a command may
// run an event loop of its own (a dialog, a printer): run from inside the
// menu's own handling, it could delete the menu under the code still using it.
template <typename Comando> void Collega(QAction *voce, frmDocument &finestra, Comando comando) {
    // The window is the connection's context, so the queued call is posted to it and not to the
    // menu: it still arrives after the menu is gone, and is dropped if the window is destroyed
    // first. That matters because the commands hold the window by reference.
    QObject::connect(voce, &QAction::triggered, &finestra, comando, Qt::QueuedConnection);
}

// popup() returns at once, so the menu must live on the heap and delete itself on closing.
// posizione must be in the coordinates of dove.
void MostraMenu(QMenu *menu, QWidget *dove, const QPoint &posizione) {
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(dove->mapToGlobal(posizione));
}

} // namespace

QMenu *MenuGrafico(frmDocument &finestra, QWidget *genitore) {
    auto *menu = new QMenu(genitore);
    menu->setObjectName(QStringLiteral("MenuGraph1"));
    Grafico *grafico = finestra.Graph1();
    Collega(Voce(menu, VoceCopiaGrafico), finestra, [&finestra] { CopiaGrafico(finestra); });
    Collega(Voce(menu, VoceEsportaGrafico), finestra, [&finestra] { EsportaGrafico(finestra); });
    Collega(Voce(menu, VoceStampaGrafico), finestra, [&finestra] { StampaGraficoFinestra(finestra); });
    menu->addSeparator();
    QAction *logaritmico = Voce(menu, VoceAsseLogaritmico);
    logaritmico->setCheckable(true);
    // Set before the connection below, so that showing the current state does not send a change
    // back to the chart.
    logaritmico->setChecked(grafico->AsseLogaritmico());
    // Not queued like the commands: it only switches the axis and opens no dialog.
    QObject::connect(logaritmico, &QAction::toggled, grafico,
                     [grafico](bool acceso) { grafico->ImpostaAsseLogaritmico(acceso); });
    menu->addSeparator();
    Collega(Voce(menu, VoceEsportaRelazione), finestra, [&finestra] { EsportaRelazione(finestra); });
    return menu;
}

QMenu *MenuTabella(frmDocument &finestra, QWidget *genitore) {
    auto *menu = new QMenu(genitore);
    menu->setObjectName(QStringLiteral("MenuGrid1"));
    Collega(Voce(menu, VoceCopiaTabella), finestra, [&finestra] { CopiaTabella(finestra); });
    Collega(Voce(menu, VoceEsportaCsv), finestra, [&finestra] { EsportaCsv(finestra); });
    menu->addSeparator();
    Collega(Voce(menu, VoceEsportaRelazione), finestra, [&finestra] { EsportaRelazione(finestra); });
    return menu;
}

// Call once per window: a second call would add a second pair of connections, and each right click
// would then open two menus.
void InstallaEsportazioni(frmDocument &finestra) {
    Grafico *grafico = finestra.Graph1();
    Griglia *griglia = finestra.Grid1();
    grafico->setContextMenuPolicy(Qt::CustomContextMenu);
    griglia->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grafico, &QWidget::customContextMenuRequested, grafico,
                     [&finestra, grafico](const QPoint &posizione) {
                         MostraMenu(MenuGrafico(finestra, grafico), grafico, posizione);
                     });
    // The table is a scroll area: the position is in its viewport.
    QObject::connect(griglia, &QWidget::customContextMenuRequested, griglia,
                     [&finestra, griglia](const QPoint &posizione) {
                         MostraMenu(MenuTabella(finestra, griglia), griglia->viewport(), posizione);
                     });
}

void CopiaGrafico(frmDocument &finestra) {
    Grafico *grafico = finestra.Graph1();
    QGuiApplication::clipboard()->setImage(ImmagineGrafico(*grafico, grafico->devicePixelRatioF()));
}

// The text is built from the window's state, not from the cells of the grid widget.
void CopiaTabella(frmDocument &finestra) {
    QGuiApplication::clipboard()->setText(TestoTabellaAppunti(finestra.Stato()));
}

EsitoSalvataggio EsportaGrafico(frmDocument &finestra, Messaggi &messaggi) {
    DialogoComune &dialogo = finestra.Dialogo();
    const std::optional<Scelta> scelta = ChiediFile(
        dialogo, QStringLiteral("Esporta grafico"),
        QStringLiteral("Immagine PNG (*.png)|*.png|Immagine SVG (*.svg)|*.svg|Documento PDF (*.pdf)|*.pdf"),
        NomeOfferto(finestra, "png"));
    if (!scelta) {
        return EsitoSalvataggio::Annullato;
    }
    Grafico &grafico = *finestra.Graph1();
    QByteArray contenuto;
    // The cases follow the order of the filter string above: 1 PNG, 2 SVG, 3 PDF. Reordering the
    // filters means reordering these. The default takes 1 and any unexpected number.
    switch (scelta->filtro) {
    case 2:
        contenuto = SvgGrafico(grafico);
        break;
    case 3:
        contenuto = PdfGrafico(grafico);
        break;
    default:
        contenuto = PngGrafico(grafico);
        break;
    }
    return Scrivi(scelta->percorso, contenuto, messaggi);
}

EsitoSalvataggio EsportaCsv(frmDocument &finestra, Messaggi &messaggi) {
    DialogoComune &dialogo = finestra.Dialogo();
    const std::optional<Scelta> scelta =
        ChiediFile(dialogo, QStringLiteral("Esporta CSV"), QStringLiteral("File CSV (*.csv)|*.csv"),
                   NomeOfferto(finestra, "csv"));
    if (!scelta) {
        return EsitoSalvataggio::Annullato;
    }
    return Scrivi(scelta->percorso, TestoCsv(finestra.Stato()), messaggi);
}

EsitoSalvataggio StampaGraficoFinestra(frmDocument &finestra, Messaggi &messaggi) {
    DialogoComune &dialogo = finestra.Dialogo();
    RichiestaDialogo richiesta;
    richiesta.tipo = TipoDialogo::Stampante;
    richiesta.titolo = QStringLiteral("Stampa grafico");
    richiesta.flags = FlagStampante::NessunaSelezione | FlagStampante::NessunIntervallo;
    const RispostaDialogo risposta = dialogo.Mostra(richiesta);
    if (!risposta.confermato) {
        return EsitoSalvataggio::Annullato;
    }
    // The printer is taken from the dialog after it was confirmed. Salvato here means that
    // StampaGrafico succeeded; no file path is involved.
    if (!StampaGrafico(*finestra.Graph1(), dialogo.Stampante())) {
        Errore(messaggi, QStringLiteral("Impossibile stampare il grafico sulla stampante scelta."));
        return EsitoSalvataggio::Fallito;
    }
    return EsitoSalvataggio::Salvato;
}

EsitoSalvataggio EsportaRelazione(frmDocument &finestra, Messaggi &messaggi) {
    // Runs before the name is offered, since NomeOfferto and the report both read the state. If it
    // returns false, the export ends as a cancel, with no message from here.
    if (!finestra.Calcola()) {
        return EsitoSalvataggio::Annullato;
    }
    DialogoComune &dialogo = finestra.Dialogo();
    const std::optional<Scelta> scelta =
        ChiediFile(dialogo, QStringLiteral("Esporta relazione PDF"),
                   QStringLiteral("Documento PDF (*.pdf)|*.pdf"), NomeOfferto(finestra, "pdf"));
    if (!scelta) {
        return EsitoSalvataggio::Annullato;
    }
    DatiRelazione dati;
    dati.titolo = TestoCasella(finestra, "txtTitolo");
    // The interval count as typed, not the state's NumPunti, which counts points and includes
    // merged corner periods: 400 intervals start as 401 points and may end as 404.
    dati.intervalli = TestoCasella(finestra, "txtNpunti");
    dati.versione = QCoreApplication::applicationVersion();
    dati.data = QDate::currentDate();
    return Scrivi(scelta->percorso, RelazionePdf(finestra.Stato(), *finestra.Graph1(), dati), messaggi);
}

} // namespace Brivona
