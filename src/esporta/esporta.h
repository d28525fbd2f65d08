// What the document window gives to other programs: the context menus of
// Graph1 and Grid1 and their commands (clipboard copies, the chart's image
// files and printing, the CSV file, the PDF report, the solvers' files),
// with the ordinance's other spectra and the structure's periods. Every file
// goes through the save dialog object and the atomic writer; a failed write
// shows the system's description (title "Brivona", OK); a cancel does
// nothing.
#pragma once

#include "numtext/messaggi.h"
#include "ui/salvacondialogo.h"

#include <functional>

class QMenu;
class QWidget;

namespace Brivona {

class frmDocument;

// Captions of the commands.
inline constexpr const char *VoceCopiaGrafico = "Copia grafico";
inline constexpr const char *VoceEsportaGrafico = "Esporta grafico...";
inline constexpr const char *VoceStampaGrafico = "Stampa grafico...";
inline constexpr const char *VoceAsseLogaritmico = "Asse dei periodi logaritmico";
inline constexpr const char *VoceCopiaTabella = "Copia tabella";
inline constexpr const char *VoceEsportaCsv = "Esporta CSV...";
inline constexpr const char *VoceEsportaRelazione = "Esporta relazione PDF...";
// The ordinance's other spectra: a submenu of check items (TitoloSpettro of
// each of AltriSpettri) and the damping dialog.
inline constexpr const char *VoceAltriSpettri = "Altri spettri";
inline constexpr const char *VoceSmorzamento = "Smorzamento \u03BE...";
// The window of the structure's own periods (both menus).
inline constexpr const char *VocePeriodiPropri = "Periodi propri...";

// Gives Graph1 and Grid1 of the window their context menus (right click and
// the menu key). Called once by the window. aggiunta, when given, adds the
// program's further commands at the end of each menu as it is built.
void InstallaEsportazioni(frmDocument &finestra, std::function<void(QMenu &)> aggiunta = {});

// The menus as shown, built afresh each time (the log-axis item shows the
// chart's current view, the other spectra's items the window's choice). The
// caller owns them. A command chosen in them runs from the event loop once
// the menu has finished with the click.
QMenu *MenuGrafico(frmDocument &finestra, QWidget *genitore);
QMenu *MenuTabella(frmDocument &finestra, QWidget *genitore);

// The commands.
// The chart as an image on the clipboard, at the screen's pixel density.
void CopiaGrafico(frmDocument &finestra);
// The curve as the clipboard table (TestoTabellaAppunti), with the window's
// other spectra as further columns; the CSV file the same.
void CopiaTabella(frmDocument &finestra);
// PNG (twice the on-screen size), SVG or PDF, as the dialog's filter says;
// the file takes the chosen name unchanged.
EsitoSalvataggio EsportaGrafico(frmDocument &finestra, Messaggi &messaggi = MessaggiCorrenti());
EsitoSalvataggio EsportaCsv(frmDocument &finestra, Messaggi &messaggi = MessaggiCorrenti());
// The chart on the printer chosen in the printer dialog.
EsitoSalvataggio StampaGraficoFinestra(frmDocument &finestra, Messaggi &messaggi = MessaggiCorrenti());
// Recalculates first, like "Scrive File", so that the report matches the
// window's inputs; refused inputs end the command with their message.
EsitoSalvataggio EsportaRelazione(frmDocument &finestra, Messaggi &messaggi = MessaggiCorrenti());

} // namespace Brivona
