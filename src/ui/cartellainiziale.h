// The program's start and the folder the save dialogs open in.
#pragma once

#include "numtext/generale.h"
#include "numtext/messaggi.h"

#include <QString>

namespace Brivona {

// Where "Scrive File" (and, until an export has gone elsewhere, the
// exports) opens its dialog: the program's start folder, then the folder of
// the last spectrum file written. Empty until InizializzaProgramma runs.
QString CartellaIniziale();
void ImpostaCartellaIniziale(const QString &cartella);

// The start folder is the current folder; then ControllaSeparatori.
void InizializzaProgramma(SupportoTesto &casella, Messaggi &messaggi, bool nonAvvisareDato = false);

} // namespace Brivona
