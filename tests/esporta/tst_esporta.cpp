// The document window's exports: the context menus of Graph1 and Grid1, the
// clipboard after each copy, the image, CSV and report files, printing, the
// logarithmic period axis, and failures and cancels.
#include "esporta/esporta.h"
#include "formati/esportatesto.h"
#include "ordinanza/frmdocument.h"
#include "ordinanza/grafico.h"
#include "ordinanza/grigliavalori.h"
#include "support/file.h"
#include "support/finestradocumento.h"
#include "support/menucontestuale.h"
#include "support/messaggiregistrati.h"
#include "support/pdfintesto.h"
#include "support/regionalifissate.h"
#include "support/tacchedisegnate.h"
#include "support/tracciatisvg.h"
#include "ui/dialogocomune.h"
#include "vista/esportavista.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace Brivona;
using Brivona::Prove::Azione;
using Brivona::Prove::ChiudiMenuAperto;
using Brivona::Prove::Finestra;
using Brivona::Prove::LeggiFile;
using Brivona::Prove::MenuAperto;
using Brivona::Prove::MessaggiRegistrati;
using Brivona::Prove::PdfInTesto;
using Brivona::Prove::RegionaliFissate;
using Brivona::Prove::Risposte;
using Brivona::Prove::Scegli;
using Brivona::Prove::Sottomenu;
using Brivona::Prove::Testi;
using Brivona::Prove::TracciatiSvg;

namespace {

// The points of zone 1, soil A, q 1.5, 20 intervals, as general texts with ".".
const QList<QPair<QByteArray, QByteArray>> PuntiEsempio = {
    {"0", "0.35"},         {"0.15", "0.5833333"}, {"0.2", "0.5833333"}, {"0.4", "0.5833333"},
    {"0.6", "0.3888889"},  {"0.8", "0.2916667"},  {"1", "0.2333333"},   {"1.2", "0.1944444"},
    {"1.4", "0.1666667"},  {"1.6", "0.1458333"},  {"1.8", "0.1296296"}, {"2", "0.1166667"},
    {"2.2", "0.09641873"}, {"2.4", "0.08101851"}, {"2.6", "0.07"},      {"2.8", "0.07"},
    {"3", "0.07"},         {"3.2", "0.07"},       {"3.4", "0.07"},      {"3.6", "0.07"},
    {"3.8", "0.07"},       {"4", "0.07"},
};

// Builds the whole text an export should give, from PuntiEsempio: the header, then one line for
// each pair, with fine after the last line too. The numbers are stored with "."; decimale takes
// its place. With a tab, ',' and CR LF the second point becomes "0,15", a tab, "0,5833333" and CR
// LF. The caller picks a separatore different from decimale, or the columns could not be told
// apart.
QByteArray Colonne(const QByteArray &intestazione, char separatore, char decimale, const QByteArray &fine) {
    QByteArray testo = intestazione + fine;
    for (const auto &[t, sd] : PuntiEsempio) {
        // Copies, because QByteArray::replace changes the text it is called on and the sample
        // points are constant and shared by the tests.
        QByteArray a = t;
        QByteArray b = sd;
        testo += a.replace('.', decimale) + separatore + b.replace('.', decimale) + fine;
    }
    return testo;
}

// The window's own texts: every box, label and button with its state, and
// the caption.
QStringList TestiFinestra(const frmDocument &finestra) {
    // A snapshot to compare before and after a command. Each text carries its widget's objectName,
    // so a failed comparison names the box that changed, and two snapshots are equal only if the
    // same widgets come in the same order.
    QStringList testi{finestra.windowTitle()};
    for (const QLineEdit *casella : finestra.findChildren<QLineEdit *>()) {
        testi << casella->objectName() + QLatin1Char('=') + casella->text();
    }
    for (const QLabel *etichetta : finestra.findChildren<QLabel *>()) {
        testi << etichetta->objectName() + QLatin1Char('=') + etichetta->text();
    }
    // QAbstractButton takes in the push buttons and the radio buttons alike. The " (x)" matters
    // for the latter: choosing another zone changes no caption, only which button is checked.
    for (const QAbstractButton *pulsante : finestra.findChildren<QAbstractButton *>()) {
        testi << pulsante->objectName() + QLatin1Char('=') + pulsante->text() +
                     QLatin1String(pulsante->isChecked() ? " (x)" : "");
    }
    return testi;
}

// The table's texts as shown, one row a line, "|" between the columns.
QStringList RigheTabella(const QAbstractItemModel &modello) {
    // Reads through the model, so the texts are the formatted ones with their leading blank, such
    // as " 0,100| 0,700". The number of columns is taken at the time of the call: a snapshot made
    // with another spectrum checked has a third field in each row, and callers cut it off with
    // section() before they compare.
    QStringList righe;
    for (int r = 0; r < modello.rowCount(); ++r) {
        QStringList riga;
        for (int c = 0; c < modello.columnCount(); ++c) {
            riga << modello.data(modello.index(r, c)).toString();
        }
        righe << riga.join(QLatin1Char('|'));
    }
    return righe;
}

} // namespace

