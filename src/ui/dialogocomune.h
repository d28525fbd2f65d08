// The common dialog object of the program (dlgCommonDialog): file open, file
// save and printer choice, shared by the document windows and the main
// window's commands. Each use hands it a request and gets an answer back:
// nothing of one use survives into the next.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QFileDialog;
class QPrinter;
class QWidget;

namespace Brivona {

// Flag values, as plain ints so that callers combine them freely.
namespace FlagDialogo {
inline constexpr int SolaLetturaSpuntata = 0x1;
inline constexpr int ConfermaSovrascrittura = 0x2; // save: ask before replacing an existing file
inline constexpr int NascondiSolaLettura = 0x4;
inline constexpr int NonCambiareCartella = 0x8;
inline constexpr int SelezioneMultipla = 0x200;
inline constexpr int PercorsoEsistente = 0x800;
inline constexpr int FileEsistente = 0x1000; // open: only an existing file is accepted
inline constexpr int ChiediCreazione = 0x2000;
} // namespace FlagDialogo

// Flags of the printer dialog (ShowPrinter).
namespace FlagStampante {
inline constexpr int Selezione = 0x1;             // opens with "selection" chosen
inline constexpr int NessunaSelezione = 0x4;      // no selection option
inline constexpr int NessunIntervallo = 0x8;      // no page-range entry
inline constexpr int ImpostaStampante = 0x40;     // the page and printer setup instead of the print dialog
inline constexpr int RestituisciContesto = 0x100; // the chosen printer is returned (always true here)
} // namespace FlagStampante

enum class TipoDialogo { Apri, Salva, Stampante };

// What a dialog is about to ask, in the form the file dialog takes it. Every
// use builds its own; an empty text means the platform's own choice.
struct RichiestaDialogo {
    TipoDialogo tipo = TipoDialogo::Salva;
    QString titolo;       // empty: the platform's own title
    QString cartella;     // initial folder; empty: the current one
    QString nomeFile;     // offered name (may carry a folder)
    QStringList filtri;   // "Descrizione (*.est)" entries (FiltriQt)
    int filtroScelto = 0; // 0-based index into filtri
    int flags = 0;        // FlagDialogo for files, FlagStampante for the printer
    // Save: a name typed without extension (HaEstensione) gets the
    // extension of the filter chosen (its first "*.ext" pattern) before the
    // overwrite question.
    bool estensioneDalFiltro = false;
};

// The user's answer. percorso is the absolute path of the chosen file.
struct RispostaDialogo {
    bool confermato = false;
    QString percorso;
    int filtroScelto = 0; // 0-based: the filter the user ended with
    // Every file chosen, absolute, percorso first: several with
    // FlagDialogo::SelezioneMultipla; an answerer that gives only percorso
    // gets it here as the one file.
    QStringList percorsi = {};
    // The chosen file's name without its folder.
    QString NomeFile() const;
};

// Answers a dialog instead of showing it (tests, scripted runs). A confirmed
// save answer stands for a name the user has already agreed to overwrite.
using RisponditoreDialogo = std::function<RispostaDialogo(const RichiestaDialogo &)>;

class DialogoComune {
public:
    explicit DialogoComune(QWidget *genitore = nullptr);
    ~DialogoComune();
    DialogoComune(const DialogoComune &) = delete;
    DialogoComune &operator=(const DialogoComune &) = delete;

    // Shows the dialog the request asks for and returns the user's answer; a
    // cancel is an answer not confirmed. For the printer: the print dialog
    // (QPrintDialog) on Stampante(), or with FlagStampante::ImpostaStampante
    // the page setup (QPageSetupDialog). Before it is shown the printer's
    // range is set from the flags: the selection with FlagStampante::Selezione,
    // all pages otherwise; the dialog offers no page range with
    // NessunIntervallo and no selection option with NessunaSelezione. A
    // test's answerer sees the request with the printer already prepared.
    RispostaDialogo Mostra(const RichiestaDialogo &richiesta);

    // The printer chosen in the printer dialog (created on first use): the
    // device the caller prints on after a confirmed answer.
    QPrinter &Stampante();

    // nullptr: the real dialogs again.
    void ImpostaRisponditore(RisponditoreDialogo risponditore);

    // Filter in the "desc|pattern|..." form to the file dialog's name filters.
    static QStringList FiltriQt(const QString &filter);
    // The extension of a file dialog's filter entry ("Immagine PNG (*.png)"
    // gives "png"): its first pattern of the form "*.ext"; empty when it has
    // none ("*.*", "*").
    static QString EstensioneFiltro(const QString &filtro);
    // Whether a file name ends in an extension: a "." and then a letter,
    // followed by letters and digits only ("spettro.txt", "modello.s2k").
    // The decimals of a number are none ("Spettro-q=1.5", "v1.2").
    static bool HaEstensione(const QString &nome);
    // Puts a request into a real file dialog (non-native, so that it also
    // runs on the offscreen platform).
    static void Configura(QFileDialog &dialogo, const RichiestaDialogo &richiesta);

private:
    RispostaDialogo Esegui(const RichiestaDialogo &richiesta);

    QWidget *m_genitore;
    RisponditoreDialogo m_risponditore;
    std::unique_ptr<QPrinter> m_stampante;
};

} // namespace Brivona
