// Files of the tests' temporary folders, read and written plainly.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace Brivona::Prove {

// The file's bytes; "<illeggibile>" when it cannot be read, so that a
// missing file never passes for an empty one.
inline QByteArray LeggiFile(const QString &percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<illeggibile>");
}

inline bool ScriviFile(const QString &percorso, const QByteArray &dati) {
    QFile file(percorso);
    return file.open(QIODevice::WriteOnly) && file.write(dati) == dati.size();
}

} // namespace Brivona::Prove
