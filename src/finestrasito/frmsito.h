// frmSito: the window of the site spectra of the current code (NTC 2018):
// the site, the structure and the spectrum as inputs; the four limit
// states' parameters, the grid points used, the chart of the chosen spectra
// of the states, the value table, the ordinates at a period and every
// warning as outputs. A site is given by its coordinates, by its comune
// (chosen from a completion list as the name is typed) or by a click on the
// map of the comune, its neighbours and the grid nodes around the site.
#pragma once

#include "comuni/dispersione.h"
#include "comuni/isole.h"
#include "formati/formatisolutori.h"
#include "numtext/errore.h"
#include "sito/archiviontc.h"
#include "sito/calcolosito.h"
#include "sito/curventc.h"
#include "sito/filesito.h"
#include "vista/vistafinestra.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QCompleter;
class QStringListModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;

namespace Brivona {

namespace Comuni {
class CaricatoreComuni;
}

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
    // gives the message seam and the exports' folder. Without a loader of the
    // comuni it uses the program's (Comuni::ComuniProgramma); they are read
    // when a site is first computed or a comune first typed. Without them
    // the window computes as before and says why the comuni are missing.
    explicit frmSito(QWidget *parent = nullptr, DialogoComune *dialogo = nullptr,
                     ArchivioNtc *archivio = nullptr, AmbienteFinestra ambiente = {},
                     Comuni::CaricatoreComuni *comuni = nullptr);
    ~frmSito() override;

    // Reads every input and computes the four limit states. A refused input
    // shows its message (title "Brivona", warning), leaves the window
    // exactly as it was, puts the focus back in its box with the text
    // selected and returns false. Enter in any box and the Calcola button
    // run it; a change of any input runs it without the message, which
    // then shows in the status line.
    bool Calcola();
    const std::optional<CalcoloSito> &Calcolo() const noexcept { return m_calcolo; }

    // Every input as a saved site (the name, the coordinates as typed, the
    // choices); a box that would be refused is refused as Calcola refuses it.
    Esito<SitoSalvato, Errore> SitoCorrente() const;
    // Fills every box from a saved site, each number in its shortest text
    // that reads back to the same double, then computes (Calcola, with its
    // message when an input is refused).
    bool ApriSito(const SitoSalvato &sito);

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
    std::function<OrdinatePeriodi(const std::vector<double> &periodi)> OrdinateAiPeriodi() const override;
    Diagramma *Graph1() const noexcept { return m_grafico; }
    QTableView *GridValori() const noexcept { return m_tabValori; }
    QTableView *GridParametri() const noexcept { return m_tabParametri; }
    // The map: the comune's outline and its neighbours', the grid nodes
    // around the site coloured by ag at the state of the table and the files
    // (with the colour scale), the cell used and its vertices, the comune's
    // reference point and the site; x the longitude, y the latitude (WGS84
    // degrees), one degree of latitude as long as one of longitude times
    // the cosine of the latitude. A left click in its area moves the site
    // there (WGS84, or ED50 when that datum is chosen) and computes.
    Diagramma *GraficoMappa() const noexcept { return m_mappa; }
    // The point of the map under a widget point (WGS84), or nullopt outside
    // its area or without a map.
    std::optional<Ntc::Coordinate> CoordinateInPunto(const QPoint &punto) const;
    // The comune holding the site of the last calculation (its index among
    // the comuni).
    std::optional<std::size_t> ComuneDelSito() const noexcept { return m_comuneSito; }
    // The spread of ag over that comune at the state of the table and the
    // files; nullopt without a comune or without values.
    const std::optional<Comuni::Dispersione> &DispersioneDelComune() const;
    // The units and abscissa of the files for other programs (the "Esporta
    // per..." dialog offers first: the last chosen), kept while the window lives.
    OpzioniSolutore &OpzioniFile() noexcept { return m_opzioniFile; }
    // The one-line text of the chart at the period T (s) for the curves it
    // shows: "T = 0,5 s: SLV Sd = 0,4464 g; SLC Sd = 0,5207 g".
    QString TestoAlPeriodo(double T) const;
    // The period under a point of the chart, or nullopt outside its area.
    std::optional<double> PeriodoInPunto(const QPoint &punto) const;

signals:
    // After every accepted calculation and every change of what is shown.
    void Aggiornato();
    // F1 anywhere in the window: the guide at this window's section ("sito").
    void GuidaRichiesta(const QString &sezione);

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
    // The chart's part of the value: the ordinate's title and the curves
    // (none before a calculation).
    void RiempiGrafico(VistaFinestra &vista) const;
    void MostraValori();
    void MostraPeriodo();
    void MostraComune();
    void MostraMappa();
    // The map of the last calculation drawn in mappa, fitted to its size.
    void RiempiMappa(Diagramma &mappa) const;
    void CercaComuni(const QString &testo);
    bool ScegliComune(std::size_t indice);
    bool ScegliComuneDalTesto();
    void SpostaSito(const Ntc::Coordinate &wgs84);
    QWidget *CasellaDelRifiuto(const RifiutoSito &rifiuto) const;
    const Comuni::ArchivioComuni *ArchivioComuni() const;
    std::optional<Ntc::Coordinate> SitoDiverso() const;
    QString NomeSito() const;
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
    Comuni::CaricatoreComuni *m_comuni = nullptr;
    std::optional<std::size_t> m_comuneSito;
    bool m_sceltaInCorso = false; // a comune or a click fills the boxes: one calculation at the end
    // The spread, kept for the comune and TR it was computed for.
    mutable std::optional<Comuni::Dispersione> m_dispersione;
    mutable std::optional<std::pair<std::size_t, double>> m_chiaveDispersione;
    std::vector<std::size_t> m_candidati; // the completion list's comuni, in its order
    // The last calculation's status line, or the refusal of the inputs.
    QString m_testoStato = QStringLiteral("Inserire la latitudine e la longitudine del sito.");

    QLineEdit *m_txtComune = nullptr;
    QCompleter *m_completamento = nullptr;
    QStringListModel *m_modelloComuni = nullptr;
    QLineEdit *m_txtNome = nullptr;
    QLabel *m_lblComune = nullptr;
    Diagramma *m_mappa = nullptr;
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
