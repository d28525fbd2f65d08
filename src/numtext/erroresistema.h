// The system's errors in the program's own Italian words, for the messages
// of a file that cannot be read or written: the system's own description
// follows the C library's language, which is English on most machines.
#pragma once

#include <QString>

namespace Brivona {

// The cause of a failed call with this errno, in Italian, without a final
// full stop: "il file non esiste", "è una cartella", "il disco è pieno".
// An errno without a text of its own gives "errore di sistema N".
QString TestoErroreSistema(int codice);

} // namespace Brivona
