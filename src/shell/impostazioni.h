// The program's own settings file (QSettings' "Brivona/Brivona.conf" in the
// user's configuration folder), written through the one writer.
#pragma once

#include "formati/scritturaatomica.h"

#include <QList>
#include <QPair>
#include <QString>

namespace Brivona {

// The settings file's name, found without opening it.
QString PercorsoImpostazioni();

// Sets the keys of one group of the settings file as texts; the file's other
// keys stay as they were. A name that is not a regular file (after following
// links: a device, a FIFO, a socket) is refused and left alone, without being
// opened; a file with bytes that are no settings text loses only those.
EsitoScrittura ScriviImpostazioni(const QString &gruppo, const QList<QPair<QString, QString>> &valori);

} // namespace Brivona
