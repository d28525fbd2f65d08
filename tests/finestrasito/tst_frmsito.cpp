// The site window as a user meets it: nothing read until the coordinates
// are typed, the four limit states and the grid points on screen, a soil
// change, the refusals with their boxes, the SLD cap, islands, the chart
// with its legend and the value under the pointer, the period entry.
#include "finestraprova.h"
#include "finestrasito/modellotabella.h"
#include "grafico/diagramma.h"
#include "numtext/formato.h"
#include "sito/coordinate.h"
#include "sito/testintc.h"
#include "support/menucontestuale.h"
#include "support/messaggiregistrati.h"
#include "support/regionalifissate.h"
#include "vista/vistafinestra.h"

#include <QAbstractItemView>
#include <QApplication>

#include <QCheckBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>

using namespace Brivona;
using namespace Brivona::Prove;

namespace {

// Reads what the model gives for display, so the tests compare rounding, decimal comma and leading
// space as the user sees them. A cell outside the model gives an empty string.
QString Cella(QTableView *vista, int riga, int colonna) {
    return vista->model()->index(riga, colonna).data().toString();
}

// Horizontal headers hold the quantities and their units; in the parameter table the vertical ones
// hold the names of the limit states.
QString Intestazione(QTableView *vista, int sezione, Qt::Orientation orientamento = Qt::Horizontal) {
    return vista->model()->headerData(sezione, orientamento).toString();
}

// The completion list as shown: its texts, in order.
QStringList VociElenco(QAbstractItemView *elenco) {
    QStringList voci;
    for (int r = 0; r < elenco->model()->rowCount(); ++r) {
        voci << elenco->model()->index(r, 0).data().toString();
    }
    return voci;
}

QStringList Avvisi(const frmSito &f) {
    QStringList testi;
    auto *lista = Controllo<QListWidget>(f, "lstAvvisi");
    for (int i = 0; i < lista->count(); ++i) {
        testi << lista->item(i)->text();
    }
    return testi;
}

} // namespace

