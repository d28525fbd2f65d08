// The PDF report's layout: for inputs the window accepts, every text fits
// the place it is drawn in, nothing overlaps the formulas, the chart or
// another text, and a page rendered by Poppler shows what the layout says.
#include "esporta/esportarelazione.h"
#include "formati/curveordinanza.h"
#include "ordinanza/frmdocument.h"
#include "ordinanza/frmhelp.h"
#include "ordinanza/grafico.h"
#include "relazione/impaginazione.h"
#include "relazione/pdfrelazione.h"
#include "support/impaginazionecontrollata.h"
#include "support/regionalifissate.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Brivona;
using Brivona::Prove::Dentro;
using Brivona::Prove::DifettoImpaginazione;
using Brivona::Prove::Inchiostro;
using Brivona::Prove::RegionaliFissate;

namespace {

// An empty string leaves that box as the window set it at start-up, so a default-built Ingressi
// calculates with nothing typed. The tests fill the fields by position, as in {2, "1,6",
// "0,1234568", {}, {}}: a new field belongs at the end.
struct Ingressi {
    int suolo = 0; // OptSuolo index
    QString q;
    QString periodo;
    QString intervalli;
    QString titolo;
};

// The window with the inputs typed in and calculated, as a user does.
std::unique_ptr<frmDocument> Finestra(const Ingressi &ingressi) {
    auto finestra = std::make_unique<frmDocument>();
    finestra->show();
    // Returns null when the window does not appear in time, so callers check the pointer before
    // reading the state or the chart from it.
    if (!QTest::qWaitForWindowExposed(finestra.get())) {
        return nullptr;
    }
    finestra->findChild<QRadioButton *>(QStringLiteral("OptSuolo(%1)").arg(ingressi.suolo))->click();
    // Sends real key presses instead of calling setText, so the box filters and reacts to each
    // character as it would for a user.
    auto digita = [&](const char *nome, const QString &testo) {
        if (testo.isEmpty()) {
            return;
        }
        QLineEdit *casella = finestra->findChild<QLineEdit *>(QString::fromLatin1(nome));
        casella->setFocus(Qt::OtherFocusReason);
        // Select and delete first: otherwise the new characters would join the value already in
        // the box.
        casella->selectAll();
        QTest::keyClick(casella, Qt::Key_Backspace);
        QTest::keyClicks(casella, testo);
    };
    digita("TxtQ", ingressi.q);
    digita("txtNpunti", ingressi.intervalli);
    digita("txtTitolo", ingressi.titolo);
    // The period is typed after this click and no second click follows, yet the expected lines
    // already carry the Sd of that period. The other three inputs must be in their boxes before
    // the calculation.
    QTest::mouseClick(finestra->findChild<QPushButton *>(QStringLiteral("cmdCalcola")), Qt::LeftButton);
    digita("txtT(0)", ingressi.periodo);
    return finestra;
}

DatiRelazione Dati(const frmDocument &finestra) {
    DatiRelazione dati;
    dati.titolo = finestra.findChild<QLineEdit *>(QStringLiteral("txtTitolo"))->text();
    dati.intervalli = finestra.findChild<QLineEdit *>(QStringLiteral("txtNpunti"))->text();
    dati.versione = QStringLiteral("1.0.0");
    dati.data = QDate(2026, 12, 31);
    dati.altri = finestra.AltriSpettriScelti();
    return dati;
}

// The formulas picture or the chart, on page 1; empty when missing.
QRectF Figura(const ImpaginazioneRelazione &imp, bool grafico) {
    for (const FiguraImpaginata &f : imp.figure) {
        if (f.grafico == grafico && f.pagina == 1) {
            return f.posto;
        }
    }
    return {};
}

// Dark pixels (text) in a rectangle of the page picture.
int Scuri(const QImage &pagina, const QRectF &zona) {
    // toAlignedRect rounds outwards, so partly covered pixels count too. The intersection keeps
    // pixel() inside the picture, and a zone wholly outside it gives 0.
    int n = 0;
    const QRect dentro = zona.toAlignedRect().intersected(pagina.rect());
    for (int y = dentro.top(); y <= dentro.bottom(); ++y) {
        for (int x = dentro.left(); x <= dentro.right(); ++x) {
            // The comparison adds 1 or 0. With grey running from 0 to 255, the pale fringe of
            // smoothed letters is left out.
            n += qGray(pagina.pixel(x, y)) < 128;
        }
    }
    return n;
}

// 80 characters, the most the title box takes.
const QString TitoloLungo =
    QStringLiteral("Verifica sismica dell'edificio scolastico di via Roma 12, corpo B, ala nord-est.");

SceltaAltriSpettri Scelta(std::initializer_list<TipoSpettro> spettri, double xi = SmorzamentoNormale) {
    SceltaAltriSpettri scelta;
    for (TipoSpettro tipo : spettri) {
        scelta.Imposta(tipo, true);
    }
    scelta.ImpostaSmorzamento(xi);
    return scelta;
}

SceltaAltriSpettri Tutti(double xi) {
    SceltaAltriSpettri scelta = Scelta({}, xi);
    for (TipoSpettro tipo : AltriSpettri) {
        scelta.Imposta(tipo, true);
    }
    return scelta;
}

// Page pagina of the PDF file as Poppler renders it at the report's
// resolution; a null picture when it cannot.
QImage Renderizza(const QString &pdftoppm, const QString &pdf, int pagina, const QString &cartella) {
    QProcess processo;
    const QString numero = QString::number(pagina);
    const QString radice = cartella + QStringLiteral("/pagina") + numero;
    processo.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"),
                              QString::number(RisoluzioneRelazione), QStringLiteral("-f"), numero,
                              QStringLiteral("-l"), numero, QStringLiteral("-singlefile"), pdf, radice});
    if (!processo.waitForFinished(60000) || processo.exitCode() != 0) {
        return {};
    }
    return QImage(radice + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The report's layout on a PDF page of its own, to know where each text
// went; the painter stays open for measuring the texts' ink.
struct ImpaginazioneMisurata {
    ImpaginazioneMisurata(frmDocument &finestra, const DatiRelazione &dati) : scrittore(&buffer) {
        buffer.open(QIODevice::WriteOnly);
        scrittore.setResolution(RisoluzioneRelazione);
        scrittore.setPageLayout(PaginaRelazione());
        painter.begin(&scrittore);
        area = scrittore.pageLayout().paintRectPixels(RisoluzioneRelazione);
        imp = ImpaginaRelazione(painter, QSizeF(area.size()),
                                RelazioneOrdinanza(finestra.Stato(), finestra.Graph1()->Contenuto(), dati,
                                                   finestra.Ambiente().Separatori().decimale));
    }
    QBuffer buffer;
    QPdfWriter scrittore;
    QPainter painter;
    QRect area;
    ImpaginazioneRelazione imp;
};

// The window's report written into percorso; false when it cannot be.
bool ScriviRelazione(frmDocument &finestra, const DatiRelazione &dati, const QString &percorso) {
    QFile file(percorso);
    const QByteArray pdf =
        RelazionePdf(finestra.Stato(), *finestra.Graph1(), dati, finestra.Ambiente().Separatori().decimale);
    return pdf.startsWith("%PDF-") && file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size();
}

} // namespace

