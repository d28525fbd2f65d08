/*
 * Gives the site window its context menus and the commands behind them: saving and opening a site
 * file, exporting the curve for a solver, exporting the map, and opening the records' window with
 * the site's spectrum as target. InstallaEsportazioniSito attaches a menu builder to each chart
 * and table, and the menus call the export layer on the window or, for the map, on the VistaMappa
 * adapter. The window is held by reference throughout and must outlive the menus. Failures in
 * reading or writing a site reach the user through MostraAvvisoSito.
 */
#include "finestrasito/esportasito.h"

#include "finestraaccelerogrammi/frmaccelerogrammi.h"
#include "finestrasito/frmsito.h"
#include "grafico/diagramma.h"
#include "numtext/messaggi.h"
#include "sito/curventc.h"
#include "sito/filesito.h"
#include "sito/testintc.h"
#include "ui/dialogocomune.h"
#include "vista/esportaper.h"
#include "vista/esportavista.h"
#include "vista/frmperiodi.h"
#include "vista/voci.h"

#include <QMenu>
#include <QTableView>
#include <memory>

namespace Brivona {

namespace {

constexpr const char *VoceCopiaMappa = "Copia mappa";
constexpr const char *VoceSalvaSito = "Salva sito...";
constexpr const char *VoceApriSito = "Apri sito...";
constexpr const char *VoceEsportaMappa = "Esporta mappa...";
constexpr const char *VoceStampaMappa = "Stampa mappa...";
constexpr const char *FiltroSito = "Sito Brivona (*.sito)|*.sito";

void MostraAvvisoSito(frmSito &finestra, const QString &testo) {
    finestra.Ambiente().Messaggeria().Mostra(
        {QString::fromUtf8(TitoloApplicazione), testo, IconaMessaggio::Avviso});
}

// The site window as the export layer sees it for the map: its value, with
// the map's title, description and name, and the map for the chart.
class VistaMappa final : public FinestraVista {
public:
    explicit VistaMappa(frmSito &finestra) : m_finestra(finestra) {}
    VistaFinestra Vista() const override {
        // Starts from the window's own value and replaces only what names the picture, so the
        // remaining fields are the same as in the other exports.
        VistaFinestra vista = m_finestra.Vista();
        // A value that is not ready goes through unchanged, without a map prefix on its title and
        // file name.
        if (vista.pronta) {
            vista.titolo = QStringLiteral("Mappa - ") + vista.titolo;
            // The text that the map widget offers to assistive tools doubles as the description in
            // the export.
            vista.descrizione = m_finestra.GraficoMappa()->accessibleDescription();
            vista.nomeFile = QStringLiteral("Mappa-") + vista.nomeFile;
        }
        return vista;
    }
    const Diagramma &GraficoVista() const override { return *m_finestra.GraficoMappa(); }
    DialogoComune &Dialogo() const override { return m_finestra.Dialogo(); }
    const AmbienteFinestra &Ambiente() const override { return m_finestra.Ambiente(); }
    bool Ricalcola() override { return m_finestra.Ricalcola(); }
    QWidget &Widget() override { return m_finestra.Widget(); }
    void AlCambiamento(QObject &contesto, std::function<void()> azione) override {
        m_finestra.AlCambiamento(contesto, std::move(azione));
    }

private:
    // Not owned; the adapter is valid only as long as the window.
    frmSito &m_finestra;
};

// "Esporta per...": the dialog offers the window's curve (the state,
// component and kind chosen for the table and the files), at first with the
// unit and abscissa of the window's last export.
void ChiediEsportaPerSito(frmSito &finestra, FormatoSolutore formato) {
    // The value is taken once, before the dialog: the readiness test, the file name and the curve
    // all come from the same state.
    const VistaFinestra vista = finestra.Vista();
    if (!VistaPronta(finestra, vista)) {
        return;
    }
    const SceltaCurva scelta = finestra.Scelta();
    // The label joins the limit state, the ordinate and its type with spaces. The function returns
    // a captured copy of the curve, so the dialog does not follow later changes of the window.
    CurvaPerSolutore curva{NomeStatoLimite(scelta.stato) + QLatin1Char(' ') +
                               NomeOrdinataNtc(scelta.componente, scelta.elastico) + QLatin1Char(' ') +
                               TipoOrdinataNtc(scelta.componente, scelta.elastico),
                           vista.nomeFile, [curva = vista.curvaFile] {
                               return curva;
                           }};
    ChiediEsportaPer(finestra, formato, {std::move(curva)}, finestra.OpzioniFile(),
                     [&finestra, formato](const OpzioniSolutore &opzioni) {
                         // The options used are written back to the window, where the next export
                         // starts from them. The abscissa is stored only for formats that accept
                         // frequency; otherwise a format without that choice would overwrite the
                         // one made for another.
                         finestra.OpzioniFile().unita = opzioni.unita;
                         if (AccettaFrequenza(formato)) {
                             finestra.OpzioniFile().ascissa = opzioni.ascissa;
                         }
                     });
}

} // namespace

// Reads the site first: if that fails the user gets the message, no file dialog opens, and the
// caller sees Annullato, as nothing was saved.
EsitoSalvataggio SalvaSito(frmSito &finestra) {
    const Esito<SitoSalvato, Errore> sito = finestra.SitoCorrente();
    if (!sito) {
        MostraAvvisoSito(finestra, sito.error().messaggio);
        return EsitoSalvataggio::Annullato;
    }
    // Offered under the site's name when it has one.
    QString nome = sito.value().nome.trimmed();
    // Slashes and control characters would break the proposed file name, a slash being read as a
    // folder: "Area A/B" becomes "Area A_B".
    for (QChar &c : nome) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) {
            c = QLatin1Char('_');
        }
    }
    // Two fallbacks, the window's file name and then a fixed word, so the proposal is never a bare
    // ".sito".
    if (nome.isEmpty()) {
        nome = finestra.Vista().nomeFile;
    }
    if (nome.isEmpty()) {
        nome = QStringLiteral("sito");
    }
    // The text is made before the dialog opens, so the file holds the site as it was at the
    // command. The lambda refers to this local and is valid only during the call; it ignores the
    // chosen file because the content does not depend on it.
    const QByteArray testo = TestoFileSito(sito.value());
    return SalvaDaFinestra(finestra, QStringLiteral("Salva sito"), QString::fromUtf8(FiltroSito),
                           nome + QStringLiteral(".sito"), [&testo](const SceltaFile &) { return testo; });
}

