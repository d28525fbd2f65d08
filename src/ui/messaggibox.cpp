/*
 * Maps a message's icon to the Qt one and shows the message in a modal box, blocking the caller
 * until the user closes it.
 */
#include "ui/messaggibox.h"

#include <QApplication>
#include <QMessageBox>

namespace Brivona {

MessaggiBox::MessaggiBox(QWidget *genitore) : m_genitore(genitore) {}

void MessaggiBox::Mostra(const Messaggio &messaggio) {
    QMessageBox::Icon icona = QMessageBox::Information;
    switch (messaggio.icona) {
    case IconaMessaggio::Errore:
        icona = QMessageBox::Critical;
        break;
    case IconaMessaggio::Avviso:
        icona = QMessageBox::Warning;
        break;
    case IconaMessaggio::Informazione:
        icona = QMessageBox::Information;
        break;
    case IconaMessaggio::Nessuna:
        icona = QMessageBox::NoIcon;
        break;
    }
    // The QPointer turns null when the parent window is destroyed, so a later message falls back
    // to the active window. If there is none either, the box has no parent.
    QWidget *genitore = m_genitore ? m_genitore.data() : QApplication::activeWindow();
    QMessageBox box(icona, messaggio.titolo, messaggio.testo, QMessageBox::Ok, genitore);
    box.setObjectName(QStringLiteral("MessaggiBox"));
    // Plain text: the texts carry quotes and line breaks, never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace Brivona
