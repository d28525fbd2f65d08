// The window "Accelerogrammi..." as a user meets it: opened from the context
// menu of the ordinance or site window, records added through the open
// dialog or dropped, the verdict read, the target window changed, the
// exports chosen in the window's own menus. The records are steps, whose
// pseudo-acceleration spectrum is known in closed form: a damped oscillator
// under a suddenly applied constant acceleration A overshoots to
// A (1 + exp(-pi xi / sqrt(1 - xi^2))) at every period.
#include "finestraaccelerogrammi/frmaccelerogrammi.h"
#include "finestraaccelerogrammi/menuaccelerogrammi.h"
#include "finestrasito/finestraprova.h"
#include "grafico/diagramma.h"
#include "support/cartella.h"
#include "support/finestradocumento.h"
#include "support/gradinopeer.h"
#include "support/menucontestuale.h"
#include "support/messaggiregistrati.h"
#include "support/pdfintesto.h"
#include "support/regionalifissate.h"
#include "vista/voci.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cmath>

using namespace Brivona;
using namespace Brivona::Prove;

using Rapporti = std::array<double, 3>;

namespace {

constexpr double Xi = 0.05;
// The ordinance's plateau of Se for soil A: ag S eta 2,5 at 5 %.
constexpr double PlateauZona1 = 0.35 * 2.5;
constexpr double PlateauZona2 = 0.25 * 2.5;

double Sovraelongazione() {
    return 1.0 + std::exp(-M_PI * Xi / std::sqrt(1.0 - Xi * Xi));
}

// Three steps whose spectra are r1, r2, r3 times the plateau.
QStringList TreGradini(const QString &cartella, const std::array<double, 3> &rapporti, double plateau) {
    QStringList file;
    for (int k = 0; k < 3; ++k) {
        file << ScriviGradino(cartella, QStringLiteral("gradino%1").arg(k + 1),
                              rapporti[std::size_t(k)] * plateau / Sovraelongazione());
    }
    return file;
}

// Answers the open dialog with the files and every save dialog with salva.
RisponditoreDialogo Risponditore(QStringList apri, QString salva = {}, int filtro = 0) {
    return [apri, salva, filtro](const RichiestaDialogo &richiesta) {
        RispostaDialogo r;
        r.confermato = true;
        if (richiesta.tipo == TipoDialogo::Apri) {
            r.percorso = apri.value(0);
            r.percorsi = apri;
        } else {
            r.percorso = salva;
            r.filtroScelto = filtro;
        }
        return r;
    };
}

frmAccelerogrammi *Apri(QWidget *grafico, QWidget &finestra) {
    Scegli(MenuAperto(grafico), VoceAccelerogrammi);
    frmAccelerogrammi *a = nullptr;
    [&] {
        QTRY_VERIFY((a = finestra.findChild<frmAccelerogrammi *>()) != nullptr);
    }();
    if (a) {
        [&] {
            QVERIFY(QTest::qWaitForWindowExposed(a));
        }();
    }
    return a;
}

void Digita(frmAccelerogrammi *a, const char *nome, const QString &testo) {
    Prove::Digita(Controllo<QLineEdit>(*a, nome), testo);
}

QByteArray Leggi(const QString &percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The range of the check on the plateau: 0,2 to 0,35 s.
void SulPlateau(frmAccelerogrammi *a) {
    Digita(a, "txtT1", QStringLiteral("0,2"));
    Digita(a, "txtT2", QStringLiteral("0,35"));
}

// "Aggiungi" clicked: true once the list has the rows.
[[nodiscard]] bool Aggiunte(frmAccelerogrammi *a, int righe) {
    QTest::mouseClick(Controllo<QPushButton>(*a, "cmdAggiungi"), Qt::LeftButton);
    [&] {
        QTRY_COMPARE(a->Elenco()->rowCount(), righe);
    }();
    return !QTest::currentTestFailed();
}

// The ordinance window in Italian, a folder for the records the test writes
// and the messages the windows show.
struct Ordinanza {
    QTemporaryDir cartella;
    MessaggiRegistrati messaggi;
    Finestra f{QStringLiteral("it_IT")};

    // Three steps whose spectra are the plateau.
    QStringList Gradini() { return TreGradini(cartella.path(), {1.0, 1.0, 1.0}, PlateauZona1); }
    // The records' window opened from the chart, the open dialog answered
    // with apri and every save dialog with salva.
    frmAccelerogrammi *ApriCon(QStringList apri, QString salva = {}, int filtro = 0) {
        f.finestra->Dialogo().ImpostaRisponditore(Risponditore(std::move(apri), std::move(salva), filtro));
        return Apri(f.finestra->Graph1(), *f.finestra);
    }
};

} // namespace

class TestFrmAccelerogrammi : public QObject {
    Q_OBJECT
private slots:
    void verdetto_data();
    void verdetto();
    void coppie();
    void segueLOrdinanza();
    void segueIlSito();
    void rifiuti();
    void passoTroppoLungo();
    void sceltaRifiutata_data();
    void sceltaRifiutata();
    void trascinati();
    void menuElencoEGrafici();
    void relazione();
    void esportazioni_data();
    void esportazioni();
    void generaArtificiali();
    void componenteVerticale();
    void cleanup() { ChiudiMenuAperto(); }
};

void TestFrmAccelerogrammi::verdetto_data() {
    QTest::addColumn<QStringList>("tipo"); // cboTipo's item
    QTest::addColumn<int>("scala");        // cboScala: 0 auto, 1 none
    QTest::addColumn<QString>("massimo");  // txtScalaMassima
    QTest::addColumn<Rapporti>("rapporti");
    QTest::addColumn<double>("rapportoMedio"); // the mean over the target, after scaling
    QTest::addColumn<double>("fattore");       // the first record's factor
    QTest::addColumn<bool>("compatibile");
    const QStringList nat{"naturali"}, sim{"simulate"};
    QTest::newRow("recorded, within the band")
        << nat << 1 << "4" << Rapporti{0.95, 1.0, 1.05} << 1.0 << 1.0 << true;
    QTest::newRow("recorded, under 0,9")
        << nat << 1 << "4" << Rapporti{0.8, 0.85, 0.9} << 0.85 << 1.0 << false;
    QTest::newRow("recorded, over 1,3")
        << nat << 1 << "4" << Rapporti{1.3, 1.35, 1.4} << 1.35 << 1.0 << false;
    QTest::newRow("simulated, 0,85 is within 0,8")
        << sim << 1 << "4" << Rapporti{0.8, 0.85, 0.9} << 0.85 << 1.0 << true;
    // Artificial histories within the band but 4 s long, under the 25 s
    // they need; and never scaled by the automatic factor.
    QTest::newRow("artificial, too short")
        << QStringList{"artificiali"} << 0 << "4" << Rapporti{0.95, 1.0, 1.05} << 1.0 << 1.0 << false;
    // Each record scaled to the target on its own: factor 1 / r.
    QTest::newRow("recorded, scaled up by 2")
        << nat << 0 << "4" << Rapporti{0.5, 0.5, 0.5} << 1.0 << 2.0 << true;
    QTest::newRow("recorded, factor cut to 1,5")
        << nat << 0 << "1,5" << Rapporti{0.5, 0.5, 0.5} << 0.75 << 1.5 << false;
}

// Three records added at once through the dialog; the range on the target's
// plateau (TB 0,15 s, TC 0,4 s for soil A), where Se is ag S 2,5.
void TestFrmAccelerogrammi::verdetto() {
    QFETCH(QStringList, tipo);
    QFETCH(int, scala);
    QFETCH(QString, massimo);
    QFETCH(Rapporti, rapporti);
    QFETCH(double, rapportoMedio);
    QFETCH(double, fattore);
    QFETCH(bool, compatibile);
    Ordinanza o;
    QVERIFY(o.f.esposta);
    frmAccelerogrammi *a = o.ApriCon(TreGradini(o.cartella.path(), rapporti, PlateauZona1));
    QVERIFY(a);
    Prove::Scegli(Controllo<QComboBox>(*a, "cboTipo"),
                  Controllo<QComboBox>(*a, "cboTipo")->findText(tipo[0]));
    Prove::Scegli(Controllo<QComboBox>(*a, "cboScala"), scala);
    Digita(a, "txtScalaMassima", massimo);
    SulPlateau(a);
    QVERIFY(Aggiunte(a, 3));
    QVERIFY(o.messaggi.ricevuti.isEmpty());

    // The list: the file, the station of the header, the step, the length,
    // the PGA, the factor.
    const double pga = rapporti[0] * PlateauZona1 / Sovraelongazione();
    QCOMPARE(a->Elenco()->item(0, 0)->text(), QStringLiteral("gradino1.at2"));
    QCOMPARE(a->Elenco()->item(0, 2)->text(), QStringLiteral("Stazione gradino1"));
    QCOMPARE(a->Elenco()->item(0, 3)->text(), QStringLiteral("0,005"));
    QCOMPARE(a->Elenco()->item(0, 4)->text(), QStringLiteral("3,995"));
    QCOMPARE(a->Elenco()->item(0, 5)->text(), QString::number(pga, 'g', 4).replace('.', ','));
    QVERIFY2(a->Elenco()->item(0, 6)->text().startsWith(QString::number(fattore).replace('.', ',')),
             qPrintable(a->Elenco()->item(0, 6)->text()));

    const auto &esito = a->Risultato().esito;
    QVERIFY(esito.has_value());
    QCOMPARE(esito->compatibile, compatibile);
    // The mean of three flat spectra is flat: the worst point is the mean
    // ratio, to the step's one-sample rise (well under 0,5 %).
    QVERIFY2(std::fabs(esito->righe[esito->peggioreSotto].rapporto / rapportoMedio - 1.0) < 5e-3,
             qPrintable(QString::number(esito->righe[esito->peggioreSotto].rapporto)));
    QVERIFY2(std::fabs(esito->righe[esito->peggioreSopra].rapporto / rapportoMedio - 1.0) < 5e-3,
             qPrintable(QString::number(esito->righe[esito->peggioreSopra].rapporto)));
    QCOMPARE(esito->righe.front().T, 0.2);
    const QString verdetto = Controllo<QLabel>(*a, "lblVerdetto")->text();
    QCOMPARE(verdetto.endsWith(QStringLiteral("Una storia artificiale dura meno di 25 s.")),
             tipo[0] == QLatin1String("artificiali"));
    QVERIFY2(
        verdetto.startsWith(compatibile ? QStringLiteral("Compatibile") : QStringLiteral("Non compatibile")),
        qPrintable(verdetto));
    // The chart: three thin spectra, the thick mean, the target, the band.
    const Diagramma *g = a->GraficoSpettri();
    QStringList nomi;
    for (int i = 0; i < g->NumeroCurve(); ++i) {
        nomi << g->CurvaNumero(i).nome;
    }
    QCOMPARE(nomi.mid(0, 5), (QStringList{"gradino1.at2", "gradino2.at2", "gradino3.at2", "Media", "Se"}));
    QVERIFY(g->CurvaNumero(3).aspetto.spessore > 2 * g->CurvaNumero(0).aspetto.spessore);
    QVERIFY(
        nomi.contains(QStringLiteral("Limite inferiore (") +
                      (tipo[0] == QLatin1String("simulate") ? QStringLiteral("0,8") : QStringLiteral("0,9")) +
                      QStringLiteral(" Se)")));
}

// Two records as the components of one history share one factor: the least
// squares of the log ratio over both, here exp((ln 2 + ln 1) / 2) = sqrt 2
// for components at 0,5 and 1 times the plateau; the count rule counts
// histories. An odd number of records is refused.
void TestFrmAccelerogrammi::coppie() {
    Ordinanza o;
    QVERIFY(o.f.esposta);
    QStringList file;
    for (int k = 0; k < 4; ++k) {
        file << ScriviGradino(o.cartella.path(), QStringLiteral("componente%1").arg(k + 1),
                              (k % 2 == 0 ? 0.5 : 1.0) * PlateauZona1 / Sovraelongazione());
    }
    frmAccelerogrammi *a = o.ApriCon(file.mid(0, 3));
    QVERIFY(a);
    SulPlateau(a);
    QTest::mouseClick(Controllo<QCheckBox>(*a, "chkCoppie"), Qt::LeftButton);
    QVERIFY(Aggiunte(a, 3));
    QCOMPARE(
        Controllo<QLabel>(*a, "lblVerdetto")->text(),
        QStringLiteral("Con le componenti a coppie le registrazioni vanno a due a due (le due componenti "
                       "orizzontali di ogni registrazione): qui sono 3."));
    QVERIFY(!a->Risultato().esito.has_value());

    o.f.finestra->Dialogo().ImpostaRisponditore(Risponditore(file.mid(3)));
    QVERIFY(Aggiunte(a, 4));
    const auto &esito = a->Risultato().esito;
    QVERIFY(esito.has_value());
    for (const double fattore : esito->fattori) {
        QVERIFY2(std::fabs(fattore / std::sqrt(2.0) - 1.0) < 5e-3, qPrintable(QString::number(fattore)));
    }
    QVERIFY(!esito->numeroSufficiente);
    QVERIFY(!esito->compatibile);
    QVERIFY(o.messaggi.ricevuti.isEmpty());
}

// The ordinance window's zone changed and computed again: the target follows,
// the ratio grows by 0,35 / 0,25.
void TestFrmAccelerogrammi::segueLOrdinanza() {
    Ordinanza o;
    QVERIFY(o.f.esposta);
    frmAccelerogrammi *a = o.ApriCon(o.Gradini());
    QVERIFY(a);
    Prove::Scegli(Controllo<QComboBox>(*a, "cboScala"), 1);
    SulPlateau(a);
    QVERIFY(Aggiunte(a, 3));
    QVERIFY(a->Risultato().esito->compatibile);

    QTest::mouseClick(Controllo<QRadioButton>(*o.f.finestra, "OptZona(1)"), Qt::LeftButton);
    QTest::mouseClick(Controllo<QPushButton>(*o.f.finestra, "cmdCalcola"), Qt::LeftButton);
    QTRY_VERIFY(!a->Risultato().esito->compatibile);
    const auto &esito = *a->Risultato().esito;
    QVERIFY(std::fabs(esito.righe.front().bersaglio / PlateauZona2 - 1.0) < 1e-6);
    QVERIFY(std::fabs(esito.righe[esito.peggioreSopra].rapporto / (PlateauZona1 / PlateauZona2) - 1.0) <
            5e-3);
    QVERIFY2(Controllo<QLabel>(*a, "lblVerdetto")->text().contains(QStringLiteral("sopra il massimo di 1,3")),
             qPrintable(Controllo<QLabel>(*a, "lblVerdetto")->text()));
}

// From the site window: L'Aquila, soil B. Its state for the table and the
// files moved from SLV to SLD: the target becomes SLD's (Se(0) = ag S) and
// the range from T = 1 s the serviceability one, 0,15-1,5 s.
void TestFrmAccelerogrammi::segueIlSito() {
    const RegionaliFissate regionali(QStringLiteral("it_IT"));
    QTemporaryDir cartella;
    MessaggiRegistrati messaggi;
    FinestraSito s;
    QVERIFY(s.esposta);
    s.Aquila();
    QTRY_VERIFY(s.finestra->Calcolo().has_value());
    s.finestra->Dialogo().ImpostaRisponditore(
        Risponditore(TreGradini(cartella.path(), {1.0, 1.0, 1.0}, PlateauZona1)));
    frmAccelerogrammi *a = Apri(s.finestra->Graph1(), *s.finestra);
    QVERIFY(a);
    QVERIFY(Aggiunte(a, 3));
    QCOMPARE(a->Risultato().intervallo.T2, 2.0);
    QVERIFY(a->Vista().titolo.contains(QStringLiteral("SLV")));

    Prove::Scegli(Controllo<QComboBox>(*s.finestra, "cboStato"), 1);
    QTRY_COMPARE(a->Risultato().intervallo.T2, 1.5);
    QCOMPARE(a->Risultato().intervallo.T1, 0.15);
    const auto &sld = s.finestra->Calcolo()->Stato(Ntc::StatoLimite::SLD).spettro;
    QVERIFY(std::fabs(a->Risultato().bersaglioGrafico.front() / (sld.sito.ag * sld.S) - 1.0) < 1e-12);
    QVERIFY(a->Vista().titolo.contains(QStringLiteral("SLD")));
    QVERIFY(messaggi.ricevuti.isEmpty());
}

// A refused file among good ones: its reader's message, the others added. A
// text file that does not say its unit or step: added once the window's
// boxes give them.
void TestFrmAccelerogrammi::rifiuti() {
    Ordinanza o;
    QVERIFY(o.f.esposta);
    const QString buono = ScriviGradino(o.cartella.path(), QStringLiteral("buono"), 0.3);
    const QString troncato = o.cartella.filePath(QStringLiteral("troncato.at2"));
    {
        QByteArray t = Leggi(buono);
        t.chop(40);
        QFile out(troncato);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(t);
    }
    const QString colonna = o.cartella.filePath(QStringLiteral("colonna.txt"));
    {
        QFile out(colonna);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("0\n0.1\n0.1\n0.1\n");
    }
    frmAccelerogrammi *a = o.ApriCon({troncato, buono, colonna});
    QVERIFY(a);
    QTest::mouseClick(Controllo<QPushButton>(*a, "cmdAggiungi"), Qt::LeftButton);
    QTRY_COMPARE(o.messaggi.ricevuti.size(), 1);
    QCOMPARE(a->Elenco()->rowCount(), 1);
    const QString testo = o.messaggi.ricevuti[0].testo;
    QVERIFY2(testo.startsWith(QStringLiteral("Registrazioni non aggiunte:\n'") + troncato),
             qPrintable(testo));
    QVERIFY2(
        testo.contains(QStringLiteral("(il passo e l'unità dei file di testo si indicano nella finestra)")),
        qPrintable(testo));
    QCOMPARE(o.messaggi.ricevuti[0].icona, IconaMessaggio::Avviso);
    // Fewer than three: no verdict of compatibility.
    QVERIFY(Controllo<QLabel>(*a, "lblVerdetto")->text().startsWith(QStringLiteral("Non compatibile")));

    o.f.finestra->Dialogo().ImpostaRisponditore(Risponditore({colonna}));
    Digita(a, "txtPasso", QStringLiteral("0,01"));
    Prove::Scegli(Controllo<QComboBox>(*a, "cboUnita"), 1);
    QVERIFY(Aggiunte(a, 2));
    QCOMPARE(a->Elenco()->item(1, 3)->text(), QStringLiteral("0,01"));
    QCOMPARE(a->Elenco()->item(1, 5)->text(), QStringLiteral("0,1"));
    QCOMPARE(o.messaggi.ricevuti.size(), 1);
}

// A record read whole whose step is too long for the periods the window
// computes: listed, and the verdict says why there is no check.
void TestFrmAccelerogrammi::passoTroppoLungo() {
    Ordinanza o;
    QVERIFY(o.f.esposta);
    const QString lungo = ScriviGradino(o.cartella.path(), QStringLiteral("lungo"), 0.3, 20, ".5000");
    frmAccelerogrammi *a = o.ApriCon({lungo});
    QVERIFY(a);
    QVERIFY(Aggiunte(a, 1));
    QVERIFY(o.messaggi.ricevuti.isEmpty());
    const QString verdetto = Controllo<QLabel>(*a, "lblVerdetto")->text();
    QVERIFY2(verdetto.startsWith(QLatin1Char('\'') + lungo + QStringLiteral("': il periodo ")),
             qPrintable(verdetto));
    QVERIFY2(verdetto.contains(QStringLiteral(" s è troppo corto per il passo 0.5 s: servirebbe un "
                                              "sovracampionamento di ")),
             qPrintable(verdetto));
}

void TestFrmAccelerogrammi::sceltaRifiutata_data() {
    QTest::addColumn<QString>("casella");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("scala");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("T zero") << "txtPeriodo"
                            << "0" << 0
                            << "Il periodo della struttura deve essere un numero maggiore di zero.";
    QTest::newRow("T not a number") << "txtPeriodo"
                                    << "1,2,3" << 0
                                    << "Il periodo della struttura deve essere un numero maggiore di zero.";
    QTest::newRow("T1 over T2") << "txtT1"
                                << "0,5" << 0
                                << "L'intervallo dei periodi deve essere T1,T2 con 0 < T1 < T2.";
    QTest::newRow("range past 4 s")
        << "txtPeriodo"
        << "2,5" << 0
        << "Con T = 2,5 s l'intervallo finirebbe a 5 s, oltre i 4 s dove lo spettro "
           "è definito.";
    QTest::newRow("maximum under 1") << "txtScalaMassima"
                                     << "0,5" << 0
                                     << "Il fattore di scala massimo deve essere un numero non minore di 1.";
    QTest::newRow("given factor zero")
        << "txtFattore"
        << "0" << 2 << "Il fattore di scala dato deve essere un numero maggiore di zero.";
}

// A refused choice takes the verdict's place; the records stay, and the
// check comes back with the choice put right.
void TestFrmAccelerogrammi::sceltaRifiutata() {
    QFETCH(QString, casella);
    QFETCH(QString, testo);
    QFETCH(int, scala);
    QFETCH(QString, messaggio);
    Ordinanza o;
    QVERIFY(o.f.esposta);
    frmAccelerogrammi *a = o.ApriCon(o.Gradini());
    QVERIFY(a);
    QVERIFY(Aggiunte(a, 3));
    Prove::Scegli(Controllo<QComboBox>(*a, "cboScala"), scala);
    if (casella == QLatin1String("txtT1")) {
        Digita(a, "txtT2", QStringLiteral("0,3"));
    }
    auto *box = Controllo<QLineEdit>(*a, casella.toLatin1().constData());
    const QString prima = box->text();
    Digita(a, casella.toLatin1().constData(), testo);
    QCOMPARE(Controllo<QLabel>(*a, "lblVerdetto")->text(), messaggio);
    QVERIFY(!a->Risultato().esito.has_value());
    QCOMPARE(a->Elenco()->rowCount(), 3);
    QVERIFY(o.messaggi.ricevuti.isEmpty());
    Digita(a, casella.toLatin1().constData(),
           casella == QLatin1String("txtT1") ? QStringLiteral("0,2") : prima);
    QVERIFY(a->Risultato().esito.has_value());
}

// Files dropped on the window are added as the dialog's are.
void TestFrmAccelerogrammi::trascinati() {
    Ordinanza o;
    QVERIFY(o.f.esposta);
    frmAccelerogrammi *a = Apri(o.f.finestra->Graph1(), *o.f.finestra);
    QVERIFY(a);
    SulPlateau(a);
    QMimeData dati;
    QList<QUrl> url;
    for (const QString &p : o.Gradini()) {
        url << QUrl::fromLocalFile(p);
    }
    dati.setUrls(url);
    const QPoint centro = a->rect().center();
    QDragEnterEvent entra(centro, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(a, &entra);
    QVERIFY(entra.isAccepted());
    QDropEvent lascia(centro, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(a, &lascia);
    QTRY_COMPARE(a->Elenco()->rowCount(), 3);
    QCOMPARE(a->Elenco()->item(2, 0)->text(), QStringLiteral("gradino3.at2"));
    QVERIFY(a->Risultato().esito->compatibile);
    QVERIFY(o.messaggi.ricevuti.isEmpty());
}

// The list's menu removes the chosen record; the spectra chart's copies the
// check's table for a spreadsheet (regional decimals), the time chart's its
// picture.
void TestFrmAccelerogrammi::menuElencoEGrafici() {
    Ordinanza o;
    QVERIFY(o.f.esposta);
    frmAccelerogrammi *a = o.ApriCon(o.Gradini());
    QVERIFY(a);
    SulPlateau(a);
    QVERIFY(Aggiunte(a, 3));
    a->Elenco()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(a->Elenco(), Qt::Key_Up);
    QCOMPARE(a->Scelta(), 1);
    QCOMPARE(a->GraficoStoria()->CurvaNumero(0).nome, QStringLiteral("gradino2.at2"));
    QMenu *elenco = MenuAperto(a->Elenco());
    QCOMPARE(elenco->objectName(), QStringLiteral("MenuRegistrazioni"));
    Scegli(elenco, VoceRimuoviRegistrazione);
    QTRY_COMPARE(a->Elenco()->rowCount(), 2);
    QCOMPARE(a->Elenco()->item(0, 0)->text(), QStringLiteral("gradino1.at2"));
    QCOMPARE(a->Elenco()->item(1, 0)->text(), QStringLiteral("gradino3.at2"));
    // Delete on the list removes the chosen one too.
    a->Elenco()->setFocus(Qt::OtherFocusReason);
    a->Elenco()->selectRow(0);
    QTest::keyClick(a->Elenco(), Qt::Key_Delete);
    QTRY_COMPARE(a->Elenco()->rowCount(), 1);
    QCOMPARE(a->Elenco()->item(0, 0)->text(), QStringLiteral("gradino3.at2"));

    QGuiApplication::clipboard()->clear();
    Scegli(MenuAperto(a->GraficoSpettri()), VoceCopiaTabella);
    const QString tabella = QGuiApplication::clipboard()->text();
    QVERIFY2(
        tabella.startsWith(QStringLiteral("T [s]\tSe [g]\tMedia [g]\tRapporto [-]\tMinimo [g]\tMassimo [g]\t"
                                          "gradino3 [g]\r\n0,2\t")),
        qPrintable(tabella.left(200)));
    QCOMPARE(tabella.count(QStringLiteral("\r\n")), qsizetype(a->Risultato().esito->righe.size() + 1));

    QMenu *storia = MenuAperto(a->GraficoStoria());
    QCOMPARE(storia->objectName(), QStringLiteral("MenuStoria"));
    Scegli(storia, VoceCopiaGrafico);
    QTRY_VERIFY(!QGuiApplication::clipboard()->image().isNull());
    QCOMPARE(QGuiApplication::clipboard()->image().size(),
             a->GraficoStoria()->size() * a->GraficoStoria()->devicePixelRatioF());
    QVERIFY(o.messaggi.ricevuti.isEmpty());
}

// The report as its reader sees it: the target, the records with their
// factors and their upsampling (a step of 0,01 s needs twice the samples
// under 0,2 s), the rule, the count rule and the verdict.
void TestFrmAccelerogrammi::relazione() {
    QTemporaryDir uscite;
    Ordinanza o;
    QVERIFY(o.f.esposta);
    QStringList file;
    for (int k = 0; k < 2; ++k) {
        file << ScriviGradino(o.cartella.path(), QStringLiteral("lento%1").arg(k + 1), 0.3, 400, ".0100");
    }
    // The third an ESM file of the same step, 0,3 g in cm/s².
    QByteArray esm = "EVENT_NAME: Prova\nEVENT_ID: IT-2000-0001\nNETWORK: XX\nSTATION_CODE: ABC\n"
                     "STATION_NAME: Stazione di prova\nNDATA: 400\nSAMPLING_INTERVAL_S: 0.010000\n"
                     "UNITS: cm/s^2\nUSER1:\n0\n";
    for (int i = 1; i < 400; ++i) {
        esm += "294.1995\n";
    }
    file << o.cartella.filePath(QStringLiteral("lento3.asc"));
    {
        QFile out(file.back());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(esm);
    }
    frmAccelerogrammi *a = o.ApriCon(file, uscite.filePath(QStringLiteral("r.pdf")));
    QVERIFY(a);
    QVERIFY(Aggiunte(a, 3));
    Scegli(MenuAperto(a->GraficoSpettri()), VoceEsportaRelazione);
    QTRY_VERIFY(QFile::exists(uscite.filePath(QStringLiteral("r.pdf"))));
    // The PDF's fonts join "fi" and "ff" in ligatures: compatibility
    // normalisation takes them apart.
    const QString testo = PdfInTesto(uscite.filePath(QStringLiteral("r.pdf")))
                              .normalized(QString::NormalizationForm_KC)
                              .simplified();
    QVERIFY(!testo.isEmpty());
    const auto &esito = *a->Risultato().esito;
    for (const QString &atteso :
         {QStringLiteral("Verifica di 3 storie naturali - Se elastico orizzontale dell'Ordinanza 3274"),
          QStringLiteral("Intervallo dei periodi: da 0,15 a 2 s"),
          QStringLiteral("Scala: automatica, massimo 4"), QStringLiteral("lento1.at2"),
          QStringLiteral("lento3.asc"),
          QStringLiteral("Registrazione 3 - EVENT_NAME: Prova; EVENT_ID: IT-2000-0001; NETWORK: XX; "
                         "STATION_CODE: ABC; STATION_NAME: Stazione di prova"),
          QStringLiteral(
              "Registrazione 1: sovracampionata fino a 2 volte per i periodi della verifica sotto 0,2 s "
              "(20 passi per periodo)."),
          QStringLiteral("Regola: ") + QString::fromStdString(esito.regola).simplified(),
          QStringLiteral("Numero: ") + QString::fromStdString(esito.regolaNumero).simplified(),
          QStringLiteral("Esito: ") + QString::fromStdString(esito.verdetto).simplified()}) {
        QVERIFY2(testo.contains(atteso), qPrintable(atteso));
    }
    QVERIFY(o.messaggi.ricevuti.isEmpty());
}

void TestFrmAccelerogrammi::esportazioni_data() {
    QTest::addColumn<QString>("voce");      // in the spectra chart's menu; "storie:" + the submenu's item
    QTest::addColumn<QString>("nome");      // the name the dialog answers
    QTest::addColumn<int>("filtro");        // 0-based
    QTest::addColumn<QStringList>("file");  // the files written
    QTest::addColumn<QByteArray>("inizio"); // the first file's first bytes
    QTest::addColumn<QByteArray>("fine");   // and its last ones
    QTest::addColumn<bool>("ms2");          // "Accelerazioni in m/s²" checked first
    QTest::newRow("spectra table, CSV")
        << QString::fromUtf8(VoceEsportaCsv) << "v.csv" << 0 << QStringList{"v.csv"}
        << QByteArray(
               "T_s,Se_g,Media_g,Rapporto_-,Minimo_g,Massimo_g,gradino1_g,gradino2_g,gradino3_g\r\n0.2,")
        << QByteArray("\r\n") << false;
    // A workbook: a zip file, ending with the end of its central directory
    // and no comment.
    QTest::newRow("spectra table, Excel")
        << QString::fromUtf8(VoceEsportaXlsx) << "v.xlsx" << 0 << QStringList{"v.xlsx"}
        << QByteArray("PK\x03\x04") << QByteArray("\0\0", 2) << false;
    QTest::newRow("chart, SVG") << QString::fromUtf8(VoceEsportaGrafico) << "g.svg" << 1
                                << QStringList{"g.svg"} << QByteArray("<?xml") << QByteArray("</svg>\n")
                                << false;
    QTest::newRow("report, PDF") << QString::fromUtf8(VoceEsportaRelazione) << "r.pdf" << 0
                                 << QStringList{"r.pdf"} << QByteArray("%PDF-") << QByteArray("%%EOF\n")
                                 << false;
    // The steps of amplitude 0,875 / overshoot, scaled by 1, in g; the times
    // i * 0,005 s.
    QTest::newRow("records, t a text")
        << QString::fromUtf8("storie:") + QString::fromUtf8(VoceStoriaTesto) << "x.txt" << 0
        << QStringList{"gradino1.txt", "gradino2.txt", "gradino3.txt"}
        << QByteArray("0 0\n0.005 0.47183346\n0.01 0.47183346\n") << QByteArray("\n3.995 0.47183346\n")
        << false;
    QTest::newRow("records, OpenSees")
        << QString::fromUtf8("storie:") + QString::fromUtf8(VoceStoriaOpenSees) << "x.acc" << 0
        << QStringList{"gradino1.acc", "gradino1.tcl", "gradino2.acc",
                       "gradino2.tcl", "gradino3.acc", "gradino3.tcl"}
        << QByteArray("0\n0.47183346\n") << QByteArray("\n0.47183346\n") << false;
    QTest::newRow("records, CSI") << QString::fromUtf8("storie:") + QString::fromUtf8(VoceStoriaCsi) << "x.th"
                                  << 0 << QStringList{"gradino1.th", "gradino2.th", "gradino3.th"}
                                  << QByteArray("0 0\n0.005 0.47183346\n0.01 0.47183346\n")
                                  << QByteArray("\n3.995 0.47183346\n") << false;
    // In m/s²: 0,47183346 g is 4,6271056 m/s².
    QTest::newRow("records, t a text in m/s2")
        << QString::fromUtf8("storie:") + QString::fromUtf8(VoceStoriaTesto) << "x.txt" << 0
        << QStringList{"gradino1.txt", "gradino2.txt", "gradino3.txt"}
        << QByteArray("0 0\n0.005 4.6271056\n0.01 4.6271056\n") << QByteArray("\n3.995 4.6271056\n") << true;
}

void TestFrmAccelerogrammi::esportazioni() {
    QFETCH(QString, voce);
    QFETCH(QString, nome);
    QFETCH(int, filtro);
    QFETCH(QStringList, file);
    QFETCH(QByteArray, inizio);
    QFETCH(QByteArray, fine);
    QFETCH(bool, ms2);
    QTemporaryDir uscite;
    Ordinanza o;
    QVERIFY(o.f.esposta);
    frmAccelerogrammi *a = o.ApriCon(o.Gradini(), uscite.filePath(nome), filtro);
    QVERIFY(a);
    Prove::Scegli(Controllo<QComboBox>(*a, "cboScala"), 1);
    SulPlateau(a);
    QVERIFY(Aggiunte(a, 3));

    if (ms2) {
        Scegli(Sottomenu(MenuAperto(a->GraficoSpettri()), VoceEsportaStorie), VoceMetriSecondo2);
        QVERIFY(a->StorieInMetriSecondo2());
    }
    QMenu *menu = MenuAperto(a->GraficoSpettri());
    QCOMPARE(menu->objectName(), QStringLiteral("MenuSpettriRegistrazioni"));
    if (voce.startsWith(QLatin1String("storie:"))) {
        QMenu *storie = Sottomenu(menu, VoceEsportaStorie);
        QVERIFY(storie);
        Scegli(storie, voce.mid(7).toUtf8().constData());
    } else {
        Scegli(menu, voce.toUtf8().constData());
    }
    QTRY_COMPARE(Contenuto(uscite.path()), file);
    QVERIFY2(o.messaggi.ricevuti.isEmpty(), qPrintable(o.messaggi.ricevuti.value(0).testo));
    const QByteArray primo = Leggi(uscite.filePath(file[0]));
    QVERIFY2(primo.startsWith(inizio), primo.left(120).constData());
    QVERIFY2(primo.endsWith(fine), primo.right(120).constData());
    if (file.contains(QStringLiteral("gradino1.tcl"))) {
        QCOMPARE(
            Leggi(uscite.filePath(QStringLiteral("gradino1.tcl"))),
            "# " + o.cartella.filePath(QStringLiteral("gradino1.at2")).toUtf8() +
                ", scalata di 1, in g\ntimeSeries Path 1 -dt 0.005 -filePath {gradino1.acc} -factor 1.0\n");
    }
}

// "Genera accelerogrammi artificiali..." through the button and its dialog
// filled by keys: three histories for L'Aquila's SLV spectrum join the list
// as artificial ones, and the check with the artificial rule finds the set
// compatible; "Opera geotecnica" then refuses them with the rule.
void TestFrmAccelerogrammi::generaArtificiali() {
    const RegionaliFissate regionali(QStringLiteral("it_IT"));
    MessaggiRegistrati messaggi;
    FinestraSito s;
    QVERIFY(s.esposta);
    s.Aquila();
    QTRY_VERIFY(s.finestra->Calcolo().has_value());
    frmAccelerogrammi *a = Apri(s.finestra->Graph1(), *s.finestra);
    QVERIFY(a);
    bool riempito = false;
    QTimer::singleShot(0, a, [&riempito] {
        auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialogo == nullptr || dialogo->objectName() != QLatin1String("frmGenera")) {
            return;
        }
        auto *numero = dialogo->findChild<QLineEdit *>(QStringLiteral("txtNumero"));
        numero->setFocus();
        numero->selectAll();
        QTest::keyClicks(numero, QStringLiteral("3"));
        riempito = true;
        QTest::keyClick(numero, Qt::Key_Return);
    });
    QTest::mouseClick(Controllo<QPushButton>(*a, "cmdGenera"), Qt::LeftButton);
    QVERIFY(riempito);
    QTRY_COMPARE(a->Elenco()->rowCount(), 3);
    QCOMPARE(a->Elenco()->item(0, 0)->text(), QStringLiteral("artificiale-01"));
    QVERIFY(a->Elenco()->item(0, 1)->text().contains(QStringLiteral("iterazioni")));
    QVERIFY(a->Elenco()->item(0, 2)->text().startsWith(QStringLiteral("seme 20180117, peggiore ")));
    QCOMPARE(Controllo<QComboBox>(*a, "cboTipo")->currentText(), QStringLiteral("artificiali"));
    QVERIFY(a->UltimaGenerazione().has_value());
    QVERIFY(a->UltimaGenerazione()->Riuscito());
    QVERIFY(a->Risultato().esito.has_value());
    QVERIFY2(a->Risultato().esito->compatibile, qPrintable(a->Risultato().Verdetto()));
    // The records' PGA near ag S of the target.
    const auto &slv = s.finestra->Calcolo()->Stato(Ntc::StatoLimite::SLV).spettro;
    for (const RegistrazioneCaricata &r : a->Insieme().Registrazioni()) {
        const double rapporto = r.intensita.pga / (slv.sito.ag * slv.S * 9.80665);
        QVERIFY2(rapporto > 0.8 && rapporto < 1.3, qPrintable(QString::number(rapporto)));
    }
    QTest::mouseClick(Controllo<QCheckBox>(*a, "chkGeotecnica"), Qt::LeftButton);
    QTRY_VERIFY(!a->Risultato().esito.has_value());
    QVERIFY(a->Risultato().Verdetto().contains(QStringLiteral("opere geotecniche")));
    QVERIFY(messaggi.ricevuti.isEmpty());
}

// With the vertical component shown in the site window, the target is the
// vertical elastic spectrum: Sve(0) = ag St Fv / F0 = 1,35 ag^1,5 St.
void TestFrmAccelerogrammi::componenteVerticale() {
    const RegionaliFissate regionali(QStringLiteral("it_IT"));
    FinestraSito s;
    QVERIFY(s.esposta);
    s.Aquila();
    Prove::Scegli(Controllo<QComboBox>(*s.finestra, "cboComponente"), 1);
    QTRY_VERIFY(s.finestra->Calcolo().has_value());
    frmAccelerogrammi *a = Apri(s.finestra->Graph1(), *s.finestra);
    QVERIFY(a);
    const double ag = s.finestra->Calcolo()->Stato(Ntc::StatoLimite::SLV).spettro.sito.ag;
    QTRY_VERIFY(!a->Risultato().bersaglioGrafico.empty());
    QVERIFY(std::fabs(a->Risultato().bersaglioGrafico.front() / (1.35 * std::pow(ag, 1.5)) - 1.0) < 1e-12);
}

QTEST_MAIN(TestFrmAccelerogrammi)
#include "tst_frmaccelerogrammi.moc"
