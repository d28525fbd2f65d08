// A message seam that records every message instead of showing it: the
// program's seam for its whole lifetime (the one before it comes back
// afterwards), so that the tests read the exact texts the user would see.
#pragma once

#include "numtext/messaggi.h"

#include <QList>
#include <functional>

namespace Brivona::Prove {

class MessaggiRegistrati final : public Messaggi {
public:
    MessaggiRegistrati() : m_precedente(&MessaggiCorrenti()) { ImpostaMessaggi(this); }
    ~MessaggiRegistrati() override { ImpostaMessaggi(m_precedente); }
    MessaggiRegistrati(const MessaggiRegistrati &) = delete;
    MessaggiRegistrati &operator=(const MessaggiRegistrati &) = delete;

    void Mostra(const Messaggio &messaggio) override {
        ricevuti.append(messaggio);
        if (alMessaggio)
            alMessaggio();
    }

    QList<Messaggio> ricevuti;
    // Runs at each message, while the command that shows it is still on the
    // stack (to look at the windows as the message finds them).
    std::function<void()> alMessaggio;

private:
    Messaggi *m_precedente;
};

} // namespace Brivona::Prove
