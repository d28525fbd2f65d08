// The document window as a user meets it: start-up values, soil choice,
// chart/table switch, period entry, Enter walks, keypad decimal key,
// refusals, and two windows side by side.
#include "numtext/twips.h"
#include "ordinanza/frmdocument.h"
#include "ordinanza/frmhelp.h"
#include "ordinanza/grafico.h"
#include "ordinanza/grigliavalori.h"
#include "support/messaggiregistrati.h"
#include "support/regionalifissate.h"
#include "ui/dialogocomune.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <bit>
#include <cstring>
#include <memory>

using namespace Brivona;
using Brivona::Prove::MessaggiRegistrati;
using Brivona::Prove::RegionaliFissate;

namespace {

// Two floats are compared by their bits because QCOMPARE on floats is fuzzy and would accept near
// neighbours. 0.33333334f and 0.333f must be told apart, and so must a value that went through
// double on the way and landed one unit off.
std::uint32_t Bit(float valore) {
    return std::bit_cast<std::uint32_t>(valore);
}

// A shown, active window, as the user has it in front of them.
std::unique_ptr<frmDocument> Finestra() {
    auto finestra = std::make_unique<frmDocument>();
    finestra->show();
    finestra->activateWindow();
    // A timeout here only logs a warning and the window is still returned, so a desktop that
    // refuses activation shows up later, in the checks on the focus widget, not as a failure at
    // this point.
    if (!QTest::qWaitForWindowActive(finestra.get()))
        qWarning("the window did not become active");
    return finestra;
}

// Looks a control up by object name and by type at any depth. The window may be const while the
// control comes back mutable, which lets a test click and type in it.
template <typename T = QWidget> T *Controllo(const QWidget &finestra, const char *nome) {
    T *controllo = finestra.findChild<T *>(QString::fromLatin1(nome));
    // A missing name and a control of another class both give null. qFatal ends the whole run, so
    // callers use the pointer without testing it; a renamed control stops the tests at once.
    if (!controllo)
        qFatal("no control %s", nome);
    return controllo;
}

QLineEdit *Casella(const QWidget &finestra, const char *nome) {
    return Controllo<QLineEdit>(finestra, nome);
}

// Replaces a box's text by typing, as a user does: select all, type.
void Digita(QLineEdit *casella, const QString &testo) {
    // The text arrives one key at a time, so the window reacts to each intermediate content: "1,5"
    // passes through an empty box, "1" and "1,". An empty text leaves the box cleared, which the
    // "empty" rows of rifiuti_data count on. Tests that must avoid the intermediate values insert
    // or set the text in one piece instead.
    casella->setFocus(Qt::OtherFocusReason);
    casella->selectAll();
    QTest::keyClick(casella, Qt::Key_Backspace);
    QTest::keyClicks(casella, testo);
}

QStringList Etichette(const QWidget &finestra) {
    QStringList testi;
    // The index order is S, TB, TC, TD, as accessibilitaEtichetteSuolo spells out. The name is
    // built in a temporary string that lives until the whole statement ends, so the pointer stays
    // valid during the lookup.
    for (int i = 0; i < 4; ++i)
        testi << Controllo<QLabel>(finestra, ("LblSTBCD(" + std::to_string(i) + ")").c_str())->text();
    return testi;
}

QStringList CasellePeriodo(const QWidget &finestra) {
    // The order is period T, frequency f, circular frequency, then Sd. In the expected lists a
    // leading blank marks a number the window wrote itself, while a box the user typed in keeps
    // its exact text: after typing 2 as the frequency the result is " 0,5", "2", " 12,57", "
    // 0,467".
    return {Casella(finestra, "txtT(0)")->text(), Casella(finestra, "txtT(1)")->text(),
            Casella(finestra, "txtT(2)")->text(), Casella(finestra, "txtSd")->text()};
}

} // namespace

// Qt Test calls the private slots in turn. A slot with a matching _data function runs once for
// each row that function adds, and cleanup() follows each run. Most tests build their own window,
// so no test depends on what another left in the boxes. The regional settings and the message
// recorder are declared ahead of the window and therefore outlive it.
class TestFrmDocument : public QObject {
    Q_OBJECT

private slots:
    // Enter on Formule opens the formulas window: none is left to the next test.
    void cleanup() { delete frmHelp::Istanza(); }

