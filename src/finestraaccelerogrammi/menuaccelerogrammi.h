// The records' window's context menus: its spectra chart, its time chart
// and its list offer the export layer's commands (esportavista.h) on the
// window's value, the PDF report and the scaled records in the solvers'
// time-history forms.
#pragma once

class QMenu;
class QWidget;

namespace Brivona {

class frmAccelerogrammi;

// The captions of the records' own commands.
inline constexpr const char *VoceEsportaStorie = "Esporta accelerogrammi scalati";
inline constexpr const char *VoceStoriaTesto = "Testo t a (*.txt)...";
inline constexpr const char *VoceStoriaOpenSees = "OpenSees timeSeries Path (*.acc, *.tcl)...";
inline constexpr const char *VoceStoriaCsi = "CSI time history (*.th)...";
inline constexpr const char *VoceRimuoviRegistrazione = "Rimuovi registrazione";

// Gives the charts and the list their context menus (right click and the
// menu key). Called once by MostraAccelerogrammi.
void InstallaEsportazioniAccelerogrammi(frmAccelerogrammi &finestra);

} // namespace Brivona