// Each test opens its own window under a named locale and works it through its context menus or by
// calling the export functions directly. Risposte stands in for the person at the file and print
// dialogs: it gives the path, the filter and whether to confirm, and keeps the requests it was
// asked. It has to be set on the window's Dialogo() before the command runs. MessaggiRegistrati
// collects the message boxes. The clipboard is shared by the whole process, so tests that copy
// clear it first.
class TestEsporta : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. The report prints the application's version, and
    // relazione() looks for "Brivona 1.0.0" in its text.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0")); }
    // Runs after each test and each data row, also when a failed check has left the test early. A
    // menu still open would otherwise be the active popup that the next test finds.
    void cleanup() { ChiudiMenuAperto(); }

    // Fixes the texts and the order of the chart's menu, separators included as "-", and the state
    // of its checkable entries in a new window: linear axis, no other spectrum.
    void menuGrafico() {
        Finestra f(QStringLiteral("it_IT"));
        QVERIFY(f.esposta);
        QMenu *menu = MenuAperto(f.finestra->Graph1());
        QCOMPARE(Testi(menu), (QStringList{"Copia grafico", "Esporta grafico...", "Stampa grafico...", "-",
                                           "Asse dei periodi logaritmico", "-", "Esporta relazione PDF...",
                                           "-", "Altri spettri", QString::fromUtf8("Smorzamento \u03BE..."),
                                           "Periodi propri...", "Accelerogrammi...", "Esporta per..."}));
        // The axis entry is a toggle: the same command turns the logarithmic view on and off
        // again, and its check mark shows which view is in use.
        QVERIFY(Azione(menu, VoceAsseLogaritmico)->isCheckable());
        QVERIFY(!Azione(menu, VoceAsseLogaritmico)->isChecked());
        QMenu *altri = Azione(menu, VoceAltriSpettri)->menu();
        QVERIFY(altri != nullptr);
        QCOMPARE(Testi(altri), (QStringList{"Elastico orizzontale Se", "Elastico verticale Sve",
                                            "Progetto verticale SLU Sdv", "SLD orizzontale", "SLD verticale",
                                            "Spostamento elastico SDe"}));
        for (QAction *voce : altri->actions()) {
            QVERIFY(voce->isCheckable());
            QVERIFY(!voce->isChecked());
        }
        // Closed before the key is tried: with this menu still up, the wait below would find it as
        // the active popup at once and pass without the key having opened anything.
        menu->close();
        // The menu key opens the same menu.
        f.finestra->Graph1()->setFocus();
        // The event carries the position twice, in the chart's coordinates and on the screen, as a
        // real one does. The Keyboard reason is what sets it apart from a right click.
        QContextMenuEvent tasto(QContextMenuEvent::Keyboard, QPoint(10, 10),
                                f.finestra->Graph1()->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(f.finestra->Graph1(), &tasto);
        // The popup may appear only after further turns of the event loop, so the check is
        // repeated until it holds or its time runs out.
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr);
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("MenuGraph1"));
    }

    // Every command of both menus runs once the menu has finished with the
    // click that chose it. The menu deletes itself when it closes; a command
    // that delivered the pending events while the menu was still handling
    // the click deleted it under that code, and the program died a moment
    // later.
    void comandiDopoIlMenu_data() {
        // One row for each command. filtro is the position in the save dialog's list of file types
        // (0 PNG, 1 SVG, 2 PDF for the chart); commands that offer no such choice leave it at 0.
        // inizio holds only the leading bytes that tell the format, as the rest of a file can
        // differ from run to run.
        QTest::addColumn<bool>("grafico");
        QTest::addColumn<QString>("voce");
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QByteArray>("inizio"); // of the file written; empty: the clipboard
        QTest::newRow("chart: copy") << true << VoceCopiaGrafico << 0 << QByteArray();
        QTest::newRow("chart: PNG") << true << VoceEsportaGrafico << 0 << QByteArray("\x89PNG");
        QTest::newRow("chart: SVG") << true << VoceEsportaGrafico << 1 << QByteArray("<?xml");
        QTest::newRow("chart: PDF") << true << VoceEsportaGrafico << 2 << QByteArray("%PDF-");
        QTest::newRow("chart: print") << true << VoceStampaGrafico << 0 << QByteArray("%PDF-");
        QTest::newRow("chart: report") << true << VoceEsportaRelazione << 0 << QByteArray("%PDF-");
        QTest::newRow("table: copy") << false << VoceCopiaTabella << 0 << QByteArray();
        QTest::newRow("table: CSV") << false << VoceEsportaCsv << 0 << QByteArray("T_s,Sd_g");
        QTest::newRow("table: Excel") << false << VoceEsportaXlsx << 0 << QByteArray("PK\x03\x04");
        QTest::newRow("table: report") << false << VoceEsportaRelazione << 0 << QByteArray("%PDF-");
    }
    // Runs one command through its menu and records two events in ordine: the end of the click's
    // delivery and the destruction of the menu. The order of the two is the point of the test; the
    // checks of the clipboard or the file after it show that the command really ran.
    void comandiDopoIlMenu() {
        QFETCH(bool, grafico);
        QFETCH(QString, voce);
        QFETCH(int, filtro);
        QFETCH(QByteArray, inizio);
        Finestra f(QStringLiteral("it_IT"));
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        Risposte risposte;
        // One path serves all rows: the save dialog's answer and the printer's output file are
        // both set to it, so the last check reads the same place whichever command wrote there.
        // The name has no extension, and the file is expected under exactly this name.
        risposte.percorso = cartella.filePath(QStringLiteral("uscita"));
        risposte.filtro = filtro;
        f.finestra->Dialogo().ImpostaRisponditore(risposte.Risponditore());
        // A reference to the printer the window itself prints with, not a copy. Set to PDF with a
        // file name, it lets the print command run to its end without a real device.
        QPrinter &stampante = f.finestra->Dialogo().Stampante();
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(risposte.percorso);
        // Emptied so that an image or a text left by an earlier row cannot satisfy the check at
        // the end.
        QGuiApplication::clipboard()->clear();
        MessaggiRegistrati messaggi;
        // The table is shown only after cmdValori is clicked, and its context menu is opened on
        // the visible table.
        if (!grafico) {
            f.finestra->findChild<QPushButton *>(QStringLiteral("cmdValori"))->click();
            QVERIFY(f.finestra->Grid1()->isVisible());
        }

        // The two widgets have different classes, and the conditional operator needs one common
        // type; the cast to QWidget gives it.
        QMenu *menu =
            MenuAperto(grafico ? static_cast<QWidget *>(f.finestra->Graph1()) : f.finestra->Grid1());
        QCOMPARE(menu->objectName(), QLatin1String(grafico ? "MenuGraph1" : "MenuGrid1"));
        QVERIFY(menu != nullptr);
        // Kept in a variable because constData() points into it: the pointer is used again by
        // Scegli further down, after a temporary would have gone.
        const QByteArray testo = voce.toUtf8();
        QAction *azione = Azione(menu, testo.constData());
        QVERIFY(azione != nullptr);
        // Filled by the two handlers below, which hold it by reference. It has to outlive the
        // menu, whose destruction writes the last entry.
        QStringList ordine;
        QObject::connect(menu, &QObject::destroyed,
                         [&ordine] { ordine << QStringLiteral("menu distrutto"); });
        // Connected after the command's own connection: runs when the click's
        // signal has been delivered to everything else.
        QObject::connect(azione, &QAction::triggered, [&ordine] { ordine << QStringLiteral("clic finito"); });
        Scegli(menu, testo.constData());
        // By the time Scegli returns both entries must be there. A command that let the menu be
        // destroyed during the click would give the two in reverse order, and a menu that was
        // never deleted would leave only the first.
        QCOMPARE(ordine, (QStringList{QStringLiteral("clic finito"), QStringLiteral("menu distrutto")}));
        // The loop runs on with the window in use; the command did its work.
        QTest::mouseMove(f.finestra.get(), QPoint(5, 5));
        QTest::qWait(50);
        // Counted after the wait, so that a message shown by work put off to a later turn of the
        // loop is counted too.
        QCOMPARE(messaggi.ricevuti.size(), 0);
        if (inizio.isEmpty()) {
            // The data belongs to the clipboard and is not deleted here. A chart copy has to offer
            // an image, a table copy a text; the exact contents are checked in copiaTabella and
            // copiaGrafico.
            const QMimeData *appunti = QGuiApplication::clipboard()->mimeData();
            QVERIFY(appunti != nullptr);
            QVERIFY(grafico ? appunti->hasImage() : appunti->hasText());
        } else {
            QVERIFY2(LeggiFile(risposte.percorso).startsWith(inizio), qPrintable(voce));
        }
    }

    // The four locales fall into two groups by decimal mark, so both the comma and the point are
    // tried, each with two locales.
    void copiaTabella_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<char>("decimale");
        QTest::newRow("it_IT") << "it_IT" << ',';
        QTest::newRow("de_DE") << "de_DE" << ',';
        QTest::newRow("en_US") << "en_US" << '.';
        QTest::newRow("C") << "C" << '.';
    }
    // The copied table has to match the sample points byte for byte, with the locale's decimal
    // mark, tabs between the columns and CR LF after each line. A tab cannot be confused with the
    // decimal comma, so the same separator serves all locales.
    void copiaTabella() {
        QFETCH(QString, locale);
        QFETCH(char, decimale);
        Finestra f(locale);
        f.finestra->findChild<QPushButton *>(QStringLiteral("cmdValori"))->click();
        QVERIFY(f.finestra->Grid1()->isVisible());
        QGuiApplication::clipboard()->clear();
        QMenu *menu = MenuAperto(f.finestra->Grid1());
        QCOMPARE(Testi(menu),
                 (QStringList{"Copia tabella", "Esporta CSV...", "Esporta Excel (.xlsx)...", "-",
                              "Esporta relazione PDF...", "-", "Periodi propri...", "Esporta per..."}));
        Scegli(menu, VoceCopiaTabella);
        // The header and 22 points: 21 from the 20 intervals, one each 0.2 s from 0 to 4, plus TB
        // at 0.15 s, which is not on that grid.
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(),
                 Colonne("T [s]\tSd [g]", '\t', decimale, "\r\n"));
    }

    void copiaGrafico() {
        Finestra f(QStringLiteral("it_IT"));
        Grafico *grafico = f.finestra->Graph1();
        QGuiApplication::clipboard()->clear();
        Scegli(MenuAperto(grafico), VoceCopiaGrafico);
        const QImage immagine = QGuiApplication::clipboard()->image();
        QVERIFY(!immagine.isNull());
        // The picture is taken in device pixels: a chart of 400 by 300 on a screen with ratio 2
        // gives 800 by 600. The PNG export is measured differently, see esportaGrafico.
        QCOMPARE(immagine.size(), grafico->size() * grafico->devicePixelRatio());
        // The curve's red and the marker at T's blue are in the picture.
        bool rosso = false;
        bool blu = false;
        // Looks for at least one pixel of each pure colour. The comparison is exact, so pixels
        // blended with the background at the edge of a line do not count.
        for (int y = 0; y < immagine.height(); ++y) {
            for (int x = 0; x < immagine.width(); ++x) {
                const QRgb c = immagine.pixel(x, y);
                rosso = rosso || c == qRgb(255, 0, 0);
                blu = blu || c == qRgb(0, 0, 255);
            }
        }
        QVERIFY(rosso);
        QVERIFY(blu);
    }

    void esportaGrafico_data() {
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QByteArray>("inizio");
        QTest::newRow("PNG") << 0 << QByteArray("\x89PNG\r\n\x1a\n");
        QTest::newRow("SVG") << 1 << QByteArray("<?xml");
        QTest::newRow("PDF") << 2 << QByteArray("%PDF-");
    }
    // Follows one export from the menu to the file: the request the save dialog receives, then the
    // bytes written, then details that depend on the format. The format follows from the filter
    // chosen, not from the name, which has no extension here.
    void esportaGrafico() {
        QFETCH(int, filtro);
        QFETCH(QByteArray, inizio);
        Finestra f(QStringLiteral("it_IT"));
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        Risposte risposte;
        risposte.percorso = cartella.filePath(QStringLiteral("grafico")); // written under this very name
        risposte.filtro = filtro;
        f.finestra->Dialogo().ImpostaRisponditore(risposte.Risponditore());
        MessaggiRegistrati messaggi;
        Scegli(MenuAperto(f.finestra->Graph1()), VoceEsportaGrafico);
        // Exactly one dialog for one command. The reference taken next points into this list, so
        // the list must not grow while it is in use.
        QCOMPARE(risposte.richieste.size(), 1);
        const RichiestaDialogo &r = risposte.richieste.first();
        QCOMPARE(r.tipo, TipoDialogo::Salva);
        QCOMPARE(r.titolo, QStringLiteral("Esporta grafico"));
        QCOMPARE(r.filtri,
                 (QStringList{"Immagine PNG (*.png)", "Immagine SVG (*.svg)", "Documento PDF (*.pdf)"}));
        // The proposed name is put together from the window's inputs and uses the locale's decimal
        // mark, here "q=1,5". Its extension is that of the first filter.
        QCOMPARE(r.nomeFile, QStringLiteral("Spettro-Zona=1-Suolo=1-q=1,5.png"));
        QVERIFY(r.flags & FlagDialogo::ConfermaSovrascrittura);
        QCOMPARE(messaggi.ricevuti.size(), 0);
        const QByteArray file = LeggiFile(risposte.percorso);
        QVERIFY2(file.startsWith(inizio), file.left(16).constData());
        if (filtro == 0) {
            const QImage png = QImage::fromData(file, "PNG");
            // The file has twice the chart's logical size, whatever the screen's ratio: 400 by 300
            // gives 800 by 600.
            QCOMPARE(png.size(), f.finestra->Graph1()->size() * 2);
        }
        if (filtro == 1) {
            // The five series: the curve, three corner markers, the marker at T
            // with its three circles.
            QCOMPARE(TracciatiSvg(file, "#ff0000", "polyline"), 1);
            QCOMPARE(TracciatiSvg(file, "#00ffff", "polyline"), 3);
            QCOMPARE(TracciatiSvg(file, "#0000ff", "polyline"), 1);
            QCOMPARE(TracciatiSvg(file, "#0000ff", "path"), 3);
        }
    }

    // Uses the Italian locale on purpose: the table on screen has decimal commas there, while the
    // file keeps "." because the comma already separates its columns. "0,15" would read as two
    // fields.
    void esportaCsv() {
        Finestra f(QStringLiteral("it_IT"));
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        Risposte risposte;
        risposte.percorso = cartella.filePath(QStringLiteral("spettro.csv"));
        f.finestra->Dialogo().ImpostaRisponditore(risposte.Risponditore());
        MessaggiRegistrati messaggi;
        QCOMPARE(EsportaCsv(*f.finestra), EsitoSalvataggio::Salvato);
        QCOMPARE(risposte.richieste.first().filtri, QStringList{"File CSV (*.csv)"});
        // The header differs from the clipboard's as well: "T_s,Sd_g", with no blanks or brackets,
        // instead of "T [s]" and "Sd [g]".
        QCOMPARE(LeggiFile(risposte.percorso), Colonne("T_s,Sd_g", ',', '.', "\r\n"));
        QCOMPARE(messaggi.ricevuti.size(), 0);
    }

    // A failed write shows the system's description and leaves what stood
    // there; a cancel writes nothing and says nothing.
    void fallimentiEAnnulli_data() {
        QTest::addColumn<QString>("comando");
        QTest::newRow("chart") << "grafico";
        QTest::newRow("csv") << "csv";
        QTest::newRow("report") << "relazione";
    }
    // Takes each command through two failures and one cancel, in that order. The count of messages
    // is cumulative: 1 after the first failure, 2 after the second, and still 2 after the cancel.
    void fallimentiEAnnulli() {
        QFETCH(QString, comando);
        Finestra f(QStringLiteral("it_IT"));
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        // The two obstacles: a folder standing where a file should go, and a plain file that the
        // second path uses as if it were a folder. The file's content shows afterwards whether it
        // was touched.
        QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("cartella")));
        QFile esistente(cartella.filePath(QStringLiteral("file")));
        QVERIFY(esistente.open(QIODevice::WriteOnly));
        esistente.write("vecchio");
        esistente.close();
        // The three commands return the same type, which the lambda needs, having no declared
        // return type. It calls the functions directly because their result is checked, and a menu
        // entry would not hand it back.
        auto esegui = [&] {
            if (comando == QLatin1String("grafico")) {
                return EsportaGrafico(*f.finestra);
            }
            if (comando == QLatin1String("csv")) {
                return EsportaCsv(*f.finestra);
            }
            return EsportaRelazione(*f.finestra);
        };
        Risposte risposte;
        f.finestra->Dialogo().ImpostaRisponditore(risposte.Risponditore());
        MessaggiRegistrati messaggi;

        // The target exists but is a folder. The text is fixed here in full, path included, and
        // the folder has to be still there afterwards.
        risposte.percorso = cartella.filePath(QStringLiteral("cartella"));
        QCOMPARE(esegui(), EsitoSalvataggio::Fallito);
        QCOMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti[0].titolo, QStringLiteral("Brivona"));
        QCOMPARE(messaggi.ricevuti[0].testo, QStringLiteral("Impossibile scrivere il file '") +
                                                 risposte.percorso + QStringLiteral("': è una cartella."));
        QVERIFY(QFileInfo(risposte.percorso).isDir());

        // "file" is a plain file, so nothing can be created beneath it. The description comes from
        // the system and can vary, so only its presence is checked.
        risposte.percorso = cartella.filePath(QStringLiteral("file/dentro"));
        QCOMPARE(esegui(), EsitoSalvataggio::Fallito);
        QCOMPARE(messaggi.ricevuti.size(), 2);
        QVERIFY(!messaggi.ricevuti[1].testo.isEmpty());
        QCOMPARE(LeggiFile(cartella.filePath(QStringLiteral("file"))), QByteArray("vecchio"));

        // From here on the dialog answers as if cancelled. A usable path is still set, so the only
        // thing that can keep the file from being written is the cancel.
        risposte.conferma = false;
        risposte.percorso = cartella.filePath(QStringLiteral("nuovo"));
        QCOMPARE(esegui(), EsitoSalvataggio::Annullato);
        QCOMPARE(messaggi.ricevuti.size(), 2);
        // Lists the folder after all three attempts: no "nuovo", and no temporary file left by the
        // failed writes. entryList sorts by name unless told otherwise, which gives the order
        // expected here.
        QCOMPARE(QDir(cartella.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"cartella", "file"}));
    }

    // Prints to a PDF file through the window's own printer object, then makes the printer fail,
    // then cancels. The order matters: the failing case needs the file made by the first print.
    void stampa() {
        Finestra f(QStringLiteral("it_IT"));
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        Risposte risposte;
        f.finestra->Dialogo().ImpostaRisponditore(risposte.Risponditore());
        QPrinter &stampante = f.finestra->Dialogo().Stampante();
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(cartella.filePath(QStringLiteral("stampa.pdf")));
        MessaggiRegistrati messaggi;
        Scegli(MenuAperto(f.finestra->Graph1()), VoceStampaGrafico);
        QCOMPARE(risposte.richieste.size(), 1);
        QCOMPARE(risposte.richieste.first().tipo, TipoDialogo::Stampante);
        QCOMPARE(messaggi.ricevuti.size(), 0);
        QVERIFY(LeggiFile(stampante.outputFileName()).startsWith("%PDF-"));

        // A printer that cannot start: one message, nothing printed.
        stampante.setOutputFileName(cartella.filePath(QStringLiteral("stampa.pdf/dentro.pdf")));
        QCOMPARE(StampaGrafico(*f.finestra), EsitoSalvataggio::Fallito);
        QCOMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti[0].titolo, QStringLiteral("Brivona"));

        // The printer still has the name that cannot be opened. That no further message comes
        // shows that a cancel ends the command before the printer is started.
        risposte.conferma = false;
        QCOMPARE(StampaGrafico(*f.finestra), EsitoSalvataggio::Annullato);
        QCOMPARE(messaggi.ricevuti.size(), 1);
    }

    // The logarithmic view starts at 0,01 s: the branch from 0,01 s to TB is
    // sampled from the spectrum (zone 1, soil A, q 1,5: Sd = 0,35 (1 + T /
    // 0,15 (2,5 / 1,5 - 1)), 0,365556 g at 0,01 s), the marker at T runs back
    // to the left edge; the table and the linear view stay as they were.
    void asseLogaritmico() {
        // Compares the chart's points before, during and after the logarithmic view.
        // LineaDisegnata gives them in the axes' units, seconds and g, so they can be set against
        // the spectrum's formula.
        Finestra f(QStringLiteral("it_IT"));
        Grafico *grafico = f.finestra->Graph1();
        const DatiGrafico dati = grafico->Dati();
        const QList<QPointF> curvaLineare = grafico->LineaDisegnata(1);
        // The ordinates are kept as float and widened to double: 0.35f is 0.34999999404, which the
        // comparison would not take as equal to the double 0.35.
        QCOMPARE(curvaLineare.first(), QPointF(0.0, double(0.35f)));

        Scegli(MenuAperto(grafico), VoceAsseLogaritmico);
        QVERIFY(grafico->AsseLogaritmico());
        // The axis changes only how the points are drawn. The chart's own data stay the same,
        // first point at T 0 included, although that point has no place on a logarithmic axis.
        QCOMPARE(grafico->Dati(), dati);
        const QList<QPointF> curva = grafico->LineaDisegnata(1);
        QCOMPARE(curva.first().x(), 0.01);
        QVERIFY(std::abs(curva.first().y() - 0.3655556) < 1e-6);
        // Counts the points before TB and checks each against the rising branch; at 0.05 s, for
        // example, 0.35 (1 + 1/3 * 2/3) = 0.42778. The count is then the index of the first point
        // from TB on. TB itself stays out of it, because its float, 0.150000006, is a little above
        // the double 0.15.
        qsizetype ramo = 0;
        for (const QPointF &p : curva) {
            if (p.x() < 0.15) {
                ++ramo;
                const double atteso = 0.35 * (1.0 + p.x() / 0.15 * (2.5 / 1.5 - 1.0));
                QVERIFY2(std::abs(p.y() - atteso) < 1e-6, qPrintable(QString::number(p.x())));
            }
        }
        QVERIFY2(ramo >= 40, qPrintable(QString::number(ramo))); // dense enough to look curved
        // From TB on, the grid's points as in the linear view.
        QCOMPARE(curva.mid(ramo), curvaLineare.mid(1));
        QVERIFY(grafico->ScalaX().logaritmico);
        QCOMPARE(grafico->ScalaX().minimo, 0.01);
        QCOMPARE(grafico->ScalaX().massimo, 4.0);
        // The marks follow the steps 1, 2, 5 of each decade. The last is 2, since 5 would lie
        // beyond the axis's end at 4.
        QCOMPARE(Prove::Testi(grafico->TaccheX()),
                 (QStringList{"0,01", "0,02", "0,05", "0,1", "0,2", "0,5", "1", "2"}));
        // The odd numbers are the window's own series, the curve and its markers. Lines and marker
        // points are both checked, as zero has no logarithm and a single point at T 0 could not be
        // placed.
        for (int serie : {1, 3, 5, 7, 9}) {
            for (const QPointF &p : grafico->LineaDisegnata(serie) + grafico->MarcatoriDisegnati(serie)) {
                QVERIFY2(p.x() > 0.0, qPrintable(QStringLiteral("serie %1").arg(serie)));
            }
        }
        // The marker at T keeps its rise and its run to the left edge.
        const double sdT = double(SpettroSd(f.finestra->Stato(), 0.3f));
        // Three points: the foot at T on the horizontal axis, the top at Sd(T), and the left end
        // at the same height. That end would be at T 0 in the linear view and stops at the axis's
        // minimum here.
        QCOMPARE(
            grafico->LineaDisegnata(9),
            (QList<QPointF>{QPointF(double(0.3f), 0.0), QPointF(double(0.3f), sdT), QPointF(0.01, sdT)}));
        // It stays on through a new calculation; the menu shows it checked.
        f.finestra->Calcola();
        QVERIFY(grafico->LineaDisegnata(1).first().x() > 0.0);
        QVERIFY(Azione(MenuAperto(grafico), VoceAsseLogaritmico)->isChecked());
        QApplication::activePopupWidget()->close();

        // Set directly this time, without the menu. Getting the very same points back shows that
        // the sampled branch did not replace the stored ones.
        grafico->ImpostaAsseLogaritmico(false);
        QCOMPARE(grafico->LineaDisegnata(1), curvaLineare);
        QCOMPARE(grafico->Dati(), dati);
    }

    // The other spectra in the logarithmic view start at 0,01 s too, on
    // their own branch: Se = 0,35 (1 + 0,01 / 0,15 (2,5 - 1)) = 0,385 g and
    // SDe = 0,385 (0,01 / 2 pi)^2 9,80665 = 9,5636e-06 m at 0,01 s; the
    // linear view keeps their grid's points.
    void altriSpettriLogaritmici() {
        // Curve 5 is Se and curve 6 is SDe in this chart. The menu closes with each choice, so it
        // is opened anew for each one.
        Finestra f(QStringLiteral("it_IT"));
        Grafico &grafico = *f.finestra->Graph1();
        Scegli(Sottomenu(MenuAperto(&grafico), VoceAltriSpettri), "Elastico orizzontale Se");
        Scegli(Sottomenu(MenuAperto(&grafico), VoceAltriSpettri), "Spostamento elastico SDe");
        // Both curves are kept as they are in the linear view, for the comparison with the tail of
        // the logarithmic one and for the check that switching back restores them.
        const QList<QPointF> se = grafico.CurvaNumero(5).Punti();
        const QList<QPointF> sde = grafico.CurvaNumero(6).Punti();
        QCOMPARE(se.first(), QPointF(0.0, double(0.35f)));
        Scegli(MenuAperto(&grafico), VoceAsseLogaritmico);
        QVERIFY(grafico.AsseLogaritmico());
        const QPointF primoSe = grafico.CurvaNumero(5).Punti().first();
        QCOMPARE(primoSe.x(), 0.01);
        QVERIFY2(std::abs(primoSe.y() - 0.385) < 1e-6, qPrintable(QString::number(primoSe.y(), 'g', 17)));
        const QPointF primoSDe = grafico.CurvaNumero(6).Punti().first();
        QCOMPARE(primoSDe.x(), 0.01);
        // The tolerance is tighter than for Se because the value is so small: 1e-6 would let an
        // error of about 10 % of 9.56e-6 pass.
        QVERIFY2(std::abs(primoSDe.y() - 9.5636e-6) < 1e-9,
                 qPrintable(QString::number(primoSDe.y(), 'g', 17)));
        QVERIFY(grafico.CurvaNumero(6).asseDestro);
        // A screen reader hears the displacement in m, the others in g.
        const QString descrizione = grafico.accessibleDescription();
        QVERIFY2(
            descrizione.contains(QStringLiteral("Spostamento elastico SDe da 0,01 a 4 s, massimo 0,174 m")),
            qPrintable(descrizione));
        QVERIFY2(
            descrizione.contains(QStringLiteral("Elastico orizzontale Se da 0,01 a 4 s, massimo 0,875 g")),
            qPrintable(descrizione));
        // Drawn from the left edge.
        QCOMPARE(grafico.Diagramma::LineaDisegnata(5).first().x(), grafico.AreaDati().left());
        // From TB on, the grid's points as before.
        const QList<QPointF> log = grafico.CurvaNumero(5).Punti();
        // The logarithmic curve has more points on its first branch, so the two are matched from
        // the end: the last n - 1 of it against the linear curve of n points without its T 0.
        QCOMPARE(log.mid(log.size() - (se.size() - 1)), se.mid(1));
        // The same entry chosen a second time switches back to the linear view.
        Scegli(MenuAperto(&grafico), VoceAsseLogaritmico);
        QCOMPARE(grafico.CurvaNumero(5).Punti(), se);
        QCOMPARE(grafico.CurvaNumero(6).Punti(), sde);
    }

    // A spectrum checked in the chart's menu adds its curve to the chart,
    // named in a legend, and its column to the table; the menu shows it
    // checked, and unchecked it goes. The window's own texts, columns,
    // curve and markers stay as they were.
    void altriSpettri() {
        // Records the window's state, adds two spectra, compares, removes them and compares again.
        // The records are the data, the table, the points of the five series and a picture of the
        // chart.
        Finestra f(QStringLiteral("it_IT"));
        frmDocument &finestra = *f.finestra;
        const QString sd = finestra.findChild<QLineEdit *>(QStringLiteral("txtSd"))->text();
        const DatiGrafico dati = finestra.Graph1()->Dati();
        const TabellaValori tabella = finestra.Grid1()->Tabella();
        QAbstractItemModel *modello = finestra.Grid1()->model();
        // Pending layout and paint events are delivered first, so that the picture shows a settled
        // window. The one compared with it at the end is taken in the same way.
        QCoreApplication::processEvents();
        const QImage prima = finestra.Graph1()->grab().toImage();
        QHash<int, QList<QPointF>> linee;
        QHash<int, QList<QPointF>> marcatori;
        for (int serie : {1, 3, 5, 7, 9}) {
            linee[serie] = finestra.Graph1()->LineaDisegnata(serie);
            marcatori[serie] = finestra.Graph1()->MarcatoriDisegnati(serie);
        }
        QVERIFY(finestra.Graph1()->Legenda().isEmpty());

        // Chosen in the opposite order to the one expected below: the selection, the columns and
        // the legend follow the fixed order of the spectra, not the order of the clicks.
        Scegli(Sottomenu(MenuAperto(finestra.Graph1()), VoceAltriSpettri), "Spostamento elastico SDe");
        Scegli(Sottomenu(MenuAperto(finestra.Graph1()), VoceAltriSpettri), "Elastico orizzontale Se");
        QCOMPARE(finestra.AltriSpettriScelti().Spettri(),
                 (std::vector<TipoSpettro>{TipoSpettro::Elastico, TipoSpettro::Spostamento}));
        QCOMPARE(modello->columnCount(), 4);
        QCOMPARE(modello->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Se [g]"));
        QCOMPARE(modello->headerData(3, Qt::Horizontal).toString(), QStringLiteral("SDe [m]"));
        // T = 0,15 s: Se = 0.35 * 2.5 = 0.875 g.
        QCOMPARE(modello->data(modello->index(1, 2)).toString(), QStringLiteral(" 0,875"));
        // The model counts rows and columns from 0, Testo from 1, hence the + 1. No row is added
        // here, as the corners of Se and SDe are already among the curve's periods, so old and new
        // rows match one to one.
        for (int riga = 0; riga < modello->rowCount(); ++riga) {
            QCOMPARE(modello->data(modello->index(riga, 0)).toString(), tabella.Testo(riga + 1, 1));
            QCOMPARE(modello->data(modello->index(riga, 1)).toString(), tabella.Testo(riga + 1, 2));
        }
        QCOMPARE(finestra.findChild<QLineEdit *>(QStringLiteral("txtSd"))->text(), sd);
        QCOMPARE(finestra.Graph1()->Dati(), dati);
        // Drawn beside the window's curve, with a legend; the window's five
        // series draw the same points as before.
        Grafico &grafico = *finestra.Graph1();
        QCOMPARE(grafico.CurveAggiuntive().size(), 2);
        QStringList legenda;
        for (const VoceLegendaDisegnata &voce : grafico.Legenda()) {
            legenda << voce.testo;
        }
        QCOMPARE(legenda, (QStringList{"Sd", "Elastico orizzontale Se", "Spostamento elastico SDe"}));
        // Se against the left axis, now "S [g]"; SDe, in m, against its own
        // right-hand axis.
        QCOMPARE(grafico.AsseY().titolo, QStringLiteral("S [g]"));
        QCOMPARE(grafico.DisposizioneSchermo().titoloY2, QStringLiteral("SDe [m]"));
        QVERIFY(grafico.CurvaNumero(6).asseDestro);
        QVERIFY(!grafico.CurvaNumero(5).asseDestro);
        // Its largest value, 0,174 m, sets the right axis, not the left one.
        QVERIFY(grafico.Scale().y2.massimo >= 0.174 && grafico.Scale().y2.massimo < 0.3);
        QVERIFY(grafico.ScalaY().massimo <= 1.0);
        for (int serie : {1, 3, 5, 7, 9}) {
            QCOMPARE(grafico.LineaDisegnata(serie), linee[serie]);
            QCOMPARE(grafico.MarcatoriDisegnati(serie), marcatori[serie]);
        }
        // With the limit of 1.0 checked above, the left axis has to end between 0.875 and 1: high
        // enough for the plateau of Se.
        QVERIFY(grafico.ScalaY().massimo >= 0.875);
        QCoreApplication::processEvents();
        const QImage con = grafico.grab().toImage();
        // On the plateau of Se, 0.875 g between TB and TC (off the marker at
        // T, 0.3 s): its green.
        const QPoint suSe = grafico.InPixel({0.25, 0.875}).toPoint();
        bool verde = false;
        for (int dy = -1; dy <= 1; ++dy) {
            verde = verde || con.pixelColor(suSe + QPoint(0, dy)) == QColor(0, 128, 0);
        }
        QVERIFY(verde);

        QMenu *altri = Sottomenu(MenuAperto(finestra.Graph1()), VoceAltriSpettri);
        QStringList scelti;
        // The check marks have to agree with the selection, again in the order of the menu.
        for (QAction *voce : altri->actions()) {
            if (voce->isChecked()) {
                scelti << voce->text();
            }
        }
        QCOMPARE(scelti, (QStringList{"Elastico orizzontale Se", "Spostamento elastico SDe"}));
        // The submenu opened for the reading above is still open and is used for this choice. The
        // next one needs a freshly opened menu, because choosing an entry closes it.
        Scegli(altri, "Elastico orizzontale Se");
        Scegli(Sottomenu(MenuAperto(finestra.Graph1()), VoceAltriSpettri), "Spostamento elastico SDe");
        QVERIFY(finestra.AltriSpettriScelti().Spettri().empty());
        QVERIFY(finestra.Grid1()->Tabella() == tabella);
        QCOMPARE(finestra.Graph1()->Dati(), dati);
        // Unchecked, the window's own picture again.
        QVERIFY(finestra.Graph1()->CurveAggiuntive().isEmpty());
        QVERIFY(finestra.Graph1()->Legenda().isEmpty());
        QCoreApplication::processEvents();
        // Compared pixel by pixel with the picture taken at the start, which also catches a
        // leftover in the axis titles or the layout that the checks of the data would not see.
        QCOMPARE(finestra.Graph1()->grab().toImage(), prima);
    }

    // Each other spectrum checked in the chart's menu, on the curve of 40
    // intervals (a point every 0,1 s, TB merged in): the legend names it
    // beside Sd and its column follows Sd, with a value on each branch
    // worked out here by hand; unchecked, column and legend go. The window's
    // own texts, and its T and Sd columns, stay as they were throughout.
    // Zone 1, soil A: ag 0,35, S 1, TB 0,15, TC 0,4, TD 2 s (the vertical
    // spectra: S 1, TB 0,05, TC 0,15, TD 1 s); xi 5 %, eta 1.
    void altroSpettroPerRamo_data() {
        // voce is the entry to choose, legenda and colonna the names it must produce. valori are
        // looked up by period, while angoli must be the complete list of added rows, so an empty
        // list states that none is added.
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QString>("colonna");
        QTest::addColumn<QStringList>("valori"); // "T|ordinate", the table's texts
        // The rows the spectrum's own corners add to the table, "T|Sd|ordinate":
        // the vertical spectra's TB, 0,05 s (TC 0,15 and TD 1 are on the grid
        // already), where Sd = 0,35 (1 + 0,05 / 0,15 * (2,5 / 1,5 - 1)) = 0,428.
        QTest::addColumn<QStringList>("angoli");
        // Rising 0,35 (1 + 0,1 / 0,15 * 1,5) = 0,7; plateau 2,5 ag = 0,875;
        // 0,875 * 0,4 / 1 = 0,35; 0,875 * 0,4 * 2 / 9 = 0,0778.
        QTest::newRow("Se: 0,7 at 0,1 s, 0,875 at 0,3, 0,35 at 1, 0,0778 at 3")
            << "Elastico orizzontale Se"
            << "Elastico orizzontale Se"
            << "Se [g]"
            << QStringList{" 0| 0,350", " 0,100| 0,700", " 0,300| 0,875", " 1,00| 0,350", " 3,00| 0,0778"}
            << QStringList();
        // 0,9 ag = 0,315 at T 0; plateau 0,315 * 3 = 0,945 from 0,05 s;
        // 0,945 * 0,15 / 0,6 = 0,236; 0,945 * 0,15 * 1 / 4 = 0,0354.
        QTest::newRow("Sve: 0,315 at 0, 0,945 at 0,1, 0,236 at 0,6, 0,0354 at 2")
            << "Elastico verticale Sve"
            << "Elastico verticale Sve"
            << "Sve [g]" << QStringList{" 0| 0,315", " 0,100| 0,945", " 0,600| 0,236", " 2,00| 0,0354"}
            << QStringList{" 0,0500| 0,428| 0,945"};
        // q 1,5: plateau 0,315 * 3 / 1,5 = 0,63; 0,63 * 0,15 / 0,5 = 0,189;
        // 0,63 * 0,15 / 1,1^2 = 0,0781; at 2 s 0,0236, kept at 0,2 ag = 0,07.
        QTest::newRow("Sdv: 0,315 at 0, 0,63 at 0,1, 0,189 at 0,5, 0,0781 at 1,1, 0,07 at 2")
            << "Progetto verticale SLU Sdv"
            << "Progetto verticale SLU Sdv"
            << "Sdv [g]"
            << QStringList{" 0| 0,315", " 0,100| 0,630", " 0,500| 0,189", " 1,10| 0,0781", " 2,00| 0,0700"}
            << QStringList{" 0,0500| 0,428| 0,630"};
        // Se / 2,5: 0,14, 0,28, 0,35, 0,14, 0,0311.
        QTest::newRow("SdSLD: 0,28 at 0,1, 0,35 at 0,3, 0,14 at 1, 0,0311 at 3")
            << "SLD orizzontale"
            << "SLD orizzontale"
            << "SdSLD [g]"
            << QStringList{" 0| 0,140", " 0,100| 0,280", " 0,300| 0,350", " 1,00| 0,140", " 3,00| 0,0311"}
            << QStringList();
        // Sve / 2,5: 0,126, 0,378, 0,0945, 0,0142.
        QTest::newRow("SdvSLD: 0,126 at 0, 0,378 at 0,1, 0,0945 at 0,6, 0,0142 at 2")
            << "SLD verticale"
            << "SLD verticale"
            << "SdvSLD [g]" << QStringList{" 0| 0,126", " 0,100| 0,378", " 0,600| 0,0945", " 2,00| 0,0142"}
            << QStringList{" 0,0500| 0,428| 0,378"};
        // Se (T / 2 pi)^2 g, g 9,80665: 0,7 * 0,00248405 = 0,00174 at 0,1 s;
        // 0,875 * 0,0223565 = 0,0196 at 0,3; 0,35 * 0,248405 = 0,0869 at 1;
        // beyond TD 0,875 * 0,4 * 2 * 0,248405 = 0,174 whatever T.
        QTest::newRow("SDe: 0 at 0, 0,00174 at 0,1, 0,0196 at 0,3, 0,0869 at 1, 0,174 at 3")
            << "Spostamento elastico SDe"
            << "Spostamento elastico SDe"
            << "SDe [m]"
            << QStringList{" 0| 0", " 0,100| 0,00174", " 0,300| 0,0196", " 1,00| 0,0869", " 3,00| 0,174"}
            << QStringList();
    }
    // Checks one spectrum at a time against the values of its row: check it, compare legend,
    // column and rows, uncheck it, and compare with the snapshots taken before.
    void altroSpettroPerRamo() {
        QFETCH(QString, voce);
        QFETCH(QString, legenda);
        QFETCH(QString, colonna);
        QFETCH(QStringList, valori);
        QFETCH(QStringList, angoli);
        Finestra f(QStringLiteral("it_IT"));
        QVERIFY(f.esposta);
        frmDocument &finestra = *f.finestra;
        auto *intervalli = finestra.findChild<QLineEdit *>(QStringLiteral("txtNpunti"));
        // The number is typed as a user would do it: the focus goes to the box first, and the
        // selected old text is replaced by the first key. Without the selection the digits would
        // be added to what is there.
        intervalli->setFocus(Qt::OtherFocusReason);
        intervalli->selectAll();
        QTest::keyClicks(intervalli, QStringLiteral("40"));
        QTest::mouseClick(finestra.findChild<QPushButton *>(QStringLiteral("cmdCalcola")), Qt::LeftButton);
        QCOMPARE(finestra.Stato().NumPunti, std::int16_t(42)); // 41 and TB
        const QAbstractItemModel &modello = *finestra.Grid1()->model();
        // Taken after the new calculation, so that the snapshots already hold the 42 points and
        // any later difference comes from the spectrum alone.
        const QStringList tabella = RigheTabella(modello);
        const QStringList testi = TestiFinestra(finestra);
        const DatiGrafico dati = finestra.Graph1()->Dati();
        QVERIFY(finestra.Graph1()->Legenda().isEmpty());

        const QByteArray testoVoce = voce.toUtf8();
        Scegli(Sottomenu(MenuAperto(finestra.Graph1()), VoceAltriSpettri), testoVoce.constData());
        QStringList voci;
        for (const VoceLegendaDisegnata &v : finestra.Graph1()->Legenda()) {
            voci << v.testo;
        }
        QCOMPARE(voci, (QStringList{"Sd", legenda}));
        QCOMPARE(modello.columnCount(), 3);
        QCOMPARE(modello.headerData(0, Qt::Horizontal).toString(), QStringLiteral("T"));
        QCOMPARE(modello.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Sd"));
        QCOMPARE(modello.headerData(2, Qt::Horizontal).toString(), colonna);
        const QStringList con = RigheTabella(modello);
        QStringList vecchie;
        QStringList nuove;
        // Sorts the rows by their first two fields: a row whose "T|Sd" was in the table before is
        // an old one, the others are new. For Sve, " 0,0500| 0,428| 0,945" is new because "
        // 0,0500| 0,428" was not there.
        for (const QString &r : con) {
            (tabella.contains(r.section(QLatin1Char('|'), 0, 1)) ? vecchie : nuove) << r;
        }
        QCOMPARE(nuove, angoli);
        QCOMPARE(vecchie.size(), tabella.size());
        // Compares the order as well as the contents: new rows may come between the old ones but
        // must not move them about.
        for (qsizetype r = 0; r < vecchie.size(); ++r) {
            // T and Sd as they were, the new column after them.
            QCOMPARE(vecchie[r].section(QLatin1Char('|'), 0, 1), tabella[r]);
        }
        // Each expected text holds the period and the ordinate only. The row is found by its
        // period, then its first and third fields are joined, leaving Sd out: " 0,100| 0,428..."
        // style rows are thus reduced to "T|ordinate" before the comparison.
        for (const QString &atteso : std::as_const(valori)) {
            const QString periodo = atteso.section(QLatin1Char('|'), 0, 0);
            const auto riga = std::find_if(con.begin(), con.end(), [&](const QString &r) {
                return r.section(QLatin1Char('|'), 0, 0) == periodo;
            });
            QVERIFY2(riga != con.end(), qPrintable(periodo));
            QCOMPARE(riga->section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') +
                         riga->section(QLatin1Char('|'), 2, 2),
                     atteso);
        }
        QCOMPARE(TestiFinestra(finestra), testi);
        QCOMPARE(finestra.Graph1()->Dati(), dati);

        // Choosing a checked entry again unchecks it. The table must then be the earlier one
        // exactly, so the rows added for the corners go together with the column.
        Scegli(Sottomenu(MenuAperto(finestra.Graph1()), VoceAltriSpettri), testoVoce.constData());
        QVERIFY(finestra.AltriSpettriScelti().Spettri().empty());
        QCOMPARE(modello.columnCount(), 2);
        QCOMPARE(RigheTabella(modello), tabella);
        QVERIFY(finestra.Graph1()->Legenda().isEmpty());
        QVERIFY(finestra.Graph1()->CurveAggiuntive().isEmpty());
        QCOMPARE(TestiFinestra(finestra), testi);
        QCOMPARE(finestra.Graph1()->Dati(), dati);
    }

    // Each window keeps its own choice, made in its menus: the spectrum
    // checked and the damping typed in one leave the other's menu and dialog
    // as they were, and a new calculation keeps them.
    void sceltePerFinestra() {
        Finestra f(QStringLiteral("it_IT"));
        QVERIFY(f.esposta);
        frmDocument &prima = *f.finestra;
        // A second window made directly, without the Finestra helper, so its export menus are
        // installed here before anything is chosen in them.
        auto seconda = std::make_unique<frmDocument>();
        InstallaEsportazioni(*seconda);
        seconda->show();
        QVERIFY(QTest::qWaitForWindowExposed(seconda.get()));
        // Reads which spectra are checked in a window's menu without changing them. The submenu
        // and the menu it belongs to are separate popups, so the loop closes them one after the
        // other until none is left. If there is no submenu the list is empty.
        const auto scelti = [](frmDocument &finestra) {
            QMenu *altri = Sottomenu(MenuAperto(finestra.Graph1()), VoceAltriSpettri);
            QStringList voci;
            for (QAction *voce : altri ? altri->actions() : QList<QAction *>{}) {
                if (voce->isChecked()) {
                    voci << voce->text();
                }
            }
            while (QWidget *aperto = QApplication::activePopupWidget()) {
                aperto->close();
            }
            return voci;
        };
        // The damping dialog's box as it opens; with testo, typed over and
        // confirmed with Return, else left with Esc; the dialog then closes.
        const auto smorzamento = [](frmDocument &finestra, const QString &testo) {
            finestra.activateWindow();
            Scegli(MenuAperto(finestra.Graph1()), VoceSmorzamento);
            // QPointer turns null when the dialog is destroyed, which makes it possible to wait
            // for the end of a dialog that deletes itself without touching a dead object.
            QPointer<QDialog> dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialogo) {
                return QStringLiteral("no dialog");
            }
            auto *casella = dialogo->findChild<QLineEdit *>(QStringLiteral("txtSmorzamento"));
            const QString prima = casella->text();
            if (testo.isEmpty()) {
                QTest::keyClick(casella, Qt::Key_Escape);
            } else {
                casella->selectAll();
                QTest::keyClicks(casella, testo);
                QTest::keyClick(casella, Qt::Key_Return);
            }
            // Waits until the dialog is gone, for at most 250 * 20 ms = 5 s.
            for (int i = 0; i < 250 && !dialogo.isNull(); ++i) {
                QTest::qWait(20);
            }
            QTest::qWait(20);
            return dialogo.isNull() ? prima : QStringLiteral("dialog still open");
        };

        prima.activateWindow();
        Scegli(Sottomenu(MenuAperto(prima.Graph1()), VoceAltriSpettri), "SLD orizzontale");
        QCOMPARE(smorzamento(prima, QStringLiteral("12")), QStringLiteral("5"));
        // The typed value has reached this window's own choice. The second window is read next and
        // must still show the initial 5.
        QCOMPARE(prima.AltriSpettriScelti().Smorzamento(), 12.0);

        seconda->activateWindow();
        QCOMPARE(scelti(*seconda), QStringList{});
        QCOMPARE(smorzamento(*seconda, QString()), QStringLiteral("5"));
        QCOMPARE(seconda->Grid1()->model()->columnCount(), 2);
        QVERIFY(seconda->Graph1()->Legenda().isEmpty());

        // Zone 2 calculated in the first window: ag 0,25; SdSLD at 0,2 s on
        // the plateau 0,25 * 2,5 * sqrt(10 / 17) / 2,5 = 0,192.
        prima.activateWindow();
        // The numbers in the buttons' names start from 0, so OptZona(1) is zone 2. The 17 in the
        // value worked out above is 5 plus the damping of 12 typed before: the result would not
        // come out at 0,192 if the new calculation had gone back to 5 %.
        QTest::mouseClick(prima.findChild<QRadioButton *>(QStringLiteral("OptZona(1)")), Qt::LeftButton);
        QTest::mouseClick(prima.findChild<QPushButton *>(QStringLiteral("cmdCalcola")), Qt::LeftButton);
        QCOMPARE(scelti(prima), QStringList{"SLD orizzontale"});
        QCOMPARE(smorzamento(prima, QString()), QStringLiteral("12"));
        QAbstractItemModel *modello = prima.Grid1()->model();
        QCOMPARE(modello->headerData(2, Qt::Horizontal).toString(), QStringLiteral("SdSLD [g]"));
        QCOMPARE(modello->data(modello->index(2, 0)).toString(), QStringLiteral(" 0,200"));
        QCOMPARE(modello->data(modello->index(2, 2)).toString(), QStringLiteral(" 0,192"));
        // Destroying one window must not take the other's choice or menus with it.
        seconda.reset();
        QCOMPARE(scelti(prima), QStringList{"SLD orizzontale"});
    }

    // With other spectra checked the clipboard table, the CSV file and the
    // report carry their columns after Sd and say which they are.
    void esportazioniConAltriSpettri() {
        // Uses one horizontal and one vertical spectrum, because the vertical one brings a corner
        // of its own, TB at 0.05 s, and so adds a row as well as a column to all three outputs.
        Finestra f(QStringLiteral("it_IT"));
        frmDocument &finestra = *f.finestra;
        Scegli(Sottomenu(MenuAperto(finestra.Graph1()), VoceAltriSpettri), "Elastico orizzontale Se");
        Scegli(Sottomenu(MenuAperto(finestra.Graph1()), VoceAltriSpettri), "Progetto verticale SLU Sdv");
        finestra.findChild<QPushButton *>(QStringLiteral("cmdValori"))->click();
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        Risposte risposte;
        risposte.percorso = cartella.filePath(QStringLiteral("spettro.csv"));
        finestra.Dialogo().ImpostaRisponditore(risposte.Risponditore());
        MessaggiRegistrati messaggi;

        QGuiApplication::clipboard()->clear();
        Scegli(MenuAperto(finestra.Grid1()), VoceCopiaTabella);
        const QStringList appunti = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        // The header, 22 points and the vertical spectra's TB, 0,05 s, the
        // empty text after the last CR LF.
        QCOMPARE(appunti.size(), 25);
        QCOMPARE(appunti[0], QStringLiteral("T [s]\tSd [g]\tSe [g]\tSdv [g]"));
        // T 0: Se = ag = 0.35; Sdv = 0.9 ag = 0.315. T 0.15 s: Se = 2.5 ag =
        // 0.875; Sdv = 0.9 ag 3 / 1.5 TC / T = 0.63 * 0.15 / T, where T is the
        // grid's float just above 0.15: 0.6299999.
        QCOMPARE(appunti[1], QStringLiteral("0\t0,35\t0,35\t0,315"));
        // T 0,05 s: Sd = 0,35 (1 + 1/3 (2,5 / 1,5 - 1)) = 0,4277778; Se = 0,35
        // (1 + 1/3 * 1,5) = 0,525; Sdv on its plateau from 0,05 s, 0,63.
        QCOMPARE(appunti[2], QStringLiteral("0,05\t0,4277778\t0,525\t0,63"));
        QCOMPARE(appunti[3], QStringLiteral("0,15\t0,5833333\t0,875\t0,6299999"));
        QCOMPARE(appunti[24], QString());

        Scegli(MenuAperto(finestra.Grid1()), VoceEsportaCsv);
        // Split at the LF only, so each line keeps its CR, which the expected texts include. The
        // count is the clipboard's again: header, 23 points and the empty piece after the last LF.
        const QList<QByteArray> csv = LeggiFile(risposte.percorso).split('\n');
        QCOMPARE(csv.size(), 25);
        QCOMPARE(csv[0], QByteArray("T_s,Sd_g,Se_g,Sdv_g\r"));
        QCOMPARE(csv[2], QByteArray("0.05,0.4277778,0.525,0.63\r"));
        QCOMPARE(csv[3], QByteArray("0.15,0.5833333,0.875,0.6299999\r"));
        // T 4 s: Se = 0.875 * 0.4 * 2 / 16 = 0.04375; Sdv at its bound 0.2 ag = 0.07.
        QCOMPARE(csv[23], QByteArray("4,0.07,0.04375,0.07\r"));
        QCOMPARE(messaggi.ricevuti.size(), 0);

        // Placed after the clipboard and CSV checks, so these are made even where the tool is
        // missing; only the report's part is left out.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed: the report's text cannot be read back");
        }
        risposte.percorso = cartella.filePath(QStringLiteral("relazione.pdf"));
        Scegli(MenuAperto(finestra.Grid1()), VoceEsportaRelazione);
        QCOMPARE(messaggi.ricevuti.size(), 0);
        // The tool may add or drop blanks, so they are removed from the lines here and from the
        // expected texts below. Whole lines are compared, not parts of them.
        QStringList linee = PdfInTesto(risposte.percorso).split(QLatin1Char('\n'));
        for (QString &l : linee) {
            l.remove(QLatin1Char(' '));
        }
        for (const char *riga :
             {"Smorzamento viscoso \u03BE = 5 %", "Se [g]: Elastico orizzontale Se",
              "Sdv [g]: Progetto verticale SLU Sdv", "Periodo T = 0,3 s: Sd = 0,5833333 g"}) {
            QVERIFY2(linee.contains(QString::fromUtf8(riga).remove(QLatin1Char(' '))), riga);
        }
        // Read a second time with the layout kept, so that the cells of a table row stand on one
        // line. The patterns take any run of blanks between them, and \b keeps row 2 from being
        // found in the end of "12".
        const QString layout = PdfInTesto(risposte.percorso, true);
        QVERIFY(layout.contains(QRegularExpression(
            QStringLiteral("\\bn\\s+T \\[s\\]\\s+Sd \\[g\\]\\s+Se \\[g\\]\\s+Sdv \\[g\\]"))));
        QVERIFY(layout.contains(
            QRegularExpression(QStringLiteral("\\b2\\s+0,05\\s+0,4277778\\s+0,525\\s+0,63\\b"))));
        QVERIFY(layout.contains(
            QRegularExpression(QStringLiteral("\\b3\\s+0,15\\s+0,5833333\\s+0,875\\s+0,6299999\\b"))));
        // The last point is number 23: the 22 points of the plain curve and the added TB of the
        // vertical spectrum.
        QVERIFY(
            layout.contains(QRegularExpression(QStringLiteral("\\b23\\s+4\\s+0,07\\s+0,04375\\s+0,07\\b"))));
    }

    void relazione_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("intervalli");
        QTest::addColumn<QStringList>("righe");
        QTest::newRow("it_IT, 20 intervals") << "it_IT"
                                             << "20"
                                             << QStringList{"Zona sismica: 1 (ag = 0,35 g)",
                                                            "Categoria di suolo: A",
                                                            "S = 1",
                                                            "TB = 0,15 s",
                                                            "TC = 0,4 s",
                                                            "TD = 2 s",
                                                            "Fattore di struttura q = 1,5",
                                                            "Intervalli del diagramma: 20",
                                                            "Punti della curva: 22",
                                                            "Periodo T = 0,3 s: Sd = 0,5833333 g"};
        // The grid gives 401 points. TB and TC, though at round hundredths, do not coincide with
        // the grid's floats and are added, which makes 403.
        QTest::newRow("en_US, 400 intervals (TB and TC off the float grid)")
            << "en_US"
            << "400"
            << QStringList{"Zona sismica: 1 (ag = 0.35 g)", "TB = 0.15 s", "Fattore di struttura q = 1.5",
                           "Intervalli del diagramma: 400", "Punti della curva: 403"};
    }
    // Makes the report directly and reads it back as text, once as plain lines for the data and
    // once with the layout kept for the table of points.
    void relazione() {
        QFETCH(QString, locale);
        QFETCH(QString, intervalli);
        QFETCH(QStringList, righe);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed: the report's text cannot be read back");
        }
        Finestra f(locale);
        f.finestra->findChild<QLineEdit *>(QStringLiteral("txtTitolo"))
            ->setText(QStringLiteral("Scuola di via Roma"));
        // Typed but not calculated: the report recalculates first.
        f.finestra->findChild<QLineEdit *>(QStringLiteral("txtNpunti"))->setText(intervalli);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        Risposte risposte;
        risposte.percorso = cartella.filePath(QStringLiteral("relazione.pdf"));
        f.finestra->Dialogo().ImpostaRisponditore(risposte.Risponditore());
        MessaggiRegistrati messaggi;
        QCOMPARE(EsportaRelazione(*f.finestra), EsitoSalvataggio::Salvato);
        QCOMPARE(messaggi.ricevuti.size(), 0);
        // The name's decimal mark follows the locale: "q=1,5" in Italian, "q=1.5" in English.
        QCOMPARE(risposte.richieste.first().nomeFile,
                 QStringLiteral("Spettro-Zona=1-Suolo=1-q=1") +
                     QChar(locale == QLatin1String("it_IT") ? ',' : '.') + QStringLiteral("5.pdf"));
        QVERIFY(LeggiFile(risposte.percorso).startsWith("%PDF-"));

        const QString testo = PdfInTesto(risposte.percorso);
        // The text tool may drop the blank around a narrow "=": lines are
        // compared without blanks.
        QStringList linee = testo.split(QLatin1Char('\n'));
        for (QString &l : linee) {
            l.remove(QLatin1Char(' '));
        }
        QVERIFY(linee.contains(QStringLiteral("ScuoladiviaRoma")));
        QVERIFY(linee.contains(QStringLiteral("Ordinanza3274-SpettrodiprogettoSLU")));
        for (const QString &riga : righe) {
            QVERIFY2(linee.contains(QString(riga).remove(QLatin1Char(' '))),
                     qPrintable(riga + QStringLiteral(" in ") + linee.join(QLatin1Char('|')).left(400)));
        }
        QVERIFY(testo.contains(QStringLiteral("Brivona 1.0.0")));
        // No other spectrum checked: no word of them.
        QVERIFY(!testo.contains(QStringLiteral("Smorzamento")));
        QVERIFY(!testo.contains(QStringLiteral("Se [g]")));
        QVERIFY(testo.contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
        // The first points, as table rows: number, period, ordinate.
        const QString layout = PdfInTesto(risposte.percorso, true);
        // The mark comes from the regional settings in force. It is escaped in the patterns below
        // because a plain "." would match any character there.
        const QChar d = FonteRegionale::Correnti().decimale;
        const QString sd2 =
            locale == QLatin1String("it_IT") ? QStringLiteral("0,5833333") : QStringLiteral("0.5833333");
        QVERIFY(layout.contains(QRegularExpression(QStringLiteral("\\b1\\s+0\\s+0") +
                                                   QRegularExpression::escape(d) + QStringLiteral("35\\b"))));
        // Row 2 is TB, 0.15 s, only on the coarse grid; with 400 intervals the second point is at
        // 0.01 s. The 22 rows also fit on a single page.
        if (intervalli == QLatin1String("20")) {
            QVERIFY(layout.contains(
                QRegularExpression(QStringLiteral("\\b2\\s+0") + QRegularExpression::escape(d) +
                                   QStringLiteral("15\\s+") + QRegularExpression::escape(sd2))));
            QVERIFY(testo.contains(QStringLiteral("Pagina 1 di 1")));
        } else {
            // 403 rows go on over further pages, the last row included.
            QVERIFY(!testo.contains(QStringLiteral("Pagina 1 di 1")));
            // The number of pages is left open, since it depends on how many rows a page takes;
            // only more than one is required. The last row shows that the table was not cut short.
            QVERIFY(testo.contains(QRegularExpression(QStringLiteral("Pagina 1 di [2-9]"))));
            QVERIFY(layout.contains(QRegularExpression(QStringLiteral("\\b403\\s+4\\s+0.07\\b"))));
        }
    }
};

// Creates the QApplication that the widgets, the clipboard and the menus need, then runs the
// private slots in the order of their declaration.
QTEST_MAIN(TestEsporta)
#include "tst_esporta.moc"
