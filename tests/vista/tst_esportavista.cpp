// A third window, written as any new window would be: a chart, a value of
// what it shows and the six one-line functions of FinestraVista, nothing
// else. Through real context menus, every command of the export layer serves
// it, with its report and the periods window, into real files of a
// temporary folder.
#include "grafico/diagramma.h"
#include "support/file.h"
#include "support/menucontestuale.h"
#include "support/messaggiregistrati.h"
#include "support/regionalifissate.h"
#include "ui/dialogocomune.h"
#include "vista/esportaper.h"
#include "vista/esportavista.h"
#include "vista/frmperiodi.h"
#include "vista/voci.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace Brivona;
using namespace Brivona::Prove;

namespace {

// Sa(T) = 0.2 + 0.1 T g on 0, 0.5 and 1 s: a made-up spectrum.
double Sa(double T) {
    // The formula holds for any T, also past the last sample: 2 s gives 0.4, which the periods
    // test relies on.
    return 0.2 + 0.1 * T;
}

// QWidget has to be the first base, because moc expects the QObject side of a multiple inheritance
// there.
class FinestraNuova : public QWidget, public FinestraVista {
    Q_OBJECT
public:
    explicit FinestraNuova(AmbienteFinestra ambiente)
        : m_ambiente(std::move(ambiente)), m_grafico(new Diagramma(this)), m_dialogo(this) {
        setWindowTitle(QStringLiteral("Nuova"));
        auto *colonna = new QVBoxLayout(this);
        colonna->addWidget(m_grafico);
        resize(480, 360);
        // Members are initialised before this body runs, so Vista() already finds pronta true and
        // the chart created.
        MostraCurve(*m_grafico, Vista());
        // The lambda builds a new menu at each call and gives it the parent it is handed, which
        // then owns it. The entries act on this window, so they must not run after it is gone.
        InstallaMenu(*m_grafico, [this](QWidget *genitore) {
            auto *menu = new QMenu(genitore);
            Collega(Voce(*menu, VoceCopiaGrafico), *this, [this] { CopiaGrafico(*this); });
            Collega(Voce(*menu, VoceEsportaGrafico), *this, [this] { EsportaGrafico(*this); });
            Collega(Voce(*menu, VoceCopiaTabella), *this, [this] { CopiaTabella(*this); });
            Collega(Voce(*menu, VoceEsportaCsv), *this, [this] { EsportaCsv(*this); });
            Collega(Voce(*menu, VoceEsportaFile), *this, [this] { EsportaFileSpettro(*this); });
            Collega(Voce(*menu, VoceEsportaRelazione), *this, [this] { EsportaRelazione(*this); });
            Collega(Voce(*menu, VocePeriodiPropri), *this, [this] { MostraPeriodiPropri(*this); });
            // One handler serves the whole submenu: the chosen format arrives as an argument. The
            // single offer holds the text shown in the dialog's list, the stem of the file name
            // and a function that fetches the curve.
            AggiungiEsportaPer(*menu, *this, [this](FormatoSolutore formato) {
                ChiediEsportaPer(*this, formato,
                                 {{QStringLiteral("Sa di prova"), QStringLiteral("prova-Sa"), [this] {
                                       return Vista().curvaFile;
                                   }}});
            });
            return menu;
        });
    }

