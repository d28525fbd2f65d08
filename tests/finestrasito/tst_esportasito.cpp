// The site window's context menus as a user opens them with a right click,
// and every export they offer, written to real files in a temporary folder
// and compared with the bytes of its format.
#include "finestraprova.h"
#include "finestrasito/esportasito.h"
#include "grafico/diagramma.h"
#include "sito/curventc.h"
#include "sito/formatisito.h"
#include "sito/tabellatesti.h"
#include "support/cartellaxlsx.h"
#include "support/file.h"
#include "support/menucontestuale.h"
#include "support/messaggiregistrati.h"
#include "support/pdfintesto.h"
#include "support/regionalifissate.h"
#include "support/tacchedisegnate.h"
#include "ui/dialogocomune.h"
#include "vista/frmperiodi.h"
#include "vista/voci.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using namespace Brivona;
using namespace Brivona::Prove;

Q_DECLARE_METATYPE(Brivona::FormatoSito)
Q_DECLARE_METATYPE(QList<int>)

namespace {

// The site window whose save dialogs all answer with risposte: by default
// the file nome in a temporary folder.
struct FinestraConRisposte : FinestraSito {
    // An empty nome leaves risposte.percorso untouched: the test then sets the path itself before
    // each dialog, as graficoEAppunti does. The dialogs are given their answers in both cases.
    explicit FinestraConRisposte(const QString &nome = QString()) {
        if (!nome.isEmpty()) {
            risposte.percorso = cartella.filePath(nome);
        }
        finestra->Dialogo().ImpostaRisponditore(risposte.Risponditore());
    }
    // The folder and its files are deleted with the fixture, so a test must read back what it
    // exported while f is still in scope. Tests check isValid() first, since without a folder the
    // later file checks would say nothing.
    QTemporaryDir cartella;
    Risposte risposte;
};

// The dialog of "Esporta per..." as it opened.
struct DialogoVisto {
    QString titolo;
    QStringList spettri;
    QString unita;
    bool ascissa = false; // offered
    QString sceltaAscissa;
    qsizetype caselle = 0; // combo boxes
};

// "Esporta per..." from a right click on the chart, the format chosen with a
// click, its dialog answered with the keys from the curves' list, where the
// focus starts, then Return (unless Esc was among them).
DialogoVisto EsportaPerDalMenu(frmSito &finestra, const char *voce, const QList<int> &tasti) {
    DialogoVisto visto;
    [&] {
        Scegli(Sottomenu(MenuAperto(finestra.Graph1()), VoceEsportaPer), voce);
        QPointer<QDialog> dialogo;
        QTRY_VERIFY((dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget())) != nullptr);
        QCOMPARE(dialogo->objectName(), QStringLiteral("DialogoSolutore"));
        visto.titolo = dialogo->windowTitle();
        auto *spettro = dialogo->findChild<QComboBox *>(QStringLiteral("cmbSpettro"));
        auto *unita = dialogo->findChild<QComboBox *>(QStringLiteral("cmbUnita"));
        auto *ascissa = dialogo->findChild<QComboBox *>(QStringLiteral("cmbAscissa"));
        QVERIFY(spettro != nullptr && unita != nullptr);
        for (int i = 0; i < spettro->count(); ++i) {
            visto.spettri << spettro->itemText(i);
        }
        visto.unita = unita->currentText();
        visto.ascissa = ascissa != nullptr;
        visto.sceltaAscissa = ascissa ? ascissa->currentText() : QString();
        visto.caselle = dialogo->findChildren<QComboBox *>().size();
        QTRY_VERIFY(dialogo->focusWidget() == spettro);
        for (int tasto : tasti) {
            QTest::keyClick(dialogo->focusWidget(), Qt::Key(tasto));
        }
        if (!tasti.contains(Qt::Key_Escape)) {
            QTest::keyClick(dialogo->focusWidget(), Qt::Key_Return);
        }
        QTRY_VERIFY(dialogo.isNull());
    }();
    return visto;
}

// A number of a file (C locale), NaN when the text is none.
double Numero(const QByteArray &testo) {
    bool ok = false;
    const double valore = testo.toDouble(&ok);
    return ok && testo.trimmed() == testo ? valore : std::numeric_limits<double>::quiet_NaN();
}

// A line "abscissa<separatore>value" of two numbers, or nullopt.
std::optional<QPointF> Coppia(const QByteArray &riga, const QByteArray &separatore) {
    if (riga.count(separatore) != 1) {
        return std::nullopt;
    }
    const qsizetype dove = riga.indexOf(separatore);
    const double x = Numero(riga.left(dove));
    const double y = Numero(riga.mid(dove + separatore.size()));
    if (std::isnan(x) || std::isnan(y)) {
        return std::nullopt;
    }
    return QPointF(x, y);
}

// Equal within a millionth.
bool Vicini(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b)) + 1e-12;
}

// The points a file of the curve holds, ascending: its grid (over the
// frequency with the rising branch's points, without T = 0, as f = 1/T), a
// period written twice once, the values times 9.80665 in m/s².
QList<QPointF> PuntiAttesi(const CurvaSpettro &curva, bool metri, bool frequenza) {
    std::vector<std::pair<double, double>> punti;
    for (std::size_t i = 0; i < curva.periodi.size(); ++i) {
        punti.emplace_back(curva.periodi[i], curva.valori[i]);
    }
    if (frequenza) {
        for (std::size_t i = 0; i < curva.periodiRamo.size(); ++i) {
            punti.emplace_back(curva.periodiRamo[i], curva.valoriRamo[i]);
        }
    }
    std::stable_sort(punti.begin(), punti.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    const double fattore = metri ? 9.80665 : 1.0;
    QList<QPointF> attesi;
    for (std::size_t i = 0; i < punti.size(); ++i) {
        const double T = punti[i].first;
        if ((i > 0 && std::fabs(T - punti[i - 1].first) <= 1e-12 * T) || (frequenza && T == 0.0)) {
            continue;
        }
        attesi << QPointF(frequenza ? 1.0 / T : T, punti[i].second * fattore);
    }
    if (frequenza) {
        std::reverse(attesi.begin(), attesi.end());
    }
    return attesi;
}

} // namespace

