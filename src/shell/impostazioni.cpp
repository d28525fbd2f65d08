#include "shell/impostazioni.h"

#include "shell/frmmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace Brivona {

namespace {

// Far above any settings file the program writes.
constexpr qint64 DimensioneMassima = 16 * 1024 * 1024;

EsitoScrittura Fallita(const QString &percorso, int codice) {
    return Errore::Io(percorso, TestoErroreScrittura(percorso, codice));
}

// The file's bytes; empty when there is none yet. A name that is not a
// regular file is never opened: a FIFO would block the read until someone
// writes to it, and opening some devices already acts on them.
std::optional<QByteArray> LeggiEsistente(const QString &percorso, int &codice) {
    const QByteArray nome = QFile::encodeName(percorso);
    struct stat st {};
    if (::stat(nome.constData(), &st) != 0) {
        if (errno == ENOENT) {
            return QByteArray();
        }
        codice = errno;
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        codice = ErroreNonFileRegolare;
        return std::nullopt;
    }
    // O_NONBLOCK: a FIFO put in its place since the check still cannot block.
    const int fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        codice = errno;
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        codice = EIO;
        return std::nullopt;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        codice = ErroreNonFileRegolare;
        return std::nullopt;
    }
    if (st.st_size > DimensioneMassima) {
        codice = EFBIG;
        return std::nullopt;
    }
    QByteArray dati = file.read(DimensioneMassima + 1);
    if (file.error() != QFileDevice::NoError) {
        codice = EIO;
        return std::nullopt;
    }
    return dati;
}

} // namespace

QString PercorsoImpostazioni() {
    // QSettings reads its files as soon as it is made, so the settings'
    // own object cannot be asked. One for a name that no file carries tells
    // the configuration folder (QSettings::setPath included), and the
    // settings file is <folder>/<organisation>/<application>.conf.
    const QSettings sonda(QSettings::NativeFormat, QSettings::UserScope,
                          QStringLiteral("Brivona-percorso-delle-impostazioni"));
    const QString applicazione = QString::fromLatin1(kApplicazioneImpostazioni);
    return QFileInfo(sonda.fileName())
        .dir()
        .filePath(applicazione + QLatin1Char('/') + applicazione + QStringLiteral(".conf"));
}

EsitoScrittura ScriviImpostazioni(const QString &gruppo, const QList<QPair<QString, QString>> &valori) {
    const QString percorso = PercorsoImpostazioni();
    int codice = 0;
    const std::optional<QByteArray> esistente = LeggiEsistente(percorso, codice);
    if (!esistente) {
        return Fallita(percorso, codice);
    }
    // QSettings merges the keys into the text in a private copy; the one
    // writer then puts the result in place.
    QTemporaryDir lavoro;
    if (!lavoro.isValid()) {
        return Fallita(lavoro.path(), EIO);
    }
    const QString copia = lavoro.filePath(QStringLiteral("impostazioni.conf"));
    {
        QFile file(copia);
        if (!file.open(QIODevice::WriteOnly) || file.write(*esistente) != esistente->size() ||
            !file.flush()) {
            return Fallita(copia, EIO);
        }
    }
    QByteArray testo;
    {
        QSettings impostazioni(copia, QSettings::IniFormat);
        impostazioni.beginGroup(gruppo);
        for (const auto &[chiave, valore] : valori) {
            impostazioni.setValue(chiave, valore);
        }
        impostazioni.endGroup();
        impostazioni.sync();
        // A FormatError only says that some bytes of the old text were no
        // settings: the keys are written all the same.
        if (impostazioni.status() == QSettings::AccessError) {
            return Fallita(copia, EIO);
        }
        QFile file(copia);
        if (!file.open(QIODevice::ReadOnly)) {
            return Fallita(copia, EIO);
        }
        testo = file.readAll();
    }
    // The folder is made as QSettings makes it; a missing or faulty one
    // fails the write below.
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    return ScriviFileAtomico(percorso, testo, Bersaglio::SoloFileRegolare);
}

} // namespace Brivona
