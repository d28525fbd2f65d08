// What the site window gives to other programs: the context menus of its
// chart and tables and their commands (clipboard copies, the chart's image
// files, the spectrum file, CSV and the files for other programs through
// "Esporta per...", the PDF report). Every file goes through the save
// dialog object and the atomic writer; a failed write shows the system's
// description (title "Brivona", OK); a cancel does nothing. Without a
// calculation the commands that need one say so and do nothing else.
#pragma once

#include "numtext/messaggi.h"
#include "sito/formatisito.h"
#include "ui/salvacondialogo.h"

class QMenu;
class QWidget;

namespace Brivona {

class frmSito;

inline constexpr const char *VoceCopiaGraficoSito = "Copia grafico";
inline constexpr const char *VoceEsportaGraficoSito = "Esporta grafico...";
inline constexpr const char *VoceAsseLogaritmicoSito = "Asse dei periodi logaritmico";
inline constexpr const char *VoceCopiaTabellaSito = "Copia tabella";
inline constexpr const char *VoceEsportaFileSito = "Esporta file spettro...";
inline constexpr const char *VoceEsportaCsvSito = "Esporta CSV...";
inline constexpr const char *VoceEsportaPer = "Esporta per...";
inline constexpr const char *VoceMetriSecondo2 = "Accelerazioni in m/s²";
inline constexpr const char *VoceFrequenze = "Frequenze invece dei periodi";
inline constexpr const char *VoceEsportaRelazioneSito = "Esporta relazione PDF...";
inline constexpr const char *MsgSenzaCalcolo =
    "Inserire prima le coordinate del sito: non c'è ancora uno spettro.";

// Gives the chart and the value and parameter tables their context menus
// (right click and the menu key). Called once by the window.
void InstallaEsportazioniSito(frmSito &finestra);

// The menu as shown, built afresh each time; grafico adds the chart's own
// commands. The caller owns it. A command chosen in it runs from the event
// loop once the menu has finished with the click.
QMenu *MenuSito(frmSito &finestra, QWidget *genitore, bool grafico);

// The commands.
void CopiaGraficoSito(frmSito &finestra);
// The chosen curve for a spreadsheet (TestoAppuntiCurva).
void CopiaTabellaSito(frmSito &finestra, Messaggi &messaggi = MessaggiCorrenti());
// PNG (twice the on-screen size), SVG or PDF, as the dialog's filter says.
EsitoSalvataggio EsportaGraficoSito(frmSito &finestra, Messaggi &messaggi = MessaggiCorrenti());
// The chosen curve in a format (the window's options for other programs);
// the spectrum file's line 1 is the curve's title (TitoloSpettroNtc).
EsitoSalvataggio EsportaFormatoSito(frmSito &finestra, FormatoSito formato,
                                    Messaggi &messaggi = MessaggiCorrenti());
// Recalculates first, so that the report matches the window's inputs; a
// refused input ends the command with its message.
EsitoSalvataggio EsportaRelazioneSito(frmSito &finestra, Messaggi &messaggi = MessaggiCorrenti());

} // namespace Brivona