// Returns false when the dialog is cancelled or the file cannot be read, in both cases before the
// window is touched; otherwise the result is that of the window's ApriSito.
bool ApriSitoDaFile(frmSito &finestra) {
    RichiestaDialogo richiesta;
    richiesta.tipo = TipoDialogo::Apri;
    richiesta.titolo = QStringLiteral("Apri sito");
    richiesta.cartella = finestra.Ambiente().Cartella();
    // FiltroSito is written as a description and a pattern divided by a bar, and is converted here
    // to the form Qt expects.
    richiesta.filtri = DialogoComune::FiltriQt(QString::fromUtf8(FiltroSito));
    richiesta.flags = FlagDialogo::FileEsistente | FlagDialogo::PercorsoEsistente;
    const RispostaDialogo risposta = finestra.Dialogo().Mostra(richiesta);
    if (!risposta.confermato) {
        return false;
    }
    const auto letto = LeggiFileSito(risposta.percorso, finestra.Ambiente().Separatori());
    if (!letto) {
        // The window stays as it was.
        MostraAvvisoSito(finestra, letto.error().messaggio);
        return false;
    }
    return finestra.ApriSito(letto.value());
}

QMenu *MenuMappaSito(frmSito &finestra, QWidget *genitore) {
    auto *menu = new QMenu(genitore);
    menu->setObjectName(QStringLiteral("MenuMappaSito"));
    // Each map command captures this pointer by value, so the adapter lives until the last of them
    // is destroyed. The report needs no adapter and takes the window itself.
    auto mappa = std::make_shared<VistaMappa>(finestra);
    Collega(Voce(*menu, VoceCopiaMappa), finestra, [mappa] { CopiaGrafico(*mappa); });
    Collega(Voce(*menu, VoceEsportaMappa), finestra, [mappa] { EsportaGrafico(*mappa); });
    Collega(Voce(*menu, VoceStampaMappa), finestra, [mappa] { StampaGrafico(*mappa); });
    menu->addSeparator();
    Collega(Voce(*menu, VoceEsportaRelazione), finestra, [&finestra] { EsportaRelazione(finestra); });
    return menu;
}

