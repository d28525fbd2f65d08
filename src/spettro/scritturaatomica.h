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
// as it was and no partial or temporary file is left behind. A name that
// stands for an open descriptor of this process (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N) is written straight into that descriptor, where it stands
// or at its end when it was opened for appending; a device or a pipe named as
// the target is written through, never replaced.
//
// With SoloFileRegolare a name that is not a regular file (after following
// links: a device, a pipe, a descriptor) is refused and left as it was.
enum class Bersaglio { Qualsiasi, SoloFileRegolare };
EsitoScrittura ScriviFileAtomico(const QString &percorso, const QByteArray &contenuto,
                                 Bersaglio bersaglio = Bersaglio::Qualsiasi);

} // namespace Brivona
