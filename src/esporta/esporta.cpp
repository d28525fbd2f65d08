#include "esporta/esporta.h"

#include "document/frmdocument.h"
#include "document/grafico.h"
#include "document/grigliavalori.h"
#include "esporta/esportagrafico.h"
#include "esporta/esportarelazione.h"
#include "esporta/esportasolutore.h"
#include "numtext/messaggi.h"
#include "ordinanza/dialogosmorzamento.h"
#include "ordinanza/frmperiodi.h"
#include "spettro/curveordinanza.h"
#include "spettro/esportatesto.h"
#include "spettro/filespettro.h"
#include "ui/dialogocomune.h"
#include "ui/salvaesportazione.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <optional>

namespace Brivona {

namespace {

void Errore(Messaggi &messaggi, const QString &testo) {
    messaggi.Mostra({QString::fromUtf8(TitoloApplicazione), testo, IconaMessaggio::Errore});
}

QString NomeOfferto(const frmDocument &finestra, const char *estensione) {
    return IntestazioneDescrittiva(finestra.Stato()) + QLatin1Char('.') + QLatin1String(estensione);
}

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
    QObject::connect(voce, &QAction::triggered, &finestra, comando, Qt::QueuedConnection);
}

// "Esporta per...": one entry per solver format.
void AggiungiEsportaPer(QMenu *menu, frmDocument &finestra) {
    QMenu *solutori = menu->addMenu(QString::fromUtf8(VoceEsportaPer));
    solutori->setObjectName(QStringLiteral("MenuEsportaPer"));
    for (FormatoSolutore formato : FormatiSolutore) {
        Collega(solutori->addAction(VoceSolutore(formato)), finestra,
                [&finestra, formato] { ChiediEsportaPerSolutore(finestra, formato); });
    }
}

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
    logaritmico->setChecked(grafico->AsseLogaritmico());
    QObject::connect(logaritmico, &QAction::toggled, grafico,
                     [grafico](bool acceso) { grafico->ImpostaAsseLogaritmico(acceso); });
    menu->addSeparator();
    Collega(Voce(menu, VoceEsportaRelazione), finestra, [&finestra] { EsportaRelazione(finestra); });
    menu->addSeparator();
    QMenu *altri = menu->addMenu(QString::fromUtf8(VoceAltriSpettri));
    altri->setObjectName(QStringLiteral("MenuAltriSpettri"));
    for (TipoSpettro tipo : AltriSpettri) {
        QAction *voce = altri->addAction(TitoloSpettro(tipo));
        voce->setCheckable(true);
        voce->setChecked(finestra.AltriSpettriScelti().Scelto(tipo));
        // The choice as the window holds it when the command runs, not as
        // the menu found it.
        QObject::connect(
            voce, &QAction::toggled, &finestra,
            [&finestra, tipo](bool scelto) {
                SceltaAltriSpettri scelta = finestra.AltriSpettriScelti();
                scelta.Imposta(tipo, scelto);
                finestra.ImpostaAltriSpettri(scelta);
            },
            Qt::QueuedConnection);
    }
    Collega(Voce(menu, VoceSmorzamento), finestra, [&finestra] { ChiediSmorzamento(finestra); });
    Collega(Voce(menu, VocePeriodiPropri), finestra, [&finestra] { MostraPeriodiPropri(finestra); });
    AggiungiEsportaPer(menu, finestra);
    return menu;
}

QMenu *MenuTabella(frmDocument &finestra, QWidget *genitore) {
    auto *menu = new QMenu(genitore);
    menu->setObjectName(QStringLiteral("MenuGrid1"));
    Collega(Voce(menu, VoceCopiaTabella), finestra, [&finestra] { CopiaTabella(finestra); });
    Collega(Voce(menu, VoceEsportaCsv), finestra, [&finestra] { EsportaCsv(finestra); });
    menu->addSeparator();
    Collega(Voce(menu, VoceEsportaRelazione), finestra, [&finestra] { EsportaRelazione(finestra); });
    menu->addSeparator();
    Collega(Voce(menu, VocePeriodiPropri), finestra, [&finestra] { MostraPeriodiPropri(finestra); });
    AggiungiEsportaPer(menu, finestra);
    return menu;
}

