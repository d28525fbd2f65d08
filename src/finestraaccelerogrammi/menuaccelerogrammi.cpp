/*
 * Builds the context menus of the records' window for its spectra chart, its time chart and its
 * list. InstallaMenu receives a builder for each widget, and every call of a builder makes a new
 * menu under the given parent, with ticks and enabled items read from the window at that moment.
 * The spectra chart is exported through the window itself, the time chart through the
 * FinestraStoria adapter. The commands hold references to the window, which must outlive them.
 */
#include "finestraaccelerogrammi/menuaccelerogrammi.h"

#include "finestraaccelerogrammi/frmaccelerogrammi.h"
#include "grafico/diagramma.h"
#include "vista/esportavista.h"
#include "vista/voci.h"

#include <QMenu>
#include <QTableWidget>

#include <memory>

namespace Brivona {

namespace {

// The time chart as a window of the export layer: the chosen record's
// acceleration, the rest from the records' window.
class FinestraStoria final : public FinestraVista {
public:
    explicit FinestraStoria(frmAccelerogrammi &finestra) : m_finestra(finestra) {}
    // Only the value and the chart are specific to the time history; the other overrides forward
    // to the window, so both charts share its dialog, environment and recalculation.
    VistaFinestra Vista() const override { return m_finestra.VistaStoria(); }
    const Diagramma &GraficoVista() const override { return *m_finestra.GraficoStoria(); }
    DialogoComune &Dialogo() const override { return m_finestra.Dialogo(); }
    const AmbienteFinestra &Ambiente() const override { return m_finestra.Ambiente(); }
    bool Ricalcola() override { return m_finestra.Ricalcola(); }
    QWidget &Widget() override { return m_finestra; }
    void AlCambiamento(QObject &contesto, std::function<void()> azione) override {
        m_finestra.AlCambiamento(contesto, std::move(azione));
    }

private:
    // Not owned: the adapter must not be used after the window is gone.
    frmAccelerogrammi &m_finestra;
};

void AggiungiStorie(QMenu &menu, frmAccelerogrammi &finestra) {
    QMenu *storie = menu.addMenu(QString::fromUtf8(VoceEsportaStorie));
    storie->setObjectName(QStringLiteral("MenuEsportaStorie"));
    Collega(Voce(*storie, VoceStoriaTesto), finestra,
            [&finestra] { finestra.EsportaStorie(FormaStoria::Testo); });
    Collega(Voce(*storie, VoceStoriaOpenSees), finestra,
            [&finestra] { finestra.EsportaStorie(FormaStoria::OpenSees); });
    Collega(Voce(*storie, VoceStoriaCsi), finestra,
            [&finestra] { finestra.EsportaStorie(FormaStoria::Csi); });
    storie->addSeparator();
    // The tick starts from the window's setting and a change is written back to it, so the
    // submenus of all three menus agree when next built.
    VoceSpunta(*storie, VoceMetriSecondo2, finestra.StorieInMetriSecondo2(), finestra,
               [&finestra](bool acceso) { finestra.ImpostaStorieInMetriSecondo2(acceso); });
}

// vista serves copy, export and print, diagramma the axis toggle, so the two must refer to the
// same chart. Both are captured by reference and must outlive the menu.
void AggiungiGrafico(QMenu &menu, FinestraVista &vista, Diagramma &diagramma, QObject &contesto) {
    Collega(Voce(menu, VoceCopiaGrafico), contesto, [&vista] { CopiaGrafico(vista); });
    Collega(Voce(menu, VoceEsportaGrafico), contesto, [&vista] { EsportaGrafico(vista); });
    Collega(Voce(menu, VoceStampaGrafico), contesto, [&vista] { StampaGrafico(vista); });
    VoceSpunta(menu, VoceAsseLogaritmico, diagramma.AsseX().logaritmico, diagramma,
               [&diagramma](bool acceso) {
                   // The axis is read again at the click, not when the menu is built, so that only
                   // the logarithmic flag changes and its other settings are kept.
                   Asse x = diagramma.AsseX();
                   x.logaritmico = acceso;
                   diagramma.ImpostaAsseX(x);
               });
}

} // namespace

void InstallaEsportazioniAccelerogrammi(frmAccelerogrammi &finestra) {
    InstallaMenu(*finestra.GraficoSpettri(), [&finestra](QWidget *genitore) {
        auto *menu = new QMenu(genitore);
        menu->setObjectName(QStringLiteral("MenuSpettriRegistrazioni"));
        AggiungiGrafico(*menu, finestra, *finestra.GraficoSpettri(), finestra);
        menu->addSeparator();
        Collega(Voce(*menu, VoceCopiaTabella), finestra, [&finestra] { CopiaTabella(finestra); });
        Collega(Voce(*menu, VoceEsportaCsv), finestra, [&finestra] { EsportaCsv(finestra); });
        Collega(Voce(*menu, VoceEsportaXlsx), finestra, [&finestra] { EsportaXlsx(finestra); });
        menu->addSeparator();
        Collega(Voce(*menu, VoceEsportaRelazione), finestra, [&finestra] { EsportaRelazione(finestra); });
        AggiungiStorie(*menu, finestra);
        return menu;
    });
    // The menu's commands hold only a plain reference to the adapter. The builder's copy of this
    // pointer is what keeps it alive after this function returns; without that capture the
    // references would dangle.
    auto storia = std::make_shared<FinestraStoria>(finestra);
    InstallaMenu(*finestra.GraficoStoria(), [&finestra, storia](QWidget *genitore) {
        auto *menu = new QMenu(genitore);
        menu->setObjectName(QStringLiteral("MenuStoria"));
        AggiungiGrafico(*menu, *storia, *finestra.GraficoStoria(), finestra);
        menu->addSeparator();
        AggiungiStorie(*menu, finestra);
        return menu;
    });
    InstallaMenu(*finestra.Elenco(), [&finestra](QWidget *genitore) {
        auto *menu = new QMenu(genitore);
        menu->setObjectName(QStringLiteral("MenuRegistrazioni"));
        QAction *rimuovi = Voce(*menu, VoceRimuoviRegistrazione);
        // Row 0 is a valid choice; a negative value leaves nothing to remove. The test is made
        // when the menu is built.
        rimuovi->setEnabled(finestra.Scelta() >= 0);
        Collega(rimuovi, finestra, [&finestra] { finestra.RimuoviScelta(); });
        menu->addSeparator();
        Collega(Voce(*menu, VoceEsportaRelazione), finestra, [&finestra] { EsportaRelazione(finestra); });
        AggiungiStorie(*menu, finestra);
        return menu;
    });
}

} // namespace Brivona
