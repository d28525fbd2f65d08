// The one writer on real files and descriptors: what it replaces, what it
// writes through, and what it leaves as it was.
#include "formati/nomifile.h"
#include "formati/scritturaatomica.h"
#include "support/cartella.h"
#include "support/file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace Brivona;
using Brivona::Prove::Contenuto;
using Brivona::Prove::LeggiFile;
using Brivona::Prove::NomiInByte;

namespace {

ino_t Inode(const QString &percorso) {
    struct stat st {};
    return ::stat(QFile::encodeName(percorso).constData(), &st) == 0 ? st.st_ino : 0;
}

struct stat Stato(const QString &percorso) {
    struct stat st {};
    ::stat(QFile::encodeName(percorso).constData(), &st);
    return st;
}

// An access ACL as the system stores it: user::rw-, user:1234:r--,
// group::r--, mask::r--, other::---.
QByteArray Acl() {
    QByteArray acl;
    const auto aggiungi = [&acl](quint32 valore, int byte) {
        for (int i = 0; i < byte; ++i) {
            acl += char((valore >> (8 * i)) & 0xffu);
        }
    };
    aggiungi(2, 4); // the format's version
    const quint32 nessuno = 0xffffffffu;
    for (const auto &[tag, permessi, id] :
         {std::tuple{1u, 6u, nessuno}, std::tuple{2u, 4u, 1234u}, std::tuple{4u, 4u, nessuno},
          std::tuple{0x10u, 4u, nessuno}, std::tuple{0x20u, 0u, nessuno}}) {
        aggiungi(tag, 2);
        aggiungi(permessi, 2);
        aggiungi(id, 4);
    }
    return acl;
}

QByteArray LeggiAcl(const QString &percorso) {
    QByteArray acl(256, '\0');
    const ssize_t n = ::getxattr(QFile::encodeName(percorso).constData(), "system.posix_acl_access",
                                 acl.data(), std::size_t(acl.size()));
    return n < 0 ? QByteArray() : acl.left(n);
}

// While it lives, this process acts as an ordinary user: root passes every
// permission check the tests are about.
class UtenteComune {
public:
    explicit UtenteComune(bool attivo = true) : m_root(attivo && ::geteuid() == 0) {
        if (m_root) {
            m_ok = ::seteuid(65534) == 0;
        }
    }
    ~UtenteComune() {
        if (m_root && m_ok) {
            [[maybe_unused]] const int tornato = ::seteuid(0);
        }
    }
    UtenteComune(const UtenteComune &) = delete;
    UtenteComune &operator=(const UtenteComune &) = delete;
    bool ok() const { return !m_root || m_ok; }

private:
    bool m_root;
    bool m_ok = false;
};

// A descriptor of this process, closed with the object.
class Descrittore {
public:
    Descrittore(const QString &percorso, int flag) : m_fd(::open(QFile::encodeName(percorso), flag, 0644)) {}
    ~Descrittore() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descrittore(const Descrittore &) = delete;
    Descrittore &operator=(const Descrittore &) = delete;
    int fd() const { return m_fd; }
    bool Scrivi(const QByteArray &dati) const {
        return ::write(m_fd, dati.constData(), dati.size()) == dati.size();
    }

private:
    int m_fd;
};

} // namespace

class TestScritturaAtomica : public QObject {
    Q_OBJECT
private slots:
    void descrittoreNominato_data();
    void descrittoreNominato();
    void descrittoreNonScrivibile_data();
    void descrittoreNonScrivibile();
    void testiErrore_data();
    void testiErrore();
    void insieme();
    void modoConservato_data();
    void modoConservato();
    void proprietarioConservato();
    void collegamentoFisico_data();
    void collegamentoFisico();
    void inPostoSenzaSpazio_data();
    void inPostoSenzaSpazio();
    void aclConservata();
    void permessi_data();
    void permessi();
    void nomeInByte();
    void nomeLungo_data();
    void nomeLungo();
    void insiemeFallito_data();
    void insiemeFallito();
};

