// The seam through which the program shows its modal messages (one OK
// button). The desktop program installs a message-box implementation; tests
// install one that records the texts.
#pragma once

#include <QString>

namespace Brivona {

// The title of a message box for which no other is named (UTF-8).
inline constexpr const char *TitoloApplicazione = "Brivona";

// Nessuna: a box with no icon at all.
enum class IconaMessaggio { Errore, Avviso, Informazione, Nessuna };

struct Messaggio {
    QString titolo;
    QString testo;
    IconaMessaggio icona = IconaMessaggio::Informazione;
};

class Messaggi {
public:
    virtual ~Messaggi();
    virtual void Mostra(const Messaggio &messaggio) = 0;
};

// The implementation in force; without one installed, messages go to
// standard error so that nothing ever blocks.
Messaggi &MessaggiCorrenti() noexcept;
void ImpostaMessaggi(Messaggi *messaggi) noexcept; // nullptr: back to the default

} // namespace Brivona
