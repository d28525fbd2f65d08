// "Esporta per...": a window's spectrum written for a structural solver, the
// same for every window. One table of the formats (the submenu's entries,
// the programs' names, the save dialogs' filters and the names they offer),
// one dialog for the curve, the unit of the accelerations and the abscissa,
// then the window's save dialog and the atomic writer (SalvaDaFinestra);
// formatisolutori.h gives the bytes.
#pragma once

#include "formati/curvaspettro.h"
#include "formati/formatisolutori.h"
#include "ui/salvacondialogo.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

class QComboBox;
class QMenu;
class QObject;

namespace Brivona {

class FinestraVista;

enum class FormatoSolutore { Csi, Midas, OpenSees, Robot, Straus7, Csv, Tsv };
// In the submenu's order.
inline constexpr std::array<FormatoSolutore, 7> FormatiSolutore = {
    FormatoSolutore::Csi,     FormatoSolutore::Midas, FormatoSolutore::OpenSees, FormatoSolutore::Robot,
    FormatoSolutore::Straus7, FormatoSolutore::Csv,   FormatoSolutore::Tsv,
};

// The entry of each format ("CSI (SAP2000, ETABS, CSiBridge)...", "Midas
// Gen / Civil...", "OpenSees (Tcl, Python)...", "Robot...", "Straus7...",
// "CSV...", "TSV...").
QString VoceSolutore(FormatoSolutore formato);
// The program's short name, for the dialogs' titles ("CSI", "OpenSees", ...).
QString NomeSolutore(FormatoSolutore formato);
// Whether the format can be written over the frequency: not Midas and Robot,
// which read periods only.
bool AccettaFrequenza(FormatoSolutore formato);
// The save dialog's "desc|pattern|..." filter ("File di testo CSI
// (*.txt)|*.txt"; OpenSees: Tcl, then Python).
QString FiltroSolutore(FormatoSolutore formato);
// The name the save dialog offers for a curve's name: "<nome>-<format>.<ext>"
// ("Spettro-Zona=1-Suolo=1-q=1,5-Sd-csi.txt").
QString NomeFileSolutore(FormatoSolutore formato, const QString &nome);
// The file's bytes (OpenSees in the language of the options).
TestoSolutore TestoPerSolutore(FormatoSolutore formato, const CurvaSpettro &curva,
                               const OpzioniSolutore &opzioni);

// A curve a window offers to the dialog: its entry in the list, the name the
// save dialog offers its file under (before the format's part), and the
// curve, made when the file is written.
struct CurvaPerSolutore {
    QString voce;
    QString nomeFile;
    std::function<CurvaSpettro()> curva;
};

struct SceltaPerSolutore {
    std::size_t curva = 0; // among the curves offered
    OpzioniSolutore opzioni;
};

// "Esporta per <program>": "cmbSpettro" with the curves given (in their
// order), "cmbUnita" ("g", "m/s²") and, for a format that takes the
// frequency, "cmbAscissa" ("Periodo T [s]", "Frequenza f [Hz]"), OK and
// Annulla; at first the first curve and the unit and abscissa of iniziali.
// The focus starts on the curves.
class DialogoSolutore : public QDialog {
    Q_OBJECT
public:
    DialogoSolutore(FormatoSolutore formato, const QStringList &curve, const OpzioniSolutore &iniziali = {},
                    QWidget *genitore = nullptr);
    // The period for a format without the abscissa to choose; the OpenSees
    // language is left to the save dialog's filter.
    SceltaPerSolutore Scelta() const;

private:
    std::size_t m_curve;
    QComboBox *m_cmbSpettro;
    QComboBox *m_cmbUnita;
    QComboBox *m_cmbAscissa;
};

// Opens the dialog over the window, modal to it, with the curves given (at
// least one) and the first choices; once accepted, ricorda (when given) gets
// the options chosen, for a window that offers them again in its next
// dialog, then EsportaPer runs once the dialog has closed. Returns at once.
void ChiediEsportaPer(FinestraVista &finestra, FormatoSolutore formato, std::vector<CurvaPerSolutore> curve,
                      const OpzioniSolutore &iniziali = {},
                      std::function<void(const OpzioniSolutore &)> ricorda = {});

// The curve in the format: the save dialog ("Esporta per <program>", the
// format's filters, NomeFileSolutore of the curve's name), then the file
// under the name chosen. For OpenSees the filter chosen gives the language:
// Tcl (*.tcl) or Python (*.py), the name's extension choosing the filter
// when it is the other's. A curve that cannot be written is reported
// through the window's message seam with what is wrong with it, and so is a
// failed write; a cancel does nothing.
EsitoSalvataggio EsportaPer(const FinestraVista &finestra, FormatoSolutore formato,
                            const CurvaPerSolutore &curva, const OpzioniSolutore &opzioni);

// Adds the submenu "Esporta per..." (objectName "MenuEsportaPer") with one
// entry per format; a choice calls scegli from the event loop, while
// contesto lives, once the menu has finished with the click.
QMenu *AggiungiEsportaPer(QMenu &menu, QObject &contesto, std::function<void(FormatoSolutore)> scegli);

} // namespace Brivona
