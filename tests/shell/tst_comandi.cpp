// The menu and toolbar commands of the main window as a user starts them:
// real actions and toolbar buttons, real files in temporary folders, the
// common dialog and the message boxes answered through their seams.
#include "accessori/frmabout.h"
#include "numtext/fonteregionale.h"
#include "numtext/messaggi.h"
#include "ordinanza/frmdocument.h"
#include "shell/comandi.h"
#include "shell/frmmain.h"
#include "support/file.h"
#include "support/messaggiregistrati.h"
#include "testoricco/rtf.h"
#include "ui/dialogocomune.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

using namespace Brivona;
using Brivona::Prove::LeggiFile;
using Brivona::Prove::MessaggiRegistrati;
using Brivona::Prove::ScriviFile;

namespace {

// Title and text that sommario() expects from both Help menu entries. The title is not the plain
// "Brivona" that the error boxes and the placeholder boxes of the other tests carry.
const QString kTitolo = QStringLiteral("Ordinanza 3274 - Spettro di progetto SLU");
const QString kSommario = QStringLiteral(
    "Impossibile visualizzare il Sommario della Guida. Nessun file della Guida associato al progetto.");

// Answers the common dialog from a queue of answers (a path, or nullopt for
// a cancel) and records every request; an unexpected request is a cancel.
class RisposteDialogo {
public:
    // The responder keeps this object's address, not a copy, so the object must stay where it is
    // for as long as the dialog can ask. init() may still assign a fresh value to m_dialogo: that
    // changes the contents and not the address.
    void Collega(DialogoComune &dialogo) {
        dialogo.ImpostaRisponditore([this](const RichiestaDialogo &richiesta) {
            // Recorded before the queue is looked at, so a request nobody prepared an answer for
            // still counts in richieste and makes a size check fail.
            richieste.append(richiesta);
            RispostaDialogo risposta;
            if (!risposte.empty()) {
                // Copied out before pop_front() destroys the element. The answer is already off
                // the queue when alRichiesta runs, so the hook sees only the answers still to
                // come.
                const std::optional<QString> prossima = risposte.front();
                risposte.pop_front();
                if (alRichiesta) {
                    alRichiesta(richiesta);
                }
                // An empty path and nullopt are different answers. QString() confirms the dialog
                // without a file, which is what the print and page setup tests need; std::nullopt
                // cancels it.
                risposta.confermato = prossima.has_value();
                risposta.percorso = prossima.value_or(QString());
            }
            return risposta;
        });
    }
    // Used up from the front, one entry per request. Assigning a new list also drops answers left
    // over from an earlier step.
    std::deque<std::optional<QString>> risposte;
    // Grows through the whole test and is emptied only by init(), so the sizes and indexes the
    // tests check count from the start of the test, not from the last command.
    QList<RichiestaDialogo> richieste;
    // Runs while the command is still waiting for its answer, which lets a test look at the window
    // or the printer at that moment. It is skipped when the queue is empty.
    std::function<void(const RichiestaDialogo &)> alRichiesta;
};

// Null when no child is active or when the active one is not a frmDocument, because qobject_cast
// gives null in both cases. The tests dereference the result without a check, so call it only
// while a document window is active.
QTextEdit *TestoAttivo(const frmMain &finestra) {
    auto *documento = qobject_cast<frmDocument *>(finestra.FiglioAttivo());
    return documento != nullptr ? documento->rtfText() : nullptr;
}

// The text of a PDF file as pdftotext reads it, without the final page feed.
std::optional<QString> TestoPdf(const QString &percorso) {
    const QString programma = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // nullopt means that the tool is not installed, and the caller skips its check. A tool that
    // runs and fails gives an empty string instead, which then fails the comparison with the
    // expected text.
    if (programma.isEmpty()) {
        return std::nullopt;
    }
    QProcess processo;
    // The last argument "-" makes pdftotext write to standard output, so no second file has to be
    // read and removed.
    processo.start(programma,
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), percorso, QStringLiteral("-")});
    if (!processo.waitForFinished(30000) || processo.exitCode() != 0) {
        return QString();
    }
    QString testo = QString::fromUtf8(processo.readAllStandardOutput());
    // Trims line feeds as well as page feeds, and only at the end: "suolo A\nfattore\n\f" becomes
    // "suolo A\nfattore", with the inner line break kept.
    while (!testo.isEmpty() && (testo.back() == QLatin1Char('\f') || testo.back() == QLatin1Char('\n'))) {
        testo.chop(1);
    }
    return testo;
}

// One run of a character format, as text: "<biu12>testo".
QString Formati(const QTextDocument &documento) {
    QString esito;
    // Paragraphs are joined with '|' and each fragment, a run of one format, gets its own tag.
    // Bold "Sd" followed by plain "(T)" at 12 points gives "<b12>Sd<12>(T)". An empty paragraph
    // leaves only its separator.
    for (QTextBlock blocco = documento.begin(); blocco.isValid(); blocco = blocco.next()) {
        if (blocco != documento.begin()) {
            esito += QLatin1Char('|');
        }
        for (auto it = blocco.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            esito += QLatin1Char('<');
            // Weights above Bold count as bold too, so a heavier face and a plain bold one read
            // the same here.
            if (f.fontWeight() >= QFont::Bold) {
                esito += QLatin1Char('b');
            }
            if (f.fontItalic()) {
                esito += QLatin1Char('i');
            }
            if (f.fontUnderline()) {
                esito += QLatin1Char('u');
            }
            // fontPointSize() is 0 when the format sets no point size, so such a run is tagged
            // "<0>", or "<b0>" if bold. Whole sizes print without decimals, as in "<14>".
            esito += QString::number(f.fontPointSize()) + QLatin1Char('>') + it.fragment().text();
        }
    }
    return esito;
}

} // namespace

// Drives frmMain through its menu actions and its toolbar handler and checks what reaches the
// user: captions, texts, files, boxes and dialog requests. Each test starts from init(), which
// gives it an empty message recorder, an empty answer queue and a new temporary folder. It then
// calls Apri(), queues its answers in m_dialogo before it triggers a command, and reads the
// recorders afterwards. cleanup() destroys the window before it detaches the recorder.
class TestComandi : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void salvaChiedeSuDocument_data();
    void salvaChiedeSuDocument();
    void salvaConNomePoiSalva();
    void apriSenzaFiglio();
    void senzaFiglioNienteSalva();
    void andataERitornoRtf();
    void apriTestoEHtml_data();
    void apriTestoEHtml();
    void rtfMalformati_data();
    void rtfMalformati();
    void aperturaFallita_data();
    void aperturaFallita();
    void htmlRifiutato_data();
    void htmlRifiutato();
    void htmlConImmagine();
    void salvataggioFallito_data();
    void salvataggioFallito();
    void finestraSenzaTesto();
    void stampa_data();
    void stampa();
    void stampaAnnullata();
    void impostaPagina();
    void salvaDopoScriveFile_data();
    void salvaDopoScriveFile();
    void appunti();
    void scorciatoieAlControlloAttivo();
    void barreAlternate();
    void nuovaFinestraPerUso();
    void sommario_data();
    void sommario();
    void segnaposti_data();
    void segnaposti();
    void chiaviDellaBarra_data();
    void chiaviDellaBarra();
    void informazioniModale();
    void esci();
    void elencoFinestre();

