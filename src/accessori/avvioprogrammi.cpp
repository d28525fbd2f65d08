/*
 * Starts other programs through one replaceable process-wide launcher, whose pointer is never
 * null.
 */
#include "accessori/avvioprogrammi.h"

#include <QProcess>

namespace Brivona {

AvvioProgrammi::~AvvioProgrammi() = default;

namespace {

class AvvioReale : public AvvioProgrammi {
public:
    bool Avvia(const QString &programma) override {
        if (programma.isEmpty())
            return false;
        return QProcess::startDetached(programma, {});
    }
};

AvvioReale g_reale;
AvvioProgrammi *g_corrente = &g_reale;

} // namespace

AvvioProgrammi &AvvioCorrente() noexcept {
    return *g_corrente;
}

void ImpostaAvvio(AvvioProgrammi *avvio) noexcept {
    // The pointer is stored without ownership, so a launcher must stay alive until another
    // replaces it.
    g_corrente = avvio != nullptr ? avvio : &g_reale;
}

} // namespace Brivona