// A name that stands for an open descriptor (%1 is its number) is written
// straight into it: at its offset, or at the end when it was opened for
// appending; the file behind it is the same file afterwards.
void TestScritturaAtomica::descrittoreNominato_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("inCoda");
    QTest::newRow("/proc/self/fd, appending") << "/proc/self/fd/%1" << true;
    QTest::newRow("/proc/self/fd, at its offset") << "/proc/self/fd/%1" << false;
    QTest::newRow("/dev/fd, appending") << "/dev/fd/%1" << true;
    QTest::newRow("/dev/fd, at its offset") << "/dev/fd/%1" << false;
    QTest::newRow("/proc/thread-self/fd") << "/proc/thread-self/fd/%1" << false;
    QTest::newRow("/proc/<pid>/fd") << QStringLiteral("/proc/%1/fd/").arg(::getpid()) + "%1" << true;
    QTest::newRow("/dev/./fd/") << "/dev/./fd/%1" << true;
}

void TestScritturaAtomica::descrittoreNominato() {
    QFETCH(QString, nome);
    QFETCH(bool, inCoda);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("registro"));
    QVERIFY(Prove::ScriviFile(percorso, "KEEP\n"));
    const ino_t inode = Inode(percorso);
    const Descrittore aperto(percorso, O_WRONLY | (inCoda ? O_APPEND : 0));
    QVERIFY(aperto.fd() >= 0);
    // Opened without O_APPEND the offset is 0: the first line is overwritten.
    QVERIFY(aperto.Scrivi("A\n"));
    const EsitoScrittura esito = ScriviFileAtomico(nome.arg(aperto.fd()), "spettro\r\n");
    QVERIFY2(esito.ok(), qPrintable(TestoErrore(esito)));
    QVERIFY(aperto.Scrivi("B\n"));
    QCOMPARE(LeggiFile(percorso),
             inCoda ? QByteArray("KEEP\nA\nspettro\r\nB\n") : QByteArray("A\nspettro\r\nB\n"));
    QCOMPARE(Inode(percorso), inode);
    QCOMPARE(Contenuto(cartella.path()), QStringList{QStringLiteral("registro")});
}

// A descriptor that is not open, or open for reading only, takes nothing and
// nothing is made in its place.
void TestScritturaAtomica::descrittoreNonScrivibile_data() {
    QTest::addColumn<bool>("aperto");
    QTest::newRow("closed") << false;
    QTest::newRow("read only") << true;
}

void TestScritturaAtomica::descrittoreNonScrivibile() {
    QFETCH(bool, aperto);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("letto"));
    QVERIFY(Prove::ScriviFile(percorso, "KEEP\n"));
    const Descrittore lettura(percorso, O_RDONLY);
    QVERIFY(lettura.fd() >= 0);
    int fd = lettura.fd();
    if (!aperto) {
        // A number that was free a moment ago, and is free again.
        fd = ::fcntl(lettura.fd(), F_DUPFD_CLOEXEC, 200);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    const EsitoScrittura esito = ScriviFileAtomico(QStringLiteral("/dev/fd/%1").arg(fd), "spettro\r\n");
    QVERIFY(!esito.ok());
    QVERIFY(!TestoErrore(esito).isEmpty());
    QCOMPARE(LeggiFile(percorso), QByteArray("KEEP\n"));
    QCOMPARE(Contenuto(cartella.path()), QStringList{QStringLiteral("letto")});
}

