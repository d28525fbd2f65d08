/*
 * Builds the shared frame of a form dialog: buttons wired to accept and reject, placed under the
 * caller's form.
 */
#include "ui/modulodialogo.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace Brivona {

QDialogButtonBox *ComponiModulo(QDialog &dialogo, QFormLayout *modulo) {
    auto *pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    pulsanti->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    QObject::connect(pulsanti, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(pulsanti, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    // Constructing the layout on the dialog installs it, so the dialog must not have a layout yet.
    // It also makes the dialog the parent of the form's widgets.
    auto *colonna = new QVBoxLayout(&dialogo);
    colonna->addLayout(modulo);
    colonna->addWidget(pulsanti);
    return pulsanti;
}

} // namespace Brivona
