// The browser plugin's entry: makes frmBrowser windows.
#pragma once

#include "accessori/browser.h"

#include <QObject>

namespace Brivona {

class PluginBrowser : public QObject, public FabbricaBrowser {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrivonaFabbricaBrowser_iid)
    Q_INTERFACES(Brivona::FabbricaBrowser)
public:
    QWidget *CreaBrowser(QWidget *parent) override;
};

} // namespace Brivona
