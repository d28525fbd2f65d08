// The chart plugin's entry: draws the spectrum chart without a display.
#pragma once

#include "cli/disegnatoregrafico.h"

#include <QObject>

namespace Brivona {

class PluginGrafico : public QObject, public DisegnatoreGrafico {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrivonaDisegnatoreGrafico_iid)
    Q_INTERFACES(Brivona::DisegnatoreGrafico)
public:
    bool Disegna(const StatoSpettro &stato, QByteArray *png, QByteArray *svg, QString &errore) override;
};

} // namespace Brivona
