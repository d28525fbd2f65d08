// The plot's pictures as files: PNG at twice the screen size, SVG and PDF
// as vectors of the screen size, and a printed page, each written to a real
// file and read back the way another program would read it.
#include "grafico/diagramma.h"
#include "grafico/esportadiagramma.h"
#include "grafico/spettrodiprova.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace Brivona;
using namespace ProvaGrafico;

namespace {

constexpr QSize Dimensione(529, 377); // Graph1's design size at 96 dpi
const QColor Rosso(255, 0, 0);

bool Scrivi(const QString &percorso, const QByteArray &dati) {
    QFile file(percorso);
    return !dati.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(dati) == dati.size() &&
           file.flush();
}

// The standard output of a Poppler tool, empty when it failed.
QByteArray Esegui(const QString &programma, const QStringList &argomenti) {
    QProcess processo;
    processo.start(programma, argomenti);
    if (!processo.waitForFinished(60000) || processo.exitStatus() != QProcess::NormalExit ||
        processo.exitCode() != 0) {
        return {};
    }
    return processo.readAllStandardOutput();
}

// Close to red: the curve's 2-pixel line, sampled on its middle.
bool Rossastro(QColor c) {
    return c.red() > 200 && c.green() < 90 && c.blue() < 90;
}

QColor PixelScalato(const QImage &immagine, QPointF p, double scala) {
    return immagine.pixelColor(int(std::floor(p.x() * scala)), int(std::floor(p.y() * scala)));
}

// Data points on the plateau, where the curve runs flat for many pixels.
QList<QPointF> PuntiPlateau() {
    return {{0.25, Plateau}, {0.3, Plateau}, {0.35, Plateau}};
}

} // namespace

class TestEsportaDiagramma : public QObject {
    Q_OBJECT