private:
    // Builds the window under test, ties its common dialog to m_dialogo and shows it. The pointer
    // belongs to m_finestra: it is valid until cleanup() or another call, and must not be deleted
    // by the test.
    frmMain *Apri();
    // Open of percorso, from the menu or the toolbar, refused: the active
    // window keeps its title and text; from the menu one error box says
    // messaggio, from the toolbar nothing is said.
    void AperturaRifiutata(frmMain &finestra, const QString &percorso, bool dallaBarra,
                           const QString &messaggio);
    // The document windows closed, then n resizable windows in their place.
    QList<QMdiSubWindow *> FinestreLibere(int n);

    // Reset by cleanup(), not left to the destructor: members die in reverse order, so the
    // recorder, the answer queue and the folder declared below would go before the window.
    std::unique_ptr<frmMain> m_finestra;
    // Installed by address in init() and detached in cleanup(), so commands report to it only
    // while a test runs.
    MessaggiRegistrati m_messaggi;
    RisposteDialogo m_dialogo;
    // Holds the files a test writes and its settings. Replacing or destroying it removes the
    // folder with its contents.
    std::unique_ptr<QTemporaryDir> m_cartella;
};

// Runs before each data row as well as before each plain test, so no row sees messages, answers or
// files of the one before. The window is not made here: tests call Apri() themselves, after the
// locale and the settings path are in place.
void TestComandi::init() {
    m_messaggi.ricevuti.clear();
    m_dialogo = RisposteDialogo();
    ImpostaMessaggi(&m_messaggi);
    FonteRegionale::Imposta(QLocale(QStringLiteral("it_IT")));
    m_cartella = std::make_unique<QTemporaryDir>();
    QVERIFY(m_cartella->isValid());
    // Must come before the window exists, since setPath() does not affect QSettings objects
    // already made. It keeps the user's own settings out of the tests, and esci() reads the stored
    // position back through the same redirected path.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_cartella->filePath(QStringLiteral("ini")));
}

// The order matters: the window goes first, while the recorder and the dialog answers are still
// there for whatever its destruction may trigger. The recorder is detached only after that.
void TestComandi::cleanup() {
    m_finestra.reset();
    ImpostaMessaggi(nullptr);
    FonteRegionale::Ripristina();
}

frmMain *TestComandi::Apri() {
    m_finestra = std::make_unique<frmMain>();
    // Connected before show() and before the test can trigger a command, so no request of the test
    // reaches a real dialog, which would block the run waiting for a user.
    m_dialogo.Collega(m_finestra->dlgCommonDialog());
    m_finestra->show();
    return m_finestra.get();
}

// Expects a window fresh from Apri(): the caption must still be "Document" and no message may have
// been recorded yet. A failed QCOMPARE returns from this helper only, not from the test that
// called it, so callers make it their last statement.
void TestComandi::AperturaRifiutata(frmMain &finestra, const QString &percorso, bool dallaBarra,
                                    const QString &messaggio) {
    // A text the refused file cannot supply, so finding it again afterwards shows that the load
    // neither cleared nor replaced the contents.
    TestoAttivo(finestra)->setPlainText(QStringLiteral("resta"));
    m_dialogo.risposte = {percorso};
    if (dallaBarra) {
        finestra.tbToolBar_ButtonClick(QStringLiteral("Open"));
    } else {
        finestra.Azione(QStringLiteral("mnuFileOpen"))->trigger();
    }
    // Open had changed nothing before the failing load.
    QCOMPARE(finestra.FiglioAttivo()->windowTitle(), QStringLiteral("Document"));
    QCOMPARE(TestoAttivo(finestra)->toPlainText(), QStringLiteral("resta"));
    if (dallaBarra) {
        // messaggio is not looked at on this branch, so toolbar rows may pass anything for it.
        QVERIFY(m_messaggi.ricevuti.isEmpty());
        return;
    }
    QCOMPARE(m_messaggi.ricevuti.size(), 1);
    const Messaggio &m = m_messaggi.ricevuti[0];
    QCOMPARE(m.titolo, QStringLiteral("Brivona"));
    QCOMPARE(m.icona, IconaMessaggio::Errore);
    QCOMPARE(m.testo, messaggio);
}

QList<QMdiSubWindow *> TestComandi::FinestreLibere(int n) {
    QMdiArea *area = m_finestra->MDIArea();
    for (QMdiSubWindow *figlio : area->subWindowList()) {
        delete figlio;
    }
    QList<QMdiSubWindow *> finestre;
    for (int i = 0; i < n; ++i) {
        auto *contenuto = new QWidget;
        contenuto->setWindowTitle(QStringLiteral("libera %1").arg(i));
        QMdiSubWindow *figlio = area->addSubWindow(contenuto);
        figlio->setGeometry(10 * i, 10 * i, 120, 90);
        figlio->show();
        area->setActiveSubWindow(figlio);
        finestre.append(figlio);
    }
    return finestre;
}

// The first window is captioned "Document" without a number and later ones get a number. Both
// kinds of caption must count as "no file yet" when Save decides whether to ask.
void TestComandi::salvaChiedeSuDocument_data() {
    QTest::addColumn<bool>("primo");
    QTest::newRow("Document") << true;
    QTest::newRow("Document 1") << false;
}

// Save does not turn the chosen path into the caption, so an untitled window stays untitled and
// every Save asks again. The three answers show it: "prima" goes to uno.rtf, "seconda" to due.rtf,
// and the cancelled third Save writes nothing and raises no box.
void TestComandi::salvaChiedeSuDocument() {
    QFETCH(bool, primo);
    frmMain *finestra = Apri();
    if (!primo) {
        finestra->Azione(QStringLiteral("mnuFileNew"))->trigger();
    }
    const QString didascalia = finestra->FiglioAttivo()->windowTitle();
    QCOMPARE(didascalia, primo ? QStringLiteral("Document") : QStringLiteral("Document 1"));
    TestoAttivo(*finestra)->setPlainText(QStringLiteral("prima"));
    const QString uno = m_cartella->filePath(QStringLiteral("uno.rtf"));
    const QString due = m_cartella->filePath(QStringLiteral("due.rtf"));
    m_dialogo.risposte = {uno, due, std::nullopt};

    finestra->Azione(QStringLiteral("mnuFileSave"))->trigger();
    TestoAttivo(*finestra)->setPlainText(QStringLiteral("seconda"));
    finestra->Azione(QStringLiteral("mnuFileSave"))->trigger(); // asks again
    finestra->Azione(QStringLiteral("mnuFileSave"))->trigger(); // cancelled

    QCOMPARE(m_dialogo.richieste.size(), 3);
    for (const RichiestaDialogo &r : std::as_const(m_dialogo.richieste)) {
        QCOMPARE(r.tipo, TipoDialogo::Salva);
        QCOMPARE(r.titolo, QStringLiteral("Salva"));
        QCOMPARE(r.filtri, QStringList{QStringLiteral("Tutti i file (*.*)")});
    }
    // The unchanged caption is what makes the second and third Save ask. With a path here they
    // would write without a dialog, as salvaConNomePoiSalva() shows.
    QCOMPARE(finestra->FiglioAttivo()->windowTitle(), didascalia);
    QTextDocument letto;
    QVERIFY(LeggiRtf(LeggiFile(uno), letto));
    QCOMPARE(letto.toPlainText(), QStringLiteral("prima"));
    // The same document is read into twice: the comparison below holds only if LeggiRtf replaces
    // the earlier "prima" and does not append to it.
    QVERIFY(LeggiRtf(LeggiFile(due), letto));
    QCOMPARE(letto.toPlainText(), QStringLiteral("seconda"));
    QVERIFY(m_messaggi.ricevuti.isEmpty());
}

