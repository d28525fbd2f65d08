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
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>

using namespace Brivona;
using namespace Brivona::Prove;

Q_DECLARE_METATYPE(Brivona::FormatoSito)

namespace {

// The site window whose save dialogs all answer with risposte: by default
// the file nome in a temporary folder.
struct FinestraConRisposte : FinestraSito {
    explicit FinestraConRisposte(const QString &nome = QString()) {
        if (!nome.isEmpty()) {
            risposte.percorso = cartella.filePath(nome);
        }
        finestra->Dialogo().ImpostaRisponditore(risposte.Risponditore());
    }
    QTemporaryDir cartella;
    Risposte risposte;
};

} // namespace

class TestEsportaSito : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0")); }
    void cleanup() { ChiudiMenuAperto(); }

    // The chart's menu, the submenu with one entry per format for other
    // programs and their options, and the tables' menu.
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
        QCOMPARE(
            Testi(sotto),
            (QStringList{"CSV...", "TSV...", "CSI (SAP2000, ETABS, CSiBridge)...", "Midas Gen / Civil...",
                         "OpenSees (Tcl)...", "OpenSees (Python)...", "Robot...", "Straus7...", "-",
                         QString::fromUtf8("Accelerazioni in m/s²"), "Frequenze invece dei periodi"}));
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

    // Each format through the real menus: the file holds the bytes of that
    // format for the window's curve, under the name the user chose.
    void formati_data() {
        QTest::addColumn<FormatoSito>("formato");
        QTest::addColumn<bool>("sottomenu");
        QTest::addColumn<QByteArray>("voce"); // UTF-8
        QTest::addColumn<QString>("nomeOfferto");
        QTest::addColumn<QByteArray>("inizio"); // the file's first bytes, where pinned
        // The ordinance window's layout, line 1 the curve's description.
        QTest::newRow("spectrum file")
            << FormatoSito::Testo << false << QByteArray(VoceEsportaFile)
            << "NTC2018-SLV-Sd-42,3499-13,3995.txt"
            << QByteArray(
                   "NTC 2018 SLV Sd di progetto orizzontale - lat 42,3499 lon 13,3995 WGS84 - suolo B T1 - "
                   "VN 50 classe II - q 1,5\r\n"
                   "Periodo       Sd\r\n"
                   "0             0.3006866\r\n"
                   "0.1570479     0.473784\r\n");
        QTest::newRow("CSV") << FormatoSito::Csv << false << QByteArray(VoceEsportaCsv)
                             << "NTC2018-SLV-Sd-42,3499-13,3995.csv" << QByteArray("T_s,Sd_g\r\n0,0.30068");
        for (const DescrizioneFormato &d : FormatiSito()) {
            if (d.formato != FormatoSito::Testo) {
                QTest::newRow(d.chiave)
                    << d.formato << true << QByteArray(d.voce)
                    << QStringLiteral("NTC2018-SLV-Sd-42,3499-13,3995.") + QLatin1String(d.estensione)
                    << QByteArray();
            }
        }
    }
    void formati() {
        QFETCH(FormatoSito, formato);
        QFETCH(bool, sottomenu);
        QFETCH(QByteArray, voce);
        QFETCH(QString, nomeOfferto);
        QFETCH(QByteArray, inizio);
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraConRisposte f(QStringLiteral("spettro"));
        f.Aquila();
        QVERIFY(f.cartella.isValid());
        MessaggiRegistrati messaggi;
        QMenu *menu = MenuAperto(f.finestra->Graph1());
        QMenu *dove = sottomenu ? Sottomenu(menu, VoceEsportaPer) : menu;
        QVERIFY(dove != nullptr);
        Scegli(dove, voce.constData());
        QTRY_COMPARE(f.risposte.richieste.size(), 1);
        QCOMPARE(messaggi.ricevuti.size(), 0);
        const RichiestaDialogo &r = f.risposte.richieste.first();
        QCOMPARE(r.nomeFile, nomeOfferto);
        QCOMPARE(r.filtri, DialogoComune::FiltriQt(QString::fromUtf8(Descrizione(formato).filtro)));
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

    // The submenu's options reach the files: m/s² and frequencies.
    void opzioniFile() {
        FinestraConRisposte f(QStringLiteral("spettro.csv"));
        f.Aquila();
        QVERIFY(f.cartella.isValid());
        for (const char *voce : {VoceMetriSecondo2, VoceFrequenze}) {
            QMenu *sotto = Sottomenu(MenuAperto(f.finestra->Graph1()), VoceEsportaPer);
            QVERIFY(sotto != nullptr);
            Scegli(sotto, voce);
            ChiudiMenuAperto();
        }
        QCOMPARE(f.finestra->OpzioniFile().unita, OpzioniSolutore::Unita::MetriSecondo2);
        QCOMPARE(f.finestra->OpzioniFile().ascissa, OpzioniSolutore::Ascissa::Frequenza);
        QMenu *sotto = Sottomenu(MenuAperto(f.finestra->Graph1()), VoceEsportaPer);
        QVERIFY(Azione(sotto, VoceMetriSecondo2)->isChecked());
        Scegli(sotto, "CSV...");
        QTRY_VERIFY(LeggiFile(f.risposte.percorso).startsWith("f_Hz,Sd_m/s2\r\n"));
    }

    // The name typed decides the kind: "spettro.py" from the Tcl entry is a
    // Python script, "grafico.svg" with the PNG filter an SVG picture.
    void tipoDalNome_data() {
        QTest::addColumn<bool>("sottomenu");
        QTest::addColumn<QByteArray>("voce");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("dentro");
        QTest::newRow("OpenSees Tcl entry, .py name")
            << true << QByteArray("OpenSees (Tcl)...") << "spettro.py"
            << QByteArray("\nimport openseespy.opensees as ops\n");
        QTest::newRow("OpenSees Python entry, .TCL name")
            << true << QByteArray("OpenSees (Python)...") << "spettro.TCL" << QByteArray("\nset g 9.80665\n");
        QTest::newRow("PNG filter, .svg name")
            << false << QByteArray(VoceEsportaGrafico) << "grafico.svg" << QByteArray("<svg");
    }
    void tipoDalNome() {
        QFETCH(bool, sottomenu);
        QFETCH(QByteArray, voce);
        QFETCH(QString, nome);
        QFETCH(QByteArray, dentro);
        FinestraConRisposte f(nome);
        f.Aquila();
        QVERIFY(f.cartella.isValid());
        MessaggiRegistrati messaggi;
        QMenu *menu = MenuAperto(f.finestra->Graph1());
        Scegli(sottomenu ? Sottomenu(menu, VoceEsportaPer) : menu, voce.constData());
        QTRY_COMPARE(f.risposte.richieste.size(), 1);
        QTRY_VERIFY(QFileInfo::exists(f.risposte.percorso));
        QCOMPARE(messaggi.ricevuti.size(), 0);
        const QByteArray file = LeggiFile(f.risposte.percorso);
        QVERIFY2(file.contains(dentro), file.left(300).constData());
    }

    // Midas and Robot read periods only: with "Frequenze invece dei
    // periodi" checked their entries say so, ask for no file and write none.
    void soloPeriodi_data() {
        QTest::addColumn<QByteArray>("voce");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("Midas") << QByteArray("Midas Gen / Civil...")
                               << "Midas legge gli spettri solo in funzione del periodo: la frequenza come "
                                  "ascissa non si usa con Midas.";
        QTest::newRow("Robot") << QByteArray("Robot...")
                               << "Robot legge gli spettri solo in funzione del periodo: la frequenza come "
                                  "ascissa non si usa con Robot.";
    }
    void soloPeriodi() {
        QFETCH(QByteArray, voce);
        QFETCH(QString, messaggio);
        FinestraConRisposte f(QStringLiteral("spettro.txt"));
        f.Aquila();
        QVERIFY(f.cartella.isValid());
        Scegli(Sottomenu(MenuAperto(f.finestra->Graph1()), VoceEsportaPer), VoceFrequenze);
        ChiudiMenuAperto();
        QCOMPARE(f.finestra->OpzioniFile().ascissa, OpzioniSolutore::Ascissa::Frequenza);
        MessaggiRegistrati messaggi;
        Scegli(Sottomenu(MenuAperto(f.finestra->Graph1()), VoceEsportaPer), voce.constData());
        QTRY_COMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti[0].testo, messaggio);
        QCOMPARE(messaggi.ricevuti[0].titolo, QStringLiteral("Brivona"));
        QVERIFY(f.risposte.richieste.isEmpty());
        QVERIFY(!QFileInfo::exists(f.risposte.percorso));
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