// The message of a failed write: Italian, naming the file as given, with the
// program's own text for the common causes and the system's for the rest.
// %1 in a name is the temporary folder.
void TestScritturaAtomica::testiErrore_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("causa");
    QTest::newRow("permission denied") << "utente"
                                       << "%1/chiusa/spettro.txt"
                                       << "permesso negato";
    QTest::newRow("folder missing") << ""
                                    << "%1/manca/spettro.txt"
                                    << "la cartella non esiste";
    QTest::newRow("folder is a file") << ""
                                      << "%1/file/spettro.txt"
                                      << "una parte del percorso non è una cartella";
    QTest::newRow("name too long") << ""
                                   << "%1/" + QString(256, QLatin1Char('n')) << "il nome è troppo lungo";
    QTest::newRow("a folder") << ""
                              << "%1/chiusa"
                              << "è una cartella";
    QTest::newRow("a socket") << "socket"
                              << "%1/presa"
                              << "non è un file regolare";
    QTest::newRow("a device where only files are taken") << "regolare"
                                                         << "/dev/null"
                                                         << "non è un file regolare";
    QTest::newRow("no space") << ""
                              << "/dev/full"
                              << "il disco è pieno";
    QTest::newRow("size limit") << "limite"
                                << "%1/spettro.txt"
                                << "il file supera la dimensione massima consentita";
    QTest::newRow("link loop") << "anello"
                               << "%1/anello"
                               << "troppi collegamenti simbolici";
    QTest::newRow("descriptor not open") << ""
                                         << "/dev/fd/987"
                                         << "il descrittore non è aperto in scrittura";
    // The system's own text is in the C library's language: ours is Italian.
    QTest::newRow("a device no driver answers")
        << "dispositivo"
        << "%1/nessuno" << QStringLiteral("il dispositivo non esiste");
}

void TestScritturaAtomica::testiErrore() {
    QFETCH(QString, caso);
    QFETCH(QString, nome);
    QFETCH(QString, causa);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = nome.contains(QLatin1String("%1")) ? nome.arg(cartella.path()) : nome;
    const QByteArray byte = QFile::encodeName(percorso);
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("chiusa")));
    QVERIFY(Prove::ScriviFile(cartella.filePath(QStringLiteral("file")), "file"));
    ::chmod(QFile::encodeName(cartella.filePath(QStringLiteral("chiusa"))).constData(), 0555);
    ::chmod(QFile::encodeName(cartella.path()).constData(), 0755);
    if (!QFile::exists(percorso) && percorso.startsWith(QLatin1String("/dev/full"))) {
        QSKIP("no /dev/full on this system");
    }
    int presa = -1;
    const auto chiudi = qScopeGuard([&] {
        if (presa >= 0) {
            ::close(presa);
        }
    });
    if (caso == QLatin1String("socket")) {
        presa = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un indirizzo{};
        indirizzo.sun_family = AF_UNIX;
        if (byte.size() >= qsizetype(sizeof(indirizzo.sun_path))) {
            QSKIP("the temporary folder's name is too long for a socket");
        }
        std::memcpy(indirizzo.sun_path, byte.constData(), std::size_t(byte.size()));
        QCOMPARE(::bind(presa, reinterpret_cast<sockaddr *>(&indirizzo), sizeof(indirizzo)), 0);
    } else if (caso == QLatin1String("anello")) {
        QCOMPARE(::symlink("anello", byte.constData()), 0);
    } else if (caso == QLatin1String("dispositivo")) {
        // A character device no driver answers to.
        if (::mknod(byte.constData(), S_IFCHR | 0666, makedev(4095, 4095)) != 0) {
            QSKIP("device nodes cannot be made here (needs root)");
        }
    }
    EsitoScrittura esito;
    {
        const UtenteComune utente(caso == QLatin1String("utente"));
        QVERIFY(utente.ok());
        rlimit prima{};
        ::getrlimit(RLIMIT_FSIZE, &prima);
        const auto segnale = std::signal(SIGXFSZ, SIG_IGN);
        if (caso == QLatin1String("limite")) {
            rlimit limite = prima;
            limite.rlim_cur = 4096;
            ::setrlimit(RLIMIT_FSIZE, &limite);
        }
        esito = ScriviFileAtomico(percorso, QByteArray(65536, '7'),
                                  caso == QLatin1String("regolare") ? Bersaglio::SoloFileRegolare
                                                                    : Bersaglio::Qualsiasi);
        ::setrlimit(RLIMIT_FSIZE, &prima);
        std::signal(SIGXFSZ, segnale);
    }
    ::chmod(QFile::encodeName(cartella.filePath(QStringLiteral("chiusa"))).constData(), 0755);
    QVERIFY(!esito.ok());
    QCOMPARE(esito.error().luogo, percorso);
    QCOMPARE(TestoErrore(esito), QStringLiteral("Impossibile scrivere il file '") + percorso +
                                     QStringLiteral("': ") + causa + QLatin1Char('.'));
}

