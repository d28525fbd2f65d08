/*
 * Hands out new browser windows, owned by the parent when one is given.
 */
#include "accessori/pluginbrowser.h"

#include "accessori/frmbrowser.h"

namespace Brivona {

QWidget *PluginBrowser::CreaBrowser(QWidget *parent) {
    return new frmBrowser(parent);
}

} // namespace Brivona
