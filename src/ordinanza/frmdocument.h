// frmDocument: the document window with every input and output of one
// spectrum, and its calculation cycle.
#pragma once

#include "engine/statospettro.h"
#include "formati/sceltaspettri.h"
#include "ui/salvacondialogo.h"
#include "vista/vistafinestra.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace Brivona {

class AnteprimaTasti;
class DialogoComune;
class Grafico;
class GrigliaValori;

// The window's own design size, 11775 x 7950 twips.
inline constexpr int LarghezzaDocumentoTwips = 11775;
inline constexpr int AltezzaDocumentoTwips = 7950;

class frmDocument : public QWidget, public DocumentoSalvabile, public FinestraVista {
    Q_OBJECT
public:
    // Runs the Load handler: the first curve is computed when the
    // constructor returns. Without a dialog it owns one of its own. The
    // environment gives the message seam and the exports' folder.
    explicit frmDocument(QWidget *parent = nullptr, DialogoComune *dialogo = nullptr,
                         AmbienteFinestra ambiente = {});
    ~frmDocument() override;

    // Reads the window into this window's state. A refused q or interval
    // count shows its message (title "Brivona", warning), leaves the state
    // exactly as it was, puts the focus back into the box with its text
    // selected and returns false.
    bool LeggeForm();
    // LeggeForm, the curve, the table and chart, the period boxes and Sd.
    // false when the inputs were refused: nothing changed then.
    bool Calcola();
    // The period-box update for box i (0 period, 1 frequency, 2 circular
    // frequency): a value that is not a finite positive number changes
    // nothing.
    void AggiornaTxtT(std::int16_t indice);

    QTextEdit *rtfText() const;
    const StatoSpettro &Stato() const noexcept { return m_stato; }
    QString IntestazioneFile() const { return m_intestazioneFile; }
    bool AggiornaAttivo() const noexcept { return m_aggiornaAttivo; }
    DialogoComune &Dialogo() const noexcept override { return *m_dialogo; }

    // What the window shows, always ready (the Load handler computes the
    // first curve): the chart's title "Spettro di progetto SLU" and its
    // description, the name "<IntestazioneDescrittiva>", Sd and the checked
    // spectra as curves (Sd keeping TB, TC, TD; then CurveVistaAltriSpettri,
    // the curves the chart draws beside Sd) and as the value table
    // (TabellaOrdinanza), Sd as the files' curve, the title and interval
    // count as typed.
    VistaFinestra Vista() const override;
    const Diagramma &GraficoVista() const override;
    const AmbienteFinestra &Ambiente() const noexcept override { return m_ambiente; }
    bool Ricalcola() override { return Calcola(); }
    QWidget &Widget() override { return *this; }
    void AlCambiamento(QObject &contesto, std::function<void()> azione) override;
    std::function<OrdinatePeriodi(const std::vector<double> &periodi)> OrdinateAiPeriodi() const override;
    // Who writes the window's report (the layer above, which knows the
    // report's sections); without one the value offers no report.
    using AutoreRelazione = std::function<Relazione(const frmDocument &, const VistaFinestra &)>;
    void ImpostaRelazione(AutoreRelazione autore) { m_relazione = std::move(autore); }

    // The ordinance's other spectra this window shows besides Sd, and their
    // damping: none checked and 5 % at first, kept while the window lives.
    // They are drawn in the chart beside Sd and added to the table as
    // columns. A new choice redraws both on the curve already calculated:
    // the inputs are not read again.
    const SceltaAltriSpettri &AltriSpettriScelti() const noexcept { return m_altriSpettri; }
    void ImpostaAltriSpettri(const SceltaAltriSpettri &scelta);
    // The table's grid: the curve's periods with the corner periods of the
    // checked spectra merged in, Sd at each (StatoTabella); the state itself
    // with none checked. The table, its copy, CSV and the report list it.
    const StatoSpettro &StatoTabella() const noexcept { return m_statoTabella; }
    // Their ordinates on the table's grid, the columns the table shows after Sd.
    const std::vector<ColonnaSpettro> &ColonneAltriSpettri() const noexcept { return m_colonneAltri; }

