// The site window's context menus: its chart and tables offer the export
// layer's commands (esportavista.h) on the window's value, the files for
// other programs through "Esporta per..." (esportaper.h: the dialog offers
// the window's curve, at first with the unit and abscissa last chosen), and
// the PDF report (EsportaRelazione of the window's value).
#pragma once

#include "ui/salvacondialogo.h"

class QMenu;
class QWidget;

namespace Brivona {

class frmSito;

// Gives the chart and the value and parameter tables their context menus
// (right click and the menu key). Called once for each window, by whoever
// makes it, as InstallaEsportazioni for the ordinance window.
void InstallaEsportazioniSito(frmSito &finestra);

// The menu as shown, built afresh each time; grafico adds the chart's own
// commands. The caller owns it. A command chosen in it runs from the event
// loop once the menu has finished with the click.
QMenu *MenuSito(frmSito &finestra, QWidget *genitore, bool grafico);

// The map's menu: "Copia mappa", "Esporta mappa..." (PNG, SVG or PDF, the
// title "Mappa - " and the chart's title, the name "Mappa-" and the
// chart's), "Stampa mappa...", and the PDF report; the chart's export
// layer serves it as a window whose chart is the map.
QMenu *MenuMappaSito(frmSito &finestra, QWidget *genitore);

// "Salva sito...": every input as a .sito file (filesito.h) through the
// window's save dialog, offered under the site's name; a box that would be
// refused is said (title "Brivona", warning) and nothing is written.
EsitoSalvataggio SalvaSito(frmSito &finestra);
// "Apri sito...": a .sito file through the window's open dialog; a file
// refused is said with the line it stops at, and the window stays as it
// was; a good one fills every box and computes.
bool ApriSitoDaFile(frmSito &finestra);

} // namespace Brivona
