#include "spettro/scritturaatomica.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace Brivona {

namespace {

EsitoScrittura Fallita(const QString &errore) {
    return EsitoScrittura{false, errore, {}};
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
    return EsitoScrittura{true, {}, {}};
}

} // namespace

// One target made ready by Prepara: a descriptor checked, a device or pipe
// opened, or the new bytes of a replaced file written to its temporary file.
struct ScritturaInsieme::Preparato {
    enum class Tipo { Descrittore, Diretto, Sostituzione };
    Tipo tipo = Tipo::Sostituzione;
    QString percorso;
    QByteArray contenuto;
    int descrittore = -1;
    std::unique_ptr<QFile> diretto;
    std::unique_ptr<QSaveFile> sostituzione;
};

ScritturaInsieme::ScritturaInsieme() = default;

ScritturaInsieme::~ScritturaInsieme() {
    for (const auto &p : m_file) {
        if (p->sostituzione) {
            p->sostituzione->cancelWriting();
        }
    }
}

EsitoScrittura ScritturaInsieme::Prepara(const QList<FileDaScrivere> &file, Bersaglio bersaglio) {
    for (const FileDaScrivere &f : file) {
        EsitoScrittura esito = PreparaUno(f, bersaglio);
        if (!esito.ok) {
            esito.percorso = f.percorso;
            return esito;
        }
    }
    return EsitoScrittura{true, {}, {}};
}

EsitoScrittura ScritturaInsieme::PreparaUno(const FileDaScrivere &file, Bersaglio bersaglio) {
    auto p = std::make_unique<Preparato>();
    p->percorso = file.percorso;
    p->contenuto = file.contenuto;
    const QByteArray nome = QFile::encodeName(file.percorso);
    const auto fd = DescrittoreNominato(nome);
    struct stat st {};
    const bool speciale =
        fd || (::stat(nome.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode));
    if (speciale && bersaglio == Bersaglio::SoloFileRegolare) {
        return Fallita(QStringLiteral("non è un file regolare"));
    }
    if (fd) {
        const int flag = ::fcntl(*fd, F_GETFL);
        if (flag < 0) {
            return Fallita(qt_error_string(errno));
        }
        if ((flag & O_ACCMODE) == O_RDONLY) {
            return Fallita(qt_error_string(EBADF));
        }
        p->tipo = Preparato::Tipo::Descrittore;
        p->descrittore = *fd;
    } else if (speciale) {
        // A device or a pipe named as the target (a FIFO, /dev/null) cannot
        // be replaced atomically, and replacing it would destroy the node:
        // its bytes go straight to it.
        p->tipo = Preparato::Tipo::Diretto;
        p->diretto = std::make_unique<QFile>(file.percorso);
        if (!p->diretto->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return Fallita(p->diretto->errorString());
        }
    } else {
        p->sostituzione = std::make_unique<QSaveFile>(file.percorso);
        QSaveFile &s = *p->sostituzione;
        // Unbuffered, so that a full disk fails the write itself: a buffered
        // write would only fail in the flush inside commit(), which QSaveFile
        // does not count, and commit() would rename a short file into place.
        if (!s.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return Fallita(s.errorString());
        }
        if (!ScriviTutto(s, file.contenuto)) {
            const QString errore = s.errorString();
            s.cancelWriting();
            p->sostituzione.reset();
            return Fallita(errore);
        }
        p->contenuto.clear();
    }
    m_file.push_back(std::move(p));
    return EsitoScrittura{true, {}, {}};
}

EsitoScrittura ScritturaInsieme::Conferma() {
    // What cannot be taken back goes first: once a descriptor or a device
    // has refused its bytes, no file has been replaced yet.
    for (const auto &p : m_file) {
        EsitoScrittura esito{true, {}, {}};
        if (p->tipo == Preparato::Tipo::Descrittore) {
            esito = ScriviNelDescrittore(p->descrittore, p->contenuto);
        } else if (p->tipo == Preparato::Tipo::Diretto) {
            if (!ScriviTutto(*p->diretto, p->contenuto)) {
                esito = Fallita(p->diretto->errorString());
            } else {
                p->diretto->close();
                if (p->diretto->error() != QFileDevice::NoError) {
                    esito = Fallita(p->diretto->errorString());
                }
            }
        }
        if (!esito.ok) {
            esito.percorso = p->percorso;
            return esito;
        }
    }
    for (const auto &p : m_file) {
        if (p->sostituzione && !p->sostituzione->commit()) {
            return EsitoScrittura{false, p->sostituzione->errorString(), p->percorso};
        }
    }
    m_file.clear();
    return EsitoScrittura{true, {}, {}};
}

EsitoScrittura ScriviFileAtomico(const QString &percorso, const QByteArray &contenuto, Bersaglio bersaglio) {
    ScritturaInsieme scrittura;
    const EsitoScrittura preparato = scrittura.Prepara({FileDaScrivere{percorso, contenuto}}, bersaglio);
    return preparato.ok ? scrittura.Conferma() : preparato;
}

} // namespace Brivona
