// The report engine's layout of small reports made to meet each rule at a
// page's foot: a heading never alone there, a table going on over pages
// with its header row on each, long texts wrapped, the chart at its fixed
// size.
#include "relazione/impaginazione.h"
#include "relazione/pdfrelazione.h"
#include "support/impaginazionecontrollata.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTest>
#include <map>

using namespace Brivona;
using Brivona::Prove::DifettoImpaginazione;
using Brivona::Prove::Inchiostro;

namespace {

// Lays reports out as the PDF does, on a page of the report's own writer.
struct Misura {
    explicit Misura(QPageLayout pagina = PaginaRelazione()) : scrittore(&buffer) {
        buffer.open(QIODevice::WriteOnly);
        scrittore.setResolution(RisoluzioneRelazione);
        scrittore.setPageLayout(pagina);
        painter.begin(&scrittore);
        area = QSizeF(scrittore.pageLayout().paintRectPixels(RisoluzioneRelazione).size());
    }
    ImpaginazioneRelazione Impagina(const Relazione &relazione) {
        return ImpaginaRelazione(painter, area, relazione);
    }
    QBuffer buffer;
    QPdfWriter scrittore;
    QPainter painter;
    QSizeF area;
};

// A chart of one curve, as a window hands it over.
ContenutoDiagramma Grafico(int punti) {
    ContenutoDiagramma contenuto;
    contenuto.asseX.titolo = QStringLiteral("T [s]");
    contenuto.asseY.titolo = QStringLiteral("Sd [g]");
    QList<QPointF> p;
    for (int i = 0; i <= punti; ++i) {
        const double t = 4.0 * i / punti;
        p << QPointF(t, 1.0 / (1.0 + t));
    }
    contenuto.curve.push_back(Curva(QStringLiteral("Sd"), {}, p));
    return contenuto;
}

Relazione::Tabella Tabella(int righe, int blocchi, int colonne = 3) {
    Relazione::Tabella t;
    t.didascalia = QStringLiteral("Valori");
    t.blocchi = blocchi;
    t.intestazione << QStringLiteral("n");
    for (int c = 1; c < colonne; ++c) {
        t.intestazione << QStringLiteral("col%1 [g]").arg(c);
    }
    for (int r = 0; r < righe; ++r) {
        QStringList riga{QString::number(r + 1)};
        for (int c = 1; c < colonne; ++c) {
            riga << QStringLiteral("0,%1").arg(r * colonne + c, 6, 10, QLatin1Char('0'));
        }
        t.righe << riga;
    }
    return t;
}

enum class Seguito { Righe, Tabella, TabellaCorta, Grafico };

// First a section of riempitivo lines, then the heading under test with
// what follows it.
Relazione ConTitoloAlPiede(int riempitivo, Seguito seguito) {
    Relazione r;
    r.titolo = QStringLiteral("Prova");
    Relazione::Sezione prima;
    prima.titolo = QStringLiteral("Prima");
    for (int i = 0; i < riempitivo; ++i) {
        prima.righe << QStringLiteral("Riga %1").arg(i + 1);
    }
    r.sezioni << prima;
    Relazione::Sezione seconda;
    seconda.titolo = QStringLiteral("Seconda");
    switch (seguito) {
    case Seguito::Righe:
        seconda.righe << QStringLiteral("Il seguito della seconda sezione");
        break;
    case Seguito::Tabella:
        seconda.tabelle << Tabella(80, 1);
        break;
    case Seguito::TabellaCorta:
        seconda.tabelle << Tabella(6, 1);
        break;
    case Seguito::Grafico:
        seconda.grafico = Grafico(40);
        break;
    }
    r.sezioni << seconda;
    return r;
}

const TestoImpaginato *Testo(const ImpaginazioneRelazione &imp, const QString &testo) {
    for (const TestoImpaginato &t : imp.testi) {
        if (t.testo == testo) {
            return &t;
        }
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Seguito)

class TestImpaginazione : public QObject {
    Q_OBJECT

private slots:
    // The filler sweeps the second heading down over the foot of page 1:
    // wherever it falls, it is on the page of what follows it, and at least
    // once that page is page 2.
    void titoloNonSolo_data() {
        QTest::addColumn<Seguito>("seguito");
        QTest::newRow("a line") << Seguito::Righe;
        QTest::newRow("a table with its caption") << Seguito::Tabella;
        QTest::newRow("a short table, kept whole") << Seguito::TabellaCorta;
        QTest::newRow("the chart") << Seguito::Grafico;
    }
    void titoloNonSolo() {
        QFETCH(Seguito, seguito);
        Misura misura;
        bool voltata = false;
        for (int riempitivo = 20; riempitivo <= 62; ++riempitivo) {
            const ImpaginazioneRelazione imp = misura.Impagina(ConTitoloAlPiede(riempitivo, seguito));
            const QString difetto = DifettoImpaginazione(misura.painter, imp);
            QVERIFY2(difetto.isEmpty(), qPrintable(QString::number(riempitivo) + QLatin1Char(' ') + difetto));
            const TestoImpaginato *titolo = Testo(imp, QStringLiteral("Seconda"));
            QVERIFY(titolo);
            int pagina = 0;
            switch (seguito) {
            case Seguito::Righe:
                pagina = Testo(imp, QStringLiteral("Il seguito della seconda sezione"))->pagina;
                break;
            case Seguito::Tabella:
                pagina = Testo(imp, QStringLiteral("Valori"))->pagina;
                QCOMPARE(Testo(imp, QStringLiteral("col1 [g]"))->pagina, pagina);
                QCOMPARE(Testo(imp, QStringLiteral("0,000001"))->pagina, pagina);
                break;
            case Seguito::TabellaCorta:
                pagina = Testo(imp, QStringLiteral("Valori"))->pagina;
                QCOMPARE(Testo(imp, QStringLiteral("6"))->pagina, pagina);
                break;
            case Seguito::Grafico:
                QCOMPARE(imp.figure.size(), 1);
                pagina = imp.figure.front().pagina;
                break;
            }
            QVERIFY2(titolo->pagina == pagina, qPrintable(QString::number(riempitivo)));
            // The lines before it stay where they were: the heading moved
            // only because what follows it did not fit.
            if (titolo->pagina == 2 && Testo(imp, QStringLiteral("Riga %1").arg(riempitivo))->pagina == 1) {
                voltata = true;
                QVERIFY(titolo->posto.top() == 0.0);
            }
        }
        QVERIFY(voltata);
    }

    // A long table over pages: every row once and in order, block after
    // block, page after page; on each page its header row above each block
    // (DifettoImpaginazione), the same titles as on page 1.
    void tabellaSuPiuPagine_data() {
        QTest::addColumn<int>("righe");
        QTest::addColumn<int>("blocchi");
        QTest::addColumn<int>("colonne");
        QTest::addColumn<int>("blocchiAttesi");
        QTest::newRow("one block, 150 rows") << 150 << 1 << 3 << 1;
        QTest::newRow("three blocks, 400 rows") << 400 << 3 << 3 << 3;
        QTest::newRow("blocks as they fit, 400 rows") << 400 << 0 << 3 << 4;
        QTest::newRow("fourteen columns, 120 rows") << 120 << 0 << 14 << 1;
        QTest::newRow("three blocks, 4 rows: one page, all blocks used") << 4 << 3 << 3 << 2;
    }
    void tabellaSuPiuPagine() {
        QFETCH(int, righe);
        QFETCH(int, blocchi);
        QFETCH(int, colonne);
        QFETCH(int, blocchiAttesi);
        Relazione r;
        r.titolo = QStringLiteral("Tabella lunga");
        Relazione::Sezione s;
        s.titolo = QStringLiteral("Tabella dei valori");
        s.tabelle << Tabella(righe, blocchi, colonne);
        r.sezioni << s;
        Misura misura;
        const ImpaginazioneRelazione imp = misura.Impagina(r);
        const QString difetto = DifettoImpaginazione(misura.painter, imp);
        QVERIFY2(difetto.isEmpty(), qPrintable(difetto));

        std::map<int, QStringList> testate; // page: header texts left to right, block by block
        std::map<int, QList<double>> blocchiPagina;
        for (const TestoImpaginato &t : imp.testi) {
            if (t.tabella == 0 && t.stile == StileTesto::TestataTabella) {
                testate[t.pagina] << t.testo;
                if (t.testo == QLatin1String("n")) {
                    blocchiPagina[t.pagina] << t.posto.left();
                }
            }
        }
        QStringList numeri;
        int celle = 0;
        for (const TestoImpaginato &t : imp.testi) {
            celle += t.tabella == 0 && t.stile == StileTesto::Cella;
        }
        QCOMPARE(celle, righe * colonne);
        // By page, block (left edge of its "n" column), then top.
        std::map<std::tuple<int, double, double>, QString> perBlocco;
        for (const TestoImpaginato &t : imp.testi) {
            if (t.tabella == 0 && t.stile == StileTesto::Cella &&
                blocchiPagina[t.pagina].contains(t.posto.left())) {
                perBlocco[{t.pagina, t.posto.left(), t.posto.top()}] = t.testo;
            }
        }
        for (const auto &[chiave, testo] : perBlocco) {
            numeri << testo;
        }
        QStringList attesi;
        for (int i = 1; i <= righe; ++i) {
            attesi << QString::number(i);
        }
        QCOMPARE(numeri, attesi);
        QCOMPARE(int(blocchiPagina[1].size()), blocchiAttesi);
        const QStringList testata = Tabella(1, 1, colonne).intestazione;
        for (const auto &[pagina, testi] : testate) {
            QCOMPARE(testi.size() % colonne, 0);
            for (qsizetype i = 0; i < testi.size(); ++i) {
                QCOMPARE(testi[i], testata[i % colonne]);
            }
        }
        if (righe > 100) {
            QVERIFY(imp.pagine > 1);
            QCOMPARE(int(testate.size()), imp.pagine);
        }
    }

    // Long texts are wrapped within the page, at blanks or inside a word
    // too long for a line: taller places, never wider than the page.
    void testiLunghi_data() {
        QTest::addColumn<QString>("testo");
        QTest::newRow("words")
            << QStringLiteral("Spettri di progetto di SLD, SLV e SLC ").repeated(12).trimmed();
        QTest::newRow("one word without a blank") << QString(300, QLatin1Char('W'));
    }
    void testiLunghi() {
        QFETCH(QString, testo);
        Relazione r;
        r.intestazione = testo;
        r.titolo = testo;
        r.descrizione = testo;
        Relazione::Sezione s;
        s.titolo = testo;
        s.righe << testo;
        Relazione::Tabella t = Tabella(3, 1);
        t.didascalia = testo;
        t.righe[1][1] = testo;
        s.tabelle << t;
        r.sezioni << s;
        Misura misura;
        const ImpaginazioneRelazione imp = misura.Impagina(r);
        const QString difetto = DifettoImpaginazione(misura.painter, imp);
        QVERIFY2(difetto.isEmpty(), qPrintable(difetto));
        int lunghi = 0;
        for (const TestoImpaginato &x : imp.testi) {
            if (x.testo != testo) {
                continue;
            }
            ++lunghi;
            const double riga = QFontMetricsF(CarattereRelazione(x.stile), &misura.scrittore).height();
            QVERIFY2(Inchiostro(misura.painter, x).height() > 1.5 * riga, qPrintable(Prove::NomeTesto(x)));
            QVERIFY(x.posto.right() <= imp.area.width());
        }
        QCOMPARE(lunghi, 7);
    }

    // Every chart takes the same place on the page, whatever its curves:
    // its fixed size, narrower only on a narrower page, in proportion.
    void graficoDimensioneFissa_data() {
        QTest::addColumn<int>("punti");
        QTest::addColumn<double>("larghezzaPagina"); // mm
        QTest::newRow("A4, 20 points") << 20 << 210.0;
        QTest::newRow("A4, 4000 points") << 4000 << 210.0;
        QTest::newRow("a page 100 mm wide") << 20 << 100.0;
    }
    void graficoDimensioneFissa() {
        QFETCH(int, punti);
        QFETCH(double, larghezzaPagina);
        QPageLayout pagina = PaginaRelazione();
        pagina.setPageSize(QPageSize(QSizeF(larghezzaPagina, 297.0), QPageSize::Millimeter));
        Misura misura(pagina);
        Relazione r;
        Relazione::Sezione s;
        s.titolo = QStringLiteral("Grafico");
        s.grafico = Grafico(punti);
        r.sezioni << s;
        const ImpaginazioneRelazione imp = misura.Impagina(r);
        QCOMPARE(imp.figure.size(), 1);
        const FiguraImpaginata &f = imp.figure.front();
        const double larghezza = imp.area.width();
        const QSizeF attesa =
            larghezza >= DimensioneGraficoRelazione.width()
                ? DimensioneGraficoRelazione
                : DimensioneGraficoRelazione * (larghezza / DimensioneGraficoRelazione.width());
        QVERIFY(f.grafico);
        QCOMPARE(qRound(f.posto.width()), qRound(attesa.width()));
        QCOMPARE(qRound(f.posto.height()), qRound(attesa.height()));
        // Centred across the page.
        QCOMPARE(qRound(f.posto.center().x() * 10), qRound(imp.area.width() * 5));
        const QString difetto = DifettoImpaginazione(misura.painter, imp);
        QVERIFY2(difetto.isEmpty(), qPrintable(difetto));
    }
};

QTEST_MAIN(TestImpaginazione)
#include "tst_impaginazione.moc"
