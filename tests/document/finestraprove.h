// Shared by the document window tests: pinned regional settings and a
// message seam that records instead of showing.
#pragma once

#include "numtext/fonteregionale.h"
#include "numtext/generale.h"
#include "numtext/messaggi.h"

#include <QList>
#include <QLocale>
#include <QString>

namespace Brivona::Prove {

// Pins the regional settings for one test, as the separator check at
// start-up would have found them, and puts the machine's back afterwards.
class RegionaliFissate {
public:
    explicit RegionaliFissate(const QString &locale) {
        FonteRegionale::Imposta(QLocale(locale));
        Imposta(FonteRegionale::Correnti());
    }
    ~RegionaliFissate() {
        FonteRegionale::Ripristina();
        Imposta(FonteRegionale::Correnti());
    }
    RegionaliFissate(const RegionaliFissate &) = delete;
    RegionaliFissate &operator=(const RegionaliFissate &) = delete;

private:
    static void Imposta(const SeparatoriRegionali &separatori) {
        Generale().SeparatoreDecimale = separatori.decimale;
        Generale().SeparatoreMigliaia = separatori.migliaia;
        Generale().PuntoTastierino = false;
    }
};

// Installed for its lifetime as the program's message seam.
class MessaggiRegistrati final : public Messaggi {
public:
    MessaggiRegistrati() { ImpostaMessaggi(this); }
    ~MessaggiRegistrati() override { ImpostaMessaggi(nullptr); }
    MessaggiRegistrati(const MessaggiRegistrati &) = delete;
    MessaggiRegistrati &operator=(const MessaggiRegistrati &) = delete;
    void Mostra(const Messaggio &messaggio) override { ricevuti.append(messaggio); }
    QList<Messaggio> ricevuti;
};

} // namespace Brivona::Prove
