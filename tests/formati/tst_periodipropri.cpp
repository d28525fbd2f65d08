// The structure's own periods: the list as pasted, the refused entries with
// their reasons, and the table of the ordinates at each period.
#include "engine/griglia.h"
#include "formati/periodipropri.h"
#include "numtext/lettura.h"
#include "support/regionalifissate.h"
#include "support/statoesempio.h"

#include <QTest>

using namespace Brivona;
using Brivona::Prove::RegionaliFissate;
using Brivona::Prove::StatoEsempio;

namespace {

std::optional<double> Regionale(const QString &testo) {
    return NumeroRegionaleCompleto(testo, FonteRegionale::Correnti());
}

} // namespace

Q_DECLARE_METATYPE(std::vector<double>)

class TestPeriodiPropri : public QObject {
    Q_OBJECT
private slots:
    void leggi_data() {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<std::vector<double>>("periodi");
        QTest::addColumn<QStringList>("rifiuti"); // "riga: testo: motivo"
        const QString numero = QStringLiteral("non è un numero");
        const QString positivo = QStringLiteral("il periodo deve essere un numero maggiore di zero");
        QTest::newRow("one per line")
            << "0,3\n1,25\n2" << std::vector<double>{0.3, 1.25, 2.0} << QStringList{};
        QTest::newRow("blanks, tabs, semicolons, CR LF, empty lines")
            << "0,3 0,5;\t1\r\n\r\n;2 ; 4" << std::vector<double>{0.3, 0.5, 1.0, 2.0, 4.0} << QStringList{};
        QTest::newRow("grouping dropped, exponent")
            << "1.000,5 1,5E-1" << std::vector<double>{1000.5, 0.15} << QStringList{};
        QTest::newRow("refused entries, the rest still read")
            << "0,3\nabc 0,4\n0\n-1;0,5" << std::vector<double>{0.3, 0.4, 0.5}
            << QStringList{"2: abc: " + numero, "3: 0: " + positivo, "4: -1: " + positivo};
        QTest::newRow("a dot is grouping in Italian: no decimal")
            << "0.3" << std::vector<double>{3.0} << QStringList{};
        // Below the least normal float, 1,17549e-38 s, a period would be
        // written as 0 (or with a few digits) and its frequency as inf.
        const QString piccolo = QStringLiteral("il periodo è troppo piccolo: sarebbe scritto come 0");
        QTest::newRow("a period written as 0")
            << "1e-300\n1e-38 2e-38;0,35" << std::vector<double>{2e-38, 0.35}
            << QStringList{"1: 1e-300: " + piccolo, "2: 1e-38: " + piccolo};
    }
    void leggi() {
        QFETCH(QString, testo);
        QFETCH(std::vector<double>, periodi);
        QFETCH(QStringList, rifiuti);
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const ElencoPeriodi elenco = LeggiPeriodi(testo, Regionale);
        QCOMPARE(elenco.periodi, periodi);
        QStringList letti;
        for (const PeriodoRifiutato &r : elenco.rifiuti)
            letti << QString::number(r.riga) + QStringLiteral(": ") + r.testo + QStringLiteral(": ") +
                         r.motivo;
        QCOMPARE(letti, rifiuti);
    }