// One builder for the chart and for the two tables: grafico adds the picture commands and the axis
// toggle at the top, the rest is common.
QMenu *MenuSito(frmSito &finestra, QWidget *genitore, bool grafico) {
    auto *menu = new QMenu(genitore);
    menu->setObjectName(grafico ? QStringLiteral("MenuGraficoSito") : QStringLiteral("MenuTabellaSito"));
    if (grafico) {
        Collega(Voce(*menu, VoceCopiaGrafico), finestra, [&finestra] { CopiaGrafico(finestra); });
        Collega(Voce(*menu, VoceEsportaGrafico), finestra, [&finestra] { EsportaGrafico(finestra); });
        Collega(Voce(*menu, VoceStampaGrafico), finestra, [&finestra] { StampaGrafico(finestra); });
        Diagramma *diagramma = finestra.Graph1();
        VoceSpunta(*menu, VoceAsseLogaritmico, diagramma->AsseX().logaritmico, *diagramma,
                   [diagramma](bool acceso) {
                       // Read at the click, so the other settings of the axis are kept as they are
                       // then.
                       Asse x = diagramma->AsseX();
                       x.logaritmico = acceso;
                       diagramma->ImpostaAsseX(x);
                   });
        menu->addSeparator();
    }
    Collega(Voce(*menu, VoceCopiaTabella), finestra, [&finestra] { CopiaTabella(finestra); });
    Collega(Voce(*menu, VoceEsportaFile), finestra, [&finestra] { EsportaFileSpettro(finestra); });
    Collega(Voce(*menu, VoceEsportaCsv), finestra, [&finestra] { EsportaCsvCurva(finestra); });
    Collega(Voce(*menu, VoceEsportaXlsx), finestra, [&finestra] { EsportaXlsx(finestra); });
    AggiungiEsportaPer(*menu, finestra,
                       [&finestra](FormatoSolutore formato) { ChiediEsportaPerSito(finestra, formato); });
    menu->addSeparator();
    Collega(Voce(*menu, VoceEsportaRelazione), finestra, [&finestra] { EsportaRelazione(finestra); });
    Collega(Voce(*menu, VocePeriodiPropri), finestra, [&finestra] { MostraPeriodiPropri(finestra); });
    Collega(Voce(*menu, VoceAccelerogrammi), finestra, [&finestra] {
        // The records' window gets a function rather than a finished target: each call reads the
        // site, state, component and decimal character of that moment, and returns nothing while
        // there is no site.
        MostraAccelerogrammi(finestra, [&finestra]() -> std::optional<BersaglioVerifica> {
            if (!finestra.Calcolo()) {
                return std::nullopt;
            }
            // The choice between elastic and design curve is not passed on: the target is the
            // elastic spectrum even when the table shows the other.
            return BersaglioSito(*finestra.Calcolo(), finestra.Scelta().stato,
                                 finestra.Ambiente().Separatori().decimale, finestra.Scelta().componente);
        });
    });
    menu->addSeparator();
    QAction *salva = Voce(*menu, VoceSalvaSito);
    Collega(salva, finestra, [&finestra] { SalvaSito(finestra); });
    // Kept in a variable because the loop below recognises this item by its pointer.
    QAction *apri = Voce(*menu, VoceApriSito);
    Collega(apri, finestra, [&finestra] { ApriSitoDaFile(finestra); });
    // Without a site there is nothing to copy or export; the view's own
    // toggle stays, and a site can be opened.
    if (!finestra.Calcolo()) {
        // This must come after all the items have been added, as it visits only those already in
        // the menu. A submenu counts as one action here and is disabled as a whole.
        for (QAction *voce : menu->actions()) {
            voce->setEnabled(voce->isSeparator() || voce->isCheckable() || voce == apri);
        }
    }
    return menu;
}

void InstallaEsportazioniSito(frmSito &finestra) {
    InstallaMenu(*finestra.Graph1(),
                 [&finestra](QWidget *genitore) { return MenuSito(finestra, genitore, true); });
    InstallaMenu(*finestra.GraficoMappa(),
                 [&finestra](QWidget *genitore) { return MenuMappaSito(finestra, genitore); });
    // Both tables get the same menu, without the chart commands.
    for (QTableView *tabella : {finestra.GridValori(), finestra.GridParametri()}) {
        InstallaMenu(*tabella,
                     [&finestra](QWidget *genitore) { return MenuSito(finestra, genitore, false); });
    }
}

} // namespace Brivona
