// The check of a set of histories on hand-made sets: spectra written as
// multiples of the target, so that every ratio is known beforehand.
#include "accelerogrammi/verifica.h"

#include <QTest>

#include <cmath>

using namespace Brivona::Accelerogrammi;

// The data tables below hold these types in columns, and addColumn and QFETCH identify a column's
// type by its Qt metatype. The declarations stand at global scope and ahead of the first use
// because the macro specialises a Qt template.
Q_DECLARE_METATYPE(TipoStorie)
Q_DECLARE_METATYPE(FamigliaStato)
Q_DECLARE_METATYPE(Scala::Modo)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<Intervallo>)

namespace {

// A smooth target that is positive for T >= 0, for example 1.0 at T = 0.4 s and 1/3 at T = 2 s.
// The tests multiply it by known constants, so its own values cancel in the ratios; being above
// zero it can also be divided by and put in a logarithm.
double Bersaglio(double T) {
    return 0.8 / (T + 0.4);
}

} // namespace

// Qt Test runs a slot once for each row of the slot of the same name with _data, and once only
// where there is none. The sets are built in memory, with no files and no real recordings, and the
// expected numbers follow by hand from the multiples chosen.
class TestVerifica : public QObject {
    Q_OBJECT
private slots:
    void intervallo_data();
    void intervallo();
    void periodi();
    void insiemi_data();
    void insiemi();
    void fattoreMinimiQuadrati();
    void componentiDiUnaStoria();
    void verdettoInParole();
    void spettroNonPositivo_data();
    void spettroNonPositivo();
};

// A row gives either the structure's period T or a ready interval, with the other left empty. The
// outcome is either T1 and T2 or an error text; in the error rows the 0.0 values only fill the
// columns and are not compared.
void TestVerifica::intervallo_data() {
    QTest::addColumn<FamigliaStato>("famiglia");
    QTest::addColumn<std::optional<double>>("T");
    QTest::addColumn<std::optional<Intervallo>>("dato");
    QTest::addColumn<double>("T1");
    QTest::addColumn<double>("T2");
    QTest::addColumn<QString>("errore");
    const std::optional<double> nessunT;
    const std::optional<Intervallo> nessuno;
    // The upper end for the ultimate family is the larger of 2 s and 2T: here 2T is 1 s, so 2 s
    // holds, while in the next row 2T = 3 s takes over.
    QTest::newRow("ultimate, T 0,5: 0,15-2,0")
        << FamigliaStato::Ultimo << std::optional(0.5) << nessuno << 0.15 << 2.0 << QString();
    QTest::newRow("ultimate, T 1,5: 0,15-2T")
        << FamigliaStato::Ultimo << std::optional(1.5) << nessuno << 0.15 << 3.0 << QString();
    QTest::newRow("serviceability, T 1: 0,15-1,5T")
        << FamigliaStato::Esercizio << std::optional(1.0) << nessuno << 0.15 << 1.5 << QString();
    QTest::newRow("given T1-T2") << FamigliaStato::Esercizio << nessunT << std::optional(Intervallo{0.2, 1.1})
                                 << 0.2 << 1.1 << QString();
    // The upper end would be 1.5 x 0.1 = 0.15 s, the same as the lower end, so no range is left
    // and the caller is asked for T1,T2.
    QTest::newRow("serviceability, T 0,1: empty")
        << FamigliaStato::Esercizio << std::optional(0.1) << nessuno << 0.0 << 0.0
        << QStringLiteral(
               "Con T = 0,1 s l'intervallo 0,15 s - 1,5T è vuoto: dare T1,T2 per lo stato di esercizio.");
    // 2 x 2.5 = 5 s passes the 4 s limit, and the result is a refusal rather than a range cut at 4
    // s. A given interval ending at 4.5 s is refused as well, with a text of its own.
    QTest::newRow("ultimate, T 2,5: over 4 s")
        << FamigliaStato::Ultimo << std::optional(2.5) << nessuno << 0.0 << 0.0
        << QStringLiteral(
               "Con T = 2,5 s l'intervallo finirebbe a 5 s, oltre i 4 s dove lo spettro è definito.");
    QTest::newRow("T zero") << FamigliaStato::Ultimo << std::optional(0.0) << nessuno << 0.0 << 0.0
                            << QStringLiteral(
                                   "Il periodo della struttura deve essere un numero maggiore di zero.");
    QTest::newRow("T1 over T2") << FamigliaStato::Ultimo << nessunT << std::optional(Intervallo{1.0, 0.5})
                                << 0.0 << 0.0
                                << QStringLiteral(
                                       "L'intervallo dei periodi deve essere T1,T2 con 0 < T1 < T2.");
    QTest::newRow("T2 over 4 s")
        << FamigliaStato::Ultimo << nessunT << std::optional(Intervallo{0.1, 4.5}) << 0.0 << 0.0
        << QStringLiteral("L'intervallo dei periodi deve finire entro 4 s, dove lo spettro è definito.");
}