    // Beyond the thousandth period every entry is refused, with its line.
    void oltreIlMassimo() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        QString testo;
        for (int i = 1; i <= PeriodiMassimi + 2; ++i)
            testo += QStringLiteral("1\n");
        const ElencoPeriodi elenco = LeggiPeriodi(testo, Regionale);
        QCOMPARE(elenco.periodi.size(), std::size_t(PeriodiMassimi));
        QCOMPARE(elenco.rifiuti.size(), 2);
        QCOMPARE(elenco.rifiuti[0],
                 (PeriodoRifiutato{1001, QStringLiteral("1"), QStringLiteral("oltre i 1000 periodi")}));
        QCOMPARE(elenco.rifiuti[1].riga, 1002);
    }

    // Counted beyond the thousandth period: not read, not listed; only how
    // many, from which line to which. An entry that is no number among them
    // is not looked at either.
    void oltreIlMassimoContate() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        QString testo = QStringLiteral("abc\n");
        for (int i = 1; i <= PeriodiMassimi; ++i)
            testo += QStringLiteral("1\n");
        testo += QStringLiteral("2 abc\n\n3;4\n");
        const ElencoPeriodi elenco = LeggiPeriodi(testo, Regionale, 4.0, OltreIMassimi::Contate);
        QCOMPARE(elenco.periodi.size(), std::size_t(PeriodiMassimi));
        QCOMPARE(elenco.rifiuti,
                 (QList<PeriodoRifiutato>{{1, QStringLiteral("abc"), QStringLiteral("non è un numero")}}));
        QCOMPARE(elenco.nonLette, qsizetype(4));
        QCOMPARE(elenco.primaRigaNonLetta, PeriodiMassimi + 2);
        QCOMPARE(elenco.ultimaRigaNonLetta, PeriodiMassimi + 4);
        const ElencoPeriodi breve =
            LeggiPeriodi(QStringLiteral("1 2"), Regionale, 4.0, OltreIMassimi::Contate);
        QCOMPARE(breve.nonLette, qsizetype(0));
        QCOMPARE(breve.primaRigaNonLetta, 0);
    }

    // A finite maximum refuses the longer periods alone, in their place:
    // the maximum itself is a period.
    void massimo() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const ElencoPeriodi elenco = LeggiPeriodi(QStringLiteral("4\n4,01 0,2\n1e3"), Regionale, 4.0);
        QCOMPARE(elenco.periodi, (std::vector<double>{4.0, 0.2}));
        QCOMPARE(elenco.rifiuti, (QList<PeriodoRifiutato>{
                                     {2, QStringLiteral("4,01"), QStringLiteral("il periodo supera 4 s")},
                                     {3, QStringLiteral("1e3"), QStringLiteral("il periodo supera 4 s")}}));
    }

    // T 0.3 s on the plateau: Sd = 0.35 * 2.5 / 1.5 = 0.5833333 g, Se = 0.35 * 2.5 = 0.875 g;
    // T 1 s on the falling branch: Sd = 0.35 * 2.5 / 1.5 * 0.4 / 1 = 0.2333333 g, Se = 0.35 g;
    // f = 1 / 0.3 = 3.333333 Hz.
    void tabella() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const OrdinatePeriodi ordinate =
            CalcolaOrdinatePeriodi(StatoEsempio(), {0.3, 1.0}, {TipoSpettro::Elastico}, SmorzamentoNormale);
        QCOMPARE(IntestazioniPeriodi(ordinate), (QStringList{"T [s]", "f [Hz]", "Sd [g]", "Se [g]"}));
        QCOMPARE(TestoPeriodiAppunti(ordinate, regionali.separatori.decimale),
                 QStringLiteral("T [s]\tf [Hz]\tSd [g]\tSe [g]\r\n"
                                "0,3\t3,333333\t0,5833333\t0,875\r\n"
                                "1\t1\t0,2333333\t0,35\r\n"));
        QCOMPARE(CsvPeriodi(ordinate), QByteArray("T_s,f_Hz,Sd_g,Se_g\r\n"
                                                  "0.3,3.333333,0.5833333,0.875\r\n"
                                                  "1,1,0.2333333,0.35\r\n"));
    }

    // Sd at a period is the window's: SpettroSd at the period rounded to single.
    void sdComeLaFinestra() {
        const StatoSpettro stato = StatoEsempio();
        const OrdinatePeriodi ordinate =
            CalcolaOrdinatePeriodi(stato, {0.1234567891}, {}, SmorzamentoNormale);
        QCOMPARE(ordinate.valori[0][0], double(SpettroSd(stato, 0.1234567891f)));
    }

    void spostamentoInMetri() {
        const OrdinatePeriodi ordinate =
            CalcolaOrdinatePeriodi(StatoEsempio(), {1.0}, {TipoSpettro::Spostamento}, SmorzamentoNormale);
        QCOMPARE(IntestazioniPeriodi(ordinate).last(), QStringLiteral("SDe [m]"));
    }

    // Plain notation at every size, seven significant digits of the single
    // value: a short period's displacement (SDe of zone 1, soil A at 0,01 s:
    // 0,35 (1 + 0,01 / 0,15 * 1,5) (0,01 / 2 pi)^2 9,80665 = 9,5636e-06 m)
    // beside accelerations of some tenths.
    void testoSenzaEsponente_data() {
        QTest::addColumn<double>("valore");
        QTest::addColumn<QString>("testo");
        QTest::newRow("2.5e-5") << 2.5e-5 << "0,000025";
        QTest::newRow("0.1") << 0.1 << "0,1";
        QTest::newRow("seven digits of a small one") << -0.00012345678 << "-0,0001234568";
        QTest::newRow("0.58333") << 0.58333333 << "0,5833333";
        QTest::newRow("rounds up to a whole") << 9.9999999 << "10";
        QTest::newRow("large, no exponent") << 1e8 << "100000000";
        QTest::newRow("large, rounded") << 1234567.8 << "1234568";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void testoSenzaEsponente() {
        QFETCH(double, valore);
        QFETCH(QString, testo);
        QCOMPARE(TestoOrdinata(valore, QLatin1Char(',')), testo);
    }
    void spostamentoPiccolo() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const OrdinatePeriodi ordinate =
            CalcolaOrdinatePeriodi(StatoEsempio(), {0.01}, {TipoSpettro::Spostamento}, SmorzamentoNormale);
        const QStringList righe =
            TestoPeriodiAppunti(ordinate, regionali.separatori.decimale).split(QStringLiteral("\r\n"));
        QCOMPARE(righe[1].section(QLatin1Char('\t'), 0, 1), QStringLiteral("0,01\t100"));
        const QString sde = righe[1].section(QLatin1Char('\t'), 3, 3);
        QVERIFY2(!sde.contains(QLatin1Char('E')), qPrintable(sde));
        QVERIFY2(sde.startsWith(QStringLiteral("0,0000095636")), qPrintable(sde));
    }
};

QTEST_GUILESS_MAIN(TestPeriodiPropri)
#include "tst_periodipropri.moc"
