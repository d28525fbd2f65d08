// Seams that record: the messages shown and the programs started.
#pragma once

#include "accessori/avvioprogrammi.h"
#include "numtext/messaggi.h"

#include <QList>
#include <QStringList>

namespace Brivona::Test {

class MessaggiRegistrati : public Messaggi {
public:
    void Mostra(const Messaggio &messaggio) override { mostrati.append(messaggio); }
    QList<Messaggio> mostrati;
};

class AvvioRegistrato : public AvvioProgrammi {
public:
    bool Avvia(const QString &programma) override {
        avviati.append(programma);
        return esito;
    }
    QStringList avviati;
    bool esito = true;
};

} // namespace Brivona::Test
