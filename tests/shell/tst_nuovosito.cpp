// The site spectra window reached as a user reaches it: from the context
// menus of the document window's chart and table and of the empty client
// area, and with "brivona --sito"; the hazard tables are not read at
// start-up nor when the window opens.
#include "finestrasito/frmsito.h"
#include "numtext/fonteregionale.h"
#include "ordinanza/frmdocument.h"
#include "ordinanza/grafico.h"
#include "ordinanza/grigliavalori.h"
#include "shell/frmmain.h"
#include "sito/archiviontc.h"
#include "support/menucontestuale.h"
#include "support/messaggiregistrati.h"
#include "vista/voci.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <memory>

using namespace Brivona;
using Brivona::Prove::MessaggiRegistrati;

namespace {

// The menu a right click on the widget opens (non-blocking), or nullptr.
QMenu *MenuAperto(QWidget *bersaglio, const QPoint &dove) {
    QWidget *finestra = bersaglio->window();
    QTest::mouseClick(finestra->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      bersaglio->mapTo(finestra, dove));
    QMenu *menu = nullptr;
    const bool aperto = QTest::qWaitFor(
        [&menu] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; },
        2000);
    return aperto ? menu : nullptr;
}

QStringList Testi(QMenu *menu) {
    QStringList testi;
    for (QAction *a : menu->actions()) {
        testi << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return testi;
}

// Chooses the menu's last command with a click; the loop runs on until the
// command, queued behind the click, has run.
void ScegliVoce(QMenu *menu, QAction *voce) {
    const QPointer<QMenu> aperto(menu);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(voce).center());
    QTRY_VERIFY(aperto.isNull());
    QTest::qWait(20);
}

void ScegliUltima(QMenu *menu) {
    ScegliVoce(menu, menu->actions().last());
}

void ScegliPrima(QMenu *menu) {
    ScegliVoce(menu, menu->actions().first());
}

frmSito *SitoAttivo(const frmMain &finestra) {
    return qobject_cast<frmSito *>(finestra.FiglioAttivo());
}

} // namespace

