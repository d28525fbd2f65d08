// The document window's exports: the context menus of Graph1 and Grid1, the
// clipboard after each copy, the image, CSV and report files, printing, the
// logarithmic period axis, and failures and cancels.
#include "document/frmdocument.h"
#include "document/grafico.h"
#include "document/grigliavalori.h"
#include "esporta/esporta.h"
#include "spettro/esportatesto.h"
#include "support/file.h"
#include "support/messaggiregistrati.h"
#include "support/regionalifissate.h"
#include "support/tracciatisvg.h"
#include "ui/dialogocomune.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace Brivona;
using Brivona::Prove::LeggiFile;
using Brivona::Prove::MessaggiRegistrati;
using Brivona::Prove::RegionaliFissate;
using Brivona::Prove::TracciatiSvg;

namespace {

// The points of zone 1, soil A, q 1.5, 20 intervals, as general texts with ".".
const QList<QPair<QByteArray, QByteArray>> PuntiEsempio = {
    {"0", "0.35"},         {"0.15", "0.5833333"}, {"0.2", "0.5833333"}, {"0.4", "0.5833333"},
    {"0.6", "0.3888889"},  {"0.8", "0.2916667"},  {"1", "0.2333333"},   {"1.2", "0.1944444"},
    {"1.4", "0.1666667"},  {"1.6", "0.1458333"},  {"1.8", "0.1296296"}, {"2", "0.1166667"},
    {"2.2", "0.09641873"}, {"2.4", "0.08101851"}, {"2.6", "0.07"},      {"2.8", "0.07"},
    {"3", "0.07"},         {"3.2", "0.07"},       {"3.4", "0.07"},      {"3.6", "0.07"},
    {"3.8", "0.07"},       {"4", "0.07"},
};

QByteArray Colonne(const QByteArray &intestazione, char separatore, char decimale, const QByteArray &fine) {
    QByteArray testo = intestazione + fine;
    for (const auto &[t, sd] : PuntiEsempio) {
        QByteArray a = t;
        QByteArray b = sd;
        testo += a.replace('.', decimale) + separatore + b.replace('.', decimale) + fine;
    }
    return testo;
}

// Answers every save dialog with one path and filter, and records the requests.
struct Risposte {
    QString percorso;
    int filtro = 0; // 0-based
    bool conferma = true;
    QList<RichiestaDialogo> richieste;
    RisponditoreDialogo Risponditore() {
        return [this](const RichiestaDialogo &richiesta) {
            richieste.append(richiesta);
            RispostaDialogo risposta;
            risposta.confermato = conferma;
            risposta.percorso = percorso;
            risposta.filtroScelto = filtro;
            return risposta;
        };
    }
};

// The menu a right click in the middle of the widget opens (non-blocking);
// a scroll area takes the click on its viewport.
QMenu *MenuAperto(QWidget *controllo) {
    if (auto *area = qobject_cast<QAbstractScrollArea *>(controllo)) {
        controllo = area->viewport();
    }
    // Through the window, as the platform delivers a click: the context menu
    // event is made from the press.
    QWidget *finestra = controllo->window();
    QTest::mouseClick(finestra->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      controllo->mapTo(finestra, controllo->rect().center()));
    QMenu *menu = nullptr;
    [&] {
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr);
    }();
    return menu;
}

QAction *Azione(QMenu *menu, const char *testo) {
    for (QAction *a : menu->actions()) {
        if (a->text() == QString::fromUtf8(testo)) {
            return a;
        }
    }
    return nullptr;
}

// Chooses a command of an open menu as a user does, with a click on its item;
// the menu closes and deletes itself. The loop then runs on until the
// command, which starts once the menu is done with the click, has run.
void Scegli(QMenu *menu, const char *testo) {
    QAction *azione = Azione(menu, testo);
    QVERIFY2(azione != nullptr, testo);
    const QPointer<QMenu> aperto(menu);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(azione).center());
    QTRY_VERIFY(aperto.isNull());
    QTest::qWait(20);
}

