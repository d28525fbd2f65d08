// The printer part of the common dialog with the real Qt dialogs: the print
// dialog opened with the range and options of the flags, the page setup
// dialog for the setup flag, and the cancel error. The dialogs are closed by
// a timer that reads them first; none is left open.
#include "ui/dialogocomune.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QtTest>

#include <functional>
#include <optional>

using namespace Brivona;

namespace {

// Runs azione on the first modal dialog that opens, then closes it
// (accepted or rejected); every 20 ms until one is found.
void AlDialogo(std::function<void(QDialog &)> azione, bool accetta) {
    // The timer belongs to the application, so it outlives this function, which returns at once.
    // Callers arm it just before Mostra, because its ticks must arrive while Mostra is waiting on
    // the modal dialog.
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    // The callback holds a copy of azione, but what azione captured by reference stays in the
    // calling test, so the dialog has to open and close before that test returns.
    QObject::connect(timer, &QTimer::timeout, [timer, azione, accetta] {
        auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialogo == nullptr) {
            return;
        }
        // Stopped before azione runs, so no later tick can act on the same dialog a second time.
        // The timer is deleted later because this code runs inside its own signal.
        timer->stop();
        timer->deleteLater();
        azione(*dialogo);
        if (accetta) {
            dialogo->accept();
        } else {
            dialogo->reject();
        }
    });
    timer->start();
}

} // namespace

// Each test arms AlDialogo first and then calls Mostra. The action copies what it sees into local
// variables, and the comparisons follow once Mostra has returned.
class TestDialogoStampante : public QObject {
    Q_OBJECT
private slots:
    void stampa_data();
    void stampa();
    void annullata();
    void impostaPagina();
};

// The first two rows differ only in bit 0x1, which moves the expected range from AllPages to
// Selection while the options stay the same. The third row expects the opposite pair of options:
// page range offered, selection not.
void TestDialogoStampante::stampa_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("intervallo");
    QTest::addColumn<bool>("selezione");
    QTest::addColumn<bool>("pagine");
    QTest::newRow("tutte le pagine, senza intervallo")
        << 0x108 << int(QAbstractPrintDialog::AllPages) << true << false;
    QTest::newRow("selezione, senza intervallo")
        << 0x109 << int(QAbstractPrintDialog::Selection) << true << false;
    QTest::newRow("nessuna selezione") << 0x104 << int(QAbstractPrintDialog::AllPages) << false << true;
}

void TestDialogoStampante::stampa() {
    QFETCH(int, flags);
    QFETCH(int, intervallo);
    QFETCH(bool, selezione);
    QFETCH(bool, pagine);
    QWidget proprietario;
    DialogoComune dialogo(&proprietario);
    RichiestaDialogo richiesta;
    richiesta.tipo = TipoDialogo::Stampante;
    richiesta.titolo = QStringLiteral("Stampa");
    richiesta.flags = flags;
    // Both start empty, so an action that never ran, or stopped early, cannot be mistaken for a
    // dialog with an empty title or a range of 0.
    std::optional<QString> titolo;
    std::optional<int> scelto;
    bool opzioneSelezione = false;
    bool opzionePagine = false;
    AlDialogo(
        [&](QDialog &d) {
            auto *stampa = qobject_cast<QPrintDialog *>(&d);
            // A failure here leaves only the lambda. AlDialogo still closes the dialog, so Mostra
            // is not left waiting.
            QVERIFY(stampa != nullptr);
            titolo = stampa->windowTitle();
            scelto = int(stampa->printRange());
            opzioneSelezione = stampa->testOption(QAbstractPrintDialog::PrintSelection);
            opzionePagine = stampa->testOption(QAbstractPrintDialog::PrintPageRange);
        },
        true);
    // Mostra must come before the comparisons, since the action fills the variables while the
    // dialog is open.
    QVERIFY(dialogo.Mostra(richiesta).confermato);
    QCOMPARE(titolo, std::optional(QStringLiteral("Stampa")));
    QCOMPARE(scelto, std::optional(intervallo));
    QCOMPARE(opzioneSelezione, selezione);
    QCOMPARE(opzionePagine, pagine);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// The action does nothing here: the rejection alone has to turn into confermato being false.
void TestDialogoStampante::annullata() {
    DialogoComune dialogo;
    RichiestaDialogo richiesta;
    richiesta.tipo = TipoDialogo::Stampante;
    richiesta.flags = 0x108;
    AlDialogo([](QDialog &) {}, false);
    QVERIFY(!dialogo.Mostra(richiesta).confermato);
}

void TestDialogoStampante::impostaPagina() {
    DialogoComune dialogo;
    RichiestaDialogo richiesta;
    richiesta.tipo = TipoDialogo::Stampante;
    richiesta.titolo = QStringLiteral("Imposta pagina");
    richiesta.flags = FlagStampante::ImpostaStampante;
    // Taken before the dialog opens, to be compared by address at the end: the page setup must
    // work on this very printer and not on a copy.
    QPrinter &stampante = dialogo.Stampante();
    bool impostazione = false;
    QString titolo;
    QPrinter *suQuale = nullptr;
    AlDialogo(
        [&](QDialog &d) {
            auto *pagina = qobject_cast<QPageSetupDialog *>(&d);
            // Recorded instead of checked on the spot. With a dialog of another type suQuale stays
            // null, and the test fails after Mostra has returned.
            impostazione = pagina != nullptr;
            titolo = d.windowTitle();
            suQuale = pagina != nullptr ? pagina->printer() : nullptr;
        },
        true);
    QVERIFY(dialogo.Mostra(richiesta).confermato);
    QVERIFY(impostazione);
    QCOMPARE(titolo, QStringLiteral("Imposta pagina"));
    QCOMPARE(suQuale, &stampante);
}

QTEST_MAIN(TestDialogoStampante)
#include "tst_dialogostampante.moc"