class TestNuovoSito : public QObject {
    Q_OBJECT

private slots:
    void init() {
        FonteRegionale::Imposta(QLocale(QStringLiteral("it_IT")));
        m_cartella = std::make_unique<QTemporaryDir>();
        QVERIFY(m_cartella->isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_cartella->filePath(QStringLiteral("ini")));
        m_finestra = std::make_unique<frmMain>();
        m_finestra->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_finestra.get()));
        QVERIFY(m_finestra->Caricato());
    }
    void cleanup() {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        m_finestra.reset();
        FonteRegionale::Ripristina();
    }

    // Start-up and a new site window read nothing of the tables; the
    // window's first site does. (First in this file: the program's archive
    // lives as long as the process.)
    void tabelleLetteSoloAlPrimoSito() {
        QVERIFY(!ArchivioProgramma().Letto());
        frmSito *sito = m_finestra->NuovoSito();
        QVERIFY(sito != nullptr);
        QVERIFY(!ArchivioProgramma().Letto());
        auto *latitudine = sito->findChild<QLineEdit *>(QStringLiteral("txtLatitudine"));
        auto *longitudine = sito->findChild<QLineEdit *>(QStringLiteral("txtLongitudine"));
        latitudine->setFocus();
        QTest::keyClicks(latitudine, QStringLiteral("42,3499"));
        QVERIFY(!ArchivioProgramma().Letto());
        longitudine->setFocus();
        QTest::keyClicks(longitudine, QStringLiteral("13,3995"));
        QVERIFY(ArchivioProgramma().Letto());
        QVERIFY(ArchivioProgramma().Tabelle(FonteRegionale::Correnti().decimale).ok());
        QVERIFY(sito->Calcolo().has_value());
    }

    // From the ordinance window's chart and table: the command after the
    // window's own, a site window in front in a frame of its own, the
    // document window still there.
    void dalGraficoEDallaTabella() {
        auto *documento = qobject_cast<frmDocument *>(m_finestra->FiglioAttivo());
        QVERIFY(documento != nullptr);
        QMenu *menu = MenuAperto(documento->Graph1(), documento->Graph1()->rect().center());
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->objectName(), QStringLiteral("MenuGraph1"));
        QCOMPARE(Testi(menu).mid(Testi(menu).size() - 2),
                 (QStringList{"-", QString::fromUtf8(VoceNuovoSito)}));
        QCOMPARE(Testi(menu).first(), QStringLiteral("Copia grafico"));
        ScegliUltima(menu);
        frmSito *sito = SitoAttivo(*m_finestra);
        QVERIFY(sito != nullptr);
        QCOMPARE(sito->windowTitle(), QStringLiteral("Spettro NTC 2018 (sito) 1"));
        QMdiSubWindow *cornice = m_finestra->MDIArea()->currentSubWindow();
        QVERIFY(!(cornice->windowFlags() & Qt::FramelessWindowHint));
        QCOMPARE(cornice->geometry(), m_finestra->MDIArea()->viewport()->rect());
        QCOMPARE(m_finestra->MDIArea()->subWindowList().size(), 2);

        m_finestra->MDIArea()->setActiveSubWindow(m_finestra->MDIArea()->subWindowList().first());
        documento->findChild<QPushButton *>(QStringLiteral("cmdValori"))->click();
        QTRY_VERIFY(documento->Grid1()->isVisible());
        menu = MenuAperto(documento->Grid1()->viewport(), documento->Grid1()->viewport()->rect().center());
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->objectName(), QStringLiteral("MenuGrid1"));
        QCOMPARE(Testi(menu), (QStringList{"Copia tabella", "Esporta CSV...", "Esporta Excel (.xlsx)...", "-",
                                           "Esporta relazione PDF...", "-", "Periodi propri...",
                                           "Esporta per...", "-", QString::fromUtf8(VoceNuovoSito)}));
        ScegliUltima(menu);
        QVERIFY(SitoAttivo(*m_finestra) != nullptr);
        QCOMPARE(SitoAttivo(*m_finestra)->windowTitle(), QStringLiteral("Spettro NTC 2018 (sito) 2"));
    }

    // Resting on the document window's chart, the pointer gets one line
    // that says what the right click offers.
    void suggerimentoGraph1() {
        auto *documento = qobject_cast<frmDocument *>(m_finestra->FiglioAttivo());
        QVERIFY(documento != nullptr);
        Grafico *grafico = documento->Graph1();
        const QPoint dove = grafico->rect().center();
        QHelpEvent evento(QEvent::ToolTip, dove, grafico->mapToGlobal(dove));
        QApplication::sendEvent(grafico, &evento);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(),
                 QStringLiteral("Clic destro: esportazioni, altri spettri e spettri NTC 2018 del sito."));
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // The empty client area offers the command; over a window's controls
    // the area's menu does not show.
    void dallAreaVuota() {
        QMdiArea *area = m_finestra->MDIArea();
        auto *documento = qobject_cast<frmDocument *>(m_finestra->FiglioAttivo());
        auto *etichetta = documento->findChild<QLabel *>();
        QVERIFY(etichetta != nullptr);
        QVERIFY(MenuAperto(etichetta, etichetta->rect().center()) == nullptr);
        auto *riga = m_finestra->findChild<QLabel *>(QStringLiteral("lblAreaVuota"));
        QVERIFY(riga != nullptr);
        QVERIFY(!riga->isVisible());
        area->closeAllSubWindows();
        QTRY_VERIFY(area->subWindowList().isEmpty());
        // The empty area says where new windows come from; the click on the
        // line reaches the area's menu.
        QTRY_VERIFY(riga->isVisible());
        QCOMPARE(riga->text(), QString::fromUtf8(TestoAreaVuota));
        QMenu *menu = MenuAperto(area->viewport(), area->viewport()->rect().center());
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->objectName(), QStringLiteral("MenuMDIArea"));
        QCOMPARE(Testi(menu),
                 (QStringList{QString::fromUtf8(VoceNuovoSito), QString::fromUtf8(VoceNuovoOrdinanza)}));
        ScegliPrima(menu);
        QVERIFY(SitoAttivo(*m_finestra) != nullptr);
        QTRY_VERIFY(!riga->isVisible());
    }

    // The main window's commands meet a site window as any window without
    // a text: nothing breaks.
    void comandiConIlSitoAttivo() {
        MessaggiRegistrati messaggi;
        m_finestra->NuovoSito();
        m_finestra->Azione(QStringLiteral("mnuEditCopy"))->trigger();
        m_finestra->Azione(QStringLiteral("mnuWindowCascade"))->trigger();
        QVERIFY(SitoAttivo(*m_finestra) != nullptr);
        QCOMPARE(messaggi.ricevuti.size(), 0);
    }

    // The command line: --sito is listed, and the program starts with a
    // site window whose chart gets painted.
    void rigaDiComando() {
#ifdef BRIVONA_ESEGUIBILE
        QProcess aiuto;
        aiuto.start(QStringLiteral(BRIVONA_ESEGUIBILE), {QStringLiteral("--help")});
        QVERIFY(aiuto.waitForFinished(30000));
        QVERIFY(aiuto.readAllStandardOutput().contains(
            "  --sito                   Open a window of the site spectra"));
        QProcess programma;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), m_cartella->filePath(QStringLiteral("xdg")));
        programma.setProcessEnvironment(ambiente);
        programma.start(QStringLiteral(BRIVONA_ESEGUIBILE),
                        {QStringLiteral("--sito"), QStringLiteral("--quit-after-paint")});
        QVERIFY(programma.waitForFinished(60000));
        QCOMPARE(programma.exitCode(), 0);
        QCOMPARE(programma.readAllStandardOutput(), QByteArray("painted\n"));
#else
        QSKIP("the program is not built here");
#endif
    }

private:
    std::unique_ptr<frmMain> m_finestra;
    std::unique_ptr<QTemporaryDir> m_cartella;
};

QTEST_MAIN(TestNuovoSito)
#include "tst_nuovosito.moc"
