// The one export layer: every window's chart pictures, printing, table copy,
// CSV and files for other programs (esportaper.h), written once from the
// window's value (FinestraVista::Vista) and its chart. Every file goes through the window's
// save dialog, opening in the window's exports' folder, and the atomic
// writer; a failed write shows the system's description (title "Brivona",
// error) through the window's message seam; a cancel does nothing. A command
// that needs a spectrum, asked of a window that has none yet, shows the
// window's senzaSpettro and does nothing else.
//
// The context menus' plumbing is here too: each window composes its menus
// from Voce/Collega/VoceSpunta and installs them with InstallaMenu.
#pragma once

#include "foglio/cartellaxlsx.h"
#include "formati/formatisolutori.h"
#include "numtext/errore.h"
#include "ui/salvacondialogo.h"
#include "ui/salvaesportazione.h"
#include "vista/vistafinestra.h"

#include <QAction>
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

namespace Brivona {

// The commands.
// The chart as an image on the clipboard, at the screen's pixel density.
void CopiaGrafico(const FinestraVista &finestra);
// The value table for a spreadsheet (TestoAppuntiTabella, the window's
// decimal character).
void CopiaTabella(const FinestraVista &finestra);
// PNG (twice the on-screen size), SVG or PDF, as the dialog's filter says;
// the file takes the chosen name unchanged. The SVG and PDF carry the
// value's title; the SVG its description, or the chart's accessible one
// when the value gives none.
EsitoSalvataggio EsportaGrafico(const FinestraVista &finestra);
// The chart on the printer chosen in the printer dialog.
EsitoSalvataggio StampaGrafico(const FinestraVista &finestra);
// The value table as CSV (TestoCsvTabella).
EsitoSalvataggio EsportaCsv(const FinestraVista &finestra);
// The value table as an Excel workbook (CartellaDellaVista): numbers as
// numbers, the report's data on the sheet "Dati".
EsitoSalvataggio EsportaXlsx(const FinestraVista &finestra);
// The workbook's bytes, or empty after showing why the library refused
// (title "Brivona", error) through the window's message seam. The command
// makes the workbook before the save dialog: a refused one writes nothing.
QByteArray BytesCartella(const FinestraVista &finestra, const EsitoXlsx &esito);
// Recalculates first (FinestraVista::Ricalcola), so that the report matches
// the window's inputs: a refused input ends the command with its message.
// Then the value's report as an A4 PDF (the report engine), under the
// value's name; nothing for a value without a report.
EsitoSalvataggio EsportaRelazione(FinestraVista &finestra);
// The value's file curve, without a dialog, under the value's name: as the
// spectrum file (TestoFileSpettroNtc), its line 1 the value's titoloFile;
// as CSV (TestoCsvCurva: g over the period). A curve the file cannot hold is
// refused with its reason.
EsitoSalvataggio EsportaFileSpettro(const FinestraVista &finestra);
EsitoSalvataggio EsportaCsvCurva(const FinestraVista &finestra);

// The path every command above takes, for the commands a window adds (the
// report, the files of a dialog of its own): the save dialog with the title,
// the "desc|pattern|..." filter and the value's name with the extension;
// then the bytes made for the choice (the filter picked may choose the
// content), written atomically. Bytes that cannot be made come back as a
// refusal, whose message is shown and nothing written.
using ContenutoFile = std::function<Esito<QByteArray, Errore>(const SceltaFile &)>;
EsitoSalvataggio SalvaDaFinestra(const FinestraVista &finestra, const QString &titolo, const QString &filtro,
                                 const QString &nomeOfferto, const ContenutoFile &contenuto);
// The value's name with ".<estensione>".
QString NomeOfferto(const VistaFinestra &vista, const char *estensione);
// true when the value is ready; otherwise shows its senzaSpettro.
bool VistaPronta(const FinestraVista &finestra, const VistaFinestra &vista);

// The menus' plumbing.
QAction *Voce(QMenu &menu, const char *testo);
// A command of a context menu runs once the menu has finished with the click
// that chose it. The menu deletes itself when it closes, and a command may
// run an event loop of its own (a dialog, a printer): run from inside the
// menu's own handling, it could delete the menu under the code still using it.
template <typename Comando> void Collega(QAction *voce, QObject &contesto, Comando comando) {
    QObject::connect(voce, &QAction::triggered, &contesto, comando, Qt::QueuedConnection);
}
// A check item showing acceso; a toggle calls cambia at once.
QAction *VoceSpunta(QMenu &menu, const char *testo, bool acceso, QObject &contesto,
                    std::function<void(bool)> cambia);
// Gives the control a context menu (right click and the menu key), built
// afresh by costruisci each time it is asked for, with the control as its
// parent; the shown menu deletes itself when it closes. For a scroll area
// the position is taken in its viewport.
void InstallaMenu(QWidget &controllo, std::function<QMenu *(QWidget *genitore)> costruisci);

} // namespace Brivona