void TestScritturaAtomica::insieme() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString a = cartella.filePath(QStringLiteral("a.txt"));
    const QString b = cartella.filePath(QStringLiteral("b.svg"));
    QVERIFY(Prove::ScriviFile(a, "vecchio"));
    ScritturaInsieme scrittura;
    const EsitoScrittura preparato = scrittura.Prepara({{a, "nuovo a"}, {b, "nuovo b"}});
    QVERIFY2(preparato.ok(), qPrintable(TestoErrore(preparato)));
    // Nothing is in place before the job is confirmed.
    QCOMPARE(LeggiFile(a), QByteArray("vecchio"));
    QVERIFY(!QFile::exists(b));
    const EsitoScrittura confermato = scrittura.Conferma();
    QVERIFY2(confermato.ok(), qPrintable(TestoErrore(confermato)));
    QCOMPARE(LeggiFile(a), QByteArray("nuovo a"));
    QCOMPARE(LeggiFile(b), QByteArray("nuovo b"));
    QCOMPARE(Contenuto(cartella.path()), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.svg")}));
}

// The replaced file has the old one's mode bits: a read-only file stays
// read-only, an executable one executable.
void TestScritturaAtomica::modoConservato_data() {
    QTest::addColumn<int>("modo");
    QTest::newRow("0444") << 0444;
    QTest::newRow("0400") << 0400;
    QTest::newRow("0640") << 0640;
    QTest::newRow("0600") << 0600;
    QTest::newRow("0755") << 0755;
    QTest::newRow("0604") << 0604;
}

void TestScritturaAtomica::modoConservato() {
    QFETCH(int, modo);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("spettro.txt"));
    QVERIFY(Prove::ScriviFile(percorso, "vecchio"));
    QCOMPARE(::chmod(QFile::encodeName(percorso).constData(), mode_t(modo)), 0);
    const EsitoScrittura esito = ScriviFileAtomico(percorso, "nuovo\r\n");
    QVERIFY2(esito.ok(), qPrintable(TestoErrore(esito)));
    QCOMPARE(LeggiFile(percorso), QByteArray("nuovo\r\n"));
    QCOMPARE(int(Stato(percorso).st_mode & 07777), modo);
    QCOMPARE(Contenuto(cartella.path()), QStringList{QStringLiteral("spettro.txt")});
}

// Root replacing a user's file leaves it the user's, set-group-ID bit and
// all (a change of owner clears it, so the mode comes after).
void TestScritturaAtomica::proprietarioConservato() {
    if (::geteuid() != 0) {
        QSKIP("only root may give a file to another owner");
    }
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("spettro.txt"));
    const QByteArray nome = QFile::encodeName(percorso);
    QVERIFY(Prove::ScriviFile(percorso, "vecchio"));
    QCOMPARE(::chown(nome.constData(), 4321, 8765), 0);
    QCOMPARE(::chmod(nome.constData(), 02750), 0);
    const EsitoScrittura esito = ScriviFileAtomico(percorso, "nuovo\r\n");
    QVERIFY2(esito.ok(), qPrintable(TestoErrore(esito)));
    QCOMPARE(LeggiFile(percorso), QByteArray("nuovo\r\n"));
    const struct stat st = Stato(percorso);
    QCOMPARE(st.st_uid, uid_t(4321));
    QCOMPARE(st.st_gid, gid_t(8765));
    QCOMPARE(int(st.st_mode & 07777), 02750);
}

