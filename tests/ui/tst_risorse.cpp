// The string table and the loader of window texts, on real widgets.
#include "numtext/fonteregionale.h"
#include "ui/risorse.h"

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QWidget>
#include <QtTest>

using namespace Brivona;

// Checks the table lookup by number first, then the loader that walks a window and replaces ids by
// table texts. Where a control keeps its id and how it is read depends on its kind: labels use
// their tag with regional number rules, other controls their tag and tooltip with a plain reading,
// menus their own text, and toolbar buttons their tooltip. An id that leads to no entry leaves the
// existing text. The locale is shared state, so the tests that depend on it set it before loading
// and it is reset after each run.
class TestRisorse : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after each test function and after each data row, so a locale set for one
    // row does not reach the next.
    void cleanup() { FonteRegionale::Ripristina(); }

    void testoPerNumero_data();
    void testoPerNumero();
    void numeroAssente_data();
    void numeroAssente();

    void etichettaPerTag_data();
    void etichettaPerTag();
    void altroControlloLetturaNumerica_data();
    void altroControlloLetturaNumerica();
    void menuEBarra();
    void didascaliaFinestraEFont();
    void nonEntraInAltreFinestre();
    void nomiDiTipo();
};

void TestRisorse::testoPerNumero_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("testo");
    // The position is the id: entry i belongs to 1000 + i, so the 56 entries cover 1000 to 1055.
    // Inserting or removing one shifts all that follow, and the other tests use some of these ids
    // directly, such as 1055 for "&Indirizzo:" and 1044 for "OK".
    const QStringList testi = {"&File",
                               "Nu&ovo",
                               "&Apri...",
                               "&Chiudi",
                               "&Salva",
                               "Sal&va con nome...",
                               "Salva t&utto",
                               QString::fromUtf8("&Propriet\u00e0"),
                               "&Imposta pagina...",
                               "Antepri&ma di stampa",
                               "S&tampa...",
                               "I&nvia...",
                               "&Esci",
                               "&Modifica",
                               "&Annulla",
                               "&Taglia",
                               "&Copia",
                               "&Incolla",
                               "Inc&olla speciale...",
                               "&Visualizza",
                               "Barra degli &strumenti",
                               "&Barra di stato",
                               "&Aggiorna",
                               "&Opzioni...",
                               "Browser &Web",
                               "Fi&nestra",
                               "Nuova &finestra",
                               "&Sovrapponi",
                               "Affianca &orizzontalmente",
                               "Affianca &verticalmente",
                               "&Disponi icone",
                               "&?",
                               "&Sommario",
                               "&Cerca argomento...",
                               "&Informazioni su ",
                               "New",
                               "Open",
                               "Save",
                               "Print",
                               "Undo",
                               "Help",
                               "Help What's This",
                               "Informazioni su Brivona",
                               "&System Info...",
                               "OK",
                               "Avviso: ...",
                               "Versione",
                               "Titolo applicazione",
                               "Descrizione applicazione",
                               "Indietro",
                               "Avanti",
                               "Interrompi",
                               "Aggiorna",
                               "Home",
                               "Cerca",
                               "&Indirizzo:"};
    for (int i = 0; i < testi.size(); ++i) {
        QTest::addRow("%d", 1000 + i) << 1000 + i << testi[i];
    }
}

void TestRisorse::testoPerNumero() {
    QFETCH(int, id);
    QFETCH(QString, testo);
    const std::optional<QString> trovato = TestoRisorsa(id);
    // Guards the dereference below: reading an empty optional is undefined.
    QVERIFY(trovato.has_value());
    QCOMPARE(*trovato, testo);
}

void TestRisorse::numeroAssente_data() {
    QTest::addColumn<int>("id");
    // Ids 20 and 21 are absent from the table, and the font test further down relies on that. 999
    // and 1056 are the neighbours of the valid range.
    QTest::newRow("font name 20") << 20;
    QTest::newRow("font size 21") << 21;
    QTest::newRow("0") << 0;
    QTest::newRow("-1") << -1;
    QTest::newRow("999 just below") << 999;
    QTest::newRow("1056 just above") << 1056;
    QTest::newRow("32767") << 32767;
}

