/*
 * Opens the real about box and checks what a user would meet: texts, layout, keys, the system-info
 * button, modal display and the data credits. Before each test init points the program at an empty
 * folder and installs two recorders, so that messages and program starts end up in lists the tests
 * can read; cleanup takes both away again. The system-info tests depend on that setup: with no
 * registry file the button gives a message, and with one it starts the program named there.
 */
#include "accessori/frmabout.h"
#include "numtext/twips.h"
#include "registrazioni.h"
#include "support/file.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Brivona;
using namespace Brivona::Test;

// The recorders and the folder are members because init hands out pointers and paths that must
// stay valid until cleanup. The same object serves all the tests, so what one leaves in a member
// is seen by the next unless init resets it.
class TestFrmAbout : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void testiDaTabellaEVersione_data();
    void testiDaTabellaEVersione();
    void postiEMisure_data();
    void postiEMisure();
    void tastiCheChiudono_data();
    void tastiCheChiudono();
    void sysInfoMostraIlMessaggioELaBoxResta();
    void sysInfoAvviaIlProgrammaRegistrato();
    void mostraModaleEDistruggeLaBox();
    void provenienzaDati();
    void attribuzioniComuni();

private:
    std::unique_ptr<QTemporaryDir> m_cartella;
    // PATH as it was before init changed it, kept so that cleanup can put it back for the rest of
    // the process.
    QByteArray m_pathOriginale;
    MessaggiRegistrati m_messaggi;
    AvvioRegistrato m_avvio;
};

// Runs before each test, and before each row of a data-driven one. Assigning the new folder
// deletes the previous one with its files, so a registro.ini written by one test is gone in the
// next.
void TestFrmAbout::init() {
    m_cartella = std::make_unique<QTemporaryDir>();
    QVERIFY(m_cartella->isValid());
    m_pathOriginale = qgetenv("PATH");
    qputenv("PATH", m_cartella->path().toLocal8Bit()); // no desktop program answers
    // Only the path is stored; the file does not exist until a test writes it. The setting goes to
    // the user's persistent settings, written out when the temporary QSettings is destroyed, which
    // is why cleanup has to remove it.
    QSettings(QStringLiteral("Brivona"), QStringLiteral("Brivona"))
        .setValue(QStringLiteral("Settings/FileRegistro"),
                  m_cartella->filePath(QStringLiteral("registro.ini")));
    m_messaggi.ricevuti.clear();
    m_avvio.avviati.clear();
    ImpostaMessaggi(&m_messaggi);
    ImpostaAvvio(&m_avvio);
}

// Undoes init: the recorders are uninstalled, PATH is restored, and the setting is removed so that
// it does not outlive the run, naming a deleted folder.
void TestFrmAbout::cleanup() {
    ImpostaMessaggi(nullptr);
    ImpostaAvvio(nullptr);
    qputenv("PATH", m_pathOriginale);
    QSettings(QStringLiteral("Brivona"), QStringLiteral("Brivona"))
        .remove(QStringLiteral("Settings/FileRegistro"));
}

void TestFrmAbout::testiDaTabellaEVersione_data() {
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<QString>("testo");

    QTest::newRow("caption") << "frmAbout"
                             << "Informazioni su Brivona";
    QTest::newRow("title") << "lblTitle"
                           << "Brivona";
    QTest::newRow("version") << "lblVersion"
                             << "Versione 1.0.0";
    QTest::newRow("description") << "lblDescription"
                                 << "Descrizione applicazione";
    QTest::newRow("disclaimer") << "lblDisclaimer"
                                << "Avviso: ...";
    QTest::newRow("OK") << "cmdOK"
                        << "OK";
    QTest::newRow("system info") << "cmdSysInfo"
                                 << "&System Info...";
}

void TestFrmAbout::testiDaTabellaEVersione() {
    QFETCH(QString, controllo);
    QFETCH(QString, testo);

    frmAbout box;
    // findChild looks only at descendants and would not find the box itself, so the caption row is
    // told apart by the object name and reads the window title.
    if (controllo == box.objectName()) {
        QCOMPARE(box.windowTitle(), testo);
        return;
    }
    QWidget *w = box.findChild<QWidget *>(controllo);
    QVERIFY(w != nullptr);
    // A row must name a label or a push button: whatever is not a label is taken as a button.
    // text() returns the raw string, so the "&" that marks the shortcut is part of the expected
    // text.
    if (auto *lbl = qobject_cast<QLabel *>(w))
        QCOMPARE(lbl->text(), testo);
    else
        QCOMPARE(qobject_cast<QPushButton *>(w)->text(), testo);
}