// A file with a second name is written in place: both names show the new
// bytes, shorter or longer than the old ones.
void TestScritturaAtomica::collegamentoFisico_data() {
    QTest::addColumn<QByteArray>("nuovo");
    QTest::newRow("shorter") << QByteArray("corto\r\n");
    QTest::newRow("longer") << QByteArray(100000, '7');
    QTest::newRow("empty") << QByteArray();
}

void TestScritturaAtomica::collegamentoFisico() {
    QFETCH(QByteArray, nuovo);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("spettro.txt"));
    const QString altro = cartella.filePath(QStringLiteral("altro nome.txt"));
    QVERIFY(Prove::ScriviFile(percorso, QByteArray(4096, 'x')));
    QCOMPARE(::link(QFile::encodeName(percorso).constData(), QFile::encodeName(altro).constData()), 0);
    QCOMPARE(Stato(percorso).st_nlink, nlink_t(2));
    const ino_t inode = Inode(percorso);
    const EsitoScrittura esito = ScriviFileAtomico(percorso, nuovo);
    QVERIFY2(esito.ok(), qPrintable(TestoErrore(esito)));
    QCOMPARE(LeggiFile(percorso), nuovo);
    QCOMPARE(LeggiFile(altro), nuovo);
    QCOMPARE(Inode(percorso), inode);
    QCOMPARE(Stato(altro).st_nlink, nlink_t(2));
    QCOMPARE(Contenuto(cartella.path()),
             (QStringList{QStringLiteral("altro nome.txt"), QStringLiteral("spettro.txt")}));
}

// A file written in place that has no room for the new bytes (a file size
// limit, a full disk) keeps its old bytes under both names: the room is
// taken before the first byte is written.
void TestScritturaAtomica::inPostoSenzaSpazio_data() {
    QTest::addColumn<bool>("discoPieno"); // else a file size limit
    QTest::newRow("file size limit") << false;
    QTest::newRow("full tmpfs") << true;
}

void TestScritturaAtomica::inPostoSenzaSpazio() {
    QFETCH(bool, discoPieno);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QString base = cartella.path();
    bool montata = false;
    const auto smonta = qScopeGuard([&] {
        if (montata) {
            QProcess::execute(QStringLiteral("umount"), {base});
        }
    });
    if (discoPieno) {
        base = cartella.filePath(QStringLiteral("tmpfs"));
        QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("tmpfs")));
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=64k"), QStringLiteral("tmpfs"), base});
        montata = mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit &&
                  mount.exitCode() == 0;
        if (!montata) {
            QSKIP("mounting a tmpfs is not permitted here");
        }
    }
    const QString percorso = base + QStringLiteral("/spettro.txt");
    const QString altro = base + QStringLiteral("/altro.txt");
    const QByteArray vecchio(8192, 'v');
    QVERIFY(Prove::ScriviFile(percorso, vecchio));
    QCOMPARE(::link(QFile::encodeName(percorso).constData(), QFile::encodeName(altro).constData()), 0);
    if (discoPieno) {
        QFile riempi(base + QStringLiteral("/riempi"));
        QVERIFY(riempi.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (riempi.write(QByteArray(512, 'x')) == 512) {
        }
    }
    const QByteArray nuovo(256 * 1024, '7');
    EsitoScrittura esito;
    {
        rlimit prima{};
        ::getrlimit(RLIMIT_FSIZE, &prima);
        const auto segnale = std::signal(SIGXFSZ, SIG_IGN);
        if (!discoPieno) {
            rlimit limite = prima;
            limite.rlim_cur = 65536;
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limite), 0);
        }
        esito = ScriviFileAtomico(percorso, nuovo);
        ::setrlimit(RLIMIT_FSIZE, &prima);
        std::signal(SIGXFSZ, segnale);
    }
    QVERIFY(!esito.ok());
    QVERIFY(!TestoErrore(esito).isEmpty());
    QCOMPARE(LeggiFile(percorso), vecchio);
    QCOMPARE(LeggiFile(altro), vecchio);
}

