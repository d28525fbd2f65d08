// The program's windows under X11, as a window manager and a task bar read
// their titles: on a private X server (Xvfb), the main window, "Formule" and
// the dialogs carry exactly their own caption, with nothing added by Qt.
// Without Xvfb, xprop and xwininfo the tests are skipped.
#include "ordinanza/frmdocument.h"
#include "ordinanza/frmhelp.h"
#include "shell/avvio.h"
#include "shell/frmmain.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Brivona;

namespace {

const QString kCaption = QStringLiteral("Ordinanza 3274 - Spettro di progetto SLU");

// How long a title may take to reach the X server on a loaded machine.
constexpr int Attesa = 30000; // ms

// A private X server for this process; its display is empty when Xvfb is
// missing or did not start.
class ServerX {
public:
    ServerX() {
        const QString programma = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (programma.isEmpty()) {
            m_motivo = QStringLiteral("Xvfb not installed");
            return;
        }
        // -displayfd: the server picks a free display and writes its number.
        m_processo.start(programma,
                         {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("1280x1024x24")});
        QByteArray uscita;
        while (!uscita.contains('\n') && m_processo.waitForReadyRead(10000))
            uscita += m_processo.readAllStandardOutput();
        bool ok = false;
        const int numero = uscita.trimmed().toInt(&ok);
        if (!ok) {
            m_motivo = QStringLiteral("Xvfb did not start");
            return;
        }
        m_display = QStringLiteral(":%1").arg(numero);
    }
    ~ServerX() {
        m_processo.terminate();
        if (!m_processo.waitForFinished(5000))
            m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    QString Display() const { return m_display; }
    QString Motivo() const { return m_motivo; }

private:
    QProcess m_processo;
    QString m_display;
    QString m_motivo;
};

ServerX *g_server = nullptr;

// A tool's standard output; empty when it fails.
QString Esegui(const QString &strumento, const QStringList &argomenti) {
    QProcess processo;
    processo.start(QStandardPaths::findExecutable(strumento), argomenti);
    if (!processo.waitForFinished(10000) || processo.exitCode() != 0)
        return QString();
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// The title the X server holds for a window (_NET_WM_NAME, as window
// managers show it); empty until it is set.
QString TitoloX(const QWidget *finestra) {
    const QString riga =
        Esegui(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(finestra->winId()),
                                         QStringLiteral("-notype"), QStringLiteral("_NET_WM_NAME")});
    const qsizetype inizio = riga.indexOf(QLatin1Char('"'));
    const qsizetype fine = riga.lastIndexOf(QLatin1Char('"'));
    return inizio >= 0 && fine > inizio ? riga.mid(inizio + 1, fine - inizio - 1) : QString();
}

// Runs azione, which opens a modal dialog; once it is up, reads its title
// into titolo and its caption into caption, then closes it.
void TitoloModale(const std::function<void()> &azione, QString &titolo, QString &caption) {
    QTimer attesa;
    attesa.setInterval(20);
    QObject::connect(&attesa, &QTimer::timeout, [&] {
        auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialogo == nullptr || !dialogo->isVisible())
            return;
        attesa.stop();
        caption = dialogo->windowTitle();
        for (QDeadlineTimer fine(Attesa); titolo != caption && !fine.hasExpired();) {
            titolo = TitoloX(dialogo);
            QTest::qWait(20);
        }
        dialogo->reject();
    });
    attesa.start();
    azione();
}

} // namespace

class TestTitoliX : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void finestraPrincipale();
    void formule();
    void dialoghi_data();
    void dialoghi();
    void programmaVero();

private:
    frmMain *Apri();

    std::unique_ptr<QTemporaryDir> m_cartella;
    std::unique_ptr<frmMain> m_finestra;
};

void TestTitoliX::init() {
    if (g_server->Display().isEmpty())
        QSKIP(qPrintable(g_server->Motivo()));
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        QSKIP("xprop or xwininfo not installed (x11-utils)");
    m_cartella = std::make_unique<QTemporaryDir>();
    QVERIFY(m_cartella->isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_cartella->filePath(QStringLiteral("ini")));
}

void TestTitoliX::cleanup() {
    delete frmHelp::Istanza();
    m_finestra.reset();
}

frmMain *TestTitoliX::Apri() {
    m_finestra = std::make_unique<frmMain>();
    m_finestra->show();
    return m_finestra.get();
}

void TestTitoliX::finestraPrincipale() {
    frmMain *finestra = Apri();
    QCOMPARE(finestra->windowTitle(), kCaption);
    QTRY_COMPARE_WITH_TIMEOUT(TitoloX(finestra), kCaption, Attesa);
}

void TestTitoliX::formule() {
    frmMain *finestra = Apri();
    auto *documento = qobject_cast<frmDocument *>(finestra->FiglioAttivo());
    QVERIFY(documento != nullptr);
    QTest::mouseClick(documento->findChild<QPushButton *>(QStringLiteral("cmdFormule")), Qt::LeftButton);
    frmHelp *aiuto = frmHelp::Istanza();
    QVERIFY(aiuto != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(aiuto->isVisible(), Attesa);
    QTRY_COMPARE_WITH_TIMEOUT(TitoloX(aiuto), QStringLiteral("Formule"), Attesa);
}

void TestTitoliX::dialoghi_data() {
    QTest::addColumn<QString>("azione");
    QTest::newRow("Apri") << "mnuFileOpen";
    QTest::newRow("Salva con nome") << "mnuFileSaveAs";
    QTest::newRow("Informazioni su") << "mnuHelpAbout";
}

// Each dialog as the menu opens it.
void TestTitoliX::dialoghi() {
    QFETCH(QString, azione);
    frmMain *finestra = Apri();
    QString titolo;
    QString caption;
    TitoloModale([&] { finestra->Azione(azione)->trigger(); }, titolo, caption);
    QVERIFY(!caption.isEmpty());
    QCOMPARE(titolo, caption);
}

// The program itself, started as a user starts it.
void TestTitoliX::programmaVero() {
    QProcess programma;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DISPLAY"), g_server->Display());
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), m_cartella->path());
    programma.setProcessEnvironment(ambiente);
    programma.start(QStringLiteral(BRIVONA_ESEGUIBILE), QStringList());
    QVERIFY(programma.waitForStarted());
    // The program's top-level windows, by their X11 class.
    const QRegularExpression riga(QStringLiteral("^\\s*0x[0-9a-f]+ \"(.*)\": \\(\"brivona\" \"brivona\"\\)"),
                                  QRegularExpression::MultilineOption);
    // A window just created may show a provisional name for a moment (a
    // slow, sanitized build catches it): what counts is the title it settles
    // on.
    QStringList titoli;
    for (QDeadlineTimer fine(Attesa); titoli != QStringList{kCaption} && !fine.hasExpired();) {
        const QString albero =
            Esegui(QStringLiteral("xwininfo"), {QStringLiteral("-display"), g_server->Display(),
                                                QStringLiteral("-root"), QStringLiteral("-tree")});
        titoli.clear();
        for (auto it = riga.globalMatch(albero); it.hasNext();)
            titoli << it.next().captured(1);
        if (titoli != QStringList{kCaption})
            QTest::qWait(20);
    }
    programma.terminate();
    programma.waitForFinished(10000);
    QCOMPARE(titoli, QStringList{kCaption});
}

int main(int argc, char **argv) {
    ServerX server;
    g_server = &server;
    if (!server.Display().isEmpty()) {
        qputenv("DISPLAY", server.Display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication applicazione(argc, argv);
    ImpostaApplicazione(QStringLiteral("0"));
    TestTitoliX test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_titolix.moc"