void TestRisorse::numeroAssente() {
    QFETCH(int, id);
    // A missing id gives an empty optional, which callers can tell apart from an entry with empty
    // text.
    QVERIFY(!TestoRisorsa(id).has_value());
}

// A label's tag goes through the regional text-to-integer conversion.
void TestRisorse::etichettaPerTag_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("atteso");
    // The caption the label starts with; rows that expect it say that the loader left the label
    // alone.
    const QString resta = QStringLiteral("Etichetta");
    QTest::newRow("it: plain id") << "it_IT"
                                  << "1055"
                                  << "&Indirizzo:";
    QTest::newRow("it: blanks around") << "it_IT"
                                       << " 1055 "
                                       << "&Indirizzo:";
    // In Italian the dot groups digits, so this is 1055; in the next row the English dot is the
    // decimal sign, the value 1.055 rounds to 1, and the table has no entry 1.
    QTest::newRow("it: grouped 1.055") << "it_IT"
                                       << "1.055"
                                       << "&Indirizzo:";
    QTest::newRow("en: 1.055 is one") << "en_US"
                                      << "1.055" << resta;
    QTest::newRow("en: grouped 1,055") << "en_US"
                                       << "1,055"
                                       << "&Indirizzo:";
    // 1047.5 lies halfway and goes to the even neighbour, 1048.
    QTest::newRow("it: 1047,5 halves to even") << "it_IT"
                                               << "1047,5"
                                               << "Descrizione applicazione";
    // 1046.5 goes down to the even 1046. Rounding halves upwards would give 1047, "Titolo
    // applicazione", so this row tells the two rules apart.
    QTest::newRow("en: 1046.5 halves to even") << "en_US"
                                               << "1046.5"
                                               << "Versione";
    QTest::newRow("it: empty") << "it_IT"
                               << "" << resta;
    QTest::newRow("it: not a number") << "it_IT"
                                      << "abc" << resta;
    // Labels need the whole tag to be a number. Compare the button rows below, where "1044
    // pulsante" does count as 1044.
    QTest::newRow("it: number then text") << "it_IT"
                                          << "1055x" << resta;
    QTest::newRow("it: not in the table") << "it_IT"
                                          << "1056" << resta;
    QTest::newRow("it: font id 20") << "it_IT"
                                    << "20" << resta;
    // 33000 exceeds 32767, the largest signed 16-bit value; the label must keep its caption and
    // the load must go on.
    QTest::newRow("it: beyond 16 bits") << "it_IT"
                                        << "33000" << resta;
    // An exponent is accepted: 1.055 times 1000 is 1055.
    QTest::newRow("C: exponent") << "C"
                                 << "1.055E3"
                                 << "&Indirizzo:";
}

void TestRisorse::etichettaPerTag() {
    QFETCH(QString, locale);
    QFETCH(QString, tag);
    QFETCH(QString, atteso);
    // Has to precede the load, because the tag is converted while the loader runs.
    FonteRegionale::Imposta(QLocale(locale));
    QWidget finestra;
    auto *etichetta = new QLabel(QStringLiteral("Etichetta"), &finestra);
    etichetta->setObjectName(QStringLiteral("lblAddress"));
    etichetta->setProperty("Tag", tag);
    CaricaTestiRisorse(&finestra);
    QCOMPARE(etichetta->text(), atteso);
}