// A file with an access ACL is written in place: the ACL stays.
void TestScritturaAtomica::aclConservata() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("spettro.txt"));
    QVERIFY(Prove::ScriviFile(percorso, "vecchio"));
    const QByteArray acl = Acl();
    if (::setxattr(QFile::encodeName(percorso).constData(), "system.posix_acl_access", acl.constData(),
                   std::size_t(acl.size()), 0) != 0) {
        QSKIP(qPrintable(QStringLiteral("no ACLs on this file system: ") + qt_error_string(errno)));
    }
    const QByteArray prima = LeggiAcl(percorso);
    QVERIFY(!prima.isEmpty());
    const ino_t inode = Inode(percorso);
    const EsitoScrittura esito = ScriviFileAtomico(percorso, "nuovo\r\n");
    QVERIFY2(esito.ok(), qPrintable(TestoErrore(esito)));
    QCOMPARE(LeggiFile(percorso), QByteArray("nuovo\r\n"));
    QCOMPARE(LeggiAcl(percorso), prima);
    QCOMPARE(Inode(percorso), inode);
    QCOMPARE(Contenuto(cartella.path()), QStringList{QStringLiteral("spettro.txt")});
}

// As an ordinary user, the writer refuses a file only where the system
// refuses the write: a read-only file in a folder the user may change is
// replaced (and stays read-only), a writable file in a folder the user may
// not change is written in place, and a read-only file there is refused and
// left as it was.
void TestScritturaAtomica::permessi_data() {
    QTest::addColumn<int>("modoCartella");
    QTest::addColumn<int>("modoFile");
    QTest::addColumn<bool>("scritto");
    QTest::newRow("read-only file, writable folder") << 0777 << 0444 << true;
    QTest::newRow("writable file, read-only folder") << 0555 << 0666 << true;
    QTest::newRow("read-only file, read-only folder") << 0555 << 0444 << false;
}

void TestScritturaAtomica::permessi() {
    QFETCH(int, modoCartella);
    QFETCH(int, modoFile);
    QFETCH(bool, scritto);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString dentro = cartella.filePath(QStringLiteral("dentro"));
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("dentro")));
    const QString percorso = dentro + QStringLiteral("/spettro.txt");
    QVERIFY(Prove::ScriviFile(percorso, "vecchio"));
    QCOMPARE(::chmod(QFile::encodeName(percorso).constData(), mode_t(modoFile)), 0);
    QCOMPARE(::chmod(QFile::encodeName(dentro).constData(), mode_t(modoCartella)), 0);
    QCOMPARE(::chmod(QFile::encodeName(cartella.path()).constData(), 0755), 0);
    EsitoScrittura esito;
    {
        const UtenteComune utente;
        QVERIFY(utente.ok());
        esito = ScriviFileAtomico(percorso, "nuovo\r\n");
    }
    ::chmod(QFile::encodeName(dentro).constData(), 0755);
    QCOMPARE(esito.ok(), scritto);
    QCOMPARE(LeggiFile(percorso), scritto ? QByteArray("nuovo\r\n") : QByteArray("vecchio"));
    QCOMPARE(int(Stato(percorso).st_mode & 07777), modoFile);
    QCOMPARE(Contenuto(dentro), QStringList{QStringLiteral("spettro.txt")});
}

// A name that is not UTF-8 is written with its own bytes.
void TestScritturaAtomica::nomeInByte() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QByteArray nome = "caf\xe9 \x80.txt";
    const QString percorso = cartella.path() + QLatin1Char('/') + NomeFileDaByte(nome);
    const EsitoScrittura esito = ScriviFileAtomico(percorso, "spettro\r\n");
    QVERIFY2(esito.ok(), qPrintable(TestoErrore(esito)));
    QCOMPARE(NomiInByte(cartella.path()), QList<QByteArray>{nome});
    // And replaced in place of the same entry.
    QVERIFY(ScriviFileAtomico(percorso, "nuovo\r\n").ok());
    QCOMPARE(NomiInByte(cartella.path()), QList<QByteArray>{nome});
}

