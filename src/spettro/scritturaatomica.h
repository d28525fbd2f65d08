// The one writer of every file the programs write.
#pragma once

#include <QByteArray>
#include <QString>

namespace Brivona {

// Result of a write: ok, or the system's description of the failure.
struct EsitoScrittura {
    bool ok = false;
    QString errore;
};

// Writes the bytes atomically (QSaveFile): on failure an existing file stays
// as it was and no partial or temporary file is left behind.
EsitoScrittura ScriviFileAtomico(const QString &percorso, const QByteArray &contenuto);

} // namespace Brivona
