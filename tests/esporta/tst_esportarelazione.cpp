// The PDF report's layout: for inputs the window accepts, every text fits
// the place it is drawn in, nothing overlaps the formulas, the chart or
// another text, and a page rendered by Poppler shows what the layout says.
#include "document/frmdocument.h"
#include "document/frmhelp.h"
#include "document/grafico.h"
#include "esporta/esportarelazione.h"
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

// Reads title and intervals back from the boxes, so the report gets what they accepted and not
// what the test asked for. Version and date are fixed to give the same texts on each run.
DatiRelazione Dati(const frmDocument &finestra) {
    DatiRelazione dati;
    dati.titolo = finestra.findChild<QLineEdit *>(QStringLiteral("txtTitolo"))->text();
    dati.intervalli = finestra.findChild<QLineEdit *>(QStringLiteral("txtNpunti"))->text();
    dati.versione = QStringLiteral("1.0.0");
    dati.data = QDate(2026, 12, 31);
    return dati;
}

// What the painter draws of the text in its place; it must not spill out.
QRectF Inchiostro(QPainter &painter, const TestoRelazione &t) {
    // boundingRect measures with the painter's current font, so the font of the text's style has
    // to be set first.
    painter.setFont(CarattereRelazione(t.stile));
    // The result may be larger than t.posto when the text does not fit, which is how the caller
    // notices a spill.
    return painter.boundingRect(t.posto, t.testo, t.opzione);
}

bool Dentro(const QRectF &interno, const QRectF &esterno) {
    // Absorbs floating-point rounding: an edge out by 0.0000005 still counts as inside, one out by
    // 0.001 does not.
    constexpr double Margine = 1e-6;
    return interno.left() >= esterno.left() - Margine && interno.top() >= esterno.top() - Margine &&
           interno.right() <= esterno.right() + Margine && interno.bottom() <= esterno.bottom() + Margine;
}

QString Nome(const TestoRelazione &t) {
    return QStringLiteral("\"%1\" page %2 at (%3, %4, %5 x %6)")
        .arg(t.testo.left(40))
        .arg(t.pagina)
        .arg(t.posto.x())
        .arg(t.posto.y())
        .arg(t.posto.width())
        .arg(t.posto.height());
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

} // namespace

// Lets QTest keep an Ingressi in a data column and QFETCH take it out again; it has to stand at
// global scope, before the first use.
Q_DECLARE_METATYPE(Ingressi)