// Save as, unlike Save, makes the chosen path the window's caption, and that caption then decides
// where Save writes. One request for three writes is the result: the dialog appears for "uno",
// while "due" and "tre" go straight to the same file.
void TestComandi::salvaConNomePoiSalva() {
    frmMain *finestra = Apri();
    TestoAttivo(*finestra)->setPlainText(QStringLiteral("uno"));
    const QString percorso = m_cartella->filePath(QStringLiteral("nome.rtf"));
    m_dialogo.risposte = {percorso};
    finestra->Azione(QStringLiteral("mnuFileSaveAs"))->trigger();
    QCOMPARE(m_dialogo.richieste.size(), 1);
    QCOMPARE(m_dialogo.richieste[0].titolo, QStringLiteral("Salva con nome"));
    QCOMPARE(m_dialogo.richieste[0].tipo, TipoDialogo::Salva);
    QCOMPARE(finestra->FiglioAttivo()->windowTitle(), percorso);
    // The caption is set on the document widget, and the MDI frame around it has to follow, since
    // the frame is what the user sees.
    QCOMPARE(finestra->MDIArea()->currentSubWindow()->windowTitle(), percorso);
    QVERIFY(LeggiFile(percorso).startsWith("{\\rtf1"));

    // The caption is a path now: Save writes there without asking, by the
    // toolbar button as by the menu.
    TestoAttivo(*finestra)->setPlainText(QStringLiteral("due"));
    finestra->Azione(QStringLiteral("mnuFileSave"))->trigger();
    QTextDocument letto;
    QVERIFY(LeggiRtf(LeggiFile(percorso), letto));
    QCOMPARE(letto.toPlainText(), QStringLiteral("due"));
    TestoAttivo(*finestra)->setPlainText(QStringLiteral("tre"));
    finestra->tbToolBar_ButtonClick(QStringLiteral("Save"));
    QVERIFY(LeggiRtf(LeggiFile(percorso), letto));
    QCOMPARE(letto.toPlainText(), QStringLiteral("tre"));
    // The queue has been empty since the first answer, so a Save that asked would have been
    // cancelled and counted here as a second request.
    QCOMPARE(m_dialogo.richieste.size(), 1);

    // A cancelled Save as changes nothing.
    m_dialogo.risposte = {std::nullopt};
    finestra->Azione(QStringLiteral("mnuFileSaveAs"))->trigger();
    QCOMPARE(finestra->FiglioAttivo()->windowTitle(), percorso);
    QVERIFY(m_messaggi.ricevuti.isEmpty());
}

void TestComandi::apriSenzaFiglio() {
    frmMain *finestra = Apri();
    finestra->MDIArea()->closeAllSubWindows();
    // Closed sub-windows leave the list only once events are processed, so the test has to wait
    // for zero. Triggering Open at once could still find the old child and load into it.
    QTRY_COMPARE(finestra->MDIArea()->subWindowList().size(), 0);

    // Cancelled: the new numbered window stays open, unchanged.
    m_dialogo.risposte = {std::nullopt};
    // The check has to run inside the request: after the command returns it could no longer tell
    // whether the window was made before or after the dialog. The number is 1 because Apri()
    // already used the plain "Document", even though that window is closed.
    m_dialogo.alRichiesta = [finestra](const RichiestaDialogo &) {
        // The new window is there before the dialog shows.
        QCOMPARE(finestra->FiglioAttivo()->windowTitle(), QStringLiteral("Document 1"));
    };
    finestra->Azione(QStringLiteral("mnuFileOpen"))->trigger();
    QCOMPARE(m_dialogo.richieste.size(), 1);
    QCOMPARE(m_dialogo.richieste[0].tipo, TipoDialogo::Apri);
    QCOMPARE(m_dialogo.richieste[0].titolo, QStringLiteral("Apri"));
    QCOMPARE(m_dialogo.richieste[0].filtri, QStringList{QStringLiteral("Tutti i file (*.*)")});
    QCOMPARE(finestra->MDIArea()->subWindowList().size(), 1);
    QCOMPARE(finestra->FiglioAttivo()->windowTitle(), QStringLiteral("Document 1"));
    QVERIFY(TestoAttivo(*finestra)->toPlainText().isEmpty());

    // With a child, Open loads into it and captions it with the full path.
    const QString percorso = m_cartella->filePath(QStringLiteral("testo.rtf"));
    // The escape \'e8 is byte 0xE8, which is è in code page 1252, so the expected text "caffè"
    // checks the decoding of the ANSI bytes along with the load.
    QVERIFY(ScriviFile(percorso, "{\\rtf1\\ansi {\\b caff\\'e8}}"));
    m_dialogo.alRichiesta = nullptr;
    m_dialogo.risposte = {percorso};
    finestra->tbToolBar_ButtonClick(QStringLiteral("Open"));
    QCOMPARE(finestra->MDIArea()->subWindowList().size(), 1);
    QCOMPARE(finestra->FiglioAttivo()->windowTitle(), percorso);
    QCOMPARE(TestoAttivo(*finestra)->toPlainText(), QString::fromUtf8("caffè"));
    QVERIFY(m_messaggi.ricevuti.isEmpty());
}

// With no child window the commands that need one must do nothing at all: no dialog, no box, no
// file, and no new window, which is where they differ from Open.
void TestComandi::senzaFiglioNienteSalva() {
    frmMain *finestra = Apri();
    finestra->MDIArea()->closeAllSubWindows();
    QTRY_COMPARE(finestra->MDIArea()->subWindowList().size(), 0);
    // A usable answer is queued on purpose: if Save or Save as did ask, it would be confirmed, and
    // the request count or the file x.rtf would give it away. A cancel would hide the second sign.
    m_dialogo.risposte = {m_cartella->filePath(QStringLiteral("x.rtf"))};
    for (const char *nome :
         {"mnuFileSave", "mnuFileSaveAs", "mnuFilePrint", "mnuEditCopy", "mnuEditCut", "mnuEditPaste"}) {
        finestra->Azione(QString::fromLatin1(nome))->trigger();
    }
    finestra->tbToolBar_ButtonClick(QStringLiteral("Save"));
    finestra->tbToolBar_ButtonClick(QStringLiteral("Print"));
    QVERIFY(m_dialogo.richieste.isEmpty());
    QVERIFY(m_messaggi.ricevuti.isEmpty());
    QCOMPARE(finestra->MDIArea()->subWindowList().size(), 0);
    QVERIFY(!QFile::exists(m_cartella->filePath(QStringLiteral("x.rtf"))));
}

void TestComandi::andataERitornoRtf() {
    frmMain *finestra = Apri();
    QTextEdit *testo = TestoAttivo(*finestra);
    testo->setHtml(
        QString::fromUtf8("<p><span style='font-size:14pt'><b>Spettro</b> di <i>progetto</i> "
                          "<u>SLU</u></span></p><p><span style='font-size:9pt'>città — €</span></p>"));
    // Taken from the source document before it is saved, so the file is compared with what the
    // editor held and not with the HTML it was made from.
    const QString atteso = Formati(*testo->document());
    const QString percorso = m_cartella->filePath(QStringLiteral("andata.rtf"));
    // One path for two commands: the first answer goes to Save as and the second to Open.
    m_dialogo.risposte = {percorso, percorso};
    finestra->Azione(QStringLiteral("mnuFileSaveAs"))->trigger();

    // Open loads into the active window. Without a new one it would reload into the source, and
    // the comparisons below would hold a document against itself; the check that the two editors
    // differ guards this.
    finestra->Azione(QStringLiteral("mnuFileNew"))->trigger();
    finestra->Azione(QStringLiteral("mnuFileOpen"))->trigger();
    QTextEdit *riletto = TestoAttivo(*finestra);
    QVERIFY(riletto != testo);
    QCOMPARE(finestra->FiglioAttivo()->windowTitle(), percorso);
    QCOMPARE(riletto->toPlainText(), testo->toPlainText());
    QCOMPARE(Formati(*riletto->document()), atteso);
    // Comparing the two documents alone would also pass if both had lost their formats. The
    // literal pins them: sizes 14 and 9, one bold, one italic and one underlined run, and a
    // paragraph break.
    QCOMPARE(atteso, QString::fromUtf8("<b14>Spettro<14> di <i14>progetto<14> <u14>SLU|<9>città — €"));
}

