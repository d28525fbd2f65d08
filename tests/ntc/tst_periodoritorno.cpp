// Reference period and return period of the seismic action.
#include "confronti.h"
#include "ntc/periodoritorno.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace Brivona::Ntc;

// Checks CalcolaPeriodoRitorno from its inputs (nominal life, class of use, limit state and the
// switch for a 35-year minimum) to either a PeriodoRitorno or a refusal. Qt Test calls a slot
// ending in _data before its namesake and then runs the namesake once per row, so columns and
// QFETCH must agree in name and type. Accepted input is tested inside the limits, then where VR or
// TR meets one and leaves a warning; refused input is tested by its error code. The metatype
// declarations let the enums travel through addColumn and QFETCH.
Q_DECLARE_METATYPE(StatoLimite)
Q_DECLARE_METATYPE(ClasseUso)
Q_DECLARE_METATYPE(CodiceAvviso)
Q_DECLARE_METATYPE(CodiceRifiuto)

class TestPeriodoRitorno : public QObject {
    Q_OBJECT

private slots:
    void periodi_data();
    void periodi();
    void periodiPubblicati();
    void avvisi_data();
    void avvisi();
    void rifiuti_data();
    void rifiuti();
};

void TestPeriodoRitorno::periodi_data() {
    QTest::addColumn<double>("VN");
    QTest::addColumn<ClasseUso>("classe");
    QTest::addColumn<StatoLimite>("stato");
    QTest::addColumn<double>("VR");
    QTest::addColumn<double>("PVR");
    QTest::addColumn<double>("TR");
    // TR as -VR / ln(1 - PVR) computed here with log(1 - PVR); the library
    // takes log1p(-PVR), so the two agree to a few ulps, not bit for bit.
    const auto tr = [](double VR, double PVR) {
        // The logarithm is negative for PVR between 0 and 1, hence the minus sign: 50 years at
        // 0.10 give -50 / ln(0.90) = 474.6 years.
        return -VR / std::log(1.0 - PVR);
    };
    // The four states for VN 50, class II: 30.1 / 50.3 / 474.6 / 974.8 years.
    QTest::newRow("VN 50 II SLO") << 50.0 << ClasseUso::II << StatoLimite::SLO << 50.0 << 0.81
                                  << tr(50, 0.81);
    QTest::newRow("VN 50 II SLD") << 50.0 << ClasseUso::II << StatoLimite::SLD << 50.0 << 0.63
                                  << tr(50, 0.63);
    QTest::newRow("VN 50 II SLV") << 50.0 << ClasseUso::II << StatoLimite::SLV << 50.0 << 0.10
                                  << tr(50, 0.10);
    QTest::newRow("VN 50 II SLC") << 50.0 << ClasseUso::II << StatoLimite::SLC << 50.0 << 0.05
                                  << tr(50, 0.05);
    // CU 0.7 / 1.5 / 2.0; 0.7 * 50 rounds to 35 exactly: no warning.
    QTest::newRow("VN 50 I SLV") << 50.0 << ClasseUso::I << StatoLimite::SLV << 35.0 << 0.10 << tr(35, 0.10);
    QTest::newRow("VN 50 III SLD") << 50.0 << ClasseUso::III << StatoLimite::SLD << 75.0 << 0.63
                                   << tr(75, 0.63);
    // VR is 2.0 * 100 = 200 and TR about 1898 years, still under 2475, so this row stays free of
    // warnings as periodi() demands.
    QTest::newRow("VN 100 IV SLV") << 100.0 << ClasseUso::IV << StatoLimite::SLV << 200.0 << 0.10
                                   << tr(200, 0.10);
}