    // Builds a new value at every call, so a change of pronta shows at the next call and there is
    // no stored copy to keep in step.
    VistaFinestra Vista() const override {
        VistaFinestra vista;
        vista.pronta = pronta;
        vista.senzaSpettro = QStringLiteral("Niente da esportare.");
        vista.titolo = QStringLiteral("Spettro di prova");
        vista.nomeFile = QStringLiteral("prova");
        vista.titoloAsseY = QStringLiteral("Sa [g]");
        CurvaSpettro curva;
        curva.nome = QStringLiteral("Sa");
        curva.descrizione = vista.titolo;
        curva.singolaPrecisione = false;
        curva.periodiSingolaPrecisione = false;
        curva.periodi = {0.0, 0.5, 1.0};
        QList<QPointF> punti;
        // Chart points and file values come from the same loop, so the picture and the exported
        // numbers can't drift apart.
        for (double T : curva.periodi) {
            curva.valori.push_back(Sa(T));
            punti.append(QPointF(T, Sa(T)));
        }
        vista.curve.push_back({Curva(QStringLiteral("Sa"), {}, punti), QStringLiteral("g"), {0.5}});
        vista.tabella = TabellaDiCurve({curva});
        vista.curvaFile = curva;
        vista.titoloFile = vista.titolo;
        // Captures nothing, so it stays valid without the window. It evaluates the formula at the
        // periods asked for instead of interpolating the three samples.
        vista.ordinateAiPeriodi = [](const std::vector<double> &periodi) {
            OrdinatePeriodi o;
            o.nomi << QStringLiteral("Sa");
            o.unita << QStringLiteral("g");
            o.periodi = periodi;
            for (double T : periodi) {
                // One inner list per period, with one ordinate for each entry of nomi: here a
                // single column.
                o.valori.push_back({Sa(T)});
            }
            return o;
        };
        // The title is captured by copy because vista is a local. The chart is reached through
        // this, so its content is the one at the time of the call and the window must still exist
        // then.
        vista.relazione = [this, titolo = vista.titolo] {
            Relazione r;
            r.titolo = titolo;
            Relazione::Sezione s;
            s.titolo = QStringLiteral("Grafico");
            s.grafico = m_grafico->Contenuto();
            r.sezioni << s;
            return r;
        };
        return vista;
    }
    const Diagramma &GraficoVista() const override { return *m_grafico; }
    DialogoComune &Dialogo() const override { return m_dialogo; }
    const AmbienteFinestra &Ambiente() const override { return m_ambiente; }
    // Refuses by its return value alone, without a message. That is why an unready report adds
    // nothing to the recorded messages.
    bool Ricalcola() override { return pronta; }
    QWidget &Widget() override { return *this; }
    // With contesto as the connection's context, Qt drops the connection when that object is
    // destroyed, so the action can't run on a listener that is gone.
    void AlCambiamento(QObject &contesto, std::function<void()> azione) override {
        connect(this, &FinestraNuova::Cambiata, &contesto, std::move(azione));
    }

    bool pronta = true;
    Diagramma *Grafico() const { return m_grafico; }

signals:
    void Cambiata();

private:
    AmbienteFinestra m_ambiente;
    Diagramma *m_grafico;
    // Mutable because Dialogo() is const yet hands out a reference that callers may change, as
    // Prova does when it sets the answerer.
    mutable DialogoComune m_dialogo;
};

// The order of the members matters: ambiente keeps the address of messaggi, and finestra is built
// from ambiente, so each must be declared after what it uses. The locale is fixed before the
// window is created.
struct Prova {
    Prova() : regionali(QStringLiteral("it_IT")), finestra(ambiente) {
        finestra.Dialogo().ImpostaRisponditore(risposte.Risponditore());
        finestra.show();
        // Stored rather than checked here: a failed QVERIFY would only leave this constructor, and
        // the test would go on. Each test checks esposta itself.
        esposta = QTest::qWaitForWindowExposed(&finestra);
    }
    RegionaliFissate regionali;
    MessaggiRegistrati messaggi;
    // The window takes its own copy of this value, but the folder string is behind a shared
    // pointer, so what an export stores there can be read back through p.ambiente.
    AmbienteFinestra ambiente{&messaggi, std::nullopt, std::make_shared<QString>()};
    FinestraNuova finestra;
    QTemporaryDir cartella;
    Risposte risposte;
    bool esposta = false;
};

} // namespace