class TestFrmSito : public QObject {
    Q_OBJECT

private slots:
    // Opening the window reads nothing; one coordinate is not a site; the
    // second keystroke that completes the site computes all four states.
    void nienteFinoAlleCoordinate() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        QVERIFY(f.esposta);
        QVERIFY(!f.archivio.Letto());
        QVERIFY(!f.comuni.Letto());
        QVERIFY(!f.finestra->Calcolo());
        QCOMPARE(Controllo<QLabel>(*f.finestra, "lblStato")->text(),
                 QStringLiteral("Inserire la latitudine e la longitudine del sito."));
        Digita(Controllo<QLineEdit>(*f.finestra, "txtLatitudine"), QStringLiteral("42,3499"));
        QVERIFY(!f.archivio.Letto());
        QCOMPARE(Controllo<QLabel>(*f.finestra, "lblStato")->text(), QString::fromUtf8(MsgLongitudine));
        Digita(Controllo<QLineEdit>(*f.finestra, "txtLongitudine"), QStringLiteral("13,3995"));
        QVERIFY(f.archivio.Letto());
        QVERIFY(f.finestra->Calcolo().has_value());
        QCOMPARE(f.finestra->Calcolo()->dati.sito.coordinate.latitudine, 42.3499);
        QCOMPARE(f.finestra->Calcolo()->dati.sito.coordinate.longitudine, 13.3995);
    }

    // A window handed its own regional characters writes its tables and
    // labels with them, whatever the program's settings.
    void separatoriDellAmbiente() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        AmbienteFinestra ambiente;
        ambiente.separatori = Fonte(QStringLiteral("en_US"));
        FinestraSito f({QStringLiteral(BRIVONA_NTC_DATI)}, {QStringLiteral(BRIVONA_COMUNI_DATI)}, ambiente);
        Digita(Controllo<QLineEdit>(*f.finestra, "txtLatitudine"), QStringLiteral("42.3499"));
        Digita(Controllo<QLineEdit>(*f.finestra, "txtLongitudine"), QStringLiteral("13.3995"));
        Scegli(Controllo<QComboBox>(*f.finestra, "cboSuolo"), 1);
        QVERIFY(f.finestra->Calcolo().has_value());
        auto *parametri = f.finestra->GridParametri();
        QCOMPARE(Cella(parametri, 2, 3), QStringLiteral("0.2607"));
        QCOMPARE(Cella(parametri, 2, 6), QStringLiteral("1.154"));
        QVERIFY2(Controllo<QLabel>(*f.finestra, "lblAltroDatum")
                     ->text()
                     .startsWith(QStringLiteral("WGS84: 42.349900\u00B0 N, 13.399500\u00B0 E")),
                 qPrintable(Controllo<QLabel>(*f.finestra, "lblAltroDatum")->text()));
    }

    // L'Aquila, soil B: the four states' parameters, the cell's four points
    // with their distances, both datums.
    void parametriEPunti() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        f.Aquila();
        auto *parametri = f.finestra->GridParametri();
        QCOMPARE(parametri->model()->rowCount(), 4);
        QCOMPARE(Intestazione(parametri, 0, Qt::Vertical), QStringLiteral("SLO"));
        QCOMPARE(Intestazione(parametri, 3, Qt::Vertical), QStringLiteral("SLC"));
        QStringList colonne;
        for (int c = 0; c < parametri->model()->columnCount(); ++c) {
            colonne << Intestazione(parametri, c);
        }
        QCOMPARE(colonne, (QStringList{"PVR", "TR [anni]", "TR tabulati", "ag [g]", "F0", "Tc* [s]", "Ss",
                                       "Cc", "St", "S", "TB [s]", "TC [s]", "TD [s]"}));
        // SLV: ag 0,261, F0 2,36, Tc* 0,347, Ss 1,154 as published.
        QCOMPARE(Cella(parametri, 2, 1), QStringLiteral("475")); // -50 / ln(0,9) = 474,56 years
        QCOMPARE(Cella(parametri, 2, 3), QStringLiteral("0,2607"));
        QCOMPARE(Cella(parametri, 2, 4), QStringLiteral("2,364"));
        QCOMPARE(Cella(parametri, 2, 5), QStringLiteral("0,346"));
        QCOMPARE(Cella(parametri, 2, 6), QStringLiteral("1,154"));
        auto *punti = Controllo<QTableView>(*f.finestra, "GridPunti");
        QCOMPARE(punti->model()->rowCount(), 4);
        QStringList id;
        for (int r = 0; r < 4; ++r) {
            id << Cella(punti, r, 0);
        }
        QCOMPARE(id, (QStringList{"26305", "26306", "26528", "26527"}));
        QCOMPARE(Cella(punti, 2, 3), NumeroFisso(f.finestra->Calcolo()->posizione.nodi[2].distanza, 1,
                                                 f.finestra->Ambiente().Separatori().decimale));
        QCOMPARE(
            Controllo<QLabel>(*f.finestra, "lblFonte")->text(),
            QStringLiteral("Pericolosità: reticolo di riferimento, Allegato B al D.M. 14/01/2008, Tabella 1; "
                           "maglia di 4 punti."));
        QCOMPARE(Controllo<QLabel>(*f.finestra, "lblAltroDatum")->text(),
                 QString::fromUtf8("WGS84: 42,349900° N, 13,399500° E\nED50: 42,350873° N, 13,400412° E"));
    }

    // Choosing soil C with the keyboard changes Ss and Cc of every state.
    void cambioSuolo() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        f.Aquila();
        auto *parametri = f.finestra->GridParametri();
        QCOMPARE(Cella(parametri, 2, 6), QStringLiteral("1,154"));
        QCOMPARE(Cella(parametri, 2, 7), QStringLiteral("1,360"));
        // The list runs A, B, C, so index 2 is soil C; the site starts on B.
        Scegli(Controllo<QComboBox>(*f.finestra, "cboSuolo"), 2);
        QCOMPARE(f.finestra->Calcolo()->dati.condizioni.suolo, Ntc::CategoriaSuolo::C);
        // Ss = 1,70 - 0,60 F0 ag, Cc = 1,05 Tc*^-0,33.
        const Ntc::ParametriSpettro &slv = f.finestra->Calcolo()->Stato(Ntc::StatoLimite::SLV).spettro;
        // With F0 2.364 and ag 0.2607 this is 1.70 - 0.3698 = 1.330, the figure in the cell below.
        // The inputs are taken from the result itself, so the check concerns the formula and not
        // the hazard values.
        QCOMPARE(slv.Ss, 1.70 - 0.60 * slv.sito.F0 * slv.sito.ag);
        QCOMPARE(Cella(parametri, 2, 6), QStringLiteral("1,330"));
        QCOMPARE(Cella(parametri, 2, 7), QStringLiteral("1,490"));
        // S is Ss times St, and St is 1 on the flat category T1, so S must follow Ss to the same
        // figure.
        QCOMPARE(Cella(parametri, 2, 9), QStringLiteral("1,330"));
    }

    // A coordinate out of range: the message, the box selected, and no
    // result of the previous site left on screen (nor in the exports); the
    // site typed again gives them back.
    void coordinataRifiutata_data() {
        QTest::addColumn<QString>("casella");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("giusto");
        QTest::newRow("latitude") << "txtLatitudine"
                                  << "95" << QString::fromUtf8(MsgLatitudine) << "42,3499";
        QTest::newRow("longitude") << "txtLongitudine"
                                   << "200" << QString::fromUtf8(MsgLongitudine) << "13,3995";
    }
    void coordinataRifiutata() {
        QFETCH(QString, casella);
        QFETCH(QString, testo);
        QFETCH(QString, messaggio);
        QFETCH(QString, giusto);
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        f.Aquila();
        const QString primaParametri = Cella(f.finestra->GridParametri(), 2, 3);
        QCOMPARE(primaParametri, QStringLiteral("0,2607"));
        MessaggiRegistrati messaggi;
        auto *box = Controllo<QLineEdit>(*f.finestra, casella.toLatin1().constData());
        Digita(box, testo);
        QVERIFY(messaggi.ricevuti.isEmpty()); // typing alone shows no box
        QCOMPARE(Controllo<QLabel>(*f.finestra, "lblStato")->text(), messaggio);
        QVERIFY(!f.finestra->Calcolo());
        QCOMPARE(Cella(f.finestra->GridParametri(), 2, 3), QString());
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti[0].titolo, QStringLiteral("Brivona"));
        QCOMPARE(messaggi.ricevuti[0].testo, messaggio);
        QCOMPARE(messaggi.ricevuti[0].icona, IconaMessaggio::Avviso);
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), testo);
        // The Calcola button says the same.
        QTest::mouseClick(Controllo<QPushButton>(*f.finestra, "cmdCalcola"), Qt::LeftButton);
        QCOMPARE(messaggi.ricevuti.size(), 2);
        QCOMPARE(messaggi.ricevuti[1].testo, messaggio);
        Digita(box, giusto);
        QCOMPARE(Cella(f.finestra->GridParametri(), 2, 3), primaParametri);
    }

    // Every number box refuses what it cannot take with its own message, on
    // Enter: the focus back in the box with the text selected, the window as
    // it was before the refused keystroke.
    void caselleRifiutate_data() {
        QTest::addColumn<QString>("casella");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("VN not a number")
            << "txtVN"
            << "cinquanta"
            << QStringLiteral("La vita nominale VN deve essere un numero di anni maggiore di zero.");
        QTest::newRow("VN zero")
            << "txtVN"
            << "0" << QStringLiteral("La vita nominale VN deve essere un numero di anni maggiore di zero.");
        QTest::newRow("negative damping")
            << "txtSmorzamento"
            << "-1"
            << QString::fromUtf8("Lo smorzamento ξ deve essere un numero non negativo (in percentuale).");
        QTest::newRow("q zero") << "txtQ"
                                << "0"
                                << QStringLiteral(
                                       "Il fattore di struttura q deve essere un numero maggiore di zero.");
        QTest::newRow("qv empty")
            << "txtQV"
            << ""
            << QStringLiteral("Il fattore di struttura verticale qv deve essere un numero maggiore di zero.");
        QTest::newRow("half an interval")
            << "txtIntervalli"
            << "2,5" << QStringLiteral("Il numero di intervalli deve essere un numero intero da 1 a 32763.");
        QTest::newRow("too many intervals")
            << "txtIntervalli"
            << "40000"
            << QStringLiteral("Il numero di intervalli deve essere un numero intero da 1 a 32763.");
    }
    void caselleRifiutate() {
        QFETCH(QString, casella);
        QFETCH(QString, testo);
        QFETCH(QString, messaggio);
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        f.Aquila();
        // Each keystroke computes what it can: the window is compared with
        // what it showed before the last one.
        auto *box = Controllo<QLineEdit>(*f.finestra, casella.toLatin1().constData());
        if (!testo.isEmpty()) {
            Digita(box, testo.chopped(1));
        }
        QVERIFY(f.finestra->Calcolo().has_value());
        const DatiSito prima = f.finestra->Calcolo()->dati;
        QStringList celle;
        for (int c = 0; c < f.finestra->GridParametri()->model()->columnCount(); ++c) {
            celle << Cella(f.finestra->GridParametri(), 2, c);
        }
        const int punti = f.finestra->Graph1()->CurvaNumero(2).Punti().size();
        MessaggiRegistrati messaggi;
        if (testo.isEmpty()) {
            Digita(box, testo);
        } else {
            QTest::keyClicks(box, testo.right(1));
        }
        QCOMPARE(box->text(), testo);
        QVERIFY(messaggi.ricevuti.isEmpty());
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti[0].testo, messaggio);
        QCOMPARE(messaggi.ricevuti[0].icona, IconaMessaggio::Avviso);
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), testo);
        const DatiSito &dopo = f.finestra->Calcolo()->dati;
        QCOMPARE(dopo.sito.coordinate.longitudine, prima.sito.coordinate.longitudine);
        QCOMPARE(dopo.VN, prima.VN);
        QCOMPARE(dopo.condizioni.smorzamento, prima.condizioni.smorzamento);
        QCOMPARE(dopo.q, prima.q);
        QCOMPARE(dopo.qVerticale, prima.qVerticale);
        QCOMPARE(dopo.intervalli, prima.intervalli);
        QStringList ancora;
        for (int c = 0; c < f.finestra->GridParametri()->model()->columnCount(); ++c) {
            ancora << Cella(f.finestra->GridParametri(), 2, c);
        }
        QCOMPARE(ancora, celle);
        QCOMPARE(f.finestra->Graph1()->CurvaNumero(2).Punti().size(), punti);
    }

    // Degrees, minutes and seconds give the same site.
    void gradiPrimiSecondi() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        Digita(Controllo<QLineEdit>(*f.finestra, "txtLatitudine"), QString::fromUtf8("42°20'59,64\" N"));
        Digita(Controllo<QLineEdit>(*f.finestra, "txtLongitudine"), QStringLiteral("13 23 58.2 E"));
        QVERIFY(f.finestra->Calcolo().has_value());
        // The sum of the three parts need not be the same double as the decimal literal, hence a
        // tolerance, tiny as it is.
        QVERIFY(std::fabs(f.finestra->Calcolo()->dati.sito.coordinate.latitudine - 42.3499) < 1e-12);
        QVERIFY(std::fabs(f.finestra->Calcolo()->dati.sito.coordinate.longitudine - 13.3995) < 1e-12);
    }

    // Coordinates taken from an older report, in ED50 on request: the
    // official spreadsheet's values at that site (SLV with the VN that gives
    // TR 475 years; relative tolerance 1e-4, the spreadsheet's distances
    // differ from the geodesics by up to 1.5e-5); the same numbers read as
    // WGS84 are another place, about 130 m away.
    void datumED50() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        // The datum and VN are set before the coordinates, so the first calculation of this window
        // already has all it needs: 50.04583 / -ln(0.9) is about 475 years.
        Scegli(Controllo<QComboBox>(*f.finestra, "cboDatum"), 1);
        Digita(Controllo<QLineEdit>(*f.finestra, "txtVN"), QStringLiteral("50,04583"));
        Digita(Controllo<QLineEdit>(*f.finestra, "txtLatitudine"), QStringLiteral("44,22468"));
        Digita(Controllo<QLineEdit>(*f.finestra, "txtLongitudine"), QStringLiteral("7,149379"));
        QVERIFY(f.finestra->Calcolo().has_value());
        QCOMPARE(f.finestra->Calcolo()->dati.sito.datum, Ntc::Datum::ED50);
        const Ntc::ParametriSpettro &slv = f.finestra->Calcolo()->Stato(Ntc::StatoLimite::SLV).spettro;
        // The tolerance is relative, here about 0.000014 g. The message prints twelve digits,
        // enough to see by how much a failure misses.
        QVERIFY2(std::fabs(slv.sito.ag - 0.1367679651) <= 1e-4 * 0.1367679651,
                 qPrintable(QString::number(slv.sito.ag, 'g', 12)));
        QVERIFY(std::fabs(slv.sito.F0 - 2.471732532) <= 1e-4 * 2.471732532);
        QVERIFY(std::fabs(slv.sito.TcStar - 0.2851735648) <= 1e-4 * 0.2851735648);
        QVERIFY(Controllo<QLabel>(*f.finestra, "lblAltroDatum")
                    ->text()
                    .contains(QString::fromUtf8("ED50: 44,224680° N, 7,149379° E")));
        QStringList id;
        auto *punti = Controllo<QTableView>(*f.finestra, "GridPunti");
        for (int r = 0; r < punti->model()->rowCount(); ++r) {
            id << Cella(punti, r, 0);
        }
        QCOMPARE(id, (QStringList{"17114", "17115", "17337", "17336"}));
        // The value is copied because slv refers into the calculation that the change of datum
        // replaces.
        const double ed50 = slv.sito.ag;
        Scegli(Controllo<QComboBox>(*f.finestra, "cboDatum"), 0);
        QCOMPARE(f.finestra->Calcolo()->dati.sito.datum, Ntc::Datum::WGS84);
        // Only a difference is asked for: the same digits in the other datum name another point,
        // so ag cannot stay the same if the choice is honoured.
        QVERIFY(f.finestra->Calcolo()->Stato(Ntc::StatoLimite::SLV).spettro.sito.ag != ed50);
    }

    // q for SLD above 1,5: used as 1,5, shown beside the box and among the
    // warnings; q for SLV is not touched. A q of zero is refused with the
    // box's own message.
    void limiteQSLD() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        f.Aquila();
        auto *qSLD = Controllo<QLineEdit>(*f.finestra, "txtQSLD");
        QCOMPARE(Controllo<QLabel>(*f.finestra, "lblQSLD")->text(), QString());
        Digita(qSLD, QStringLiteral("2"));
        Digita(Controllo<QLineEdit>(*f.finestra, "txtQ"), QStringLiteral("3,9"));
        QCOMPARE(Controllo<QLabel>(*f.finestra, "lblQSLD")->text(),
                 QStringLiteral("usato 1,5, il massimo per SLD"));
        QVERIFY(
            Avvisi(*f.finestra).contains(QStringLiteral("SLD: q = 2 ridotto a 1,5, il massimo per SLD.")));
        QCOMPARE(*f.finestra->Calcolo()->Stato(Ntc::StatoLimite::SLD).progetto.q, 1.5);
        QCOMPARE(*f.finestra->Calcolo()->Stato(Ntc::StatoLimite::SLV).progetto.q, 3.9);
        auto *schede = Controllo<QTabWidget>(*f.finestra, "tabSchede");
        // The three warnings, and the spread of ag over L'Aquila (8,9 %).
        QCOMPARE(schede->tabText(3), QStringLiteral("Avvisi (4)"));

        MessaggiRegistrati messaggi;
        Digita(qSLD, QStringLiteral("0"));
        QTest::keyClick(qSLD, Qt::Key_Return);
        QCOMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti[0].testo,
                 QStringLiteral("Il fattore di struttura q per SLD deve essere un numero maggiore di zero."));
        QCOMPARE(QApplication::focusWidget(), qSLD);
        QCOMPARE(*f.finestra->Calcolo()->Stato(Ntc::StatoLimite::SLD).progetto.q, 1.5);
    }

    // Cagliari typed as coordinates: the island is found by the outline
    // that holds the site, and its group gives the values; a group chosen
    // that disagrees is refused with the group that applies, and no result
    // stays.
    void isole() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        MessaggiRegistrati messaggi;
        Digita(Controllo<QLineEdit>(*f.finestra, "txtLatitudine"), QStringLiteral("39,2238"));
        auto *longitudine = Controllo<QLineEdit>(*f.finestra, "txtLongitudine");
        Digita(longitudine, QStringLiteral("9,1217"));
        QTest::keyClick(longitudine, Qt::Key_Return);
        QCOMPARE(messaggi.ricevuti.size(), 0);
        QVERIFY(f.finestra->Calcolo().has_value());
        QCOMPARE(Controllo<QLabel>(*f.finestra, "lblFonte")->text(),
                 QStringLiteral("Pericolosità: Allegato B al D.M. 14/01/2008, Tabella 2, gruppo 1."));
        QCOMPARE(Controllo<QLabel>(*f.finestra, "lblIsole")->text(),
                 QStringLiteral("Il sito è nel comune di Cagliari (CA), su un'isola del gruppo 1 della "
                                "Tabella 2: si usano i valori del gruppo."));
        QCOMPARE(Controllo<QLineEdit>(*f.finestra, "txtComune")->text(), QStringLiteral("Cagliari (CA)"));
        QCOMPARE(Controllo<QTableView>(*f.finestra, "GridPunti")->model()->rowCount(), 0);

        auto *isole = Controllo<QComboBox>(*f.finestra, "cboIsole");
        Scegli(isole, 2);
        QTest::keyClick(longitudine, Qt::Key_Return);
        QCOMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti[0].testo,
                 QStringLiteral("Il sito è nel comune di Cagliari (CA), su un'isola del gruppo 1 della "
                                "Tabella 2, non del gruppo 2."));
        QCOMPARE(QApplication::focusWidget(), isole);
        QVERIFY(!f.finestra->Calcolo());
        // The group that applies, chosen, is a check that passes.
        Scegli(isole, 1);
        QVERIFY(f.finestra->Calcola());
        QCOMPARE(f.finestra->Calcolo()->posizione.gruppoIsole, 1);
    }

    // A point east of Ustica, at sea and outside the grid, is refused with
    // the nearest comune (6,1 km from Ustica's coast, measured on the
    // outline); no result stays.
    void inMare() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        f.Aquila();
        MessaggiRegistrati messaggi;
        auto *latitudine = Controllo<QLineEdit>(*f.finestra, "txtLatitudine");
        Digita(latitudine, QStringLiteral("38,75"));
        Digita(Controllo<QLineEdit>(*f.finestra, "txtLongitudine"), QStringLiteral("13,25"));
        QTest::keyClick(latitudine, Qt::Key_Return);
        QCOMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(
            messaggi.ricevuti[0].testo,
            QStringLiteral("Il sito è in mare, fuori dal reticolo di riferimento (Allegato B, Tabella 1), "
                           "a 6,1 km dal comune di Ustica (PA)."));
        QCOMPARE(QApplication::focusWidget(), latitudine);
        QVERIFY(!f.finestra->Calcolo());
    }

    // One curve per state chosen, with its legend; the component and the
    // kind of spectrum rename the axis and the curves.
    void grafico() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        f.Aquila();
        Diagramma *g = f.finestra->Graph1();
        // The legend can still be empty just after the input, so the test waits for it before
        // reading the entries.
        QTRY_VERIFY(!g->Legenda().isEmpty());
        QStringList legenda;
        for (const VoceLegendaDisegnata &v : g->Legenda()) {
            legenda << v.testo;
        }
        QCOMPARE(legenda, (QStringList{"SLO Sd", "SLD Sd", "SLV Sd", "SLC Sd"}));
        QCOMPARE(g->AsseY().titolo, QStringLiteral("Sd [g]"));
        // The SLV curve passes through the plateau 0,4738 g.
        const Curva &slv = g->CurvaNumero(2);
        double massimo = 0.0;
        for (const QPointF &p : slv.Punti()) {
            massimo = std::max(massimo, p.y());
        }
        // The highest sample must lie between 0.4723 and 0.4753 g, which leaves room for the
        // rounding of the published figure. The curve is read before the choices below change the
        // chart.
        QVERIFY(std::fabs(massimo - 0.4738) < 0.0015);
        // Removing SLO must take its entry out of the legend and leave the other three in order.
        // Entry 1 in both lists then turns Sd into Sve.
        QTest::mouseClick(Controllo<QCheckBox>(*f.finestra, "chkSLO"), Qt::LeftButton);
        Scegli(Controllo<QComboBox>(*f.finestra, "cboComponente"), 1);
        Scegli(Controllo<QComboBox>(*f.finestra, "cboSpettro"), 1);
        legenda.clear();
        for (const VoceLegendaDisegnata &v : g->Legenda()) {
            legenda << v.testo;
        }
        QCOMPARE(legenda, (QStringList{"SLD Sve", "SLV Sve", "SLC Sve"}));
        QCOMPARE(g->AsseY().titolo, QStringLiteral("Sve [g]"));
        QCOMPARE(g->AsseX().titolo, QStringLiteral("T [s]"));
    }

    // Over the data the tooltip gives the ordinates at the period under the
    // pointer; elsewhere it says what the right click offers.
    void suggerimento() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        f.Aquila();
        Diagramma *g = f.finestra->Graph1();
        // Until the data area has a size there is no scale to turn a period into a pixel.
        QTRY_VERIFY(!g->AreaDati().isEmpty());
        const QPoint sopra = g->InPixel(QPointF(1.0, 0.1)).toPoint();
        const std::optional<double> T = f.finestra->PeriodoInPunto(sopra);
        QVERIFY(T.has_value());
        // The point at 1 s is rounded to a whole pixel, so the way back gives a period close to 1
        // and not exactly 1.
        QVERIFY(std::fabs(*T - 1.0) < 0.02);
        // The help event is sent directly, which shows the tooltip without depending on the
        // pointer's real position or on the hover delay.
        QHelpEvent evento(QEvent::ToolTip, sopra, g->mapToGlobal(sopra));
        QApplication::sendEvent(g, &evento);
        QTRY_VERIFY(QToolTip::isVisible());
        // Compared at *T, the period of the pixel, since the text at exactly 1 s could differ in
        // its last digits. For the same reason the next check stops at "0,22".
        QCOMPARE(QToolTip::text(), f.finestra->TestoAlPeriodo(*T));
        QVERIFY(QToolTip::text().startsWith(QStringLiteral("T = ")));
        QVERIFY(QToolTip::text().contains(QStringLiteral("; SLV Sd = 0,22")));
        QCOMPARE(
            f.finestra->TestoAlPeriodo(1.0),
            QStringLiteral("T = 1,00 s: SLO Sd = 0,08828 g; SLD Sd = 0,07745 g; SLV Sd = 0,2232 g; SLC Sd = "
                           "0,2826 g"));
        QToolTip::hideText();
        // Qt hides a tooltip with a short delay. Without this wait the later isVisible() check
        // could pass on the old one.
        QTRY_VERIFY(!QToolTip::isVisible());
        // Two pixels from the corner lie in the margin of the chart, where there is no period to
        // report.
        const QPoint fuori(2, 2);
        QVERIFY(!f.finestra->PeriodoInPunto(fuori));
        QHelpEvent altrove(QEvent::ToolTip, fuori, g->mapToGlobal(fuori));
        QApplication::sendEvent(g, &altrove);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().startsWith(QStringLiteral("Clic destro: esportazioni")));
        QToolTip::hideText();
    }

    // The period entry gives Se and Sd of every state at T.
    void periodo() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        f.Aquila();
        auto *tabella = Controllo<QTableView>(*f.finestra, "GridPeriodo");
        QCOMPARE(tabella->model()->rowCount(), 4);
        // Before anything is typed the table already stands at 1 s. The SLV figure matches the
        // tooltip's: 0.4738 times TC 0.4711, divided by 1 s, is 0.2232.
        QCOMPARE(Cella(tabella, 2, 1), QStringLiteral(" 0,2232")); // SLV Sd(1 s)
        Digita(Controllo<QLineEdit>(*f.finestra, "txtT"), QStringLiteral("0,3"));
        QCOMPARE(Intestazione(tabella, 0), QStringLiteral("Se [g]"));
        // At 0.3 s, between TB 0.157 and TC 0.471, both spectra are on their plateau and differ by
        // q alone: 0.7107 / 1.5 = 0.4738.
        QCOMPARE(Cella(tabella, 2, 0), QStringLiteral(" 0,7107")); // SLV plateau, elastic
        QCOMPARE(Cella(tabella, 2, 1), QStringLiteral(" 0,4738"));
        Digita(Controllo<QLineEdit>(*f.finestra, "txtT"), QStringLiteral("5"));
        // A period the table cannot serve empties it, so figures of the previous period never
        // stand beside the new one.
        QCOMPARE(tabella->model()->rowCount(), 0);
    }

    // The value table: the chosen state's curve on its grid with TB, TC, TD.
    void valori() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        f.Aquila();
        QTableView *valori = f.finestra->GridValori();
        // 20 intervals give 21 points, and TB, TC and TD add three more: 24 rows.
        QCOMPARE(valori->model()->rowCount(), 24);
        QCOMPARE(Intestazione(valori, 1), QStringLiteral("Sd [g]"));
        // The ordinate at period 0, S times ag: 1.154 times 0.2607 is about 0.301. The exported
        // file holds the same value as 0.3006866.
        QCOMPARE(Cella(valori, 0, 1), QStringLiteral(" 0,3007"));
        Scegli(Controllo<QComboBox>(*f.finestra, "cboStato"), 0);
        QCOMPARE(f.finestra->Scelta().stato, Ntc::StatoLimite::SLO);
        QCOMPARE(Cella(valori, 0, 1), QStringLiteral(" 0,09472"));
        Digita(Controllo<QLineEdit>(*f.finestra, "txtIntervalli"), QStringLiteral("100"));
        // The same count with 100 intervals: 101 points and the three corner periods.
        QCOMPARE(valori->model()->rowCount(), 104);
    }

    // Without the tables: their message, once asked for with Enter.
    void senzaDati() {
        QTemporaryDir vuota;
        QVERIFY(vuota.isValid());
        // The list given here replaces the usual search folders with one that exists and is empty,
        // so the search fails for want of the file and not of the folder.
        FinestraSito f({vuota.path()});
        MessaggiRegistrati messaggi;
        Digita(Controllo<QLineEdit>(*f.finestra, "txtLatitudine"), QStringLiteral("42.3499"));
        auto *longitudine = Controllo<QLineEdit>(*f.finestra, "txtLongitudine");
        Digita(longitudine, QStringLiteral("13.3995"));
        QTest::keyClick(longitudine, Qt::Key_Return);
        QCOMPARE(messaggi.ricevuti.size(), 1);
        // The message names the folder searched, so the user can see where the tables were
        // expected.
        QCOMPARE(messaggi.ricevuti[0].testo,
                 QStringLiteral("I dati di pericolosità sismica (reticolo.csv) non si "
                                "trovano in nessuna delle cartelle: ") +
                     vuota.path() + QLatin1Char('.'));
        QVERIFY(!f.finestra->Calcolo());
    }

    // "ariano" typed in the comune box opens the list; Ariano Irpino chosen
    // in it with the arrow keys and Enter fills the coordinates with its
    // reference point (the row 064005 of the shipped comuni.tsv: the seat
    // from GeoNames at 41,160240 N 15,106250 E) and the name box, and
    // computes; the results name the comune, its code and the point, and
    // the spread of SLV ag over its territory holds the site's value.
    void comuneDallElenco() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        MessaggiRegistrati messaggi;
        auto *comune = Controllo<QLineEdit>(*f.finestra, "txtComune");
        comune->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(comune, QStringLiteral("ariano"));
        QAbstractItemView *elenco = nullptr;
        QTRY_VERIFY((elenco = qobject_cast<QAbstractItemView *>(QApplication::activePopupWidget())) !=
                    nullptr);
        const QStringList voci = VociElenco(elenco);
        // The names that start with the text first, then those that hold it.
        QCOMPARE(voci.mid(0, 2), (QStringList{"Ariano Irpino (AV)", "Ariano nel Polesine (RO)"}));
        QVERIFY(voci.contains(QStringLiteral("Mariano Comense (CO)")));
        QVERIFY(!f.finestra->Calcolo());
        QTest::keyClick(elenco, Qt::Key_Down);
        QCOMPARE(elenco->currentIndex().data().toString(), QStringLiteral("Ariano Irpino (AV)"));
        QTest::keyClick(elenco, Qt::Key_Return);
        QTRY_VERIFY(!elenco->isVisible());

        QCOMPARE(Controllo<QLineEdit>(*f.finestra, "txtLatitudine")->text(), QStringLiteral("41,160240"));
        QCOMPARE(Controllo<QLineEdit>(*f.finestra, "txtLongitudine")->text(), QStringLiteral("15,106250"));
        QCOMPARE(Controllo<QComboBox>(*f.finestra, "cboDatum")->currentIndex(), 0);
        QCOMPARE(Controllo<QLineEdit>(*f.finestra, "txtNome")->text(), QStringLiteral("Ariano Irpino (AV)"));
        QCOMPARE(comune->text(), QStringLiteral("Ariano Irpino (AV)"));
        QVERIFY(f.finestra->Calcolo().has_value());
        QCOMPARE(f.finestra->Calcolo()->dati.sito.coordinate.latitudine, 41.16024);
        QCOMPARE(f.finestra->Calcolo()->dati.sito.coordinate.longitudine, 15.10625);
        QCOMPARE(messaggi.ricevuti.size(), 0);
        const QStringList righe =
            Controllo<QLabel>(*f.finestra, "lblComune")->text().split(QLatin1Char('\n'));
        QVERIFY(righe.size() >= 3);
        QCOMPARE(righe[0], QStringLiteral("Comune: Ariano Irpino (AV), Campania - codice ISTAT 064005"));
        QCOMPARE(righe[1],
                 QStringLiteral("Punto: punto di riferimento del comune, sede comunale (GeoNames)"));
        QVERIFY2(righe[2].startsWith(QStringLiteral("ag SLV sul territorio: da ")), qPrintable(righe[2]));
        QVERIFY(
            f.finestra->Vista().titolo.startsWith(QStringLiteral("Ariano Irpino (AV) - NTC 2018 SLV Sd")));
        const std::optional<Comuni::Dispersione> &d = f.finestra->DispersioneDelComune();
        QVERIFY(d.has_value());
        const double ag = f.finestra->Calcolo()->Stato(Ntc::StatoLimite::SLV).parametri.valori.ag;
        QVERIFY(d->minimo.valori.ag <= ag + 1e-9 && ag <= d->massimo.valori.ag + 1e-9);
    }

    // A text that names no comune, or several, is refused with Enter (the
    // list closed with Escape) and the window computes nothing.
    void comuneRifiutato_data() {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("two comuni")
            << "castro"
            << QStringLiteral("«castro» corrisponde a 2 comuni: Castro (BG), Castro (LE). Sceglierne uno "
                              "dall'elenco, o indicare la provincia o il codice ISTAT.");
        QTest::newRow("none") << "zzqq" << QStringLiteral("Nessun comune corrisponde a «zzqq».");
    }
    void comuneRifiutato() {
        QFETCH(QString, testo);
        QFETCH(QString, messaggio);
        FinestraSito f;
        MessaggiRegistrati messaggi;
        auto *comune = Controllo<QLineEdit>(*f.finestra, "txtComune");
        comune->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(comune, testo);
        if (QWidget *elenco = QApplication::activePopupWidget()) {
            QTest::keyClick(elenco, Qt::Key_Escape);
        }
        QTest::keyClick(comune, Qt::Key_Return);
        QCOMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti[0].testo, messaggio);
        QCOMPARE(QApplication::focusWidget(), comune);
        QVERIFY(!f.finestra->Calcolo());
    }

    // A click on the map moves the site there and computes: the boxes
    // follow, to within a pixel of the point clicked; the map draws the
    // site where the boxes say, and still in L'Aquila, now as typed
    // coordinates.
    void clicSullaMappa() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        f.Aquila();
        Diagramma *mappa = f.finestra->GraficoMappa();
        QTRY_VERIFY(mappa->NumeroCurve() > 0);
        const QRectF area = mappa->AreaDati();
        const QPointF dove = mappa->InPixel(QPointF(13.45, 42.38));
        QVERIFY(area.contains(dove));
        const ScaleAssi &s = mappa->DisposizioneSchermo().scale;
        const double pixelLon = (s.x.massimo - s.x.minimo) / area.width();
        const double pixelLat = (s.y.massimo - s.y.minimo) / area.height();
        QTest::mouseClick(mappa, Qt::LeftButton, Qt::NoModifier, dove.toPoint());

        const auto lat = LeggiAngolo(Controllo<QLineEdit>(*f.finestra, "txtLatitudine")->text(),
                                     TipoAngolo::Latitudine, f.finestra->Ambiente().Separatori());
        const auto lon = LeggiAngolo(Controllo<QLineEdit>(*f.finestra, "txtLongitudine")->text(),
                                     TipoAngolo::Longitudine, f.finestra->Ambiente().Separatori());
        QVERIFY(lat && lon);
        QVERIFY2(std::fabs(*lat - 42.38) <= pixelLat, qPrintable(QString::number(*lat, 'f', 6)));
        QVERIFY2(std::fabs(*lon - 13.45) <= pixelLon, qPrintable(QString::number(*lon, 'f', 6)));
        const Ntc::Coordinate &c = f.finestra->Calcolo()->dati.sito.coordinate;
        QCOMPARE(c.latitudine, *lat);
        QCOMPARE(c.longitudine, *lon);
        int sito = -1;
        for (int i = 0; i < mappa->NumeroCurve(); ++i) {
            if (mappa->CurvaNumero(i).nome == QStringLiteral("Sito")) {
                sito = i;
            }
        }
        QVERIFY(sito >= 0);
        const QList<QPointF> disegnato = mappa->MarcatoriDisegnati(sito);
        QCOMPARE(disegnato.size(), 1);
        const QPointF atteso = mappa->InPixel(QPointF(*lon, *lat));
        QVERIFY(std::hypot(disegnato[0].x() - atteso.x(), disegnato[0].y() - atteso.y()) < 1.0);
        QCOMPARE(Controllo<QLineEdit>(*f.finestra, "txtComune")->text(), QStringLiteral("L'Aquila (AQ)"));
        QVERIFY(Controllo<QLabel>(*f.finestra, "lblComune")
                    ->text()
                    .contains(QStringLiteral("Punto: coordinate indicate; punto di riferimento del comune: "
                                             "sede comunale (GeoNames)")));
    }

    // What the map says it drew at L'Aquila: in words the comune, the site
    // and the cell's four nodes (those of the grid points' table); the cell's
    // vertices where those nodes lie; the colour scale of SLV ag, which a
    // change of the state to SLO moves to lower values.
    void mappaDisegnata() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        f.Aquila();
        Diagramma *mappa = f.finestra->GraficoMappa();
        QTRY_VERIFY(mappa->NumeroCurve() > 0);
        const QString descrizione = mappa->accessibleDescription();
        QVERIFY2(descrizione.startsWith(QStringLiteral(
                     "Mappa del comune di L'Aquila (AQ): sito lat 42,349900 lon 13,399500 (WGS84), nella "
                     "maglia dei nodi 26305, 26306, 26528, 26527 del reticolo; ")),
                 qPrintable(descrizione));
        int vertici = -1;
        for (int i = 0; i < mappa->NumeroCurve(); ++i) {
            if (mappa->CurvaNumero(i).aspetto.marcatore.forma == FormaMarcatore::Quadrato) {
                vertici = i;
            }
        }
        QVERIFY(vertici >= 0);
        const QList<QPointF> disegnati = mappa->MarcatoriDisegnati(vertici);
        QCOMPARE(disegnati.size(), 4);
        auto *punti = Controllo<QTableView>(*f.finestra, "GridPunti");
        for (int r = 0; r < 4; ++r) {
            // The table's ED50 coordinates, to WGS84 as the map is drawn.
            const auto latEd50 =
                LeggiAngolo(Cella(punti, r, 1), TipoAngolo::Latitudine, f.finestra->Ambiente().Separatori());
            const auto lonEd50 =
                LeggiAngolo(Cella(punti, r, 2), TipoAngolo::Longitudine, f.finestra->Ambiente().Separatori());
            QVERIFY(latEd50 && lonEd50);
            const Ntc::Coordinate w =
                Ntc::ConvertiDatum({*latEd50, *lonEd50}, Ntc::Datum::ED50, Ntc::Datum::WGS84);
            const QPointF p = mappa->InPixel(QPointF(w.longitudine, w.latitudine));
            QVERIFY(std::hypot(disegnati[r].x() - p.x(), disegnati[r].y() - p.y()) < 1.5);
        }
        const ScalaColoriDisegnata slv = mappa->ScalaColoriMostrata();
        QCOMPARE(slv.titolo, QStringLiteral("ag SLV [g]"));
        QCOMPARE(slv.classi.size(), 8);
        // Both ends of the eight classes are written (every limit, or every
        // k-th where the map is too low for all of them).
        QVERIFY(slv.limiti.size() >= 2 && 8 % (slv.limiti.size() - 1) == 0);
        // The site's SLV ag lies within the nodes' range around it.
        QVERIFY(slv.limiti.first().valore <= 0.2607 && 0.2607 <= slv.limiti.last().valore);
        Scegli(Controllo<QComboBox>(*f.finestra, "cboStato"), 0);
        const ScalaColoriDisegnata slo = mappa->ScalaColoriMostrata();
        QCOMPARE(slo.titolo, QStringLiteral("ag SLO [g]"));
        QVERIFY(slo.limiti.last().valore < slv.limiti.first().valore);
    }

    // The report of a site in a comune has the comune's section (codes,
    // point, spread, attributions) and the map, before the chart.
    void relazioneComune() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        f.Aquila();
        const Relazione r = f.finestra->Vista().relazione();
        QStringList titoli;
        for (const Relazione::Sezione &s : r.sezioni) {
            titoli << s.titolo;
        }
        const qsizetype comune = titoli.indexOf(QStringLiteral("Comune"));
        QVERIFY(comune >= 0);
        QCOMPARE(titoli.value(comune + 1), QStringLiteral("Mappa"));
        QCOMPARE(titoli.value(comune + 2), QStringLiteral("Grafico"));
        const QStringList &righe = r.sezioni[comune].righe;
        QCOMPARE(righe.value(0), QStringLiteral("Comune: L'Aquila (AQ), Abruzzo"));
        QCOMPARE(righe.value(1), QStringLiteral("Codice ISTAT: 066049, codice catastale A345"));
        QVERIFY(
            righe.value(2).startsWith(QStringLiteral("Punto del sito: coordinate indicate, lat 42,349900")));
        QVERIFY(righe.value(5).startsWith(QStringLiteral("  massimo: ag 0,2609 g")));
        QVERIFY(righe.value(6).contains(QStringLiteral("oltre il 5 %")));
        QCOMPARE(righe.last(), QStringLiteral("Confini comunali: ISTAT, elaborazione openpolis (CC BY 4.0). "
                                              "Località: GeoNames (CC BY 4.0)."));
        QVERIFY(r.sezioni[comune + 1].grafico.has_value());
    }

    // Without the comuni data the window computes from the coordinates as
    // before and says why the comune is missing.
    void senzaComuni() {
        QTemporaryDir vuota;
        QVERIFY(vuota.isValid());
        FinestraSito f({QStringLiteral(BRIVONA_NTC_DATI)}, {vuota.path()});
        f.Aquila();
        QVERIFY(f.finestra->Calcolo().has_value());
        QVERIFY(!f.finestra->ComuneDelSito());
        QVERIFY(!Controllo<QLabel>(*f.finestra, "lblComune")->text().isEmpty());
        QCOMPARE(Controllo<QLabel>(*f.finestra, "lblComune")->text(), f.comuni.Comuni().error().messaggio);
    }

    // Every input has a name for screen readers.
    void nomiAccessibili() {
        FinestraSito f;
        int ingressi = 0;
        // findChildren goes through all levels, so inputs inside tabs and group boxes are met as
        // well.
        for (QWidget *w : f.finestra->findChildren<QWidget *>()) {
            if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                qobject_cast<QCheckBox *>(w) || qobject_cast<QPushButton *>(w) ||
                qobject_cast<QTableView *>(w)) {
                // An editable combo box owns a line edit as a direct child. It is part of the same
                // input, so the name is asked of the combo alone.
                if (w->parent() && qobject_cast<QComboBox *>(w->parent())) {
                    continue; // a combo's own line edit
                }
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
                ++ingressi;
            }
        }
        // Guards the loop itself: if the search found nothing, no name would be checked and the
        // test would pass empty.
        QVERIFY(ingressi >= 25);
    }

    // An island group stands for a site outside the grid only: chosen for
    // Cagliari, it does not follow the site to L'Aquila, which takes the
    // grid (SLV ag 0,2607 g, not the group's 0,0500 g of Tabella 2 at TR 475
    // years), and the window says
    // so beside the box; back on the island the group applies again.
    void gruppoIsoleSoloFuoriReticolo() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        auto *latitudine = Controllo<QLineEdit>(*f.finestra, "txtLatitudine");
        auto *longitudine = Controllo<QLineEdit>(*f.finestra, "txtLongitudine");
        auto *nota = Controllo<QLabel>(*f.finestra, "lblIsole");
        Digita(latitudine, QStringLiteral("39,2238"));
        Digita(longitudine, QStringLiteral("9,1217"));
        Scegli(Controllo<QComboBox>(*f.finestra, "cboIsole"), 1);
        QVERIFY(f.finestra->Calcolo().has_value());
        QCOMPARE(f.finestra->Calcolo()->posizione.fonte, Ntc::Fonte::Tabella2);
        QCOMPARE(Cella(f.finestra->GridParametri(), 2, 3), QStringLiteral("0,0500"));
        QCOMPARE(nota->text(), QString());
        Digita(latitudine, QStringLiteral("42,3499"));
        Digita(longitudine, QStringLiteral("13,3995"));
        QVERIFY(f.finestra->Calcolo().has_value());
        QCOMPARE(f.finestra->Calcolo()->posizione.fonte, Ntc::Fonte::Reticolo);
        QCOMPARE(Cella(f.finestra->GridParametri(), 2, 3), QStringLiteral("0,2607"));
        QCOMPARE(Controllo<QTableView>(*f.finestra, "GridPunti")->model()->rowCount(), 4);
        QCOMPARE(nota->text(),
                 QStringLiteral(
                     "Il sito è nel reticolo: si usano i suoi valori, non quelli del gruppo di isole."));
        QVERIFY(!nota->visibleRegion().isEmpty());
        Digita(latitudine, QStringLiteral("39,2238"));
        Digita(longitudine, QStringLiteral("9,1217"));
        QCOMPARE(f.finestra->Calcolo()->posizione.fonte, Ntc::Fonte::Tabella2);
        QCOMPARE(nota->text(), QString());
    }

    // A site that stops being one (a point of the Tyrrhenian sea outside the
    // grid and every comune typed over L'Aquila): nothing of L'Aquila stays, not in the tables, the chart,
    // the datum line, the warnings nor the exports, whose entries are
    // disabled; the message says why.
    void risultatiDelSitoPrecedente() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        f.Aquila();
        QVERIFY(f.finestra->Graph1()->NumeroCurve() > 0);
        Digita(Controllo<QLineEdit>(*f.finestra, "txtLatitudine"), QStringLiteral("40,0"));
        Digita(Controllo<QLineEdit>(*f.finestra, "txtLongitudine"), QStringLiteral("11,5"));
        QVERIFY(!f.finestra->Calcolo());
        QVERIFY(Controllo<QLabel>(*f.finestra, "lblStato")
                    ->text()
                    .startsWith(QStringLiteral("Il sito non è in territorio italiano")));
        QCOMPARE(f.finestra->GridParametri()->model()->rowCount(), 0);
        QCOMPARE(f.finestra->GridValori()->model()->rowCount(), 0);
        QCOMPARE(Controllo<QTableView>(*f.finestra, "GridPunti")->model()->rowCount(), 0);
        QCOMPARE(Controllo<QTableView>(*f.finestra, "GridPeriodo")->model()->rowCount(), 0);
        QCOMPARE(f.finestra->Graph1()->NumeroCurve(), 0);
        QCOMPARE(Controllo<QLabel>(*f.finestra, "lblAltroDatum")->text(), QString());
        QCOMPARE(Controllo<QLabel>(*f.finestra, "lblFonte")->text(), QString());
        QCOMPARE(Avvisi(*f.finestra), QStringList());
        QMenu *menu = MenuAperto(f.finestra->Graph1());
        QStringList attive;
        for (QAction *voce : menu->actions()) {
            if (voce->isEnabled() && !voce->isSeparator() && !voce->isCheckable()) {
                attive << voce->text();
            }
        }
        ChiudiMenuAperto();
        // Nothing to export: a saved site can still be opened.
        QCOMPARE(attive, QStringList{QStringLiteral("Apri sito...")});
    }

    // The status line, and the refusal it holds, stay in sight at any window
    // size, the inputs scrolled as they may.
    void statoSempreVisibile_data() {
        QTest::addColumn<QSize>("dimensione");
        QTest::newRow("1024 x 700") << QSize(1024, 700);
        QTest::newRow("800 x 480") << QSize(800, 480);
        QTest::newRow("1180 x 760, the other tests' size") << QSize(1180, 760);
    }
    void statoSempreVisibile() {
        QFETCH(QSize, dimensione);
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        f.finestra->resize(dimensione);
        Digita(Controllo<QLineEdit>(*f.finestra, "txtLatitudine"), QStringLiteral("95"));
        QApplication::processEvents();
        auto *stato = Controllo<QLabel>(*f.finestra, "lblStato");
        QCOMPARE(stato->text(), QString::fromUtf8(MsgLatitudine));
        const QRect visibile = stato->visibleRegion().boundingRect();
        QVERIFY(!visibile.isEmpty());
        // The whole text, not a strip of it.
        QCOMPARE(visibile.height(), stato->height());
        QVERIFY(stato->height() >= stato->heightForWidth(stato->width()));
        const QRect inFinestra(stato->mapTo(f.finestra.get(), QPoint(0, 0)), stato->size());
        QVERIFY(f.finestra->rect().contains(inFinestra));
    }

    // A period beyond 4 s is refused like every other box: its message in
    // the status line while typing, in a box on Enter with the focus back;
    // a good period again puts the calculation's line back.
    void periodoOltreQuattro() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        f.Aquila();
        auto *stato = Controllo<QLabel>(*f.finestra, "lblStato");
        const QString calcolati = stato->text();
        QVERIFY(calcolati.startsWith(QStringLiteral("Calcolati i quattro stati limite.")));
        auto *periodo = Controllo<QLineEdit>(*f.finestra, "txtT");
        MessaggiRegistrati messaggi;
        Digita(periodo, QStringLiteral("4,5"));
        QCOMPARE(stato->text(), QStringLiteral("Il periodo deve essere un numero da 0 a 4 s."));
        QVERIFY(messaggi.ricevuti.isEmpty());
        QTest::keyClick(periodo, Qt::Key_Return);
        QCOMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti[0].testo, QStringLiteral("Il periodo deve essere un numero da 0 a 4 s."));
        QCOMPARE(messaggi.ricevuti[0].icona, IconaMessaggio::Avviso);
        QCOMPARE(QApplication::focusWidget(), periodo);
        QCOMPARE(periodo->selectedText(), QStringLiteral("4,5"));
        Digita(periodo, QStringLiteral("4"));
        QCOMPARE(stato->text(), calcolati);
        QCOMPARE(Controllo<QTableView>(*f.finestra, "GridPeriodo")->model()->rowCount(), 4);
        QTest::keyClick(periodo, Qt::Key_Return);
        QCOMPARE(messaggi.ricevuti.size(), 1);
    }

    // One shortcut letter per box: every mnemonic of the window's labels,
    // buttons and boxes is its own, and each label's leads to its box.
    void tastiUnici() {
        FinestraSito f;
        QMap<QString, QString> lettere;
        const auto aggiungi = [&lettere](const QString &testo) {
            const QKeySequence tasto = QKeySequence::mnemonic(testo);
            if (tasto.isEmpty()) {
                return;
            }
            const QString lettera = tasto.toString();
            QVERIFY2(!lettere.contains(lettera),
                     qPrintable(lettera + QStringLiteral(": ") + lettere.value(lettera) +
                                QStringLiteral(", ") + testo));
            lettere.insert(lettera, testo);
        };
        for (const QLabel *etichetta : f.finestra->findChildren<QLabel *>()) {
            if (!QKeySequence::mnemonic(etichetta->text()).isEmpty()) {
                QVERIFY2(etichetta->buddy() != nullptr, qPrintable(etichetta->text()));
            }
            aggiungi(etichetta->text());
        }
        for (const QAbstractButton *pulsante : f.finestra->findChildren<QAbstractButton *>()) {
            aggiungi(pulsante->text());
        }
        for (const QGroupBox *gruppo : f.finestra->findChildren<QGroupBox *>()) {
            aggiungi(gruppo->title());
        }
        QVERIFY(lettere.size() >= 18);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestFrmSito)
#include "tst_frmsito.moc"
