#include "spettro/scritturaatomica.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Brivona {

namespace {

EsitoScrittura Fallita(const QString &errore) {
    return EsitoScrittura{false, errore};
}

// A short write is not an error yet: only the next attempt fails and carries
// the system's description (a full disk, a file size limit).
bool ScriviTutto(QFileDevice &file, const QByteArray &contenuto) {
    qsizetype scritti = 0;
    while (scritti < contenuto.size()) {
        const qint64 n = file.write(contenuto.constData() + scritti, contenuto.size() - scritti);
        if (n <= 0) {
            return false;
        }
        scritti += n;
    }
    return true;
}

// A device or a pipe named as the target (/dev/stdout, a FIFO) cannot be
// replaced atomically, and replacing it would destroy the node: its bytes go
// straight to it.
EsitoScrittura ScriviDiretto(const QString &percorso, const QByteArray &contenuto) {
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return Fallita(file.errorString());
    }
    if (!ScriviTutto(file, contenuto)) {
        return Fallita(file.errorString());
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        return Fallita(file.errorString());
    }
    return EsitoScrittura{true, {}};
}

} // namespace

EsitoScrittura ScriviFileAtomico(const QString &percorso, const QByteArray &contenuto) {
    const QFileInfo destinazione(percorso);
    if (destinazione.exists() && !destinazione.isFile() && !destinazione.isDir()) {
        return ScriviDiretto(percorso, contenuto);
    }
    QSaveFile file(percorso);
    // Unbuffered, so that a full disk fails the write itself: a buffered
    // write would only fail in the flush inside commit(), which QSaveFile
    // does not count, and commit() would rename a short file into place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return Fallita(file.errorString());
    }
    if (!ScriviTutto(file, contenuto)) {
        const QString errore = file.errorString();
        file.cancelWriting();
        return Fallita(errore);
    }
    if (!file.commit()) {
        return Fallita(file.errorString());
    }
    return EsitoScrittura{true, {}};
}

} // namespace Brivona