class TestEsportaRelazione : public QObject {
    Q_OBJECT

private slots:
    void alSuoPosto_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Ingressi>("ingressi");
        QTest::addColumn<QString>("riga"); // an input line printed whole
        QTest::newRow("start-up") << "it_IT" << Ingressi{} << "Periodo T = 0,3 s: Sd = 0,5833333 g";
        QTest::newRow("soil D, q 1,6, T 0,1234568 s") << "it_IT" << Ingressi{2, "1,6", "0,1234568", {}, {}}
                                                      << "Periodo T = 0,1234568 s: Sd = 0,6365625 g";
        QTest::newRow("80-character title in words")
            << "it_IT" << Ingressi{0, {}, {}, {}, TitoloLungo} << "Periodo T = 0,3 s: Sd = 0,5833333 g";
        // Word wrap finds no blank to break at here, so this row tries the widest title in a
        // different way from the sentence above.
        QTest::newRow("80 wide letters without a blank")
            << "it_IT" << Ingressi{0, {}, {}, {}, QString(80, QLatin1Char('W'))} << "Categoria di suolo: A";
        // Under en_US the decimals are typed with a point. The many intervals make the table long,
        // which exercises the page breaks and the checks made page by page.
        QTest::newRow("q 1E-30, T 3,999999 s, 2000 intervals")
            << "en_US" << Ingressi{1, "1E-30", "3.999999", "2000", TitoloLungo}
            << "Fattore di struttura q = 1E-30";
    }
    void alSuoPosto() {
        QFETCH(QString, locale);
        QFETCH(Ingressi, ingressi);
        QFETCH(QString, riga);
        // Declared before the window, so it is in place while the numbers are typed and read, and
        // is destroyed after it.
        RegionaliFissate regionali(locale);
        const auto finestra = Finestra(ingressi);
        QVERIFY(finestra);
        const DatiRelazione dati = Dati(*finestra);
        // Proves that the typed values reached the state; otherwise the layout would be judged for
        // other inputs than the row names.
        QVERIFY(RigheDatiRelazione(finestra->Stato(), dati).contains(riga));

        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QPdfWriter scrittore(&buffer);
        scrittore.setResolution(RisoluzioneRelazione);
        scrittore.setPageLayout(PaginaRelazione());
        // Resolution and page layout are set before the painter opens the first page, since text
        // is measured in the units of this device. The test examines only the returned layout, not
        // the bytes in the buffer.
        QPainter painter(&scrittore);
        const QSizeF area = scrittore.pageLayout().paintRectPixels(RisoluzioneRelazione).size();
        const PictureFormule formule;
        const ImpaginazioneRelazione imp =
            ImpaginaRelazione(painter, area, finestra->Stato(), dati, QSizeF(finestra->Graph1()->size()),
                              QSizeF(formule.sizeHint()));

        // Layout coordinates start at the corner of the printable area, not of the sheet, hence
        // the origin at (0, 0).
        const QRectF pagina(QPointF(0, 0), area);
        QVERIFY(Dentro(imp.formule, pagina));
        QVERIFY(Dentro(imp.grafico, pagina));
        QVERIFY(!imp.formule.intersects(imp.grafico));
        // The formulas keep their proportions.
        QCOMPARE(qRound(imp.formule.width() / imp.formule.height() * 1000),
                 qRound(double(formule.sizeHint().width()) / formule.sizeHint().height() * 1000));
        // Pages count from 1, so the list has one extra entry and index 0 stays empty.
        QList<QList<TestoRelazione>> perPagina(imp.pagine + 1);
        bool trovata = false;
        for (const TestoRelazione &t : imp.testi) {
            // Must come before perPagina is indexed: a failed check leaves the function, so a
            // wrong page number never reaches the list.
            QVERIFY2(t.pagina >= 1 && t.pagina <= imp.pagine, qPrintable(Nome(t)));
            const QRectF inchiostro = Inchiostro(painter, t);
            QVERIFY2(Dentro(inchiostro, t.posto),
                     qPrintable(
                         Nome(t) +
                         QStringLiteral(" needs %1 x %2").arg(inchiostro.width()).arg(inchiostro.height())));
            QVERIFY2(Dentro(t.posto, pagina), qPrintable(Nome(t)));
            if (t.stile != StileTesto::Piede) {
                QVERIFY2(t.posto.bottom() <= imp.piede, qPrintable(Nome(t)));
            }
            // The formulas and the chart occupy the first page only; on later pages the same
            // coordinates are free for text.
            if (t.pagina == 1) {
                QVERIFY2(!t.posto.intersects(imp.formule), qPrintable(Nome(t)));
                QVERIFY2(!t.posto.intersects(imp.grafico), qPrintable(Nome(t)));
            }
            // Each text is compared with those already met on its page, so every pair is tried
            // once. Rectangles that only share an edge do not intersect: a cell ending at 112 and
            // the next starting at 112 pass.
            for (const TestoRelazione &altro : std::as_const(perPagina[t.pagina])) {
                QVERIFY2(!t.posto.intersects(altro.posto),
                         qPrintable(Nome(t) + QStringLiteral(" on ") + Nome(altro)));
            }
            // Appended after the comparison, or the text would be found overlapping itself.
            perPagina[t.pagina].append(t);
            trovata = trovata || t.testo == riga;
            // Nothing is cut short.
            QVERIFY2(!t.testo.contains(QChar(0x2026)), qPrintable(Nome(t)));
        }
        QVERIFY(trovata);
        const QString titolo = dati.titolo.trimmed();
        if (!titolo.isEmpty()) {
            // A wrapped title is still a single entry holding the full text, so exactly one match
            // is expected whether it takes one line or two.
            QCOMPARE(std::count_if(imp.testi.begin(), imp.testi.end(),
                                   [&](const TestoRelazione &t) { return t.testo == titolo; }),
                     1);
        }
        // Every point in the table, once.
        int celle = 0;
        for (const TestoRelazione &t : imp.testi) {
            celle += t.stile == StileTesto::Cella;
        }
        // Three cells for each point: 20 points need 60. A row lost or repeated at a page break
        // changes the sum.
        QCOMPARE(celle, 3 * int(finestra->Stato().NumPunti));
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
        // Makes sure the box kept the whole title, because the two-line checks below depend on its
        // length.
        QCOMPARE(dati.titolo.size(), 80);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString percorso = cartella.filePath(QStringLiteral("relazione.pdf"));
        {
            // The inner block closes the file, and so flushes it, before pdftoppm opens it.
            QFile file(percorso);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray pdf = RelazionePdf(finestra->Stato(), *finestra->Graph1(), dati);
            QVERIFY(pdf.startsWith("%PDF-"));
            QCOMPARE(file.write(pdf), pdf.size());
        }
        QProcess processo;
        // Rendering at the report's own resolution makes one picture pixel equal one layout unit,
        // so the positions below need no scaling. With -singlefile the output is named pagina.png,
        // without a page number.
        processo.start(
            pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(RisoluzioneRelazione),
                       QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                       QStringLiteral("-singlefile"), percorso, cartella.filePath(QStringLiteral("pagina"))});
        QVERIFY(processo.waitForFinished(60000));
        QCOMPARE(processo.exitCode(), 0);
        const QImage pagina =
            QImage(cartella.filePath(QStringLiteral("pagina.png"))).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!pagina.isNull());

        // The same layout, to know where each text went.
        QBuffer buffer;
        // RelazionePdf returns only bytes, so the layout is computed again; it needs the same
        // state, data and sizes for its positions to match the picture.
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QPdfWriter scrittore(&buffer);
        scrittore.setResolution(RisoluzioneRelazione);
        scrittore.setPageLayout(PaginaRelazione());
        QPainter painter(&scrittore);
        const QRect area = scrittore.pageLayout().paintRectPixels(RisoluzioneRelazione);
        // The picture covers the whole sheet, margins included, while the layout starts inside
        // them. With an origin of (50, 50), a text at x 10 is looked for at x 60.
        const QPoint origine = scrittore.pageLayout().paintRectPixels(RisoluzioneRelazione).topLeft();
        const ImpaginazioneRelazione imp =
            ImpaginaRelazione(painter, QSizeF(area.size()), finestra->Stato(), dati,
                              QSizeF(finestra->Graph1()->size()), QSizeF(PictureFormule().sizeHint()));
        // Returns a copy, or an empty TestoRelazione when no text matches exactly; the check on
        // periodo below relies on that.
        auto testo = [&](const QString &cercato) {
            for (const TestoRelazione &t : imp.testi) {
                if (t.testo == cercato) {
                    return t;
                }
            }
            return TestoRelazione{};
        };
        const TestoRelazione periodo = testo(QStringLiteral("Periodo T = 0,1234568 s: Sd = 0,6365625 g"));
        QVERIFY(!periodo.testo.isEmpty());
        // The end of the line, "5 g", is ink on the page: the formulas, drawn
        // after the texts, do not cover it.
        const QRectF inchiostro = Inchiostro(painter, periodo).translated(origine);
        QRectF fine = inchiostro;
        fine.setLeft(inchiostro.right() - 14.0);
        QVERIFY2(Scuri(pagina, fine) > 10, qPrintable(QString::number(Scuri(pagina, fine))));
        // The title takes two lines, both inked.
        const TestoRelazione titolo = testo(dati.titolo);
        const QRectF righe = Inchiostro(painter, titolo).translated(origine);
        // One line measures about 1 font height and two about 2, so 1.5 separates them: with a
        // height of 20 the limit is 30.
        QVERIFY2(righe.height() >
                     1.5 * QFontMetricsF(CarattereRelazione(StileTesto::Titolo), &scrittore).height(),
                 qPrintable(QString::number(righe.height())));
        QRectF seconda = righe;
        // The block is split at its middle with 2 pixels left out on each side, so strokes near
        // the boundary do not count for the other line. From 100 to 140, the first half ends at
        // 118 and the second starts at 122.
        seconda.setTop(righe.center().y() + 2);
        QVERIFY(Scuri(pagina, seconda) > 20);
        QRectF prima = righe;
        prima.setBottom(righe.center().y() - 2);
        QVERIFY(Scuri(pagina, prima) > 20);
        // Beside the inputs, the formulas start after the widest line.
        QVERIFY(imp.formule.left() > inchiostro.right() - origine.x());
    }
};

// Creates the QApplication that the widgets need. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestEsportaRelazione)
#include "tst_esportarelazione.moc"
