// The program started the way a user starts it, for its picture of the main
// window: the file it writes, and the device it must not replace.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

struct Esito {
    bool finito = false;
    int codice = -1;
    QByteArray err;
};

Esito Avvia(const QStringList &argomenti, const QString &cartella) {
    QProcess programma;
    // Its settings stay in the test's folder.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), cartella);
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    programma.setProcessEnvironment(ambiente);
    programma.setWorkingDirectory(cartella);
    programma.start(QStringLiteral(BRIVONA_ESEGUIBILE), argomenti);
    Esito esito;
    esito.finito = programma.waitForFinished(60000) && programma.exitStatus() == QProcess::NormalExit;
    if (!esito.finito) {
        programma.kill();
        programma.waitForFinished();
        return esito;
    }
    esito.codice = programma.exitCode();
    esito.err = programma.readAllStandardError();
    return esito;
}

} // namespace

class TestAvvio : public QObject {
    Q_OBJECT
private slots:
    void fotografia();
    void fotografiaSuDispositivo();
};

void TestAvvio::fotografia() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const Esito esito =
        Avvia({QStringLiteral("--screenshot"), QStringLiteral("finestra.png")}, cartella.path());
    QVERIFY(esito.finito);
    QVERIFY2(esito.codice == 0, esito.err.constData());
    QFile png(cartella.filePath(QStringLiteral("finestra.png")));
    QVERIFY(png.open(QIODevice::ReadOnly));
    QVERIFY(png.readAll().startsWith("\x89PNG\r\n\x1a\n"));
}

// A device node named as the picture's file takes the bytes and stays a
// device: the picture goes through the programs' one writer.
void TestAvvio::fotografiaSuDispositivo() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QByteArray nodo = QFile::encodeName(cartella.filePath(QStringLiteral("nullo")));
    if (::mknod(nodo.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        QSKIP("device nodes cannot be made here (needs root)");
    }
    const Esito esito = Avvia({QStringLiteral("--screenshot"), QStringLiteral("nullo")}, cartella.path());
    QVERIFY(esito.finito);
    QVERIFY2(esito.codice == 0, esito.err.constData());
    struct stat st {};
    QCOMPARE(::stat(nodo.constData(), &st), 0);
    QVERIFY(S_ISCHR(st.st_mode));
    QCOMPARE(st.st_rdev, makedev(1, 3));
}

QTEST_GUILESS_MAIN(TestAvvio)
#include "tst_avvio.moc"