// The result is a variant, and the expected text decides which alternative is read. std::get
// throws when the other one is held, so an interval returned where an error is due, or the
// reverse, cannot pass.
void TestVerifica::intervallo() {
    QFETCH(FamigliaStato, famiglia);
    QFETCH(std::optional<double>, T);
    QFETCH(std::optional<Intervallo>, dato);
    QFETCH(double, T1);
    QFETCH(double, T2);
    QFETCH(QString, errore);
    const auto esito = IntervalloVerifica(famiglia, T, dato);
    if (errore.isEmpty()) {
        const Intervallo &i = std::get<Intervallo>(esito);
        QCOMPARE(i.T1, T1);
        QCOMPARE(i.T2, T2);
    } else {
        QCOMPARE(QString::fromStdString(std::get<std::string>(esito)), errore);
    }
}

// 2.4 / 0.15 = 16 = 2^4, and five points make four steps, hence 0.15, 0.3, 0.6, 1.2 and 2.4. Both
// ends must be among the points, since the check has to cover the whole interval.
void TestVerifica::periodi() {
    const std::vector<double> p = PeriodiVerifica({0.15, 2.4}, 5);
    QCOMPARE(p.size(), std::size_t(5));
    QCOMPARE(p.front(), 0.15);
    QCOMPARE(p.back(), 2.4);
    // Evenly spaced in log T: a ratio of 2 from one to the next.
    for (std::size_t k = 1; k < p.size(); ++k) {
        QVERIFY(std::fabs(p[k] / p[k - 1] - 2.0) < 1e-12);
    }
}

