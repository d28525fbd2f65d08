// The seam that records the programs started (and the messages, from
// support/).
#pragma once

#include "accessori/avvioprogrammi.h"
#include "support/messaggiregistrati.h"

#include <QList>
#include <QStringList>

namespace Brivona::Test {

using Brivona::Prove::MessaggiRegistrati;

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
