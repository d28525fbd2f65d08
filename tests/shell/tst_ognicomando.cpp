// Every command of every context menu of the program's windows, reached as
// a user reaches it: the window opened through the main window, a right
// click on the control that owns the menu, the item clicked (through its
// submenus), the dialogs answered once with Cancel and once for real, the
// event loop run on afterwards; then the window is still there and its menu
// still works, and a command that writes a file wrote one of its kind. The
// tables list every item the menus have: a new item without a row fails.
// The buttons of the periods' and records' windows likewise.
#include "finestraaccelerogrammi/frmaccelerogrammi.h"
#include "finestrasito/frmsito.h"
#include "numtext/fonteregionale.h"
#include "ordinanza/frmdocument.h"
#include "ordinanza/grafico.h"
#include "ordinanza/grigliavalori.h"
#include "shell/frmmain.h"
#include "support/gradinopeer.h"
#include "support/menucontestuale.h"
#include "support/messaggiregistrati.h"
#include "support/ognicomando.h"
#include "ui/dialogocomune.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace Brivona;
using namespace Brivona::Prove;

namespace {

// What a command is seen to do.
//  file      a file in the answered folder, of the kind of its extension
//  stampa    the chart printed (on a PDF printer)
//  immagine  a picture on the clipboard
//  testo     text on the clipboard
//  spunta    the check item's state turned
//  periodi / registrazioni   that window shown
//  smorzamento  the damping dialog
//  sito / documento          a new child of the main window
//  rimuovi   one record fewer
//  apri      a site read back from a file the window saved
const char *const Colonne[] = {"controllo", "voce", "effetto"};

} // namespace