// Spectra are constant multiples of the target, so the automatic factor for a recorded history is
// simply 1 / c, and the ratio of the mean is the average of c times factor. The columns spettro
// and compatibile are separate because a set can have a good mean spectrum and still fail on the
// number of histories or on duration.
void TestVerifica::insiemi_data() {
    QTest::addColumn<TipoStorie>("tipo");
    QTest::addColumn<FamigliaStato>("famiglia");
    QTest::addColumn<Scala::Modo>("modo");
    QTest::addColumn<double>("fattore");  // given factor
    QTest::addColumn<QList<double>>("c"); // each record's spectrum is c times the target
    QTest::addColumn<double>("incavo");   // ... and this times more at the tenth period
    QTest::addColumn<double>("durata");   // s, every record
    QTest::addColumn<bool>("spettro");    // the mean within the bounds
    QTest::addColumn<bool>("compatibile");
    QTest::addColumn<QList<double>>("fattori");
    QTest::addColumn<double>("peggiore"); // the ratio of the worst point (below when failing below, etc.)

    using M = Scala::Modo;
    const auto N = TipoStorie::Naturali;
    const auto A = TipoStorie::Artificiali;
    const auto S = TipoStorie::Simulate;
    const auto U = FamigliaStato::Ultimo;
    const auto E = FamigliaStato::Esercizio;
    QTest::newRow("recorded, pass") << N << U << M::Nessuna << 1.0 << QList<double>{1.0, 0.95, 1.05} << 1.0
                                    << 20.0 << true << true << QList<double>{1, 1, 1} << 1.0;
    QTest::newRow("recorded, fail below") << N << U << M::Nessuna << 1.0 << QList<double>{0.85, 0.85, 0.85}
                                          << 1.0 << 20.0 << false << false << QList<double>{1, 1, 1} << 0.85;
    QTest::newRow("recorded, fail above") << N << E << M::Nessuna << 1.0 << QList<double>{1.3, 1.35, 1.4}
                                          << 1.0 << 20.0 << false << false << QList<double>{1, 1, 1} << 1.35;
    // The average over the periods stays close to 1, but the bounds hold period by period: a
    // single point at 0.88, under 0.9, fails the set.
    QTest::newRow("recorded, a dip below at one period")
        << N << U << M::Nessuna << 1.0 << QList<double>{1.0, 1.0, 1.0} << 0.88 << 20.0 << false << false
        << QList<double>{1, 1, 1} << 0.88;
    QTest::newRow("recorded, scaled up by 2")
        << N << U << M::Automatica << 1.0 << QList<double>{0.5, 0.5, 0.5} << 1.0 << 20.0 << true << true
        << QList<double>{2, 2, 2} << 1.0;
    // The factors wanted are 1 / 0.2 = 5, 5 and 2. The first two stop at 4, which leaves ratios
    // 0.8, 0.8 and 1.0; their mean of about 0.867 is under 0.9, so the limit turns a set that
    // would fit into one that fails.
    QTest::newRow("recorded, factor cut to 4")
        << N << U << M::Automatica << 1.0 << QList<double>{0.2, 0.2, 0.5} << 1.0 << 20.0 << false << false
        << QList<double>{4, 4, 2} << (0.8 + 0.8 + 1.0) / 3;
    QTest::newRow("recorded, scaled down")
        << N << U << M::Automatica << 1.0 << QList<double>{2.0, 1.6, 1.25} << 1.0 << 20.0 << true << true
        << QList<double>{0.5, 0.625, 0.8} << 1.0;
    // The given factor is applied as it stands to the three records: 1.0, 1.2 and 1.1, with a mean
    // of 1.1 inside 0.9 to 1.3.
    QTest::newRow("recorded, factor given") << N << U << M::Data << 2.0 << QList<double>{0.5, 0.6, 0.55}
                                            << 1.0 << 20.0 << true << true << QList<double>{2, 2, 2} << 1.1;
    QTest::newRow("recorded, seven") << N << U << M::Nessuna << 1.0 << QList<double>{1, 1, 1, 1, 1, 1, 1}
                                     << 1.0 << 20.0 << true << true << QList<double>{1, 1, 1, 1, 1, 1, 1}
                                     << 1.0;
    // The mean spectrum is right, yet two histories are fewer than the three needed, so only
    // compatibile is false.
    QTest::newRow("recorded, only two") << N << U << M::Nessuna << 1.0 << QList<double>{1.0, 1.0} << 1.0
                                        << 20.0 << true << false << QList<double>{1, 1} << 1.0;
    // Automatic scaling is asked for, but the factors stay 1: it acts on recorded histories only.
    // The mean of 1.6 passes because artificial sets have no upper bound.
    QTest::newRow("artificial, high is no fault")
        << A << U << M::Automatica << 1.0 << QList<double>{1.6, 1.5, 1.7} << 1.0 << 30.0 << true << true
        << QList<double>{1, 1, 1} << 1.6;
    QTest::newRow("artificial, fail below")
        << A << E << M::Automatica << 1.0 << QList<double>{0.89, 0.89, 0.89} << 1.0 << 30.0 << false << false
        << QList<double>{1, 1, 1} << 0.89;
    // 24 s is refused here, while 30 s passes in the rows above and 20 s is enough for recorded
    // and simulated sets: the duration rule depends on the type of history.
    QTest::newRow("artificial, too short") << A << U << M::Nessuna << 1.0 << QList<double>{1.0, 1.0, 1.0}
                                           << 1.0 << 24.0 << true << false << QList<double>{1, 1, 1} << 1.0;
    QTest::newRow("simulated, 18 % below passes")
        << S << U << M::Nessuna << 1.0 << QList<double>{0.82, 0.82, 0.82} << 1.0 << 20.0 << true << true
        << QList<double>{1, 1, 1} << 0.82;
    // The mean is (0.79 + 0.8 + 0.78) / 3 = 0.79, just under the 0.8 that simulated histories are
    // held to, against 0.9 for the other types.
    QTest::newRow("simulated, fail below") << S << U << M::Nessuna << 1.0 << QList<double>{0.79, 0.8, 0.78}
                                           << 1.0 << 20.0 << false << false << QList<double>{1, 1, 1} << 0.79;
    QTest::newRow("simulated, high is no fault")
        << S << E << M::Nessuna << 1.0 << QList<double>{2.0, 2.0, 2.0} << 1.0 << 20.0 << true << true
        << QList<double>{1, 1, 1} << 2.0;
}

