// The site window's PDF report through the report engine: its layout as a
// value for a short and a long site report (every rule of the layout,
// every section, table and point of the window's curve), and the report a
// user exports from a small and from a maximised window, with the chart's
// texts at one size.
#include "finestraprova.h"
#include "finestrasito/esportasito.h"
#include "finestrasito/relazionepdfsito.h"
#include "grafico/diagramma.h"
#include "relazione/impaginazione.h"
#include "relazione/pdfrelazione.h"
#include "sito/curventc.h"
#include "support/file.h"
#include "support/impaginazionecontrollata.h"
#include "support/menucontestuale.h"
#include "support/messaggiregistrati.h"
#include "support/pdfintesto.h"
#include "support/regionalifissate.h"
#include "vista/voci.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Brivona;
using namespace Brivona::Prove;

namespace {

const InfoRelazione Info{QStringLiteral("1.0.0"), QDate(2026, 12, 31)};

Relazione Report(const frmSito &finestra) {
    const CalcoloSito &calcolo = *finestra.Calcolo();
    const SeparatoriRegionali separatori = finestra.Ambiente().Separatori();
    return RelazioneFinestraSito(calcolo, Info, finestra.Graph1()->Contenuto(),
                                 TitoloSpettroNtc(calcolo, finestra.Scelta(), separatori.decimale),
                                 finestra.CurvaScelta(), separatori);
}

// The words of the report exported from the window's chart menu, as a user
// does; empty when it cannot be.
QList<ParolaPdf> Esportata(frmSito &finestra, const QString &percorso) {
    Risposte risposte;
    risposte.percorso = percorso;
    finestra.Dialogo().ImpostaRisponditore(risposte.Risponditore());
    Scegli(MenuAperto(finestra.Graph1()), VoceEsportaRelazione);
    [&] {
        QTRY_VERIFY(LeggiFile(percorso).startsWith("%PDF-"));
    }();
    return ParolePdf(percorso);
}

} // namespace

