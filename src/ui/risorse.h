// The program's string table (ids 1000-1055) and the loader that puts its
// texts into a window's captions and tooltips.
//
// Convention for the ids a control holds:
// - a menu (QMenu) holds its id as its title, a menu item (a named QAction in
//   a QMenu) as its text;
// - a toolbar button (a QAction of a QToolBar, not a separator or a widget)
//   holds it as its toolTip;
// - every other control, and the window itself, holds it in the dynamic
//   property "Tag" (a QString, e.g. label->setProperty("Tag", "1055")); a
//   control other than a label may also hold it as its toolTip.
// The controls of a window are its descendants with a non-empty objectName
// not starting with "qt_", in child order, without going into other windows
// (top-level widgets other than menus, MDI sub-windows).
//
// The program icon is in the resources as ":/brivona/brivona.svg".
#pragma once

#include <QString>
#include <optional>

class QObject;
class QWidget;

namespace Brivona {

// The text with that id; nullopt for a number not in the table.
std::optional<QString> TestoRisorsa(int id);

// The type name the loader dispatches on: "Label", "Menu", "Toolbar",
// "TabStrip", "ListView", "CommandButton", "TextBox", ... (QLabel, QMenu or a
// menu item, QToolBar, QTabBar, QTreeWidget, QPushButton, QLineEdit/QTextEdit).
QString NomeTipoControllo(const QObject *controllo);

// Puts the string-table texts into the window and its controls. A step that
// fails (no numeric id, an id not in the table, a property the control lacks)
// is left out without a message. The font ids 20 and 21 are not in the table,
// so the window keeps its font, and every control that has one takes the
// window's font.
void CaricaTestiRisorse(QWidget *finestra);

} // namespace Brivona