// Builds the set a row describes, runs Verifica on it and compares the outcome with the row.
// Target and spectra must be sampled at the same periods, in the same order, because Verifica
// receives them as parallel lists.
void TestVerifica::insiemi() {
    QFETCH(TipoStorie, tipo);
    QFETCH(FamigliaStato, famiglia);
    QFETCH(Scala::Modo, modo);
    QFETCH(double, fattore);
    QFETCH(QList<double>, c);
    QFETCH(double, incavo);
    QFETCH(double, durata);
    QFETCH(bool, spettro);
    QFETCH(bool, compatibile);
    QFETCH(QList<double>, fattori);
    QFETCH(double, peggiore);
    RichiestaVerifica r;
    r.tipo = tipo;
    r.famiglia = famiglia;
    r.intervallo = {0.15, 2.0};
    r.scala.modo = modo;
    r.scala.fattore = fattore;
    const std::vector<double> periodi = PeriodiVerifica(r.intervallo, 40);
    std::vector<double> bersaglio;
    for (const double T : periodi) {
        bersaglio.push_back(Bersaglio(T));
    }
    std::vector<std::vector<double>> spettri;
    for (const double ck : c) {
        std::vector<double> s;
        for (std::size_t j = 0; j < periodi.size(); ++j) {
            // The dip goes into every record at index 10, counted from zero, so it survives the
            // averaging with its full depth and must come back as the index of the lowest point.
            s.push_back(bersaglio[j] * ck * (j == 10 ? incavo : 1.0));
        }
        spettri.push_back(s);
    }
    const EsitoVerifica e =
        Verifica(r, periodi, bersaglio, spettri, std::vector<double>(c.size(), durata)).value();
    QCOMPARE(e.spettroCompatibile, spettro);
    QCOMPARE(e.compatibile, compatibile);
    QCOMPARE(e.numeroSufficiente, c.size() >= 3);
    QCOMPARE(e.fattori.size(), std::size_t(c.size()));
    for (qsizetype k = 0; k < c.size(); ++k) {
        QVERIFY2(std::fabs(e.fattori[std::size_t(k)] - fattori[k]) < 1e-12,
                 qPrintable(QString::number(e.fattori[std::size_t(k)], 'g', 17)));
        // The flag marks a factor that was cut, not just one that is high. It is expected only for
        // recorded histories under automatic scaling, in the rows whose expected factor is the
        // limit of 4.
        QCOMPARE(bool(e.limitati[std::size_t(k)]),
                 modo == Scala::Modo::Automatica && tipo == TipoStorie::Naturali && fattori[k] == 4.0);
    }
    // The worst point: the one that fails, or the lower one when the set passes (the
    // higher when its ratio is over 1).
    const bool sopra = peggiore > 1.0 && !(spettro && peggiore == 1.0);
    // peggioreSotto and peggioreSopra are indices into righe. The row for a mean of 1.35 reads the
    // highest point, the one for 0.85 the lowest.
    const RigaVerifica &p = sopra ? e.righe[e.peggioreSopra] : e.righe[e.peggioreSotto];
    QVERIFY2(std::fabs(p.rapporto - peggiore) < 1e-12, qPrintable(QString::number(p.rapporto, 'g', 17)));
    if (incavo != 1.0) {
        QCOMPARE(e.peggioreSotto, std::size_t(10));
    }
    for (const RigaVerifica &riga : e.righe) {
        QVERIFY(std::fabs(riga.bersaglio - Bersaglio(riga.T)) < 1e-15);
        // The bounds are stored as spectral values already multiplied by the target, not as
        // ratios. A missing massimo means that there is no upper limit, which is different from a
        // limit of zero.
        QVERIFY(std::fabs(riga.minimo - (tipo == TipoStorie::Simulate ? 0.8 : 0.9) * riga.bersaglio) < 1e-15);
        QCOMPARE(riga.massimo.has_value(), tipo == TipoStorie::Naturali);
    }
    QCOMPARE(QString::fromStdString(e.verdetto).startsWith(QLatin1String("Compatibile")), compatibile);
}

