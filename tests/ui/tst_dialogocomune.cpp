// The common dialog object: its filter form, the requests it passes on and
// the answers it gives back, and the real file dialog it puts a request into.
#include "support/retedisicurezza.h"
#include "ui/dialogocomune.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

using namespace Brivona;

namespace {

// Checks how a DialogoComune turns a request into an answer, by three routes. With an answerer
// from this function installed before Mostra, no window is needed: the request is logged through
// richieste and a canned answer comes back. Without one, Mostra runs a real QFileDialog and
// returns when it closes, so the keystrokes are queued on a timer beforehand. Configura and the
// static FiltriQt are also called directly, and their results read without showing a window. Each
// test builds its own DialogoComune, so no state passes between tests.
RisponditoreDialogo Risponde(std::optional<QString> percorso, int filtro = 0,
                             QList<RichiestaDialogo> *richieste = nullptr) {
    // The path and filter are captured by value, so the answerer outlives this call; richieste is
    // captured as a pointer, so the caller's list must live as long as the answerer may run.
    return [=](const RichiestaDialogo &richiesta) {
        if (richieste)
            richieste->append(richiesta);
        // An empty optional means a cancel: confermato is false and the path is empty. The filter
        // index is filled in either way.
        RispostaDialogo risposta;
        risposta.confermato = percorso.has_value();
        risposta.percorso = percorso.value_or(QString());
        risposta.filtroScelto = filtro;
        return risposta;
    };
}

using Brivona::Prove::ReteDiSicurezza;

} // namespace

