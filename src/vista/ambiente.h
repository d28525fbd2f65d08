// What a window is handed when it is built, instead of reading shared
// holders deep inside its functions: the message seam, the regional
// characters and the folder its export dialogs open in.
#pragma once

#include "numtext/fonteregionale.h"
#include "numtext/messaggi.h"

#include <QString>

#include <memory>
#include <optional>

namespace Brivona {

struct AmbienteFinestra {
    // The seam the window's messages go through; nullptr: the program's seam
    // in force when a message is shown (MessaggiCorrenti).
    Messaggi *messaggi = nullptr;
    // The regional characters of the window's number texts; nullopt: the
    // program's in force when a text is written (FonteRegionale).
    std::optional<SeparatoriRegionali> separatori;
    // Where the export dialogs open, and where a good export leaves them
    // (empty: the program's start folder). Windows handed the same pointer
    // share the folder; a window built without one gets a folder of its own.
    std::shared_ptr<QString> cartellaEsportazioni = std::make_shared<QString>();

    Messaggi &Messaggeria() const noexcept { return messaggi ? *messaggi : MessaggiCorrenti(); }
    SeparatoriRegionali Separatori() const noexcept {
        return separatori ? *separatori : FonteRegionale::Correnti();
    }
    QString &Cartella() const noexcept { return *cartellaEsportazioni; }
};

} // namespace Brivona