void TestPeriodoRitorno::periodi() {
    QFETCH(double, VN);
    QFETCH(ClasseUso, classe);
    QFETCH(StatoLimite, stato);
    QFETCH(double, VR);
    QFETCH(double, PVR);
    QFETCH(double, TR);
    const auto r = CalcolaPeriodoRitorno({VN, classe, stato, false});
    QVERIFY(r.ok());
    const PeriodoRitorno &p = r.value();
    COMPARE_ESATTO(p.VR, VR);
    COMPARE_ESATTO(p.PVR, PVR);
    COMPARE_ESATTO(p.VN, VN);
    COMPARE_RELATIVO(p.TRCalcolato, TR, 1e-14);
    // Holds because no row here reaches a limit: the shortest return period, 30.1 years for SLO,
    // is just above the 30-year minimum. A new row with a clamped TR belongs in avvisi_data().
    COMPARE_ESATTO(p.TR, p.TRCalcolato);
    QCOMPARE(p.avvisi.size(), std::size_t(0));
}

// The values printed for VN 50, class II, to one decimal.
void TestPeriodoRitorno::periodiPubblicati() {
    const std::pair<StatoLimite, double> attesi[] = {{StatoLimite::SLO, 30.1},
                                                     {StatoLimite::SLD, 50.3},
                                                     {StatoLimite::SLV, 474.6},
                                                     {StatoLimite::SLC, 974.8}};
    for (const auto &[stato, TR] : attesi) {
        const auto r = CalcolaPeriodoRitorno({50.0, ClasseUso::II, stato, false});
        QVERIFY(r.ok());
        QCOMPARE(std::round(r.value().TR * 10.0) / 10.0, TR);
    }
}

void TestPeriodoRitorno::avvisi_data() {
    QTest::addColumn<double>("VN");
    QTest::addColumn<ClasseUso>("classe");
    QTest::addColumn<StatoLimite>("stato");
    QTest::addColumn<bool>("minimo35");
    QTest::addColumn<double>("VR");
    QTest::addColumn<double>("TR");
    // codici and valori run in parallel: valori[i] is the figure that set off warning i, before
    // any limit replaced it.
    QTest::addColumn<QList<CodiceAvviso>>("codici");
    QTest::addColumn<QList<double>>("valori");
    const double VR10SLO = -10.0 / std::log(1.0 - 0.81);   // 6.02 years
    const double VR35SLV = -35.0 / std::log(1.0 - 0.10);   // 332.2 years
    const double VR200SLC = -200.0 / std::log(1.0 - 0.05); // 3899 years
    const double VR7SLV = -7.0 / std::log(1.0 - 0.10);     // 66.4 years
    // Class II leaves VR at 1.0 * 10 = 10, which is kept though below 35; TR is then 6.02 and
    // becomes 30. The order of the two codes matters, since avvisi() compares by index.
    QTest::newRow("VR 10, no minimum: warned, TR raised to 30")
        << 10.0 << ClasseUso::II << StatoLimite::SLO << false << 10.0 << 30.0
        << QList<CodiceAvviso>{CodiceAvviso::VRSotto35, CodiceAvviso::TRSottoMinimo}
        << QList<double>{10.0, VR10SLO};
    QTest::newRow("VR 7, no minimum, SLV: only the VR warning")
        << 10.0 << ClasseUso::I << StatoLimite::SLV << false << 7.0 << VR7SLV
        << QList<CodiceAvviso>{CodiceAvviso::VRSotto35} << QList<double>{7.0};
    // With the minimum on, VR itself becomes 35 and TR follows from it, 332.2 years instead of
    // 94.9; the warning keeps the original 10.
    QTest::newRow("VR 10 with the minimum: 35 used")
        << 10.0 << ClasseUso::II << StatoLimite::SLV << true << 35.0 << VR35SLV
        << QList<CodiceAvviso>{CodiceAvviso::VRPortatoA35} << QList<double>{10.0};
    // 0.7 * 50 equals the minimum, so the comparison has to be strict: 35 gives no warning.
    QTest::newRow("VR 35 with the minimum: nothing to raise")
        << 50.0 << ClasseUso::I << StatoLimite::SLV << true << 35.0 << VR35SLV << QList<CodiceAvviso>{}
        << QList<double>{};
    QTest::newRow("VR 200 SLC: TR lowered to 2475")
        << 100.0 << ClasseUso::IV << StatoLimite::SLC << false << 200.0 << 2475.0
        << QList<CodiceAvviso>{CodiceAvviso::TRSopraMassimo} << QList<double>{VR200SLC};
}