class TestEsportaSito : public QObject {
    Q_OBJECT

private slots:
    // The report prints this version, and relazione looks for "Brivona 1.0.0" in the text of the
    // PDF.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0")); }
    // Qt Test calls this after each test function and each data row, even when a failed check has
    // returned early, so a menu left open cannot take the input of the next test.
    void cleanup() { ChiudiMenuAperto(); }

    // The chart's menu, the submenu with one entry per format for other
    // programs, and the tables' menu.
    void menu() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        QVERIFY(f.esposta);
        f.Aquila();
        QMenu *menu = MenuAperto(f.finestra->Graph1());
        QCOMPARE(menu->objectName(), QStringLiteral("MenuGraficoSito"));
        QCOMPARE(Testi(menu),
                 (QStringList{"Copia grafico", "Esporta grafico...", "Stampa grafico...",
                              "Asse dei periodi logaritmico", "-", "Copia tabella", "Esporta file spettro...",
                              "Esporta CSV...", "Esporta Excel (.xlsx)...", "Esporta per...", "-",
                              "Esporta relazione PDF...", "Periodi propri...", "Accelerogrammi...", "-",
                              "Salva sito...", "Apri sito..."}));
        QMenu *sotto = Sottomenu(menu, VoceEsportaPer);
        QVERIFY(sotto != nullptr);
        // The ordinance window's entries, and no options of its own: the
        // dialog asks for them.
        QCOMPARE(Testi(sotto),
                 (QStringList{"CSI (SAP2000, ETABS, CSiBridge)...", "Midas Gen / Civil...",
                              "OpenSees (Tcl, Python)...", "Robot...", "Straus7...", "CSV...", "TSV..."}));
        menu->close();
        QMenu *tabella = MenuAperto(f.finestra->GridValori()->viewport());
        QCOMPARE(tabella->objectName(), QStringLiteral("MenuTabellaSito"));
        QCOMPARE(Testi(tabella), (QStringList{"Copia tabella", "Esporta file spettro...", "Esporta CSV...",
                                              "Esporta Excel (.xlsx)...", "Esporta per...", "-",
                                              "Esporta relazione PDF...", "Periodi propri...",
                                              "Accelerogrammi...", "-", "Salva sito...", "Apri sito..."}));
    }

    // The workbook of the value table: the table's numbers as number cells,
    // and the report's limit states on "Dati", their ag as numbers (SLV at
    // L'Aquila on soil B: 0,261 g as published, within its rounding).
    void cartellaExcel() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraConRisposte f(QStringLiteral("sito.xlsx"));
        QVERIFY(f.esposta);
        f.Aquila();
        MessaggiRegistrati messaggi;
        Scegli(MenuAperto(f.finestra->GridValori()->viewport()), VoceEsportaXlsx);
        QTest::qWait(20);
        QCOMPARE(messaggi.ricevuti.size(), 0);
        const QString xlsx = f.risposte.percorso;
        QCOMPARE(NomiFogliXlsx(xlsx), (QStringList{QStringLiteral("Valori"), QStringLiteral("Dati")}));
        const QList<QList<double>> valori = NumeriFoglio(CelleXlsx(xlsx, 1), 4);
        QVERIFY(valori.size() > 20);
        QCOMPARE(valori.first().first(), 0.0);
        QVERIFY(std::fabs(valori.first().at(1) - 0.3007) < 0.0015);
        bool agSlv = false;
        for (const CellaXlsx &c : CelleXlsx(xlsx, 2)) {
            agSlv = agSlv || (c.numero && std::fabs(c.valore.toDouble() - 0.261) <= 0.0015);
        }
        QVERIFY(agSlv);
    }

    // The spectrum file and the CSV of the menu through the real menus: the
    // file holds the bytes of that format for the window's curve, under the
    // name the user chose.
    void formati_data() {
        QTest::addColumn<FormatoSito>("formato");
        QTest::addColumn<QByteArray>("voce"); // UTF-8
        QTest::addColumn<QString>("nomeOfferto");
        QTest::addColumn<QStringList>("filtri");
        QTest::addColumn<QByteArray>("inizio"); // the file's first bytes
        // The ordinance window's layout, line 1 the curve's description.
        QTest::newRow("spectrum file")
            << FormatoSito::Testo << QByteArray(VoceEsportaFile) << "NTC2018-SLV-Sd-42,3499-13,3995.txt"
            << QStringList{"File spettro (*.txt)"}
            << QByteArray(
                   "NTC 2018 SLV Sd di progetto orizzontale - lat 42,3499 lon 13,3995 WGS84 - suolo B T1 - "
                   "VN 50 classe II - q 1,5\r\n"
                   "Periodo       Sd\r\n"
                   "0             0.3006866\r\n"
                   "0.1570479     0.473784\r\n");
        QTest::newRow("CSV") << FormatoSito::Csv << QByteArray(VoceEsportaCsv)
                             << "NTC2018-SLV-Sd-42,3499-13,3995.csv" << QStringList{"File CSV (*.csv)"}
                             << QByteArray("T_s,Sd_g\r\n0,0.30068");
    }
    void formati() {
        QFETCH(FormatoSito, formato);
        QFETCH(QByteArray, voce);
        QFETCH(QString, nomeOfferto);
        QFETCH(QStringList, filtri);
        QFETCH(QByteArray, inizio);
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraConRisposte f(QStringLiteral("spettro"));
        f.Aquila();
        QVERIFY(f.cartella.isValid());
        MessaggiRegistrati messaggi;
        Scegli(MenuAperto(f.finestra->Graph1()), voce.constData());
        QTRY_COMPARE(f.risposte.richieste.size(), 1);
        QCOMPARE(messaggi.ricevuti.size(), 0);
        const RichiestaDialogo &r = f.risposte.richieste.first();
        QCOMPARE(r.nomeFile, nomeOfferto);
        QCOMPARE(r.filtri, filtri);
        QVERIFY(r.flags & FlagDialogo::ConfermaSovrascrittura);
        const CalcoloSito &c = *f.finestra->Calcolo();
        const SceltaCurva scelta{Ntc::StatoLimite::SLV, Componente::Orizzontale, false};
        // The site lies in L'Aquila, 70 m south of its seat: the headers
        // name the comune, the point and the spread of SLV ag over its
        // territory (8,9 %, from a lattice point to node 26528).
        CurvaSpettro curva = CurvaNtc(c, scelta);
        curva.parametri << QStringLiteral("Comune = L'Aquila (AQ)") << QStringLiteral("Codice ISTAT = 066049")
                        << QStringLiteral("Punto = coordinate indicate, lat 42.349900, lon 13.399500 WGS84; "
                                          "riferimento del comune: sede comunale (GeoNames), lat 42.350550, "
                                          "lon 13.399540")
                        << QStringLiteral("Dispersione ag SLV = 8.9 % (oltre il 5 %)")
                        << QStringLiteral("Minimo ag = 0.2395 g (punto del territorio, lat 42.439782, lon "
                                          "13.652063 WGS84)")
                        << QStringLiteral(
                               "Massimo ag = 0.2609 g (nodo 26528, lat 42.333957, lon 13.421608 WGS84)")
                        << QString::fromUtf8("Fonti = Confini comunali: ISTAT, elaborazione openpolis (CC BY "
                                             "4.0). Località: GeoNames (CC BY 4.0).");
        const QByteArray atteso = TestoNelFormato(
            formato, TitoloSpettroNtc(c, scelta, f.finestra->Ambiente().Separatori().decimale), curva);
        QVERIFY(!atteso.isEmpty());
        QCOMPARE(LeggiFile(f.risposte.percorso), atteso);
        QVERIFY2(atteso.startsWith(inizio), atteso.left(200).constData());
        QCOMPARE(QDir(f.cartella.path()).entryList(QDir::Files), QStringList{"spettro"});
        // The next dialog opens where this file went.
        QCOMPARE(f.finestra->Ambiente().Cartella(), f.cartella.path());
        // The loop runs on after the command: the menu is gone, the window
        // takes a new input and its menu opens again.
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        Digita(Controllo<QLineEdit>(*f.finestra, "txtVN"), QStringLiteral("100"));
        QTRY_VERIFY(f.finestra->Calcolo()->Stato(Ntc::StatoLimite::SLV).periodo.TR > 900.0);
        QMenu *ancora = MenuAperto(f.finestra->Graph1());
        QVERIFY(ancora != nullptr);
        ancora->close();
    }

    // Every format of "Esporta per..." as a user meets it: the right click,
    // the submenu, the format, its dialog answered with the arrow and Tab
    // keys, the save dialog; then the file line by line against the
    // program's layout, its numbers those of the window's curve (SLV Sd at
    // L'Aquila, soil B) converted as asked.
    void esportaPer_data() {
        QTest::addColumn<QByteArray>("voce");
        QTest::addColumn<QList<int>>("tasti"); // pressed in the dialog before Return
        QTest::addColumn<bool>("ascissa");     // the dialog offers the abscissa
        QTest::addColumn<int>("filtro");       // 0-based, as the save dialog ends with
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QStringList>("filtri");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("metri");
        QTest::addColumn<bool>("frequenza");
        QTest::addColumn<QList<QByteArray>>("testa"); // the file's first lines
        QTest::addColumn<QList<QByteArray>>("prima"); // the lines just before the points
        QTest::addColumn<QByteArray>("coppia");       // between abscissa and value; empty: lists
        QTest::addColumn<QList<QByteArray>>("dopo");  // the lines just after the points
        QTest::addColumn<QByteArray>("fine");         // of every line

        const QList<int> nulla;
        const QList<int> metri{Qt::Key_Tab, Qt::Key_Down};
        const QList<int> metriFrequenza{Qt::Key_Tab, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Down};
        const QString base = QStringLiteral("NTC2018-SLV-Sd-42,3499-13,3995-");
        const QByteArray descrizione = "NTC 2018 - spettro di progetto orizzontale SLV";
        const QByteArray brivona = "Brivona - Sd: " + descrizione;
        const QByteArray periodo = "Ascissa: periodo T [s]";
        const QByteArray frequenza = "Ascissa: frequenza f = 1/T [Hz], crescente";
        const QByteArray inG = "Ordinata: Sd [g]";
        const QByteArray inMetri = "Ordinata: Sd [m/s2] (g = 9.80665 m/s2)";
        const QByteArray sito = "Sito WGS84 = lat 42.3499, lon 13.3995";
        const auto con = [](const QByteArray &marcatore, QList<QByteArray> righe) {
            for (QByteArray &riga : righe) {
                riga.prepend(marcatore);
            }
            return righe;
        };
        // The T = 0 point cannot be a frequency: the header gives it,
        // 0.3006866 g times 9.80665.
        const QByteArray zero = "Punto T = 0 s omesso (frequenza infinita): Sd(T = 0) = 2.94872...";

        QTest::newRow("CSI, g over the period")
            << QByteArray("CSI (SAP2000, ETABS, CSiBridge)...") << nulla << true << 0 << "Esporta per CSI"
            << QStringList{"File di testo CSI (*.txt)"} << base + "csi.txt" << false << false
            << con("$ ", {brivona, periodo, inG, sito}) << QList<QByteArray>{} << QByteArray(" ")
            << QList<QByteArray>{} << QByteArray("\n");
        QTest::newRow("CSI, m/s2 over the frequency")
            << QByteArray("CSI (SAP2000, ETABS, CSiBridge)...") << metriFrequenza << true << 0
            << "Esporta per CSI" << QStringList{"File di testo CSI (*.txt)"} << base + "csi.txt" << true
            << true << con("$ ", {brivona, frequenza, inMetri, zero, sito}) << QList<QByteArray>{}
            << QByteArray(" ") << QList<QByteArray>{} << QByteArray("\n");
        QTest::newRow("Midas, m/s2: no abscissa to choose")
            << QByteArray("Midas Gen / Civil...") << metri << false << 0 << "Esporta per Midas"
            << QStringList{"Spettro Midas (*.sgs)"} << base + "midas.sgs" << true << false
            << QList<QByteArray>{"*SGSw", "*TITLE, " + descrizione,
                                 "*TITLE, Sito WGS84 = lat 42.3499 lon 13.3995; Sito ED50 = lat ..."}
            << QList<QByteArray>{"*X-AXIS, Period (sec)", "*Y-AXIS, Sd (m/s2)", "*UNIT&TYPE, M, ACCEL",
                                 "*FLAGS, 0, 0", "*DATA"}
            << QByteArray(", ") << QList<QByteArray>{"*ENDDATA"} << QByteArray("\n");
        const QByteArray unitaG = "# g nelle unità del modello: 9.80665 (m/s2), 9806.65 (mm/s2), 386.089 "
                                  "(in/s2). Sa = SaG per g.";
        QTest::newRow("OpenSees, Tcl, g over the period")
            << QByteArray("OpenSees (Tcl, Python)...") << nulla << true << 0 << "Esporta per OpenSees"
            << QStringList{"Script Tcl (*.tcl)", "Script Python (*.py)"} << base + "opensees.tcl" << false
            << false << con("# ", {brivona, periodo, inG, sito}) << QList<QByteArray>{unitaG, "set g 9.80665"}
            << QByteArray() << QList<QByteArray>{"set Sa {}", "foreach v $SaG {lappend Sa [expr {$v * $g}]}"}
            << QByteArray("\n");
        QTest::newRow("OpenSees, Python by the filter, m/s2 over the frequency")
            << QByteArray("OpenSees (Tcl, Python)...") << metriFrequenza << true << 1
            << "Esporta per OpenSees" << QStringList{"Script Tcl (*.tcl)", "Script Python (*.py)"}
            << base + "opensees.tcl" << true << true << con("# ", {brivona, frequenza, inMetri, zero, sito})
            << QList<QByteArray>{"# Valori in m/s2; fattore verso le unità del modello: 1 (m), 1000 (mm), "
                                 "39.3701 (in). Sa = SaMs2 per fattore.",
                                 "fattore = 1.0"}
            << QByteArray() << QList<QByteArray>{"Sa = [v * fattore for v in SaMs2]"} << QByteArray("\n");
        QTest::newRow("Robot: no abscissa to choose")
            << QByteArray("Robot...") << nulla << false << 0 << "Esporta per Robot"
            << QStringList{"File di testo Robot (*.txt)"} << base + "robot.txt" << false << false
            << QList<QByteArray>{} << QList<QByteArray>{} << QByteArray(" ") << QList<QByteArray>{}
            << QByteArray("\n");
        QTest::newRow("Straus7, m/s2 over the frequency")
            << QByteArray("Straus7...") << metriFrequenza << true << 0 << "Esporta per Straus7"
            << QStringList{"File di testo Straus7 (*.txt)"} << base + "straus7.txt" << true << true
            << QList<QByteArray>{"TABLE NAME: " + descrizione, "Frequency:[Hz] Factor"} << QList<QByteArray>{}
            << QByteArray("\t") << QList<QByteArray>{} << QByteArray("\n");
        QTest::newRow("CSV, m/s2 over the frequency")
            << QByteArray("CSV...") << metriFrequenza << true << 0 << "Esporta per CSV"
            << QStringList{"File CSV (*.csv)"} << base + "csv.csv" << true << true
            << QList<QByteArray>{"f_Hz,Sd_m/s2"} << QList<QByteArray>{} << QByteArray(",")
            << QList<QByteArray>{} << QByteArray("\r\n");
        QTest::newRow("TSV, g over the period")
            << QByteArray("TSV...") << nulla << true << 0 << "Esporta per TSV"
            << QStringList{"File TSV (*.tsv)"} << base + "tsv.tsv" << false << false
            << QList<QByteArray>{"T_s\tSd_g"} << QList<QByteArray>{} << QByteArray("\t")
            << QList<QByteArray>{} << QByteArray("\n");
    }
    void esportaPer() {
        QFETCH(QByteArray, voce);
        QFETCH(QList<int>, tasti);
        QFETCH(bool, ascissa);
        QFETCH(int, filtro);
        QFETCH(QString, titolo);
        QFETCH(QStringList, filtri);
        QFETCH(QString, nome);
        QFETCH(bool, metri);
        QFETCH(bool, frequenza);
        QFETCH(QList<QByteArray>, testa);
        QFETCH(QList<QByteArray>, prima);
        QFETCH(QByteArray, coppia);
        QFETCH(QList<QByteArray>, dopo);
        QFETCH(QByteArray, fine);
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraConRisposte f(QStringLiteral("uscita"));
        QVERIFY(f.esposta);
        f.Aquila();
        QVERIFY(f.cartella.isValid());
        f.risposte.filtro = filtro;
        MessaggiRegistrati messaggi;

        const DialogoVisto visto = EsportaPerDalMenu(*f.finestra, voce.constData(), tasti);
        QCOMPARE(visto.titolo, titolo);
        QCOMPARE(visto.spettri, QStringList{"SLV Sd di progetto orizzontale"});
        QCOMPARE(visto.ascissa, ascissa);
        QTRY_COMPARE(f.risposte.richieste.size(), 1);
        QTest::qWait(20);
        QCOMPARE(messaggi.ricevuti.size(), 0);
        const RichiestaDialogo &richiesta = f.risposte.richieste.first();
        QCOMPARE(richiesta.tipo, TipoDialogo::Salva);
        QCOMPARE(richiesta.titolo, titolo);
        QCOMPARE(richiesta.filtri, filtri);
        QCOMPARE(richiesta.nomeFile, nome);
        QVERIFY(richiesta.flags & FlagDialogo::ConfermaSovrascrittura);

        const QByteArray file = LeggiFile(f.risposte.percorso);
        QVERIFY2(file.endsWith(fine), file.right(100).constData());
        QList<QByteArray> righe = file.split('\n');
        QCOMPARE(righe.takeLast(), QByteArray());
        for (const QByteArray &riga : righe) {
            // CR only as part of the CSV's CR LF; no blank line.
            QVERIFY2(!riga.isEmpty() && riga.count('\r') == (fine == "\r\n" ? 1 : 0), riga.constData());
        }
        QList<QByteArray> linee;
        for (const QByteArray &riga : righe) {
            linee << (fine == "\r\n" ? riga.chopped(1) : riga);
        }
        for (qsizetype i = 0; i < testa.size(); ++i) {
            // A line given as "beginning..." is pinned as far as it goes.
            if (testa[i].endsWith("...")) {
                QVERIFY2(linee.value(i).startsWith(testa[i].chopped(3)), linee.value(i).constData());
            } else {
                QCOMPARE(linee.value(i), testa[i]);
            }
        }

        // The points the file must hold: the curve's, over the frequency
        // those of the rising branch too and not T = 0, ascending; for
        // OpenSees one more at 20 s with the last period's value.
        const CurvaSpettro curva = f.finestra->CurvaScelta();
        QList<QPointF> attesi = PuntiAttesi(curva, metri, frequenza);
        QVERIFY(attesi.size() > 20);
        QList<QPointF> scritti;
        qsizetype primaDeiPunti = -1; // the index of the line before the points
        qsizetype dopoIPunti = -1;    // of the line after them
        if (coppia.isEmpty()) {
            const bool python = filtro == 1;
            const QByteArray x = frequenza ? "fn" : "Tn";
            const QByteArray y = metri ? "SaMs2" : "SaG";
            const QByteArray apriX = python ? x + " = [" : "set " + x + " {";
            const QByteArray apriY = python ? y + " = [" : "set " + y + " {";
            qsizetype i = 0;
            while (i < linee.size() && !linee[i].startsWith(apriX)) {
                ++i;
            }
            QVERIFY2(i + 1 < linee.size() && linee[i + 1].startsWith(apriY), file.left(2000).constData());
            const QList<QByteArray> ascisse = linee[i].mid(apriX.size()).chopped(1).split(' ');
            const QList<QByteArray> valori = linee[i + 1].mid(apriY.size()).chopped(1).split(' ');
            QCOMPARE(ascisse.size(), valori.size());
            for (qsizetype k = 0; k < ascisse.size(); ++k) {
                QByteArray a = ascisse[k];
                QByteArray v = valori[k];
                if (python && k + 1 < ascisse.size()) {
                    QVERIFY(a.endsWith(',') && v.endsWith(','));
                    a.chop(1);
                    v.chop(1);
                }
                scritti << QPointF(Numero(a), Numero(v));
            }
            if (frequenza) {
                attesi.prepend(QPointF(1.0 / 20.0, attesi.first().y()));
            } else {
                attesi.append(QPointF(20.0, attesi.last().y()));
            }
            primaDeiPunti = i - 1;
            dopoIPunti = i + 2;
        } else {
            for (qsizetype i = 0; i < linee.size(); ++i) {
                const std::optional<QPointF> punto = Coppia(linee[i], coppia);
                if (!punto) {
                    if (!scritti.isEmpty() && dopoIPunti < 0) {
                        dopoIPunti = i;
                    }
                    continue;
                }
                QVERIFY2(dopoIPunti < 0, linee[i].constData()); // the points are one block
                if (scritti.isEmpty()) {
                    primaDeiPunti = i - 1;
                }
                scritti << *punto;
            }
            if (dopoIPunti < 0) {
                dopoIPunti = linee.size();
            }
            // Nothing after the points but the lines of the layout.
            QCOMPARE(linee.size() - dopoIPunti, dopo.size());
        }
        QCOMPARE(scritti.size(), attesi.size());
        for (qsizetype k = 0; k < scritti.size(); ++k) {
            // The texts carry 15 significant digits of the doubles: a
            // millionth is far above their rounding, far below an error.
            QVERIFY2(Vicini(scritti[k].x(), attesi[k].x()) && Vicini(scritti[k].y(), attesi[k].y()),
                     qPrintable(QStringLiteral("%1: %2 %3 invece di %4 %5")
                                    .arg(k)
                                    .arg(scritti[k].x(), 0, 'g', 15)
                                    .arg(scritti[k].y(), 0, 'g', 15)
                                    .arg(attesi[k].x(), 0, 'g', 15)
                                    .arg(attesi[k].y(), 0, 'g', 15)));
        }
        // Two points as the spectrum file has them: 0,3006866 g at T = 0
        // (given in the header over the frequency), the plateau's 0,473784 g
        // at TB = 0,1570479 s.
        const double fattore = metri ? 9.80665 : 1.0;
        if (!frequenza) {
            QCOMPARE(scritti[0].x(), 0.0);
            QVERIFY(Vicini(scritti[0].y(), 0.3006866 * fattore));
        }
        const double TB = frequenza ? 1.0 / 0.1570479 : 0.1570479;
        const auto plateau = std::find_if(scritti.begin(), scritti.end(),
                                          [TB](const QPointF &p) { return Vicini(p.x(), TB); });
        QVERIFY(plateau != scritti.end());
        QVERIFY(Vicini(plateau->y(), 0.473784 * fattore));
        for (qsizetype i = 0; i < prima.size(); ++i) {
            QCOMPARE(linee.value(primaDeiPunti - prima.size() + 1 + i), prima[i]);
        }
        for (qsizetype i = 0; i < dopo.size(); ++i) {
            QCOMPARE(linee.value(dopoIPunti + i), dopo[i]);
        }
        QCOMPARE(QDir(f.cartella.path()).entryList(QDir::Files), QStringList{"uscita"});
        QCOMPARE(f.finestra->Ambiente().Cartella(), f.cartella.path());
        // The loop runs on: the menu opens again.
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QMenu *ancora = MenuAperto(f.finestra->Graph1());
        QVERIFY(ancora != nullptr);
        ancora->close();
    }

    // The dialog offers first what was chosen last in the window: a new
    // window g over the period; after m/s² over the frequency the next
    // dialogs show them, and the formats over periods only (no abscissa to
    // choose) leave the frequency for the next.
    void scelteRicordate() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraConRisposte f(QStringLiteral("spettro"));
        f.Aquila();
        QVERIFY(f.cartella.isValid());
        MessaggiRegistrati messaggi;
        DialogoVisto visto =
            EsportaPerDalMenu(*f.finestra, "CSV...", {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Down});
        QCOMPARE(visto.unita, QStringLiteral("g"));
        QCOMPARE(visto.sceltaAscissa, QStringLiteral("Periodo T [s]"));
        QTRY_VERIFY(LeggiFile(f.risposte.percorso).startsWith("f_Hz,Sd_m/s2\r\n"));
        // Midas and Robot read periods only: no abscissa in their dialog, and
        // with the frequency chosen last their files are over periods.
        visto = EsportaPerDalMenu(*f.finestra, "Midas Gen / Civil...", {});
        QCOMPARE(visto.unita, QString::fromUtf8("m/s²"));
        QVERIFY(!visto.ascissa);
        QCOMPARE(visto.caselle, 2);
        QTRY_VERIFY(LeggiFile(f.risposte.percorso).contains("\n*X-AXIS, Period (sec)\n*Y-AXIS, Sd (m/s2)\n"));
        visto = EsportaPerDalMenu(*f.finestra, "Robot...", {});
        QVERIFY(!visto.ascissa);
        QCOMPARE(visto.caselle, 2);
        // 0,3006866 g times 9,80665 at T = 0.
        QTRY_VERIFY(LeggiFile(f.risposte.percorso).startsWith("0 2.94872"));
        visto = EsportaPerDalMenu(*f.finestra, "TSV...", {Qt::Key_Escape});
        QCOMPARE(visto.unita, QString::fromUtf8("m/s²"));
        QCOMPARE(visto.sceltaAscissa, QStringLiteral("Frequenza f [Hz]"));
        QTest::qWait(20);
        QCOMPARE(f.risposte.richieste.size(), 3);
        QCOMPARE(messaggi.ricevuti.size(), 0);
        FinestraConRisposte altra;
        altra.Aquila();
        visto = EsportaPerDalMenu(*altra.finestra, "TSV...", {Qt::Key_Escape});
        QCOMPARE(visto.unita, QStringLiteral("g"));
        QCOMPARE(visto.sceltaAscissa, QStringLiteral("Periodo T [s]"));
    }

    // The name typed decides the kind: "spettro.py" with the Tcl filter is
    // a Python script, "spettro.TCL" with the Python filter a Tcl script,
    // "grafico.svg" with the PNG filter an SVG picture.
    void tipoDalNome_data() {
        QTest::addColumn<bool>("sottomenu");
        QTest::addColumn<QByteArray>("voce");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QByteArray>("dentro");
        QTest::newRow("OpenSees, Tcl filter, .py name")
            << true << QByteArray("OpenSees (Tcl, Python)...") << "spettro.py" << 0
            << QByteArray("\nimport openseespy.opensees as ops\n");
        QTest::newRow("OpenSees, Python filter, .TCL name")
            << true << QByteArray("OpenSees (Tcl, Python)...") << "spettro.TCL" << 1
            << QByteArray("\nset g 9.80665\n");
        QTest::newRow("PNG filter, .svg name")
            << false << QByteArray(VoceEsportaGrafico) << "grafico.svg" << 0 << QByteArray("<svg");
    }
    void tipoDalNome() {
        QFETCH(bool, sottomenu);
        QFETCH(QByteArray, voce);
        QFETCH(QString, nome);
        QFETCH(int, filtro);
        QFETCH(QByteArray, dentro);
        FinestraConRisposte f(nome);
        f.Aquila();
        QVERIFY(f.cartella.isValid());
        f.risposte.filtro = filtro;
        MessaggiRegistrati messaggi;
        if (sottomenu) {
            EsportaPerDalMenu(*f.finestra, voce.constData(), {});
        } else {
            Scegli(MenuAperto(f.finestra->Graph1()), voce.constData());
        }
        QTRY_COMPARE(f.risposte.richieste.size(), 1);
        QTRY_VERIFY(QFileInfo::exists(f.risposte.percorso));
        QCOMPARE(messaggi.ricevuti.size(), 0);
        const QByteArray file = LeggiFile(f.risposte.percorso);
        QVERIFY2(file.contains(dentro), file.left(300).constData());
    }

    // The chart as PNG, SVG or PDF by the dialog's filter; the clipboard
    // copies; the logarithmic axis.
    void graficoEAppunti() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraConRisposte f;
        f.Aquila();
        QVERIFY(f.cartella.isValid());
        const QList<QByteArray> inizi{"\x89PNG\r\n\x1a\n", "<?xml", "%PDF-"};
        for (int filtro = 0; filtro < 3; ++filtro) {
            f.risposte.percorso = f.cartella.filePath(QStringLiteral("grafico%1").arg(filtro));
            f.risposte.filtro = filtro;
            QMenu *menu = MenuAperto(f.finestra->Graph1());
            Scegli(menu, VoceEsportaGrafico);
            QTRY_VERIFY(LeggiFile(f.risposte.percorso).startsWith(inizi[filtro]));
        }
        QCOMPARE(f.risposte.richieste.first().filtri,
                 (QStringList{"Immagine PNG (*.png)", "Immagine SVG (*.svg)", "Documento PDF (*.pdf)"}));
        QGuiApplication::clipboard()->clear();
        QMenu *menu = MenuAperto(f.finestra->Graph1());
        Scegli(menu, VoceCopiaTabella);
        QTRY_COMPARE(
            QGuiApplication::clipboard()->text(),
            TestoAppuntiCurva(f.finestra->CurvaScelta(), f.finestra->Ambiente().Separatori().decimale));
        QVERIFY(
            QGuiApplication::clipboard()->text().startsWith(QStringLiteral("T [s]\tSd [g]\r\n0\t0,30068")));
        menu = MenuAperto(f.finestra->Graph1());
        Scegli(menu, VoceCopiaGrafico);
        QTRY_VERIFY(!QGuiApplication::clipboard()->image().isNull());
        menu = MenuAperto(f.finestra->Graph1());
        Scegli(menu, VoceAsseLogaritmico);
        Diagramma &grafico = *f.finestra->Graph1();
        QVERIFY(grafico.AsseX().logaritmico);
        // From 0,01 s, at decades with 2 and 5 between; every state's curve
        // starts at the left edge, on the branch below TB.
        QCOMPARE(grafico.Scale().x.minimo, 0.01);
        QCOMPARE(Prove::Testi(grafico.TaccheX()),
                 (QStringList{"0,01", "0,02", "0,05", "0,1", "0,2", "0,5", "1", "2"}));
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(grafico.LineaDisegnata(c).first().x(), grafico.AreaDati().left());
        }
    }

    // "Salva sito..." and "Apri sito..." through the real menus: the file a
    // second window opens gives it every input bit for bit and the same
    // results; a damaged file is refused with its line and leaves the window
    // as it was.
    void salvaEApriSito() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraConRisposte f(QStringLiteral("scuola.sito"));
        QVERIFY(f.esposta);
        f.Aquila();
        Digita(Controllo<QLineEdit>(*f.finestra, "txtNome"), QStringLiteral("Scuola media"));
        Digita(Controllo<QLineEdit>(*f.finestra, "txtQ"), QStringLiteral("3,9"));
        Digita(Controllo<QLineEdit>(*f.finestra, "txtVN"), QStringLiteral("75,5"));
        QTRY_VERIFY(f.finestra->Calcolo().has_value());
        MessaggiRegistrati messaggi;
        Scegli(MenuAperto(f.finestra->Graph1()), "Salva sito...");
        QTRY_VERIFY(LeggiFile(f.risposte.percorso).startsWith("versione = 1\n"));
        QCOMPARE(f.risposte.richieste.last().nomeFile, QStringLiteral("Scuola media.sito"));
        QCOMPARE(messaggi.ricevuti.size(), 0);

        FinestraConRisposte altra;
        altra.risposte.percorso = f.risposte.percorso;
        QVERIFY(!altra.finestra->Calcolo().has_value());
        Scegli(MenuAperto(altra.finestra->Graph1()), "Apri sito...");
        QTRY_VERIFY(altra.finestra->Calcolo().has_value());
        QCOMPARE(altra.risposte.richieste.last().tipo, TipoDialogo::Apri);
        QCOMPARE(altra.finestra->SitoCorrente().value(), f.finestra->SitoCorrente().value());
        const auto agSlv = [](const frmSito &w) {
            return w.Calcolo()->Stato(Ntc::StatoLimite::SLV).parametri.valori.ag;
        };
        QCOMPARE(agSlv(*altra.finestra), agSlv(*f.finestra));
        QCOMPARE(Controllo<QLineEdit>(*altra.finestra, "txtQ")->text(), QStringLiteral("3,9"));
        QCOMPARE(messaggi.ricevuti.size(), 0);

        const QString guasto = f.cartella.filePath(QStringLiteral("guasto.sito"));
        QFile file(guasto);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(LeggiFile(f.risposte.percorso).replace("suolo = B", "suolo = F"));
        file.close();
        FinestraConRisposte terza;
        terza.risposte.percorso = guasto;
        Scegli(MenuAperto(terza.finestra->Graph1()), "Apri sito...");
        QTRY_COMPARE(messaggi.ricevuti.size(), 1);
        QVERIFY(messaggi.ricevuti.first().testo.contains(QStringLiteral("Riga ")));
        QVERIFY(Controllo<QLineEdit>(*terza.finestra, "txtLatitudine")->text().isEmpty());
        QVERIFY(!terza.finestra->Calcolo().has_value());
    }

    // "Periodi propri..." of the site window: the chosen state's elastic and
    // design ordinates at the structure's periods; on L'Aquila's SLV plateau
    // (soil B, q 1,5) Sd is the published 0,4738 g.
    void periodiPropri() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraConRisposte f;
        f.Aquila();
        QTRY_VERIFY(f.finestra->Calcolo().has_value());
        Scegli(MenuAperto(f.finestra->Graph1()), VocePeriodiPropri);
        frmPeriodi *periodi = nullptr;
        QTRY_VERIFY((periodi = f.finestra->findChild<frmPeriodi *>(QStringLiteral("frmPeriodi"))) != nullptr);
        auto *testo = periodi->findChild<QPlainTextEdit *>(QStringLiteral("txtPeriodi"));
        testo->setFocus();
        QTest::keyClicks(testo, QStringLiteral("0,3"));
        QTRY_COMPARE(periodi->Ordinate().periodi.size(), std::size_t(1));
        QCOMPARE(periodi->Ordinate().nomi, (QStringList{QStringLiteral("Se"), QStringLiteral("Sd")}));
        QVERIFY(std::fabs(periodi->Ordinate().valori[0][1] - 0.4738) <= 0.0015);
        QVERIFY(periodi->Ordinate().valori[0][0] > periodi->Ordinate().valori[0][1]);
    }

    // The map's menu, opened with a right click on it: the map as PNG, SVG
    // (titled as the map) or PDF through the chart's export path, and on
    // the clipboard.
    void mappa() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraConRisposte f;
        f.Aquila();
        QVERIFY(f.cartella.isValid());
        Diagramma *mappa = f.finestra->GraficoMappa();
        QTRY_VERIFY(mappa->NumeroCurve() > 0);
        QMenu *menu = MenuAperto(mappa);
        QCOMPARE(menu->objectName(), QStringLiteral("MenuMappaSito"));
        QCOMPARE(Testi(menu), (QStringList{"Copia mappa", "Esporta mappa...", "Stampa mappa...", "-",
                                           "Esporta relazione PDF..."}));
        menu->close();
        const QList<QByteArray> inizi{"\x89PNG\r\n\x1a\n", "<?xml", "%PDF-"};
        for (int filtro = 0; filtro < 3; ++filtro) {
            f.risposte.percorso = f.cartella.filePath(QStringLiteral("mappa%1").arg(filtro));
            f.risposte.filtro = filtro;
            Scegli(MenuAperto(mappa), "Esporta mappa...");
            QTRY_VERIFY(LeggiFile(f.risposte.percorso).startsWith(inizi[filtro]));
        }
        QCOMPARE(f.risposte.richieste.first().nomeFile,
                 QStringLiteral("Mappa-NTC2018-SLV-Sd-42,3499-13,3995.png"));
        const QByteArray svg = LeggiFile(f.cartella.filePath(QStringLiteral("mappa1")));
        QVERIFY(svg.contains("<title>Mappa - NTC 2018 SLV Sd"));
        QVERIFY(svg.contains("Mappa del comune di L&apos;Aquila (AQ)") ||
                svg.contains("Mappa del comune di L'Aquila (AQ)"));
        QGuiApplication::clipboard()->clear();
        Scegli(MenuAperto(mappa), "Copia mappa");
        QTRY_VERIFY(!QGuiApplication::clipboard()->image().isNull());
    }

    // "Stampa grafico..." and "Stampa mappa..." from their charts' menus: one
    // printer dialog, the page printed with what the chart shows, and the
    // window goes on answering afterwards.
    void stampa_data() {
        QTest::addColumn<bool>("mappa");
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("testo");
        QTest::newRow("chart") << false << QString::fromUtf8(VoceStampaGrafico) << "Stampa grafico"
                               << "SLV";
        QTest::newRow("map") << true << "Stampa mappa..."
                             << "Stampa grafico"
                             << "Aquila";
    }
    void stampa() {
        QFETCH(bool, mappa);
        QFETCH(QString, voce);
        QFETCH(QString, titolo);
        QFETCH(QString, testo);
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraConRisposte f;
        f.Aquila();
        QVERIFY(f.cartella.isValid());
        QPrinter &stampante = f.finestra->Dialogo().Stampante();
        stampante.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = f.cartella.filePath(QStringLiteral("stampa.pdf"));
        stampante.setOutputFileName(pdf);
        Diagramma *grafico = mappa ? f.finestra->GraficoMappa() : f.finestra->Graph1();
        QTRY_VERIFY(grafico->NumeroCurve() > 0);
        MessaggiRegistrati messaggi;
        Scegli(MenuAperto(grafico), voce.toUtf8().constData());
        QTRY_VERIFY(LeggiFile(pdf).startsWith("%PDF-"));
        QCOMPARE(f.risposte.richieste.size(), 1);
        QCOMPARE(f.risposte.richieste.first().tipo, TipoDialogo::Stampante);
        QCOMPARE(f.risposte.richieste.first().titolo, titolo);
        QVERIFY(messaggi.ricevuti.isEmpty());
        QVERIFY2(PdfInTesto(pdf).contains(testo), qPrintable(PdfInTesto(pdf)));
        // Still the same window, still computing.
        QMenu *menu = MenuAperto(grafico);
        QVERIFY(menu != nullptr);
        menu->close();
        QTest::qWait(50);
        QVERIFY(f.finestra->isVisible());
    }

    // The report: a PDF with the traceability a checker needs.
    void relazione() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraConRisposte f(QStringLiteral("relazione.pdf"));
        f.Aquila();
        QVERIFY(f.cartella.isValid());
        MessaggiRegistrati messaggi;
        QMenu *menu = MenuAperto(f.finestra->GridParametri()->viewport());
        Scegli(menu, VoceEsportaRelazione);
        QTRY_VERIFY(LeggiFile(f.risposte.percorso).startsWith("%PDF-"));
        QCOMPARE(messaggi.ricevuti.size(), 0);
        QCOMPARE(f.risposte.richieste.first().titolo, QStringLiteral("Esporta relazione PDF"));
        const QString testo = PdfInTesto(f.risposte.percorso).simplified();
        for (const QString &atteso :
             {QStringLiteral("Azione sismica NTC 2018"), QStringLiteral("Brivona 1.0.0"),
              QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
              QString::fromUtf8("WGS84: 42,349900° N, 13,399500° E"), QStringLiteral("ED50: "),
              QStringLiteral("Punti del reticolo usati"), QStringLiteral("26305"), QStringLiteral("26527"),
              QStringLiteral("Codice ISTAT: 066049, codice catastale A345"),
              // "Confini" with the font's fi ligature in the PDF's text.
              QStringLiteral("comunali: ISTAT, elaborazione openpolis (CC BY 4.0)"),
              QString::fromUtf8("Mappa del comune di L'Aquila (AQ)"),
              QStringLiteral("Parametri degli stati limite"),
              QStringLiteral("SLV, TR = 475 anni (tabulati 201 - 475)"), QStringLiteral("0,2607"),
              QStringLiteral("Regole applicate"), QStringLiteral("GeographicLib"), QStringLiteral("Avvisi"),
              QStringLiteral("Tabella dei valori"), QStringLiteral("0,3007")}) {
            QVERIFY2(testo.contains(atteso), qPrintable(atteso));
        }
    }

    // Refusals: no calculation yet (every export disabled, the view's
    // toggle not), a refused input for the report, a file that cannot be
    // written.
    void rifiuti() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraConRisposte f(QStringLiteral("manca/spettro.csv"));
        QVERIFY(f.cartella.isValid());
        MessaggiRegistrati messaggi;
        QMenu *menu = MenuAperto(f.finestra->Graph1());
        for (QAction *voce : menu->actions()) {
            if (!voce->isSeparator()) {
                // Without a site only the view's toggle and "Apri sito..."
                // stay enabled.
                QVERIFY2(voce->isEnabled() ==
                             (voce->isCheckable() || voce->text() == QLatin1String("Apri sito...")),
                         qPrintable(voce->text()));
            }
        }
        QVERIFY(Azione(menu, VoceAsseLogaritmico)->isEnabled());
        ChiudiMenuAperto();
        QVERIFY(messaggi.ricevuti.isEmpty());
        QVERIFY(f.risposte.richieste.isEmpty());

        f.Aquila();
        menu = MenuAperto(f.finestra->Graph1());
        Scegli(menu, VoceEsportaCsv);
        QTRY_COMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti[0].icona, IconaMessaggio::Errore);
        QVERIFY(!messaggi.ricevuti[0].testo.isEmpty());
        QVERIFY(!QFileInfo::exists(f.risposte.percorso));

        Digita(Controllo<QLineEdit>(*f.finestra, "txtVN"), QStringLiteral("0"));
        menu = MenuAperto(f.finestra->Graph1());
        Scegli(menu, VoceEsportaRelazione);
        QTRY_COMPARE(messaggi.ricevuti.size(), 2);
        QCOMPARE(messaggi.ricevuti[1].testo,
                 QStringLiteral("La vita nominale VN deve essere un numero di anni maggiore di zero."));
        QCOMPARE(f.risposte.richieste.size(), 1);
    }
};

QTEST_MAIN(TestEsportaSito)
#include "tst_esportasito.moc"
