// "Esporta Excel (.xlsx)..." of the ordinance window's table menu and of the
// periods window, through the real menu and button with the loop running
// afterwards: the workbook read back from its parts, its numbers compared
// with the CSV the same window writes.
#include "ordinanza/frmdocument.h"
#include "ordinanza/grigliavalori.h"
#include "support/cartellaxlsx.h"
#include "support/file.h"
#include "support/finestradocumento.h"
#include "support/menucontestuale.h"
#include "support/messaggiregistrati.h"
#include "vista/frmperiodi.h"
#include "vista/voci.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Brivona;
using namespace Brivona::Prove;

// Drives both Excel exports from the user's side and checks the saved workbooks. Each test opens a
// document window, installs a recording answerer in its dialog, and exports the same data first as
// CSV and then as XLSX. The answer path is changed before each export, so the order of those
// assignments matters. The CSV then serves as the reference for the number cells, which keeps
// calculated values out of the test.
class TestCartellaVista : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after every row, also when a failed check has returned early, so a menu
    // left open does not carry over into the next row.
    void cleanup() { ChiudiMenuAperto(); }

    // The locale decides the decimal separator in the proposed name: q is "1,5" in Italian and
    // "1.5" in US English.
    void tabellaDellaFinestra_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("nome");
        QTest::newRow("it_IT") << QStringLiteral("it_IT")
                               << QStringLiteral("Spettro-Zona=1-Suolo=1-q=1,5.xlsx");
        QTest::newRow("en_US") << QStringLiteral("en_US")
                               << QStringLiteral("Spettro-Zona=1-Suolo=1-q=1.5.xlsx");
    }
    void tabellaDellaFinestra() {
        QFETCH(QString, locale);
        QFETCH(QString, nome);
        Finestra f(locale);
        QTemporaryDir cartella;
        Risposte risposte;
        f.finestra->Dialogo().ImpostaRisponditore(risposte.Risponditore());
        MessaggiRegistrati messaggi;
        // The values are requested first, because both exports below start from the grid's menu.
        f.finestra->findChild<QPushButton *>(QStringLiteral("cmdValori"))->click();
        risposte.percorso = cartella.filePath(QStringLiteral("valori.csv"));
        Scegli(MenuAperto(f.finestra->Grid1()), VoceEsportaCsv);
        risposte.percorso = cartella.filePath(QStringLiteral("valori.xlsx"));
        Scegli(MenuAperto(f.finestra->Grid1()), VoceEsportaXlsx);
        QTest::qWait(20);
        // No message may appear during the two exports or in the short run of the event loop after
        // them.
        QCOMPARE(messaggi.ricevuti.size(), 0);
        // Both exports ask for a file, so the last request recorded is the one for Excel.
        const RichiestaDialogo &r = risposte.richieste.last();
        QCOMPARE(r.titolo, QStringLiteral("Esporta Excel"));
        QCOMPARE(r.filtri, QStringList{QStringLiteral("Cartella di lavoro Excel (*.xlsx)")});
        QCOMPARE(r.nomeFile, nome);

        const QString xlsx = risposte.percorso;
        // The order matters as well as the names: the sheets are read below by position from 1,
        // "Valori" as 1 and "Dati" as 2.
        QCOMPARE(NomiFogliXlsx(xlsx), (QStringList{QStringLiteral("Valori"), QStringLiteral("Dati")}));
        const QList<CellaXlsx> valori = CelleXlsx(xlsx, 1);
        QStringList intestazione;
        for (const CellaXlsx &c : valori) {
            // Row 3 holds the column headings, which must be text cells; the numbers start at row
            // 4, the row passed to NumeriFoglio below.
            if (c.riga == 3) {
                QVERIFY(!c.numero);
                intestazione << c.valore;
            }
        }
        QCOMPARE(intestazione, (QStringList{QStringLiteral("T [s]"), QStringLiteral("Sd [g]")}));
        // Every number a number cell, the CSV's number to its last digit.
        const QList<QList<double>> csv =
            NumeriCsv(LeggiFile(cartella.filePath(QStringLiteral("valori.csv"))));
        // The fixed count of 22 rows keeps the next comparison meaningful, since two empty lists
        // would also be equal.
        QCOMPARE(csv.size(), 24 - 2);
        QCOMPARE(NumeriFoglio(valori, 4), csv);
        // The report's inputs on "Dati": the zone's line, the q as written.
        bool zona = false;
        // The line may be in any cell of the sheet, so all are scanned and one match is enough.
        // Only its beginning is compared.
        for (const CellaXlsx &c : CelleXlsx(xlsx, 2)) {
            zona = zona || c.valore.startsWith(QStringLiteral("Zona sismica: 1"));
        }
        QVERIFY(zona);
    }

    void periodi() {
        Finestra f(QStringLiteral("it_IT"));
        QTemporaryDir cartella;
        Risposte risposte;
        f.finestra->Dialogo().ImpostaRisponditore(risposte.Risponditore());
        Scegli(MenuAperto(f.finestra->Graph1()), VocePeriodiPropri);
        frmPeriodi *periodi = nullptr;
        // The window is looked up repeatedly while the event loop runs, because it need not exist
        // as soon as the menu choice returns. The extra parentheses keep the assignment a single
        // macro argument.
        QTRY_VERIFY((periodi = f.finestra->findChild<frmPeriodi *>(QStringLiteral("frmPeriodi"))) != nullptr);
        auto *testo = periodi->findChild<QPlainTextEdit *>(QStringLiteral("txtPeriodi"));
        auto *excel = periodi->findChild<QPushButton *>(QStringLiteral("cmdEsportaXlsx"));
        // With no periods entered there is nothing to export, so the button starts disabled.
        QVERIFY(!excel->isEnabled());
        testo->setFocus();
        // The periods use the decimal comma of the it_IT window and are not in ascending order.
        // Each is ended with Return, giving one per line.
        for (const char *riga : {"0,52", "0,31", "1,7"}) {
            QTest::keyClicks(testo, QString::fromLatin1(riga));
            QTest::keyClick(testo, Qt::Key_Return);
        }
        // The button is enabled some time after the typing, so the test waits for it; a click on a
        // disabled button would do nothing and no file would be written.
        QTRY_VERIFY(excel->isEnabled());
        risposte.percorso = cartella.filePath(QStringLiteral("periodi.csv"));
        periodi->findChild<QPushButton *>(QStringLiteral("cmdEsportaCsv"))->click();
        risposte.percorso = cartella.filePath(QStringLiteral("periodi.xlsx"));
        QTest::mouseClick(excel, Qt::LeftButton);
        // The proposed name is the table's Italian one with "-periodi" before the extension, which
        // keeps the two exports from offering the same file.
        QCOMPARE(risposte.richieste.last().nomeFile,
                 QStringLiteral("Spettro-Zona=1-Suolo=1-q=1,5-periodi.xlsx"));
        const QString xlsx = risposte.percorso;
        QCOMPARE(NomiFogliXlsx(xlsx).first(), QStringLiteral("Periodi"));
        const QList<QList<double>> csv =
            NumeriCsv(LeggiFile(cartella.filePath(QStringLiteral("periodi.csv"))));
        // Three typed periods give three rows. The count is checked first so that an empty CSV
        // cannot match an empty sheet.
        QCOMPARE(csv.size(), 3);
        QCOMPARE(NumeriFoglio(CelleXlsx(xlsx, 1), 4), csv);
    }
};

QTEST_MAIN(TestCartellaVista)
#include "tst_cartellavista.moc"
