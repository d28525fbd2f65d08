// "Scrive File" end to end: the click, the dialog's request, the bytes on
// disk, the caption, the remembered folder, cancel, overwrite and failures.
#include "numtext/generale.h"
#include "ordinanza/frmdocument.h"
#include "support/file.h"
#include "support/messaggiregistrati.h"
#include "support/regionalifissate.h"
#include "ui/cartellainiziale.h"
#include "ui/dialogocomune.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <unistd.h>

using namespace Brivona;
using Brivona::Prove::LeggiFile;
using Brivona::Prove::MessaggiRegistrati;
using Brivona::Prove::RegionaliFissate;

namespace {

// QVERIFY and QCOMPARE return only from this helper. A failed set-up marks the test as failed, but
// the calling test still runs on to its next line. The file is closed, and so flushed, when the
// local QFile goes out of scope.
void ScriviFile(const QString &percorso, const QByteArray &contenuto) {
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contenuto), contenuto.size());
}

// The dialog's answer: the offered name in a folder, another name, or cancel.
struct Risposte {
    // Requests are recorded before the answer is chosen, so a cancelled dialog is counted too.
    QList<RichiestaDialogo> richieste;
    QString cartella;
    QString nome; // empty: the offered name
    bool annulla = false;

    // The lambda holds a pointer to this object, so the object must outlive every dialog that may
    // still ask. The fields are read at each request, not when the responder is made: a test can
    // change nome or annulla between two clicks and the next answer follows it.
    RisponditoreDialogo Risponditore() {
        return [this](const RichiestaDialogo &richiesta) {
            richieste.append(richiesta);
            RispostaDialogo risposta;
            // Cancelling hands back a freshly made answer with neither path nor confirmation
            // filled in.
            if (annulla)
                return risposta;
            risposta.confermato = true;
            // Plain joining, with no check that the result can exist. Folder "/tmp/x" with nome
            // "prova" gives "/tmp/x/prova", and a nome that itself contains a slash reaches below
            // the folder, which scritturaFallita uses to build an impossible path.
            risposta.percorso = cartella + QLatin1Char('/') + (nome.isEmpty() ? richiesta.nomeFile : nome);
            risposta.filtroScelto = richiesta.filtroScelto;
            return risposta;
        };
    }
};

// A document window whose save dialog the answers above reply to.
struct DocumentoConRisposte {
    // Must stay declared before finestra. Members are destroyed in reverse order, so the window
    // goes first, while the answers its responder points to still exist.
    Risposte risposte;
    frmDocument finestra;

    explicit DocumentoConRisposte(const QString &cartella = {}, const QString &nome = {}) {
        risposte.cartella = cartella;
        risposte.nome = nome;
        finestra.Dialogo().ImpostaRisponditore(risposte.Risponditore());
    }
};

// The click is delivered synchronously: when this returns, the whole command has run, including
// the dialog and the writing, so tests can check the results on the next line.
void ScriveFile(frmDocument &finestra) {
    QPushButton *pulsante = finestra.findChild<QPushButton *>(QStringLiteral("cmdFile"));
    QVERIFY(pulsante);
    QTest::mouseClick(pulsante, Qt::LeftButton);
}

// Splits at the line feed only, so each line keeps its carriage return for the tests to check.
// "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece. That last piece is dropped and two
// lines remain. Just one empty piece is removed, so an extra blank line at the end of a file would
// still be counted.
QList<QByteArray> Righe(const QByteArray &file) {
    QList<QByteArray> righe = file.split('\n');
    if (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    return righe;
}

// Keeps CartellaIniziale as the test found it.
class CartellaFissata {
public:
    // The old folder is saved in the initialiser list, before the body replaces it. Swapping the
    // two would restore the test's own folder.
    explicit CartellaFissata(const QString &cartella) : m_prima(CartellaIniziale()) {
        ImpostaCartellaIniziale(cartella);
    }
    // Restoring in the destructor also covers a test left early by a failed QCOMPARE, so the
    // shared setting does not leak into the next test.
    ~CartellaFissata() { ImpostaCartellaIniziale(m_prima); }

private:
    QString m_prima;
};

} // namespace

