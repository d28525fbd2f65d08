/*
 * Builds a frmBrowser and hands it out as a plain QWidget.
 */
#include "aux/pluginbrowser.h"

#include "aux/frmbrowser.h"

namespace Brivona {

QWidget *PluginBrowser::CreaBrowser(QWidget *parent) {
    return new frmBrowser(parent);
}

} // namespace Brivona
