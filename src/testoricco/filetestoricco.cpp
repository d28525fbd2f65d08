#include "testoricco/filetestoricco.h"

#include "formati/scritturaatomica.h"
#include "testoricco/rtf.h"

#include <QFile>
#include <QFileInfo>
#include <QTextEdit>

#include <cerrno>

namespace Brivona {

EsitoFile CaricaFileRtf(QTextEdit &casella, const QString &percorso) {
    const QFileInfo info(percorso);
    QFile file(percorso);
    // A device or a pipe may never end: only an ordinary file is read.
    if (info.exists() && !info.isFile()) {
        return Errore::Io(percorso, qt_error_string(info.isDir() ? EISDIR : ENOTSUP));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return Errore::Io(percorso, file.errorString());
    }
    if (file.size() > DimensioneMassimaFile) {
        return Errore::Io(percorso, qt_error_string(EFBIG));
    }
    QByteArray dati = file.read(DimensioneMassimaFile + 1);
    if (file.error() != QFileDevice::NoError) {
        return Errore::Io(percorso, file.errorString());
    }
    if (dati.size() > DimensioneMassimaFile) {
        return Errore::Io(percorso, qt_error_string(EFBIG));
    }
    // An HTML file's style sheets and images come from its own folder only.
    const QString rifiuto = CaricaTestoRicco(casella, dati, info.absolutePath());
    if (!rifiuto.isEmpty()) {
        return Errore::Rifiuto(rifiuto, percorso);
    }
    return EsitoFile{};
}

EsitoFile SalvaFileRtf(const QTextEdit &casella, const QString &percorso) {
    return ScriviFileAtomico(percorso, ScriviRtf(*casella.document()));
}

} // namespace Brivona
