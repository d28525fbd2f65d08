#include "finestrasito/esportasito.h"

#include "finestrasito/frmsito.h"
#include "finestrasito/relazionepdfsito.h"
#include "grafico/diagramma.h"
#include "grafico/esportadiagramma.h"
#include "sito/curventc.h"
#include "sito/relazionesito.h"
#include "sito/tabellatesti.h"
#include "ui/salvaesportazione.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QMenu>
#include <QTableView>

#include <optional>

namespace Brivona {

namespace {

bool CalcoloPronto(frmSito &finestra, Messaggi &messaggi) {
    if (finestra.Calcolo()) {
        return true;
    }
    messaggi.Mostra({QString::fromUtf8(TitoloApplicazione), QString::fromUtf8(MsgSenzaCalcolo),
                     IconaMessaggio::Informazione});
    return false;
}

// The exports' folder is the window's own.
std::optional<SceltaFile> ChiediFile(frmSito &finestra, const QString &titolo, const QString &filtro,
                                     const QString &nomeOfferto) {
    return ChiediFileEsportazione(finestra.Dialogo(), finestra.CartellaEsportazioni(), titolo, filtro,
                                  nomeOfferto);
}

EsitoSalvataggio Scrivi(frmSito &finestra, const QString &percorso, const QByteArray &contenuto,
                        Messaggi &messaggi) {
    return ScriviEsportazione(percorso, contenuto, finestra.CartellaEsportazioni(), messaggi);
}

QString NomeOfferto(const frmSito &finestra, const char *estensione) {
    return NomeFileSpettroNtc(*finestra.Calcolo(), finestra.Scelta()) + QLatin1Char('.') +
           QLatin1String(estensione);
}

// A command of a context menu runs once the menu has finished with the click
// that chose it: an export delivers pending events while it draws, and the
// menu deletes itself when it closes.
template <typename Comando> void Collega(QAction *voce, frmSito &finestra, Comando comando) {
    QObject::connect(voce, &QAction::triggered, &finestra, comando, Qt::QueuedConnection);
}

QAction *Voce(QMenu *menu, const char *testo) {
    return menu->addAction(QString::fromUtf8(testo));
}

void MostraMenu(QMenu *menu, QWidget *dove, const QPoint &posizione) {
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(dove->mapToGlobal(posizione));
}

} // namespace

QMenu *MenuSito(frmSito &finestra, QWidget *genitore, bool grafico) {
    auto *menu = new QMenu(genitore);
    menu->setObjectName(grafico ? QStringLiteral("MenuGraficoSito") : QStringLiteral("MenuTabellaSito"));
    if (grafico) {
        Collega(Voce(menu, VoceCopiaGraficoSito), finestra, [&finestra] { CopiaGraficoSito(finestra); });
        Collega(Voce(menu, VoceEsportaGraficoSito), finestra, [&finestra] { EsportaGraficoSito(finestra); });
        QAction *logaritmico = Voce(menu, VoceAsseLogaritmicoSito);
        logaritmico->setCheckable(true);
        Diagramma *diagramma = finestra.Graph1();
        logaritmico->setChecked(diagramma->AsseX().logaritmico);
        QObject::connect(logaritmico, &QAction::toggled, diagramma, [diagramma](bool acceso) {
            Asse x = diagramma->AsseX();
            x.logaritmico = acceso;
            diagramma->ImpostaAsseX(x);
        });
        menu->addSeparator();
    }
    Collega(Voce(menu, VoceCopiaTabellaSito), finestra, [&finestra] { CopiaTabellaSito(finestra); });
    Collega(Voce(menu, VoceEsportaFileSito), finestra,
            [&finestra] { EsportaFormatoSito(finestra, FormatoSito::Testo); });
    Collega(Voce(menu, VoceEsportaCsvSito), finestra,
            [&finestra] { EsportaFormatoSito(finestra, FormatoSito::Csv); });
    QMenu *per = menu->addMenu(QString::fromUtf8(VoceEsportaPer));
    per->setObjectName(QStringLiteral("MenuEsportaPer"));
    for (const DescrizioneFormato &d : FormatiSito()) {
        if (d.formato == FormatoSito::Testo) {
            continue;
        }
        const FormatoSito formato = d.formato;
        Collega(Voce(per, d.voce), finestra, [&finestra, formato] { EsportaFormatoSito(finestra, formato); });
    }
    per->addSeparator();
    QAction *metri = Voce(per, VoceMetriSecondo2);
    metri->setCheckable(true);
    metri->setChecked(finestra.OpzioniFile().unita == OpzioniSolutore::Unita::MetriSecondo2);
    QObject::connect(metri, &QAction::toggled, &finestra, [&finestra](bool acceso) {
        finestra.OpzioniFile().unita =
            acceso ? OpzioniSolutore::Unita::MetriSecondo2 : OpzioniSolutore::Unita::G;
    });
    QAction *frequenze = Voce(per, VoceFrequenze);
    frequenze->setCheckable(true);
    frequenze->setChecked(finestra.OpzioniFile().ascissa == OpzioniSolutore::Ascissa::Frequenza);
    QObject::connect(frequenze, &QAction::toggled, &finestra, [&finestra](bool acceso) {
        finestra.OpzioniFile().ascissa =
            acceso ? OpzioniSolutore::Ascissa::Frequenza : OpzioniSolutore::Ascissa::Periodo;
    });
    menu->addSeparator();
    Collega(Voce(menu, VoceEsportaRelazioneSito), finestra, [&finestra] { EsportaRelazioneSito(finestra); });
    // Without a site there is nothing to copy or export; the view's own
    // toggle stays.
    if (!finestra.Calcolo()) {
        for (QAction *voce : menu->actions()) {
            voce->setEnabled(voce->isSeparator() || voce->isCheckable());
        }
    }
    return menu;
}

void InstallaEsportazioniSito(frmSito &finestra) {
    Diagramma *grafico = finestra.Graph1();
    grafico->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grafico, &QWidget::customContextMenuRequested, grafico,
                     [&finestra, grafico](const QPoint &posizione) {
                         MostraMenu(MenuSito(finestra, grafico, true), grafico, posizione);
                     });
    for (QTableView *tabella : {finestra.GridValori(), finestra.GridParametri()}) {
        tabella->setContextMenuPolicy(Qt::CustomContextMenu);
        // A scroll area: the position is in its viewport.
        QObject::connect(tabella, &QWidget::customContextMenuRequested, tabella,
                         [&finestra, tabella](const QPoint &posizione) {
                             MostraMenu(MenuSito(finestra, tabella, false), tabella->viewport(), posizione);
                         });
    }
}