// The file is named file.txt in every row, so its kind has to be found from the bytes. C3 A8 is
// valid UTF-8 for è. A lone E8 followed by a space is not valid UTF-8, and the same letter comes
// out by reading it as code page 1252.
void TestComandi::apriTestoEHtml_data() {
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<QString>("testo");
    QTest::newRow("testo UTF-8") << QByteArray("riga uno\nperiodo 0,3 s \xc3\xa8")
                                 << QString::fromUtf8("riga uno\nperiodo 0,3 s è");
    QTest::newRow("testo 1252") << QByteArray("caff\xe8 al bar") << QString::fromUtf8("caffè al bar");
    QTest::newRow("HTML") << QByteArray("<html><body><p><b>Sd</b>(T)</p></body></html>")
                          << QStringLiteral("Sd(T)");
    QTest::newRow("vuoto") << QByteArray() << QString();
}

void TestComandi::apriTestoEHtml() {
    QFETCH(QByteArray, dati);
    QFETCH(QString, testo);
    frmMain *finestra = Apri();
    // The old text has to disappear. In the row with no bytes this is the only way to tell a
    // loaded empty file from a load that did nothing to the box.
    TestoAttivo(*finestra)->setPlainText(QStringLiteral("sostituito"));
    const QString percorso = m_cartella->filePath(QStringLiteral("file.txt"));
    QVERIFY(ScriviFile(percorso, dati));
    m_dialogo.risposte = {percorso};
    finestra->Azione(QStringLiteral("mnuFileOpen"))->trigger();
    QCOMPARE(TestoAttivo(*finestra)->toPlainText(), testo);
    QCOMPARE(finestra->FiglioAttivo()->windowTitle(), percorso);
}

// Damaged files that Open must still load: groups never closed or closed too often, escapes cut
// short, and lengths or numbers that no int can hold or that reach past the end of the data.
void TestComandi::rtfMalformati_data() {
    QTest::addColumn<QByteArray>("dati");
    QTest::newRow("gruppo troncato") << QByteArray("{\\rtf1\\ansi {\\b grassetto");
    // 200000 open groups and no closing one. A reader that called itself once per group would risk
    // running out of stack here.
    QTest::newRow("annidamento profondo") << QByteArray("{\\rtf1 ") + QByteArray(200000, '{') + "fondo";
    QTest::newRow("chiusure in eccesso") << QByteArray("{\\rtf1 a}}}}}}} b");
    QTest::newRow("numero enorme") << QByteArray("{\\rtf1\\fs999999999999999999999999 x\\u99999999999999 y}");
    QTest::newRow("escape troncato") << QByteArray("{\\rtf1 a\\'");
    QTest::newRow("escape non esadecimale") << QByteArray("{\\rtf1 a\\'zz\\'4");
    QTest::newRow("barra finale") << QByteArray("{\\rtf1 a\\");
    QTest::newRow("parola lunghissima") << QByteArray("{\\rtf1 \\") + QByteArray(100000, 'a') + " x}";
    QTest::newRow("tabella dei font rotta")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 ") + QByteArray(100000, 'N');
    // The announced binary length is far greater than the few bytes that follow, so the skip has
    // to stop at the end of the data.
    QTest::newRow("bin oltre la fine") << QByteArray("{\\rtf1 \\bin999999999 ab}");
    // The length is passed by hand because the literal contains zero bytes, and a constructor that
    // stops at the first would keep just 8 of the 12. Keep the count in step if the text changes.
    QTest::newRow("byte zero") << QByteArray("{\\rtf1 a\0b\0}", 12);
    QTest::newRow("uc negativo") << QByteArray("{\\rtf1\\uc-5\\u233 abc}");
    QTest::newRow("solo intestazione") << QByteArray("{\\rtf");
}

void TestComandi::rtfMalformati() {
    QFETCH(QByteArray, dati);
    frmMain *finestra = Apri();
    const QString percorso = m_cartella->filePath(QStringLiteral("rotto.rtf"));
    QVERIFY(ScriviFile(percorso, dati));
    m_dialogo.risposte = {percorso};
    finestra->Azione(QStringLiteral("mnuFileOpen"))->trigger();
    // Loaded, as far as it makes sense, and no longer than its bytes.
    QCOMPARE(finestra->FiglioAttivo()->windowTitle(), percorso);
    QVERIFY(m_messaggi.ricevuti.isEmpty());
    // characterCount() includes the final paragraph separator, so an empty document counts 1;
    // hence the added 1. For the 5 bytes of the bare header the limit is 6.
    QVERIFY(TestoAttivo(*finestra)->document()->characterCount() <= dati.size() + 1);
    // The box still takes text and saves it.
    TestoAttivo(*finestra)->setPlainText(QStringLiteral("dopo"));
    // Opening made the path the caption, so this Save overwrites the damaged file without asking.
    // No second answer is queued for it.
    finestra->Azione(QStringLiteral("mnuFileSave"))->trigger();
    QTextDocument letto;
    QVERIFY(LeggiRtf(LeggiFile(percorso), letto));
    QCOMPARE(letto.toPlainText(), QStringLiteral("dopo"));
}

void TestComandi::aperturaFallita_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("dallaBarra");
    QTest::newRow("mancante, menu") << "manca.rtf" << false;
    QTest::newRow("cartella, menu") << "cartella" << false;
    // Reading /dev/zero never reaches an end, so the row can pass only if the device is refused
    // before its contents are read.
    QTest::newRow("dispositivo, menu") << "/dev/zero" << false;
    QTest::newRow("mancante, barra") << "manca.rtf" << true;
    QTest::newRow("cartella, barra") << "cartella" << true;
}

void TestComandi::aperturaFallita() {
    QFETCH(QString, nome);
    QFETCH(bool, dallaBarra);
    frmMain *finestra = Apri();
    // Made in every row, so only the name chosen by the row differs. manca.rtf is never created.
    QVERIFY(QDir(m_cartella->path()).mkdir(QStringLiteral("cartella")));
    const QString percorso = nome.startsWith(QLatin1Char('/')) ? nome : m_cartella->filePath(nome);
    // The box must carry the system's own text for the error: ENOENT for the missing file, EISDIR
    // for the folder and ENOTSUP for the device. Going through qt_error_string keeps the test
    // independent of the language of those texts.
    const QString atteso = nome == QLatin1String("manca.rtf")  ? qt_error_string(ENOENT)
                           : nome == QLatin1String("cartella") ? qt_error_string(EISDIR)
                                                               : qt_error_string(ENOTSUP);
    AperturaRifiutata(*finestra, percorso, dallaBarra, atteso);
}

// An HTML file nested too deep: Open says why and leaves the window as it
// was; from the toolbar it says nothing.
void TestComandi::htmlRifiutato_data() {
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<bool>("dallaBarra");
    QTest::addColumn<QString>("messaggio");
    // Far above the limit of 1000 levels named in the message. The tags are never closed, so the
    // depth keeps growing up to the final word.
    const QByteArray elementi = "<html><body>" + QByteArray("<div>").repeated(200000) + "fondo";
    // 30 tables exceed the limit of 6, while the tags written here nest to 2 + 30 * 3 = 92
    // elements, well below 1000. The row therefore reaches the table limit and not the element
    // limit.
    const QByteArray tabelle = "<html><body>" + QByteArray("<table><tr><td>").repeated(30) + "fondo";
    QTest::newRow("elementi, menu")
        << elementi << false
        << QString::fromUtf8(
               "Il documento HTML ha elementi annidati a più di 1000 livelli: non può essere aperto.");
    QTest::newRow("tabelle, menu")
        << tabelle << false
        << QString::fromUtf8(
               "Il documento HTML ha tabelle annidate a più di 6 livelli: non può essere aperto.");
    // The message is left empty because AperturaRifiutata() returns before it compares one when
    // the command comes from the toolbar.
    QTest::newRow("elementi, barra") << elementi << true << QString();
}

