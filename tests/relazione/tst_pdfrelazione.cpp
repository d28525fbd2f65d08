// The report engine's PDF read back as a reader meets it: every page
// numbered, a long table's header row at the top of each page it goes on
// over with every row once, and the chart's texts as text of the chart's
// font size, wherever on the page the chart falls.
#include "relazione/impaginazione.h"
#include "relazione/pdfrelazione.h"
#include "support/pdfintesto.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Brivona;
using Brivona::Prove::ParolaPdf;
using Brivona::Prove::ParolePdf;

namespace {

Relazione::Tabella Tabella(int righe) {
    Relazione::Tabella t;
    t.intestazione << QStringLiteral("riga") << QStringLiteral("T [s]") << QStringLiteral("Sd [g]");
    for (int r = 1; r <= righe; ++r) {
        t.righe << QStringList{QStringLiteral("r%1").arg(r), QString::number(r * 0.01, 'f', 2),
                               QStringLiteral("0,%1").arg(r, 4, 10, QLatin1Char('0'))};
    }
    return t;
}

ContenutoDiagramma Grafico() {
    ContenutoDiagramma contenuto;
    contenuto.asseX.titolo = QStringLiteral("Periodo");
    contenuto.asseY.titolo = QStringLiteral("Ordinata");
    QList<QPointF> p;
    for (int i = 0; i <= 40; ++i) {
        p << QPointF(0.1 * i, 0.5 / (1.0 + 0.1 * i));
    }
    contenuto.curve.push_back(Curva(QStringLiteral("Sd"), {}, p));
    return contenuto;
}

QString Scrivi(const QTemporaryDir &cartella, const QString &nome, const Relazione &relazione) {
    const QString percorso = cartella.filePath(nome);
    QFile file(percorso);
    const QByteArray pdf = PdfRelazione(relazione);
    if (!pdf.startsWith("%PDF-") || !file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        return {};
    }
    return percorso;
}

} // namespace

class TestPdfRelazione : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed: the report cannot be read back");
        }
    }

    void tabellaSuPiuPagine() {
        Relazione r;
        r.titolo = QStringLiteral("Tabella lunga");
        r.versione = QStringLiteral("1.0.0");
        r.data = QDate(2026, 12, 31);
        Relazione::Sezione s;
        s.titolo = QStringLiteral("Tabella dei valori");
        s.tabelle << Tabella(300);
        r.sezioni << s;
        QTemporaryDir cartella;
        const QString percorso = Scrivi(cartella, QStringLiteral("tabella.pdf"), r);
        QVERIFY(!percorso.isEmpty());
        const QList<ParolaPdf> parole = ParolePdf(percorso);
        int pagine = 0;
        for (const ParolaPdf &p : parole) {
            pagine = std::max(pagine, p.pagina);
        }
        QVERIFY(pagine >= 5);
        QStringList righe;
        for (int pagina = 1; pagina <= pagine; ++pagina) {
            QList<ParolaPdf> qui;
            for (const ParolaPdf &p : parole) {
                if (p.pagina == pagina) {
                    qui << p;
                }
            }
            QString piede;
            double testata = -1.0;
            double primaRiga = 1e9;
            for (const ParolaPdf &p : std::as_const(qui)) {
                if (p.testo == QLatin1String("riga")) {
                    testata = p.box.top();
                }
                if (p.testo.startsWith(QLatin1Char('r')) && p.testo.size() > 1 && p.testo[1].isDigit()) {
                    righe << p.testo;
                    primaRiga = std::min(primaRiga, p.box.top());
                }
                if (p.box.top() > 780.0) {
                    piede += p.testo + QLatin1Char(' ');
                }
            }
            QCOMPARE(piede.trimmed(),
                     QStringLiteral("Brivona 1.0.0 31/12/2026 Pagina %1 di %2").arg(pagina).arg(pagine));
            // The header row above the page's first row.
            QVERIFY2(testata >= 0.0 && testata < primaRiga, qPrintable(QString::number(pagina)));
        }
        QStringList attese;
        for (int i = 1; i <= 300; ++i) {
            attese << QStringLiteral("r%1").arg(i);
        }
        QCOMPARE(righe, attese);
    }

    // The chart's titles are text of the chart's font size, whether the
    // chart starts high on page 1 or after a page of lines.
    void testiDelGrafico_data() {
        QTest::addColumn<int>("righeSopra");
        QTest::newRow("page 1") << 0;
        QTest::newRow("page 2") << 60;
    }
    void testiDelGrafico() {
        QFETCH(int, righeSopra);
        Relazione r;
        r.titolo = QStringLiteral("Titolo");
        Relazione::Sezione prima;
        prima.titolo = QStringLiteral("Dati");
        for (int i = 0; i < righeSopra; ++i) {
            prima.righe << QStringLiteral("Dato %1").arg(i);
        }
        r.sezioni << prima;
        Relazione::Sezione s;
        s.titolo = QStringLiteral("Grafico");
        s.grafico = Grafico();
        r.sezioni << s;
        QTemporaryDir cartella;
        const QString percorso = Scrivi(cartella, QStringLiteral("grafico.pdf"), r);
        QVERIFY(!percorso.isEmpty());
        const QList<ParolaPdf> parole = ParolePdf(percorso);
        QRectF periodo;
        QRectF titolo;
        for (const ParolaPdf &p : parole) {
            if (p.testo == QLatin1String("Titolo")) {
                titolo = p.box;
            }
            if (p.testo == QLatin1String("Periodo")) {
                periodo = p.box;
                QCOMPARE(p.pagina, righeSopra > 0 ? 2 : 1);
            }
        }
        QVERIFY(!periodo.isEmpty());
        // The title's box gives the bold font's box per pixel: the chart's
        // axis title, bold too, has that at the chart's own size. Both sizes
        // are resolved to whole pixels of the report's 96 dots per inch.
        QVERIFY(!titolo.isEmpty());
        const auto pixel = [](const QFont &f) {
            return qRound(f.pointSizeF() * RisoluzioneRelazione / 72.0);
        };
        const double perPixel = titolo.height() / pixel(CarattereRelazione(StileTesto::Titolo));
        QCOMPARE(qRound(periodo.height() * 100), qRound(perPixel * pixel(CarattereGraficoRelazione()) * 100));
    }
};

QTEST_MAIN(TestPdfRelazione)
#include "tst_pdfrelazione.moc"
