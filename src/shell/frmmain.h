// frmMain: the main window, the multiple-document parent of every document
// and browser window.
#pragma once

#include "vista/ambiente.h"

#include <QIcon>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QString>
#include <cstdint>
#include <memory>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

namespace Brivona {

class DialogoComune;
class frmDocument;
class frmSito;

// The command that opens a site spectra window, in the context menus of
// the document window's chart and table and of the empty MDI area.
inline constexpr const char *VoceNuovoSito = "Nuovo spettro NTC 2018 (sito)...";
inline constexpr const char *VoceNuovoOrdinanza = "Nuovo spettro Ordinanza 3274";
// The line of the empty client area.
inline constexpr const char *TestoAreaVuota =
    "Clic destro qui: un nuovo spettro dell'Ordinanza o gli spettri NTC 2018 di un sito.";
// The document window's chart says in one line what its right click offers.
inline constexpr const char *SuggerimentoGraph1 =
    "Clic destro: esportazioni, altri spettri e spettri NTC 2018 del sito.";

// Where the main window writes its position and size when it closes:
// organisation and application "Brivona", group "Settings".
inline constexpr const char *kApplicazioneImpostazioni = "Brivona";
inline constexpr const char *kSezioneImpostazioni = "Settings";

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // Caption "Ordinanza 3274 - Spettro di progetto SLU"; 11670 x 7680 twips
    // at the screen's logical resolution; objectName "frmMain". The window
    // loads (string-table texts, separator check, first document window
    // "Document") when it is first shown.
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // Opens "Document 1", "Document 2", ... (numbers never reused) as the
    // active child.
    frmDocument *NuovoDocumento();
    std::int32_t ContaDocumenti() const noexcept { return m_contaDocumenti; }
    // Opens "Spettro NTC 2018 (sito) 1", "... 2", ... as the active child, in
    // a frame of its own (moved and resized like any window), as large as the
    // client area and following its size until the frame is moved or
    // resized. Nothing of the hazard tables is read until the window
    // computes.
    frmSito *NuovoSito();

    // The active child's window (a document or a browser window), or nullptr.
    QWidget *FiglioAttivo() const;
    QMdiArea *MDIArea() const noexcept { return m_mdi; }
    QToolBar *tbToolBar() const noexcept { return m_toolbar; }
    QLineEdit *TxtNascosto() const noexcept { return m_txtNascosto; }
    DialogoComune &dlgCommonDialog() noexcept { return *m_dialogo; }
    // The picture of the toolbar button with that key ("New", "Open", ...).
    QIcon imlToolbarIcons(const QString &chiave) const { return m_icone.value(chiave); }
    // A menu item or menu by its control name ("mnuFileNew"), or nullptr.
    QAction *Azione(const QString &nome) const;
    QMenu *Menu(const QString &nome) const;

    bool Caricato() const noexcept { return m_caricato; }

    // The toolbar's ButtonClick handler: the key compared exactly with "New",
    // "Open", "Save", "Print", "Undo", "Help", "Help What's This"; any other
    // key does nothing. Commands started here skip their errors: a failing
    // Open or Save stops without a message.
    void tbToolBar_ButtonClick(const QString &chiave);
    // The arrange operation: 0 cascade, 1 tile horizontally, 2 tile
    // vertically, 3 line up the minimized windows (see DisponiFinestre).
    void Arrange(int modo);
    // The help file of the help commands: none in this program, so they show
    // the "Sommario" message.
    QString HelpFile() const { return {}; }

    // Window geometry in twips at the logical resolution of this window.
    double InTwipsX(int pixel) const;
    double InTwipsY(int pixel) const;
    int DaTwipsX(double twips) const;
    int DaTwipsY(double twips) const;

signals:
    // After the Load handler has run (texts, separator check, first document).
    void CaricamentoFinito();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void Carica(); // the Load handler
    void ScriviImpostazioni();
    // A document window on the shared dialog, with the context menus of its
    // chart and table.
    frmDocument *CreaDocumento();
    QMdiSubWindow *AggiungiFiglio(QWidget *finestra);
    void CreaMenu();
    void MenuArea(const QPoint &posizione); // the context menu of the empty client area
    void AggiornaAreaVuota();               // its line, shown while no window is open
    void CreaToolbar();
    void CreaBarraDiStato();
    void AggiornaOrologio();
    void AggiornaElencoFinestre();
    void PulsanteToolbar(QAction *pulsante); // the ButtonClick handler
    void CollegaComandi();

    // The commands. With saltaErrori a failing step ends the command without
    // a message; otherwise the failure is shown (title "Brivona", OK).
    void ApriFile(bool saltaErrori);
    void SalvaFile(bool saltaErrori);
    void mnuFileSaveAs_Click();
    void mnuFilePageSetup_Click();
    void StampaFile();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuViewWebBrowser_Click();
    void GuidaSommario();                   // both help commands
    void ApriGuida(const QString &sezione); // the guide page at a section, in a browser window
    void mnuHelpAbout_Click();
    void Segnaposto(const QString &testo);
    void ErroreFile(const QString &descrizione);

    QMdiArea *m_mdi = nullptr;
    QLabel *m_lblAreaVuota = nullptr;
    QToolBar *m_toolbar = nullptr;
    QLineEdit *m_txtNascosto = nullptr;
    QAction *m_azioneTxtNascosto = nullptr;
    QLabel *m_pannelloStato = nullptr;
    QLabel *m_pannelloData = nullptr;
    QLabel *m_pannelloOra = nullptr;
    QTimer *m_orologio = nullptr;
    QMenu *m_menuFinestra = nullptr;
    QList<QAction *> m_elencoFinestre;
    QMap<QString, QIcon> m_icone;
    std::unique_ptr<DialogoComune> m_dialogo;
    // What every child window is built with: one exports' folder for them all.
    AmbienteFinestra m_ambiente;
    std::int32_t m_contaDocumenti = 0;
    std::int32_t m_contaSiti = 0;
    bool m_caricato = false;
};

} // namespace Brivona