    void avvio_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("q");
        QTest::addColumn<QStringList>("etichette");
        QTest::addColumn<QStringList>("periodo");
        // Worked from the start values T = 0.3, ag = 0.35, S = 1, q = 1.5: f = 1 / 0.3 = 3.333,
        // circular frequency = 2 * pi / 0.3 = 20.94, and Sd = 0.35 * 2.5 / 1.5 = 0.583 because T
        // lies between TB 0.15 and TC 0.4. The en_US row holds the same numbers with a point.
        QTest::newRow("it_IT") << "it_IT"
                               << "1,5" << QStringList{"1", "0,15", "0,4", "2"}
                               << QStringList{"0,3", " 3,333", " 20,94", " 0,583"};
        QTest::newRow("en_US") << "en_US"
                               << "1.5" << QStringList{"1", "0.15", "0.4", "2"}
                               << QStringList{"0.3", " 3.333", " 20.94", " 0.583"};
    }
    void avvio() {
        QFETCH(QString, locale);
        QFETCH(QString, q);
        QFETCH(QStringList, etichette);
        QFETCH(QStringList, periodo);
        // Must precede the window, which fills its boxes during construction and needs the
        // separators by then.
        RegionaliFissate regionali(locale);
        // The window is never shown here: everything checked below has to be in place when the
        // constructor returns.
        const frmDocument finestra;

        QCOMPARE(finestra.windowTitle(), QStringLiteral("Document"));
        QVERIFY(Controllo<QRadioButton>(finestra, "OptZona(0)")->isChecked());
        QVERIFY(Controllo<QRadioButton>(finestra, "OptSuolo(0)")->isChecked());
        QCOMPARE(Casella(finestra, "TxtQ")->text(), q);
        QCOMPARE(Casella(finestra, "txtNpunti")->text(), QStringLiteral("20"));
        QCOMPARE(Etichette(finestra), etichette);
        QCOMPARE(CasellePeriodo(finestra), periodo);
        QVERIFY(finestra.AggiornaAttivo());

        const StatoSpettro &stato = finestra.Stato();
        // The state counts zones and soils from 1 while the option buttons count from 0, so
        // OptZona(0) and OptSuolo(0) both appear as 1.
        QCOMPARE(stato.Zona, std::int16_t(1));
        QCOMPARE(stato.Suolo, std::int16_t(1));
        QCOMPARE(Bit(stato.q), Bit(1.5f));
        QCOMPARE(Bit(stato.ag), Bit(0.35f));
        QCOMPARE(Bit(stato.T), Bit(0.3f));
        // The number of points is not simply the number of intervals plus one. With 20 intervals
        // soil "A" gives 22 points and soil "D" gives 21, as suoloCambiaSoloLeEtichette checks, so
        // it has to be taken from NumPunti and not worked out from the box.
        QCOMPARE(stato.NumPunti, std::int16_t(22));
        QCOMPARE(int(stato.vT.size()), 22);
        QCOMPARE(finestra.Graph1()->Dati().righe, 22);
        // The table has one row more than the curve has points, while the chart has exactly one
        // row per point. Data cells are therefore read from row 1 on.
        QCOMPARE(finestra.Grid1()->Tabella().righe, 23);
        // The ordinate read here is ag * S = 0.35 * 1, not the plateau value 0.583, and it carries
        // the regional separator like the boxes do.
        QCOMPARE(finestra.Grid1()->Tabella().Testo(1, 2), locale == "it_IT" ? " 0,350" : " 0.350");
        // isHidden() is asked instead of isVisible() because the window itself is not shown:
        // isVisible() would be false for the chart and the table alike and could not tell them
        // apart.
        QVERIFY(finestra.Grid1()->isHidden());
        QVERIFY(!finestra.Graph1()->isHidden());
        QVERIFY(finestra.rtfText()->isHidden());
        QCOMPARE(Controllo<QPushButton>(finestra, "cmdValori")->text(), QStringLiteral("Valori"));
        QCOMPARE(Controllo<QLabel>(finestra, "Label2")->text(), QStringLiteral("n° punti diagramma"));
    }

    void dimensioni() {
        const frmDocument finestra;
        // The expected sizes go through the same conversion and the screen's own resolution, so
        // the test holds at other scalings too. A twip is 1/1440 inch: at 96 dpi 11775 twips are
        // 785 pixels and 7950 are 530.
        const double dpi = finestra.screen()->logicalDotsPerInch();
        QCOMPARE(finestra.size(), QSize(TwipsInPixel(11775, dpi), TwipsInPixel(7950, dpi)));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(finestra.minimumSize(), finestra.maximumSize());
        QCOMPARE(finestra.Graph1()->geometry(), QRect(TwipsInPixel(3300, dpi), TwipsInPixel(540, dpi),
                                                      TwipsInPixel(7935, dpi), TwipsInPixel(5655, dpi)));
        // The table shares the chart's left edge but not its size: it is 6855 by 5055 twips
        // against 7935 by 5655.
        QCOMPARE(finestra.Grid1()->x(), finestra.Graph1()->x());
        QCOMPARE(finestra.Grid1()->size(), QSize(TwipsInPixel(6855, dpi), TwipsInPixel(5055, dpi)));
        QCOMPARE(Casella(finestra, "txtTitolo")->maxLength(), 80);
        // Every control lies inside the window.
        for (const QWidget *controllo : finestra.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(finestra.rect().contains(controllo->geometry()), qPrintable(controllo->objectName()));
    }

    void suoloCambiaSoloLeEtichette() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const auto finestra = Finestra();
        // Taken by value: Stato() returns a reference to the live state, which would follow the
        // window and make the comparisons below pass whatever happened.
        const StatoSpettro prima = finestra->Stato();
        const QStringList periodo = CasellePeriodo(*finestra);

        auto *suoloD = Controllo<QRadioButton>(*finestra, "OptSuolo(2)");
        QTest::mouseClick(suoloD, Qt::LeftButton);
        QVERIFY(suoloD->isChecked());
        // The labels show the chosen soil at once, while the curve, Sd and the period boxes wait
        // for Calcola. Until then the labels and the computed values describe different soils.
        QCOMPARE(Etichette(*finestra), (QStringList{"1,35", "0,2", "0,8", "2"}));
        QCOMPARE(finestra->Stato().vT, prima.vT);
        QCOMPARE(finestra->Stato().vSd, prima.vSd);
        QCOMPARE(CasellePeriodo(*finestra), periodo);

        QTest::mouseClick(Controllo(*finestra, "cmdCalcola"), Qt::LeftButton);
        QCOMPARE(finestra->Stato().Suolo, std::int16_t(3));
        // On soil "D" TB, TC and TD are 0.2, 0.8 and 2, and the same 20 intervals now give 21
        // points instead of 22.
        QCOMPARE(finestra->Stato().NumPunti, std::int16_t(21));
        // 0.35 * 1.35 * 2.5 / 1.5 on the plateau.
        QCOMPARE(Casella(*finestra, "txtSd")->text(), QStringLiteral(" 0,788"));
    }

    void valoriGrafico() {
        const auto finestra = Finestra();
        auto *valori = Controllo<QPushButton>(*finestra, "cmdValori");
        QTest::mouseClick(valori, Qt::LeftButton);
        QVERIFY(finestra->Grid1()->isVisible());
        QVERIFY(!finestra->Graph1()->isVisible());
        // The caption names the view the next click will bring, not the one in front: with the
        // table visible it reads "Grafico".
        QCOMPARE(valori->text(), QStringLiteral("Grafico"));
        QTest::mouseClick(valori, Qt::LeftButton);
        QVERIFY(!finestra->Grid1()->isVisible());
        QVERIFY(finestra->Graph1()->isVisible());
        QCOMPARE(valori->text(), QStringLiteral("Valori"));
    }

    // A curve computed while the table is hidden behind the chart shows, once
    // the table is brought up, with the same headers and scroll ranges as in
    // a window whose table was in front when the curve changed.
    void tabellaCalcolataDaNascosta() {
        const auto nascosta = Finestra();
        const auto davanti = Finestra();
        // Only this window has its table in front before the new curve is computed; it serves as
        // the reference for the other one.
        QTest::mouseClick(Controllo<QPushButton>(*davanti, "cmdValori"), Qt::LeftButton);
        for (frmDocument *finestra : {nascosta.get(), davanti.get()}) {
            // With 200 intervals the table is far taller than its viewport, so a stale scroll
            // range cannot pass for a correct one.
            Digita(Casella(*finestra, "txtNpunti"), QStringLiteral("200"));
            QTest::mouseClick(Controllo(*finestra, "cmdCalcola"), Qt::LeftButton);
        }
        // Calculating must not bring the table forward, otherwise the case this test is about
        // would not arise.
        QVERIFY(nascosta->Grid1()->isHidden());
        QTest::mouseClick(Controllo<QPushButton>(*nascosta, "cmdValori"), Qt::LeftButton);
        const GrigliaValori *a = nascosta->Grid1();
        const GrigliaValori *b = davanti->Grid1();
        // Rules out two tables that agree merely because neither took in the new curve.
        QVERIFY(a->Tabella().righe > 200);
        QCOMPARE(a->Tabella().righe, b->Tabella().righe);
        // Both views finish their layout in the event loop.
        QTRY_COMPARE(a->verticalScrollBar()->maximum(), b->verticalScrollBar()->maximum());
        QCOMPARE(a->horizontalHeader()->geometry(), b->horizontalHeader()->geometry());
        QCOMPARE(a->verticalHeader()->geometry(), b->verticalHeader()->geometry());
        // The comparisons above would also succeed if both headers were collapsed or both scroll
        // ranges were zero, so absolute lower limits are checked as well.
        QVERIFY(a->horizontalHeader()->height() > 0);
        QVERIFY(a->verticalScrollBar()->maximum() > 100);
        QCOMPARE(a->horizontalScrollBar()->maximum(), b->horizontalScrollBar()->maximum());
        QCOMPARE(a->viewport()->geometry(), b->viewport()->geometry());
    }

    // Each row gives the control where Enter is pressed and the one that must hold the focus
    // afterwards. The same name twice means that the focus stays: the control next by tab index is
    // a label or a frame, which takes no focus, and the walk does not skip over it to a later
    // control.
    void invio_data() {
        QTest::addColumn<QString>("da");
        QTest::addColumn<QString>("a");
        // The chart takes the keyboard focus, so it is a stop on the walk although nothing is
        // typed there.
        QTest::newRow("TxtQ to the chart") << "TxtQ"
                                           << "Graph1";
        QTest::newRow("period to Sd") << "txtT(0)"
                                      << "txtSd";
        QTest::newRow("last zone to Calcola") << "OptZona(3)"
                                              << "cmdCalcola";
        QTest::newRow("Calcola: next is a frame") << "cmdCalcola"
                                                  << "cmdCalcola";
        QTest::newRow("points: next is a label") << "txtNpunti"
                                                 << "txtNpunti";
        QTest::newRow("frequency: next is a label") << "txtT(1)"
                                                    << "txtT(1)";
        QTest::newRow("circular: next is a label") << "txtT(2)"
                                                   << "txtT(2)";
        QTest::newRow("title: next is a label") << "txtTitolo"
                                                << "txtTitolo";
        QTest::newRow("Formule to the title") << "cmdFormule"
                                              << "txtTitolo";
    }
    void invio() {
        QFETCH(QString, da);
        QFETCH(QString, a);
        const auto finestra = Finestra();
        QWidget *partenza = Controllo(*finestra, qPrintable(da));
        partenza->setFocus(Qt::OtherFocusReason);
        // Confirms the starting point. Without it, the rows in which the focus stays put would say
        // little about where the key was actually received.
        QCOMPARE(QApplication::focusWidget(), partenza);
        QTest::keyClick(partenza, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), a);
        // A text box that holds the focus after Enter has its whole text selected, so typing
        // replaces the old entry. This is asked of the rows where the focus stays as well; the
        // empty title passes with two empty strings.
        if (auto *casella = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
            QCOMPARE(casella->selectedText(), casella->text());
        }
    }

    // A keyboard user calculates with Enter: on a focused command button the
    // key moves the focus by tab index as on every control, then presses
    // the button.
    void invioPremeIlPulsante_data() {
        // The second column is where the focus ends, which is independent of what the button does:
        // Enter on cmdFile runs that button's action although the focus has moved on to
        // cmdFormule.
        QTest::addColumn<QString>("pulsante");
        QTest::addColumn<QString>("fuoco");
        QTest::newRow("Calcola") << "cmdCalcola"
                                 << "cmdCalcola";
        QTest::newRow("Valori: next is a picture") << "cmdValori"
                                                   << "cmdValori";
        QTest::newRow("Scrive File") << "cmdFile"
                                     << "cmdFormule";
        QTest::newRow("Formule") << "cmdFormule"
                                 << "txtTitolo";
    }
    void invioPremeIlPulsante() {
        QFETCH(QString, pulsante);
        QFETCH(QString, fuoco);
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        MessaggiRegistrati messaggi;
        const auto finestra = Finestra();
        QList<RichiestaDialogo> richieste;
        // Answers in place of a real file dialog, which would otherwise block the test waiting for
        // a user. Each request is recorded, so the number of dialogs asked for can be checked.
        finestra->Dialogo().ImpostaRisponditore([&richieste](const RichiestaDialogo &richiesta) {
            richieste.append(richiesta);
            return RispostaDialogo(); // cancelled
        });
        // This 2 is a tracer. Typing in TxtQ leaves the state's q at 1.5 until a calculation reads
        // the form, so the state later tells whether the button calculated.
        Digita(Casella(*finestra, "TxtQ"), QStringLiteral("2"));
        auto *premuto = Controllo<QPushButton>(*finestra, qPrintable(pulsante));
        premuto->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(premuto, Qt::Key_Return);

        // Asks the window for its own focus control, not the application: Formule opens a second
        // window that may become the active one, and the application's focus would then lie there.
        QCOMPARE(finestra->focusWidget()->objectName(), fuoco);
        QVERIFY(messaggi.ricevuti.isEmpty());
        // Scrive File calculates too, before it asks where to write. The cancelled dialog does not
        // undo that: q stays at 2 in the state.
        const bool calcola = pulsante == "cmdCalcola" || pulsante == "cmdFile";
        QCOMPARE(Bit(finestra->Stato().q), Bit(calcola ? 2.0f : 1.5f));
        // From here on each effect must belong to one button alone: the file request to cmdFile,
        // the table to cmdValori, the formulas window to cmdFormule. A key that pressed the wrong
        // button, or two of them, would show up here.
        QCOMPARE(richieste.size(), pulsante == "cmdFile" ? 1 : 0);
        QCOMPARE(finestra->Grid1()->isVisible(), pulsante == "cmdValori");
        const frmHelp *formule = frmHelp::Istanza();
        QCOMPARE(formule != nullptr && formule->isVisible(), pulsante == "cmdFormule");
    }

    void invioSelezionaSd() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const auto finestra = Finestra();
        QLineEdit *periodo = Casella(*finestra, "txtT(0)");
        periodo->setFocus(Qt::OtherFocusReason);
        // The keypad's Enter is a key code of its own, Key_Enter, distinct from the Key_Return
        // used in invio(). The window has to treat both alike.
        QTest::keyClick(periodo, Qt::Key_Enter, Qt::KeypadModifier);
        QLineEdit *sd = Casella(*finestra, "txtSd");
        QCOMPARE(QApplication::focusWidget(), sd);
        // The selection takes in the leading blank too, since the whole text of the box is
        // selected.
        QCOMPARE(sd->selectedText(), QStringLiteral(" 0,583"));
    }

    void tastierinoDecimale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<QString>("atteso");
        // The keypad's decimal key types the regional separator whichever of the two characters
        // the keyboard reports: both dot and comma give "2,5" in Italian. The final dot in the
        // expected text comes from the main keyboard and stays a dot in every row.
        QTest::newRow("it_IT keypad dot") << "it_IT" << int(Qt::Key_Period) << "2,5.";
        QTest::newRow("it_IT keypad comma") << "it_IT" << int(Qt::Key_Comma) << "2,5.";
        QTest::newRow("en_US keypad comma") << "en_US" << int(Qt::Key_Comma) << "2.5.";
        // Swiss German writes a decimal point although German in Germany uses a comma, so the
        // separator has to follow the full locale and not the language.
        QTest::newRow("de_CH keypad comma") << "de_CH" << int(Qt::Key_Comma) << "2.5.";
    }
    void tastierinoDecimale() {
        QFETCH(QString, locale);
        QFETCH(int, tasto);
        QFETCH(QString, atteso);
        RegionaliFissate regionali(locale);
        const auto finestra = Finestra();
        QLineEdit *titolo = Casella(*finestra, "txtTitolo");
        titolo->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(titolo, Qt::Key_2);
        // The keypad modifier is the sole mark that sets this key apart from the ordinary dot or
        // comma. The column stores the key as an int, hence the conversion back.
        QTest::keyClick(titolo, Qt::Key(tasto), Qt::KeypadModifier);
        QTest::keyClick(titolo, Qt::Key_5);
        // The key after it types what it always types.
        QTest::keyClick(titolo, '.');
        QCOMPARE(titolo->text(), atteso);
    }

    void tastierinoNelPeriodo() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const auto finestra = Finestra();
        QLineEdit *periodo = Casella(*finestra, "txtT(0)");
        // A lone "0" is no valid period while typing, as periodoIgnorato shows, so T is still 0.3
        // after this. The last key completes 0,5, and the frequency becomes 1 / 0.5 = 2.
        Digita(periodo, QStringLiteral("0"));
        QTest::keyClick(periodo, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClick(periodo, Qt::Key_5);
        QCOMPARE(periodo->text(), QStringLiteral("0,5"));
        QCOMPARE(Bit(finestra->Stato().T), Bit(0.5f));
        QCOMPARE(Casella(*finestra, "txtT(1)")->text(), QStringLiteral(" 2"));
    }

    // A window handed its own regional characters writes and reads its
    // boxes with them, whatever the program's settings.
    void separatoriDellAmbiente() {
        // The program's settings are made Italian on purpose, so that they contradict the
        // characters handed to the window. With equal settings the test could not tell which of
        // the two was used.
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        AmbienteFinestra ambiente;
        ambiente.separatori = Brivona::Prove::Fonte(QStringLiteral("en_US"));
        frmDocument finestra(nullptr, nullptr, ambiente);
        finestra.show();
        QCOMPARE(Casella(finestra, "TxtQ")->text(), QStringLiteral("1.5"));
        QCOMPARE(Etichette(finestra), (QStringList{"1", "0.15", "0.4", "2"}));
        QCOMPARE(CasellePeriodo(finestra), (QStringList{"0.3", " 3.333", " 20.94", " 0.583"}));
        // "1.5" is one and a half here, not 15 with a grouping point.
        Digita(Casella(finestra, "txtT(0)"), QStringLiteral("1.5"));
        // T = 1.5 lies between TC 0.4 and TD 2, where Sd falls off as TC / T: 0.35 * 2.5 / 1.5 *
        // 0.4 / 1.5 = 0.156. Read as 15, the frequency would come out as 0.067.
        QCOMPARE(CasellePeriodo(finestra), (QStringList{"1.5", " 0.667", " 4.189", " 0.156"}));
        QCOMPARE(Bit(finestra.Stato().T), Bit(1.5f));
    }

    // The column "casella" selects the box typed in: 0 period, 1 frequency, 2 circular frequency.
    // The other two and Sd are derived from it, and the box typed in keeps the user's text without
    // reformatting.
    void periodo_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("casella");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QStringList>("caselle");
        QTest::addColumn<float>("T");
        // T = 1 / 2 = 0.5 s, past TC = 0.4, so Sd = 0.583 * 0.4 / 0.5 = 0.467.
        QTest::newRow("it frequency 2")
            << "it_IT" << 1 << "2" << QStringList{" 0,5", "2", " 12,57", " 0,467"} << 0.5f;
        // T = 2 * pi / 10 = 0.628 s and f = 10 / (2 * pi) = 1.592. The state keeps the full
        // single-precision period, not the three digits shown in the box.
        QTest::newRow("it circular 10")
            << "it_IT" << 2 << "10" << QStringList{" 0,628", " 1,592", "10", " 0,371"} << 0.62831855f;
        // T = 0.333 s is still below TC, so Sd remains at the plateau value 0.583.
        QTest::newRow("it frequency 3")
            << "it_IT" << 1 << "3" << QStringList{" 0,333", "3", " 18,85", " 0,583"} << 0.33333334f;
        QTest::newRow("it period 1,5")
            << "it_IT" << 0 << "1,5" << QStringList{"1,5", " 0,667", " 4,189", " 0,156"} << 1.5f;
        QTest::newRow("en frequency 2")
            << "en_US" << 1 << "2" << QStringList{" 0.5", "2", " 12.57", " 0.467"} << 0.5f;
        QTest::newRow("en period 1.5")
            << "en_US" << 0 << "1.5" << QStringList{"1.5", " 0.667", " 4.189", " 0.156"} << 1.5f;
    }
    void periodo() {
        QFETCH(QString, locale);
        QFETCH(int, casella);
        QFETCH(QString, testo);
        QFETCH(QStringList, caselle);
        QFETCH(float, T);
        RegionaliFissate regionali(locale);
        const auto finestra = Finestra();
        // A copy of the abscissas from before the entry; the vector in the state is the one under
        // test.
        const std::vector<float> curva = finestra->Stato().vT;
        Digita(Casella(*finestra, ("txtT(" + std::to_string(casella) + ")").c_str()), testo);
        QCOMPARE(CasellePeriodo(*finestra), caselle);
        QCOMPARE(Bit(finestra->Stato().T), Bit(T));
        // The marker at T follows; the curve is not rebuilt.
        const DatiGrafico &dati = finestra->Graph1()->Dati();
        // Column 9 of the chart data holds the abscissa of the period marker. The single-precision
        // T is widened to double, so the expected value has to be widened from the same float and
        // not written as a decimal literal.
        QCOMPARE(dati.Valore(1, 9), double(T));
        QCOMPARE(finestra->Stato().vT, curva);
    }

    void periodoDopoFrequenzaCalcola() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const auto finestra = Finestra();
        // A typed frequency sets T to the unrounded 1 / 3, while the period box shows " 0,333".
        Digita(Casella(*finestra, "txtT(1)"), QStringLiteral("3"));
        QCOMPARE(Bit(finestra->Stato().T), Bit(0.33333334f));
        // Calcola therefore loses digits of T: it works from the shown 0,333 and not from the
        // 0.33333334 the state held a moment before.
        QTest::mouseClick(Controllo(*finestra, "cmdCalcola"), Qt::LeftButton);
        // T is read back from the text the period box shows.
        QCOMPARE(Bit(finestra->Stato().T), Bit(0.333f));
        // The typed "3" is overwritten as well: the frequency is derived again from the rounded
        // period, 1 / 0.333 = 3.003.
        QCOMPARE(Casella(*finestra, "txtT(1)")->text(), QStringLiteral(" 3,003"));
    }

    void periodoIgnorato_data() {
        QTest::addColumn<int>("casella");
        QTest::addColumn<QString>("testo");
        // Each entry is tried in all three boxes, since period, frequency and circular frequency
        // have to refuse the same kinds of input.
        for (int i = 0; i < 3; ++i) {
            const std::string box = "box " + std::to_string(i);
            QTest::newRow((box + " zero").c_str()) << i << "0";
            QTest::newRow((box + " minus").c_str()) << i << "-";
            QTest::newRow((box + " negative").c_str()) << i << "-2";
            QTest::newRow((box + " letter").c_str()) << i << "a";
            // 1E400 is beyond the range of double, whose largest value is about 1.8E308, and not
            // merely beyond single precision.
            QTest::newRow((box + " too large").c_str()) << i << "1E400";
            // 1E-45 becomes the smallest denormal single, about 1.4E-45. It is greater than zero,
            // yet its reciprocal is too large for single precision, so a test for a positive
            // number would not be enough to keep it out.
            QTest::newRow((box + " denormal").c_str()) << i << "1E-45";
        }
    }
    void periodoIgnorato() {
        QFETCH(int, casella);
        QFETCH(QString, testo);
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const auto finestra = Finestra();
        // Starts from the present texts; further down only the entry for the edited box is
        // replaced. An ignored entry stays visible as typed, and the other three boxes keep their
        // last valid values.
        QStringList attese = CasellePeriodo(*finestra);
        const DatiGrafico dati = finestra->Graph1()->Dati();
        // Pasted in one piece: typed key by key, "1E4" on the way to "1E400"
        // would be a valid entry of its own.
        QLineEdit *box = Casella(*finestra, ("txtT(" + std::to_string(casella) + ")").c_str());
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        // insert() replaces the selected text, so the old content and the new one change places in
        // a single step.
        box->insert(testo);
        attese[casella] = testo;
        QCOMPARE(CasellePeriodo(*finestra), attese);
        QCOMPARE(Bit(finestra->Stato().T), Bit(0.3f));
        // Compares the complete chart data, so neither the curve nor the marker at T may have
        // moved.
        QVERIFY(finestra->Graph1()->Dati() == dati);
    }

    void marcatore_data() {
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<double>("x");
        // Typing 0 has no effect by itself, but Calcola takes it from the box, so the marker can
        // stand at 0.
        QTest::newRow("T = 0 along the Sd axis") << "0" << 0.0;
        // The curve ends at 4 s. The marker is neither clamped to that end nor dropped; it stands
        // at 5.
        QTest::newRow("T beyond 4 s") << "5" << 5.0;
        // The expected value goes through float because the period is held in single precision:
        // 0.4f widened to double is about 0.400000006, not 0.4.
        QTest::newRow("T on TC") << "0,4" << double(0.4f);
    }
    void marcatore() {
        QFETCH(QString, periodo);
        QFETCH(double, x);
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const auto finestra = Finestra();
        Digita(Casella(*finestra, "txtT(0)"), periodo);
        QTest::mouseClick(Controllo(*finestra, "cmdCalcola"), Qt::LeftButton);
        const DatiGrafico &dati = finestra->Graph1()->Dati();
        const StatoSpettro &stato = finestra->Stato();
        const int n = stato.NumPunti;
        QCOMPARE(dati.righe, n);
        // The abscissa is repeated in the rows up to n - 1 and returns to 0 in the last one. Code
        // that reads column 9 as a plain constant would be wrong at row n.
        for (int riga = 1; riga < n; ++riga)
            QCOMPARE(dati.Valore(riga, 9), x);
        QCOMPARE(dati.Valore(n, 9), 0.0);
        // The marker starts on the T axis at row 1 and reaches the curve at row 2, where its
        // height is Sd at x. Casting x back to float restores the period exactly, since it came
        // from a float or is a small whole number.
        QCOMPARE(dati.Valore(1, 10), 0.0);
        QCOMPARE(dati.Valore(2, 10), double(SpettroSd(stato, float(x))));
        // The corner markers stand at TB, TC, TD of soil "A".
        QCOMPARE(dati.Valore(3, 3), double(0.15f));
        QCOMPARE(dati.Valore(3, 5), double(0.4f));
        QCOMPARE(dati.Valore(3, 7), 2.0);
        // Column 1 holds the abscissas of the curve, which ends at 4 s in the last row whatever
        // the period is.
        QCOMPARE(dati.Valore(n, 1), 4.0);
    }

    void dueFinestre() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        // Both windows are open before either is used. The steps then alternate between them, so a
        // value shared by the two would be overwritten by the second and show up in the first.
        const auto prima = Finestra();
        const auto seconda = Finestra();
        QTest::mouseClick(Controllo(*prima, "OptSuolo(2)"), Qt::LeftButton);
        QTest::mouseClick(Controllo(*prima, "cmdCalcola"), Qt::LeftButton);
        QTest::mouseClick(Controllo(*seconda, "OptZona(3)"), Qt::LeftButton);
        QTest::mouseClick(Controllo(*seconda, "cmdCalcola"), Qt::LeftButton);

        QCOMPARE(prima->Stato().NumPunti, std::int16_t(21));
        QCOMPARE(Casella(*prima, "txtSd")->text(), QStringLiteral(" 0,788"));
        QCOMPARE(Etichette(*prima), (QStringList{"1,35", "0,2", "0,8", "2"}));
        QCOMPARE(seconda->Stato().NumPunti, std::int16_t(22));
        // Zone 4, soil "A": 0.05 * 2.5 / 1.5.
        QCOMPARE(Casella(*seconda, "txtSd")->text(), QStringLiteral(" 0,0833"));
        QCOMPARE(Etichette(*seconda), (QStringList{"1", "0,15", "0,4", "2"}));

        // A period typed in one window moves only its own marker.
        Digita(Casella(*seconda, "txtT(0)"), QStringLiteral("1"));
        // The first window keeps its period in all three places it appears in: the state, the
        // marker in the chart and the Sd box.
        QCOMPARE(Bit(prima->Stato().T), Bit(0.3f));
        QCOMPARE(prima->Graph1()->Dati().Valore(1, 9), double(0.3f));
        QCOMPARE(Casella(*prima, "txtSd")->text(), QStringLiteral(" 0,788"));
    }

    // The other spectra belong to each window: one window's choice leaves
    // the other's table alone; a new calculation and a new period keep it.
    void altriSpettriPerFinestra() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const auto prima = Finestra();
        const auto seconda = Finestra();
        // Counts the change signals of the first window. The counts checked further down are
        // running totals, never reset.
        QSignalSpy cambiati(prima.get(), &frmDocument::SpettroCambiato);
        // A copy, compared later with the live table of the second window.
        const TabellaValori tabellaSeconda = seconda->Grid1()->Tabella();
        QVERIFY(prima->AltriSpettriScelti().Spettri().empty());
        QCOMPARE(prima->AltriSpettriScelti().Smorzamento(), 5.0);

        // The choice is a plain value filled in apart from any window. Setting a spectrum or a
        // damping in it affects nothing until it is handed over with ImpostaAltriSpettri().
        SceltaAltriSpettri scelta;
        scelta.Imposta(TipoSpettro::Elastico, true);
        QVERIFY(scelta.ImpostaSmorzamento(10.0));
        prima->ImpostaAltriSpettri(scelta);
        QCOMPARE(cambiati.count(), 1);
        QCOMPARE(prima->AltriSpettriScelti(), scelta);
        // Two columns for the basic table plus one for the elastic spectrum just chosen. Column 2
        // is thus the first additional one, the model counting from 0.
        QCOMPARE(prima->Grid1()->model()->columnCount(), 3);
        QCOMPARE(prima->Grid1()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Se [g]"));
        // T 0,2 s on the plateau: 0.35 * 2.5 * sqrt(10 / 15) = 0.714 g.
        QCOMPARE(prima->Grid1()->model()->data(prima->Grid1()->model()->index(2, 2)).toString(),
                 QStringLiteral(" 0,714"));
        QVERIFY(seconda->Grid1()->Tabella() == tabellaSeconda);
        QVERIFY(seconda->AltriSpettriScelti().Spettri().empty());

        // Zone 4 calculated: the column follows the new curve.
        QTest::mouseClick(Controllo(*prima, "OptZona(3)"), Qt::LeftButton);
        QTest::mouseClick(Controllo(*prima, "cmdCalcola"), Qt::LeftButton);
        // The count rises by one for both clicks together: choosing a zone emits nothing, the
        // calculation does.
        QCOMPARE(cambiati.count(), 2);
        // Same row and damping with ag = 0.05: 0.05 * 2.5 * sqrt(10 / 15) = 0.102.
        QCOMPARE(prima->Grid1()->model()->data(prima->Grid1()->model()->index(2, 2)).toString(),
                 QStringLiteral(" 0,102"));
        Digita(Casella(*prima, "txtT(0)"), QStringLiteral("1"));
        QCOMPARE(prima->Grid1()->model()->columnCount(), 3);
        // The member gives the window's current columns, the free function of the same name
        // computes them afresh from the state and the choice. Both have to agree after the new
        // calculation and the typed period.
        QCOMPARE(prima->ColonneAltriSpettri(), ColonneAltriSpettri(prima->Stato(), scelta));
        // The same choice again changes nothing.
        prima->ImpostaAltriSpettri(scelta);
        // Still 2, which covers the typed period as well: neither that entry nor an identical
        // choice emits the signal.
        QCOMPARE(cambiati.count(), 2);
        // A default-constructed choice holds no spectra, and handing it over removes the
        // additional column.
        prima->ImpostaAltriSpettri(SceltaAltriSpettri());
        QCOMPARE(prima->Grid1()->model()->columnCount(), 2);
        QVERIFY(prima->ColonneAltriSpettri().empty());
    }

    void rifiuti_data() {
        QTest::addColumn<QString>("casella");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("messaggio");
        const QString q = QStringLiteral("Il fattore di struttura q deve essere un numero maggiore di zero.");
        // The upper limit lies just under the range of the 16-bit NumPunti: intervalli() shows
        // 32763 intervals giving 32764 points, and the type ends at 32767.
        const QString n = QStringLiteral(
            "Il numero di intervalli del diagramma deve essere un numero intero da 1 a 32763.");
        QTest::newRow("q zero") << "TxtQ"
                                << "0" << q;
        QTest::newRow("q empty") << "TxtQ"
                                 << "" << q;
        QTest::newRow("q letters") << "TxtQ"
                                   << "abc" << q;
        QTest::newRow("q negative") << "TxtQ"
                                    << "-1,5" << q;
        QTest::newRow("q too large") << "TxtQ"
                                     << "1E400" << q;
        // Zone 3 on soil A: the plateau 0,375/q is no longer a finite
        // single-precision number.
        QTest::newRow("q too small for the curve") << "TxtQ"
                                                   << "1E-45" << q;
        // 0.375 / 1E-39 = 3.75E38 exceeds the single-precision limit of about 3.4E38. The outcome
        // depends on zone 3, which rifiuti() selects: with ag = 0.05 the plateau would be 1.25E38
        // and still finite.
        QTest::newRow("q just too small for the curve") << "TxtQ"
                                                        << "1E-39" << q;
        QTest::newRow("intervals zero") << "txtNpunti"
                                        << "0" << n;
        QTest::newRow("intervals negative") << "txtNpunti"
                                            << "-3" << n;
        // The first value past the limit; intervalli() accepts 32763.
        QTest::newRow("intervals above 32763") << "txtNpunti"
                                               << "32764" << n;
        QTest::newRow("intervals far too many") << "txtNpunti"
                                                << "1E9" << n;
        QTest::newRow("intervals letters") << "txtNpunti"
                                           << "venti" << n;
        // The whole text must be a number. Reading the leading digits and stopping at the letter
        // would turn this into 20.
        QTest::newRow("intervals trailing letters") << "txtNpunti"
                                                    << "20x" << n;
        QTest::newRow("intervals empty") << "txtNpunti"
                                         << "" << n;
    }
    void rifiuti() {
        QFETCH(QString, casella);
        QFETCH(QString, testo);
        QFETCH(QString, messaggio);
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        MessaggiRegistrati messaggi;
        const auto finestra = Finestra();
        // State, chart, table and boxes are recorded before anything is touched, because a refusal
        // has to leave all of them as they were.
        const StatoSpettro prima = finestra->Stato();
        const DatiGrafico dati = finestra->Graph1()->Dati();
        const TabellaValori tabella = finestra->Grid1()->Tabella();
        const QStringList periodo = CasellePeriodo(*finestra);

        // Other inputs changed as well: none of them may reach the state.
        QTest::mouseClick(Controllo(*finestra, "OptZona(2)"), Qt::LeftButton);
        // Retypes the value already there, so the derived boxes end up with the same texts and can
        // be compared with the ones recorded above.
        Digita(Casella(*finestra, "txtT(0)"), QStringLiteral("0,3"));
        QLineEdit *rifiutata = Casella(*finestra, qPrintable(casella));
        Digita(rifiutata, testo);
        QTest::mouseClick(Controllo(*finestra, "cmdCalcola"), Qt::LeftButton);

        // Exactly one message: a refused field stops the reading instead of adding further
        // complaints.
        QCOMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti[0].titolo, QStringLiteral("Brivona"));
        QCOMPARE(messaggi.ricevuti[0].testo, messaggio);
        QCOMPARE(messaggi.ricevuti[0].icona, IconaMessaggio::Avviso);
        const StatoSpettro &dopo = finestra->Stato();
        // The zone was switched by a click but is not taken over, since a single refused field
        // rejects the form as a whole. A reader that stored fields as it went would fail here.
        QCOMPARE(dopo.Zona, prima.Zona);
        QCOMPARE(Bit(dopo.ag), Bit(prima.ag));
        QCOMPARE(Bit(dopo.q), Bit(prima.q));
        QCOMPARE(dopo.NumPunti, prima.NumPunti);
        QCOMPARE(dopo.vT, prima.vT);
        QCOMPARE(dopo.vSd, prima.vSd);
        QVERIFY(finestra->Graph1()->Dati() == dati);
        QVERIFY(finestra->Grid1()->Tabella() == tabella);
        QCOMPARE(CasellePeriodo(*finestra), periodo);
        // The refused text is neither corrected nor cleared. It gets the focus and is fully
        // selected, so the next key typed replaces it.
        QCOMPARE(rifiutata->text(), testo);
        QCOMPARE(QApplication::focusWidget(), rifiutata);
        QCOMPARE(rifiutata->selectedText(), testo);
    }

    void intervalli_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("numPunti");
        // A half is rounded to the even neighbour, so 20,5 becomes 20 intervals, which give the
        // same 22 points as at start-up.
        QTest::newRow("it 20,5 rounds to even") << "it_IT"
                                                << "20,5" << 22;
        QTest::newRow("it 21,5 rounds to even") << "it_IT"
                                                << "21,5" << 22;
        // In Italian the dot groups thousands, so this is one thousand and not one.
        QTest::newRow("it grouped 1.000") << "it_IT"
                                          << "1.000" << 1001;
        QTest::newRow("it blanks around") << "it_IT"
                                          << " 10 " << 11;
        QTest::newRow("it one") << "it_IT"
                                << "1" << 2;
        QTest::newRow("it 32763") << "it_IT"
                                  << "32763" << 32764;
        QTest::newRow("en 20.5") << "en_US"
                                 << "20.5" << 22;
        // The comma is a grouping mark in English and is dropped even where it does not separate
        // three digits: 20,5 is read as 205.
        QTest::newRow("en 20,5 is grouped") << "en_US"
                                            << "20,5" << 206;
        // The French grouping mark used here is U+202F, the narrow no-break space, which differs
        // from an ordinary blank.
        QTest::newRow("fr no-break space group") << "fr_FR"
                                                 << "1\u202F000" << 1001;
    }
    void intervalli() {
        QFETCH(QString, locale);
        QFETCH(QString, testo);
        QFETCH(int, numPunti);
        RegionaliFissate regionali(locale);
        MessaggiRegistrati messaggi;
        frmDocument finestra;
        Casella(finestra, "txtNpunti")->setText(testo);
        // LeggeForm() is called directly on a window that is not shown. It returns true when the
        // form was accepted and has by then filled NumPunti.
        QVERIFY(finestra.LeggeForm());
        QCOMPARE(int(finestra.Stato().NumPunti), numPunti);
        QVERIFY(messaggi.ricevuti.isEmpty());
    }

    void periodoNonFinitoInLeggeForm() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        frmDocument finestra;
        Casella(finestra, "txtT(0)")->setText(QStringLiteral("1E400"));
        // Unlike q and the number of intervals, an unusable period does not make the calculation
        // fail: Calcola() returns true and the previous T of 0.3 stays.
        QVERIFY(finestra.Calcola());
        QCOMPARE(Bit(finestra.Stato().T), Bit(0.3f));
        // A non-positive period is taken as it is.
        Casella(finestra, "txtT(0)")->setText(QStringLiteral("-1"));
        QVERIFY(finestra.Calcola());
        // The two ways in differ: while typing, a negative entry is ignored, but a calculation
        // stores it as T.
        QCOMPARE(Bit(finestra.Stato().T), Bit(-1.0f));
    }

    void selezioneAlClic() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const auto finestra = Finestra();
        // Puts the focus elsewhere first, so that the click on TxtQ really brings the focus into
        // the box.
        Casella(*finestra, "txtTitolo")->setFocus(Qt::OtherFocusReason);
        for (const char *nome : {"TxtQ", "txtNpunti", "txtT(0)", "txtT(1)", "txtT(2)"}) {
            QLineEdit *casella = Casella(*finestra, nome);
            // A click normally places the cursor and drops any selection, so the selection has to
            // be made after the mouse event has been handled. The point lies 4 pixels from the
            // left edge, halfway down.
            QTest::mouseClick(casella, Qt::LeftButton, {}, QPoint(4, casella->height() / 2));
            QCOMPARE(QApplication::focusWidget(), casella);
            // An empty box would meet the next comparison without any selection having taken
            // place.
            QVERIFY2(!casella->text().isEmpty(), nome);
            QCOMPARE(casella->selectedText(), casella->text());
        }
        // The title box has no such selection: a click places the cursor.
        QLineEdit *titolo = Casella(*finestra, "txtTitolo");
        titolo->setText(QStringLiteral("Ponte"));
        QTest::mouseClick(titolo, Qt::LeftButton, {}, QPoint(4, titolo->height() / 2));
        QVERIFY(!titolo->hasSelectedText());
    }

    // Names a screen reader announces. Edit boxes, grid and chart carry a name of their own,
    // having no caption; for the options and the button it is the visible text.
    void accessibilita_data() {
        QTest::addColumn<QString>("controllo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("q") << "TxtQ"
                           << "Fattore di struttura q";
        QTest::newRow("intervals") << "txtNpunti"
                                   << "Numero di intervalli";
        QTest::newRow("period") << "txtT(0)"
                                << "Periodo T [s]";
        QTest::newRow("frequency") << "txtT(1)"
                                   << "Frequenza f [Hz]";
        QTest::newRow("circular") << "txtT(2)"
                                  << "Pulsazione \u03C9 [rad/s]";
        QTest::newRow("Sd") << "txtSd"
                            << "Sd [g]";
        QTest::newRow("title") << "txtTitolo"
                               << "Titolo";
        QTest::newRow("grid") << "Grid1"
                              << "Tabella dei valori";
        QTest::newRow("chart") << "Graph1"
                               << "Grafico dello spettro";
        QTest::newRow("zone option") << "OptZona(1)"
                                     << "2 ag=0,25g";
        QTest::newRow("soil option") << "OptSuolo(1)"
                                     << "B,C,E";
        QTest::newRow("button") << "cmdFile"
                                << "Scrive File";
    }
    void accessibilita() {
        QFETCH(QString, controllo);
        QFETCH(QString, nome);
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const auto finestra = Finestra();
        // Qt keeps the ownership of the returned interface, so the test must not delete it.
        QAccessibleInterface *interfaccia =
            QAccessible::queryAccessibleInterface(Controllo(*finestra, qPrintable(controllo)));
        QVERIFY(interfaccia);
        QCOMPARE(interfaccia->text(QAccessible::Name), nome);
    }

    void accessibilitaEtichetteSuolo() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const auto finestra = Finestra();
        // For the soil labels the changing number is the name and the symbol is the description.
        // Swapping them would leave a screen reader announcing "TB" without its value.
        const QStringList descrizioni{"S", "TB", "TC", "TD"};
        const QStringList valori{"1", "0,15", "0,4", "2"};
        for (int i = 0; i < 4; ++i) {
            QAccessibleInterface *interfaccia = QAccessible::queryAccessibleInterface(
                Controllo(*finestra, ("LblSTBCD(" + std::to_string(i) + ")").c_str()));
            QCOMPARE(interfaccia->text(QAccessible::Name), valori[i]);
            QCOMPARE(interfaccia->text(QAccessible::Description), descrizioni[i]);
        }
    }

    void testoDallAccessibilita() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const auto finestra = Finestra();
        QAccessibleInterface *interfaccia =
            QAccessible::queryAccessibleInterface(Casella(*finestra, "txtT(1)"));
        // Text set by an assistive tool has to take the same path as typing: 2 Hz fills in the
        // period, the circular frequency and Sd exactly as in the periodo rows.
        interfaccia->setText(QAccessible::Value, QStringLiteral("2"));
        QCOMPARE(CasellePeriodo(*finestra), (QStringList{" 0,5", "2", " 12,57", " 0,467"}));
    }

    void formule() {
        const auto finestra = Finestra();
        QTest::mouseClick(Controllo(*finestra, "cmdFormule"), Qt::LeftButton);
        frmHelp *aiuto = frmHelp::Istanza();
        QVERIFY(aiuto);
        QTRY_VERIFY(aiuto->isVisible());
        QCOMPARE(aiuto->windowTitle(), QStringLiteral("Formule"));
        QVERIFY(aiuto->isWindow());
        // Without a parent the formulas window is not destroyed together with the document window,
        // so somebody has to delete it explicitly.
        QVERIFY(aiuto->parentWidget() == nullptr);
        QTest::mouseClick(Controllo(*finestra, "cmdFormule"), Qt::LeftButton);
        // A second click reuses the open window instead of creating another, hence the comparison
        // of pointers.
        QCOMPARE(frmHelp::Istanza(), aiuto);
        // cleanup() runs right after this and deletes whatever Istanza() returns, so Istanza() has
        // to give null once the window is gone; a stale pointer would be deleted twice.
        delete aiuto;
    }
};

// Supplies main() with a QApplication, which the widgets need before the first window is built.
// The moc output is included below because the class with Q_OBJECT is defined in a source file and
// not in a header.
QTEST_MAIN(TestFrmDocument)
#include "tst_frmdocument.moc"
