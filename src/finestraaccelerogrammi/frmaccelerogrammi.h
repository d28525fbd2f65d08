// "Accelerogrammi...": the window where a set of acceleration records is
// checked against the elastic spectrum of the window that opened it (the
// code's check, accelerogrammi/verifica.h). It follows that window: at every
// change of what it shows the target is asked again and the check made
// again.
#pragma once

#include "artificiali/generatore.h"
#include "finestraaccelerogrammi/insieme.h"
#include "registrazioni/storiesolutori.h"
#include "ui/salvacondialogo.h"
#include "vista/vistafinestra.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace Brivona {

// The target as the window that opened this one computes it now; nullopt
// while it has none (a site not typed yet).
using FonteBersaglio = std::function<std::optional<BersaglioVerifica>()>;

// A window of its own over the window it serves, which owns it. The list
// "tabRegistrazioni" shows each record's file, event and station (when the
// file says), step, length, PGA and factor; the chart "grfSpettri" the
// records' spectra scaled (thin), their mean (thick), the target and the
// band of the rule over the range, whose ends are marked; "grfStoria" the
// acceleration of the record chosen in the list against time; "lblVerdetto"
// the verdict in one line. The choices: "cboTipo" (naturali, artificiali,
// simulate), "txtPeriodo" the structure's T or "txtT1"/"txtT2" a range
// (taken over T when both are given), "cboScala" (automatica with the
// maximum "txtScalaMassima", nessuna, data: "txtFattore"), "chkCoppie" (the
// records two by two as the components of one history), "chkGeotecnica"
// (the analysis of a geotechnical work: artificial histories refused), and for text
// files that do not say them "txtPasso" and "cboUnita". A refused choice
// shows its message in the verdict's place and checks nothing.
//
// Records come from "Aggiungi registrazioni..." (the open dialog, several
// at once) or are dropped on the window, and leave by "Rimuovi" or Delete on
// the list; a file refused by its reader shows
// the reader's message (title "Brivona", warning) and the others are added.
class frmAccelerogrammi : public QWidget, public FinestraVista {
    Q_OBJECT
public:
    frmAccelerogrammi(FinestraVista &finestra, FonteBersaglio bersaglio);
    ~frmAccelerogrammi() override;

    // Reads the files and adds those the readers accept, in order.
    void AggiungiFile(const QStringList &percorsi);
    void ChiediFile();
    void RimuoviScelta();
    // "Genera accelerogrammi artificiali...": the dialog, then
    // GeneraArtificiali with its inputs.
    void ChiediGenerazione();
    // Artificial histories for the target as the window has it now (its
    // elastic spectrum at its damping, from 0,02 to 4 s), added to the list
    // as "artificiale-01" ... and checked with the artificial rule (the kind
    // is set to artificiali). False, with the reason, while there is no
    // target.
    bool GeneraArtificiali(Artificiali::RichiestaGenerazione richiesta);
    // The generator's outcome of the last set made here.
    const std::optional<Artificiali::InsiemeGenerato> &UltimaGenerazione() const noexcept {
        return m_generato;
    }

    const InsiemeAccelerogrammi &Insieme() const noexcept { return m_insieme; }
    const RisultatoInsieme &Risultato() const noexcept { return m_risultato; }
    // The record chosen in the list, or -1.
    int Scelta() const;

    // The scaled records in a solver's time-history form: the save dialog
    // gives the folder and the first record's name; every record is written
    // there under its own name (NomeStoria) and the form's extension.
    EsitoSalvataggio EsportaStorie(FormaStoria forma);
    bool StorieInMetriSecondo2() const noexcept { return m_storieMs2; }
    void ImpostaStorieInMetriSecondo2(bool ms2) noexcept { m_storieMs2 = ms2; }

    // The window's value: the spectra chart, the table (T, target, mean,
    // ratio, bounds), the report; ready once there is a check (senzaSpettro
    // otherwise says why there is none).
    VistaFinestra Vista() const override;
    const Diagramma &GraficoVista() const override;
    DialogoComune &Dialogo() const override { return m_finestra.Dialogo(); }
    const AmbienteFinestra &Ambiente() const override { return m_finestra.Ambiente(); }
    // Recalculates the target window (its refusal ends here) and the check.
    bool Ricalcola() override;
    QWidget &Widget() override { return *this; }
    void AlCambiamento(QObject &contesto, std::function<void()> azione) override;
    Diagramma *GraficoSpettri() const noexcept { return m_grfSpettri; }
    Diagramma *GraficoStoria() const noexcept { return m_grfStoria; }
    QTableWidget *Elenco() const noexcept { return m_tabRegistrazioni; }
    // The value of the time chart, for its own exports.
    VistaFinestra VistaStoria() const;

signals:
    void Aggiornato();

protected:
    void dragEnterEvent(QDragEnterEvent *evento) override;
    void dropEvent(QDropEvent *evento) override;

private:
    void Aggiorna();
    void MostraElenco();
    void MostraStoria();
    void AggiornaTitolo();
    // The choices read from the boxes, or the message of the one refused.
    std::optional<SceltaVerifica> LeggiScelta(QString &rifiuto) const;

    FinestraVista &m_finestra;
    FonteBersaglio m_fonte;
    std::optional<BersaglioVerifica> m_bersaglio;
    InsiemeAccelerogrammi m_insieme;
    RisultatoInsieme m_risultato;
    bool m_storieMs2 = false;

    QTableWidget *m_tabRegistrazioni;
    Diagramma *m_grfSpettri;
    Diagramma *m_grfStoria;
    QLabel *m_lblVerdetto;
    QComboBox *m_cboTipo;
    QLineEdit *m_txtPeriodo;
    QLineEdit *m_txtT1;
    QLineEdit *m_txtT2;
    QComboBox *m_cboScala;
    QLineEdit *m_txtScalaMassima;
    QLineEdit *m_txtFattore;
    QLineEdit *m_txtPasso;
    QComboBox *m_cboUnita;
    QCheckBox *m_chkCoppie;
    QCheckBox *m_chkGeotecnica;
    QPushButton *m_cmdGenera;
    std::optional<Artificiali::InsiemeGenerato> m_generato;
    QPushButton *m_cmdAggiungi;
    QPushButton *m_cmdRimuovi;
};

// Shows the records' window of the window, raised and active: made at the
// first call, the same one (with its records) at the next, while the window
// lives.
frmAccelerogrammi &MostraAccelerogrammi(FinestraVista &finestra, FonteBersaglio bersaglio);

} // namespace Brivona