// A record whose log ratio to the target is linear in log T: the least
// squares factor over periods evenly spaced in log T is the ratio at the
// middle of the range, exp(a + b ln(T2 / T1) / 2).
void TestVerifica::fattoreMinimiQuadrati() {
    // The scale settings are left at their defaults, which must therefore fit the factor
    // automatically. With T2 / T1 = 16 the log ratio at the middle is -0.6 + 0.25 x 1.386 =
    // -0.253, so the factor is exp(0.253), about 1.29.
    RichiestaVerifica r;
    r.intervallo = {0.2, 3.2};
    const std::vector<double> periodi = PeriodiVerifica(r.intervallo, 101);
    std::vector<double> bersaglio;
    std::vector<double> spettro;
    const double a = -0.6;
    const double b = 0.25;
    for (const double T : periodi) {
        bersaglio.push_back(Bersaglio(T));
        spettro.push_back(Bersaglio(T) * std::exp(a + b * std::log(T / 0.2)));
    }
    const EsitoVerifica e =
        Verifica(r, periodi, bersaglio, {spettro, spettro, spettro}, {20.0, 20.0, 20.0}).value();
    const double atteso = std::exp(-(a + b * std::log(16.0) / 2));
    QVERIFY(std::fabs(e.fattori[0] / atteso - 1) < 1e-12);
    // The bound applies to the factor the least squares give.
    r.scala.massimo = 1.1;
    const EsitoVerifica limitato =
        Verifica(r, periodi, bersaglio, {spettro, spettro, spettro}, {20.0, 20.0, 20.0}).value();
    // 1.29 is over the new bound of 1.1, so the factor becomes the bound itself, the flag is set
    // and a warning is issued. The warning counts records from 1, though the vectors start at 0.
    QCOMPARE(limitato.fattori[0], 1.1);
    QVERIFY(limitato.limitati[0]);
    QCOMPARE(QString::fromStdString(limitato.avvisi[0]),
             QStringLiteral("Registrazione 1: il fattore di scala è limitato a 1,1."));
}

// Two components of one history share one factor, the least squares over
// both: with spectra 0,5 and 2 times the target, the factor is 1
// (ln 2 - ln 2 = 0), while alone they would be 2 and 0,5. Six components in
// three pairs are three histories.
void TestVerifica::componentiDiUnaStoria() {
    RichiestaVerifica r;
    r.intervallo = {0.15, 2.0};
    // Entry k names the history that spectrum k belongs to. The third pair, 1 and 4 times the
    // target, has a mean log ratio of ln 4 / 2 = ln 2, so both its components get 0.5.
    r.storie = {0, 0, 1, 1, 2, 2};
    const std::vector<double> periodi = PeriodiVerifica(r.intervallo, 20);
    std::vector<double> bersaglio;
    for (const double T : periodi) {
        bersaglio.push_back(Bersaglio(T));
    }
    std::vector<std::vector<double>> spettri;
    for (const double c : {0.5, 2.0, 0.5, 2.0, 1.0, 4.0}) {
        std::vector<double> s;
        for (const double b : bersaglio) {
            s.push_back(c * b);
        }
        spettri.push_back(s);
    }
    const EsitoVerifica e = Verifica(r, periodi, bersaglio, spettri, std::vector<double>(6, 20.0)).value();
    const std::vector<double> attesi{1.0, 1.0, 1.0, 1.0, 0.5, 0.5};
    for (std::size_t k = 0; k < 6; ++k) {
        QVERIFY2(std::fabs(e.fattori[k] - attesi[k]) < 1e-12, qPrintable(QString::number(e.fattori[k])));
    }
    QVERIFY(e.numeroSufficiente);
    QVERIFY(QString::fromStdString(e.regolaNumero).startsWith(QStringLiteral("Con 3 storie")));
    // Still six components, but now only two distinct histories, fewer than three: the number is
    // judged on histories, not on spectra.
    r.storie = {0, 0, 1, 1, 1, 1};
    QVERIFY(
        !Verifica(r, periodi, bersaglio, spettri, std::vector<double>(6, 20.0)).value().numeroSufficiente);
}

