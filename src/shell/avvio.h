// Avvio: the program's start, shared by main() and the tests that start the
// program the way a user does.
#pragma once

#include "formati/scritturaatomica.h"

#include <QString>
#include <QStringList>
#include <functional>

class QApplication;
class QTranslator;

namespace Brivona {

class frmMain;

// What the command line asks for.
struct OpzioniAvvio {
    QString fotografia;           // --screenshot FILE: the main window as PNG, then quit
    bool vistaValori = false;     // --values: the value table instead of the chart
    bool esciDopoGrafico = false; // --quit-after-paint: quit once the first curve is painted
    bool sito = false;            // --sito: a site spectra window in front of the document window
};

// The application's identity, once the application object exists: name
// "brivona" (settings folder, X11 class), organisation "Brivona", the version
// and the window icon. No display name: Qt would append " — <display name>"
// to every window title under X11, and each window carries exactly its own
// caption.
void ImpostaApplicazione(const QString &versione);

// Qt's own translations (qtbase_<language>) for the system locale, installed
// into the application; false when none is found for that language.
bool CaricaTraduzioniQt(QApplication &applicazione, QTranslator &traduttore);

// Calls fatto(true) once the active document window's chart (or, with
// valori, its value table, shown through its "Valori" button) has been
// painted; fatto(false) when nothing is painted within the time limit.
void DopoPrimoGrafico(frmMain &finestra, bool valori, std::function<void(bool)> fatto);

// The main window grabbed and written as PNG through the one writer (a
// device or a descriptor named as the file takes the bytes, never replaced).
EsitoScrittura SalvaFotografia(frmMain &finestra, const QString &percorso);

} // namespace Brivona