    QTemporaryDir m_cartella;
    Diagramma m_diagramma;

private slots:
    void initTestCase() {
        QVERIFY(m_cartella.isValid());
        m_diagramma.resize(Dimensione);
        Riempi(m_diagramma, 22, 1.0);
        m_diagramma.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_diagramma));
    }

    void png() {
        const QString percorso = m_cartella.filePath(QStringLiteral("grafico.png"));
        QVERIFY(Scrivi(percorso, PngDiagramma(m_diagramma)));
        QImage letta(percorso, "PNG");
        QVERIFY(!letta.isNull());
        QCOMPARE(letta.size(), Dimensione * 2);
        // Twice the screen's resolution: the same printed size.
        QCOMPARE(letta.dotsPerMeterX(), int(std::lround(m_diagramma.logicalDpiX() * 2 / 0.0254)));
        letta = letta.convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(letta.pixelColor(0, 0), QColor(Qt::white));
        for (const QPointF &dato : PuntiPlateau()) {
            QVERIFY2(Rossastro(PixelScalato(letta, m_diagramma.InPixel(dato), 2.0)),
                     qPrintable(PixelScalato(letta, m_diagramma.InPixel(dato), 2.0).name()));
        }
        // The marker at T = 1 s, a filled blue circle, sits where it is on screen.
        const QPointF t = m_diagramma.InPixel({1.0, Sd(1.0)});
        QCOMPARE(PixelScalato(letta, t, 2.0), QColor(0, 0, 255));
    }

    void svg() {
        const QString percorso = m_cartella.filePath(QStringLiteral("grafico.svg"));
        const QString descrizione = m_diagramma.accessibleDescription();
        QVERIFY(!descrizione.isEmpty());
        QVERIFY(Scrivi(percorso, SvgDiagramma(m_diagramma, QStringLiteral("Spettro"), descrizione)));
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString testo = QString::fromUtf8(file.readAll());
        QVERIFY(testo.contains(QStringLiteral("<title>Spettro</title>")));
        QVERIFY(testo.contains(QStringLiteral("<desc>") + descrizione.toHtmlEscaped()));
        // Texts stay texts, curves stay lines: nothing is drawn as a picture.
        QVERIFY(!testo.contains(QStringLiteral("<image")));
        for (const QString &parola : {QStringLiteral("T [s]"), QStringLiteral("Sd [g]")}) {
            QVERIFY2(testo.contains(QStringLiteral(">") + parola.toHtmlEscaped() + QStringLiteral("<")),
                     qPrintable(parola));
        }
        for (const TaccaDisegnata &t : m_diagramma.TaccheY()) {
            QVERIFY2(testo.contains(QStringLiteral(">") + t.testo + QStringLiteral("<")),
                     qPrintable(t.testo));
        }

        QSvgRenderer lettore(percorso);
        QVERIFY(lettore.isValid());
        // The screen's size as the viewBox, its printed size in millimetres.
        QCOMPARE(lettore.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(Dimensione)));
        const QRegularExpressionMatch larghezza =
            QRegularExpression(QStringLiteral("<svg width=\"([0-9.]+)mm\"")).match(testo);
        QVERIFY(larghezza.hasMatch());
        // Written with six significant digits.
        QCOMPARE_LT(std::abs(larghezza.captured(1).toDouble() -
                             Dimensione.width() * 25.4 / m_diagramma.logicalDpiX()),
                    0.001);
        QImage immagine(Dimensione * 2, QImage::Format_ARGB32);
        immagine.fill(Qt::white);
        {
            QPainter painter(&immagine);
            lettore.render(&painter);
        }
        for (const QPointF &dato : PuntiPlateau()) {
            QVERIFY(Rossastro(PixelScalato(immagine, m_diagramma.InPixel(dato), 2.0)));
        }
    }

    void pdf() {
        const QString percorso = m_cartella.filePath(QStringLiteral("grafico.pdf"));
        QVERIFY(Scrivi(percorso, PdfDiagramma(m_diagramma, QStringLiteral("Spettro"))));
        if (QStringLiteral(BRIVONA_PDFTOTEXT).isEmpty() || QStringLiteral(BRIVONA_PDFTOPPM).isEmpty() ||
            QStringLiteral(BRIVONA_PDFIMAGES).isEmpty()) {
            QSKIP("pdftotext, pdftoppm and pdfimages (poppler-utils) are needed to read the PDF");
        }
        const QString testo = QString::fromUtf8(Esegui(
            QStringLiteral(BRIVONA_PDFTOTEXT), {QStringLiteral("-layout"), percorso, QStringLiteral("-")}));
        for (const QString &parola : {QStringLiteral("T [s]"), QStringLiteral("Sd [g]")}) {
            QVERIFY2(testo.contains(parola), qPrintable(testo));
        }
        for (const TaccaDisegnata &t : m_diagramma.TaccheX()) {
            QVERIFY2(testo.contains(t.testo), qPrintable(t.testo));
        }
        // A vector page: no image inside (pdfimages lists only its header).
        const QList<QByteArray> immagini =
            Esegui(QStringLiteral(BRIVONA_PDFIMAGES), {QStringLiteral("-list"), percorso})
                .trimmed()
                .split('\n');
        QCOMPARE(immagini.size(), 2);

        // The page has the screen size: rendered at 192 dpi it is twice the
        // widget's pixels, and the curve lies where it is on screen.
        const QString radice = m_cartella.filePath(QStringLiteral("pagina"));
        Esegui(QStringLiteral(BRIVONA_PDFTOPPM),
               {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(2 * m_diagramma.logicalDpiY()),
                QStringLiteral("-singlefile"), percorso, radice});
        QImage pagina(radice + QStringLiteral(".png"));
        QVERIFY(!pagina.isNull());
        QVERIFY2(std::abs(pagina.width() - 2 * Dimensione.width()) <= 1,
                 qPrintable(QString::number(pagina.width())));
        QVERIFY(std::abs(pagina.height() - 2 * Dimensione.height()) <= 1);
        pagina = pagina.convertToFormat(QImage::Format_ARGB32);
        for (const QPointF &dato : PuntiPlateau()) {
            QVERIFY(Rossastro(PixelScalato(pagina, m_diagramma.InPixel(dato), 2.0)));
        }
    }

    // On a page larger than the picture, it is enlarged as a whole and
    // centred: the plateau lands where the screen's layout, scaled, puts it.
    void stampa() {
        if (QStringLiteral(BRIVONA_PDFTOPPM).isEmpty()) {
            QSKIP("pdftoppm (poppler-utils) is needed to read the page");
        }
        const QString percorso = m_cartella.filePath(QStringLiteral("stampa.pdf"));
        {
            QPdfWriter pagine(percorso);
            pagine.setResolution(600);
            pagine.setPageSize(QPageSize(QPageSize::A4));
            pagine.setPageOrientation(QPageLayout::Landscape);
            pagine.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
            QVERIFY(StampaDiagramma(m_diagramma, pagine));
        }
        const QString radice = m_cartella.filePath(QStringLiteral("stampa"));
        constexpr int Risoluzione = 96;
        Esegui(QStringLiteral(BRIVONA_PDFTOPPM),
               {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(Risoluzione),
                QStringLiteral("-singlefile"), percorso, radice});
        QImage pagina(radice + QStringLiteral(".png"));
        QVERIFY(!pagina.isNull());
        pagina = pagina.convertToFormat(QImage::Format_ARGB32);
        // A4 landscape less the margins, in pixels at 96 dpi.
        const double margine = 10.0 / 25.4 * Risoluzione;
        const QSizeF utile(277.0 / 25.4 * Risoluzione, 190.0 / 25.4 * Risoluzione);
        const QSizeF dimensione = QSizeF(Dimensione).scaled(utile, Qt::KeepAspectRatio);
        const double scala = dimensione.width() / Dimensione.width();
        QVERIFY(scala > 1.5);
        const QPointF origine(margine + (utile.width() - dimensione.width()) / 2.0,
                              margine + (utile.height() - dimensione.height()) / 2.0);
        for (const QPointF &dato : PuntiPlateau()) {
            const QPointF p = origine + m_diagramma.InPixel(dato) * scala;
            QVERIFY2(Rossastro(pagina.pixelColor(int(p.x()), int(p.y()))),
                     qPrintable(pagina.pixelColor(int(p.x()), int(p.y())).name()));
        }
    }
};

QTEST_MAIN(TestEsportaDiagramma)
#include "tst_esportadiagramma.moc"