Q_DECLARE_METATYPE(Ingressi)
Q_DECLARE_METATYPE(Brivona::SceltaAltriSpettri)

class TestEsportaRelazione : public QObject {
    Q_OBJECT

private slots:
    void alSuoPosto_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Ingressi>("ingressi");
        QTest::addColumn<QString>("riga"); // an input line printed whole
        QTest::addColumn<SceltaAltriSpettri>("altri");
        const SceltaAltriSpettri nessuno;
        QTest::newRow("start-up") << "it_IT" << Ingressi{} << "Periodo T = 0,3 s: Sd = 0,5833333 g"
                                  << nessuno;
        QTest::newRow("soil D, q 1,6, T 0,1234568 s")
            << "it_IT" << Ingressi{2, "1,6", "0,1234568", {}, {}}
            << "Periodo T = 0,1234568 s: Sd = 0,6365625 g" << nessuno;
        QTest::newRow("80-character title in words") << "it_IT" << Ingressi{0, {}, {}, {}, TitoloLungo}
                                                     << "Periodo T = 0,3 s: Sd = 0,5833333 g" << nessuno;
        QTest::newRow("80 wide letters without a blank")
            << "it_IT" << Ingressi{0, {}, {}, {}, QString(80, QLatin1Char('W'))} << "Categoria di suolo: A"
            << nessuno;
        QTest::newRow("q 1E-30, T 3,999999 s, 2000 intervals")
            << "en_US" << Ingressi{1, "1E-30", "3.999999", "2000", TitoloLungo}
            << "Fattore di struttura q = 1E-30" << nessuno;
        // With the other spectra: their lines among the inputs, their columns
        // after Sd in fewer blocks; the table starts lower on page 1.
        QTest::newRow("all six other spectra, xi 10 %, long title")
            << "it_IT" << Ingressi{0, {}, {}, {}, TitoloLungo}
            << QString::fromUtf8("Smorzamento viscoso \u03BE = 10 %") << Tutti(10.0);
        QTest::newRow("Sdv alone, soil D, no damping line")
            << "it_IT" << Ingressi{2, "1,6", {}, {}, {}} << "Sdv [g]: Progetto verticale SLU Sdv"
            << Scelta({TipoSpettro::ProgettoVerticale});
        // Displacements of some 1E-07 m near T = 0, at a step of 0,002 s.
        QTest::newRow("Se and SDe, xi 0,5 %, 2000 intervals, en_US")
            << "en_US" << Ingressi{1, "1E-30", "3.999999", "2000", {}} << "SDe [m]: Spostamento elastico SDe"
            << Scelta({TipoSpettro::Elastico, TipoSpettro::Spostamento}, 0.5);
    }
    void alSuoPosto() {
        QFETCH(QString, locale);
        QFETCH(Ingressi, ingressi);
        QFETCH(QString, riga);
        QFETCH(SceltaAltriSpettri, altri);
        RegionaliFissate regionali(locale);
        const auto finestra = Finestra(ingressi);
        QVERIFY(finestra);
        finestra->ImpostaAltriSpettri(altri);
        const DatiRelazione dati = Dati(*finestra);
        QCOMPARE(dati.altri, altri);
        QVERIFY(RigheDatiRelazione(finestra->Stato(), dati, finestra->Ambiente().Separatori().decimale)
                    .contains(riga));

        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QPdfWriter scrittore(&buffer);
        scrittore.setResolution(RisoluzioneRelazione);
        scrittore.setPageLayout(PaginaRelazione());
        QPainter painter(&scrittore);
        const QSizeF area = scrittore.pageLayout().paintRectPixels(RisoluzioneRelazione).size();
        const ImpaginazioneRelazione imp =
            ImpaginaRelazione(painter, area,
                              RelazioneOrdinanza(finestra->Stato(), finestra->Graph1()->Contenuto(), dati,
                                                 finestra->Ambiente().Separatori().decimale));

        const QRectF pagina(QPointF(0, 0), area);
        const QRectF formule = Figura(imp, false);
        const QRectF grafico = Figura(imp, true);
        QVERIFY(Dentro(formule, pagina));
        QVERIFY(Dentro(grafico, pagina));
        QVERIFY(!formule.intersects(grafico));
        // The formulas keep their proportions.
        QCOMPARE(qRound(formule.width() / formule.height() * 1000),
                 qRound(double(PictureFormule().sizeHint().width()) / PictureFormule().sizeHint().height() *
                        1000));
        // Every text in its place, clear of the others and of the pictures;
        // no heading alone at a page's foot; the table's header row on
        // every page it goes on over.
        const QString difetto = DifettoImpaginazione(painter, imp);
        QVERIFY2(difetto.isEmpty(), qPrintable(difetto));
        bool trovata = false;
        for (const TestoImpaginato &t : imp.testi) {
            trovata = trovata || t.testo == riga;
        }
        QVERIFY(trovata);
        const QString titolo = dati.titolo.trimmed();
        if (!titolo.isEmpty()) {
            QCOMPARE(std::count_if(imp.testi.begin(), imp.testi.end(),
                                   [&](const TestoImpaginato &t) { return t.testo == titolo; }),
                     1);
        }
        // Every point in the table, once.
        int celle = 0;
        for (const TestoImpaginato &t : imp.testi) {
            celle += t.stile == StileTesto::Cella;
        }
        QCOMPARE(celle, (3 + int(dati.altri.Spettri().size())) * int(finestra->StatoTabella().NumPunti));
    }

    // The report as Poppler renders its first page: the whole of the period
    // line shows beside the formulas, and a long title takes a second line.
    void paginaRenderizzata() {
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty()) {
            QSKIP("pdftoppm (poppler-utils) is not installed: the report cannot be rendered");
        }
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const auto finestra = Finestra({2, "1,6", "0,1234568", {}, TitoloLungo});
        QVERIFY(finestra);
        const DatiRelazione dati = Dati(*finestra);
        QCOMPARE(dati.titolo.size(), 80);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString percorso = cartella.filePath(QStringLiteral("relazione.pdf"));
        QVERIFY(ScriviRelazione(*finestra, dati, percorso));
        const QImage pagina = Renderizza(pdftoppm, percorso, 1, cartella.path());
        QVERIFY(!pagina.isNull());

        // The same layout, to know where each text went.
        ImpaginazioneMisurata misurata(*finestra, dati);
        const ImpaginazioneRelazione &imp = misurata.imp;
        QPainter &painter = misurata.painter;
        const QPoint origine = misurata.area.topLeft();
        auto testo = [&](const QString &cercato) {
            for (const TestoImpaginato &t : imp.testi) {
                if (t.testo == cercato) {
                    return t;
                }
            }
            return TestoImpaginato{};
        };
        const TestoImpaginato periodo = testo(QStringLiteral("Periodo T = 0,1234568 s: Sd = 0,6365625 g"));
        QVERIFY(!periodo.testo.isEmpty());
        // The end of the line, "5 g", is ink on the page: the formulas, drawn
        // after the texts, do not cover it.
        const QRectF inchiostro = Inchiostro(painter, periodo).translated(origine);
        QRectF fine = inchiostro;
        fine.setLeft(inchiostro.right() - 14.0);
        QVERIFY2(Scuri(pagina, fine) > 10, qPrintable(QString::number(Scuri(pagina, fine))));
        // The title takes two lines, both inked.
        const TestoImpaginato titolo = testo(dati.titolo);
        const QRectF righe = Inchiostro(painter, titolo).translated(origine);
        QVERIFY2(righe.height() >
                     1.5 *
                         QFontMetricsF(CarattereRelazione(StileTesto::Titolo), &misurata.scrittore).height(),
                 qPrintable(QString::number(righe.height())));
        QRectF seconda = righe;
        seconda.setTop(righe.center().y() + 2);
        QVERIFY(Scuri(pagina, seconda) > 20);
        QRectF prima = righe;
        prima.setBottom(righe.center().y() - 2);
        QVERIFY(Scuri(pagina, prima) > 20);
        // Beside the inputs, the formulas start after the widest line.
        QVERIFY(Figura(imp, false).left() > inchiostro.right() - origine.x());
    }

    // The report with all six other spectra, xi 10 %, as Poppler renders
    // page 1: the damping line whole, the nine column titles inked each in
    // its place with blank paper between them, and under SDe [m] the
    // displacements at T 0 and 0,15 s. By hand at 0,15 s, on Se's plateau:
    // 0,35 * 2,5 * sqrt(10 / 15) = 0,7144345 g, times (0,15 / 2 pi)^2 *
    // 9,80665 = 0,005589123 m: 0,003993 m.
    void paginaConAltriSpettri() {
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty()) {
            QSKIP("pdftoppm (poppler-utils) is not installed: the report cannot be rendered");
        }
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const auto finestra = Finestra({});
        QVERIFY(finestra);
        finestra->ImpostaAltriSpettri(Tutti(10.0));
        const DatiRelazione dati = Dati(*finestra);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString percorso = cartella.filePath(QStringLiteral("relazione.pdf"));
        QVERIFY(ScriviRelazione(*finestra, dati, percorso));
        const QImage pagina = Renderizza(pdftoppm, percorso, 1, cartella.path());
        QVERIFY(!pagina.isNull());

        ImpaginazioneMisurata misurata(*finestra, dati);
        const ImpaginazioneRelazione &imp = misurata.imp;
        QPainter &painter = misurata.painter;
        const QRect area = misurata.area;
        const auto inchiostro = [&](const TestoImpaginato &t) {
            return Inchiostro(painter, t).translated(area.topLeft());
        };

        const auto smorzamento =
            std::find_if(imp.testi.begin(), imp.testi.end(), [](const TestoImpaginato &t) {
                return t.testo == QString::fromUtf8("Smorzamento viscoso \u03BE = 10 %");
            });
        QVERIFY(smorzamento != imp.testi.end());
        QRectF fine = inchiostro(*smorzamento);
        fine.setLeft(fine.right() - 12.0);
        QVERIFY2(Scuri(pagina, fine) > 10, qPrintable(QString::number(Scuri(pagina, fine))));

        // The titles of the table's one block, on page 1, left to right.
        QList<TestoImpaginato> titoli;
        for (const TestoImpaginato &t : imp.testi) {
            if (t.stile == StileTesto::TestataTabella && t.pagina == 1) {
                titoli << t;
            }
        }
        QStringList testi;
        for (const TestoImpaginato &t : std::as_const(titoli)) {
            testi << t.testo;
        }
        QCOMPARE(testi, (QStringList{"n", "T [s]", "Sd [g]", "Se [g]", "Sve [g]", "Sdv [g]", "SdSLD [g]",
                                     "SdvSLD [g]", "SDe [m]"}));
        for (qsizetype c = 0; c < titoli.size(); ++c) {
            const QRectF qui = inchiostro(titoli[c]);
            QVERIFY2(Scuri(pagina, qui) > 10, qPrintable(titoli[c].testo));
            if (c > 0) {
                // Between two titles only paper.
                const QRectF prima = inchiostro(titoli[c - 1]);
                const QRectF tra(QPointF(prima.right() + 1.0, qui.top()),
                                 QPointF(qui.left() - 1.0, qui.bottom()));
                QVERIFY2(tra.width() > 2.0, qPrintable(titoli[c].testo));
                QCOMPARE(Scuri(pagina, tra), 0);
            }
        }
        // Under SDe [m], the first two rows.
        const TestoImpaginato &sde = titoli.last();
        QList<TestoImpaginato> colonna;
        for (const TestoImpaginato &t : imp.testi) {
            if (t.stile == StileTesto::Cella && t.pagina == 1 && t.posto.left() == sde.posto.left()) {
                colonna << t;
            }
        }
        QVERIFY(colonna.size() >= 3);
        QCOMPARE(colonna[0].posto.top(), sde.posto.bottom());
        QCOMPARE(colonna[0].testo, QStringLiteral("0"));
        // The vertical spectra's TB, 0,05 s, has its row: SDe = Se (T / 2 pi)^2 g
        // = 0,35 (1 + 1/3 (2,5 eta - 1)) 6,2102e-4 = 2,92796e-4 m with eta
        // sqrt(10 / 15); then TB = 0,15 s, 0,714 * 5,5892e-3 = 3,9930e-3 m.
        QVERIFY2(colonna[1].testo.startsWith(QStringLiteral("0,00029279")), qPrintable(colonna[1].testo));
        QVERIFY2(colonna[2].testo.startsWith(QStringLiteral("0,003993")), qPrintable(colonna[2].testo));
        QVERIFY(Scuri(pagina, inchiostro(colonna[0])) > 5);
        QVERIFY(Scuri(pagina, inchiostro(colonna[1])) > 20);
    }
};

// Creates the QApplication that the widgets need. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestEsportaRelazione)
#include "tst_esportarelazione.moc"