class TestRelazionePdfSito : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0")); }
    void cleanup() { ChiudiMenuAperto(); }

    void impaginazione_data() {
        QTest::addColumn<QString>("intervalli");
        QTest::addColumn<int>("pagineMinime");
        QTest::newRow("L'Aquila, 20 intervals") << "20" << 3;
        QTest::newRow("L'Aquila, 2000 intervals: the value table over pages") << "2000" << 8;
    }
    void impaginazione() {
        QFETCH(QString, intervalli);
        QFETCH(int, pagineMinime);
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        QVERIFY(f.esposta);
        f.Aquila();
        Digita(Controllo<QLineEdit>(*f.finestra, "txtIntervalli"), intervalli);
        QVERIFY(f.finestra->Calcola());
        const Relazione relazione = Report(*f.finestra);

        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QPdfWriter scrittore(&buffer);
        scrittore.setResolution(RisoluzioneRelazione);
        scrittore.setPageLayout(PaginaRelazione());
        QPainter painter(&scrittore);
        const QSizeF area = scrittore.pageLayout().paintRectPixels(RisoluzioneRelazione).size();
        const ImpaginazioneRelazione imp = ImpaginaRelazione(painter, area, relazione);
        const QString difetto = DifettoImpaginazione(painter, imp);
        QVERIFY2(difetto.isEmpty(), qPrintable(difetto));
        QVERIFY2(imp.pagine >= pagineMinime, qPrintable(QString::number(imp.pagine)));

        // Every section of the site's report under its heading, then the
        // chart and the value table.
        QStringList titoli;
        QMap<QString, int> testi;
        for (const TestoImpaginato &t : imp.testi) {
            if (t.stile == StileTesto::Sezione) {
                titoli << t.testo;
            }
            testi[t.testo] += t.stile != StileTesto::TestataTabella;
        }
        QStringList attesi;
        for (const SezioneRelazione &s :
             RelazioneDelSito(*f.finestra->Calcolo(), Info, FonteRegionale::Correnti().decimale).sezioni) {
            attesi << s.titolo;
            for (const QString &riga : s.righe) {
                QVERIFY2(testi.value(riga) == 1, qPrintable(riga));
            }
        }
        attesi << QStringLiteral("Grafico") << QStringLiteral("Tabella dei valori");
        QCOMPARE(titoli, attesi);
        QCOMPARE(imp.figure.size(), 1);
        QVERIFY(imp.figure.front().grafico);
        // Every point of the window's curve, once, in the last table.
        const CurvaSpettro curva = f.finestra->CurvaScelta();
        int tabelle = 0;
        for (const Relazione::Sezione &s : relazione.sezioni) {
            tabelle += int(s.tabelle.size());
        }
        int celle = 0;
        for (const TestoImpaginato &t : imp.testi) {
            celle += t.stile == StileTesto::Cella && t.tabella == tabelle - 1;
        }
        QCOMPARE(celle, 3 * int(curva.periodi.size()));
        QVERIFY(int(curva.periodi.size()) >= intervalli.toInt());
    }

    // The report of a window made as small as it goes (400 x 300 asked) and
    // of the same window maximised:
    // word for word the same, in the same places, the chart's tick texts of
    // the chart's font (not a picture of the window, where they would be
    // smaller or larger with it).
    void graficoAllaStessaScala() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed: the report cannot be read back");
        }
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        FinestraSito f;
        QVERIFY(f.esposta);
        f.Aquila();
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        MessaggiRegistrati messaggi;

        f.finestra->showNormal();
        // Asked for 400 x 300: the window stops at its least size.
        f.finestra->resize(400, 300);
        QTRY_VERIFY(f.finestra->width() < 700);
        const QSize piccolo = f.finestra->Graph1()->size();
        const QList<ParolaPdf> prima =
            Esportata(*f.finestra, cartella.filePath(QStringLiteral("piccola.pdf")));
        f.finestra->showMaximized();
        QTRY_VERIFY(f.finestra->Graph1()->width() > piccolo.width() * 3 / 2);
        const QList<ParolaPdf> dopo = Esportata(*f.finestra, cartella.filePath(QStringLiteral("grande.pdf")));
        QCOMPARE(messaggi.ricevuti.size(), 0);

        QVERIFY(!prima.isEmpty());
        QCOMPARE(prima.size(), dopo.size());
        for (qsizetype i = 0; i < prima.size(); ++i) {
            QCOMPARE(dopo[i].testo, prima[i].testo);
            QCOMPARE(dopo[i].pagina, prima[i].pagina);
            QCOMPARE(dopo[i].box, prima[i].box);
        }
        // The tick texts of Sd: on the page of the heading "Grafico", their
        // box per pixel of font size that of an input line's word.
        int paginaGrafico = 0;
        QRectF parolaDato;
        for (const ParolaPdf &p : prima) {
            // The bold heading's "fi" is one ligature glyph in the file.
            if (p.testo.normalized(QString::NormalizationForm_KC) == QLatin1String("Grafico")) {
                paginaGrafico = p.pagina;
            }
            if (p.testo == QLatin1String("Coordinate")) {
                parolaDato = p.box;
            }
        }
        QVERIFY(paginaGrafico > 0 && !parolaDato.isEmpty());
        const auto pixel = [](const QFont &c) {
            return qRound(c.pointSizeF() * RisoluzioneRelazione / 72.0);
        };
        const double perPixel = parolaDato.height() / pixel(CarattereRelazione(StileTesto::Dato));
        QStringList tacche;
        for (const ParolaPdf &p : prima) {
            if (p.pagina == paginaGrafico &&
                (p.testo == QLatin1String("0,1") || p.testo == QLatin1String("0,2") ||
                 p.testo == QLatin1String("0,3"))) {
                tacche << p.testo;
                QCOMPARE(qRound(p.box.height() * 100),
                         qRound(perPixel * pixel(CarattereGraficoRelazione()) * 100));
            }
        }
        QCOMPARE(tacche, (QStringList{"0,3", "0,2", "0,1"}));
    }
};

QTEST_MAIN(TestRelazionePdfSito)
#include "tst_relazionepdfsito.moc"