void CopiaGraficoSito(frmSito &finestra) {
    Diagramma *grafico = finestra.Graph1();
    QGuiApplication::clipboard()->setImage(ImmagineDiagramma(*grafico, grafico->devicePixelRatioF()));
}

void CopiaTabellaSito(frmSito &finestra, Messaggi &messaggi) {
    if (!CalcoloPronto(finestra, messaggi)) {
        return;
    }
    QGuiApplication::clipboard()->setText(TestoAppuntiCurva(finestra.CurvaScelta()));
}

EsitoSalvataggio EsportaGraficoSito(frmSito &finestra, Messaggi &messaggi) {
    if (!CalcoloPronto(finestra, messaggi)) {
        return EsitoSalvataggio::Annullato;
    }
    const std::optional<SceltaFile> scelta = ChiediFile(
        finestra, QStringLiteral("Esporta grafico"),
        QStringLiteral("Immagine PNG (*.png)|*.png|Immagine SVG (*.svg)|*.svg|Documento PDF (*.pdf)|*.pdf"),
        NomeOfferto(finestra, "png"));
    if (!scelta) {
        return EsitoSalvataggio::Annullato;
    }
    const Diagramma &grafico = *finestra.Graph1();
    const QString titolo = TitoloSpettroNtc(*finestra.Calcolo(), finestra.Scelta());
    QByteArray contenuto;
    switch (scelta->filtro) {
    case 2:
        contenuto = SvgDiagramma(grafico, titolo, grafico.accessibleDescription());
        break;
    case 3:
        contenuto = PdfDiagramma(grafico, titolo);
        break;
    default:
        contenuto = PngDiagramma(grafico);
        break;
    }
    return Scrivi(finestra, scelta->percorso, contenuto, messaggi);
}

EsitoSalvataggio EsportaFormatoSito(frmSito &finestra, FormatoSito formato, Messaggi &messaggi) {
    if (!CalcoloPronto(finestra, messaggi)) {
        return EsitoSalvataggio::Annullato;
    }
    if (const QString rifiuto = RifiutoOpzioni(formato, finestra.OpzioniFile()); !rifiuto.isEmpty()) {
        return RifiutaEsportazione(rifiuto, messaggi);
    }
    const DescrizioneFormato &d = Descrizione(formato);
    QString titolo = QString::fromUtf8(d.voce);
    titolo.chop(3);
    const std::optional<SceltaFile> scelta =
        ChiediFile(finestra, QStringLiteral("Esporta ") + titolo, QString::fromUtf8(d.filtro),
                   NomeOfferto(finestra, d.estensione));
    if (!scelta) {
        return EsitoSalvataggio::Annullato;
    }
    const CurvaSpettro curva = finestra.CurvaScelta();
    // The typed name's extension picks the OpenSees script's language.
    const TestoSolutore testo = FileNelFormato(FormatoDelNome(formato, scelta->percorso),
                                               TitoloSpettroNtc(*finestra.Calcolo(), finestra.Scelta()),
                                               curva, finestra.OpzioniFile());
    if (!testo.ok()) {
        return RifiutaEsportazione(testo.motivo, messaggi);
    }
    return Scrivi(finestra, scelta->percorso, testo.testo, messaggi);
}

EsitoSalvataggio EsportaRelazioneSito(frmSito &finestra, Messaggi &messaggi) {
    if (!finestra.Calcola()) {
        return EsitoSalvataggio::Annullato;
    }
    const std::optional<SceltaFile> scelta =
        ChiediFile(finestra, QStringLiteral("Esporta relazione PDF"),
                   QStringLiteral("Documento PDF (*.pdf)|*.pdf"), NomeOfferto(finestra, "pdf"));
    if (!scelta) {
        return EsitoSalvataggio::Annullato;
    }
    const CalcoloSito &calcolo = *finestra.Calcolo();
    const InfoRelazione info{QCoreApplication::applicationVersion(), QDate::currentDate()};
    return Scrivi(finestra, scelta->percorso,
                  RelazionePdfSito(calcolo, info, finestra.Graph1()->Contenuto(),
                                   TitoloSpettroNtc(calcolo, finestra.Scelta()), finestra.CurvaScelta()),
                  messaggi);
}

} // namespace Brivona