void TestComandi::htmlRifiutato() {
    QFETCH(QByteArray, dati);
    QFETCH(bool, dallaBarra);
    QFETCH(QString, messaggio);
    frmMain *finestra = Apri();
    const QString percorso = m_cartella->filePath(QStringLiteral("annidato.html"));
    QVERIFY(ScriviFile(percorso, dati));
    AperturaRifiutata(*finestra, percorso, dallaBarra, messaggio);
}

// Open shows a page's picture from the page's own folder, whatever the
// working folder of the program.
void TestComandi::htmlConImmagine() {
    frmMain *finestra = Apri();
    // The page and its picture share a subfolder that is not the working folder, so the relative
    // src "verde.png" resolves only if the loader starts from the page's path.
    QVERIFY(QDir(m_cartella->path()).mkdir(QStringLiteral("pagina")));
    QImage verde(5, 3, QImage::Format_RGB32);
    verde.fill(0xff00ff00);
    QVERIFY(verde.save(m_cartella->filePath(QStringLiteral("pagina/verde.png"))));
    const QString percorso = m_cartella->filePath(QStringLiteral("pagina/pagina.html"));
    QVERIFY(ScriviFile(percorso, "<html><body><p>Sd <img src=\"verde.png\"></p></body></html>"));
    m_dialogo.risposte = {percorso};
    finestra->Azione(QStringLiteral("mnuFileOpen"))->trigger();
    QCOMPARE(finestra->FiglioAttivo()->windowTitle(), percorso);
    QVERIFY(m_messaggi.ricevuti.isEmpty());
    QTextDocument &documento = *TestoAttivo(*finestra)->document();
    // The format before the cursor: the picture after "Sd ".
    QTextCursor cursore(&documento);
    // "Sd " takes positions 0 to 2 and the picture is the single character at 3. A cursor at 4
    // reports the format of the character before it, which is the picture's.
    cursore.setPosition(4);
    QVERIFY(cursore.charFormat().isImageFormat());
    const QUrl nome(cursore.charFormat().toImageFormat().name());
    const QImage mostrata = documento.resource(QTextDocument::ImageResource, nome).value<QImage>();
    // QImage equality also looks at the pixel format, and a loaded PNG may come back in another
    // one. Converting first leaves only size and colours to compare.
    QCOMPARE(mostrata.convertToFormat(QImage::Format_RGB32), verde);
}

// Each row fails for another reason: a regular file stands where a folder is needed, the target is
// itself a folder, or the device reports a full disk on writing.
void TestComandi::salvataggioFallito_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("conNome");
    QTest::newRow("cartella che e un file, Salva con nome") << "file/dentro.rtf" << true;
    QTest::newRow("nome di una cartella, Salva con nome") << "cartella" << true;
    QTest::newRow("disco pieno, Salva con nome") << "/dev/full" << true;
    QTest::newRow("cartella che e un file, Salva") << "file/dentro.rtf" << false;
}

void TestComandi::salvataggioFallito() {
    QFETCH(QString, nome);
    QFETCH(bool, conNome);
    if (nome.startsWith(QLatin1Char('/')) && !QFileInfo::exists(nome)) {
        QSKIP("this system has no /dev/full");
    }
    frmMain *finestra = Apri();
    QVERIFY(QDir(m_cartella->path()).mkdir(QStringLiteral("cartella")));
    QVERIFY(ScriviFile(m_cartella->filePath(QStringLiteral("file")), "un file"));
    const QString percorso = nome.startsWith(QLatin1Char('/')) ? nome : m_cartella->filePath(nome);
    TestoAttivo(*finestra)->setPlainText(QStringLiteral("testo"));
    m_dialogo.risposte = {percorso};
    finestra->Azione(conNome ? QStringLiteral("mnuFileSaveAs") : QStringLiteral("mnuFileSave"))->trigger();
    // Save as renames the window before it writes; Save keeps "Document".
    QCOMPARE(finestra->FiglioAttivo()->windowTitle(), conNome ? percorso : QStringLiteral("Document"));
    QCOMPARE(m_messaggi.ricevuti.size(), 1);
    QCOMPARE(m_messaggi.ricevuti[0].titolo, QStringLiteral("Brivona"));
    QCOMPARE(m_messaggi.ricevuti[0].icona, IconaMessaggio::Errore);
    QVERIFY(!m_messaggi.ricevuti[0].testo.isEmpty());
    // A failed save must not damage what stood in its way: the file keeps its bytes and the folder
    // remains a folder.
    QCOMPARE(LeggiFile(m_cartella->filePath(QStringLiteral("file"))), QByteArray("un file"));
    QVERIFY(QFileInfo(m_cartella->filePath(QStringLiteral("cartella"))).isDir());

    // From the toolbar the same failure shows nothing.
    if (!conNome) {
        finestra->tbToolBar_ButtonClick(QStringLiteral("Save"));
        QCOMPARE(m_messaggi.ricevuti.size(), 1);
    }
}

void TestComandi::finestraSenzaTesto() {
    // A window without a text box, as a browser window is.
    frmMain *finestra = Apri();
    auto *altra = new QWidget;
    altra->setWindowTitle(QStringLiteral("Pagina"));
    QMdiSubWindow *figlio = finestra->MDIArea()->addSubWindow(altra);
    figlio->show();
    finestra->MDIArea()->setActiveSubWindow(figlio);
    // FiglioAttivo() gives the widget inside the MDI frame, not the frame. Here it is a plain
    // QWidget, so TestoAttivo() would be null and must not be used in this test.
    QCOMPARE(finestra->FiglioAttivo(), altra);
    // A known clipboard text: Copy and Cut must leave it alone when there is no text box to take
    // from, not replace it with something empty.
    QGuiApplication::clipboard()->setText(QStringLiteral("appunti"));

    for (const char *nome : {"mnuEditCopy", "mnuEditCut", "mnuEditPaste"}) {
        finestra->Azione(QString::fromLatin1(nome))->trigger();
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("appunti"));
    QVERIFY(m_messaggi.ricevuti.isEmpty());

    // Print shows the dialog and prints nothing.
    const QString pdf = m_cartella->filePath(QStringLiteral("niente.pdf"));
    // The printer is pointed at a PDF file, so a job sent by mistake would leave a file that the
    // test can look for, and no real printer is involved.
    finestra->dlgCommonDialog().Stampante().setOutputFormat(QPrinter::PdfFormat);
    finestra->dlgCommonDialog().Stampante().setOutputFileName(pdf);
    // A confirm, not a cancel. The missing PDF must follow from the window having no text, not
    // from the user giving up.
    m_dialogo.risposte = {QString()};
    finestra->Azione(QStringLiteral("mnuFilePrint"))->trigger();
    QCOMPARE(m_dialogo.richieste.size(), 1);
    QCOMPARE(m_dialogo.richieste[0].tipo, TipoDialogo::Stampante);
    QVERIFY(!QFile::exists(pdf));

    // Open fails at the load and keeps the caption; Save as has renamed
    // the window before it fails; both say why.
    const QString esistente = m_cartella->filePath(QStringLiteral("e.rtf"));
    QVERIFY(ScriviFile(esistente, "{\\rtf1 x}"));
    const QString nuovo = m_cartella->filePath(QStringLiteral("nuovo.rtf"));
    // The first answer serves Open, which fails on a file that exists and is readable, so the
    // missing text box is the only reason left. The second serves Save as.
    m_dialogo.risposte = {esistente, nuovo};
    finestra->Azione(QStringLiteral("mnuFileOpen"))->trigger();
    QCOMPARE(altra->windowTitle(), QStringLiteral("Pagina"));
    finestra->Azione(QStringLiteral("mnuFileSaveAs"))->trigger();
    QCOMPARE(altra->windowTitle(), nuovo);
    QVERIFY(!QFile::exists(nuovo));
    QCOMPARE(m_messaggi.ricevuti.size(), 2);
    for (const Messaggio &m : std::as_const(m_messaggi.ricevuti)) {
        QCOMPARE(m.titolo, QStringLiteral("Brivona"));
        QCOMPARE(m.testo, QString::fromUtf8(MsgSenzaTesto));
    }
}