void InstallaEsportazioni(frmDocument &finestra, std::function<void(QMenu &)> aggiunta) {
    Grafico *grafico = finestra.Graph1();
    Griglia *griglia = finestra.Grid1();
    grafico->setContextMenuPolicy(Qt::CustomContextMenu);
    griglia->setContextMenuPolicy(Qt::CustomContextMenu);
    const auto completa = [aggiunta](QMenu *menu) {
        if (aggiunta) {
            aggiunta(*menu);
        }
        return menu;
    };
    QObject::connect(grafico, &QWidget::customContextMenuRequested, grafico,
                     [&finestra, grafico, completa](const QPoint &posizione) {
                         MostraMenu(completa(MenuGrafico(finestra, grafico)), grafico, posizione);
                     });
    // The table is a scroll area: the position is in its viewport.
    QObject::connect(griglia, &QWidget::customContextMenuRequested, griglia,
                     [&finestra, griglia, completa](const QPoint &posizione) {
                         MostraMenu(completa(MenuTabella(finestra, griglia)), griglia->viewport(), posizione);
                     });
}

void CopiaGrafico(frmDocument &finestra) {
    Grafico *grafico = finestra.Graph1();
    QGuiApplication::clipboard()->setImage(ImmagineGrafico(*grafico, grafico->devicePixelRatioF()));
}

void CopiaTabella(frmDocument &finestra) {
    QGuiApplication::clipboard()->setText(
        TestoTabellaAppunti(finestra.StatoTabella(), finestra.ColonneAltriSpettri()));
}

EsitoSalvataggio EsportaGrafico(frmDocument &finestra, Messaggi &messaggi) {
    DialogoComune &dialogo = finestra.Dialogo();
    const std::optional<SceltaFile> scelta = ChiediFileEsportazione(
        dialogo, QStringLiteral("Esporta grafico"),
        QStringLiteral("Immagine PNG (*.png)|*.png|Immagine SVG (*.svg)|*.svg|Documento PDF (*.pdf)|*.pdf"),
        NomeOfferto(finestra, "png"));
    if (!scelta) {
        return EsitoSalvataggio::Annullato;
    }
    Grafico &grafico = *finestra.Graph1();
    QByteArray contenuto;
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
    return ScriviEsportazione(scelta->percorso, contenuto, messaggi);
}

EsitoSalvataggio EsportaCsv(frmDocument &finestra, Messaggi &messaggi) {
    DialogoComune &dialogo = finestra.Dialogo();
    const std::optional<SceltaFile> scelta =
        ChiediFileEsportazione(dialogo, QStringLiteral("Esporta CSV"),
                               QStringLiteral("File CSV (*.csv)|*.csv"), NomeOfferto(finestra, "csv"));
    if (!scelta) {
        return EsitoSalvataggio::Annullato;
    }
    return ScriviEsportazione(scelta->percorso,
                              TestoCsv(finestra.StatoTabella(), finestra.ColonneAltriSpettri()), messaggi);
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
    if (!StampaGrafico(*finestra.Graph1(), dialogo.Stampante())) {
        Errore(messaggi, QStringLiteral("Impossibile stampare il grafico sulla stampante scelta."));
        return EsitoSalvataggio::Fallito;
    }
    return EsitoSalvataggio::Salvato;
}

EsitoSalvataggio EsportaRelazione(frmDocument &finestra, Messaggi &messaggi) {
    if (!finestra.Calcola()) {
        return EsitoSalvataggio::Annullato;
    }
    DialogoComune &dialogo = finestra.Dialogo();
    const std::optional<SceltaFile> scelta =
        ChiediFileEsportazione(dialogo, QStringLiteral("Esporta relazione PDF"),
                               QStringLiteral("Documento PDF (*.pdf)|*.pdf"), NomeOfferto(finestra, "pdf"));
    if (!scelta) {
        return EsitoSalvataggio::Annullato;
    }
    DatiRelazione dati;
    dati.titolo = TestoCasella(finestra, "txtTitolo");
    dati.intervalli = TestoCasella(finestra, "txtNpunti");
    dati.versione = QCoreApplication::applicationVersion();
    dati.data = QDate::currentDate();
    dati.altri = finestra.AltriSpettriScelti();
    return ScriviEsportazione(scelta->percorso, RelazionePdf(finestra.Stato(), *finestra.Graph1(), dati),
                              messaggi);
}

} // namespace Brivona
