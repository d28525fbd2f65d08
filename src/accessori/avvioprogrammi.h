// The seam through which the program starts other programs. The real one
// starts the program on its own (nothing waits for it), never through a
// shell; tests install one that records what would start.
#pragma once

#include <QString>

namespace Brivona {

class AvvioProgrammi {
public:
    virtual ~AvvioProgrammi();
    // Starts the program at that path with no arguments; false when it could
    // not be started (no such file, not executable).
    virtual bool Avvia(const QString &programma) = 0;
};

AvvioProgrammi &AvvioCorrente() noexcept;
void ImpostaAvvio(AvvioProgrammi *avvio) noexcept; // nullptr: back to the real one

} // namespace Brivona