// Without a selection the whole text prints; with one, only the selected part. The flags given to
// the dialog differ between the two cases by the lowest bit, 0x108 against 0x109.
void TestComandi::stampa_data() {
    QTest::addColumn<int>("inizio");
    QTest::addColumn<int>("fine");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("stampato");
    QTest::addColumn<bool>("dallaBarra");
    QTest::newRow("tutto") << 0 << 0 << 0x108 << "Zona 1 suolo A\nfattore q 1,5" << false;
    // Positions count the line break as one character: "suolo" starts at 7, the break is at 14 and
    // "fattore" ends before 22. The selection thus crosses a paragraph, and the printed text must
    // keep the break.
    QTest::newRow("selezione") << 7 << 22 << 0x109 << "suolo A\nfattore" << false;
    QTest::newRow("tutto, barra") << 0 << 0 << 0x108 << "Zona 1 suolo A\nfattore q 1,5" << true;
}

void TestComandi::stampa() {
    QFETCH(int, inizio);
    QFETCH(int, fine);
    QFETCH(int, flags);
    QFETCH(QString, stampato);
    QFETCH(bool, dallaBarra);
    frmMain *finestra = Apri();
    QTextEdit *testo = TestoAttivo(*finestra);
    testo->setPlainText(QStringLiteral("Zona 1 suolo A\nfattore q 1,5"));
    QTextCursor cursore(testo->document());
    cursore.setPosition(inizio);
    // KeepAnchor makes the stretch from inizio to fine the selection. With both at 0 the cursor
    // selects nothing, which is the case for printing everything.
    cursore.setPosition(fine, QTextCursor::KeepAnchor);
    testo->setTextCursor(cursore);

    const QString pdf = m_cartella->filePath(QStringLiteral("stampa.pdf"));
    QPrinter &stampante = finestra->dlgCommonDialog().Stampante();
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(pdf);
    // Empty until the dialog asks, so a print that skipped the dialog cannot pass for one that had
    // set a range.
    std::optional<QPrinter::PrintRange> intervallo;
    m_dialogo.alRichiesta = [&](const RichiestaDialogo &) {
        // Read while the dialog is being answered: the range has to be set beforehand for the user
        // to find the right choice already made.
        intervallo = stampante.printRange();
    };
    m_dialogo.risposte = {QString()};
    if (dallaBarra) {
        finestra->tbToolBar_ButtonClick(QStringLiteral("Print"));
    } else {
        finestra->Azione(QStringLiteral("mnuFilePrint"))->trigger();
    }
    QCOMPARE(m_dialogo.richieste.size(), 1);
    QCOMPARE(m_dialogo.richieste[0].tipo, TipoDialogo::Stampante);
    QCOMPARE(m_dialogo.richieste[0].titolo, QStringLiteral("Stampa"));
    QCOMPARE(m_dialogo.richieste[0].flags, flags);
    QCOMPARE(intervallo, std::optional(inizio == fine ? QPrinter::AllPages : QPrinter::Selection));
    QVERIFY(QFile::exists(pdf));
    const std::optional<QString> letto = TestoPdf(pdf);
    // Placed last so that a machine without the tool still checks the request, the flags, the
    // range and the existence of the PDF before the test is skipped.
    if (!letto) {
        QSKIP("pdftotext (poppler-utils) is not installed: the printed text is not checked");
    }
    QCOMPARE(*letto, stampato);
}

void TestComandi::stampaAnnullata() {
    frmMain *finestra = Apri();
    TestoAttivo(*finestra)->setPlainText(QStringLiteral("non stampato"));
    const QString pdf = m_cartella->filePath(QStringLiteral("annullata.pdf"));
    finestra->dlgCommonDialog().Stampante().setOutputFormat(QPrinter::PdfFormat);
    finestra->dlgCommonDialog().Stampante().setOutputFileName(pdf);
    // Only the cancel keeps the PDF from being written: the window has text, and the printer has
    // an output file just as in stampa().
    m_dialogo.risposte = {std::nullopt};
    finestra->Azione(QStringLiteral("mnuFilePrint"))->trigger(); // the cancel error is caught
    QCOMPARE(m_dialogo.richieste.size(), 1);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(m_messaggi.ricevuti.isEmpty());
}

// Scrive File, Page setup cancelled, New, then Save: the save dialog offers
// none of the earlier commands' names, folders or flags, and asks before it
// replaces a file. Once it offered the spectrum file's path without asking,
// and accepting it replaced the spectrum file with an empty RTF.
void TestComandi::salvaDopoScriveFile_data() {
    QTest::addColumn<bool>("barra");
    QTest::newRow("menu Save") << false;
    QTest::newRow("hidden toolbar's Save") << true;
}

void TestComandi::salvaDopoScriveFile() {
    QFETCH(bool, barra);
    frmMain *finestra = Apri();
    // The mouse click below goes to a button inside this window, so the window has to be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(finestra));
    const QString spettro = m_cartella->filePath(QStringLiteral("spettro.txt"));
    // One answer per command in the order they run: the spectrum file is confirmed, Page setup is
    // cancelled, and the final Save is cancelled too, so that it writes nothing and only its
    // request is examined.
    m_dialogo.risposte = {spettro, std::nullopt, std::nullopt};
    auto *documento = qobject_cast<frmDocument *>(finestra->FiglioAttivo());
    QVERIFY(documento != nullptr);
    QTest::mouseClick(documento->findChild<QPushButton *>(QStringLiteral("cmdFile")), Qt::LeftButton);
    // Kept as the reference for the comparison at the end, which shows that the later commands
    // left the spectrum file byte for byte as it was.
    const QByteArray scritto = LeggiFile(spettro);
    QVERIFY2(scritto.startsWith("spettro\r\nPeriodo"), scritto.left(40).constData());

    finestra->Azione(QStringLiteral("mnuFilePageSetup"))->trigger();
    finestra->Azione(QStringLiteral("mnuFileNew"))->trigger();
    if (barra) {
        finestra->tbToolBar_ButtonClick(QStringLiteral("Save"));
    } else {
        finestra->Azione(QStringLiteral("mnuFileSave"))->trigger();
    }
    QCOMPARE(m_dialogo.richieste.size(), 3);
    // Index 2 is the Save request, after those of the spectrum file and of Page setup. All three
    // commands share one dialog object, so each field checked below must have been set anew and
    // not carried over.
    const RichiestaDialogo &salva = m_dialogo.richieste[2];
    QCOMPARE(salva.tipo, TipoDialogo::Salva);
    QCOMPARE(salva.titolo, QStringLiteral("Salva"));
    QCOMPARE(salva.nomeFile, QString());
    QCOMPARE(salva.cartella, QString());
    QCOMPARE(salva.flags, FlagDialogo::ConfermaSovrascrittura);
    QCOMPARE(LeggiFile(spettro), scritto);
    QVERIFY(m_messaggi.ricevuti.isEmpty());
}

void TestComandi::impostaPagina() {
    frmMain *finestra = Apri();
    const QString pdf = m_cartella->filePath(QStringLiteral("pagina.pdf"));
    finestra->dlgCommonDialog().Stampante().setOutputFormat(QPrinter::PdfFormat);
    finestra->dlgCommonDialog().Stampante().setOutputFileName(pdf);
    // First a cancel, then a confirm. Both calls must send the same request, and neither may
    // print: the PDF named above would show it.
    m_dialogo.risposte = {std::nullopt, QString()};
    finestra->Azione(QStringLiteral("mnuFilePageSetup"))->trigger(); // cancelled: skipped
    finestra->Azione(QStringLiteral("mnuFilePageSetup"))->trigger(); // confirmed: nothing more
    QCOMPARE(m_dialogo.richieste.size(), 2);
    for (const RichiestaDialogo &r : std::as_const(m_dialogo.richieste)) {
        QCOMPARE(r.tipo, TipoDialogo::Stampante);
        QCOMPARE(r.titolo, QStringLiteral("Imposta pagina"));
        QCOMPARE(r.flags, FlagStampante::ImpostaStampante);
    }
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(m_messaggi.ricevuti.isEmpty());
}

