// "Esporta per...": the solvers' files from both context menus, the spectrum,
// unit and abscissa chosen in the dialog with real keys, the file written
// under the name the save dialog gives.
#include "esporta/esporta.h"
#include "esporta/esportasolutore.h"
#include "numtext/formato.h"
#include "ordinanza/frmdocument.h"
#include "support/file.h"
#include "support/filesolutori.h"
#include "support/finestradocumento.h"
#include "support/menucontestuale.h"
#include "support/messaggiregistrati.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace Brivona;
using Brivona::Prove::Finestra;
using Brivona::Prove::LeggiFile;
using Brivona::Prove::MenuAperto;
using Brivona::Prove::MessaggiRegistrati;
using Brivona::Prove::Risposte;
using Brivona::Prove::Scegli;
using Brivona::Prove::Sottomenu;
using Brivona::Prove::Testi;
namespace FileSolutori = Brivona::Prove::FileSolutori;
using FileSolutori::Ascissa;
using FileSolutori::Unita;

// QtTest carries a data column inside a QVariant, so QList<int>, the type of the column tasti in
// formati_data, is declared as a metatype. The macro has to stand at global scope, hence its place
// before the unnamed namespace.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// The order counts as much as the text: the data functions pick an entry by index,
// ascissaNelDialogo_data singles out 1 and 3, and menu() compares the whole list with both
// submenus. A new format put in the middle shifts all of these.
const QStringList Voci{"CSI (SAP2000, ETABS, CSiBridge)...",
                       "Midas Gen / Civil...",
                       "OpenSees (Tcl, Python)...",
                       "Robot...",
                       "Straus7...",
                       "CSV...",
                       "TSV..."};

// Zone 1, soil A, q 1.5, 2 intervals: the points 0, TB 0.15, TC 0.4, TD 2 and
// 4 s; Sd 0.35, 0.35 * 2.5 / 1.5, the same, 0.5833333 * 0.4 / 2, 0.2 ag: the
// curve of the whole files written by hand in support/filesolutori.h.
void DueIntervalli(frmDocument &finestra) {
    auto *casella = finestra.findChild<QLineEdit *>(QStringLiteral("txtNpunti"));
    // Selects the old number so that the typed 2 replaces it instead of being added to its digits.
    casella->selectAll();
    QTest::keyClicks(casella, QStringLiteral("2"));
    // The typed number counts only once the spectrum is computed again. Two intervals over 4 s
    // give 0, 2 and 4 s; TB and TC join them, which makes the five points the callers rely on.
    QTest::mouseClick(finestra.findChild<QPushButton *>(QStringLiteral("cmdCalcola")), Qt::LeftButton);
}

} // namespace

