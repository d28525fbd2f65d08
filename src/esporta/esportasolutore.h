// "Esporta per...": the spectrum written for a structural solver. Each entry
// of the submenu opens a small dialog for the spectrum (the window's Sd, or
// one of the other spectra it has checked), the unit of the accelerations
// and the abscissa; then the common save dialog, and the file is written
// atomically (formatisolutori.h gives the bytes).
#pragma once

#include "engine/altrispettri.h"
#include "formati/formatisolutori.h"
#include "numtext/messaggi.h"
#include "ui/salvacondialogo.h"
#include "vista/voci.h"

#include <QDialog>
#include <QString>
#include <array>
#include <vector>

class QComboBox;

namespace Brivona {

class frmDocument;

enum class FormatoSolutore { Csi, Midas, OpenSees, Robot, Straus7, Csv, Tsv };
inline constexpr std::array<FormatoSolutore, 7> FormatiSolutore = {
    FormatoSolutore::Csi,     FormatoSolutore::Midas, FormatoSolutore::OpenSees, FormatoSolutore::Robot,
    FormatoSolutore::Straus7, FormatoSolutore::Csv,   FormatoSolutore::Tsv,
};

// The entry of each format ("CSI (SAP2000, ETABS,
// CSiBridge)...", "Midas Gen / Civil...", "OpenSees (Tcl, Python)...",
// "Robot...", "Straus7...", "CSV...", "TSV...").
QString VoceSolutore(FormatoSolutore formato);
// The program's short name, for the dialogs' titles ("CSI", "OpenSees", ...).
QString NomeSolutore(FormatoSolutore formato);
// Whether the format can be written over the frequency: not Midas and Robot,
// which read periods only.
bool AccettaFrequenza(FormatoSolutore formato);

struct SceltaSolutore {
    TipoSpettro tipo = TipoSpettro::Progetto;
    OpzioniSolutore opzioni; // the OpenSees language follows the save dialog's filter
};

// "Esporta per <program>": "cmbSpettro" with TitoloSpettro of Sd and of the
// spectra given (in their order), "cmbUnita" ("g", "m/s²") and, for a format
// that takes the frequency, "cmbAscissa" ("Periodo T [s]", "Frequenza f
// [Hz]"), OK and Annulla; at first Sd, g and the period.
class DialogoSolutore : public QDialog {
    Q_OBJECT
public:
    DialogoSolutore(FormatoSolutore formato, const std::vector<TipoSpettro> &altri,
                    QWidget *genitore = nullptr);
    SceltaSolutore Scelta() const;

private:
    std::vector<TipoSpettro> m_spettri;
    QComboBox *m_cmbSpettro;
    QComboBox *m_cmbUnita;
    QComboBox *m_cmbAscissa;
};

// Opens the dialog over the window, modal to it, offering the window's
// checked spectra; once accepted, EsportaPerSolutore. Returns at once.
void ChiediEsportaPerSolutore(frmDocument &finestra, FormatoSolutore formato);

// The spectrum chosen, on the window's curve with its damping
// (CurvaOrdinanza), in the format: the save dialog ("Esporta per
// <program>", the format's filters, the name "<IntestazioneDescrittiva>-
// <spectrum>-<format>.<extension>"), then the file under the name chosen.
// For OpenSees the filter chosen gives the language: Tcl (*.tcl) or Python
// (*.py), or the name's extension when it is the other's (Midas: *.sgs). A
// curve that cannot be written is reported through the window's message
// seam with what is wrong with it, and so is a failed write; a cancel does
// nothing.
EsitoSalvataggio EsportaPerSolutore(frmDocument &finestra, FormatoSolutore formato,
                                    const SceltaSolutore &scelta);

} // namespace Brivona
