// The document window's context menus: Graph1 and Grid1 offer the export
// layer's commands (esportavista.h) on the window's value, with the PDF
// report (EsportaRelazione of the value), the solvers' files, the ordinance's other spectra and the
// structure's periods.
#pragma once

#include "vista/voci.h"

#include <functional>

class QMenu;
class QWidget;

namespace Brivona {

class frmDocument;

// Gives Graph1 and Grid1 of the window their context menus (right click and
// the menu key), and the window its report (RelazioneOrdinanza, the title
// and interval count as typed). Called once for each window. aggiunta, when given, adds the
// program's further commands at the end of each menu as it is built.
void InstallaEsportazioni(frmDocument &finestra, std::function<void(QMenu &)> aggiunta = {});

// The menus as shown, built afresh each time (the log-axis item shows the
// chart's current view, the other spectra's items the window's choice). The
// caller owns them. A command chosen in them runs from the event loop once
// the menu has finished with the click.
QMenu *MenuGrafico(frmDocument &finestra, QWidget *genitore);
QMenu *MenuTabella(frmDocument &finestra, QWidget *genitore);

} // namespace Brivona
