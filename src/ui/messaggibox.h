// The message seam shown as real message boxes: what the desktop program
// installs with ImpostaMessaggi.
#pragma once

#include "numtext/messaggi.h"

#include <QPointer>
#include <QWidget>

namespace Brivona {

class MessaggiBox : public Messaggi {
public:
    // genitore: the window the boxes are modal to; without one, the active window.
    explicit MessaggiBox(QWidget *genitore = nullptr);
    // A modal box with the title, the text, the icon and one OK button.
    void Mostra(const Messaggio &messaggio) override;

private:
    QPointer<QWidget> m_genitore;
};

} // namespace Brivona