class TestScriveFile : public QObject {
    Q_OBJECT

private slots:
    // The same default document under two locales. With a decimal comma, q stays whole in the
    // name. With a decimal point, everything from that point on is taken for an extension, so the
    // name ends at "q=1" before ".txt" is added, and the first line of the file is cut in the same
    // way.
    void esempio_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("offerto");
        QTest::addColumn<QByteArray>("riga1");
        QTest::newRow("it_IT") << "it_IT"
                               << "Spettro-Zona=1-Suolo=1-q=1,5.txt"
                               << QByteArray("Spettro-Zona=1-Suolo=1-q=1,5\r");
        QTest::newRow("en_US, cut at the point of q")
            << "en_US"
            << "Spettro-Zona=1-Suolo=1-q=1.txt" << QByteArray("Spettro-Zona=1-Suolo=1-q=1\r");
    }
    void esempio() {
        QFETCH(QString, locale);
        QFETCH(QString, offerto);
        QFETCH(QByteArray, riga1);
        RegionaliFissate regionali(locale);
        MessaggiRegistrati messaggi;
        QTemporaryDir cartella;
        CartellaFissata iniziale(cartella.path());
        DialogoComune dialogo;
        Risposte risposte;
        risposte.cartella = cartella.path();
        dialogo.ImpostaRisponditore(risposte.Risponditore());
        // Unlike the other tests, this one gives the window a dialog object of its own making.
        // Both dialogo and risposte are declared before the window, so they are still there when
        // it is destroyed.
        frmDocument finestra(nullptr, &dialogo);

        ScriveFile(finestra);

        QCOMPARE(risposte.richieste.size(), 1);
        const RichiestaDialogo &richiesta = risposte.richieste[0];
        QCOMPARE(richiesta.tipo, TipoDialogo::Salva);
        QCOMPARE(richiesta.cartella, cartella.path());
        QCOMPARE(richiesta.nomeFile, offerto);
        QCOMPARE(richiesta.filtri, (QStringList{"Tutti i Files (*.*)", "Files Brivona (*.txt)"}));
        // Counted from zero, 1 is the second filter, "Files Brivona (*.txt)". The real dialog in
        // dialogoVero opens on the same one.
        QCOMPARE(richiesta.filtroScelto, 1);
        QCOMPARE(richiesta.flags, FlagDialogo::ConfermaSovrascrittura);

        const QByteArray file = LeggiFile(cartella.filePath(offerto));
        const QList<QByteArray> righe = Righe(file);
        // One caption line, one line of column heads and 22 points, from period 0 in righe[2] to
        // period 4 in righe[23].
        QCOMPARE(righe.size(), 24);
        QVERIFY(file.endsWith("\r\n"));
        QCOMPARE(righe[0], riga1);
        // The first column is padded to 14 characters: "Periodo" plus 7 spaces, "0.15" plus 10.
        // The numbers keep a decimal point under it_IT as well, although the caption line above
        // them has the regional comma.
        QCOMPARE(righe[1], QByteArray("Periodo       Sd\r"));
        QCOMPARE(righe[2], QByteArray("0             0.35\r"));
        QCOMPARE(righe[3], QByteArray("0.15          0.5833333\r"));
        QCOMPARE(righe[4], QByteArray("0.2           0.5833333\r"));
        QCOMPARE(righe[23], QByteArray("4             0.07\r"));
        // Each line must hold one carriage return, at its end. A second one would show that line
        // endings had been translated twice on the way to disk.
        for (const QByteArray &riga : righe)
            QVERIFY(riga.endsWith('\r') && !riga.chopped(1).contains('\r'));

        // The window title and the stored heading are both the first line of the file without its
        // carriage return.
        QCOMPARE(finestra.windowTitle(), QString::fromUtf8(riga1.chopped(1)));
        QCOMPARE(finestra.IntestazioneFile(), QString::fromUtf8(riga1.chopped(1)));
        QCOMPARE(CartellaIniziale(), cartella.path());
        QVERIFY(messaggi.ricevuti.isEmpty());
    }

    // The caption is the chosen name up to its first point, not its last: "prova.dati.txt" becomes
    // "prova", not "prova.dati".
    void nomiScelti_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("didascalia");
        QTest::newRow("two extensions") << "prova.dati.txt"
                                        << "prova";
        QTest::newRow("no extension") << "prova"
                                      << "prova";
        QTest::newRow("another extension") << "spettro.csv"
                                           << "spettro";
    }
    void nomiScelti() {
        QFETCH(QString, nome);
        QFETCH(QString, didascalia);
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        MessaggiRegistrati messaggi;
        QTemporaryDir cartella;
        CartellaFissata iniziale(cartella.path());
        DocumentoConRisposte prova(cartella.path(), nome);
        auto &[risposte, finestra] = prova;

        ScriveFile(finestra);

        // The file keeps exactly the chosen name: no extension is added.
        QCOMPARE(QDir(cartella.path()).entryList(QDir::Files), QStringList{nome});
        // value(0) gives an empty array when the file has no lines, so the comparison fails
        // cleanly where an index would go out of range.
        QCOMPARE(Righe(LeggiFile(cartella.filePath(nome))).value(0),
                 (didascalia + QLatin1Char('\r')).toUtf8());
        QCOMPARE(finestra.windowTitle(), didascalia);
    }

    void cartellaRicordata() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        MessaggiRegistrati messaggi;
        QTemporaryDir iniziale;
        QTemporaryDir altra;
        // Two separate folders are needed: the dialog has to start in one and be answered with the
        // other, or the change of folder could not be seen.
        CartellaFissata fissata(iniziale.path());
        DocumentoConRisposte prova(altra.path(), QStringLiteral("primo.txt"));
        auto &[risposte, finestra] = prova;

        ScriveFile(finestra);
        QCOMPARE(CartellaIniziale(), altra.path());
        // The responder reads this field at the next request, so the same window now gets a
        // different answer.
        risposte.nome = QStringLiteral("secondo.txt");
        ScriveFile(finestra);

        QCOMPARE(risposte.richieste.size(), 2);
        // The first request opens in the folder set at the start. The second opens in the folder
        // of the file just written.
        QCOMPARE(risposte.richieste[0].cartella, iniziale.path());
        QCOMPARE(risposte.richieste[1].cartella, altra.path());
        // The descriptive name is offered again, not the last chosen one.
        QCOMPARE(risposte.richieste[1].nomeFile, QStringLiteral("Spettro-Zona=1-Suolo=1-q=1,5.txt"));
        QCOMPARE(finestra.windowTitle(), QStringLiteral("secondo"));
        QVERIFY(QFile::exists(altra.filePath(QStringLiteral("primo.txt"))));
        QVERIFY(QFile::exists(altra.filePath(QStringLiteral("secondo.txt"))));
    }

    void leggeIngressiPrimaDiScrivere() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        MessaggiRegistrati messaggi;
        QTemporaryDir cartella;
        CartellaFissata iniziale(cartella.path());
        DocumentoConRisposte prova(cartella.path());
        auto &[risposte, finestra] = prova;
        // Typed but not calculated: the command recalculates first.
        finestra.findChild<QLineEdit *>(QStringLiteral("TxtQ"))->setText(QStringLiteral("3,25"));
        // With soil "D" this gives 12 points, so the file has 14 lines once the caption and the
        // column heads are added.
        finestra.findChild<QLineEdit *>(QStringLiteral("txtNpunti"))->setText(QStringLiteral("10"));
        // The option buttons count from 0 and the file name from 1: OptZona(3) appears as "Zona=4"
        // and OptSuolo(2) as "Suolo=3".
        QTest::mouseClick(finestra.findChild<QWidget *>(QStringLiteral("OptZona(3)")), Qt::LeftButton);
        QTest::mouseClick(finestra.findChild<QWidget *>(QStringLiteral("OptSuolo(2)")), Qt::LeftButton);

        ScriveFile(finestra);

        const QString nome = QStringLiteral("Spettro-Zona=4-Suolo=3-q=3,25.txt");
        QCOMPARE(risposte.richieste.value(0).nomeFile, nome);
        // 10 intervals with soil "D": 12 points.
        QCOMPARE(Righe(LeggiFile(cartella.filePath(nome))).size(), 14);
    }

    void annulla() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        MessaggiRegistrati messaggi;
        QTemporaryDir cartella;
        CartellaFissata iniziale(cartella.path());
        // No folder is given, because a cancelled answer never uses one.
        DocumentoConRisposte prova;
        auto &[risposte, finestra] = prova;
        risposte.annulla = true;

        ScriveFile(finestra);

        QCOMPARE(risposte.richieste.size(), 1);
        QVERIFY(messaggi.ricevuti.isEmpty());
        // "Document" is the title from before any file was written. Cancelling must leave it
        // alone, along with the remembered folder and the disk.
        QCOMPARE(finestra.windowTitle(), QStringLiteral("Document"));
        QCOMPARE(CartellaIniziale(), cartella.path());
        QVERIFY(QDir(cartella.path()).isEmpty());
    }

    void rifiutoNonApreIlDialogo() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        MessaggiRegistrati messaggi;
        DocumentoConRisposte prova;
        auto &[risposte, finestra] = prova;
        // A q of 0 is refused when the inputs are read. That happens before the dialog, so the
        // user sees one message and is not asked for a file name first.
        finestra.findChild<QLineEdit *>(QStringLiteral("TxtQ"))->setText(QStringLiteral("0"));

        ScriveFile(finestra);

        QCOMPARE(messaggi.ricevuti.size(), 1);
        QVERIFY(risposte.richieste.isEmpty());
    }

    void sovrascrive() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        MessaggiRegistrati messaggi;
        QTemporaryDir cartella;
        CartellaFissata iniziale(cartella.path());
        const QString percorso = cartella.filePath(QStringLiteral("esistente.txt"));
        // The old content is far longer than the 24 new lines, and its letter does not occur in
        // them. If the file were overwritten without being shortened, a tail of x would remain and
        // be found below.
        ScriviFile(percorso, QByteArray(100000, 'x'));
        DocumentoConRisposte prova(cartella.path(), QStringLiteral("esistente.txt"));
        auto &[risposte, finestra] = prova;

        ScriveFile(finestra);

        const QByteArray file = LeggiFile(percorso);
        // The first line comes from the chosen name "esistente.txt", not from the descriptive name
        // the dialog offered.
        QVERIFY(file.startsWith("esistente\r\nPeriodo       Sd\r\n"));
        QCOMPARE(Righe(file).size(), 24);
        QVERIFY(!file.contains('x'));
        QCOMPARE(QDir(cartella.path()).entryList(QDir::Files), QStringList{"esistente.txt"});
    }

    // Two paths that cannot be written, even by root: one treats a regular file as a folder, the
    // other names a folder that already exists.
    void scritturaFallita_data() {
        QTest::addColumn<QString>("dentro");
        QTest::newRow("folder that is a file") << "esistente.txt/spettro.txt";
        QTest::newRow("name that is a folder") << "cartella";
    }
    void scritturaFallita() {
        QFETCH(QString, dentro);
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        MessaggiRegistrati messaggi;
        QTemporaryDir cartella;
        const QByteArray vecchio("vecchio contenuto\r\n");
        ScriviFile(cartella.filePath(QStringLiteral("esistente.txt")), vecchio);
        QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("cartella")));
        QTemporaryDir iniziale;
        // The remembered folder differs from the one in the answer, so the check at the end can
        // tell whether a failed write changed it.
        CartellaFissata fissata(iniziale.path());
        DocumentoConRisposte prova(cartella.path(), dentro);
        auto &[risposte, finestra] = prova;

        ScriveFile(finestra);

        QCOMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti[0].titolo, QStringLiteral("Brivona"));
        // The wording is left open and only has to be non-blank. Title and icon are fixed.
        QVERIFY(!messaggi.ricevuti[0].testo.trimmed().isEmpty());
        QCOMPARE(messaggi.ricevuti[0].icona, IconaMessaggio::Errore);
        QCOMPARE(LeggiFile(cartella.filePath(QStringLiteral("esistente.txt"))), vecchio);
        QVERIFY(QFileInfo(cartella.filePath(QStringLiteral("cartella"))).isDir());
        // Hidden entries are listed too, so a temporary file left behind by the failed write would
        // be noticed.
        QCOMPARE(QDir(cartella.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"cartella", "esistente.txt"}));
        // The folder is remembered only for a write that succeeded, and the title follows the same
        // rule.
        QCOMPARE(CartellaIniziale(), iniziale.path());
        QCOMPARE(finestra.windowTitle(), QStringLiteral("Document"));
    }

    // A file system too small for the new file: the old one must survive.
    void discoPieno() {
        if (geteuid() != 0)
            QSKIP("mounting a small tmpfs needs root");
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        MessaggiRegistrati messaggi;
        QTemporaryDir cartella;
        // The tmpfs is mounted over the temporary folder itself, so every file in it shares 64 kB.
        // QProcess::execute returns a non-zero value both when mount fails and when it cannot be
        // started, and either way the test is skipped.
        if (QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=64k"), QStringLiteral("tmpfs"), cartella.path()}) != 0)
            QSKIP("this machine does not allow mounting a tmpfs");
        // Declared after cartella, so it runs before the folder is removed: a mount point cannot
        // be deleted while it is still mounted. It also runs when a check fails and leaves the
        // function early.
        const auto smonta =
            qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {cartella.path()}); });
        const QString percorso = cartella.filePath(QStringLiteral("spettro.txt"));
        const QByteArray vecchio("vecchio contenuto\r\n");
        ScriviFile(percorso, vecchio);
        // This folder lies outside the small file system, so it can be told apart from the one in
        // the answer.
        QTemporaryDir iniziale;
        CartellaFissata fissata(iniziale.path());
        DocumentoConRisposte prova(cartella.path(), QStringLiteral("spettro.txt"));
        auto &[risposte, finestra] = prova;
        // About 800 kB of lines: far more than the file system holds.
        finestra.findChild<QLineEdit *>(QStringLiteral("txtNpunti"))->setText(QStringLiteral("32763"));

        ScriveFile(finestra);

        QCOMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti[0].titolo, QStringLiteral("Brivona"));
        QVERIFY(!messaggi.ricevuti[0].testo.isEmpty());
        // The target may be replaced only once the new content is complete. Truncating it first
        // and then running out of space would lose these bytes.
        QCOMPARE(LeggiFile(percorso), vecchio);
        // The partly written data must be gone as well, hidden files included.
        QCOMPARE(QDir(cartella.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"spettro.txt"});
        QCOMPARE(CartellaIniziale(), iniziale.path());
    }

    // The real file dialog, driven by keys: type a name over an existing
    // file, press Enter, confirm the replacement.
    void dialogoVero() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        MessaggiRegistrati messaggi;
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath(QStringLiteral("esistente.txt"));
        ScriviFile(percorso, "vecchio\r\n");
        CartellaFissata iniziale(cartella.path());
        // No responder is installed here, so the command opens the real dialog.
        frmDocument finestra;
        finestra.show();

        QString offerto;
        QString filtro;
        QString cartellaDialogo;
        // Set only when the replacement question was really on screen. Without it, a dialog that
        // overwrote the file silently would pass.
        bool domanda = false;
        // Safety net: whatever goes wrong, no dialog stays open.
        QTimer rete;
        rete.setSingleShot(true);
        // Modal windows can be stacked, here the question above the file dialog, so the loop
        // closes them one after another until none is left and the blocked click can return.
        connect(&rete, &QTimer::timeout, this, [] {
            while (QWidget *aperto = QApplication::activeModalWidget())
                aperto->close();
        });
        rete.start(20000);
        // The click below does not return while the dialog is open, so the typing has to be
        // scheduled beforehand. A zero timer fires once an event loop runs, which here is the
        // dialog's own. The locals captured by reference are still alive then, since this function
        // is waiting in that click.
        QTimer::singleShot(0, this, [&] {
            auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialogo)
                return;
            // "fileNameEdit" is the name field of Qt's own file dialog. If it is not found, the
            // lambda gives up, offerto stays empty and the comparison after the click fails.
            auto *nome = dialogo->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!nome)
                return;
            // The offered values are read before the typing below replaces them.
            offerto = nome->text();
            filtro = dialogo->selectedNameFilter();
            cartellaDialogo = dialogo->directory().absolutePath();
            nome->selectAll();
            QTest::keyClicks(nome, QStringLiteral("esistente.txt"));
            // Scheduled before Enter is pressed for the same reason: Enter opens the question, and
            // that keyClick does not return until the question is answered.
            QTimer::singleShot(0, this, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box)
                    return;
                domanda = true;
                // Alt+Y is the shortcut of the Yes button. If the box is still the active one
                // afterwards, the shortcut did not work and the button is clicked directly.
                QTest::keyClick(box, Qt::Key_Y, Qt::AltModifier);
                if (QApplication::activeModalWidget() == box)
                    box->button(QMessageBox::Yes)->click();
            });
            QTest::keyClick(nome, Qt::Key_Return);
        });

        ScriveFile(finestra);
        rete.stop();

        QCOMPARE(offerto, QStringLiteral("Spettro-Zona=1-Suolo=1-q=1,5.txt"));
        QCOMPARE(filtro, QStringLiteral("Files Brivona (*.txt)"));
        QCOMPARE(cartellaDialogo, QDir(cartella.path()).absolutePath());
        QVERIFY(domanda);
        QVERIFY(LeggiFile(percorso).startsWith("esistente\r\nPeriodo       Sd\r\n0             0.35\r\n"));
        QCOMPARE(finestra.windowTitle(), QStringLiteral("esistente"));
        QCOMPARE(CartellaIniziale(), QDir(cartella.path()).absolutePath());
        QVERIFY(messaggi.ricevuti.isEmpty());
    }
};

QTEST_MAIN(TestScriveFile)
#include "tst_scrivefile.moc"
