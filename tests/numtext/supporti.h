// Test stand-ins for the separator check's seams: a text holder that
// remembers what was done to it, and a message seam that records.
#pragma once

#include "numtext/generale.h"
#include "numtext/messaggi.h"

#include <QList>
#include <QString>

namespace Brivona::Prove {

class CasellaFinta final : public SupportoTesto {
public:
    void Nascondi() override { nascosta = true; }
    void ImpostaTesto(const QString &nuovo) override {
        testo = nuovo;
        ++impostazioni;
    }
    QString Testo() const override { return testo; }

    bool nascosta = false;
    int impostazioni = 0;
    QString testo;
};

class MessaggiRegistrati final : public Messaggi {
public:
    void Mostra(const Messaggio &messaggio) override { mostrati.append(messaggio); }
    QList<Messaggio> mostrati;
};

} // namespace Brivona::Prove