void TestComandi::appunti() {
    frmMain *finestra = Apri();
    QTextEdit *testo = TestoAttivo(*finestra);
    testo->setHtml(QStringLiteral("<p>uno <b>due</b> tre</p>"));
    QTextCursor cursore(testo->document());
    // In "uno due tre" positions 4 to 7 enclose "due". The blanks on either side stay outside,
    // which is why two of them remain together after the cut.
    cursore.setPosition(4);
    cursore.setPosition(7, QTextCursor::KeepAnchor);
    testo->setTextCursor(cursore);

    finestra->Azione(QStringLiteral("mnuEditCopy"))->trigger();
    // The markup is read from the clipboard's plain text: Copy puts the RTF source there, and
    // Paste recognises it by its content.
    const QString markup = QGuiApplication::clipboard()->text();
    QVERIFY2(markup.startsWith(QLatin1String("{\\rtf1")), qPrintable(markup));
    QTextDocument copiato;
    QVERIFY(LeggiRtf(markup.toLatin1(), copiato));
    QCOMPARE(copiato.toPlainText(), QStringLiteral("due"));
    QCOMPARE(Formati(copiato).left(2), QStringLiteral("<b"));
    QCOMPARE(testo->toPlainText(), QStringLiteral("uno due tre"));

    finestra->Azione(QStringLiteral("mnuEditCut"))->trigger();
    QCOMPARE(testo->toPlainText(), QStringLiteral("uno  tre"));
    // Cut leaves the same markup as Copy did, so the paste that follows restores both the word and
    // its bold format.
    QCOMPARE(QGuiApplication::clipboard()->text(), markup);

    // Paste of RTF markup: the formatted text at the cursor.
    finestra->Azione(QStringLiteral("mnuEditPaste"))->trigger();
    QCOMPARE(testo->toPlainText(), QStringLiteral("uno due tre"));
    QTextCursor dentro(testo->document());
    dentro.setPosition(6); // the format of the character before: "u" of "due"
    QCOMPARE(dentro.charFormat().fontWeight(), int(QFont::Bold));
    // "tre" starts at 8, so its "r" is at 9 and the cursor at 10 reads it. This shows that the
    // bold of the pasted word does not spill over into the text after it.
    dentro.setPosition(10); // "r" of "tre"
    QVERIFY(dentro.charFormat().fontWeight() < QFont::Bold);

    // Paste of a text that is not RTF: the text itself, in place of the
    // selection.
    cursore = testo->textCursor();
    cursore.setPosition(0);
    cursore.setPosition(3, QTextCursor::KeepAnchor);
    testo->setTextCursor(cursore);
    // Opens with a brace as RTF does, but without the {\rtf header, so it has to be pasted as it
    // stands, braces included. It replaces the selected "uno".
    QGuiApplication::clipboard()->setText(QStringLiteral("{uno}"));
    finestra->Azione(QStringLiteral("mnuEditPaste"))->trigger();
    QCOMPARE(testo->toPlainText(), QStringLiteral("{uno} due tre"));
}