    Grafico *Graph1() const noexcept { return m_graph1; }
    GrigliaValori *Grid1() const noexcept { return m_grid1; }

    // Writes the spectrum file into the buffer (direction 'S').
    void FileLeggeScrive(QByteArray &file, QChar direzione) override;
    void ImpostaCaption(const QString &caption) override;

    // Design size in pixels at the screen's logical resolution.
    QSize DimensioneProgetto() const;

signals:
    // After each new curve and each new choice of the other spectra.
    void SpettroCambiato();

private:
    void CreaControlli();
    static QLabel *NuovaEtichetta(QWidget *genitore, const QString &nome, const QString &testo, QRect dove);
    QLineEdit *NuovaCasella(const QString &nome, const QString &accessibile, QRect dove);
    QPushButton *NuovoPulsante(const QString &nome, const QString &testo, QRect dove);
    void CreaTitolo();
    void CreaZona();
    void CreaSuolo();
    void CreaIngressi();
    void CreaPeriodo();
    void CreaGraficoEPulsanti();
    void ImpostaOrdine();
    QRect Rettangolo(int x, int y, int larghezza, int altezza) const;
    void Rifiuta(QLineEdit *casella, const char *messaggio);

    void OptSuolo_Click(int indice);
    void cmdValori_Click();
    void cmdFormule_Click();
    void cmdFile_Click();
    void txtT_Change(int indice);
    void MostraTabella();

    StatoSpettro m_stato;
    StatoSpettro m_statoTabella;
    SceltaAltriSpettri m_altriSpettri;
    std::vector<ColonnaSpettro> m_colonneAltri;
    bool m_aggiornaAttivo = false;
    QString m_intestazioneFile;
    std::unique_ptr<DialogoComune> m_dialogoProprio;
    DialogoComune *m_dialogo = nullptr;
    AmbienteFinestra m_ambiente;
    AutoreRelazione m_relazione;
    double m_dpi = 96.0;

    QTextEdit *m_rtfText = nullptr;
    QGroupBox *m_fraZona = nullptr;
    std::array<QRadioButton *, 4> m_optZona{};
    QGroupBox *m_fraSuolo = nullptr;
    std::array<QRadioButton *, 3> m_optSuolo{};
    std::array<QLabel *, 4> m_lblST{};
    std::array<QLabel *, 4> m_lblSTBCD{};
    QLabel *m_lblQ = nullptr; // "Fattore di struttura q"
    QLineEdit *m_txtQ = nullptr;
    QLabel *m_lblNpunti = nullptr; // "n° punti diagramma"
    QLineEdit *m_txtNpunti = nullptr;
    QPushButton *m_cmdCalcola = nullptr;
    QLabel *m_lblTitolo = nullptr; // "Title :"
    QLineEdit *m_txtTitolo = nullptr;
    std::array<QLabel *, 3> m_lblSimboliT{}; // "T", "f", "ω" before the period boxes
    std::array<QLineEdit *, 3> m_txtT{};
    std::array<QLabel *, 3> m_lblUnitaT{}; // "s", "Hz", "rad/s" after them
    QLabel *m_picture1 = nullptr;
    std::array<QLabel *, 3> m_lblSdPerG{}; // "S" before the Sd box, "x" and "g" after it
    QLabel *m_lblPediceD = nullptr;        // the subscript "d" of S
    QLineEdit *m_txtSd = nullptr;
    QPushButton *m_cmdValori = nullptr;
    QPushButton *m_cmdFile = nullptr;
    QPushButton *m_cmdFormule = nullptr;
    Grafico *m_graph1 = nullptr;
    GrigliaValori *m_grid1 = nullptr;
    AnteprimaTasti *m_anteprima = nullptr;
};

} // namespace Brivona
