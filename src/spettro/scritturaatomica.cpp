#include "spettro/scritturaatomica.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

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

// True for "/proc/<this process>/fd" and "/proc/<this process>/task/<n>/fd",
// the folders whose entries are this process's open descriptors.
bool CartellaDescrittori(const QByteArray &cartella) {
    const QByteArray proprio = "/proc/" + QByteArray::number(::getpid());
    if (!cartella.startsWith(proprio + '/') || !cartella.endsWith("/fd")) {
        return false;
    }
    const QByteArray mezzo = cartella.mid(proprio.size(), cartella.size() - proprio.size() - 3);
    if (mezzo.isEmpty()) {
        return true;
    }
    bool numero = false;
    return mezzo.startsWith("/task/") && (mezzo.mid(6).toUInt(&numero), numero);
}

// The open descriptor the name stands for (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N, and links to them), if any. Such a name is not a file to
// replace: reopening it would start a new, truncating open of what the
// descriptor reaches (a redirected log) instead of writing where it stands.
std::optional<int> DescrittoreNominato(const QByteArray &nome) {
    QByteArray percorso = nome;
    // As many links as the system follows in one name.
    for (int salti = 0; salti < 40; ++salti) {
        const qsizetype barra = percorso.lastIndexOf('/');
        const QByteArray cartella = barra < 0    ? QByteArray(".")
                                    : barra == 0 ? QByteArray("/")
                                                 : percorso.left(barra);
        const QByteArray foglia = percorso.mid(barra + 1);
        char risolta[PATH_MAX];
        if (::realpath(cartella.constData(), risolta) == nullptr) {
            return std::nullopt;
        }
        bool numero = false;
        const int fd = foglia.toInt(&numero);
        if (CartellaDescrittori(QByteArray(risolta)) && numero && fd >= 0) {
            return fd;
        }
        struct stat st {};
        if (::lstat(percorso.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return std::nullopt;
        }
        QByteArray bersaglio(PATH_MAX, '\0');
        const ssize_t n = ::readlink(percorso.constData(), bersaglio.data(), bersaglio.size());
        if (n <= 0 || n >= bersaglio.size()) {
            return std::nullopt;
        }
        bersaglio.truncate(n);
        percorso = bersaglio.startsWith('/') ? bersaglio : QByteArray(risolta) + '/' + bersaglio;
    }
    return std::nullopt;
}

// The bytes go where the descriptor stands (at its end, when it was opened
// for appending), as a shell's own redirections do.
EsitoScrittura ScriviNelDescrittore(int fd, const QByteArray &contenuto) {
    const int flag = ::fcntl(fd, F_GETFL);
    if (flag < 0) {
        return Fallita(qt_error_string(errno));
    }
    if ((flag & O_ACCMODE) == O_RDONLY) {
        return Fallita(qt_error_string(EBADF));
    }
    qsizetype scritti = 0;
    while (scritti < contenuto.size()) {
        const ssize_t n =
            ::write(fd, contenuto.constData() + scritti, std::size_t(contenuto.size() - scritti));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return Fallita(qt_error_string(n < 0 ? errno : EIO));
        }
        scritti += n;
    }
    return EsitoScrittura{true, {}};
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

EsitoScrittura ScriviFileAtomico(const QString &percorso, const QByteArray &contenuto, Bersaglio bersaglio) {
    const QByteArray nome = QFile::encodeName(percorso);
    const auto fd = DescrittoreNominato(nome);
    struct stat st {};
    const bool speciale =
        fd || (::stat(nome.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode));
    if (speciale && bersaglio == Bersaglio::SoloFileRegolare) {
        return Fallita(QStringLiteral("non è un file regolare"));
    }
    if (fd) {
        return ScriviNelDescrittore(*fd, contenuto);
    }
    if (speciale) {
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
