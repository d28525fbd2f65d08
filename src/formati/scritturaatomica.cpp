#include "formati/scritturaatomica.h"

#include "formati/nomifile.h"
#include "numtext/erroresistema.h"

#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace Brivona {

int ScriviTutto(int fd, const char *dati, qsizetype dimensione) {
    qsizetype scritti = 0;
    while (scritti < dimensione) {
        const ssize_t n = ::write(fd, dati + scritti, std::size_t(dimensione - scritti));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : EIO;
        }
        scritti += n;
    }
    return 0;
}

namespace {

constexpr int NonRegolare = ErroreNonFileRegolare;

// As many links as the system follows in one name.
constexpr int MassimoCollegamenti = 40;

// A writer's own words where the common ones would mislead (a file to be
// written does not exist yet: its folder is what is missing); the rest as
// every file message says them.
QString Causa(int codice) {
    switch (codice) {
    case NonRegolare:
        return QStringLiteral("non è un file regolare");
    case ENOENT:
        return QStringLiteral("la cartella non esiste");
    case EBADF:
        return QStringLiteral("il descrittore non è aperto in scrittura");
    case ErroreNomeVuoto:
        return QStringLiteral("il nome del file è vuoto");
    default:
        return TestoErroreSistema(codice);
    }
}

EsitoScrittura Fallita(const QString &percorso, int codice) {
    return Errore::Io(percorso, TestoErroreScrittura(percorso, codice));
}

EsitoScrittura Riuscita() {
    return EsitoScrittura{};
}

int ScriviTutto(int fd, const QByteArray &contenuto) {
    return Brivona::ScriviTutto(fd, contenuto.constData(), contenuto.size());
}

// The folder part of a name and its last part ("." and the name itself for
// a bare name).
std::pair<QByteArray, QByteArray> Dividi(const QByteArray &nome) {
    const qsizetype barra = nome.lastIndexOf('/');
    if (barra < 0) {
        return {QByteArray("."), nome};
    }
    return {barra == 0 ? QByteArray("/") : nome.left(barra), nome.mid(barra + 1)};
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

// The target of a link, read relative to the link's own folder.
std::optional<QByteArray> LeggiCollegamento(const QByteArray &nome, const QByteArray &cartella) {
    QByteArray bersaglio(PATH_MAX, '\0');
    const ssize_t n = ::readlink(nome.constData(), bersaglio.data(), std::size_t(bersaglio.size()));
    if (n <= 0 || n >= bersaglio.size()) {
        return std::nullopt;
    }
    bersaglio.truncate(n);
    return bersaglio.startsWith('/') ? bersaglio : cartella + '/' + bersaglio;
}

// The open descriptor the name stands for (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N, and links to them), if any. Such a name is not a file to
// replace: reopening it would start a new, truncating open of what the
// descriptor reaches (a redirected log) instead of writing where it stands.
std::optional<int> DescrittoreNominato(const QByteArray &nome) {
    QByteArray percorso = nome;
    for (int salti = 0; salti < MassimoCollegamenti; ++salti) {
        const auto [cartella, foglia] = Dividi(percorso);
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
        const auto bersaglio = LeggiCollegamento(percorso, QByteArray(risolta));
        if (!bersaglio) {
            return std::nullopt;
        }
        percorso = *bersaglio;
    }
    return std::nullopt;
}

// The file a write through the name reaches: the links of its last part
// followed, as QSaveFile and an ordinary open do. A link to nothing yet
// gives its target, which the write then makes.
int SeguiCollegamenti(QByteArray &nome) {
    for (int salti = 0; salti < MassimoCollegamenti; ++salti) {
        struct stat st {};
        if (::lstat(nome.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            // Any other failure comes back, with its own reason, from the
            // folder's open that follows.
            return 0;
        }
        const auto bersaglio = LeggiCollegamento(nome, Dividi(nome).first);
        if (!bersaglio) {
            return errno != 0 ? errno : EINVAL;
        }
        nome = *bersaglio;
    }
    return ELOOP;
}

// The named temporary files that exist at this moment, for a signal handler
// to remove: a list that the handler only walks, changed with the signals
// that remove it blocked, so the handler never meets it half-changed.
struct Registrato {
    char *percorso = nullptr;
    Registrato *successivo = nullptr;
    Registrato *precedente = nullptr;
};

std::atomic<Registrato *> Registrati{nullptr};
std::mutex MutexRegistrati;

constexpr int SegnaliPulizia[] = {SIGINT, SIGTERM, SIGHUP};

// Blocks the cleanup signals in this thread for its lifetime.
class SegnaliBloccati {
public:
    SegnaliBloccati() {
        sigset_t insieme;
        sigemptyset(&insieme);
        for (const int segnale : SegnaliPulizia) {
            sigaddset(&insieme, segnale);
        }
        pthread_sigmask(SIG_BLOCK, &insieme, &m_prima);
    }
    ~SegnaliBloccati() { pthread_sigmask(SIG_SETMASK, &m_prima, nullptr); }
    SegnaliBloccati(const SegnaliBloccati &) = delete;
    SegnaliBloccati &operator=(const SegnaliBloccati &) = delete;

private:
    sigset_t m_prima;
};

// Called with the signals blocked.
Registrato *Registra(const QByteArray &percorso) {
    auto *r = new Registrato;
    r->percorso = new char[std::size_t(percorso.size()) + 1];
    std::memcpy(r->percorso, percorso.constData(), std::size_t(percorso.size()) + 1);
    const std::lock_guard<std::mutex> blocco(MutexRegistrati);
    r->successivo = Registrati.load();
    if (r->successivo != nullptr) {
        r->successivo->precedente = r;
    }
    Registrati.store(r);
    return r;
}

void Cancella(Registrato *r) {
    if (r == nullptr) {
        return;
    }
    {
        const SegnaliBloccati bloccati;
        const std::lock_guard<std::mutex> blocco(MutexRegistrati);
        if (r->precedente != nullptr) {
            r->precedente->successivo = r->successivo;
        } else {
            Registrati.store(r->successivo);
        }
        if (r->successivo != nullptr) {
            r->successivo->precedente = r->precedente;
        }
    }
    delete[] r->percorso;
    delete r;
}

// The replaced files a job has prepared, kept in an unnamed temporary file
// rather than in memory, so that a batch of any size holds a few bytes per
// file in neither memory nor descriptors. One record per file: five 32-bit
// lengths (the record, the name as given, the folder, the temporary name,
// the target's name), the name as given (UTF-16), then "folder/temporary"
// ending in NUL, then the target's name: a signal handler unlinks the
// temporary file straight from the bytes it reads back.
constexpr int RegistriMassimi = 8;
std::atomic<int> RegistriFd[RegistriMassimi] = {-1, -1, -1, -1, -1, -1, -1, -1};
std::atomic<off_t> RegistriFine[RegistriMassimi] = {};

struct VoceRegistro {
    QString percorso;
    QByteArray temporaneo; // folder/temporary
    QByteArray bersaglio;  // folder/target
};

constexpr std::size_t TestataRegistro = 5 * sizeof(std::uint32_t);

} // namespace

// An unnamed temporary file in TMPDIR, else in /tmp (named for an instant
// where the file system has no unnamed files); -1 with errno.
int ApriTemporaneoAnonimo() {
    const char *tmp = std::getenv("TMPDIR");
    QList<QByteArray> cartelle;
    if (tmp != nullptr && *tmp != '\0') {
        cartelle << QByteArray(tmp);
    }
    cartelle << QByteArray("/tmp");
    int codice = ENOENT;
    for (const QByteArray &cartella : cartelle) {
        int fd = ::open(cartella.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd < 0) {
            QByteArray modello = cartella + "/.brivona-XXXXXX";
            fd = ::mkostemp(modello.data(), O_CLOEXEC);
            if (fd >= 0) {
                ::unlink(modello.constData());
            }
        }
        if (fd >= 0) {
            return fd;
        }
        codice = errno;
    }
    errno = codice;
    return -1;
}

namespace {

class RegistroSuDisco {
public:
    RegistroSuDisco() = default;
    ~RegistroSuDisco() {
        Rimuovi();
        if (m_fd >= 0) {
            const SegnaliBloccati bloccati;
            RegistriFd[m_posto].store(-1);
            ::close(m_fd);
        }
    }
    RegistroSuDisco(const RegistroSuDisco &) = delete;
    RegistroSuDisco &operator=(const RegistroSuDisco &) = delete;

    // False when no file can be had (the caller keeps the entry in memory).
    bool Aggiungi(const QString &percorso, const QByteArray &cartella, const QByteArray &temporaneo,
                  const QByteArray &foglia) {
        if (m_fd < 0 && !Apri()) {
            return false;
        }
        const QByteArray p(reinterpret_cast<const char *>(percorso.utf16()), percorso.size() * 2);
        const QByteArray t = cartella + '/' + temporaneo + '\0';
        const QByteArray f = cartella + '/' + foglia;
        const std::uint32_t lunghezze[5] = {
            std::uint32_t(TestataRegistro + std::size_t(p.size() + t.size() + f.size())),
            std::uint32_t(p.size()), std::uint32_t(t.size()), std::uint32_t(f.size()), 0};
        QByteArray record(reinterpret_cast<const char *>(lunghezze), sizeof lunghezze);
        record += p + t + f;
        if (::pwrite(m_fd, record.constData(), std::size_t(record.size()), m_fine) != record.size()) {
            return false;
        }
        m_fine += record.size();
        RegistriFine[m_posto].store(m_fine);
        return true;
    }
    bool Vuoto() const noexcept { return m_fine == 0; }

    // Each entry in order; stops when f returns false.
    template <typename F> void PerOgni(F f) const {
        off_t dove = 0;
        while (dove < m_fine) {
            std::uint32_t l[5];
            if (::pread(m_fd, l, sizeof l, dove) != ssize_t(sizeof l)) {
                return;
            }
            QByteArray resto(qsizetype(l[0] - TestataRegistro), Qt::Uninitialized);
            if (::pread(m_fd, resto.data(), std::size_t(resto.size()), dove + off_t(sizeof l)) !=
                resto.size()) {
                return;
            }
            VoceRegistro v;
            v.percorso = QString(reinterpret_cast<const QChar *>(resto.constData()), qsizetype(l[1] / 2));
            v.temporaneo = resto.mid(l[1], l[2] - 1);
            v.bersaglio = resto.mid(l[1] + l[2], l[3]);
            dove += off_t(l[0]);
            if (!f(v)) {
                return;
            }
        }
    }

    // Every temporary file still there removed, and the list emptied.
    void Rimuovi() {
        if (m_fd < 0) {
            return;
        }
        PerOgni([](const VoceRegistro &v) {
            ::unlink(v.temporaneo.constData());
            return true;
        });
        Svuota();
    }
    void Svuota() {
        const SegnaliBloccati bloccati;
        m_fine = 0;
        RegistriFine[m_posto].store(0);
    }

private:
    bool Apri() {
        const SegnaliBloccati bloccati;
        const std::lock_guard<std::mutex> blocco(MutexRegistrati);
        for (int i = 0; i < RegistriMassimi; ++i) {
            if (RegistriFd[i].load() < 0) {
                m_fd = ApriTemporaneoAnonimo();
                if (m_fd < 0) {
                    return false;
                }
                m_posto = i;
                RegistriFine[i].store(0);
                RegistriFd[i].store(m_fd);
                return true;
            }
        }
        return false;
    }

    int m_fd = -1;
    int m_posto = 0;
    off_t m_fine = 0;
};

extern "C" void PuliziaAlSegnale(int segnale) {
    const int salvato = errno;
    for (Registrato *r = Registrati.load(); r != nullptr; r = r->successivo) {
        ::unlink(r->percorso);
    }
    // The prepared files kept on disk: read back with pread, unlinked from
    // the record's own bytes.
    for (int i = 0; i < RegistriMassimi; ++i) {
        const int fd = RegistriFd[i].load();
        const off_t fine = RegistriFine[i].load();
        off_t dove = 0;
        while (fd >= 0 && dove < fine) {
            std::uint32_t l[5];
            if (::pread(fd, l, sizeof l, dove) != ssize_t(sizeof l) || l[0] < TestataRegistro) {
                break;
            }
            char nome[2 * PATH_MAX + 2];
            if (l[2] <= sizeof nome &&
                ::pread(fd, nome, l[2], dove + off_t(sizeof l) + off_t(l[1])) == ssize_t(l[2]) && l[2] > 0 &&
                nome[l[2] - 1] == '\0') {
                ::unlink(nome);
            }
            dove += off_t(l[0]);
        }
    }
    // Then the signal's own end, as if no handler had been there.
    struct sigaction predefinita {};
    predefinita.sa_handler = SIG_DFL;
    sigemptyset(&predefinita.sa_mask);
    ::sigaction(segnale, &predefinita, nullptr);
    sigset_t insieme;
    sigemptyset(&insieme);
    sigaddset(&insieme, segnale);
    pthread_sigmask(SIG_UNBLOCK, &insieme, nullptr);
    ::raise(segnale);
    errno = salvato;
}

// A short name of our own for the temporary file, whatever the length of
// the target's name: it always fits the folder's name limit.
QByteArray NomeTemporaneo() {
    static constexpr char cifre[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray nome(".brivona-");
    for (int i = 0; i < 8; ++i) {
        nome += cifre[QRandomGenerator::global()->bounded(int(sizeof(cifre) - 1))];
    }
    return nome;
}

} // namespace

QString TestoErroreScrittura(const QString &percorso, int codice) {
    return QStringLiteral("Impossibile scrivere il file '") + percorso + QStringLiteral("': ") +
           Causa(codice) + QLatin1Char('.');
}

// One target made ready by Prepara: a descriptor checked, a device or pipe
// opened, or the new bytes of a replaced file written to its temporary file.
struct ScritturaInsieme::Preparato {
    enum class Tipo { Descrittore, Diretto, InPosto, Sostituzione };

    Preparato() = default;
    Preparato(const Preparato &) = delete;
    Preparato &operator=(const Preparato &) = delete;
    ~Preparato() {
        if (!temporaneo.isEmpty()) {
            ::unlink(PercorsoTemporaneo().constData());
        }
        Cancella(registro);
        ChiudiCartella();
        if ((tipo == Tipo::Diretto || tipo == Tipo::InPosto) && fd >= 0) {
            ::close(fd);
        }
    }

    Tipo tipo = Tipo::Sostituzione;
    QString percorso;               // as given, for the messages
    QByteArray contenuto;           // for a descriptor, a device, a pipe, a file written in place
    int fd = -1;                    // the descriptor (not ours), or what was opened
    int cartella = -1;              // the replaced file's folder
    QByteArray foglia;              // the replaced file's name in it
    QByteArray temporaneo;          // the temporary file's name in it
    QByteArray nomeCartella;        // the folder's name, for after its descriptor is closed
    Registrato *registro = nullptr; // temporaneo, for a signal handler
    bool sincronizzaDopo = false;   // the job syncs the file system before its renames

    QByteArray PercorsoTemporaneo() const { return nomeCartella + '/' + temporaneo; }
    QByteArray PercorsoFoglia() const { return nomeCartella + '/' + foglia; }
    // A batch of any size keeps no descriptor per prepared file: the
    // folder is named again when the file is put in place.
    void ChiudiCartella() {
        if (cartella >= 0) {
            ::close(cartella);
            cartella = -1;
        }
    }
};

namespace {

using Preparato = ScritturaInsieme::Preparato;

// A temporary file with a name, for a file system without unnamed ones.
int CreaConNome(Preparato &p) {
    for (int tentativi = 0; tentativi < 100; ++tentativi) {
        const QByteArray nome = NomeTemporaneo();
        const SegnaliBloccati bloccati;
        const int fd = ::openat(p.cartella, nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            p.temporaneo = nome;
            p.registro = Registra(p.PercorsoTemporaneo());
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    return -1;
}

// Gives the unnamed temporary file its name in the folder.
int Collega(int fd, Preparato &p) {
    char proprio[64];
    std::snprintf(proprio, sizeof(proprio), "/proc/self/fd/%d", fd);
    for (int tentativi = 0; tentativi < 100; ++tentativi) {
        const QByteArray nome = NomeTemporaneo();
        const SegnaliBloccati bloccati;
        if (::linkat(AT_FDCWD, proprio, p.cartella, nome.constData(), AT_SYMLINK_FOLLOW) == 0) {
            p.temporaneo = nome;
            p.registro = Registra(p.PercorsoTemporaneo());
            return 0;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

// The new bytes in a temporary file beside the target, with the old file's
// mode bits; on success it has a name (p.temporaneo) for Conferma to rename.
// An unnamed file (O_TMPFILE) is named only once it is whole, so that a
// process stopped half-way leaves nothing behind.
int ScriviTemporaneo(Preparato &p, const QByteArray &contenuto, const struct stat *vecchio, bool anonimo) {
    int fd = -1;
    if (anonimo) {
        fd = ::openat(p.cartella, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                return errno;
            }
            return ScriviTemporaneo(p, contenuto, vecchio, false);
        }
    } else {
        fd = CreaConNome(p);
        if (fd < 0) {
            return errno;
        }
    }
    int codice = ScriviTutto(fd, contenuto);
    // As QSaveFile does: on the disk before it takes the old file's place.
    if (codice == 0 && !p.sincronizzaDopo && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        codice = errno;
    }
    if (codice == 0 && vecchio != nullptr) {
        // The old owner and group where this process may give them (root
        // may; a user may give a group of theirs), then the mode bits, which
        // a change of owner would clear of set-user-ID and set-group-ID.
        if (::fchown(fd, vecchio->st_uid, vecchio->st_gid) != 0) {
            [[maybe_unused]] const int gruppo = ::fchown(fd, uid_t(-1), vecchio->st_gid);
        }
        ::fchmod(fd, vecchio->st_mode & 07777);
    }
    if (codice == 0 && anonimo) {
        codice = Collega(fd, p);
        if (codice == ENOENT || codice == EPERM) {
            // No /proc to name it through: a named file instead.
            ::close(fd);
            return ScriviTemporaneo(p, contenuto, vecchio, false);
        }
    }
    if (::close(fd) != 0 && codice == 0 && errno != EINTR) {
        codice = errno;
    }
    return codice;
}

// True when the file carries an access ACL, which a new file in its place
// would not have.
bool HaAcl(const QByteArray &nome) {
    return ::lgetxattr(nome.constData(), "system.posix_acl_access", nullptr, 0) >= 0;
}

// The file opened to be written over where it is, and the room for the new
// bytes taken beforehand: a full disk or a file size limit then fails here,
// with the old bytes untouched, instead of half-way through the write.
int PreparaInPosto(Preparato &p, const QByteArray &contenuto) {
    p.tipo = Preparato::Tipo::InPosto;
    p.fd = ::openat(p.cartella, p.foglia.constData(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (p.fd < 0) {
        return errno;
    }
    rlimit limite{};
    if (::getrlimit(RLIMIT_FSIZE, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY &&
        rlim_t(contenuto.size()) > limite.rlim_cur) {
        return EFBIG;
    }
    if (!contenuto.isEmpty() && ::fallocate(p.fd, FALLOC_FL_KEEP_SIZE, 0, off_t(contenuto.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        return errno;
    }
    p.contenuto = contenuto;
    return 0;
}

int ScriviInPosto(Preparato &p) {
    qsizetype scritti = 0;
    while (scritti < p.contenuto.size()) {
        const ssize_t n = ::pwrite(p.fd, p.contenuto.constData() + scritti,
                                   std::size_t(p.contenuto.size() - scritti), off_t(scritti));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : EIO;
        }
        scritti += n;
    }
    if (::ftruncate(p.fd, off_t(p.contenuto.size())) != 0) {
        return errno;
    }
    if (::fsync(p.fd) != 0 && errno != EINVAL) {
        return errno;
    }
    const int fd = p.fd;
    p.fd = -1;
    return ::close(fd) != 0 && errno != EINTR ? errno : 0;
}

int PreparaSostituzione(Preparato &p, const QByteArray &nome, const QByteArray &contenuto) {
    QByteArray reale = nome;
    if (const int codice = SeguiCollegamenti(reale)) {
        return codice;
    }
    const auto [cartella, foglia] = Dividi(reale);
    if (foglia.isEmpty() || foglia == "." || foglia == "..") {
        // "cartella/" names a folder: one that is there is a folder, not a
        // file to write; one that is not is a missing folder.
        struct stat st {};
        if (::stat(reale.constData(), &st) != 0) {
            return errno;
        }
        return S_ISDIR(st.st_mode) ? EISDIR : ENOTDIR;
    }
    p.cartella = ::open(cartella.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (p.cartella < 0) {
        return errno;
    }
    p.nomeCartella = cartella;
    p.foglia = foglia;
    struct stat vecchio {};
    const bool esiste = ::fstatat(p.cartella, foglia.constData(), &vecchio, AT_SYMLINK_NOFOLLOW) == 0;
    if (!esiste && errno != ENOENT) {
        return errno; // a name too long for the folder, a folder that may not be searched
    }
    if (esiste && S_ISDIR(vecchio.st_mode)) {
        return EISDIR;
    }
    const bool regolare = esiste && S_ISREG(vecchio.st_mode);
    // A file with another name (a hard link) or an ACL is written where it
    // is: a new file in its place would part it from its other names and
    // lose the ACL.
    if (regolare && (vecchio.st_nlink > 1 || HaAcl(reale))) {
        return PreparaInPosto(p, contenuto);
    }
    const int codice = ScriviTemporaneo(p, contenuto, esiste ? &vecchio : nullptr, true);
    if ((codice == EACCES || codice == EPERM) && regolare) {
        // A folder the user may not change, with a file they may write: the
        // system allows the write, so the writer does it, in place.
        return PreparaInPosto(p, contenuto);
    }
    p.ChiudiCartella();
    return codice;
}

} // namespace

class ScritturaInsieme::Registro : public RegistroSuDisco {};

ScritturaInsieme::ScritturaInsieme() = default;

ScritturaInsieme::~ScritturaInsieme() = default;

EsitoScrittura ScritturaInsieme::Prepara(const QList<FileDaScrivere> &file, Bersaglio bersaglio) {
    for (const FileDaScrivere &f : file) {
        const EsitoScrittura esito = PreparaUno(f, bersaglio);
        if (!esito.ok()) {
            return esito;
        }
    }
    return Riuscita();
}

EsitoScrittura ScritturaInsieme::PreparaUno(const FileDaScrivere &file, Bersaglio bersaglio) {
    auto p = std::make_unique<Preparato>();
    p->percorso = file.percorso;
    const QByteArray nome = ByteNomeFile(file.percorso);
    if (nome.isEmpty()) {
        return Fallita(file.percorso, ErroreNomeVuoto);
    }
    const auto fd = DescrittoreNominato(nome);
    struct stat st {};
    const bool speciale =
        fd || (::stat(nome.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode));
    // A socket takes no bytes through an open, and is no file to replace.
    if (speciale && (bersaglio == Bersaglio::SoloFileRegolare || (!fd && S_ISSOCK(st.st_mode)))) {
        return Fallita(file.percorso, NonRegolare);
    }
    if (fd) {
        const int flag = ::fcntl(*fd, F_GETFL);
        if (flag < 0) {
            return Fallita(file.percorso, errno);
        }
        if ((flag & O_ACCMODE) == O_RDONLY) {
            return Fallita(file.percorso, EBADF);
        }
        p->tipo = Preparato::Tipo::Descrittore;
        p->fd = *fd;
        p->contenuto = file.contenuto;
    } else if (speciale) {
        // A device or a pipe named as the target (a FIFO, /dev/null) cannot
        // be replaced atomically, and replacing it would destroy the node:
        // its bytes go straight to it.
        p->tipo = Preparato::Tipo::Diretto;
        p->fd = ::open(nome.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (p->fd < 0) {
            return Fallita(file.percorso, errno);
        }
        p->contenuto = file.contenuto;
    } else {
        p->sincronizzaDopo = m_sincronizzaAllaFine;
        if (const int codice = PreparaSostituzione(*p, nome, file.contenuto)) {
            return Fallita(file.percorso, codice);
        }
    }
    if (p->tipo == Preparato::Tipo::Sostituzione && p->sincronizzaDopo &&
        !m_cartelleDaSincronizzare.contains(p->nomeCartella)) {
        m_cartelleDaSincronizzare.append(p->nomeCartella);
    }
    if (p->tipo == Preparato::Tipo::Sostituzione) {
        // On the disk list first, then off the one in memory: a signal
        // between the two finds the file on at least one.
        if (!m_registro) {
            m_registro = std::make_unique<Registro>();
        }
        if (m_registro->Aggiungi(p->percorso, p->nomeCartella, p->temporaneo, p->foglia)) {
            Cancella(p->registro);
            p->registro = nullptr;
            p->temporaneo.clear();
            return Riuscita();
        }
    }
    m_file.push_back(std::move(p));
    return Riuscita();
}

EsitoScrittura ScritturaInsieme::Conferma() {
    // What cannot be taken back goes first: once a descriptor or a device
    // has refused its bytes, no file has been replaced yet.
    for (const auto &p : m_file) {
        if (p->tipo != Preparato::Tipo::Descrittore && p->tipo != Preparato::Tipo::Diretto) {
            continue;
        }
        int codice = ScriviTutto(p->fd, p->contenuto);
        if (p->tipo == Preparato::Tipo::Diretto) {
            if (::close(p->fd) != 0 && codice == 0 && errno != EINTR) {
                codice = errno;
            }
            p->fd = -1;
        }
        if (codice != 0) {
            return Fallita(p->percorso, codice);
        }
    }
    // Then the files written where they are, whose room was taken
    // beforehand, and last the renames, which replace whole files at once.
    for (const auto &p : m_file) {
        if (p->tipo != Preparato::Tipo::InPosto) {
            continue;
        }
        if (const int codice = ScriviInPosto(*p)) {
            return Fallita(p->percorso, codice);
        }
    }
    // The new files on the disk before any takes an old one's place.
    for (const QByteArray &cartella : std::as_const(m_cartelleDaSincronizzare)) {
        const int fd = ::open(cartella.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int codice = fd < 0 ? errno : ::syncfs(fd) != 0 ? errno : 0;
        if (fd >= 0) {
            ::close(fd);
        }
        if (codice != 0 && codice != EROFS) {
            m_file.clear();
            m_registro.reset();
            return Fallita(QString::fromLocal8Bit(cartella), codice);
        }
    }
    m_cartelleDaSincronizzare.clear();
    // The renames are not cut by a signal half-way: it takes effect after
    // the last, or, if one fails, once the rest are removed.
    {
        const SegnaliBloccati bloccati;
        for (const auto &p : m_file) {
            if (p->tipo != Preparato::Tipo::Sostituzione) {
                continue;
            }
            if (::rename(p->PercorsoTemporaneo().constData(), p->PercorsoFoglia().constData()) != 0) {
                const EsitoScrittura esito = Fallita(p->percorso, errno);
                m_file.clear();
                m_registro.reset();
                return esito;
            }
            p->temporaneo.clear();
        }
        m_file.clear();
        if (m_registro) {
            std::optional<EsitoScrittura> fallita;
            m_registro->PerOgni([&fallita](const VoceRegistro &v) {
                if (::rename(v.temporaneo.constData(), v.bersaglio.constData()) != 0) {
                    fallita = Fallita(v.percorso, errno);
                    return false;
                }
                return true;
            });
            if (fallita) {
                // The rest removed; those already renamed are gone already.
                m_registro.reset();
                return *fallita;
            }
            m_registro->Svuota();
            m_registro.reset();
        }
    }
    return Riuscita();
}

void InstallaPuliziaAlSegnale() {
    for (const int segnale : SegnaliPulizia) {
        struct sigaction azione {};
        azione.sa_handler = PuliziaAlSegnale;
        sigemptyset(&azione.sa_mask);
        for (const int altro : SegnaliPulizia) {
            sigaddset(&azione.sa_mask, altro);
        }
        // No SA_RESTART: a read or write that waits returns, and the
        // handler has already done its work by then.
        ::sigaction(segnale, &azione, nullptr);
    }
}

EsitoScrittura ScriviFileAtomico(const QString &percorso, const QByteArray &contenuto, Bersaglio bersaglio) {
    ScritturaInsieme scrittura;
    const EsitoScrittura preparato = scrittura.Prepara({FileDaScrivere{percorso, contenuto}}, bersaglio);
    return preparato.ok() ? scrittura.Conferma() : preparato;
}

} // namespace Brivona
