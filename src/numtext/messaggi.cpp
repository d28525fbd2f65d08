/*
 * Sends messages to the installed implementation or, while none is installed, to a built-in one
 * that prints title and text to standard error without waiting for the user.
 */
#include "numtext/messaggi.h"

#include <cstdio>

namespace Brivona {

Messaggi::~Messaggi() = default;

namespace {

// Without a window system nothing may block: the message is written out.
class MessaggiSuStandardError final : public Messaggi {
public:
    void Mostra(const Messaggio &messaggio) override {
        QString testo = messaggio.testo;
        // The pair goes first; otherwise each CR LF would end as two line feeds.
        testo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QByteArray riga = (messaggio.titolo + QLatin1String(": ") + testo).toUtf8();
        std::fprintf(stderr, "%s\n", riga.constData());
        std::fflush(stderr);
    }
};

MessaggiSuStandardError &Predefiniti() noexcept {
    static MessaggiSuStandardError predefiniti;
    return predefiniti;
}

// Not owned: whoever installs it keeps it alive until it is replaced.
Messaggi *g_installati = nullptr;

} // namespace

Messaggi &MessaggiCorrenti() noexcept {
    return g_installati ? *g_installati : Predefiniti();
}

void ImpostaMessaggi(Messaggi *messaggi) noexcept {
    g_installati = messaggi;
}

} // namespace Brivona
