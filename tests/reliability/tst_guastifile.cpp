// Writes that fail: the spectrum file through "Scrive File" and through the
// tool, and the settings at close, into places where no file can be written.
// Each failure shows its message (the settings: none), leaves what was there
// byte for byte, leaves no temporary file, and the program goes on working.
#include "formati/filespettro.h"
#include "ordinanza/frmdocument.h"
#include "shell/frmmain.h"
#include "support/file.h"
#include "support/messaggiregistrati.h"
#include "support/regionalifissate.h"
#include "ui/dialogocomune.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace Brivona;
using Brivona::Prove::LeggiFile;
using Brivona::Prove::MessaggiRegistrati;

namespace {

const QByteArray Vecchio = QByteArrayLiteral("contenuto di prima\r\n");

void ScriviFile(const QString &percorso, const QByteArray &contenuto) {
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contenuto), contenuto.size());
}

// Every entry below a folder with its bytes: what "nothing changed" means.
QStringList Istantanea(const QString &cartella) {
    QStringList voci;
    const QDir dir(cartella);
    for (const QFileInfo &voce : dir.entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (voce.isDir() && !voce.isSymLink())
            voci << voce.fileName() + QLatin1Char('/') << Istantanea(voce.filePath());
        else
            voci << voce.fileName() + QLatin1Char('=') +
                        QString::fromLatin1(LeggiFile(voce.filePath()).toHex());
    }
    return voci;
}

bool Monta(const QString &cartella, const QString &opzioni) {
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          opzioni, QStringLiteral("tmpfs"), cartella});
    return mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit &&
           mount.exitCode() == 0;
}

void Smonta(const QString &cartella) {
    QProcess::execute(QStringLiteral("umount"), {cartella});
}

// One place where a write must fail, made ready in a temporary folder.
struct Guasto {
    QString percorso;    // the file to write
    QString osservata;   // the folder whose content must not change
    QString montata;     // a tmpfs to unmount afterwards, if any
    QString saltaPerche; // not possible here
};

enum class Tipo { CartellaMancante, DevFull, NomeCartella, PercorsoLungo, CartellaFile, SolaLettura, Pieno };

Guasto Prepara(Tipo tipo, const QString &base) {
    Guasto g;
    g.osservata = base;
    switch (tipo) {
    case Tipo::CartellaMancante:
        g.percorso = base + QStringLiteral("/manca/spettro.txt");
        break;
    case Tipo::DevFull:
        g.percorso = QStringLiteral("/dev/full");
        break;
    case Tipo::NomeCartella:
        QDir(base).mkdir(QStringLiteral("spettro.txt"));
        ScriviFile(base + QStringLiteral("/spettro.txt/dentro"), Vecchio);
        g.percorso = base + QStringLiteral("/spettro.txt");
        break;
    case Tipo::PercorsoLungo: {
        QString lungo = base;
        while (lungo.size() < 4200)
            lungo += QLatin1Char('/') + QString(200, QLatin1Char('c'));
        g.percorso = lungo + QStringLiteral("/spettro.txt");
        break;
    }
    case Tipo::CartellaFile:
        ScriviFile(base + QStringLiteral("/file"), Vecchio);
        g.percorso = base + QStringLiteral("/file/spettro.txt");
        break;
    case Tipo::SolaLettura:
    case Tipo::Pieno: {
        const QString punto = base + QStringLiteral("/tmpfs");
        QDir(base).mkdir(QStringLiteral("tmpfs"));
        if (!Monta(punto, QStringLiteral("size=8k"))) {
            g.saltaPerche = QStringLiteral("mounting a tmpfs is not permitted here");
            return g;
        }
        g.montata = punto;
        g.osservata = punto;
        g.percorso = punto + QStringLiteral("/spettro.txt");
        ScriviFile(g.percorso, Vecchio);
        // Settings of an earlier close, which a failed close must keep.
        QDir(punto).mkdir(QStringLiteral("Brivona"));
        ScriviFile(punto + QStringLiteral("/Brivona/Brivona.conf"), "[Settings]\nMainLeft=165\n");
        if (tipo == Tipo::SolaLettura) {
            QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-o"), QStringLiteral("remount,ro"), punto});
        } else {
            // Fill what is left, so that the new file has no room.
            QFile riempi(punto + QStringLiteral("/riempi"));
            if (riempi.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                while (riempi.write(QByteArray(512, 'x')) == 512) {
                }
        }
        break;
    }
    }
    return g;
}

// Each place with the cause the message gives for it, the same in the
// window's box and on the tool's standard error.
void DatiGuasti() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("causa");
    QTest::newRow("missing folder") << int(Tipo::CartellaMancante) << "la cartella non esiste";
    QTest::newRow("/dev/full") << int(Tipo::DevFull) << "il disco è pieno";
    QTest::newRow("name is a folder") << int(Tipo::NomeCartella) << "è una cartella";
    QTest::newRow("path over PATH_MAX") << int(Tipo::PercorsoLungo) << "il nome è troppo lungo";
    QTest::newRow("folder is a file")
        << int(Tipo::CartellaFile) << "una parte del percorso non è una cartella";
    QTest::newRow("read-only tmpfs") << int(Tipo::SolaLettura) << "il file system è in sola lettura";
    QTest::newRow("full tmpfs") << int(Tipo::Pieno) << "il disco è pieno";
}

