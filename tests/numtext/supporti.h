// Test stand-in for the separator check's text holder: it remembers what
// was done to it.
#pragma once

#include "numtext/generale.h"
#include "support/messaggiregistrati.h"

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

} // namespace Brivona::Prove
