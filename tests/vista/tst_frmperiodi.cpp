// "Periodi propri...": the window of the structure's own periods, opened
// from both context menus, typed in and pasted into with real keys, with its
// table, its refused entries, the copy and the CSV file.
#include "ordinanza/frmdocument.h"
#include "ordinanza/grigliavalori.h"
#include "support/file.h"
#include "support/finestradocumento.h"
#include "support/menucontestuale.h"
#include "support/messaggiregistrati.h"
#include "vista/frmperiodi.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Brivona;
using namespace Brivona::Prove;

namespace {

frmPeriodi *Periodi(const frmDocument &finestra) {
    return finestra.findChild<frmPeriodi *>(QStringLiteral("frmPeriodi"));
}

// The window opened from the chart's context menu.
frmPeriodi *ApriPeriodi(const frmDocument &finestra) {
    Scegli(MenuAperto(finestra.Graph1()), VocePeriodiPropri);
    return Periodi(finestra);
}

template <typename T> T *Controllo(const QWidget *finestra, const char *nome) {
    T *controllo = finestra ? finestra->findChild<T *>(QString::fromLatin1(nome)) : nullptr;
    if (!controllo)
        qFatal("no control %s", nome);
    return controllo;
}

// The table as shown: the header row, then one row per period, "|" between
// the columns.
QStringList Tabella(const frmPeriodi *periodi) {
    const QAbstractItemModel *modello = Controllo<QTableView>(periodi, "tabPeriodi")->model();
    QStringList righe;
    QStringList titoli;
    for (int c = 0; c < modello->columnCount(); ++c)
        titoli << modello->headerData(c, Qt::Horizontal).toString();
    righe << titoli.join(QLatin1Char('|'));
    for (int r = 0; r < modello->rowCount(); ++r) {
        QStringList riga;
        for (int c = 0; c < modello->columnCount(); ++c)
            riga << modello->data(modello->index(r, c)).toString();
        righe << riga.join(QLatin1Char('|'));
    }
    return righe;
}

// Types the lines into the box, Return after each but the last.
void Digita(QPlainTextEdit *casella, const QStringList &righe) {
    casella->setFocus(Qt::OtherFocusReason);
    for (qsizetype i = 0; i < righe.size(); ++i) {
        if (i > 0)
            QTest::keyClick(casella, Qt::Key_Return);
        QTest::keyClicks(casella, righe[i]);
    }
}

void Clic(QWidget *finestra, const char *pulsante) {
    QTest::mouseClick(Controllo<QPushButton>(finestra, pulsante), Qt::LeftButton);
}

// The text pasted into the periods box with Ctrl+V, as a user does.
void Incolla(frmPeriodi *periodi, const QString &testo) {
    QGuiApplication::clipboard()->setText(testo);
    auto *casella = Controllo<QPlainTextEdit>(periodi, "txtPeriodi");
    casella->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(casella, Qt::Key_V, Qt::ControlModifier);
}

// "Esporta CSV..." clicked, the window's save dialog answered with
// "periodi.csv" in a folder of its own, the messages recorded.
struct CsvEsportato {
    CsvEsportato(frmDocument &finestra, frmPeriodi *periodi) {
        risposte.percorso = cartella.filePath(QStringLiteral("periodi.csv"));
        finestra.Dialogo().ImpostaRisponditore(risposte.Risponditore());
        Clic(periodi, "cmdEsportaCsv");
    }
    QTemporaryDir cartella;
    Risposte risposte;
    MessaggiRegistrati messaggi;
};

} // namespace