QString TestoAtteso(const Guasto &g, const QString &causa) {
    return QStringLiteral("Impossibile scrivere il file '") + g.percorso + QStringLiteral("': ") + causa +
           QLatin1Char('.');
}

bool DevFullIntatto() {
    struct stat st {};
    return ::stat("/dev/full", &st) == 0 && S_ISCHR(st.st_mode);
}

// The main window opened and closed with its settings in cartella: the
// position cannot be stored there (a warning), no message box is shown and
// the window closes.
void ApriEChiudi(const QString &cartella) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella);
    const auto ripristina = qScopeGuard([] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           qEnvironmentVariable("XDG_CONFIG_HOME"));
    });
    MessaggiRegistrati messaggi;
    {
        frmMain principale;
        principale.show();
        QTRY_VERIFY(principale.Caricato());
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("window position could not be stored")));
        QVERIFY(principale.close());
        QVERIFY(!principale.isVisible());
    }
    QVERIFY(messaggi.ricevuti.isEmpty());
}

} // namespace

class TestGuastiFile : public QObject {
    Q_OBJECT
private slots:
    void scriveFile_data() { DatiGuasti(); }
    void scriveFile();
    void strumento_data() { DatiGuasti(); }
    void strumento();
    void impostazioni_data();
    void impostazioni();
    void impostazioniNonFileRegolare_data();
    void impostazioniNonFileRegolare();
};

void TestGuastiFile::scriveFile() {
    QFETCH(int, tipo);
    QFETCH(QString, causa);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const Guasto g = Prepara(Tipo(tipo), cartella.path());
    if (!g.saltaPerche.isEmpty())
        QSKIP(qPrintable(g.saltaPerche));
    const auto smonta = qScopeGuard([&] {
        if (!g.montata.isEmpty())
            Smonta(g.montata);
    });
    const QStringList prima = Istantanea(g.osservata);

    MessaggiRegistrati messaggi;
    DialogoComune dialogo;
    QString risposta = g.percorso;
    dialogo.ImpostaRisponditore([&](const RichiestaDialogo &richiesta) {
        return RispostaDialogo{true, risposta, richiesta.filtroScelto};
    });
    frmDocument finestra(nullptr, &dialogo);
    finestra.show();
    const QString caption = finestra.windowTitle();
    QPushButton *cmdFile = finestra.findChild<QPushButton *>(QStringLiteral("cmdFile"));
    QTest::mouseClick(cmdFile, Qt::LeftButton);

    if (Tipo(tipo) == Tipo::CartellaMancante) {
        // A missing folder is not made: the write fails like any other.
        QVERIFY(!QFileInfo::exists(g.percorso));
    }
    QCOMPARE(messaggi.ricevuti.size(), 1);
    QCOMPARE(messaggi.ricevuti[0].titolo, QStringLiteral("Brivona"));
    QCOMPARE(messaggi.ricevuti[0].icona, IconaMessaggio::Errore);
    QCOMPARE(messaggi.ricevuti[0].testo, TestoAtteso(g, causa));
    QCOMPARE(Istantanea(g.osservata), prima);
    QCOMPARE(finestra.windowTitle(), caption);
    QVERIFY(DevFullIntatto());

    // Still usable: the next write, to a good place, works.
    risposta = cartella.filePath(QStringLiteral("buono.txt"));
    QTest::mouseClick(cmdFile, Qt::LeftButton);
    QCOMPARE(messaggi.ricevuti.size(), 1);
    QCOMPARE(LeggiFile(risposta), TestoFileSpettro(QStringLiteral("buono"), finestra.Stato()));
    QCOMPARE(finestra.windowTitle(), QStringLiteral("buono"));
}

void TestGuastiFile::strumento() {
    QFETCH(int, tipo);
    QFETCH(QString, causa);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const Guasto g = Prepara(Tipo(tipo), cartella.path());
    if (!g.saltaPerche.isEmpty())
        QSKIP(qPrintable(g.saltaPerche));
    const auto smonta = qScopeGuard([&] {
        if (!g.montata.isEmpty())
            Smonta(g.montata);
    });
    const QStringList prima = Istantanea(g.osservata);
    QProcess processo;
    processo.start(QStringLiteral(BRIVONA_SPETTRO), {QStringLiteral("-o"), g.percorso});
    QVERIFY(processo.waitForFinished(30000));
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(processo.exitCode(), 1);
    QVERIFY(processo.readAllStandardOutput().isEmpty());
    const QString errore = QString::fromUtf8(processo.readAllStandardError());
    QCOMPARE(errore, QStringLiteral("brivona-spettro: ") + TestoAtteso(g, causa) + QLatin1Char('\n'));
    QCOMPARE(Istantanea(g.osservata), prima);
    QVERIFY(DevFullIntatto());
}