QStringList Testi(QMenu *menu) {
    QStringList testi;
    for (QAction *a : menu->actions()) {
        testi << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return testi;
}

struct Finestra {
    explicit Finestra(const QString &locale) : regionali(locale) {
        finestra = std::make_unique<frmDocument>();
        InstallaEsportazioni(*finestra);
        finestra->show();
        esposta = QTest::qWaitForWindowExposed(finestra.get());
    }
    RegionaliFissate regionali;
    std::unique_ptr<frmDocument> finestra;
    bool esposta = false;
};

QString PdfInTesto(const QString &pdf, bool layout = false) {
    QProcess processo;
    QStringList argomenti;
    if (layout) {
        argomenti << QStringLiteral("-layout");
    }
    processo.start(QStringLiteral("pdftotext"), argomenti << pdf << QStringLiteral("-"));
    if (!processo.waitForFinished(30000)) {
        return {};
    }
    return QString::fromUtf8(processo.readAllStandardOutput());
}

} // namespace

class TestEsporta : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0")); }
    void cleanup() {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    }

    void menuGrafico() {
        Finestra f(QStringLiteral("it_IT"));
        QVERIFY(f.esposta);
        QMenu *menu = MenuAperto(f.finestra->Graph1());
        QCOMPARE(Testi(menu), (QStringList{"Copia grafico", "Esporta grafico...", "Stampa grafico...", "-",
                                           "Asse dei periodi logaritmico", "-", "Esporta relazione PDF..."}));
        QVERIFY(Azione(menu, VoceAsseLogaritmico)->isCheckable());
        QVERIFY(!Azione(menu, VoceAsseLogaritmico)->isChecked());
        menu->close();
        // The menu key opens the same menu.
        f.finestra->Graph1()->setFocus();
        QContextMenuEvent tasto(QContextMenuEvent::Keyboard, QPoint(10, 10),
                                f.finestra->Graph1()->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(f.finestra->Graph1(), &tasto);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr);
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("MenuGraph1"));
    }

    // Every command of both menus runs once the menu has finished with the
    // click that chose it. The menu deletes itself when it closes; a command
    // that delivered the pending events while the menu was still handling
    // the click deleted it under that code, and the program died a moment
    // later.
    void comandiDopoIlMenu_data() {
        QTest::addColumn<bool>("grafico");
        QTest::addColumn<QString>("voce");
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QByteArray>("inizio"); // of the file written; empty: the clipboard
        QTest::newRow("chart: copy") << true << VoceCopiaGrafico << 0 << QByteArray();
        QTest::newRow("chart: PNG") << true << VoceEsportaGrafico << 0 << QByteArray("\x89PNG");
        QTest::newRow("chart: SVG") << true << VoceEsportaGrafico << 1 << QByteArray("<?xml");
        QTest::newRow("chart: PDF") << true << VoceEsportaGrafico << 2 << QByteArray("%PDF-");
        QTest::newRow("chart: print") << true << VoceStampaGrafico << 0 << QByteArray("%PDF-");
        QTest::newRow("chart: report") << true << VoceEsportaRelazione << 0 << QByteArray("%PDF-");
        QTest::newRow("table: copy") << false << VoceCopiaTabella << 0 << QByteArray();
        QTest::newRow("table: CSV") << false << VoceEsportaCsv << 0 << QByteArray("T_s,Sd_g");
        QTest::newRow("table: report") << false << VoceEsportaRelazione << 0 << QByteArray("%PDF-");
    }
    void comandiDopoIlMenu() {
        QFETCH(bool, grafico);
        QFETCH(QString, voce);
        QFETCH(int, filtro);
        QFETCH(QByteArray, inizio);
        Finestra f(QStringLiteral("it_IT"));
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        Risposte risposte;
        risposte.percorso = cartella.filePath(QStringLiteral("uscita"));
        risposte.filtro = filtro;
        f.finestra->Dialogo().ImpostaRisponditore(risposte.Risponditore());
        QPrinter &stampante = f.finestra->Dialogo().Stampante();
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(risposte.percorso);
        QGuiApplication::clipboard()->clear();
        MessaggiRegistrati messaggi;
        if (!grafico) {
            f.finestra->findChild<QPushButton *>(QStringLiteral("cmdValori"))->click();
            QVERIFY(f.finestra->Grid1()->isVisible());
        }

        QMenu *menu =
            MenuAperto(grafico ? static_cast<QWidget *>(f.finestra->Graph1()) : f.finestra->Grid1());
        QCOMPARE(menu->objectName(), QLatin1String(grafico ? "MenuGraph1" : "MenuGrid1"));
        QVERIFY(menu != nullptr);
        const QByteArray testo = voce.toUtf8();
        QAction *azione = Azione(menu, testo.constData());
        QVERIFY(azione != nullptr);
        QStringList ordine;
        QObject::connect(menu, &QObject::destroyed,
                         [&ordine] { ordine << QStringLiteral("menu distrutto"); });
        // Connected after the command's own connection: runs when the click's
        // signal has been delivered to everything else.
        QObject::connect(azione, &QAction::triggered, [&ordine] { ordine << QStringLiteral("clic finito"); });
        Scegli(menu, testo.constData());
        QCOMPARE(ordine, (QStringList{QStringLiteral("clic finito"), QStringLiteral("menu distrutto")}));
        // The loop runs on with the window in use; the command did its work.
        QTest::mouseMove(f.finestra.get(), QPoint(5, 5));
        QTest::qWait(50);
        QCOMPARE(messaggi.ricevuti.size(), 0);
        if (inizio.isEmpty()) {
            const QMimeData *appunti = QGuiApplication::clipboard()->mimeData();
            QVERIFY(appunti != nullptr);
            QVERIFY(grafico ? appunti->hasImage() : appunti->hasText());
        } else {
            QVERIFY2(LeggiFile(risposte.percorso).startsWith(inizio), qPrintable(voce));
        }
    }

    void copiaTabella_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<char>("decimale");
        QTest::newRow("it_IT") << "it_IT" << ',';
        QTest::newRow("de_DE") << "de_DE" << ',';
        QTest::newRow("en_US") << "en_US" << '.';
        QTest::newRow("C") << "C" << '.';
    }
    void copiaTabella() {
        QFETCH(QString, locale);
        QFETCH(char, decimale);
        Finestra f(locale);
        f.finestra->findChild<QPushButton *>(QStringLiteral("cmdValori"))->click();
        QVERIFY(f.finestra->Grid1()->isVisible());
        QGuiApplication::clipboard()->clear();
        QMenu *menu = MenuAperto(f.finestra->Grid1());
        QCOMPARE(Testi(menu),
                 (QStringList{"Copia tabella", "Esporta CSV...", "-", "Esporta relazione PDF..."}));
        Scegli(menu, VoceCopiaTabella);
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(),
                 Colonne("T [s]\tSd [g]", '\t', decimale, "\r\n"));
    }

    void copiaGrafico() {
        Finestra f(QStringLiteral("it_IT"));
        Grafico *grafico = f.finestra->Graph1();
        QGuiApplication::clipboard()->clear();
        Scegli(MenuAperto(grafico), VoceCopiaGrafico);
        const QImage immagine = QGuiApplication::clipboard()->image();
        QVERIFY(!immagine.isNull());
        QCOMPARE(immagine.size(), grafico->size() * grafico->devicePixelRatio());
        // The curve's red and the marker at T's blue are in the picture.
        bool rosso = false;
        bool blu = false;
        for (int y = 0; y < immagine.height(); ++y) {
            for (int x = 0; x < immagine.width(); ++x) {
                const QRgb c = immagine.pixel(x, y);
                rosso = rosso || c == qRgb(255, 0, 0);
                blu = blu || c == qRgb(0, 0, 255);
            }
        }
        QVERIFY(rosso);
        QVERIFY(blu);
    }

    void esportaGrafico_data() {
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QByteArray>("inizio");
        QTest::newRow("PNG") << 0 << QByteArray("\x89PNG\r\n\x1a\n");
        QTest::newRow("SVG") << 1 << QByteArray("<?xml");
        QTest::newRow("PDF") << 2 << QByteArray("%PDF-");
    }
    void esportaGrafico() {
        QFETCH(int, filtro);
        QFETCH(QByteArray, inizio);
        Finestra f(QStringLiteral("it_IT"));
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        Risposte risposte;
        risposte.percorso = cartella.filePath(QStringLiteral("grafico")); // written under this very name
        risposte.filtro = filtro;
        f.finestra->Dialogo().ImpostaRisponditore(risposte.Risponditore());
        MessaggiRegistrati messaggi;
        Scegli(MenuAperto(f.finestra->Graph1()), VoceEsportaGrafico);
        QCOMPARE(risposte.richieste.size(), 1);
        const RichiestaDialogo &r = risposte.richieste.first();
        QCOMPARE(r.tipo, TipoDialogo::Salva);
        QCOMPARE(r.titolo, QStringLiteral("Esporta grafico"));
        QCOMPARE(r.filtri,
                 (QStringList{"Immagine PNG (*.png)", "Immagine SVG (*.svg)", "Documento PDF (*.pdf)"}));
        QCOMPARE(r.nomeFile, QStringLiteral("Spettro-Zona=1-Suolo=1-q=1,5.png"));
        QVERIFY(r.flags & FlagDialogo::ConfermaSovrascrittura);
        QCOMPARE(messaggi.ricevuti.size(), 0);
        const QByteArray file = LeggiFile(risposte.percorso);
        QVERIFY2(file.startsWith(inizio), file.left(16).constData());
        if (filtro == 0) {
            const QImage png = QImage::fromData(file, "PNG");
            QCOMPARE(png.size(), f.finestra->Graph1()->size() * 2);
        }
        if (filtro == 1) {
            // The five series: the curve, three corner markers, the marker at T
            // with its three circles.
            QCOMPARE(TracciatiSvg(file, "#ff0000", "polyline"), 1);
            QCOMPARE(TracciatiSvg(file, "#00ffff", "polyline"), 3);
            QCOMPARE(TracciatiSvg(file, "#0000ff", "polyline"), 1);
            QCOMPARE(TracciatiSvg(file, "#0000ff", "path"), 3);
        }
    }

    void esportaCsv() {
        Finestra f(QStringLiteral("it_IT"));
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        Risposte risposte;
        risposte.percorso = cartella.filePath(QStringLiteral("spettro.csv"));
        f.finestra->Dialogo().ImpostaRisponditore(risposte.Risponditore());
        MessaggiRegistrati messaggi;
        QCOMPARE(EsportaCsv(*f.finestra), EsitoSalvataggio::Salvato);
        QCOMPARE(risposte.richieste.first().filtri, QStringList{"File CSV (*.csv)"});
        QCOMPARE(LeggiFile(risposte.percorso), Colonne("T_s,Sd_g", ',', '.', "\r\n"));
        QCOMPARE(messaggi.ricevuti.size(), 0);
    }

    // A failed write shows the system's description and leaves what stood
    // there; a cancel writes nothing and says nothing.
    void fallimentiEAnnulli_data() {
        QTest::addColumn<QString>("comando");
        QTest::newRow("chart") << "grafico";
        QTest::newRow("csv") << "csv";
        QTest::newRow("report") << "relazione";
    }
    void fallimentiEAnnulli() {
        QFETCH(QString, comando);
        Finestra f(QStringLiteral("it_IT"));
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("cartella")));
        QFile esistente(cartella.filePath(QStringLiteral("file")));
        QVERIFY(esistente.open(QIODevice::WriteOnly));
        esistente.write("vecchio");
        esistente.close();
        auto esegui = [&] {
            if (comando == QLatin1String("grafico")) {
                return EsportaGrafico(*f.finestra);
            }
            if (comando == QLatin1String("csv")) {
                return EsportaCsv(*f.finestra);
            }
            return EsportaRelazione(*f.finestra);
        };
        Risposte risposte;
        f.finestra->Dialogo().ImpostaRisponditore(risposte.Risponditore());
        MessaggiRegistrati messaggi;

        risposte.percorso = cartella.filePath(QStringLiteral("cartella"));
        QCOMPARE(esegui(), EsitoSalvataggio::Fallito);
        QCOMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti[0].titolo, QStringLiteral("Brivona"));
        QCOMPARE(messaggi.ricevuti[0].testo, QStringLiteral("Impossibile scrivere il file '") +
                                                 risposte.percorso + QStringLiteral("': è una cartella."));
        QVERIFY(QFileInfo(risposte.percorso).isDir());

        risposte.percorso = cartella.filePath(QStringLiteral("file/dentro"));
        QCOMPARE(esegui(), EsitoSalvataggio::Fallito);
        QCOMPARE(messaggi.ricevuti.size(), 2);
        QVERIFY(!messaggi.ricevuti[1].testo.isEmpty());
        QCOMPARE(LeggiFile(cartella.filePath(QStringLiteral("file"))), QByteArray("vecchio"));

        risposte.conferma = false;
        risposte.percorso = cartella.filePath(QStringLiteral("nuovo"));
        QCOMPARE(esegui(), EsitoSalvataggio::Annullato);
        QCOMPARE(messaggi.ricevuti.size(), 2);
        QCOMPARE(QDir(cartella.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"cartella", "file"}));
    }

    void stampa() {
        Finestra f(QStringLiteral("it_IT"));
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        Risposte risposte;
        f.finestra->Dialogo().ImpostaRisponditore(risposte.Risponditore());
        QPrinter &stampante = f.finestra->Dialogo().Stampante();
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(cartella.filePath(QStringLiteral("stampa.pdf")));
        MessaggiRegistrati messaggi;
        Scegli(MenuAperto(f.finestra->Graph1()), VoceStampaGrafico);
        QCOMPARE(risposte.richieste.size(), 1);
        QCOMPARE(risposte.richieste.first().tipo, TipoDialogo::Stampante);
        QCOMPARE(messaggi.ricevuti.size(), 0);
        QVERIFY(LeggiFile(stampante.outputFileName()).startsWith("%PDF-"));

        // A printer that cannot start: one message, nothing printed.
        stampante.setOutputFileName(cartella.filePath(QStringLiteral("stampa.pdf/dentro.pdf")));
        QCOMPARE(StampaGraficoFinestra(*f.finestra), EsitoSalvataggio::Fallito);
        QCOMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti[0].titolo, QStringLiteral("Brivona"));

        risposte.conferma = false;
        QCOMPARE(StampaGraficoFinestra(*f.finestra), EsitoSalvataggio::Annullato);
        QCOMPARE(messaggi.ricevuti.size(), 1);
    }

    // The logarithmic view leaves T = 0 out of the drawing only.
    void asseLogaritmico() {
        Finestra f(QStringLiteral("it_IT"));
        Grafico *grafico = f.finestra->Graph1();
        const DatiGrafico dati = grafico->Dati();
        const QList<QPointF> curvaLineare = grafico->LineaDisegnata(1);
        QCOMPARE(curvaLineare.first(), QPointF(0.0, double(0.35f)));

        Scegli(MenuAperto(grafico), VoceAsseLogaritmico);
        QVERIFY(grafico->AsseLogaritmico());
        QCOMPARE(grafico->Dati(), dati);
        const QList<QPointF> curva = grafico->LineaDisegnata(1);
        QCOMPARE(curva.size(), curvaLineare.size() - 1);
        QCOMPARE(curva, curvaLineare.mid(1));
        QVERIFY(grafico->ScalaX().logaritmico);
        QCOMPARE(grafico->ScalaX().minimo, double(0.15f));
        QCOMPARE(grafico->ScalaX().massimo, 4.0);
        for (int serie : {1, 3, 5, 7, 9}) {
            for (const QPointF &p : grafico->LineaDisegnata(serie) + grafico->MarcatoriDisegnati(serie)) {
                QVERIFY2(p.x() > 0.0, qPrintable(QStringLiteral("serie %1").arg(serie)));
            }
        }
        // The marker at T keeps its rise; only its run back to T = 0 is gone.
        QCOMPARE(grafico->LineaDisegnata(9),
                 (QList<QPointF>{QPointF(double(0.3f), 0.0),
                                 QPointF(double(0.3f), double(SpettroSd(f.finestra->Stato(), 0.3f)))}));
        // It stays on through a new calculation; the menu shows it checked.
        f.finestra->Calcola();
        QVERIFY(grafico->LineaDisegnata(1).first().x() > 0.0);
        QVERIFY(Azione(MenuAperto(grafico), VoceAsseLogaritmico)->isChecked());
        QApplication::activePopupWidget()->close();

        grafico->ImpostaAsseLogaritmico(false);
        QCOMPARE(grafico->LineaDisegnata(1), curvaLineare);
        QCOMPARE(grafico->Dati(), dati);
    }

    void relazione_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("intervalli");
        QTest::addColumn<QStringList>("righe");
        QTest::newRow("it_IT, 20 intervals") << "it_IT"
                                             << "20"
                                             << QStringList{"Zona sismica: 1 (ag = 0,35 g)",
                                                            "Categoria di suolo: A",
                                                            "S = 1",
                                                            "TB = 0,15 s",
                                                            "TC = 0,4 s",
                                                            "TD = 2 s",
                                                            "Fattore di struttura q = 1,5",
                                                            "Intervalli del diagramma: 20",
                                                            "Punti della curva: 22",
                                                            "Periodo T = 0,3 s: Sd = 0,5833333 g"};
        QTest::newRow("en_US, 400 intervals (TB and TC off the float grid)")
            << "en_US"
            << "400"
            << QStringList{"Zona sismica: 1 (ag = 0.35 g)", "TB = 0.15 s", "Fattore di struttura q = 1.5",
                           "Intervalli del diagramma: 400", "Punti della curva: 403"};
    }
    void relazione() {
        QFETCH(QString, locale);
        QFETCH(QString, intervalli);
        QFETCH(QStringList, righe);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed: the report's text cannot be read back");
        }
        Finestra f(locale);
        f.finestra->findChild<QLineEdit *>(QStringLiteral("txtTitolo"))
            ->setText(QStringLiteral("Scuola di via Roma"));
        // Typed but not calculated: the report recalculates first.
        f.finestra->findChild<QLineEdit *>(QStringLiteral("txtNpunti"))->setText(intervalli);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        Risposte risposte;
        risposte.percorso = cartella.filePath(QStringLiteral("relazione.pdf"));
        f.finestra->Dialogo().ImpostaRisponditore(risposte.Risponditore());
        MessaggiRegistrati messaggi;
        QCOMPARE(EsportaRelazione(*f.finestra), EsitoSalvataggio::Salvato);
        QCOMPARE(messaggi.ricevuti.size(), 0);
        QCOMPARE(risposte.richieste.first().nomeFile,
                 QStringLiteral("Spettro-Zona=1-Suolo=1-q=1") +
                     QChar(locale == QLatin1String("it_IT") ? ',' : '.') + QStringLiteral("5.pdf"));
        QVERIFY(LeggiFile(risposte.percorso).startsWith("%PDF-"));

        const QString testo = PdfInTesto(risposte.percorso);
        // The text tool may drop the blank around a narrow "=": lines are
        // compared without blanks.
        QStringList linee = testo.split(QLatin1Char('\n'));
        for (QString &l : linee) {
            l.remove(QLatin1Char(' '));
        }
        QVERIFY(linee.contains(QStringLiteral("ScuoladiviaRoma")));
        QVERIFY(linee.contains(QStringLiteral("Ordinanza3274-SpettrodiprogettoSLU")));
        for (const QString &riga : righe) {
            QVERIFY2(linee.contains(QString(riga).remove(QLatin1Char(' '))),
                     qPrintable(riga + QStringLiteral(" in ") + linee.join(QLatin1Char('|')).left(400)));
        }
        QVERIFY(testo.contains(QStringLiteral("Brivona 1.0.0")));
        QVERIFY(testo.contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
        // The first points, as table rows: number, period, ordinate.
        const QString layout = PdfInTesto(risposte.percorso, true);
        const QChar d = FonteRegionale::Correnti().decimale;
        const QString sd2 =
            locale == QLatin1String("it_IT") ? QStringLiteral("0,5833333") : QStringLiteral("0.5833333");
        QVERIFY(layout.contains(QRegularExpression(QStringLiteral("\\b1\\s+0\\s+0") +
                                                   QRegularExpression::escape(d) + QStringLiteral("35\\b"))));
        if (intervalli == QLatin1String("20")) {
            QVERIFY(layout.contains(
                QRegularExpression(QStringLiteral("\\b2\\s+0") + QRegularExpression::escape(d) +
                                   QStringLiteral("15\\s+") + QRegularExpression::escape(sd2))));
            QVERIFY(testo.contains(QStringLiteral("Pagina 1 di 1")));
        } else {
            // 403 rows go on over further pages, the last row included.
            QVERIFY(!testo.contains(QStringLiteral("Pagina 1 di 1")));
            QVERIFY(testo.contains(QRegularExpression(QStringLiteral("Pagina 1 di [2-9]"))));
            QVERIFY(layout.contains(QRegularExpression(QStringLiteral("\\b403\\s+4\\s+0.07\\b"))));
        }
    }
};

QTEST_MAIN(TestEsporta)
#include "tst_esporta.moc"