// Each test slot builds its own Finestra, so no choice or curve passes from one test to the next.
// By QtTest's convention a slot named with _data fills the table for the slot of the same name,
// which then runs once for each row.
class TestEsportaSolutore : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after every test function and every data row, also when a failed check has
    // returned early with a menu still open. It loops because a submenu and the menu it hangs from
    // are popups of their own.
    void cleanup() {
        while (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    }

    void menu() {
        Finestra f(QStringLiteral("it_IT"));
        QMenu *grafico = MenuAperto(f.finestra->Graph1());
        QCOMPARE(Testi(grafico).last(), QStringLiteral("Esporta per..."));
        QCOMPARE(Testi(Sottomenu(grafico, VoceEsportaPer)), Voci);
        // Both the chart's menu and its submenu are open here; they are closed before the table is
        // shown, so that the next menu opened is the table's own.
        while (QWidget *aperto = QApplication::activePopupWidget()) {
            aperto->close();
        }
        // The button brings up the table, whose context menu must end with the same entry and hold
        // the same formats as the chart's.
        f.finestra->findChild<QPushButton *>(QStringLiteral("cmdValori"))->click();
        QMenu *tabella = MenuAperto(f.finestra->Grid1());
        QCOMPARE(Testi(tabella).last(), QStringLiteral("Esporta per..."));
        QCOMPARE(Testi(Sottomenu(tabella, VoceEsportaPer)), Voci);
    }

    // Every format through the menu, the dialog and the save dialog, to a real
    // file; the dialog's choices made with the arrow and Tab keys.
    void formati_data() {
        // One row is one whole export: where the menu is opened, what is chosen, what the save
        // dialog must be asked for, and the exact bytes the file must hold.
        QTest::addColumn<bool>("grafico");
        QTest::addColumn<bool>("elastico"); // Se checked in the window first
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QList<int>>("tasti"); // pressed in the dialog before Return
        QTest::addColumn<int>("filtro");       // 0-based, as the save dialog ends with
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QStringList>("filtri");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("file");
        // The start shared by all the suggested names. The window runs in it_IT, so q is written
        // 1,5 in the name, while the numbers inside the files keep the decimal point.
        const QString base = QStringLiteral("Spettro-Zona=1-Suolo=1-q=1,5-");
        // With no keys the dialog is accepted as it opens: Sd, in g, over the period.
        QTest::newRow("CSI, Sd in g over the period")
            << true << false << Voci[0] << QList<int>{} << 0 << "Esporta per CSI"
            << QStringList{"File di testo CSI (*.txt)"} << base + "Sd-csi.txt"
            << FileSolutori::Csi(Unita::G, Ascissa::Periodo);
        // Tab from the spectrum to the unit, Down to m/s^2.
        QTest::newRow("CSI, Sd in m/s2, from the table")
            << false << false << Voci[0] << QList<int>{Qt::Key_Tab, Qt::Key_Down} << 0 << "Esporta per CSI"
            << QStringList{"File di testo CSI (*.txt)"} << base + "Sd-csi.txt"
            << FileSolutori::Csi(Unita::Ms2, Ascissa::Periodo);
        QTest::newRow("Midas, Sd in g")
            << true << false << Voci[1] << QList<int>{} << 0 << "Esporta per Midas"
            << QStringList{"Spettro Midas (*.sgs)"} << base + "Sd-midas.sgs" << FileSolutori::Midas(Unita::G);
        // Se in m/s^2: 0.35 * 2.5 * 9.80665 on the plateau. Midas has no
        // abscissa to choose: a Tab after the unit goes to the buttons.
        QTest::newRow("Midas, Se in m/s2, from the table")
            << false << true << Voci[1] << QList<int>{Qt::Key_Down, Qt::Key_Tab, Qt::Key_Down} << 0
            << "Esporta per Midas" << QStringList{"Spettro Midas (*.sgs)"} << base + "Se-midas.sgs"
            << QByteArray(
                   "*SGSw\n"
                   "*TITLE, Ordinanza 3274 - spettro elastico orizzontale\n"
                   "*TITLE, Zona sismica = 1; ag = 0.35 g; Categoria di suolo = A; S = 1; TB = 0.15 s; "
                   "TC = 0.4 s; TD = 2 s; smorzamento incluso nelle ordinate = 5 %\n"
                   "*X-AXIS, Period (sec)\n"
                   "*Y-AXIS, Se (m/s2)\n"
                   "*UNIT&TYPE, M, ACCEL\n"
                   "*FLAGS, 0, 0\n"
                   "*DATA\n"
                   "0, 3.432328\n"
                   "0.15, 8.580819\n"
                   "0.4, 8.580819\n"
                   "2, 1.716164\n"
                   "4, 0.4290409\n"
                   "*ENDDATA\n");
        // This format offers two kinds of script. The filters' order matters, since the column
        // filtro is an index into them: 0 is Tcl, 1 is Python.
        QTest::newRow("OpenSees, Tcl")
            << true << false << Voci[2] << QList<int>{} << 0 << "Esporta per OpenSees"
            << QStringList{"Script Tcl (*.tcl)", "Script Python (*.py)"} << base + "Sd-opensees.tcl"
            << FileSolutori::OpenSees(false, Unita::G, Ascissa::Periodo);
        // The suggested name still ends in .tcl, because it is made before any filter is chosen.
        // The path answered has no extension, so filter 1 alone makes the file a Python script.
        QTest::newRow("OpenSees, Python by the filter")
            << true << false << Voci[2] << QList<int>{} << 1 << "Esporta per OpenSees"
            << QStringList{"Script Tcl (*.tcl)", "Script Python (*.py)"} << base + "Sd-opensees.tcl"
            << FileSolutori::OpenSees(true, Unita::G, Ascissa::Periodo);
        // Like Midas, Robot takes only a unit here: its dialog has no abscissa to choose.
        QTest::newRow("Robot") << true << false << Voci[3] << QList<int>{} << 0 << "Esporta per Robot"
                               << QStringList{"File di testo Robot (*.txt)"} << base + "Sd-robot.txt"
                               << FileSolutori::Robot(Unita::G);
        QTest::newRow("Straus7") << false << false << Voci[4] << QList<int>{} << 0 << "Esporta per Straus7"
                                 << QStringList{"File di testo Straus7 (*.txt)"} << base + "Sd-straus7.txt"
                                 << FileSolutori::Straus7(Unita::G, Ascissa::Periodo);
        QTest::newRow("CSV") << false << false << Voci[5] << QList<int>{} << 0 << "Esporta per CSV"
                             << QStringList{"File CSV (*.csv)"} << base + "Sd-csv.csv"
                             << FileSolutori::Csv(Unita::G, Ascissa::Periodo);
        // The choices left as they are in Se's place: Sd is still the first.
        QTest::newRow("TSV, Sd with Se checked")
            << true << true << Voci[6] << QList<int>{} << 0 << "Esporta per TSV"
            << QStringList{"File TSV (*.tsv)"} << base + "Sd-tsv.tsv"
            << FileSolutori::Tsv(Unita::G, Ascissa::Periodo);
    }
    // Drives the whole chain for one row: compute the short curve, open the menu, choose in the
    // dialog, answer the save request, then compare the request and the file.
    void formati() {
        QFETCH(bool, grafico);
        QFETCH(bool, elastico);
        QFETCH(QString, voce);
        QFETCH(QList<int>, tasti);
        QFETCH(int, filtro);
        QFETCH(QString, titolo);
        QFETCH(QStringList, filtri);
        QFETCH(QString, nome);
        QFETCH(QByteArray, file);
        Finestra f(QStringLiteral("it_IT"));
        frmDocument &finestra = *f.finestra;
        DueIntervalli(finestra);
        // Makes sure the 2 typed in the box was taken before anything is exported; with another
        // count of points each whole-file comparison below would fail for an unrelated reason.
        QCOMPARE(finestra.Stato().NumPunti, std::int16_t(5));
        // Se has to be checked before the export dialog opens, since the dialog lists only Sd and
        // the checked spectra. Without this the Down key of the Midas Se row would have no second
        // spectrum to move to.
        if (elastico) {
            Scegli(Sottomenu(MenuAperto(finestra.Graph1()), VoceAltriSpettri), "Elastico orizzontale Se");
        }
        if (!grafico) {
            finestra.findChild<QPushButton *>(QStringLiteral("cmdValori"))->click();
        }
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        Risposte risposte;
        // A name without extension, so that the filter decides the kind of file. The file is read
        // back later under this same path, so no extension may be added to it either.
        risposte.percorso = cartella.filePath(QStringLiteral("uscita"));
        risposte.filtro = filtro;
        // The responder answers in place of a real save dialog, with the path and filter set
        // above, and keeps each request in richieste. It must be installed before the menu entry
        // is chosen.
        finestra.Dialogo().ImpostaRisponditore(risposte.Risponditore());
        // Collects the messages from here on; a successful export must show none.
        MessaggiRegistrati messaggi;

        // The cast gives both branches of the conditional one type, as the chart and the table are
        // different widget classes.
        QWidget *dove = grafico ? static_cast<QWidget *>(finestra.Graph1()) : finestra.Grid1();
        const QByteArray testoVoce = voce.toUtf8();
        Scegli(Sottomenu(MenuAperto(dove), VoceEsportaPer), testoVoce.constData());
        // The dialog is open while the test goes on, so it can be driven with keys. The QPointer
        // turns null when the dialog is destroyed, and that is how the test learns below that
        // Return has closed it.
        QPointer<QDialog> dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialogo != nullptr);
        QCOMPARE(dialogo->objectName(), QStringLiteral("DialogoSolutore"));
        QCOMPARE(dialogo->windowTitle(), titolo);
        // The save dialog must not be asked for until the choices have been accepted.
        QCOMPARE(risposte.richieste.size(), 0);
        // Focus may arrive only after some events have run. The keys of each row are counted from
        // the spectrum's box, so they must not be sent before it has the focus.
        QTRY_VERIFY(dialogo->focusWidget() == dialogo->findChild<QComboBox *>(QStringLiteral("cmbSpettro")));
        // The focus widget is asked for again at each key, because Tab moves it. For Midas with
        // Se, Down goes from Sd to Se, Tab goes to the unit, and Down goes from g to m/s2.
        for (int tasto : tasti) {
            QTest::keyClick(dialogo->focusWidget(), Qt::Key(tasto));
        }
        QTest::keyClick(dialogo->focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(dialogo.isNull());
        QTRY_COMPARE(risposte.richieste.size(), 1);
        // Lets the event loop run a little longer after the request, so that what follows it is
        // done before the messages and the file are checked.
        QTest::qWait(20);
        const RichiestaDialogo &richiesta = risposte.richieste.first();
        QCOMPARE(richiesta.tipo, TipoDialogo::Salva);
        QCOMPARE(richiesta.titolo, titolo);
        QCOMPARE(richiesta.filtri, filtri);
        // This is only the name proposed to the user; the file itself goes to the path the
        // responder gave.
        QCOMPARE(richiesta.nomeFile, nome);
        QVERIFY(richiesta.flags & FlagDialogo::ConfermaSovrascrittura);
        QCOMPARE(messaggi.ricevuti.size(), 0);
        // The comparison is byte for byte, so separators, line ends and the final newline count
        // too.
        QCOMPARE(LeggiFile(risposte.percorso), file);
    }

    // Every format from the chart's menu and from the table's, the dialog
    // left as it opens (Sd, g, period): the same request and the same file,
    // the window's curve of 20 intervals from its first point to its last.
    void dueMenu_data() {
        // The files of 20 intervals are too long to write out whole, so each row gives three
        // pieces: how the file starts, something it contains, and how it ends.
        QTest::addColumn<QString>("voce");
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QByteArray>("inizio");
        QTest::addColumn<QByteArray>("dentro");
        QTest::addColumn<QByteArray>("fine");
        // The same title line opens the CSI file and both OpenSees scripts; only the comment sign
        // before it changes.
        const QByteArray titolo = "Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n";
        // The last values sit on the lower limit 0.2 * 0.35 = 0.07: at 3.8 s the falling branch
        // would give 0.5833333 * 0.4 * 2 / 3.8^2 = 0.032, which is less.
        QTest::newRow("CSI") << Voci[0] << 0 << "$ " + titolo
                             << QByteArray("q = 1.5\n0 0.35\n0.15 0.5833333\n")
                             << QByteArray("\n3.8 0.07\n4 0.07\n");
        QTest::newRow("Midas") << Voci[1] << 0
                               << QByteArray("*SGSw\n*TITLE, Ordinanza 3274 - spettro di progetto SLU\n")
                               << QByteArray(
                                      "*X-AXIS, Period (sec)\n*Y-AXIS, Sd (g)\n*UNIT&TYPE, GRAV, ACCEL\n"
                                      "*FLAGS, 0, 0\n*DATA\n0, 0.35\n0.15, 0.5833333\n")
                               << QByteArray("\n4, 0.07\n*ENDDATA\n");
        // The step is 4 / 20 = 0.2 s, with TB = 0.15 added between 0 and 0.2; TC and TD already
        // fall on the grid. The list of periods then goes on past the curve's 4 s with one more
        // point at 20 s.
        QTest::newRow("OpenSees, Tcl")
            << Voci[2] << 0 << "# " + titolo
            << QByteArray("\nset Tn {0 0.15 0.2 0.4 0.6 0.8 1 1.2 1.4 1.6 1.8 2 "
                          "2.2 2.4 2.6 2.8 3 3.2 3.4 3.6 3.8 4 20}\n"
                          "set SaG {0.35 0.5833333 0.5833333 0.5833333 0.3888889 ")
            << QByteArray("# responseSpectrumAnalysis $direzione -Tn $Tn -Sa $Sa\n");
        QTest::newRow("OpenSees, Python")
            << Voci[2] << 1 << "# " + titolo << QByteArray("\ng = 9.80665\nTn = [0, 0.15, 0.2, 0.4, 0.6, ")
            << QByteArray("# ops.responseSpectrumAnalysis(direzione, '-Tn', *Tn, '-Sa', *Sa)\n");
        // At 0.6 s, past TC, the ordinate is 0.5833333 * 0.4 / 0.6 = 0.3888889, the value looked
        // for in the middle of several of these files.
        QTest::newRow("Robot") << Voci[3] << 0 << QByteArray("0 0.35\n0.15 0.5833333\n0.2 0.5833333\n")
                               << QByteArray("\n0.6 0.3888889\n") << QByteArray("\n3.8 0.07\n4 0.07\n");
        QTest::newRow("Straus7") << Voci[4] << 0
                                 << QByteArray("TABLE NAME: Ordinanza 3274 - spettro di progetto SLU\n"
                                               "Period:[s] Factor\n0\t0.35\n0.15\t0.5833333\n")
                                 << QByteArray("\n0.6\t0.3888889\n") << QByteArray("\n3.8\t0.07\n4\t0.07\n");
        // In this table only the CSV lines end with CR LF; the TSV ones end with a plain newline.
        QTest::newRow("CSV") << Voci[5] << 0 << QByteArray("T_s,Sd_g\r\n0,0.35\r\n0.15,0.5833333\r\n")
                             << QByteArray("\r\n0.6,0.3888889\r\n")
                             << QByteArray("\r\n3.8,0.07\r\n4,0.07\r\n");
        QTest::newRow("TSV") << Voci[6] << 0 << QByteArray("T_s\tSd_g\n0\t0.35\n0.15\t0.5833333\n")
                             << QByteArray("\n0.6\t0.3888889\n") << QByteArray("\n3.8\t0.07\n4\t0.07\n");
    }
    void dueMenu() {
        QFETCH(QString, voce);
        QFETCH(int, filtro);
        QFETCH(QByteArray, inizio);
        QFETCH(QByteArray, dentro);
        QFETCH(QByteArray, fine);
        Finestra f(QStringLiteral("it_IT"));
        QVERIFY(f.esposta);
        frmDocument &finestra = *f.finestra;
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        Risposte risposte;
        risposte.filtro = filtro;
        finestra.Dialogo().ImpostaRisponditore(risposte.Risponditore());
        MessaggiRegistrati messaggi;
        const QByteArray testoVoce = voce.toUtf8();
        // One export from the given widget to its own file. The checks return from the lambda
        // only, not from the test, so the count of requests is checked after each call to stop the
        // test when no request came.
        const auto esporta = [&](QWidget *dove, const QString &nome) {
            // The path changes after the responder was installed, so the responder has to read it
            // from risposte at each request.
            risposte.percorso = cartella.filePath(nome);
            Scegli(Sottomenu(MenuAperto(dove), VoceEsportaPer), testoVoce.constData());
            QPointer<QDialog> dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialogo != nullptr);
            QCOMPARE(dialogo->objectName(), QStringLiteral("DialogoSolutore"));
            QTRY_VERIFY(dialogo->focusWidget() != nullptr);
            QTest::keyClick(dialogo->focusWidget(), Qt::Key_Return);
            QTRY_VERIFY(dialogo.isNull());
            QTest::qWait(20);
        };
        esporta(finestra.Graph1(), QStringLiteral("dal-grafico"));
        QCOMPARE(risposte.richieste.size(), 1);
        finestra.findChild<QPushButton *>(QStringLiteral("cmdValori"))->click();
        QVERIFY(finestra.Grid1()->isVisible());
        esporta(finestra.Grid1(), QStringLiteral("dalla-tabella"));
        QCOMPARE(risposte.richieste.size(), 2);
        QCOMPARE(messaggi.ricevuti.size(), 0);

        // These references are taken only after both exports, when the list no longer grows: a
        // further request could move its elements and leave an earlier reference dangling.
        const RichiestaDialogo &grafico = risposte.richieste[0];
        const RichiestaDialogo &tabella = risposte.richieste[1];
        QCOMPARE(tabella.titolo, grafico.titolo);
        QCOMPARE(tabella.filtri, grafico.filtri);
        QCOMPARE(tabella.nomeFile, grafico.nomeFile);
        const QByteArray file = LeggiFile(cartella.filePath(QStringLiteral("dal-grafico")));
        // The two files must be identical, so the three pieces need checking in one of them only.
        QCOMPARE(LeggiFile(cartella.filePath(QStringLiteral("dalla-tabella"))), file);
        QVERIFY2(file.startsWith(inizio), file.left(200).constData());
        QVERIFY2(file.contains(dentro), file.left(600).constData());
        QVERIFY2(file.endsWith(fine), file.right(200).constData());
    }

    // Midas and Robot read periods only: their dialog has no abscissa to
    // choose; the others have one.
    void ascissaNelDialogo_data() {
        QTest::addColumn<QString>("voce");
        QTest::addColumn<bool>("ascissa");
        for (qsizetype i = 0; i < Voci.size(); ++i) {
            // Indices 1 and 3 are Midas and Robot in Voci.
            QTest::newRow(Voci[i].toUtf8().constData()) << Voci[i] << (i != 1 && i != 3);
        }
    }
    void ascissaNelDialogo() {
        QFETCH(QString, voce);
        QFETCH(bool, ascissa);
        Finestra f(QStringLiteral("it_IT"));
        const QByteArray testoVoce = voce.toUtf8();
        Scegli(Sottomenu(MenuAperto(f.finestra->Graph1()), VoceEsportaPer), testoVoce.constData());
        QPointer<QDialog> dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialogo != nullptr);
        QCOMPARE(dialogo->findChild<QComboBox *>(QStringLiteral("cmbAscissa")) != nullptr, ascissa);
        // Counting all the boxes also catches an abscissa choice that is present under another
        // name: spectrum and unit make 2, the abscissa makes 3.
        QCOMPARE(dialogo->findChildren<QComboBox *>().size(), ascissa ? 3 : 2);
        // Esc closes the dialog before any file is asked for, so this test needs no responder.
        QTest::keyClick(dialogo->focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(dialogo.isNull());
    }

    // The name typed decides the kind: "spettro.py" with the Tcl filter is
    // a Python script, "grafico.svg" with the PNG filter an SVG picture,
    // "spettro.TCL" with the Python filter a Tcl script.
    void tipoDalNome_data() {
        QTest::addColumn<QString>("voce"); // empty: the chart's "Esporta grafico..."
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QByteArray>("dentro");
        // In every row the extension of the name and the filter disagree, so the content found in
        // the file shows which of the two was followed.
        QTest::newRow("Tcl filter, .py")
            << Voci[2] << "spettro.py" << 0 << QByteArray("\nimport openseespy.opensees as ops\n");
        // The capital letters are deliberate: the extension must be recognised whatever its case.
        QTest::newRow("Python filter, .TCL")
            << Voci[2] << "spettro.TCL" << 1 << QByteArray("\nset g 9.80665\n");
        QTest::newRow("PNG filter, .svg") << QString() << "grafico.svg" << 0 << QByteArray("<svg");
        QTest::newRow("SVG filter, .pdf") << QString() << "grafico.pdf" << 1 << QByteArray("%PDF-");
    }
    void tipoDalNome() {
        QFETCH(QString, voce);
        QFETCH(QString, nome);
        QFETCH(int, filtro);
        QFETCH(QByteArray, dentro);
        Finestra f(QStringLiteral("it_IT"));
        frmDocument &finestra = *f.finestra;
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        Risposte risposte;
        risposte.percorso = cartella.filePath(nome);
        risposte.filtro = filtro;
        finestra.Dialogo().ImpostaRisponditore(risposte.Risponditore());
        MessaggiRegistrati messaggi;
        // The picture's entry leads straight to the save request, while the solvers' entries open
        // their dialog first, which is accepted as it stands.
        if (voce.isEmpty()) {
            Scegli(MenuAperto(finestra.Graph1()), "Esporta grafico...");
        } else {
            const QByteArray testoVoce = voce.toUtf8();
            Scegli(Sottomenu(MenuAperto(finestra.Graph1()), VoceEsportaPer), testoVoce.constData());
            QPointer<QDialog> dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialogo != nullptr);
            QTest::keyClick(dialogo->focusWidget(), Qt::Key_Return);
            QTRY_VERIFY(dialogo.isNull());
        }
        QTRY_COMPARE(risposte.richieste.size(), 1);
        // The request is recorded before the file is there, so the test waits for the file before
        // reading it.
        QTRY_VERIFY(QFileInfo::exists(risposte.percorso));
        QCOMPARE(messaggi.ricevuti.size(), 0);
        const QByteArray file = LeggiFile(risposte.percorso);
        // Searches the first 4000 bytes rather than only the start, because the expected text can
        // follow a heading, as in the scripts, where it begins on a new line.
        QVERIFY2(file.left(4000).contains(dentro), file.left(200).constData());
    }

    // The dialog offers Sd and the checked spectra, in the menu's order;
    // Esc asks for no file, a cancelled save dialog writes none.
    void sceltaEAnnulli() {
        Finestra f(QStringLiteral("it_IT"));
        frmDocument &finestra = *f.finestra;
        // SDe is checked before the vertical SLD, the reverse of the order expected in the dialog,
        // so a list kept in order of checking would fail.
        Scegli(Sottomenu(MenuAperto(finestra.Graph1()), VoceAltriSpettri), "Spostamento elastico SDe");
        Scegli(Sottomenu(MenuAperto(finestra.Graph1()), VoceAltriSpettri), "SLD verticale");
        Risposte risposte;
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        risposte.percorso = cartella.filePath(QStringLiteral("uscita"));
        finestra.Dialogo().ImpostaRisponditore(risposte.Risponditore());

        Scegli(Sottomenu(MenuAperto(finestra.Graph1()), VoceEsportaPer),
               "CSI (SAP2000, ETABS, CSiBridge)...");
        QPointer<QDialog> dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialogo != nullptr);
        const auto testi = [&](const char *nome) {
            auto *scelta = dialogo->findChild<QComboBox *>(QString::fromLatin1(nome));
            QStringList voci;
            // A box that is not found gives an empty list, so the comparison fails instead of the
            // test crashing on a null pointer.
            for (int i = 0; scelta && i < scelta->count(); ++i)
                voci << scelta->itemText(i);
            return voci;
        };
        QCOMPARE(testi("cmbSpettro"),
                 (QStringList{"Progetto orizzontale SLU Sd", "SLD verticale", "Spostamento elastico SDe"}));
        QCOMPARE(testi("cmbUnita"), (QStringList{"g", QString::fromUtf8("m/s\u00B2")}));
        QCOMPARE(testi("cmbAscissa"), (QStringList{"Periodo T [s]", "Frequenza f [Hz]"}));
        QTest::keyClick(dialogo->focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(dialogo.isNull());
        // Waits first and then checks for zero: a retrying check would pass at once and miss a
        // request that came late.
        QTest::qWait(20);
        QCOMPARE(risposte.richieste.size(), 0);

        // From here the responder answers as if the save dialog had been cancelled.
        risposte.conferma = false;
        Scegli(Sottomenu(MenuAperto(finestra.Graph1()), VoceEsportaPer), "CSV...");
        dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialogo != nullptr);
        // Two Downs go from Sd past the vertical SLD to SDe, which the suggested name below
        // confirms.
        QTest::keyClick(dialogo->focusWidget(), Qt::Key_Down);
        QTest::keyClick(dialogo->focusWidget(), Qt::Key_Down);
        QTest::keyClick(dialogo->focusWidget(), Qt::Key_Return);
        // Exactly one request, this one, since the dialog left with Esc made none.
        QTRY_COMPARE(risposte.richieste.size(), 1);
        QCOMPARE(risposte.richieste.first().nomeFile,
                 QStringLiteral("Spettro-Zona=1-Suolo=1-q=1,5-SDe-csv.csv"));
        QVERIFY(!QFileInfo::exists(risposte.percorso));
    }

    // The displacement spectrum with the window's damping, in m whatever the
    // unit asked for.
    void spostamentoSmorzato() {
        // The only test here in en_US; the ordinates expected below have the decimal point, as in
        // the it_IT tests.
        Finestra f(QStringLiteral("en_US"));
        frmDocument &finestra = *f.finestra;
        DueIntervalli(finestra);
        SceltaAltriSpettri scelta;
        scelta.Imposta(TipoSpettro::Spostamento, true);
        // The setter reports whether it accepts the damping. With 10 % the ordinates are scaled by
        // sqrt(10 / (5 + 10)) = 0.816.
        QVERIFY(scelta.ImpostaSmorzamento(10.0));
        finestra.ImpostaAltriSpettri(scelta);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        Risposte risposte;
        risposte.percorso = cartella.filePath(QStringLiteral("spostamento.txt"));
        finestra.Dialogo().ImpostaRisponditore(risposte.Risponditore());
        SceltaSolutore solutore;
        solutore.tipo = TipoSpettro::Spostamento;
        // Asks for m/s2 on purpose: a displacement has no such unit, and the file must come out in
        // m all the same.
        solutore.opzioni.unita = OpzioniSolutore::Unita::MetriSecondo2;
        // Calls the export directly, without menu or solver dialog. The outcome is returned once
        // the save is over, so the file can be read at once without waiting.
        QCOMPARE(EsportaPerSolutore(finestra, FormatoSolutore::Robot, solutore), EsitoSalvataggio::Salvato);
        const QList<QByteArray> righe = LeggiFile(risposte.percorso).split('\n');
        // Five points, each line closed by a newline, split into six pieces, the last one empty.
        QCOMPARE(righe.size(), 6);
        QCOMPARE(righe[0], QByteArray("0 0"));
        // T = 0.15 s, the float just above TB: on the plateau, 0.35 * 2.5 *
        // sqrt(10 / 15) * (T / 2 pi)^2 * 9.80665 = 0.003993 m, computed in
        // double in the engine's order of operations and written with the
        // float's 7 digits.
        const double T = double(0.15f);
        const double r = T / (2.0 * 3.14159265358979323846);
        const double atteso = double(0.35f) * (2.5 * std::sqrt(10.0 / 15.0)) * (r * r) * 9.80665;
        // The value is rounded to float before it is written, as 7 digits of the double could
        // differ in the last one.
        QCOMPARE(righe[1], "0.15 " + TestoGenerale(static_cast<float>(atteso), QLatin1Char('.')).toUtf8());
        // A check against digits written by hand, so that the test does not rest on the formula
        // above alone.
        QVERIFY(righe[1].startsWith("0.15 0.003993"));
    }
};

// Supplies main() with the QApplication that the widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestEsportaSolutore)
#include "tst_esportasolutore.moc"