void TestGuastiFile::impostazioni_data() {
    QTest::addColumn<int>("tipo");
    QTest::newRow("name is a folder") << int(Tipo::NomeCartella);
    QTest::newRow("path over PATH_MAX") << int(Tipo::PercorsoLungo);
    QTest::newRow("folder is a file") << int(Tipo::CartellaFile);
    QTest::newRow("read-only tmpfs") << int(Tipo::SolaLettura);
    QTest::newRow("full tmpfs") << int(Tipo::Pieno);
}

// The settings file is QSettings' own (Brivona/Brivona.conf under the user
// configuration folder); the folder is pointed at each faulty place. Device
// nodes and FIFOs in the file's place have their own test below.
void TestGuastiFile::impostazioni() {
    QFETCH(int, tipo);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const Guasto g = Prepara(Tipo(tipo), cartella.path());
    if (!g.saltaPerche.isEmpty())
        QSKIP(qPrintable(g.saltaPerche));
    const auto smonta = qScopeGuard([&] {
        if (!g.montata.isEmpty())
            Smonta(g.montata);
    });
    // The configuration folder whose Brivona/Brivona.conf is the faulty place.
    QString configurazione;
    switch (Tipo(tipo)) {
    case Tipo::NomeCartella:
        QVERIFY(QDir(g.percorso).mkpath(QStringLiteral("Brivona/Brivona.conf")));
        configurazione = g.percorso;
        break;
    case Tipo::SolaLettura:
    case Tipo::Pieno:
        configurazione = g.montata;
        break;
    default:
        configurazione = QFileInfo(g.percorso).path();
        break;
    }
    const QStringList prima = Istantanea(g.osservata);
    ApriEChiudi(configurazione);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Istantanea(g.osservata), prima);
}

// The settings file's name given to something that is not a regular file:
// a device node (or a link to one), a FIFO (or a link to one), a socket.
// The close leaves it as it was with the usual warning, and never waits on
// it: a watcher opens the FIFO's other end whenever a reader is waiting
// there, so that a close that reads it fails here instead of hanging.
void TestGuastiFile::impostazioniNonFileRegolare_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("collegamento");
    QTest::newRow("device node") << "dispositivo" << false;
    QTest::newRow("link to a device node") << "dispositivo" << true;
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("link to a FIFO") << "fifo" << true;
    QTest::newRow("socket") << "socket" << false;
}

void TestGuastiFile::impostazioniNonFileRegolare() {
    QFETCH(QString, tipo);
    QFETCH(bool, collegamento);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("Brivona")));
    const QString conf = cartella.filePath(QStringLiteral("Brivona/Brivona.conf"));
    const QString nodo = collegamento ? cartella.filePath(QStringLiteral("nodo")) : conf;
    const QByteArray nome = QFile::encodeName(nodo);
    int socket = -1;
    const auto chiudi = qScopeGuard([&] {
        if (socket >= 0)
            ::close(socket);
    });
    mode_t atteso = 0;
    if (tipo == QLatin1String("dispositivo")) {
        if (::mknod(nome.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("device nodes cannot be made here (needs root)");
        atteso = S_IFCHR;
    } else if (tipo == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(nome.constData(), 0666), 0);
        atteso = S_IFIFO;
    } else {
        socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un indirizzo{};
        indirizzo.sun_family = AF_UNIX;
        if (nome.size() >= qsizetype(sizeof(indirizzo.sun_path)))
            QSKIP("the temporary folder's name is too long for a socket");
        std::memcpy(indirizzo.sun_path, nome.constData(), std::size_t(nome.size()));
        QCOMPARE(::bind(socket, reinterpret_cast<sockaddr *>(&indirizzo), sizeof(indirizzo)), 0);
        atteso = S_IFSOCK;
    }
    if (collegamento)
        QVERIFY(QFile::link(nodo, conf));

    std::atomic<bool> fine{false};
    std::atomic<bool> letto{false};
    std::thread sentinella([&] {
        while (!fine && atteso == S_IFIFO) {
            const int fd = ::open(nome.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                letto = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const auto ferma = qScopeGuard([&] {
        fine = true;
        sentinella.join();
    });

    ApriEChiudi(cartella.path());
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!letto);
    struct stat st {};
    QCOMPARE(::stat(nome.constData(), &st), 0);
    QCOMPARE(st.st_mode & S_IFMT, atteso);
    if (collegamento)
        QVERIFY(QFileInfo(conf).isSymLink());
    QCOMPARE(Istantanea(cartella.path()).size(), collegamento ? 3 : 2);
}

QTEST_MAIN(TestGuastiFile)
#include "tst_guastifile.moc"