// Controls of no special type: the locale-independent plain number reading
// of their tag and tooltip, and only a positive id counts.
void TestRisorse::altroControlloLetturaNumerica_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("suggerimento");
    // Starting caption and tooltip. A row that expects them back says the loader changed nothing
    // there; as a tooltip, the second also serves as text that holds no id.
    const QString p = QStringLiteral("Pulsante");
    const QString s = QStringLiteral("Suggerimento");
    QTest::newRow("tag 1044") << "1044" << s << "OK" << s;
    QTest::newRow("tag 0 keeps") << "0" << s << p << s;
    QTest::newRow("tag empty keeps") << "" << s << p << s;
    // This reading takes the leading number and stops at the first character that cannot belong to
    // it.
    QTest::newRow("leading number read") << "1044 pulsante" << s << "OK" << s;
    // Blanks between digits are skipped, so "10 44" is 1044.
    QTest::newRow("blanks inside ignored") << "10 44" << s << "OK" << s;
    QTest::newRow("comma ends the number") << "1,044" << s << p << s; // reads 1: not in the table
    // Both halves end at 1044, one by going up and one by going down. Plain rounding up would turn
    // 1044.5 into 1045, a different table text. The dot is the decimal sign here even though the
    // test runs under Italian settings, where it groups digits.
    QTest::newRow("1043.5 to even 1044") << "1043.5" << s << "OK" << s;
    QTest::newRow("1044.5 to even 1044") << "1044.5" << s << "OK" << s;
    QTest::newRow("negative keeps") << "-1044" << s << p << s;
    QTest::newRow("beyond 16 bits keeps") << "70000" << s << p << s;
    // Tag and tooltip are handled independently: with an empty tag the caption stays while the
    // tooltip is still replaced.
    QTest::newRow("tooltip id") << ""
                                << "1049" << p << "Indietro";
    QTest::newRow("both") << "1043"
                          << "1054"
                          << "&System Info..."
                          << "Cerca";
}

void TestRisorse::altroControlloLetturaNumerica() {
    QFETCH(QString, tag);
    QFETCH(QString, tooltip);
    QFETCH(QString, testo);
    QFETCH(QString, suggerimento);
    // The plain reading ignores the regional settings: a comma locale
    // changes nothing.
    FonteRegionale::Imposta(QLocale(QStringLiteral("it_IT")));
    QWidget finestra;
    auto *pulsante = new QPushButton(QStringLiteral("Pulsante"), &finestra);
    pulsante->setObjectName(QStringLiteral("cmdOK"));
    pulsante->setProperty("Tag", tag);
    pulsante->setToolTip(tooltip);
    CaricaTestiRisorse(&finestra);
    QCOMPARE(pulsante->text(), testo);
    QCOMPARE(pulsante->toolTip(), suggerimento);
}

void TestRisorse::menuEBarra() {
    FonteRegionale::Imposta(QLocale(QStringLiteral("it_IT")));
    QMainWindow finestra;
    // A menu carries the id in its own title and a menu entry in its own text; no Tag property is
    // set here.
    auto *menu = new QMenu(QStringLiteral("1013"), &finestra);
    menu->setObjectName(QStringLiteral("mnuEdit"));
    finestra.menuBar()->addMenu(menu);
    auto *voce = new QAction(QStringLiteral("1016"), menu);
    voce->setObjectName(QStringLiteral("mnuEditCopy"));
    menu->addAction(voce);
    QAction *separatore = menu->addSeparator();
    separatore->setObjectName(QStringLiteral("mnuEditBar0"));
    // A separator's dash and the empty text of the next entry are not numbers, so both must
    // survive the load.
    separatore->setText(QStringLiteral("-"));
    auto *vuota = new QAction(QString(), menu);
    vuota->setObjectName(QStringLiteral("mnuFileMRU1"));
    menu->addAction(vuota);

    auto *barra = new QToolBar(&finestra);
    barra->setObjectName(QStringLiteral("tbToolBar"));
    QAction *nuovo = barra->addAction(QStringLiteral("New"));
    // For toolbar buttons the tooltip holds the id: 1035 gives "New". The second button's tooltip
    // is a word and stays.
    nuovo->setToolTip(QStringLiteral("1035"));
    QAction *senzaId = barra->addAction(QStringLiteral("Open"));
    senzaId->setToolTip(QStringLiteral("Apri"));

    CaricaTestiRisorse(&finestra);
    QCOMPARE(menu->title(), QStringLiteral("&Modifica"));
    QCOMPARE(voce->text(), QStringLiteral("&Copia"));
    QCOMPARE(separatore->text(), QStringLiteral("-"));
    QCOMPARE(vuota->text(), QString());
    QCOMPARE(nuovo->toolTip(), QStringLiteral("New"));
    QCOMPARE(senzaId->toolTip(), QStringLiteral("Apri"));
    // A toolbar button's caption is no id holder.
    QCOMPARE(nuovo->text(), QStringLiteral("New"));
}

