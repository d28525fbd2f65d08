// frmSito: the window of the site spectra of the current code (NTC 2018):
// the site, the structure and the spectrum as inputs; the four limit
// states' parameters, the grid points used, the chart of the chosen spectra
// of the states, the value table, the ordinates at a period and every
// warning as outputs.
#pragma once

#include "numtext/errore.h"
#include "sito/archiviontc.h"
#include "sito/calcolosito.h"
#include "sito/curventc.h"
#include "spettro/formatisolutori.h"
#include "vista/vistafinestra.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;

namespace Brivona {

class DialogoComune;
class Diagramma;
class ModelloTabella;

// What the commands that need a spectrum say before there is one.
inline constexpr const char *MsgSenzaCalcolo =
    "Inserire prima le coordinate del sito: non c'è ancora uno spettro.";

class frmSito : public QWidget, public FinestraVista {
    Q_OBJECT
public:
    // The inputs start at VN 50, class II, soil A, T1, 5 %, q 1,5 (also for
    // SLD and vertical), 20 intervals, the design spectrum, horizontal, all
    // four states in the chart and SLV for the table and the files, and no
    // coordinates: nothing is computed, and the tables are not read, until
    // both coordinates are typed. Without a dialog it owns one; without an
    // archive it uses the program's (ArchivioProgramma). The environment
    // gives the message seam and the exports' folder.
    explicit frmSito(QWidget *parent = nullptr, DialogoComune *dialogo = nullptr,
                     ArchivioNtc *archivio = nullptr, AmbienteFinestra ambiente = {});
    ~frmSito() override;

    // Reads every input and computes the four limit states. A refused input
    // shows its message (title "Brivona", warning), leaves the window
    // exactly as it was, puts the focus back in its box with the text
    // selected and returns false. Enter in any box and the Calcola button
    // run it; a change of any input runs it without the message, which
    // then shows in the status line.
    bool Calcola();
    const std::optional<CalcoloSito> &Calcolo() const noexcept { return m_calcolo; }

    // The curve of the value table and of the files: the state chosen for
    // them, the component, elastic or design.
    SceltaCurva Scelta() const;
    // That curve as the files get it; requires Calcolo().
    CurvaSpettro CurvaScelta() const;

    // What the window shows: the chart's curves (the checked states on a
    // fine grid, the marker at the period typed), the value table and the
    // files' curve (the state, component and kind chosen), the title line.
    VistaFinestra Vista() const override;
    const Diagramma &GraficoVista() const override { return *m_grafico; }
    DialogoComune &Dialogo() const noexcept override { return *m_dialogo; }
    const AmbienteFinestra &Ambiente() const noexcept override { return m_ambiente; }
    bool Ricalcola() override { return Calcola(); }
    QWidget &Widget() override { return *this; }
    void AlCambiamento(QObject &contesto, std::function<void()> azione) override {
        connect(this, &frmSito::Aggiornato, &contesto, std::move(azione));
    }
    Diagramma *Graph1() const noexcept { return m_grafico; }
    QTableView *GridValori() const noexcept { return m_tabValori; }
    QTableView *GridParametri() const noexcept { return m_tabParametri; }
    // The units and abscissa of the files for other programs (the "Esporta
    // per" submenu's options), kept while the window lives.
    OpzioniSolutore &OpzioniFile() noexcept { return m_opzioniFile; }
    // The one-line text of the chart at the period T (s) for the curves it
    // shows: "T = 0,5 s: SLV Sd = 0,4464 g; SLC Sd = 0,5207 g".
    QString TestoAlPeriodo(double T) const;
    // The period under a point of the chart, or nullopt outside its area.
    std::optional<double> PeriodoInPunto(const QPoint &punto) const;

signals:
    // After every accepted calculation and every change of what is shown.
    void Aggiornato();

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void CreaControlli();
    QLineEdit *NuovaCasella(const char *nome, const QString &accessibile, const QString &testo);
    QComboBox *NuovaScelta(const char *nome, const QString &accessibile, const QStringList &voci,
                           bool ricalcola);
    void CreaIngressiSito();
    void CreaIngressiOpera();
    QWidget *CreaIngressiSpettro(); // the spectrum's group; returns the chart's state check boxes
    QWidget *DisponiIngressi(QWidget *riquadroStati);
    QWidget *CreaGrafico();
    void CreaTabelle();
    // The inputs, or the refusal of the first wrong one naming its box.
    Esito<DatiSito, Errore> LeggiDati() const;
    bool Esegui(bool conMessaggio);
    void Mostra();
    void MostraGrafico();
    void MostraValori();
    void MostraPeriodo();
    void MostraStato();
    // The period box's T when it is a number from 0 to PeriodoMassimo s.
    std::optional<double> PeriodoLetto() const;
    Componente ComponenteScelta() const;
    bool ElasticoScelto() const;

    std::unique_ptr<DialogoComune> m_dialogoProprio;
    DialogoComune *m_dialogo = nullptr;
    ArchivioNtc *m_archivio = nullptr;
    std::optional<CalcoloSito> m_calcolo;
    bool m_costruita = false; // every control exists: the signals of their first values are ignored
    OpzioniSolutore m_opzioniFile;
    AmbienteFinestra m_ambiente;
    // The last calculation's status line, or the refusal of the inputs.
    QString m_testoStato = QStringLiteral("Inserire la latitudine e la longitudine del sito.");

    QLineEdit *m_txtLatitudine = nullptr;
    QLineEdit *m_txtLongitudine = nullptr;
    QComboBox *m_cboDatum = nullptr;
    QComboBox *m_cboIsole = nullptr;
    QLabel *m_lblIsole = nullptr;
    QLabel *m_lblAltroDatum = nullptr;
    QLineEdit *m_txtVN = nullptr;
    QComboBox *m_cboClasse = nullptr;
    QCheckBox *m_chkVR35 = nullptr;
    QComboBox *m_cboSuolo = nullptr;
    QComboBox *m_cboTopografia = nullptr;
    QLineEdit *m_txtSmorzamento = nullptr;
    QLineEdit *m_txtQ = nullptr;
    QLineEdit *m_txtQSLD = nullptr;
    QLabel *m_lblQSLD = nullptr;
    QLineEdit *m_txtQV = nullptr;
    QLineEdit *m_txtIntervalli = nullptr;
    QComboBox *m_cboComponente = nullptr;
    QComboBox *m_cboSpettro = nullptr;
    std::array<QCheckBox *, 4> m_chkStati{};
    QComboBox *m_cboStato = nullptr;
    QPushButton *m_cmdCalcola = nullptr;
    QLabel *m_lblStato = nullptr;
    Diagramma *m_grafico = nullptr;
    QLineEdit *m_txtT = nullptr;
    QTableView *m_tabPeriodo = nullptr;
    QTabWidget *m_schede = nullptr;
    QTableView *m_tabParametri = nullptr;
    QLabel *m_lblFonte = nullptr;
    QTableView *m_tabPunti = nullptr;
    QTableView *m_tabValori = nullptr;
    QListWidget *m_lstAvvisi = nullptr;
    ModelloTabella *m_modelloPeriodo = nullptr;
    ModelloTabella *m_modelloParametri = nullptr;
    ModelloTabella *m_modelloPunti = nullptr;
    ModelloTabella *m_modelloValori = nullptr;
};

} // namespace Brivona