class TestEsportaVista : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every test and data row, also when a check has returned early, so a
    // menu left open doesn't reach the next one.
    void cleanup() { ChiudiMenuAperto(); }

    // Each file command writes the value's bytes under the value's name, and
    // the next dialog opens where the file went (the environment's folder).
    void file_data() {
        QTest::addColumn<QByteArray>("voce");
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QString>("nomeOfferto");
        QTest::addColumn<QByteArray>("inizio");
        // The decimal mark in the file is a dot although the locale is it_IT; the clipboard test
        // below expects commas for the same table.
        QTest::newRow("CSV") << QByteArray(VoceEsportaCsv) << 0 << "prova.csv"
                             << QByteArray("T_s,Sa_g\r\n0,0.2\r\n0.5,0.25\r\n1,0.3\r\n");
        QTest::newRow("spectrum file") << QByteArray(VoceEsportaFile) << 0 << "prova.txt"
                                       << QByteArray("Spettro di prova\r\nPeriodo       Sa\r\n");
        QTest::newRow("PNG") << QByteArray(VoceEsportaGrafico) << 0 << "prova.png" << QByteArray("\x89PNG");
        // The offered name is still prova.png: the bytes follow the filter picked in the dialog,
        // not the suggested name.
        QTest::newRow("SVG") << QByteArray(VoceEsportaGrafico) << 1 << "prova.png" << QByteArray("<?xml");
        QTest::newRow("chart PDF") << QByteArray(VoceEsportaGrafico) << 2 << "prova.png"
                                   << QByteArray("%PDF-");
        QTest::newRow("report") << QByteArray(VoceEsportaRelazione) << 0 << "prova.pdf"
                                << QByteArray("%PDF-");
    }
    void file() {
        QFETCH(QByteArray, voce);
        QFETCH(int, filtro);
        QFETCH(QString, nomeOfferto);
        QFETCH(QByteArray, inizio);
        Prova p;
        QVERIFY(p.esposta);
        // The name has no extension, and the file is later looked for at exactly this path, so
        // nothing may be appended to it.
        p.risposte.percorso = p.cartella.filePath(QStringLiteral("uscita"));
        p.risposte.filtro = filtro;
        Scegli(MenuAperto(p.finestra.Grafico()), voce.constData());
        QTRY_COMPARE(p.risposte.richieste.size(), 1);
        QCOMPARE(p.risposte.richieste.first().nomeFile, nomeOfferto);
        QTRY_VERIFY(QFileInfo::exists(p.risposte.percorso));
        // The failure text is cut to 60 bytes because some of these files are binary.
        QVERIFY2(LeggiFile(p.risposte.percorso).startsWith(inizio), LeggiFile(p.risposte.percorso).left(60));
        QVERIFY(p.messaggi.ricevuti.isEmpty());
        QCOMPARE(*p.ambiente.cartellaEsportazioni, p.cartella.path());
    }

    // "Esporta per..." serves this window with no code of its own but the
    // curve it offers: the submenu's formats, the dialog answered with keys
    // (m/s², then the frequency), and the CSV over the frequency, T = 0 left
    // out: 0,3 g = 2,941995 m/s² at 1 Hz, 0,25 g = 2,4516625 m/s² at 2 Hz.
    void esportaPer() {
        Prova p;
        QVERIFY(p.esposta);
        p.risposte.percorso = p.cartella.filePath(QStringLiteral("uscita"));
        QMenu *sotto = Sottomenu(MenuAperto(p.finestra.Grafico()), VoceEsportaPer);
        QVERIFY(sotto != nullptr);
        QCOMPARE(Testi(sotto),
                 (QStringList{"CSI (SAP2000, ETABS, CSiBridge)...", "Midas Gen / Civil...",
                              "OpenSees (Tcl, Python)...", "Robot...", "Straus7...", "CSV...", "TSV..."}));
        Scegli(sotto, "CSV...");
        // The QPointer turns null when the dialog is deleted, so the wait for its end further down
        // never touches a dangling pointer.
        QPointer<QDialog> dialogo;
        QTRY_VERIFY((dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget())) != nullptr);
        QCOMPARE(dialogo->windowTitle(), QStringLiteral("Esporta per CSV"));
        QCOMPARE(dialogo->findChild<QComboBox *>(QStringLiteral("cmbSpettro"))->currentText(),
                 QStringLiteral("Sa di prova"));
        QTRY_VERIFY(dialogo->focusWidget() != nullptr);
        // The focus widget is asked for again at each key, since Tab moves it. The first Tab and
        // Down choose the unit, the second pair the abscissa, and Return accepts.
        for (Qt::Key tasto : {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Return}) {
            QTest::keyClick(dialogo->focusWidget(), tasto);
        }
        QTRY_VERIFY(dialogo.isNull());
        QTRY_COMPARE(p.risposte.richieste.size(), 1);
        QCOMPARE(p.risposte.richieste.first().titolo, QStringLiteral("Esporta per CSV"));
        QCOMPARE(p.risposte.richieste.first().nomeFile, QStringLiteral("prova-Sa-csv.csv"));
        // The rows run by rising frequency, so the curve's periods are read backwards: 1 s gives 1
        // Hz and 0.3 * 9.80665 = 2.941995, then 0.5 s gives 2 Hz. T = 0 has no finite frequency.
        QTRY_COMPARE(LeggiFile(p.risposte.percorso),
                     QByteArray("f_Hz,Sa_m/s2\r\n1,2.941995\r\n2,2.4516625\r\n"));
        QVERIFY(p.messaggi.ricevuti.isEmpty());
    }

    // The clipboard copies; a value not ready says its senzaSpettro through
    // the window's own seam and writes nothing.
    void appuntiEVistaNonPronta() {
        Prova p;
        QVERIFY(p.esposta);
        Scegli(MenuAperto(p.finestra.Grafico()), VoceCopiaTabella);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("T [s]\tSa [g]\r\n0\t0,2\r\n0,5\t0,25\r\n1\t0,3\r\n"));
        Scegli(MenuAperto(p.finestra.Grafico()), VoceCopiaGrafico);
        QVERIFY(!QGuiApplication::clipboard()->image().isNull());
        // Set only after both copies have succeeded. The window is not told of the change: the
        // commands find it out when they ask for the value again.
        p.finestra.pronta = false;
        for (const char *voce : {VoceCopiaTabella, VoceEsportaCsv, VoceEsportaRelazione}) {
            Scegli(MenuAperto(p.finestra.Grafico()), voce);
        }
        QCOMPARE(p.messaggi.ricevuti.size(), 2); // the report asks Ricalcola, which refuses silently here
        QCOMPARE(p.messaggi.ricevuti[0].testo, QStringLiteral("Niente da esportare."));
        // The refusal has to come before the save dialog, so no request may have been recorded.
        QVERIFY(p.risposte.richieste.isEmpty());
    }

    // The periods window reads the value's ordinates, follows the window's
    // changes and takes its title.
    void periodi() {
        Prova p;
        QVERIFY(p.esposta);
        Scegli(MenuAperto(p.finestra.Grafico()), VocePeriodiPropri);
        // Found by type among the window's children, so the periods window must have the chart's
        // window as its parent.
        frmPeriodi *periodi = p.finestra.findChild<frmPeriodi *>();
        QVERIFY(periodi != nullptr);
        QCOMPARE(periodi->windowTitle(), QStringLiteral("Periodi propri - Nuova"));
        QTest::keyClicks(periodi->findChild<QPlainTextEdit *>(QStringLiteral("txtPeriodi")),
                         QStringLiteral("0,5 2"));
        // The frequency is 1 / T: 0.5 s gives 2 Hz and 0.25 g, 2 s gives 0.5 Hz and 0.2 + 0.1 * 2
        // = 0.4 g, past the end of the drawn curve.
        QCOMPARE(TestoPeriodiAppunti(periodi->Ordinate(), FonteRegionale::Correnti().decimale),
                 QStringLiteral("T [s]\tf [Hz]\tSa [g]\r\n0,5\t2\t0,25\r\n2\t0,5\t0,4\r\n"));
        // Fires the action registered through AlCambiamento. The two typed periods must survive
        // the update.
        emit p.finestra.Cambiata();
        QCOMPARE(periodi->Ordinate().periodi.size(), std::size_t(2));
        // Cambiata is not emitted here, so the caption has to follow the title change by itself.
        p.finestra.setWindowTitle(QStringLiteral("Altra"));
        QCOMPARE(periodi->windowTitle(), QStringLiteral("Periodi propri - Altra"));
    }
};

// Creates the QApplication that widgets need. The moc file is included after it because the
// Q_OBJECT classes are defined in this source file, not in a header.
QTEST_MAIN(TestEsportaVista)
#include "tst_esportavista.moc"