// Names up to the system's limit of 255 bytes are written and replaced: the
// temporary file beside them has a short name of its own. One byte more is
// refused, and nothing is made.
void TestScritturaAtomica::nomeLungo_data() {
    QTest::addColumn<int>("lunghezza");
    QTest::addColumn<bool>("esistente");
    QTest::newRow("249 bytes, replaced") << 249 << true;
    QTest::newRow("250 bytes, replaced") << 250 << true;
    QTest::newRow("255 bytes, replaced") << 255 << true;
    QTest::newRow("255 bytes, new") << 255 << false;
    QTest::newRow("255 bytes of UTF-8, replaced") << -255 << true;
    QTest::newRow("256 bytes") << 256 << false;
}

void TestScritturaAtomica::nomeLungo() {
    QFETCH(int, lunghezza);
    QFETCH(bool, esistente);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // Negative: two-byte characters (à) and one ASCII letter to make the count.
    const QString nome = lunghezza > 0 ? QString(lunghezza, QLatin1Char('s'))
                                       : QString(-lunghezza / 2, QChar(0xe0)) + QLatin1Char('s');
    const QString percorso = cartella.filePath(nome);
    if (esistente) {
        QVERIFY(Prove::ScriviFile(percorso, "vecchio"));
    }
    const EsitoScrittura esito = ScriviFileAtomico(percorso, "spettro\r\n");
    if (std::abs(lunghezza) > 255) {
        QVERIFY(!esito.ok());
        QVERIFY(Contenuto(cartella.path()).isEmpty());
        return;
    }
    QVERIFY2(esito.ok(), qPrintable(TestoErrore(esito)));
    QCOMPARE(LeggiFile(percorso), QByteArray("spettro\r\n"));
    QCOMPARE(Contenuto(cartella.path()), QStringList{nome});
}

// One target that fails, while it is made ready or while the bytes go out:
// the other files stay as they were, no temporary file is left, and the
// failure names its target.
void TestScritturaAtomica::insiemeFallito_data() {
    QTest::addColumn<QString>("guasto");
    QTest::addColumn<bool>("preparato"); // the failure comes only with Conferma
    QTest::newRow("missing folder, last") << "manca/b.svg" << false;
    QTest::newRow("a folder, last") << "cartella" << false;
    QTest::newRow("a full device, last") << "/dev/full" << true;
}

void TestScritturaAtomica::insiemeFallito() {
    QFETCH(QString, guasto);
    QFETCH(bool, preparato);
    if (guasto.startsWith(QLatin1Char('/')) && !QFile::exists(guasto)) {
        QSKIP("no /dev/full on this system");
    }
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("cartella")));
    const QString a = cartella.filePath(QStringLiteral("a.txt"));
    const QString c = cartella.filePath(QStringLiteral("c.png"));
    QVERIFY(Prove::ScriviFile(a, "vecchio"));
    const QString bersaglio = guasto.startsWith(QLatin1Char('/')) ? guasto : cartella.filePath(guasto);
    EsitoScrittura esito;
    {
        ScritturaInsieme scrittura;
        esito = scrittura.Prepara({{a, "nuovo a"}, {c, "nuovo c"}, {bersaglio, "nuovo b"}});
        QCOMPARE(esito.ok(), preparato);
        if (esito.ok()) {
            esito = scrittura.Conferma();
        }
    }
    QVERIFY(!esito.ok());
    QVERIFY(!TestoErrore(esito).isEmpty());
    QCOMPARE(esito.error().luogo, bersaglio);
    QCOMPARE(LeggiFile(a), QByteArray("vecchio"));
    QCOMPARE(Contenuto(cartella.path()), (QStringList{QStringLiteral("a.txt"), QStringLiteral("cartella")}));
    QCOMPARE(Contenuto(cartella.filePath(QStringLiteral("cartella"))), QStringList());
}

QTEST_GUILESS_MAIN(TestScritturaAtomica)
#include "tst_scritturaatomica.moc"