class TestFrmPeriodi : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ChiudiMenuAperto(); }

    // From either menu the same window of this document window, its text
    // kept from one opening to the next.
    void apertura() {
        Finestra f(QStringLiteral("it_IT"));
        frmDocument &finestra = *f.finestra;
        QVERIFY(Periodi(finestra) == nullptr);
        frmPeriodi *periodi = ApriPeriodi(finestra);
        QVERIFY(periodi != nullptr);
        QVERIFY(periodi->isVisible());
        QVERIFY(periodi->isWindow());
        QCOMPARE(periodi->windowTitle(), QStringLiteral("Periodi propri - Document"));
        auto *casella = Controllo<QPlainTextEdit>(periodi, "txtPeriodi");
        QTRY_VERIFY(casella->hasFocus());
        QCOMPARE(Tabella(periodi), QStringList{"T [s]|f [Hz]|Sd [g]"});
        QVERIFY(!Controllo<QPushButton>(periodi, "cmdCopia")->isEnabled());
        QVERIFY(!Controllo<QPushButton>(periodi, "cmdEsportaCsv")->isEnabled());
        QVERIFY(Controllo<QPlainTextEdit>(periodi, "txtRifiuti")->isHidden());
        Digita(casella, {QStringLiteral("1")});
        Clic(periodi, "cmdChiudi");
        QVERIFY(!periodi->isVisible());

        finestra.findChild<QPushButton *>(QStringLiteral("cmdValori"))->click();
        Scegli(MenuAperto(finestra.Grid1()), VocePeriodiPropri);
        QCOMPARE(Periodi(finestra), periodi);
        QCOMPARE(finestra.findChildren<frmPeriodi *>().size(), 1);
        QVERIFY(periodi->isVisible());
        QCOMPARE(casella->toPlainText(), QStringLiteral("1"));
        // The caption follows the document window's.
        finestra.ImpostaCaption(QStringLiteral("Spettro - Scuola"));
        QCOMPARE(periodi->windowTitle(), QStringLiteral("Periodi propri - Spettro - Scuola"));
    }

    // The window opens inside the screen, whatever the place of the window
    // it serves: here one pushed to the screen's bottom right corner.
    void dentroLoSchermo() {
        Finestra f(QStringLiteral("it_IT"));
        frmDocument &finestra = *f.finestra;
        const QRect libero = finestra.screen()->availableGeometry();
        finestra.move(libero.right() - 100, libero.bottom() - 100);
        frmPeriodi *periodi = ApriPeriodi(finestra);
        QVERIFY(periodi != nullptr);
        QVERIFY2(libero.contains(periodi->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5x%6")
                                .arg(periodi->frameGeometry().x())
                                .arg(periodi->frameGeometry().y())
                                .arg(periodi->frameGeometry().width())
                                .arg(periodi->frameGeometry().height())
                                .arg(libero.width())
                                .arg(libero.height())));
    }

    // Typed periods, a line that is no number among them: the rest still
    // computed, the refusal listed with its line.
    void digitati_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("righe");
        QTest::addColumn<QStringList>("tabella");
        // Zone 1, soil A, q 1.5: Sd = 0.35 * 2.5 / 1.5 = 0.5833333 up to TC
        // 0.4 s, then 0.5833333 * 0.4 / T: 0.4666667 at 0.5 s, 0.1944444 at 1.2 s.
        QTest::newRow("it_IT") << "it_IT" << QStringList{"0,3", "0,5", "abc", "1,2"}
                               << QStringList{"T [s]|f [Hz]|Sd [g]", "0,3|3,333333|0,5833333",
                                              "0,5|2|0,4666667", "1,2|0,8333333|0,1944444"};
        QTest::newRow("en_US") << "en_US" << QStringList{"0.3", "0.5", "abc", "1.2"}
                               << QStringList{"T [s]|f [Hz]|Sd [g]", "0.3|3.333333|0.5833333",
                                              "0.5|2|0.4666667", "1.2|0.8333333|0.1944444"};
    }
    void digitati() {
        QFETCH(QString, locale);
        QFETCH(QStringList, righe);
        QFETCH(QStringList, tabella);
        Finestra f(locale);
        frmPeriodi *periodi = ApriPeriodi(*f.finestra);
        QVERIFY(periodi != nullptr);
        Digita(Controllo<QPlainTextEdit>(periodi, "txtPeriodi"), righe);
        QCOMPARE(Tabella(periodi), tabella);
        auto *rifiuti = Controllo<QPlainTextEdit>(periodi, "txtRifiuti");
        QVERIFY(rifiuti->isVisible());
        QVERIFY(Controllo<QLabel>(periodi, "lblRifiuti")->isVisible());
        QCOMPARE(rifiuti->toPlainText(), QString::fromUtf8("Riga 3, \u00ABabc\u00BB: non è un numero"));
        QVERIFY(Controllo<QPushButton>(periodi, "cmdCopia")->isEnabled());
        // The wrong line taken away: no refusal left.
        QTest::keyClick(Controllo<QPlainTextEdit>(periodi, "txtPeriodi"), Qt::Key_Up);
        QTest::keyClick(Controllo<QPlainTextEdit>(periodi, "txtPeriodi"), Qt::Key_End);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(Controllo<QPlainTextEdit>(periodi, "txtPeriodi"), Qt::Key_Backspace);
        QCOMPARE(Tabella(periodi), tabella);
        QVERIFY(rifiuti->isHidden());
    }

    // Pasted periods with the elastic spectrum checked: its column follows
    // Sd; the copy and the CSV file hold the same table.
    void incollatiCopiaECsv() {
        Finestra f(QStringLiteral("it_IT"));
        frmDocument &finestra = *f.finestra;
        Scegli(Sottomenu(MenuAperto(finestra.Graph1()), VoceAltriSpettri), "Elastico orizzontale Se");
        frmPeriodi *periodi = ApriPeriodi(finestra);
        QVERIFY(periodi != nullptr);
        auto *casella = Controllo<QPlainTextEdit>(periodi, "txtPeriodi");
        QGuiApplication::clipboard()->setText(QStringLiteral("0,15;0,4 2\t4\r\n-1\n"));
        casella->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(casella, Qt::Key_V, Qt::ControlModifier);
        // Se: the typed 0.15 lies just below the soil's TB (the float 0.15,
        // a little above it), on the rising branch: 0.35 (1 + 1.5 T / TB) =
        // 0.8749999; 0.875 on the plateau at 0.4; 0.875 * 0.4 * 2 / T^2 beyond
        // TD: 0.175 at 2 s, 0.04375 at 4 s.
        QCOMPARE(Tabella(periodi),
                 (QStringList{"T [s]|f [Hz]|Sd [g]|Se [g]", "0,15|6,666667|0,5833333|0,8749999",
                              "0,4|2,5|0,5833333|0,875", "2|0,5|0,1166667|0,175", "4|0,25|0,07|0,04375"}));
        QCOMPARE(
            Controllo<QPlainTextEdit>(periodi, "txtRifiuti")->toPlainText(),
            QString::fromUtf8("Riga 2, \u00AB-1\u00BB: il periodo deve essere un numero maggiore di zero"));

        QGuiApplication::clipboard()->clear();
        Clic(periodi, "cmdCopia");
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("T [s]\tf [Hz]\tSd [g]\tSe [g]\r\n"
                                "0,15\t6,666667\t0,5833333\t0,8749999\r\n"
                                "0,4\t2,5\t0,5833333\t0,875\r\n"
                                "2\t0,5\t0,1166667\t0,175\r\n"
                                "4\t0,25\t0,07\t0,04375\r\n"));

        CsvEsportato esportato(finestra, periodi);
        QVERIFY(esportato.cartella.isValid());
        QTemporaryDir &cartella = esportato.cartella;
        Risposte &risposte = esportato.risposte;
        MessaggiRegistrati &messaggi = esportato.messaggi;
        QCOMPARE(risposte.richieste.size(), 1);
        const RichiestaDialogo &richiesta = risposte.richieste.first();
        QCOMPARE(richiesta.tipo, TipoDialogo::Salva);
        QCOMPARE(richiesta.titolo, QStringLiteral("Esporta CSV dei periodi propri"));
        QCOMPARE(richiesta.filtri, QStringList{"File CSV (*.csv)"});
        QCOMPARE(richiesta.nomeFile, QStringLiteral("Spettro-Zona=1-Suolo=1-q=1,5-periodi.csv"));
        QVERIFY(richiesta.flags & FlagDialogo::ConfermaSovrascrittura);
        QCOMPARE(messaggi.ricevuti.size(), 0);
        QCOMPARE(LeggiFile(risposte.percorso), QByteArray("T_s,f_Hz,Sd_g,Se_g\r\n"
                                                          "0.15,6.666667,0.5833333,0.8749999\r\n"
                                                          "0.4,2.5,0.5833333,0.875\r\n"
                                                          "2,0.5,0.1166667,0.175\r\n"
                                                          "4,0.25,0.07,0.04375\r\n"));

        // A cancel writes nothing; a folder in the way is reported.
        risposte.conferma = false;
        risposte.percorso = cartella.filePath(QStringLiteral("altro.csv"));
        Clic(periodi, "cmdEsportaCsv");
        QVERIFY(!QFileInfo::exists(risposte.percorso));
        risposte.conferma = true;
        risposte.percorso = cartella.path();
        QCOMPARE(periodi->EsportaCsv(), EsitoSalvataggio::Fallito);
        QCOMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti[0].testo, QStringLiteral("Impossibile scrivere il file '") +
                                                 cartella.path() + QStringLiteral("': \u00E8 una cartella."));
    }

    // 1002 lines pasted, 0,01 to 10,02 s, one of them no number: the first
    // 1000 periods computed, the wrong line and the one beyond the
    // thousandth listed; the copy and the CSV file hold the 1000 rows.
    void incollatiOltreIMille() {
        Finestra f(QStringLiteral("it_IT"));
        frmDocument &finestra = *f.finestra;
        frmPeriodi *periodi = ApriPeriodi(finestra);
        QVERIFY(periodi != nullptr);
        QString testo;
        for (int i = 1; i <= PeriodiMassimi + 2; ++i) {
            testo += i == 500 ? QStringLiteral("5,OO")
                              : QStringLiteral("%1,%2").arg(i / 100).arg(i % 100, 2, 10, QLatin1Char('0'));
            testo += QStringLiteral("\n");
        }
        Incolla(periodi, testo);
        const QStringList tabella = Tabella(periodi);
        QCOMPARE(tabella.size(), PeriodiMassimi + 1);
        // 0,01 s on the rising branch: 0,35 (1 + 0,01 / 0,15 (2,5 / 1,5 - 1))
        // = 0,3655556; 4,99 s and 5,01 s beyond TD: 0,5833333 * 0,4 * 2 /
        // T^2 = 0,0187, kept at 0,2 ag = 0,07.
        QCOMPARE(tabella[1], QStringLiteral("0,01|100|0,3655556"));
        QCOMPARE(tabella[499], QStringLiteral("4,99|0,2004008|0,07"));
        QCOMPARE(tabella[500], QStringLiteral("5,01|0,1996008|0,07"));
        QCOMPARE(tabella.last(), QStringLiteral("10,01|0,0999001|0,07"));
        auto *rifiuti = Controllo<QPlainTextEdit>(periodi, "txtRifiuti");
        QVERIFY(rifiuti->isVisible());
        QCOMPARE(rifiuti->toPlainText(),
                 QString::fromUtf8("Riga 500, \u00AB5,OO\u00BB: non \u00E8 un numero\n"
                                   "Riga 1002: 1 voce oltre i 1000 periodi, non letta"));

        QGuiApplication::clipboard()->clear();
        Clic(periodi, "cmdCopia");
        const QStringList copia = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        QCOMPARE(copia.size(), PeriodiMassimi + 2); // the header, the rows, the empty text after the last
        QCOMPARE(copia[0], QStringLiteral("T [s]\tf [Hz]\tSd [g]"));
        QCOMPARE(copia[PeriodiMassimi], QStringLiteral("10,01\t0,0999001\t0,07"));
        QCOMPARE(copia.last(), QString());

        CsvEsportato esportato(finestra, periodi);
        QVERIFY(esportato.cartella.isValid());
        const Risposte &risposte = esportato.risposte;
        const MessaggiRegistrati &messaggi = esportato.messaggi;
        QCOMPARE(messaggi.ricevuti.size(), 0);
        const QList<QByteArray> csv = LeggiFile(risposte.percorso).split('\n');
        QCOMPARE(csv.size(), PeriodiMassimi + 2);
        QCOMPARE(csv[0], QByteArray("T_s,f_Hz,Sd_g\r"));
        QCOMPARE(csv[1], QByteArray("0.01,100,0.3655556\r"));
        QCOMPARE(csv[PeriodiMassimi], QByteArray("10.01,0.0999001,0.07\r"));
        QCOMPARE(csv.last(), QByteArray());
    }

    // "," and "." alike as the decimal mark in every language, no grouping,
    // no number with both marks: "0.48; 0,31" is 0,48 and 0,31 s, never 48.
    // Zone 1, soil A, q 1,5: Sd = 0,35 * 2,5 / 1,5 = 0,5833333 up to TC 0,4
    // s, 0,5833333 * 0,4 / T after: 0,4861111 at 0,48 s, 0,1555556 at 1,5 s.
    void puntoOVirgola_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QStringList>("tabella");
        QTest::addColumn<QString>("rifiuti");
        const QString titoli = QStringLiteral("T [s]|f [Hz]|Sd [g]");
        QTest::newRow("it_IT, a dot and a comma")
            << "it_IT"
            << "0.48; 0,31" << QStringList{titoli, "0,48|2,083333|0,4861111", "0,31|3,225806|0,5833333"}
            << QString();
        QTest::newRow("en_US, a comma and a dot")
            << "en_US"
            << "0,48 0.31" << QStringList{titoli, "0.48|2.083333|0.4861111", "0.31|3.225806|0.5833333"}
            << QString();
        QTest::newRow("C, a comma") << "C"
                                    << "1,5" << QStringList{titoli, "1.5|0.6666667|0.1555556"} << QString();
        QTest::newRow("it_IT, grouping, both marks, a period written as 0")
            << "it_IT"
            << "1.234,5\n1,234.5\n1e-300\n0,31" << QStringList{titoli, "0,31|3,225806|0,5833333"}
            << QString::fromUtf8(
                   "Riga 1, \u00AB1.234,5\u00BB: non è un numero\n"
                   "Riga 2, \u00AB1,234.5\u00BB: non è un numero\n"
                   "Riga 3, \u00AB1e-300\u00BB: il periodo è troppo piccolo: sarebbe scritto come 0");
    }
    void puntoOVirgola() {
        QFETCH(QString, locale);
        QFETCH(QString, testo);
        QFETCH(QStringList, tabella);
        QFETCH(QString, rifiuti);
        Finestra f(locale);
        frmPeriodi *periodi = ApriPeriodi(*f.finestra);
        QVERIFY(periodi != nullptr);
        Incolla(periodi, testo);
        QCOMPARE(Tabella(periodi), tabella);
        QCOMPARE(Controllo<QPlainTextEdit>(periodi, "txtRifiuti")->toPlainText(), rifiuti);
    }

    // 100000 pasted periods: the table holds the first 1000 and one line
    // counts the rest; a keystroke after them changes nothing shown but
    // that line.
    void centomilaIncollati() {
        Finestra f(QStringLiteral("it_IT"));
        frmPeriodi *periodi = ApriPeriodi(*f.finestra);
        QVERIFY(periodi != nullptr);
        QString testo;
        for (int i = 1; i <= 100000; ++i) {
            testo += QStringLiteral("0,5\n");
        }
        Incolla(periodi, testo);
        const QStringList tabella = Tabella(periodi);
        QCOMPARE(tabella.size(), PeriodiMassimi + 1);
        QCOMPARE(tabella.last(), QStringLiteral("0,5|2|0,4666667"));
        auto *rifiuti = Controllo<QPlainTextEdit>(periodi, "txtRifiuti");
        QCOMPARE(rifiuti->toPlainText(),
                 QStringLiteral("Righe 1001-100000: 99000 voci oltre i 1000 periodi, non lette"));
        QTest::keyClicks(Controllo<QPlainTextEdit>(periodi, "txtPeriodi"), QStringLiteral("2"));
        QCOMPARE(rifiuti->toPlainText(),
                 QStringLiteral("Righe 1001-100001: 99001 voci oltre i 1000 periodi, non lette"));
        QCOMPARE(Tabella(periodi), tabella);
    }

    // 1500 pasted entries that are no number: the first 1000 refusals
    // listed, the rest counted in one line.
    void rifiutiContati() {
        Finestra f(QStringLiteral("it_IT"));
        frmPeriodi *periodi = ApriPeriodi(*f.finestra);
        QVERIFY(periodi != nullptr);
        Incolla(periodi, QStringLiteral("abc\n").repeated(1500) + QStringLiteral("0,5"));
        QCOMPARE(Tabella(periodi).size(), 2);
        const QStringList righe =
            Controllo<QPlainTextEdit>(periodi, "txtRifiuti")->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(righe.size(), 1001);
        QCOMPARE(righe[999], QString::fromUtf8("Riga 1000, \u00ABabc\u00BB: non è un numero"));
        QCOMPARE(righe[1000], QStringLiteral("... e altre 500 voci rifiutate"));
    }

    // The table follows the document window: a new curve, a spectrum
    // checked, a new damping.
    void segueLaFinestra() {
        Finestra f(QStringLiteral("it_IT"));
        frmDocument &finestra = *f.finestra;
        frmPeriodi *periodi = ApriPeriodi(finestra);
        QVERIFY(periodi != nullptr);
        Digita(Controllo<QPlainTextEdit>(periodi, "txtPeriodi"), {QStringLiteral("0,3 0,5 1,2")});
        finestra.activateWindow();
        QTest::mouseClick(finestra.findChild<QRadioButton *>(QStringLiteral("OptZona(3)")), Qt::LeftButton);
        QTest::mouseClick(finestra.findChild<QRadioButton *>(QStringLiteral("OptSuolo(2)")), Qt::LeftButton);
        QTest::mouseClick(finestra.findChild<QPushButton *>(QStringLiteral("cmdCalcola")), Qt::LeftButton);
        // Zone 4, soil D: ag 0.05, S 1.35, TB 0.2, TC 0.8: Sd = 0.05 * 1.35 *
        // 2.5 / 1.5 = 0.1125 on the plateau, 0.1125 * 0.8 / 1.2 = 0.075.
        QCOMPARE(Tabella(periodi), (QStringList{"T [s]|f [Hz]|Sd [g]", "0,3|3,333333|0,1125", "0,5|2|0,1125",
                                                "1,2|0,8333333|0,075"}));
        SceltaAltriSpettri scelta;
        scelta.Imposta(TipoSpettro::Elastico, true);
        QVERIFY(scelta.ImpostaSmorzamento(10.0));
        finestra.ImpostaAltriSpettri(scelta);
        // Se with xi 10 %: 0.05 * 1.35 * 2.5 * sqrt(10 / 15) = 0.1377838, then
        // times 0.8 / 1.2.
        QCOMPARE(Tabella(periodi), (QStringList{"T [s]|f [Hz]|Sd [g]|Se [g]", "0,3|3,333333|0,1125|0,1377838",
                                                "0,5|2|0,1125|0,1377838", "1,2|0,8333333|0,075|0,09185587"}));
    }

    // Each document window has its own periods window.
    void perFinestra() {
        Finestra prima(QStringLiteral("it_IT"));
        auto seconda = std::make_unique<frmDocument>();
        InstallaEsportazioni(*seconda);
        seconda->show();
        QVERIFY(QTest::qWaitForWindowExposed(seconda.get()));
        Scegli(MenuAperto(prima.finestra->Graph1()), VocePeriodiPropri);
        Digita(Controllo<QPlainTextEdit>(Periodi(*prima.finestra), "txtPeriodi"), {QStringLiteral("2")});
        Scegli(MenuAperto(seconda->Graph1()), VocePeriodiPropri);
        QVERIFY(Periodi(*seconda) != nullptr);
        QVERIFY(Periodi(*seconda) != Periodi(*prima.finestra));
        QCOMPARE(Controllo<QPlainTextEdit>(Periodi(*seconda), "txtPeriodi")->toPlainText(), QString());
        QCOMPARE(Controllo<QPlainTextEdit>(Periodi(*prima.finestra), "txtPeriodi")->toPlainText(),
                 QStringLiteral("2"));
        const QPointer<frmPeriodi> suo = Periodi(*seconda);
        seconda.reset();
        QVERIFY(suo.isNull());
    }
};

QTEST_MAIN(TestFrmPeriodi)
#include "tst_frmperiodi.moc"