void TestVerifica::verdettoInParole() {
    RichiestaVerifica r;
    r.intervallo = {0.15, 2.0};
    r.scala.modo = Scala::Modo::Nessuna;
    const std::vector<double> periodi{0.15, 0.5, 2.0};
    const std::vector<double> bersaglio{1.0, 1.0, 0.5};
    const EsitoVerifica e =
        Verifica(r, periodi, bersaglio, {{1.0, 0.8, 0.55}, {1.0, 0.9, 0.5}, {1.0, 0.85, 0.6}},
                 {20.0, 20.0, 20.0})
            .value();
    QCOMPARE(QString::fromStdString(e.verdetto),
             QStringLiteral(
                 "Non compatibile: a T = 0,5 s lo spettro medio è 0,85 volte lo spettro elastico, sotto il "
                 "minimo di 0,9 (da 0,15 a 2 s deve essere tra 0,9 e 1,3 volte lo spettro elastico); il "
                 "punto più basso è a T = 0,5 s (rapporto 0,85), il più alto a T = 2 s (rapporto 1,1)."));
    QCOMPARE(QString::fromStdString(e.regolaNumero),
             QStringLiteral(
                 "Con 3 storie si usano gli effetti più sfavorevoli; per usare gli effetti medi ne servono "
                 "almeno 7 (NTC 2018 §7.3.5)."));
    QVERIFY(
        QString::fromStdString(e.regola).contains(QStringLiteral("10 % né in eccesso superiore al 30 %")));
}

// A record's spectrum that is not a finite number > 0 somewhere in the
// range (a record without accelerations) gives no factor and no verdict.
void TestVerifica::spettroNonPositivo_data() {
    // Zero and negative values have no usable logarithm for the least squares. NaN fails any
    // comparison, while infinity passes a plain "greater than zero", so the two need a test for
    // finiteness.
    QTest::addColumn<double>("valore");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -0.5;
    QTest::newRow("NaN") << std::nan("");
    QTest::newRow("infinite") << HUGE_VAL;
}

void TestVerifica::spettroNonPositivo() {
    QFETCH(double, valore);
    RichiestaVerifica r;
    r.intervallo = {0.15, 2.0};
    const std::vector<double> periodi{0.15, 0.5, 2.0};
    const std::vector<double> bersaglio{1.0, 1.0, 0.5};
    // Only the second record is bad, and at one period only; the other values equal the target.
    // One such value must refuse the whole set, rather than drop the record and go on with two.
    const auto e = Verifica(r, periodi, bersaglio, {{1.0, 1.0, 0.5}, {1.0, valore, 0.5}, {1.0, 1.0, 0.5}},
                            {20.0, 20.0, 20.0});
    QVERIFY(!e.ok());
    QCOMPARE(e.error().tipo, Brivona::TipoErrore::Rifiuto);
    QCOMPARE(QString::fromStdString(e.error().messaggio),
             QStringLiteral("verifica: spettro di una registrazione nullo o non finito"));
}

// Nothing here draws, so a main without a GUI application is enough. The .moc include after it is
// needed because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestVerifica)
#include "tst_verifica.moc"