void TestComandi::scorciatoieAlControlloAttivo() {
    frmMain *finestra = Apri();
    // Keyboard focus is given only in an active window; without this wait setFocus() could leave
    // the box without focus and the keys would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(finestra));
    QTextEdit *testo = TestoAttivo(*finestra);
    testo->setPlainText(QStringLiteral("nascosto"));
    // The rich text is fully selected, so a shortcut that reached it by mistake would be noticed:
    // Ctrl+C would put its contents on the clipboard and Ctrl+X would empty it.
    testo->selectAll();
    auto *q = finestra->FiglioAttivo()->findChild<QLineEdit *>(QStringLiteral("txtTitolo"));
    QVERIFY(q != nullptr);
    q->setFocus();
    QTRY_VERIFY(q->hasFocus());
    q->clear();
    QTest::keyClicks(q, QStringLiteral("Titolo"));
    q->selectAll();
    // Emptied so that the text found after Ctrl+C can only come from that key press.
    QGuiApplication::clipboard()->clear();
    // Ctrl+C copies the box's text, not the hidden rich text.
    QTest::keyClick(q, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Titolo"));
    QCOMPARE(testo->toPlainText(), QStringLiteral("nascosto"));
    QTest::keyClick(q, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(testo->toPlainText(), QStringLiteral("nascosto"));
    // The cut must act on the focused box as well: its text is gone while the rich text is still
    // whole.
    QVERIFY(q->text().isEmpty());
}

void TestComandi::barreAlternate() {
    frmMain *finestra = Apri();
    QAction *barra = finestra->Azione(QStringLiteral("mnuViewToolbar"));
    QAction *stato = finestra->Azione(QStringLiteral("mnuViewStatusBar"));
    QVERIFY(barra->isChecked());
    QVERIFY(stato->isChecked());
    // At the start the menu mark is on while the toolbar is hidden, so the two disagree until the
    // first trigger. Code that derived one from the other at this point would be wrong; from then
    // on they move together.
    QVERIFY(!finestra->tbToolBar()->isVisible());
    QVERIFY(finestra->statusBar()->isVisible());

    barra->trigger(); // mark off, toolbar stays hidden
    QVERIFY(!barra->isChecked());
    QVERIFY(!finestra->tbToolBar()->isVisible());
    barra->trigger(); // mark on, toolbar shown
    QVERIFY(barra->isChecked());
    QVERIFY(finestra->tbToolBar()->isVisible());
    barra->trigger();
    QVERIFY(!barra->isChecked());
    QVERIFY(!finestra->tbToolBar()->isVisible());

    stato->trigger();
    QVERIFY(!stato->isChecked());
    QVERIFY(!finestra->statusBar()->isVisible());
    stato->trigger();
    QVERIFY(stato->isChecked());
    QVERIFY(finestra->statusBar()->isVisible());
}

// Three ways to ask for a new window share a single counter, so the captions run from 1 to 3
// without gaps or repeats, and the last window made is the active one.
void TestComandi::nuovaFinestraPerUso() {
    frmMain *finestra = Apri();
    finestra->Azione(QStringLiteral("mnuFileNew"))->trigger();
    finestra->Azione(QStringLiteral("mnuWindowNewWindow"))->trigger();
    finestra->tbToolBar_ButtonClick(QStringLiteral("New"));
    QStringList didascalie;
    // Creation order is asked for by name because an order by stacking or activation would depend
    // on which window was used last, and the list of captions is compared in sequence.
    for (const QMdiSubWindow *f : finestra->MDIArea()->subWindowList(QMdiArea::CreationOrder)) {
        didascalie.append(f->widget()->windowTitle());
        QVERIFY(qobject_cast<frmDocument *>(f->widget()) != nullptr);
    }
    QCOMPARE(didascalie, (QStringList{QStringLiteral("Document"), QStringLiteral("Document 1"),
                                      QStringLiteral("Document 2"), QStringLiteral("Document 3")}));
    QCOMPARE(finestra->FiglioAttivo()->windowTitle(), QStringLiteral("Document 3"));
}

void TestComandi::sommario_data() {
    QTest::addColumn<QString>("voce");
    QTest::newRow("mnuHelpContents") << "mnuHelpContents";
    QTest::newRow("mnuHelpSearchForHelpOn") << "mnuHelpSearchForHelpOn";
}

// With no help file set, both entries end in the same information box. The empty HelpFile() is
// checked first because it is the condition for that text.
void TestComandi::sommario() {
    QFETCH(QString, voce);
    frmMain *finestra = Apri();
    QVERIFY(finestra->HelpFile().isEmpty());
    finestra->Azione(voce)->trigger();
    QCOMPARE(m_messaggi.ricevuti.size(), 1);
    QCOMPARE(m_messaggi.ricevuti[0].titolo, kTitolo);
    QCOMPARE(m_messaggi.ricevuti[0].testo, kSommario);
    QCOMPARE(m_messaggi.ricevuti[0].icona, IconaMessaggio::Informazione);
}

// Commands that only show a placeholder text. Menu rows name the action and build the expected
// text from it; a leading '#' marks a row as a toolbar key, which has its own wording.
void TestComandi::segnaposti_data() {
    QTest::addColumn<QString>("voce");
    QTest::addColumn<QString>("testo");
    for (const char *nome :
         {"mnuFileClose", "mnuFileSaveAll", "mnuFileProperties", "mnuFilePrintPreview", "mnuFileSend",
          "mnuEditUndo", "mnuEditPasteSpecial", "mnuViewRefresh", "mnuViewOptions"}) {
        QTest::newRow(nome) << QString::fromLatin1(nome)
                            << QStringLiteral("Aggiunge il codice per '%1_Click'.").arg(QLatin1String(nome));
    }
    // Toolbar keys: the toolbar's own texts ("Undo" is not the Edit menu's).
    QTest::newRow("Undo") << "#Undo"
                          << "Aggiunge il codice per il pulsante 'Undo'.";
    QTest::newRow("Help") << "#Help"
                          << "Aggiunge il codice per il pulsante 'Help'.";
    QTest::newRow("Help What's This") << "#Help What's This"
                                      << "Aggiunge il codice per il pulsante 'Help What's This'.";
}

void TestComandi::segnaposti() {
    QFETCH(QString, voce);
    QFETCH(QString, testo);
    frmMain *finestra = Apri();
    if (voce.startsWith(QLatin1Char('#'))) {
        const QString chiave = voce.mid(1);
        QAction *pulsante = nullptr;
        // The buttons are looked up by the key stored in their data, since that is what the
        // toolbar handler is given. The loop reads the shown toolbar's actions, so a key without a
        // button fails the check below.
        for (QAction *a : finestra->tbToolBar()->actions()) {
            if (a->data().toString() == chiave) {
                pulsante = a;
            }
        }
        QVERIFY(pulsante != nullptr);
        QCOMPARE(pulsante->toolTip(), chiave); // string-table text
        QVERIFY(!finestra->imlToolbarIcons(chiave).isNull());
        // The toolbar starts hidden, but triggering its action does not depend on a visible
        // button.
        pulsante->trigger();
    } else {
        finestra->Azione(voce)->trigger();
    }
    QCOMPARE(m_messaggi.ricevuti.size(), 1);
    QCOMPARE(m_messaggi.ricevuti[0].titolo, QStringLiteral("Brivona"));
    QCOMPARE(m_messaggi.ricevuti[0].testo, testo);
    QCOMPARE(m_messaggi.ricevuti[0].icona, IconaMessaggio::Nessuna);
    // The placeholder must have no other effect: the single window is still there even after
    // mnuFileClose, and no dialog was requested.
    QCOMPARE(finestra->MDIArea()->subWindowList().size(), 1);
    QVERIFY(m_dialogo.richieste.isEmpty());
}

// Keys are matched exactly, with case and blanks: "new" is not "New" and "Open " is not "Open". A
// key that matches nothing is ignored without a message.
void TestComandi::chiaviDellaBarra_data() {
    QTest::addColumn<QString>("chiave");
    QTest::newRow("minuscole") << "new";
    QTest::newRow("maiuscole") << "UNDO";
    QTest::newRow("spazio finale") << "Open ";
    QTest::newRow("vuota") << "";
    QTest::newRow("sconosciuta") << "Back";
}

void TestComandi::chiaviDellaBarra() {
    QFETCH(QString, chiave);
    frmMain *finestra = Apri();
    // A confirming answer is ready, so a key wrongly taken for Open, Save or Print would carry on
    // past its dialog and leave a recorded request.
    m_dialogo.risposte = {QString()};
    finestra->tbToolBar_ButtonClick(chiave);
    QCOMPARE(finestra->MDIArea()->subWindowList().size(), 1);
    QVERIFY(m_messaggi.ricevuti.isEmpty());
    QVERIFY(m_dialogo.richieste.isEmpty());
}

void TestComandi::informazioniModale() {
    frmMain *finestra = Apri();
    QPointer<QWidget> vista;
    QWidget *proprietario = nullptr;
    // Set up before the trigger, because that call does not return while the box is open. The
    // timer fires inside the box's own event loop and closes it; without it the test would hang.
    QTimer::singleShot(0, [&] {
        vista = QApplication::activeModalWidget();
        if (vista) {
            // Read before close(), since the box may be destroyed by it. If no modal window is up,
            // proprietario stays null and the check after the trigger fails.
            proprietario = vista->parentWidget();
            vista->close();
        }
    });
    finestra->Azione(QStringLiteral("mnuHelpAbout"))->trigger(); // returns when the box is closed
    QVERIFY(proprietario == finestra);
    QVERIFY(vista.isNull()); // destroyed on return
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestComandi::esci() {
    frmMain *finestra = Apri();
    finestra->Azione(QStringLiteral("mnuFileNew"))->trigger();
    // QPointer turns null when its window is destroyed, so the list can be examined after Exit
    // without touching freed memory. Plain pointers could not tell.
    QList<QPointer<QMdiSubWindow>> figli;
    for (QMdiSubWindow *f : finestra->MDIArea()->subWindowList()) {
        figli.append(f);
    }
    finestra->Azione(QStringLiteral("mnuFileExit"))->trigger();
    QVERIFY(!finestra->isVisible());
    for (const QPointer<QMdiSubWindow> &f : std::as_const(figli)) {
        // Waits because the children may be deleted only when events run, not within the Exit
        // command itself. The main window is only hidden: m_finestra still owns it until
        // cleanup().
        QTRY_VERIFY(f.isNull());
    }
    // Its closing stored the position.
    QSettings impostazioni(QStringLiteral("Brivona"), QStringLiteral("Brivona"));
    QVERIFY(impostazioni.contains(QStringLiteral("Settings/MainWidth")));
}

void TestComandi::elencoFinestre() {
    frmMain *finestra = Apri();
    finestra->Azione(QStringLiteral("mnuFileNew"))->trigger();
    QMenu *menu = finestra->Menu(QStringLiteral("mnuWindow"));
    // The signal is sent by hand so that the window list is filled without opening the menu, which
    // would wait for the user.
    emit menu->aboutToShow();
    QStringList voci;
    QAction *prima = nullptr;
    for (QAction *a : menu->actions()) {
        // Window entries are told apart from the menu's other items by being checkable and
        // starting with '&', as in "&1 Document". The mark of the active window is appended as "
        // *" so that one list comparison covers both text and mark.
        if (a->text().startsWith(QLatin1Char('&')) && a->isCheckable()) {
            voci.append(a->text() + (a->isChecked() ? QStringLiteral(" *") : QString()));
            if (prima == nullptr) {
                prima = a;
            }
        }
    }
    QCOMPARE(voci, (QStringList{QStringLiteral("&1 Document"), QStringLiteral("&2 Document 1 *")}));
    // "Document 1", made last, is active at this point. Choosing the first entry must therefore
    // really switch windows for the last check to pass.
    prima->trigger();
    QCOMPARE(finestra->FiglioAttivo()->windowTitle(), QStringLiteral("Document"));
}

// QTEST_MAIN creates a QApplication, which the widgets, the clipboard and the modal box of these
// tests need.
QTEST_MAIN(TestComandi)
#include "tst_comandi.moc"
