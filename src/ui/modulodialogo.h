// The layout of the program's small dialogs: a form of labelled fields over
// the buttons OK and Annulla.
#pragma once

class QDialog;
class QDialogButtonBox;
class QFormLayout;

namespace Brivona {

// Puts modulo (taken over) above an OK / Annulla button box, in one column
// that becomes the dialog's layout. OK asks the dialog to accept (its own
// accept() where it overrides one, so a refused input keeps it open), Annulla
// and Esc reject it. Returns the button box, a child of the dialog.
QDialogButtonBox *ComponiModulo(QDialog &dialogo, QFormLayout *modulo);

} // namespace Brivona