void TestRisorse::didascaliaFinestraEFont() {
    QWidget finestra;
    finestra.setWindowTitle(QStringLiteral("frmAbout"));
    // The caption comes from the window's tag: 1042 replaces the title "frmAbout", which is itself
    // no id.
    finestra.setProperty("Tag", QStringLiteral("1042"));
    QFont fontFinestra(QStringLiteral("Serif"), 13);
    finestra.setFont(fontFinestra);
    auto *etichetta = new QLabel(QStringLiteral("x"), &finestra);
    etichetta->setObjectName(QStringLiteral("lblTitle"));
    QFont grassetto(QStringLiteral("Monospace"), 20);
    grassetto.setBold(true);
    // Differs from the window's font in family, size and weight, so the comparison after the load
    // shows that the window's font was put in its place, bold included.
    etichetta->setFont(grassetto);

    CaricaTestiRisorse(&finestra);
    QCOMPARE(finestra.windowTitle(), QStringLiteral("Informazioni su Brivona"));
    QCOMPARE(finestra.font(), fontFinestra); // ids 20 and 21 are absent: the font stays
    QCOMPARE(etichetta->font(), finestra.font());
    QVERIFY(!etichetta->font().bold());

    // Without a tag, the window title is left as it is.
    QWidget senzaTag;
    senzaTag.setWindowTitle(QStringLiteral("Document"));
    CaricaTestiRisorse(&senzaTag);
    QCOMPARE(senzaTag.windowTitle(), QStringLiteral("Document"));
}

void TestRisorse::nonEntraInAltreFinestre() {
    QWidget finestra;
    // A child by ownership but a top-level window to Qt. Both labels get the same tag, 1055, so
    // the differing results come from where each label sits: the loader stops at the dialog but
    // goes through the plain container.
    auto *dialogo = new QDialog(&finestra); // a window of its own
    auto *etichetta = new QLabel(QStringLiteral("Altra"), dialogo);
    etichetta->setObjectName(QStringLiteral("lblAltra"));
    etichetta->setProperty("Tag", QStringLiteral("1055"));
    auto *contenitore = new QWidget(&finestra); // unnamed, not a window: looked into
    auto *interna = new QLabel(QStringLiteral("Interna"), contenitore);
    interna->setObjectName(QStringLiteral("lblInterna"));
    interna->setProperty("Tag", QStringLiteral("1055"));
    CaricaTestiRisorse(&finestra);
    QCOMPARE(etichetta->text(), QStringLiteral("Altra"));
    QCOMPARE(interna->text(), QStringLiteral("&Indirizzo:"));
}

void TestRisorse::nomiDiTipo() {
    QWidget finestra;
    QMenu menu;
    auto *voce = menu.addAction(QStringLiteral("1001"));
    // An action that belongs to no menu.
    QAction libera(QStringLiteral("x"));
    // The unnamed widgets are children of finestra, which deletes them when it goes out of scope.
    QCOMPARE(NomeTipoControllo(new QLabel(&finestra)), QStringLiteral("Label"));
    QCOMPARE(NomeTipoControllo(&menu), QStringLiteral("Menu"));
    // The menu and an entry inside it share one type name, although one is a widget and the other
    // a QAction.
    QCOMPARE(NomeTipoControllo(voce), QStringLiteral("Menu"));
    QCOMPARE(NomeTipoControllo(new QToolBar(&finestra)), QStringLiteral("Toolbar"));
    QCOMPARE(NomeTipoControllo(new QPushButton(&finestra)), QStringLiteral("CommandButton"));
    // What the loose action is called instead is left open; the test just rules out "Menu", so
    // being a QAction is not enough for that name.
    QVERIFY(NomeTipoControllo(&libera) != QStringLiteral("Menu"));
}

QTEST_MAIN(TestRisorse)
#include "tst_risorse.moc"
