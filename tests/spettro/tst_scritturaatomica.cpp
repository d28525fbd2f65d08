// The one writer on real files and descriptors: what it replaces, what it
// writes through, and what it leaves as it was.
#include "spettro/nomifile.h"
#include "spettro/scritturaatomica.h"
#include "support/file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Brivona;
using Brivona::Prove::LeggiFile;

namespace {

QStringList Contenuto(const QString &cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                    QDir::Name);
}

// The entries' names as the system holds them, sorted.
QList<QByteArray> NomiInByte(const QString &cartella) {
    QList<QByteArray> nomi;
    DIR *d = ::opendir(QFile::encodeName(cartella).constData());
    if (d == nullptr) {
        return nomi;
    }
    while (const dirent *voce = ::readdir(d)) {
        const QByteArray nome(voce->d_name);
        if (nome != "." && nome != "..") {
            nomi.append(nome);
        }
    }
    ::closedir(d);
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

ino_t Inode(const QString &percorso) {
    struct stat st {};
    return ::stat(QFile::encodeName(percorso).constData(), &st) == 0 ? st.st_ino : 0;
}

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
    void insieme();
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
    QVERIFY2(esito.ok, qPrintable(esito.errore));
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
    QVERIFY(!esito.ok);
    QVERIFY(!esito.errore.isEmpty());
    QCOMPARE(LeggiFile(percorso), QByteArray("KEEP\n"));
    QCOMPARE(Contenuto(cartella.path()), QStringList{QStringLiteral("letto")});
}

void TestScritturaAtomica::insieme() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString a = cartella.filePath(QStringLiteral("a.txt"));
    const QString b = cartella.filePath(QStringLiteral("b.svg"));
    QVERIFY(Prove::ScriviFile(a, "vecchio"));
    ScritturaInsieme scrittura;
    const EsitoScrittura preparato = scrittura.Prepara({{a, "nuovo a"}, {b, "nuovo b"}});
    QVERIFY2(preparato.ok, qPrintable(preparato.errore));
    // Nothing is in place before the job is confirmed.
    QCOMPARE(LeggiFile(a), QByteArray("vecchio"));
    QVERIFY(!QFile::exists(b));
    const EsitoScrittura confermato = scrittura.Conferma();
    QVERIFY2(confermato.ok, qPrintable(confermato.errore));
    QCOMPARE(LeggiFile(a), QByteArray("nuovo a"));
    QCOMPARE(LeggiFile(b), QByteArray("nuovo b"));
    QCOMPARE(Contenuto(cartella.path()), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.svg")}));
}

// A name that is not UTF-8 is written with its own bytes.
void TestScritturaAtomica::nomeInByte() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QByteArray nome = "caf\xe9 \x80.txt";
    const QString percorso = cartella.path() + QLatin1Char('/') + NomeFileDaByte(nome);
    const EsitoScrittura esito = ScriviFileAtomico(percorso, "spettro\r\n");
    QVERIFY2(esito.ok, qPrintable(esito.errore));
    QCOMPARE(NomiInByte(cartella.path()), QList<QByteArray>{nome});
    // And replaced in place of the same entry.
    QVERIFY(ScriviFileAtomico(percorso, "nuovo\r\n").ok);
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
        QVERIFY(!esito.ok);
        QVERIFY(Contenuto(cartella.path()).isEmpty());
        return;
    }
    QVERIFY2(esito.ok, qPrintable(esito.errore));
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
        QCOMPARE(esito.ok, preparato);
        if (esito.ok) {
            esito = scrittura.Conferma();
        }
    }
    QVERIFY(!esito.ok);
    QVERIFY(!esito.errore.isEmpty());
    QCOMPARE(esito.percorso, bersaglio);
    QCOMPARE(LeggiFile(a), QByteArray("vecchio"));
    QCOMPARE(Contenuto(cartella.path()), (QStringList{QStringLiteral("a.txt"), QStringLiteral("cartella")}));
    QCOMPARE(Contenuto(cartella.filePath(QStringLiteral("cartella"))), QStringList());
}

QTEST_GUILESS_MAIN(TestScritturaAtomica)
#include "tst_scritturaatomica.moc"
