// The web browser window lives in a plugin of its own (brivona_browser),
// loaded the first time a browser window is opened, so that the program does
// not pay for the web engine at start-up. This header has no web-engine
// includes: the program and its tests talk to the plugin through it.
#pragma once

#include "accessori/pagineweb.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtPlugin>

class QWidget;

namespace Brivona {

// What the plugin offers.
class FabbricaBrowser {
public:
    virtual ~FabbricaBrowser() = default;
    // A new, not yet shown browser window (frmBrowser, 6540 x 5130 twips).
    // The creator sets its property "StartingAddress" (a QString) before
    // showing it; the window loads, and navigates there, when first shown.
    // Its caption is the window title; put it in an MDI sub-window as it is.
    virtual QWidget *CreaBrowser(QWidget *parent) = 0;
};

// Loads the plugin on first use: next to the executable, in the library
// folder beside it, in the build tree (only for an executable inside that
// build tree), then in the installed library folder. nullptr when it cannot be
// loaded; ErroreBrowser() then says why.
FabbricaBrowser *CaricaFabbricaBrowser();
QString ErroreBrowser();
QStringList PercorsiPluginBrowser(); // the files tried, in order
// The file the plugin was loaded from (absolute), empty until it is loaded:
// which of the files tried the program really runs.
QString PercorsoBrowserCaricato();

// A new browser window set to open the address (the creator's part of
// opening a browser window), or nullptr when the plugin is missing.
QWidget *ApriBrowser(QWidget *parent, const QString &startingAddress);

// Chromium switches for the browser: the process's own (existing) plus ours,
// each once. Background traffic off (no component updates, no pings, no
// crash or metrics reporting); --no-sandbox only for a process running as
// root, where Chromium refuses to start with its sandbox.
QByteArray OpzioniChromium(const QByteArray &esistenti, bool amministratore);
// Puts those switches into QTWEBENGINE_CHROMIUM_FLAGS; runs before the
// plugin is loaded, and must run before the web engine starts.
void PreparaMotoreWeb();

} // namespace Brivona

#define BrivonaFabbricaBrowser_iid "org.brivona.FabbricaBrowser/1.0"
Q_DECLARE_INTERFACE(Brivona::FabbricaBrowser, BrivonaFabbricaBrowser_iid)