class TestDialogoComune : public QObject {
    Q_OBJECT

private slots:
    // The input alternates description and pattern, split by bars. A description that already
    // shows its pattern stays as it is: "Files Brivona (*.txt)|*.txt" gives one entry without a
    // second "(*.txt)".
    void filtri_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("filtri");
        QTest::newRow("spectrum file") << "Tutti i Files (*.*)|*.*|Files Brivona (*.txt)|*.txt"
                                       << QStringList{"Tutti i Files (*.*)", "Files Brivona (*.txt)"};
        // Qt reads the patterns from the parentheses, so a bare "Testo" with "*.txt" must become
        // "Testo (*.txt)" or the filter would have nothing to match.
        QTest::newRow("patterns not in the description")
            << "Testo|*.txt|Rich text|*.rtf" << QStringList{"Testo (*.txt)", "Rich text (*.rtf)"};
        // Semicolons between patterns become spaces, the separator Qt expects: "*.rtf;*.txt" turns
        // into "(*.rtf *.txt)".
        QTest::newRow("several patterns")
            << "Documenti|*.rtf;*.txt" << QStringList{"Documenti (*.rtf *.txt)"};
        // Three parts make one pair and a leftover. "Solo" has no pattern and is dropped, while
        // the complete pair before it is kept.
        QTest::newRow("description without its pattern") << "Rtf|*.rtf|Solo" << QStringList{"Rtf (*.rtf)"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void filtri() {
        QFETCH(QString, filter);
        QFETCH(QStringList, filtri);
        QCOMPARE(DialogoComune::FiltriQt(filter), filtri);
    }

    // The answerer sees each request exactly as its caller built it.
    void richiesta() {
        QList<RichiestaDialogo> richieste;
        DialogoComune dialogo;
        // The third argument makes the answerer log a copy of what it receives, which is compared
        // field by field below.
        dialogo.ImpostaRisponditore(Risponde(QStringLiteral("/a/b.txt"), 0, &richieste));
        RichiestaDialogo richiesta;
        richiesta.tipo = TipoDialogo::Salva;
        richiesta.cartella = QStringLiteral("/iniziale");
        richiesta.flags = FlagDialogo::ConfermaSovrascrittura | FlagDialogo::NascondiSolaLettura;
        richiesta.filtri = DialogoComune::FiltriQt(QStringLiteral("Tutti (*.*)|*.*|Testo (*.txt)|*.txt"));
        richiesta.filtroScelto = 1;
        richiesta.nomeFile = QStringLiteral("nome.txt");
        richiesta.titolo = QStringLiteral("Salva con nome");
        QVERIFY(dialogo.Mostra(richiesta).confermato);
        QCOMPARE(richieste.size(), 1);
        const RichiestaDialogo &r = richieste[0];
        QCOMPARE(r.tipo, TipoDialogo::Salva);
        QCOMPARE(r.cartella, QStringLiteral("/iniziale"));
        QCOMPARE(r.nomeFile, QStringLiteral("nome.txt"));
        QCOMPARE(r.titolo, QStringLiteral("Salva con nome"));
        // The literal pins the numeric value of the two flags combined above, so renumbering
        // either constant shows up here even though the code still compiles.
        QCOMPARE(r.flags, 6);
        QCOMPARE(r.filtri, (QStringList{"Tutti (*.*)", "Testo (*.txt)"}));
        QCOMPARE(r.filtroScelto, 1);
    }

    // Nothing of one use reaches the next: a save with a name, a folder and
    // the overwrite question, then a bare open, then a page setup, then a
    // bare save.
    void nessunaProprietaSopravvive() {
        QList<RichiestaDialogo> richieste;
        DialogoComune dialogo;
        dialogo.ImpostaRisponditore(Risponde(QStringLiteral("/dati/spettro.txt"), 1, &richieste));
        RichiestaDialogo piena;
        piena.tipo = TipoDialogo::Salva;
        piena.titolo = QStringLiteral("Esporta");
        piena.cartella = QStringLiteral("/dati");
        piena.nomeFile = QStringLiteral("spettro.txt");
        piena.filtri = QStringList{"Tutti (*.*)", "Testo (*.txt)"};
        piena.filtroScelto = 1;
        piena.flags = FlagDialogo::ConfermaSovrascrittura;
        // This first request sets every field checked below to something other than its default,
        // so a value kept inside the dialog object would be visible in a later request.
        dialogo.Mostra(piena);
        RichiestaDialogo apri;
        apri.tipo = TipoDialogo::Apri;
        dialogo.Mostra(apri);
        RichiestaDialogo pagina;
        pagina.tipo = TipoDialogo::Stampante;
        // The page setup carries flags of its own, which must not show up in the bare save that
        // follows it.
        pagina.flags = FlagStampante::ImpostaStampante;
        dialogo.Mostra(pagina);
        RichiestaDialogo salva;
        salva.tipo = TipoDialogo::Salva;
        dialogo.Mostra(salva);
        QCOMPARE(richieste.size(), 4);
        // Indexes 1 and 3 are the bare open and the bare save, each coming right after a request
        // with values set. Index 0 is the full save and index 2 the page setup, whose flags are
        // meant to be there.
        for (int i : {1, 3}) {
            const RichiestaDialogo &r = richieste[i];
            QCOMPARE(r.titolo, QString());
            QCOMPARE(r.cartella, QString());
            QCOMPARE(r.nomeFile, QString());
            QCOMPARE(r.filtri, QStringList());
            QCOMPARE(r.filtroScelto, 0);
            QCOMPARE(r.flags, 0);
        }
    }

    void confermato_data() {
        QTest::addColumn<int>("tipo");
        QTest::newRow("save") << int(TipoDialogo::Salva);
        QTest::newRow("open") << int(TipoDialogo::Apri);
    }
    void confermato() {
        QFETCH(int, tipo);
        DialogoComune dialogo;
        // The answerer returns filter 0 while the request below asks for 1. With different
        // numbers, an answer that merely echoed the request would fail the last check.
        dialogo.ImpostaRisponditore(Risponde(QStringLiteral("/dati/spettri/prova.dati.txt"), 0));
        RichiestaDialogo richiesta;
        richiesta.tipo = TipoDialogo(tipo);
        richiesta.filtri = DialogoComune::FiltriQt(QStringLiteral("Tutti (*.*)|*.*|Testo (*.txt)|*.txt"));
        richiesta.filtroScelto = 1;
        const RispostaDialogo risposta = dialogo.Mostra(richiesta);
        QVERIFY(risposta.confermato);
        QCOMPARE(risposta.percorso, QStringLiteral("/dati/spettri/prova.dati.txt"));
        // Only the folder is cut off: "/dati/spettri/prova.dati.txt" gives "prova.dati.txt", with
        // both dots kept.
        QCOMPARE(risposta.NomeFile(), QStringLiteral("prova.dati.txt"));
        // The filter the user ended with.
        QCOMPARE(risposta.filtroScelto, 0);
    }

    // A name answered without a folder is the current folder's file.
    void percorsoAssoluto() {
        DialogoComune dialogo;
        dialogo.ImpostaRisponditore(Risponde(QStringLiteral("prova.txt")));
        const RispostaDialogo risposta = dialogo.Mostra(RichiestaDialogo{});
        // The answerer gave the bare "prova.txt", so the absolute path is made by Mostra, against
        // the current directory of the process.
        QCOMPARE(risposta.percorso, QDir::current().absoluteFilePath(QStringLiteral("prova.txt")));
        // The answerer fills percorso alone, yet percorsi must hold that same path, so callers can
        // read the list for a single file too.
        QCOMPARE(risposta.percorsi, QStringList{risposta.percorso});
    }

    // The real open dialog with several files chosen: every one, absolute,
    // in the order typed.
    void dialogoVeroSelezioneMultipla() {
        QTemporaryDir cartella;
        // The files must exist on disk, because the request below asks for existing files and the
        // dialog would not accept other names.
        for (const char *nome : {"a.txt", "b.txt"}) {
            QFile f(cartella.filePath(QString::fromLatin1(nome)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        DialogoComune dialogo;
        RichiestaDialogo richiesta;
        richiesta.tipo = TipoDialogo::Apri;
        richiesta.cartella = cartella.path();
        richiesta.flags = FlagDialogo::SelezioneMultipla | FlagDialogo::FileEsistente;
        const ReteDiSicurezza rete;
        // Mostra does not return until the dialog closes, so the typing is queued first; the zero
        // timer fires once the dialog's own event loop runs.
        QTimer::singleShot(0, this, [] {
            auto *finestra = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!finestra)
                return;
            // "fileNameEdit" is the object name Qt gives the name box in its own file dialog. A
            // native dialog has no such child, so the lookup depends on Configura turning the
            // native one off.
            auto *nome = finestra->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!nome)
                return;
            // The folder's listing comes in the background: the names typed
            // are files of it once it is there.
            auto *elenco = finestra->findChild<QAbstractItemView *>(QStringLiteral("listView"));
            if (!elenco)
                return;
            // The count is taken under rootIndex, the folder being shown, not at the top of the
            // file system model. The macro keeps the event loop running while it waits, and on a
            // timeout it fails the test and leaves only this lambda.
            QTRY_COMPARE(elenco->model()->rowCount(elenco->rootIndex()), 2);
            nome->selectAll();
            // Quoted names separated by a space are how QFileDialog takes several files. "b.txt"
            // comes first so that the typed order differs from the alphabetical one, and a sorted
            // result would fail.
            QTest::keyClicks(nome, QStringLiteral("\"b.txt\" \"a.txt\""));
            QTest::keyClick(nome, Qt::Key_Return);
        });
        const RispostaDialogo risposta = dialogo.Mostra(richiesta);
        QVERIFY(risposta.confermato);
        const QDir d(cartella.path());
        QCOMPARE(risposta.percorsi, (QStringList{d.absoluteFilePath(QStringLiteral("b.txt")),
                                                 d.absoluteFilePath(QStringLiteral("a.txt"))}));
        // With several files, percorso is the first of the list, here "b.txt".
        QCOMPARE(risposta.percorso, risposta.percorsi.front());
    }

    void annullato_data() {
        QTest::addColumn<int>("tipo");
        QTest::newRow("save") << int(TipoDialogo::Salva);
        QTest::newRow("open") << int(TipoDialogo::Apri);
        QTest::newRow("printer") << int(TipoDialogo::Stampante);
    }
    void annullato() {
        QFETCH(int, tipo);
        DialogoComune dialogo;
        // No path means a cancel, for the printer request as well as for the two file kinds.
        dialogo.ImpostaRisponditore(Risponde(std::nullopt));
        RichiestaDialogo richiesta;
        richiesta.tipo = TipoDialogo(tipo);
        // The offered name must not come back as the path: after a cancel percorso is empty,
        // whatever the request proposed.
        richiesta.nomeFile = QStringLiteral("offerto.txt");
        const RispostaDialogo risposta = dialogo.Mostra(richiesta);
        QVERIFY(!risposta.confermato);
        QCOMPARE(risposta.percorso, QString());
    }

    // tipo and flags go into the request; modo and conferma are what the QFileDialog must then
    // show.
    void configura_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("conferma");
        QTest::newRow("save, ask before overwriting")
            << int(TipoDialogo::Salva) << 2 << int(QFileDialog::AnyFile) << true;
        QTest::newRow("save, no question")
            << int(TipoDialogo::Salva) << 0 << int(QFileDialog::AnyFile) << false;
        // FileEsistente is what narrows an open to ExistingFile. Without it, as in the next row,
        // an open accepts a name that does not exist yet.
        QTest::newRow("open an existing file") << int(TipoDialogo::Apri) << FlagDialogo::FileEsistente
                                               << int(QFileDialog::ExistingFile) << false;
        QTest::newRow("open any name") << int(TipoDialogo::Apri) << 0 << int(QFileDialog::AnyFile) << false;
    }
    void configura() {
        QFETCH(int, tipo);
        QFETCH(int, flags);
        QFETCH(int, modo);
        QFETCH(bool, conferma);
        QTemporaryDir cartella;
        RichiestaDialogo richiesta;
        richiesta.tipo = TipoDialogo(tipo);
        richiesta.flags = flags;
        richiesta.cartella = cartella.path();
        richiesta.nomeFile = QStringLiteral("offerto.txt");
        richiesta.filtri = QStringList{"Tutti i Files (*.*)", "Files Brivona (*.txt)"};
        richiesta.filtroScelto = 1;
        richiesta.titolo = QStringLiteral("Titolo");
        // This dialog is never shown. Configura only sets properties on it, so they can be read
        // back at once without an event loop.
        QFileDialog dialogo;
        DialogoComune::Configura(dialogo, richiesta);
        QVERIFY(dialogo.testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialogo.acceptMode(),
                 richiesta.tipo == TipoDialogo::Salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        QCOMPARE(int(dialogo.fileMode()), modo);
        // Qt's option is the negative one, so it is inverted before the comparison: conferma true
        // means DontConfirmOverwrite is off. The open rows expect it on.
        QCOMPARE(!dialogo.testOption(QFileDialog::DontConfirmOverwrite), conferma);
        // A default suffix would make Qt append an extension to a name typed without one, so it
        // must stay empty even with a "*.txt" filter selected.
        QCOMPARE(dialogo.defaultSuffix(), QString());
        QCOMPARE(dialogo.nameFilters(), richiesta.filtri);
        // filtroScelto counts from 0, so 1 selects the second entry of the list.
        QCOMPARE(dialogo.selectedNameFilter(), QStringLiteral("Files Brivona (*.txt)"));
        QCOMPARE(dialogo.directory().absolutePath(), QDir(cartella.path()).absolutePath());
        QCOMPARE(dialogo.windowTitle(), QStringLiteral("Titolo"));
    }

    // A filter chosen outside the list selects the first one.
    void filtroFuoriElenco() {
        RichiestaDialogo richiesta;
        richiesta.filtri = QStringList{"Tutti (*.*)", "Testo (*.txt)"};
        // The list has indexes 0 and 1, so 7 is out of range and falls back to index 0 instead of
        // leaving the choice to chance.
        richiesta.filtroScelto = 7;
        QFileDialog dialogo;
        DialogoComune::Configura(dialogo, richiesta);
        QCOMPARE(dialogo.selectedNameFilter(), QStringLiteral("Tutti (*.*)"));
    }

    // The real dialog, by keys: a name typed without extension stays so.
    void dialogoVeroSenzaEstensione() {
        QTemporaryDir cartella;
        DialogoComune dialogo;
        RichiestaDialogo richiesta;
        richiesta.tipo = TipoDialogo::Salva;
        richiesta.cartella = cartella.path();
        richiesta.filtri =
            DialogoComune::FiltriQt(QStringLiteral("Tutti i Files (*.*)|*.*|Files Brivona (*.txt)|*.txt"));
        richiesta.filtroScelto = 1;
        // The offered name has an extension and the typed one does not, so an extension carried
        // over from the offer would show in the result.
        richiesta.nomeFile = QStringLiteral("offerto.txt");
        const ReteDiSicurezza rete;
        QTimer::singleShot(0, this, [] {
            auto *finestra = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!finestra)
                return;
            auto *nome = finestra->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!nome)
                return;
            // Selecting everything makes the first key replace "offerto.txt" instead of adding to
            // it.
            nome->selectAll();
            QTest::keyClicks(nome, QStringLiteral("prova"));
            QTest::keyClick(nome, Qt::Key_Return);
        });
        const RispostaDialogo risposta = dialogo.Mostra(richiesta);
        QVERIFY(risposta.confermato);
        // The "*.txt" filter is the selected one, yet the path ends in "prova": the filter alone
        // adds nothing when the request does not ask for it.
        QCOMPARE(risposta.percorso, QDir(cartella.path()).absoluteFilePath(QStringLiteral("prova")));
        QCOMPARE(risposta.NomeFile(), QStringLiteral("prova"));
        QCOMPARE(risposta.filtroScelto, 1);
    }

    // The real dialog, by keys: Escape is a cancel.
    void dialogoVeroAnnullato() {
        DialogoComune dialogo;
        const ReteDiSicurezza rete;
        // Any modal widget will do here, since Escape goes to the window itself and no child has
        // to be found.
        QTimer::singleShot(0, this, [] {
            if (QWidget *finestra = QApplication::activeModalWidget())
                QTest::keyClick(finestra, Qt::Key_Escape);
        });
        RichiestaDialogo richiesta;
        richiesta.tipo = TipoDialogo::Apri;
        QVERIFY(!dialogo.Mostra(richiesta).confermato);
    }
};

// Supplies main with the application object that widgets need, then runs the private slots, each
// once per row of its _data function. The moc include below is required because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(TestDialogoComune)
#include "tst_dialogocomune.moc"