void TestPeriodoRitorno::avvisi() {
    QFETCH(double, VN);
    QFETCH(ClasseUso, classe);
    QFETCH(StatoLimite, stato);
    QFETCH(bool, minimo35);
    QFETCH(double, VR);
    QFETCH(double, TR);
    QFETCH(QList<CodiceAvviso>, codici);
    QFETCH(QList<double>, valori);
    const auto r = CalcolaPeriodoRitorno({VN, classe, stato, minimo35});
    QVERIFY(r.ok());
    const PeriodoRitorno &p = r.value();
    COMPARE_ESATTO(p.VR, VR);
    // The clamped TR is exact; a TR inside the range is a logarithm.
    COMPARE_RELATIVO(p.TR, TR, 1e-14);
    // A failed QCOMPARE leaves the function, so the sizes must match before the loop indexes
    // p.avvisi.
    QCOMPARE(p.avvisi.size(), static_cast<std::size_t>(codici.size()));
    for (qsizetype i = 0; i < codici.size(); ++i) {
        const Avviso &a = p.avvisi[static_cast<std::size_t>(i)];
        QCOMPARE(a.codice, codici[i]);
        COMPARE_RELATIVO(a.valore, valori[i], 1e-14);
        switch (a.codice) {
        case CodiceAvviso::VRSotto35:
        case CodiceAvviso::VRPortatoA35:
            COMPARE_ESATTO(a.limite, 35.0);
            break;
        case CodiceAvviso::TRSottoMinimo:
            COMPARE_ESATTO(a.limite, 30.0);
            break;
        case CodiceAvviso::TRSopraMassimo:
            COMPARE_ESATTO(a.limite, 2475.0);
            break;
        default:
            QFAIL("a warning no return period gives");
        }
    }
}

void TestPeriodoRitorno::rifiuti_data() {
    QTest::addColumn<double>("VN");
    // Class and state are plain ints so that rows can hold values outside the enums; rifiuti()
    // casts them.
    QTest::addColumn<int>("classe");
    QTest::addColumn<int>("stato");
    QTest::addColumn<CodiceRifiuto>("codice");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("VN 0") << 0.0 << 1 << 2 << CodiceRifiuto::VitaNominale;
    QTest::newRow("VN negative") << -50.0 << 1 << 2 << CodiceRifiuto::VitaNominale;
    QTest::newRow("VN NaN") << nan << 1 << 2 << CodiceRifiuto::VitaNominale;
    QTest::newRow("VN infinite") << inf << 1 << 2 << CodiceRifiuto::VitaNominale;
    // VN and state are valid here, so the class alone can cause the refusal; the other rows
    // likewise have one wrong input each.
    QTest::newRow("class 4") << 50.0 << 4 << 2 << CodiceRifiuto::ClasseUso;
    QTest::newRow("class -1") << 50.0 << -1 << 2 << CodiceRifiuto::ClasseUso;
    QTest::newRow("state 4") << 50.0 << 1 << 4 << CodiceRifiuto::StatoLimite;
}

void TestPeriodoRitorno::rifiuti() {
    QFETCH(double, VN);
    QFETCH(int, classe);
    QFETCH(int, stato);
    QFETCH(CodiceRifiuto, codice);
    const auto r =
        CalcolaPeriodoRitorno({VN, static_cast<ClasseUso>(classe), static_cast<StatoLimite>(stato), false});
    QVERIFY(!r.ok());
    QCOMPARE(r.error().codice, codice);
}

// Supplies a main() with a QCoreApplication and no GUI. The .moc include must follow the class, as
// Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(TestPeriodoRitorno)
#include "tst_periodoritorno.moc"