// Each _data function lists the commands of one group of menus, and Esegui() carries out one row.
// The same functions also serve tabelleComeIMenu(), which calls them only to collect the list.
// Three members steer the run: m_conferma and m_apri decide how Rispondi() answers a file or
// printer dialog, and m_soloElenco tells Tabella() and Riga() whether to build Qt Test rows.
// Windows are opened on demand by Documento(), Sito() and Registrazioni().
class TestOgniComando : public QObject {
    Q_OBJECT

private slots:
    void init() {
        FonteRegionale::Imposta(QLocale(QStringLiteral("it_IT")));
        // A new folder for each row; the settings path must point into it before frmMain is built.
        m_cartella = std::make_unique<QTemporaryDir>();
        QVERIFY(m_cartella->isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_cartella->filePath(QStringLiteral("ini")));
        // Commands write into this subfolder only. Input files such as the step records go to the
        // folder above, so a check that nothing was written can simply ask whether "uscite" is
        // empty.
        QVERIFY(QDir(m_cartella->path()).mkpath(QStringLiteral("uscite")));
        m_uscite = m_cartella->filePath(QStringLiteral("uscite"));
        m_messaggi = std::make_unique<MessaggiRegistrati>();
        m_finestra = std::make_unique<frmMain>();
        m_finestra->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_finestra.get()));
        QVERIFY(m_finestra->Caricato());
        // File and printer requests of the main window's common dialog go to Rispondi() from here
        // on, so none of them waits for a user. It is set after show(), which means that only
        // requests made after loading are answered this way.
        m_finestra->dlgCommonDialog().ImpostaRisponditore(
            [this](const RichiestaDialogo &r) { return Rispondi(r); });
    }
    // A failed check leaves the test function at once, perhaps with a menu or a modal dialog still
    // open. These are closed first, menus before dialogs, and only then is the window destroyed.
    void cleanup() {
        while (QApplication::activePopupWidget()) {
            // Submenus close one at a time, so the loop goes on until no popup is left; the events
            // in between let the next one become the active popup.
            ChiudiMenuAperto();
            QCoreApplication::processEvents();
        }
        while (auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            dialogo->reject();
            QCoreApplication::processEvents();
        }
        // The window goes before the message recorder, so anything it says while closing still has
        // a receiver. Destroying it also turns m_sito and m_registrazioni null, and the next row
        // opens its own.
        m_finestra.reset();
        LasciaCorrere();
        m_messaggi.reset();
        FonteRegionale::Ripristina();
    }

    // Each table against the menus as they are: every item has its row and
    // every row its item.
    void tabelleComeIMenu_data() {
        QTest::addColumn<QString>("famiglia");
        QTest::newRow("ordinanza") << "ordinanza";
        QTest::newRow("sito") << "sito";
        QTest::newRow("registrazioni") << "registrazioni";
        QTest::newRow("area") << "area";
    }
    // Runs the family's _data function in list-only mode, groups the collected pairs by control,
    // then opens each control's real menu and compares in both directions. An item without a row
    // and a row without an item are reported together, by name.
    void tabelleComeIMenu() {
        QFETCH(QString, famiglia);
        QMap<QString, QStringList> attese;
        // A test function is running here, and Qt Test columns and rows may be added only from a
        // _data function. The flag makes Tabella() and Riga() collect into m_righe alone.
        m_soloElenco = true;
        if (famiglia == QLatin1String("ordinanza")) {
            ordinanza_data();
        } else if (famiglia == QLatin1String("sito")) {
            sito_data();
        } else if (famiglia == QLatin1String("registrazioni")) {
            registrazioni_data();
        } else {
            area_data();
        }
        // Reset before the first check that can leave the function; otherwise a failure here would
        // leave the later _data functions without rows.
        m_soloElenco = false;
        // The rows of one control need not stand together: "Graph1" gets its export formats only
        // after the rows of "Grid1".
        for (const auto &[controllo, voce] : std::as_const(m_righe)) {
            attese[controllo] << voce;
        }
        QVERIFY(!attese.isEmpty());
        for (auto it = attese.cbegin(); it != attese.cend(); ++it) {
            QWidget *proprietario = Proprietario(it.key());
            QVERIFY2(proprietario != nullptr, qPrintable(it.key()));
            QMenu *menu = MenuDi(proprietario);
            QVERIFY2(menu != nullptr, qPrintable(it.key()));
            QStringList trovate = PercorsiVoci(menu);
            QStringList elencate = it.value();
            QStringList senzaRiga, senzaVoce;
            for (const QString &v : std::as_const(trovate)) {
                if (!elencate.contains(v)) {
                    senzaRiga << v;
                }
            }
            for (const QString &v : std::as_const(elencate)) {
                if (!trovate.contains(v)) {
                    senzaVoce << v;
                }
            }
            QVERIFY2(senzaRiga.isEmpty() && senzaVoce.isEmpty(),
                     qPrintable(it.key() + QStringLiteral(": no row for [") +
                                senzaRiga.join(QStringLiteral("; ")) + QStringLiteral("], no item for [") +
                                senzaVoce.join(QStringLiteral("; ")) + QLatin1Char(']')));
            // The two lists above miss repeated entries. A menu with items A and B against rows A,
            // B, B passes both, but 2 is not 3 here.
            QCOMPARE(trovate.size(), elencate.size());
            // The menu must be gone before the next control is clicked, or that click would go to
            // the open popup.
            ChiudiMenuAperto();
            LasciaCorrere();
        }
    }

    // The ordinance window the main window opens at start-up: its chart's and
    // its table's menus, with the main window's own last command.
    void ordinanza_data() {
        // Has to come first in each of these functions: it empties the list left by the previous
        // one and declares the columns that Riga() fills.
        Tabella();
        // An item inside a submenu is written as a path with " > " between the levels, in the form
        // PercorsiVoci() gives it. The second entry is the effect that Esegui() checks.
        const char *grafico[][2] = {{"Copia grafico", "immagine"},
                                    {"Esporta grafico...", "file"},
                                    {"Stampa grafico...", "stampa"},
                                    {"Asse dei periodi logaritmico", "spunta"},
                                    {"Esporta relazione PDF...", "file"},
                                    {"Altri spettri > Elastico orizzontale Se", "spunta"},
                                    {"Altri spettri > Elastico verticale Sve", "spunta"},
                                    {"Altri spettri > Spostamento elastico SDe", "spunta"},
                                    {"Altri spettri > Progetto verticale SLU Sdv", "spunta"},
                                    {"Altri spettri > SLD orizzontale", "spunta"},
                                    {"Altri spettri > SLD verticale", "spunta"},
                                    {"Smorzamento \u03BE...", "smorzamento"},
                                    {"Periodi propri...", "periodi"},
                                    {"Accelerogrammi...", "registrazioni"},
                                    {"Nuovo spettro NTC 2018 (sito)...", "sito"}};
        for (const auto &[voce, effetto] : grafico) {
            Riga("Graph1", voce, effetto);
        }
        const char *tabella[][2] = {
            {"Copia tabella", "testo"},           {"Esporta CSV...", "file"},
            {"Esporta Excel (.xlsx)...", "file"}, {"Esporta relazione PDF...", "file"},
            {"Periodi propri...", "periodi"},     {"Nuovo spettro NTC 2018 (sito)...", "sito"}};
        for (const auto &[voce, effetto] : tabella) {
            Riga("Grid1", voce, effetto);
        }
        // Both menus carry the same export submenu, so each format makes two rows, such as "Grid1:
        // Esporta per... > Robot...". With the tables above this makes 15 + 6 + 14 = 35 rows.
        for (const char *controllo : {"Graph1", "Grid1"}) {
            for (const char *formato :
                 {"CSI (SAP2000, ETABS, CSiBridge)...", "Midas Gen / Civil...", "OpenSees (Tcl, Python)...",
                  "Robot...", "Straus7...", "CSV...", "TSV..."}) {
                Riga(controllo, QStringLiteral("Esporta per... > ") + QString::fromUtf8(formato), "file");
            }
        }
    }
    void ordinanza() { Esegui(); }

    // The site window the main window opens, L'Aquila typed in: the chart's,
    // the map's and the two tables' menus.
    void sito_data() {
        Tabella();
        // These items belong to the chart alone; the ones it shares with the tables follow in
        // comuni.
        const char *grafico[][2] = {{"Copia grafico", "immagine"},
                                    {"Esporta grafico...", "file"},
                                    {"Stampa grafico...", "stampa"},
                                    {"Asse dei periodi logaritmico", "spunta"}};
        for (const auto &[voce, effetto] : grafico) {
            Riga("sito.Graph1", voce, effetto);
        }
        // The chart and both tables offer the same nine commands, and each of the three gets its
        // own row because each opens its own menu. That is why "Copia tabella" is also expected on
        // the chart.
        const char *comuni[][2] = {{"Copia tabella", "testo"},
                                   {"Esporta file spettro...", "file"},
                                   {"Esporta CSV...", "file"},
                                   {"Esporta Excel (.xlsx)...", "file"},
                                   {"Esporta relazione PDF...", "file"},
                                   {"Periodi propri...", "periodi"},
                                   {"Accelerogrammi...", "registrazioni"},
                                   {"Salva sito...", "file"},
                                   {"Apri sito...", "apri"}};
        for (const char *controllo : {"sito.Graph1", "sito.Valori", "sito.Parametri"}) {
            for (const auto &[voce, effetto] : comuni) {
                Riga(controllo, voce, effetto);
            }
            for (const char *formato :
                 {"CSI (SAP2000, ETABS, CSiBridge)...", "Midas Gen / Civil...", "OpenSees (Tcl, Python)...",
                  "Robot...", "Straus7...", "CSV...", "TSV..."}) {
                Riga(controllo, QStringLiteral("Esporta per... > ") + QString::fromUtf8(formato), "file");
            }
        }
        // The map has a menu of its own and shares only the PDF report with the other controls.
        const char *mappa[][2] = {{"Copia mappa", "immagine"},
                                  {"Esporta mappa...", "file"},
                                  {"Stampa mappa...", "stampa"},
                                  {"Esporta relazione PDF...", "file"}};
        for (const auto &[voce, effetto] : mappa) {
            Riga("sito.Mappa", voce, effetto);
        }
    }
    void sito() { Esegui(); }

    // The records' window opened from the ordinance window's chart, three
    // records added through its button, the first one chosen.
    void registrazioni_data() {
        Tabella();
        // Both charts of the window have these four items.
        const char *grafico[][2] = {{"Copia grafico", "immagine"},
                                    {"Esporta grafico...", "file"},
                                    {"Stampa grafico...", "stampa"},
                                    {"Asse dei periodi logaritmico", "spunta"}};
        // The export of scaled records appears in all three menus, on both charts and on the list.
        // Its last item is a check item, so it asks nothing and writes no file.
        const char *storie[][2] = {
            {"Esporta accelerogrammi scalati > Testo t a (*.txt)...", "file"},
            {"Esporta accelerogrammi scalati > OpenSees timeSeries Path (*.acc, *.tcl)...", "file"},
            {"Esporta accelerogrammi scalati > CSI time history (*.th)...", "file"},
            {"Esporta accelerogrammi scalati > Accelerazioni in m/s\u00B2", "spunta"}};
        for (const char *controllo : {"reg.Spettri", "reg.Storia"}) {
            for (const auto &[voce, effetto] : grafico) {
                Riga(controllo, voce, effetto);
            }
            for (const auto &[voce, effetto] : storie) {
                Riga(controllo, voce, effetto);
            }
        }
        // Only the spectra chart has these items; a row for "reg.Storia" would fail in
        // tabelleComeIMenu().
        const char *spettri[][2] = {{"Copia tabella", "testo"},
                                    {"Esporta CSV...", "file"},
                                    {"Esporta Excel (.xlsx)...", "file"},
                                    {"Esporta relazione PDF...", "file"}};
        for (const auto &[voce, effetto] : spettri) {
            Riga("reg.Spettri", voce, effetto);
        }
        // The only row that changes the list of records. Every row starts from three records, so
        // the removal does not affect the rows after it.
        Riga("reg.Elenco", "Rimuovi registrazione", "rimuovi");
        Riga("reg.Elenco", "Esporta relazione PDF...", "file");
        for (const auto &[voce, effetto] : storie) {
            Riga("reg.Elenco", voce, effetto);
        }
    }
    void registrazioni() { Esegui(); }

    // The main window's empty client area, its windows closed.
    void area_data() {
        // The control here is the MDI area itself; Proprietario() closes its windows before the
        // menu is opened.
        Tabella();
        Riga("area", "Nuovo spettro NTC 2018 (sito)...", "sito");
        Riga("area", "Nuovo spettro Ordinanza 3274", "documento");
    }
    void area() { Esegui(); }

    // The buttons of the windows the menus open: the periods' window (some
    // periods typed in) and the records' window; each pressed with a click,
    // its dialog cancelled, then pressed again and answered.
    void pulsanti_data() {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QString>("pulsante");
        QTest::addColumn<QString>("effetto");
        // "chiude", "aggiunge" and "genera" are effects known only to pulsanti(): the window
        // hidden, one record more, and at least one record more.
        const char *righe[][3] = {{"periodi", "cmdCopia", "testo"},
                                  {"periodi", "cmdEsportaCsv", "file"},
                                  {"periodi", "cmdEsportaXlsx", "file"},
                                  {"periodi", "cmdChiudi", "chiude"},
                                  {"registrazioni", "cmdAggiungi", "aggiunge"},
                                  {"registrazioni", "cmdRimuovi", "rimuovi"},
                                  {"registrazioni", "cmdGenera", "genera"}};
        for (const auto &[finestra, pulsante, effetto] : righe) {
            QTest::addRow("%s: %s", finestra, pulsante) << finestra << pulsante << effetto;
        }
    }
    // Presses the button twice, first with every dialog refused and then with every dialog
    // accepted. After the first pass nothing may have been written, after the second the row's
    // effect must be there. A button that asks nothing has its effect in both passes, which the
    // counts below allow for.
    void pulsanti() {
        QFETCH(QString, finestra);
        QFETCH(QString, pulsante);
        QFETCH(QString, effetto);
        QWidget *w = Finestra(finestra);
        QVERIFY(w != nullptr);
        // Every button of the window has its row.
        QStringList nomi;
        for (QPushButton *b : w->findChildren<QPushButton *>()) {
            // Buttons without an object name, and buttons of dialogs belonging to the window, are
            // not the window's own and need no row.
            if (!b->objectName().isEmpty() && !b->window()->inherits("QDialog")) {
                nomi << b->objectName();
            }
        }
        // findChildren() follows the order of creation; sorted, the names can be compared with the
        // alphabetical lists below.
        nomi.sort();
        const QStringList attesi =
            finestra == QLatin1String("periodi")
                ? QStringList{"cmdChiudi", "cmdCopia", "cmdEsportaCsv", "cmdEsportaXlsx"}
                : QStringList{"cmdAggiungi", "cmdGenera", "cmdRimuovi"};
        QCOMPARE(nomi, attesi);

        // Turns null if pressing the button destroys the window. Even "cmdChiudi" must only hide
        // it.
        const QPointer<QWidget> vivo(w);
        auto *tasto = w->findChild<QPushButton *>(pulsante);
        QVERIFY(tasto != nullptr);
        QVERIFY(tasto->isEnabled());
        // Three for the records' window, 0 for the periods' window, where m_registrazioni is still
        // null and no count is used.
        const int righe = m_registrazioni ? m_registrazioni->Elenco()->rowCount() : 0;
        // Emptied so that text found at the end can only come from this button.
        QGuiApplication::clipboard()->clear();
        for (const bool conferma : {false, true}) {
            m_conferma = conferma;
            if (effetto == QLatin1String("aggiunge")) {
                // A fourth record file for the dialog to return. It lies outside m_uscite, so the
                // check for an empty output folder still holds, and a refused dialog never gets to
                // see it.
                m_apri = {ScriviGradino(m_cartella->path(), QStringLiteral("gradino9"), 0.22, 400)};
            }
            // A dialog run with exec() is answered from the loop it runs.
            QTimer risposta;
            // exec() keeps the mouse click below from returning until its dialog ends, so the
            // answer has to come from inside that loop. The timer looks every 10 ms for a visible
            // modal dialog and does nothing until there is one.
            QObject::connect(&risposta, &QTimer::timeout, [conferma, &risposta] {
                auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                if (!dialogo || !dialogo->isVisible()) {
                    return;
                }
                // Stopped before the dialog is answered: one press gets one answer, and a further
                // timeout cannot touch a dialog already closing.
                risposta.stop();
                // The fewest records the generator makes.
                if (auto *numero = dialogo->findChild<QLineEdit *>(QStringLiteral("txtNumero"))) {
                    numero->setText(QStringLiteral("3"));
                }
                // The dialog's own OK or Cancel button is preferred, as a user would press it.
                // accept() and reject() are used when there is no button box or it lacks that
                // button.
                auto *tasti = dialogo->findChild<QDialogButtonBox *>();
                QPushButton *b =
                    tasti ? tasti->button(conferma ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                          : nullptr;
                if (b) {
                    b->click();
                } else {
                    conferma ? dialogo->accept() : dialogo->reject();
                }
            });
            risposta.start(10);
            QTest::mouseClick(tasto, Qt::LeftButton);
            // If the button opened no dialog run with exec(), the timer is still active and would
            // answer some later one.
            risposta.stop();
            // Answers the dialogs that do not block the click and are still open after it.
            RispondiDialoghi(conferma);
            LasciaCorrere();
            QVERIFY(vivo);
            if (!conferma) {
                // Holds for every button, not only for those that export: a refused dialog leaves
                // no file.
                QVERIFY(QDir(m_uscite).isEmpty());
                if (effetto == QLatin1String("aggiunge") || effetto == QLatin1String("genera")) {
                    QCOMPARE(m_registrazioni->Elenco()->rowCount(), righe);
                } else if (effetto == QLatin1String("rimuovi")) {
                    // Removing asks nothing, so the pass meant as a refusal has already taken one
                    // record, from 3 to 2. A row is then selected again to give the second pass
                    // something to remove.
                    QCOMPARE(m_registrazioni->Elenco()->rowCount(), righe - 1);
                    m_registrazioni->Elenco()->selectRow(0);
                } else if (effetto == QLatin1String("chiude")) {
                    // Closed; the menu opens it again.
                    QVERIFY(!w->isVisible());
                    // The same object must come back: the window is kept and shown again, not
                    // built anew. It also makes the window visible for the second press.
                    QCOMPARE(Finestra(finestra), w);
                }
            }
        }
        // Covers both passes; messages with other icons are allowed.
        for (const Messaggio &m : std::as_const(m_messaggi->ricevuti)) {
            QVERIFY2(m.icona != IconaMessaggio::Errore && m.icona != IconaMessaggio::Avviso,
                     qPrintable(m.testo));
        }
        if (effetto == QLatin1String("file")) {
            const QDir uscite(m_uscite);
            const QStringList scritti = uscite.entryList(QDir::Files);
            // One file exactly: the refused pass wrote none and the accepted pass one. Its content
            // is then checked against its own extension.
            QCOMPARE(scritti.size(), 1);
            QFile f(uscite.filePath(scritti.first()));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(DelTipo(f.readAll(), QFileInfo(scritti.first()).suffix()), qPrintable(scritti.first()));
        } else if (effetto == QLatin1String("testo")) {
            QVERIFY(!QGuiApplication::clipboard()->text().trimmed().isEmpty());
        } else if (effetto == QLatin1String("aggiunge")) {
            QCOMPARE(m_registrazioni->Elenco()->rowCount(), righe + 1);
        } else if (effetto == QLatin1String("genera")) {
            // The new records may come in after the dialog has closed, so the count is tried again
            // for a while; how many arrive is left open.
            QTRY_VERIFY(m_registrazioni->Elenco()->rowCount() > righe);
        } else if (effetto == QLatin1String("rimuovi")) {
            // One record gone in each pass: 3, then 2, then 1.
            QCOMPARE(m_registrazioni->Elenco()->rowCount(), righe - 2);
        } else if (effetto == QLatin1String("chiude")) {
            QVERIFY(!w->isVisible());
        }
        // The window's menu, or the one that opens it, still works.
        QMenu *menu =
            MenuDalClic(finestra == QLatin1String("registrazioni") ? m_registrazioni->GraficoSpettri()
                                                                   : Documento()->Graph1());
        QVERIFY(menu != nullptr);
        ChiudiMenuAperto();
        LasciaCorrere();
    }

private:
    // The periods' window (from the ordinance window's chart, three periods
    // typed in) or the records' window.
    QWidget *Finestra(const QString &nome) {
        // Returns the named window shown and filled with data, or nullptr when the command did not
        // produce it. pulsanti() calls it a second time to reopen the periods' window after
        // "cmdChiudi".
        if (nome == QLatin1String("registrazioni")) {
            return Registrazioni();
        }
        frmDocument *documento = Documento();
        Scegli(MenuDalClic(documento->Graph1()), "Periodi propri...");
        LasciaCorrere();
        auto *periodi = documento->findChild<QWidget *>(QStringLiteral("frmPeriodi"));
        if (!periodi) {
            return nullptr;
        }
        auto *casella = periodi->findChild<QPlainTextEdit *>(QStringLiteral("txtPeriodi"));
        // The window keeps its text while hidden. Typing only into an empty box stops a reopened
        // window from getting the three periods twice.
        if (casella->toPlainText().isEmpty()) {
            casella->setFocus();
            // Real key presses with the Italian decimal comma, one period to a line, so the text
            // passes through the same signals as a user's typing.
            QTest::keyClicks(casella, QStringLiteral("0,2"));
            QTest::keyClick(casella, Qt::Key_Return);
            QTest::keyClicks(casella, QStringLiteral("0,5"));
            QTest::keyClick(casella, Qt::Key_Return);
            QTest::keyClicks(casella, QStringLiteral("1,5"));
            LasciaCorrere();
        }
        return periodi;
    }

    // Begins a table. m_righe is cleared in both modes, as _data functions run one after another
    // on the same object; the columns are declared only when Qt Test itself asked for the data.
    void Tabella() {
        m_righe.clear();
        if (m_soloElenco) {
            return;
        }
        for (const char *colonna : Colonne) {
            QTest::addColumn<QString>(colonna);
        }
    }
    // Adds one command to the list and, outside list-only mode, a Qt Test row named after control
    // and item, such as "Grid1: Copia tabella". The values are streamed in the order of Colonne,
    // which Esegui() fetches by name.
    void Riga(const QString &controllo, const QString &voce, const char *effetto) {
        m_righe.append({controllo, voce});
        if (m_soloElenco) {
            return;
        }
        QTest::addRow("%s: %s", qPrintable(controllo), qPrintable(voce))
            << controllo << voce << QString::fromLatin1(effetto);
    }
    // For plain literals. They are read as UTF-8 because some items hold characters such as ξ or
    // ², which have to match the menu's text exactly.
    void Riga(const char *controllo, const char *voce, const char *effetto) {
        Riga(QString::fromUtf8(controllo), QString::fromUtf8(voce), effetto);
    }

    // Stands in for the user in the main window's file and printer dialogs. A refusal returns at
    // once with only confermato set to false. An acceptance depends on the type: files from m_apri
    // for opening, a PDF file for printing, and otherwise a name in m_uscite.
    RispostaDialogo Rispondi(const RichiestaDialogo &richiesta) {
        m_richieste.append(richiesta);
        RispostaDialogo r;
        r.confermato = m_conferma;
        if (!m_conferma) {
            return r;
        }
        switch (richiesta.tipo) {
        case TipoDialogo::Apri:
            r.percorsi = m_apri;
            // value(0) gives an empty string when m_apri is empty, where an index would be out of
            // range.
            r.percorso = m_apri.value(0);
            break;
        case TipoDialogo::Stampante: {
            // Printing is turned into writing a file, so it needs no printer and can be checked
            // like an export. Esegui() expects exactly the name "stampa.pdf".
            QPrinter &stampante = m_finestra->dlgCommonDialog().Stampante();
            stampante.setOutputFormat(QPrinter::PdfFormat);
            stampante.setOutputFileName(m_uscite + QStringLiteral("/stampa.pdf"));
            break;
        }
        default: {
            // The name gets the extension of the first filter offered, or "txt" if that filter
            // gives none, and filtroScelto names the same filter. The extension matters later:
            // DelTipo() judges the content by it.
            const QString estensione = DialogoComune::EstensioneFiltro(richiesta.filtri.value(0));
            r.percorso = m_uscite + QStringLiteral("/uscita.") + (estensione.isEmpty() ? "txt" : estensione);
            r.filtroScelto = 0;
            break;
        }
        }
        return r;
    }

    // The first document window in the area, whichever child is active. It returns nullptr once
    // the area has been emptied, as it is for the "area" rows.
    frmDocument *Documento() const {
        for (QMdiSubWindow *figlio : m_finestra->MDIArea()->subWindowList()) {
            if (auto *d = qobject_cast<frmDocument *>(figlio->widget())) {
                return d;
            }
        }
        return nullptr;
    }

    // Opens the site window on first use and returns the same one until it is destroyed.
    // Coordinates are typed into the focused fields, and the window counts as ready only when
    // Calcolo() holds a result.
    frmSito *Sito() {
        if (!m_sito) {
            m_sito = m_finestra->NuovoSito();
            auto *latitudine = m_sito->findChild<QLineEdit *>(QStringLiteral("txtLatitudine"));
            auto *longitudine = m_sito->findChild<QLineEdit *>(QStringLiteral("txtLongitudine"));
            latitudine->setFocus();
            QTest::keyClicks(latitudine, QStringLiteral("42,3499"));
            longitudine->setFocus();
            QTest::keyClicks(longitudine, QStringLiteral("13,3995"));
            // QTRY_VERIFY leaves its function with a plain return, which does not compile in one
            // that returns a pointer, so it gets a lambda of its own. A failure is recorded, but
            // this function still goes on and returns the window.
            [&] {
                QTRY_VERIFY(m_sito->Calcolo().has_value());
            }();
        }
        return m_sito;
    }

    // Opens the records' window on first use through the chart's menu and loads three files with
    // its own button. Callers can rely on three rows with the first selected. It returns nullptr
    // if the menu command produced no window.
    frmAccelerogrammi *Registrazioni() {
        if (!m_registrazioni) {
            frmDocument *documento = Documento();
            // A site window may be in front by now; the right click must land on the document's
            // chart.
            m_finestra->MDIArea()->setActiveSubWindow(
                qobject_cast<QMdiSubWindow *>(documento->parentWidget()));
            Scegli(MenuAperto(documento->Graph1()), "Accelerogrammi...");
            LasciaCorrere();
            m_registrazioni = documento->findChild<frmAccelerogrammi *>();
            if (!m_registrazioni) {
                return nullptr;
            }
            [&] {
                QVERIFY(QTest::qWaitForWindowExposed(m_registrazioni));
            }();
            const QString cartella = m_cartella->path();
            // The answer that Rispondi() gives when the button asks for files. They must be
            // written before the click, since they are read during it.
            m_apri = {ScriviGradino(cartella, QStringLiteral("gradino1"), 0.2, 400),
                      ScriviGradino(cartella, QStringLiteral("gradino2"), 0.25, 400),
                      ScriviGradino(cartella, QStringLiteral("gradino3"), 0.3, 400)};
            // Set to true only around this click, so the caller's first pass still starts with
            // dialogs refused.
            m_conferma = true;
            QTest::mouseClick(m_registrazioni->findChild<QPushButton *>(QStringLiteral("cmdAggiungi")),
                              Qt::LeftButton);
            m_conferma = false;
            [&] {
                QTRY_COMPARE(m_registrazioni->Elenco()->rowCount(), 3);
            }();
            // Removing a record acts on the selected one, so one has to be selected before the
            // command is tried.
            m_registrazioni->Elenco()->selectRow(0);
            m_apri.clear();
        }
        return m_registrazioni;
    }

    // The control by the tables' name, its window opened as the program does.
    QWidget *Proprietario(const QString &nome) {
        // Stays nullptr for a name that no branch knows, and the callers report that name as a
        // failure.
        QWidget *controllo = nullptr;
        if (nome == QLatin1String("Graph1")) {
            controllo = Documento()->Graph1();
        } else if (nome == QLatin1String("Grid1")) {
            frmDocument *documento = Documento();
            // The table belongs to another view of the document window, and this button brings it
            // up; a hidden table could not be clicked.
            documento->findChild<QPushButton *>(QStringLiteral("cmdValori"))->click();
            controllo = documento->Grid1();
        } else if (nome == QLatin1String("sito.Graph1")) {
            controllo = Sito()->Graph1();
        } else if (nome == QLatin1String("sito.Mappa")) {
            controllo = Sito()->GraficoMappa();
        } else if (nome == QLatin1String("sito.Valori")) {
            controllo = Sito()->GridValori();
        } else if (nome == QLatin1String("sito.Parametri")) {
            controllo = Sito()->GridParametri();
        } else if (nome.startsWith(QLatin1String("reg."))) {
            frmAccelerogrammi *a = Registrazioni();
            if (!a) {
                return nullptr;
            }
            if (nome == QLatin1String("reg.Spettri")) {
                controllo = a->GraficoSpettri();
            } else if (nome == QLatin1String("reg.Storia")) {
                controllo = a->GraficoStoria();
            } else {
                // Any other name that begins with "reg." means the list, in the tables
                // "reg.Elenco".
                controllo = a->Elenco();
            }
        } else if (nome == QLatin1String("area")) {
            // This destroys the document window too, so no control of another group can be asked
            // for later in the same row.
            m_finestra->MDIArea()->closeAllSubWindows();
            LasciaCorrere();
            controllo = m_finestra->MDIArea();
        }
        if (controllo) {
            MostraScheda(controllo);
        }
        return controllo;
    }

    // The menu a right click on the control opens, after the earlier ones
    // have gone.
    QMenu *MenuDi(QWidget *controllo) {
        // Climbs from the control to the top and activates each sub-window on the way, since a
        // control covered by another child would not receive the click. Afterwards the control's
        // own top-level window is raised, which matters for the records' window.
        for (QWidget *w = controllo; w; w = w->parentWidget()) {
            if (auto *cornice = qobject_cast<QMdiSubWindow *>(w)) {
                cornice->mdiArea()->setActiveSubWindow(cornice);
                cornice->raise();
            }
        }
        controllo->window()->raise();
        controllo->window()->activateWindow();
        QCoreApplication::processEvents();
        if (auto *area = qobject_cast<QMdiArea *>(controllo)) {
            // The empty area: a click where no child window is.
            area->closeAllSubWindows();
            LasciaCorrere();
            return MenuDalClic(area->viewport(), area->viewport()->rect().bottomRight() - QPoint(5, 5));
        }
        return MenuDalClic(controllo);
    }

    // Reads the item's check mark through the real menu and leaves no popup open. A missing menu
    // or item reads as false, just like an item that is not checked.
    bool Spuntata(QWidget *controllo, const QString &voce) {
        QMenu *menu = MenuDi(controllo);
        QMenu *contenitore = nullptr;
        QAction *azione = menu ? VoceAperta(menu, voce, &contenitore) : nullptr;
        const bool acceso = azione && azione->isChecked();
        // An item in a submenu leaves two popups open, so one close is not enough.
        while (QApplication::activePopupWidget()) {
            ChiudiMenuAperto();
            QCoreApplication::processEvents();
        }
        LasciaCorrere();
        return acceso;
    }

    // One row: the command chosen and cancelled, then chosen and answered;
    // its effect checked; the window and its menu still there.
    void Esegui() {
        QFETCH(QString, controllo);
        QFETCH(QString, voce);
        QFETCH(QString, effetto);
        QWidget *proprietario = Proprietario(controllo);
        QVERIFY(proprietario != nullptr);
        // Start-up and the opening of the control's window must have shown no message; whatever is
        // found at the end then belongs to the command.
        QVERIFY(m_messaggi->ricevuti.isEmpty());
        const QPointer<QWidget> vivo(proprietario);
        // For a control inside the main window the control itself is watched, since the main
        // window would exist anyway; otherwise its separate window is.
        const QPointer<QWidget> finestra(proprietario->window() == m_finestra.get() ? proprietario
                                                                                    : proprietario->window());
        const bool spunta = effetto == QLatin1String("spunta");
        // Read before the first choice, which already turns the item. Other items skip this extra
        // opening of the menu.
        const bool primaAcceso = spunta && Spuntata(proprietario, voce);
        // Counted after Proprietario(), which may itself add a site window or close all the
        // children.
        const int figli = int(m_finestra->MDIArea()->subWindowList().size());
        const int righe = m_registrazioni ? m_registrazioni->Elenco()->rowCount() : 0;
        QGuiApplication::clipboard()->clear();

        // Cancelled: nothing written.
        m_conferma = false;
        ScegliPercorso(MenuDi(proprietario), voce);
        // The result names the dialogs that were refused, which is how the damping row proves that
        // its dialog appeared.
        const QStringList annullati = RispondiDialoghi(false);
        LasciaCorrere();
        // Applies to all effects; on failure the message lists the files that were found.
        QVERIFY2(QDir(m_uscite).isEmpty(), qPrintable(QDir(m_uscite).entryList().join(u' ')));
        QVERIFY(vivo);
        if (spunta) {
            // A check item asks nothing: the first choice turned it.
            QCOMPARE(Spuntata(proprietario, voce), !primaAcceso);
        } else if (effetto == QLatin1String("smorzamento")) {
            QCOMPARE(annullati, QStringList{QStringLiteral("DialogoSmorzamento")});
        } else if (effetto == QLatin1String("rimuovi")) {
            // Nothing to answer: the record is gone; the next one chosen.
            QCOMPARE(m_registrazioni->Elenco()->rowCount(), righe - 1);
            // The second choice needs a selected record again.
            m_registrazioni->Elenco()->selectRow(0);
        }

        // Answered: the command does its work.
        if (effetto == QLatin1String("apri")) {
            // Opening needs a file that exists, so the site is first saved for real through the
            // same menu. The only file in m_uscite then becomes the answer to the open dialog.
            m_conferma = true;
            ScegliPercorso(MenuDi(proprietario), QStringLiteral("Salva sito..."));
            RispondiDialoghi(true);
            LasciaCorrere();
            const QStringList salvati = QDir(m_uscite).entryList(QDir::Files);
            QCOMPARE(salvati.size(), 1);
            m_apri = {QDir(m_uscite).filePath(salvati.first())};
            m_conferma = false;
            proprietario = Proprietario(controllo);
        }
        m_conferma = true;
        m_richieste.clear();
        // A second choice would turn the check item back to where it started, so check items are
        // finished after the first pass.
        if (!spunta) {
            ScegliPercorso(MenuDi(proprietario), voce);
            RispondiDialoghi(true);
            LasciaCorrere();
        }
        QVERIFY(vivo);
        QVERIFY(finestra);
        // Errors and warnings from either pass fail the row with their text.
        for (const Messaggio &m : std::as_const(m_messaggi->ricevuti)) {
            QVERIFY2(m.icona != IconaMessaggio::Errore && m.icona != IconaMessaggio::Avviso,
                     qPrintable(m.testo));
        }

        const QDir uscite(m_uscite);
        if (effetto == QLatin1String("file") || effetto == QLatin1String("stampa")) {
            const QStringList scritti = uscite.entryList(QDir::Files);
            QVERIFY2(!scritti.isEmpty(), "no file written");
            // A command may write more than one file, and each one must match its own extension.
            for (const QString &nome : scritti) {
                QFile f(uscite.filePath(nome));
                QVERIFY(f.open(QIODevice::ReadOnly));
                QVERIFY2(DelTipo(f.readAll(), QFileInfo(nome).suffix()), qPrintable(nome));
            }
            if (effetto == QLatin1String("stampa")) {
                // The PDF must be the only file, so printing has left nothing else beside it.
                QCOMPARE(scritti, QStringList{QStringLiteral("stampa.pdf")});
            }
        } else if (effetto == QLatin1String("immagine")) {
            QVERIFY(!QGuiApplication::clipboard()->image().isNull());
        } else if (effetto == QLatin1String("testo")) {
            QVERIFY(!QGuiApplication::clipboard()->text().trimmed().isEmpty());
        } else if (effetto == QLatin1String("periodi") || effetto == QLatin1String("registrazioni")) {
            const QString nome = effetto == QLatin1String("periodi") ? QStringLiteral("frmPeriodi")
                                                                     : QStringLiteral("frmAccelerogrammi");
            QWidget *aperta = proprietario->window()->findChild<QWidget *>(nome);
            if (!aperta) {
                aperta = proprietario->window() == m_finestra.get() ? nullptr : proprietario->window();
                for (QWidget *w = proprietario; w && !aperta; w = w->parentWidget()) {
                    aperta = w->findChild<QWidget *>(nome, Qt::FindDirectChildrenOnly);
                }
            }
            QVERIFY(aperta != nullptr);
            QVERIFY(aperta->isVisible());
        } else if (effetto == QLatin1String("sito") || effetto == QLatin1String("documento")) {
            // Opening a window asks nothing, so both passes open one. From "Graph1" the children
            // go from 1 to 3. For "area" MenuDi() closes the first new one in between, and they go
            // from 0 to 1. The check therefore asks only for more than before.
            QVERIFY(int(m_finestra->MDIArea()->subWindowList().size()) > figli);
            QWidget *attivo = m_finestra->FiglioAttivo();
            // The newest child must also be the active one and of the right class.
            QVERIFY(effetto == QLatin1String("sito") ? qobject_cast<frmSito *>(attivo) != nullptr
                                                     : qobject_cast<frmDocument *>(attivo) != nullptr);
        } else if (effetto == QLatin1String("rimuovi")) {
            // Both passes remove a record, so three become one.
            QCOMPARE(m_registrazioni->Elenco()->rowCount(), righe - 2);
        } else if (effetto == QLatin1String("apri")) {
            // After the file has been read back, the window must hold a computed result again.
            QVERIFY(m_sito->Calcolo().has_value());
        }
        // The window's menu still opens and its first command still runs.
        if (effetto != QLatin1String("documento") && effetto != QLatin1String("sito")) {
            // Opened once more from the same control, which shows that the command left it able to
            // take a right click.
            QMenu *ancora = MenuDi(proprietario);
            QVERIFY(ancora != nullptr);
            QVERIFY(!PercorsiVoci(ancora).isEmpty());
            ChiudiMenuAperto();
            LasciaCorrere();
        }
    }

    // Declared before the recorder and the window, so it is destroyed after them if the test
    // object ends with these still alive.
    std::unique_ptr<QTemporaryDir> m_cartella;
    // Full path of the output folder, empty at the start of every row because the folder above is
    // new.
    QString m_uscite;
    std::unique_ptr<MessaggiRegistrati> m_messaggi;
    std::unique_ptr<frmMain> m_finestra;
    // Becomes null when the site window is destroyed with the main window or closed with the area;
    // Sito() then opens another.
    QPointer<frmSito> m_sito;
    // Null also means that no records' window was opened in this row, which is how Esegui() and
    // pulsanti() decide whether there is a row count to take.
    QPointer<frmAccelerogrammi> m_registrazioni;
    // Not reset by init(): Esegui() and pulsanti() set it before each choice, and Registrazioni()
    // puts it back to false.
    bool m_conferma = false;
    // Full paths the open dialog returns when accepted; a refused dialog ignores them.
    QStringList m_apri;
    QList<RichiestaDialogo> m_richieste;
    // Pairs of control and item from the last _data function that ran, kept in the order they were
    // added.
    QList<std::pair<QString, QString>> m_righe;
    // True only while tabelleComeIMenu() collects a list.
    bool m_soloElenco = false;
};

QTEST_MAIN(TestOgniComando)
#include "tst_ognicomando.moc"