// Positions are in twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, so the title starts at
// x = 1050 / 15 = 70 and y = 240 / 15 = 16.
void TestFrmAbout::postiEMisure_data() {
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<QRect>("twips");

    QTest::newRow("title") << "lblTitle" << QRect(1050, 240, 4092, 480);
    QTest::newRow("version") << "lblVersion" << QRect(1050, 780, 4092, 225);
    QTest::newRow("description") << "lblDescription" << QRect(1050, 1125, 4092, 1170);
    QTest::newRow("disclaimer") << "lblDisclaimer" << QRect(255, 2625, 3870, 825);
    QTest::newRow("OK") << "cmdOK" << QRect(4245, 2625, 1467, 345);
    QTest::newRow("system info") << "cmdSysInfo" << QRect(4260, 3075, 1452, 345);
}

void TestFrmAbout::postiEMisure() {
    QFETCH(QString, controllo);
    QFETCH(QRect, twips);

    frmAbout box;
    // Horizontal and vertical resolution are read separately and each measure is converted on its
    // own, so the test holds at whatever dpi the screen reports. At 96 dpi the box is 391 x 242
    // pixels.
    const int dx = box.logicalDpiX();
    const int dy = box.logicalDpiY();
    QCOMPARE(box.size(), QSize(TwipsInPixel(5865, dx), TwipsInPixel(3630, dy)));
    QCOMPARE(box.minimumSize(), box.maximumSize()); // a fixed frame
    QVERIFY(!(box.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(box.windowFlags() & Qt::WindowMaximizeButtonHint));
    const QWidget *w = box.findChild<QWidget *>(controllo);
    QVERIFY(w != nullptr);
    QCOMPARE(w->geometry(), QRect(TwipsInPixel(twips.x(), dx), TwipsInPixel(twips.y(), dy),
                                  TwipsInPixel(twips.width(), dx), TwipsInPixel(twips.height(), dy)));
    // The etched rule spans the box under the texts.
    QCOMPARE(box.Line1()->frameShape(), QFrame::HLine);
    QCOMPARE(box.Line1()->frameShadow(), QFrame::Sunken);
    QCOMPARE(box.Line1()->y(), TwipsInPixel(2430, dy));
    QVERIFY(!box.picIcon()->pixmap().isNull());
}

// The last column counts the messages shown. Enter on the system-info button gives one, because
// the empty setup offers no program to start, and the box stays open.
void TestFrmAbout::tastiCheChiudono_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("tasto");
    QTest::addColumn<bool>("chiude");
    QTest::addColumn<int>("messaggi");

    QTest::newRow("Esc") << "cmdOK" << int(Qt::Key_Escape) << true << 0;
    QTest::newRow("Esc on system info") << "cmdSysInfo" << int(Qt::Key_Escape) << true << 0;
    QTest::newRow("Enter on OK") << "cmdOK" << int(Qt::Key_Return) << true << 0;
    QTest::newRow("keypad Enter on OK") << "cmdOK" << int(Qt::Key_Enter) << true << 0;
    // Enter on the system-info button presses that button instead.
    QTest::newRow("Enter on system info") << "cmdSysInfo" << int(Qt::Key_Return) << false << 1;
}

void TestFrmAbout::tastiCheChiudono() {
    QFETCH(QString, focus);
    QFETCH(int, tasto);
    QFETCH(bool, chiude);
    QFETCH(int, messaggi);

    frmAbout box;
    box.show();
    // Keyboard focus exists only in an active window and arrives through events, hence this wait
    // and the retry on hasFocus. The key is sent to the focused control, and Esc, which a button
    // does not use, passes up to the box.
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QWidget *w = box.findChild<QWidget *>(focus);
    w->setFocus();
    QTRY_VERIFY(w->hasFocus());
    QTest::keyClick(w, Qt::Key(tasto));
    QCOMPARE(box.isVisible(), !chiude);
    QCOMPARE(m_messaggi.ricevuti.size(), messaggi);
}

// With no registry file and nothing on PATH, the click must end in one message and no program
// start, and must leave the box open.
void TestFrmAbout::sysInfoMostraIlMessaggioELaBoxResta() {
    frmAbout box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(box.cmdSysInfo(), Qt::LeftButton);
    QCOMPARE(m_messaggi.ricevuti.size(), 1);
    QCOMPARE(m_messaggi.ricevuti.first().testo,
             QStringLiteral("Informazioni sul sistema non disponibili in questa fase."));
    QCOMPARE(m_messaggi.ricevuti.first().titolo, QStringLiteral("Brivona"));
    QVERIFY(box.isVisible());
    QCOMPARE(m_avvio.avviati, QStringList());
}

