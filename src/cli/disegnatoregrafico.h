// The chart of the command-line tool lives in a plugin of its own
// (brivona_disegnatore), loaded only for --svg and --png, so that the tool links
// Qt Core alone and starts in a few milliseconds. This header has no widget
// includes.
#pragma once

#include "engine/statospettro.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtPlugin>

namespace Brivona {

class DisegnatoreGrafico {
public:
    virtual ~DisegnatoreGrafico() = default;
    // Draws the state's curve with its markers at TB, TC, TD and T exactly as
    // the document window's chart does, at its design size, and gives the
    // files asked for (PNG at twice the on-screen size, SVG). Runs its own
    // application object for the time of the call, on the platform in
    // QT_QPA_PLATFORM, falling back to the offscreen platform when that one
    // cannot reach its display. false with errore set when no picture can
    // be made.
    virtual bool Disegna(const StatoSpettro &stato, QByteArray *png, QByteArray *svg, QString &errore) = 0;
};

} // namespace Brivona

#define BrivonaDisegnatoreGrafico_iid "org.brivona.DisegnatoreGrafico/1.0"
Q_DECLARE_INTERFACE(Brivona::DisegnatoreGrafico, BrivonaDisegnatoreGrafico_iid)
