/*
 * Builds the context menus of a window's chart and table and installs them together with the
 * function that produces its report. Installation hands over builders, and each builder assembles
 * a menu whose commands hold a reference to the window, so they work on the window's state at the
 * time they run. The window must therefore outlive its installed builders and menus.
 */
#include "esporta/esporta.h"

#include "esporta/esportagrafico.h"
#include "esporta/esportarelazione.h"
#include "esporta/esportasolutore.h"
#include "finestraaccelerogrammi/frmaccelerogrammi.h"
#include "formati/curveordinanza.h"
#include "formati/esportatesto.h"
#include "formati/filespettro.h"
#include "numtext/messaggi.h"
#include "ordinanza/dialogosmorzamento.h"
#include "ordinanza/frmdocument.h"
#include "ordinanza/grafico.h"
#include "ordinanza/grigliavalori.h"
#include "ui/dialogocomune.h"
#include "ui/salvaesportazione.h"
#include "vista/esportavista.h"
#include "vista/frmperiodi.h"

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

// "Esporta per...": one entry per solver format.
void AggiungiEsportaPer(QMenu *menu, frmDocument &finestra) {
    // The dereferenced menu and the callback select the three-argument overload, so this is no
    // recursion. The callback receives the format to export.
    AggiungiEsportaPer(*menu, finestra,
                       [&finestra](FormatoSolutore formato) { ChiediEsportaPerSolutore(finestra, formato); });
}

// The records' target: the elastic spectrum Se at the window's damping,
// named by the chart's title (the window always has a spectrum).
std::optional<BersaglioVerifica> BersaglioOrdinanza(const frmDocument &finestra) {
    // Forwards to the overload taking state, damping and title; both values are read on each call.
    return BersaglioOrdinanza(finestra.Stato(), finestra.AltriSpettriScelti().Smorzamento(),
                              QString::fromUtf8(TitoloGraficoOrdinanza));
}

} // namespace

QMenu *MenuGrafico(frmDocument &finestra, QWidget *genitore) {
    // With a parent, Qt deletes the menu along with it at the latest; with a null genitore only
    // the caller can.
    auto *menu = new QMenu(genitore);
    menu->setObjectName(QStringLiteral("MenuGraph1"));
    Grafico *grafico = finestra.Graph1();
    Collega(Voce(*menu, VoceCopiaGrafico), finestra, [&finestra] { CopiaGrafico(finestra); });
    Collega(Voce(*menu, VoceEsportaGrafico), finestra, [&finestra] { EsportaGrafico(finestra); });
    Collega(Voce(*menu, VoceStampaGrafico), finestra, [&finestra] { StampaGrafico(finestra); });
    menu->addSeparator();
    // The pointer is captured by value because the local variable is gone by the time the item is
    // toggled.
    VoceSpunta(*menu, VoceAsseLogaritmico, grafico->AsseLogaritmico(), *grafico,
               [grafico](bool acceso) { grafico->ImpostaAsseLogaritmico(acceso); });
    menu->addSeparator();
    Collega(Voce(*menu, VoceEsportaRelazione), finestra, [&finestra] { EsportaRelazione(finestra); });
    menu->addSeparator();
    QMenu *altri = menu->addMenu(QString::fromUtf8(VoceAltriSpettri));
    altri->setObjectName(QStringLiteral("MenuAltriSpettri"));
    for (TipoSpettro tipo : AltriSpettri) {
        QAction *voce = altri->addAction(TitoloSpettro(tipo));
        voce->setCheckable(true);
        // Set before connecting: setChecked emits toggled when the state changes, so the reverse
        // order would queue a change of the window's choice merely by building the menu.
        voce->setChecked(finestra.AltriSpettriScelti().Scelto(tipo));
        // The choice as the window holds it when the command runs, not as
        // the menu found it.
        QObject::connect(
            voce, &QAction::toggled, &finestra,
            [&finestra, tipo](bool scelto) {
                // Changes one spectrum in a copy and hands the whole choice back, so the other
                // spectra keep their setting. The window is the connection's context object, so a
                // queued call is dropped if the window is destroyed first.
                SceltaAltriSpettri scelta = finestra.AltriSpettriScelti();
                scelta.Imposta(tipo, scelto);
                finestra.ImpostaAltriSpettri(scelta);
            },
            Qt::QueuedConnection);
    }
    Collega(Voce(*menu, VoceSmorzamento), finestra, [&finestra] { ChiediSmorzamento(finestra); });
    Collega(Voce(*menu, VocePeriodiPropri), finestra, [&finestra] { MostraPeriodiPropri(finestra); });
    Collega(Voce(*menu, VoceAccelerogrammi), finestra, [&finestra] {
        // The target is passed as a function, not a value, so each call takes the spectrum and
        // damping current at that moment.
        MostraAccelerogrammi(finestra, [&finestra] { return BersaglioOrdinanza(finestra); });
    });
    AggiungiEsportaPer(menu, finestra);
    return menu;
}

// The report, own-periods and solver entries also appear in MenuGrafico; a change to one of them
// has to be made in both builders.
QMenu *MenuTabella(frmDocument &finestra, QWidget *genitore) {
    auto *menu = new QMenu(genitore);
    menu->setObjectName(QStringLiteral("MenuGrid1"));
    Collega(Voce(*menu, VoceCopiaTabella), finestra, [&finestra] { CopiaTabella(finestra); });
    Collega(Voce(*menu, VoceEsportaCsv), finestra, [&finestra] { EsportaCsv(finestra); });
    Collega(Voce(*menu, VoceEsportaXlsx), finestra, [&finestra] { EsportaXlsx(finestra); });
    menu->addSeparator();
    Collega(Voce(*menu, VoceEsportaRelazione), finestra, [&finestra] { EsportaRelazione(finestra); });
    menu->addSeparator();
    Collega(Voce(*menu, VocePeriodiPropri), finestra, [&finestra] { MostraPeriodiPropri(finestra); });
    AggiungiEsportaPer(menu, finestra);
    return menu;
}

void InstallaEsportazioni(frmDocument &finestra, std::function<void(QMenu &)> aggiunta) {
    // Captures nothing: title and interval count come from vista, the rest of the window's data
    // from documento. The date is read at each run, so a report made after midnight carries the
    // new day.
    finestra.ImpostaRelazione([](const frmDocument &documento, const VistaFinestra &vista) {
        DatiRelazione dati;
        dati.titolo = vista.Ingresso(QStringLiteral("Titolo"));
        dati.intervalli = vista.Ingresso(QStringLiteral("Intervalli"));
        dati.versione = QCoreApplication::applicationVersion();
        dati.data = QDate::currentDate();
        dati.altri = documento.AltriSpettriScelti();
        return RelazioneOrdinanza(documento.Stato(), documento.Graph1()->Contenuto(), dati,
                                  documento.Ambiente().Separatori().decimale);
    });
    // Holds its own copy of aggiunta, since the parameter ends with this call while the builders
    // stay installed. The test matters because calling an empty std::function throws. Each builder
    // copies completa in turn, so state kept inside the callable is not shared between the two
    // menus.
    const auto completa = [aggiunta](QMenu *menu) {
        if (aggiunta) {
            aggiunta(*menu);
        }
        return menu;
    };
    InstallaMenu(*finestra.Graph1(), [&finestra, completa](QWidget *genitore) {
        return completa(MenuGrafico(finestra, genitore));
    });
    InstallaMenu(*finestra.Grid1(), [&finestra, completa](QWidget *genitore) {
        return completa(MenuTabella(finestra, genitore));
    });
}

} // namespace Brivona