void TestFrmAbout::sysInfoAvviaIlProgrammaRegistrato() {
    // The registry file is read when the button is pressed, not when the box opens.
    frmAbout box;
    box.show();
    QFile file(m_cartella->filePath(QStringLiteral("registro.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The "sz:" before the path marks the value as a string and must not reach the program
    // started. The path need not exist, since the recorder only notes it and reports success,
    // which is also why no message follows.
    file.write(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nPATH=sz:/opt/info/msinfo32\n");
    file.close();
    QTest::mouseClick(box.cmdSysInfo(), Qt::LeftButton);
    QCOMPARE(m_avvio.avviati, QStringList{QStringLiteral("/opt/info/msinfo32")});
    QCOMPARE(m_messaggi.ricevuti.size(), 0);
}

// Mostra returns only when the box closes, so the checks are queued beforehand and run inside its
// event loop, ending with Esc to let it return. The second round shows that a new box is built
// after the first is destroyed.
void TestFrmAbout::mostraModaleEDistruggeLaBox() {
    QWidget proprietario;
    proprietario.resize(800, 600);
    proprietario.show();
    QVERIFY(QTest::qWaitForWindowExposed(&proprietario));
    for (int volta = 0; volta < 2; ++volta) {
        // QPointer turns null when its widget is deleted, so it can be tested after Mostra
        // returns, when a plain pointer would dangle.
        QPointer<QWidget> vista;
        bool modale = false;
        bool propria = false;
        QString titolo;
        QTimer::singleShot(0, this, [&] {
            QWidget *box = QApplication::activeModalWidget();
            vista = box;
            if (box == nullptr)
                return;
            modale = box->isModal();
            propria = box->parentWidget() == &proprietario;
            titolo = box->windowTitle();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        frmAbout::Mostra(&proprietario);
        QVERIFY(modale);
        QVERIFY(propria);
        QCOMPARE(titolo, QStringLiteral("Informazioni su Brivona"));
        QVERIFY(vista.isNull()); // destroyed on return; the next one is new
    }
    QVERIFY(proprietario.findChildren<frmAbout *>().isEmpty());
}

// The description names the provenance file of the hazard data the program
// reads, wherever they are found.
void TestFrmAbout::provenienzaDati() {
    const QString inizio = QStringLiteral("Dati di pericolosità sismica NTC 2018 (Allegato B al D.M. "
                                          "14/01/2008): provenienza e verifiche in ");
    {
        frmAbout box;
        const QString testo = box.lblDescription()->toolTip();
        QVERIFY2(testo.startsWith(inizio), qPrintable(testo));
        QCOMPARE(box.lblDescription()->accessibleDescription(), testo);
        // What follows the fixed opening is taken as a path and opened, which proves that the
        // tooltip names a file that exists and not just a likely one.
        QFile provenienza(testo.mid(inizio.size()));
        QVERIFY2(provenienza.open(QIODevice::ReadOnly), qPrintable(provenienza.fileName()));
        QVERIFY(provenienza.fileName().endsWith(QStringLiteral("/PROVENANCE.md")));
        QCOMPARE(provenienza.readLine(),
                 QByteArray("# Provenance of the hazard data shipped with Brivona\n"));
        QCOMPARE(box.lblDescription()->text(), QStringLiteral("Descrizione applicazione"));
    }
    QTemporaryDir altrove;
    QVERIFY(altrove.isValid());
    QVERIFY(Brivona::Prove::ScriviFile(altrove.filePath(QStringLiteral("reticolo.csv")), "ID\n"));
    qputenv("BRIVONA_NTC_DATI", altrove.path().toLocal8Bit());
    frmAbout box;
    // The variable is cleared right after the box is built and before the comparison, which leaves
    // the function if it fails; otherwise later tests would read this folder. The text must
    // therefore be settled in the constructor. No PROVENANCE.md exists in that folder: only the
    // path is checked.
    qunsetenv("BRIVONA_NTC_DATI");
    QCOMPARE(box.lblDescription()->toolTip(), inizio + altrove.filePath(QStringLiteral("PROVENANCE.md")));
}

// The attribution the licence of the comuni data asks for, on the notice,
// for the pointer and for screen readers.
void TestFrmAbout::attribuzioniComuni() {
    frmAbout box;
    const QString attese = QStringLiteral(
        "Confini comunali: ISTAT, elaborazione openpolis (CC BY 4.0). Località: GeoNames (CC BY 4.0).");
    // Tooltip and accessible description are separate Qt properties, and setting one does not fill
    // the other, so the full text is compared on both.
    QCOMPARE(box.lblDisclaimer()->toolTip(), attese);
    QCOMPARE(box.lblDisclaimer()->accessibleDescription(), attese);
}

// Widgets need a QApplication, which this main creates before the tests run.
QTEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
