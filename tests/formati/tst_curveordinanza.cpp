// The ordinance's spectra as curves for tables, legends and other programs.
#include "engine/griglia.h"
#include "formati/curveordinanza.h"
#include "formati/esportatesto.h"
#include "formati/formatisolutori.h"
#include "numtext/formato.h"
#include "support/regionalifissate.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace Brivona;

namespace {

StatoSpettro Calcolato(int zona, int suolo, float q, std::int16_t punti) {
    StatoSpettro stato;
    ParametriSuolo(stato, suolo);
    AccettaIngressi(stato, std::int16_t(zona), std::int16_t(suolo), q, punti);
    CalcolaSpettro(stato);
    return stato;
}

} // namespace

class TestCurveOrdinanza : public QObject {
    Q_OBJECT
private slots:
    void nomi() {
        QStringList nomi;
        for (TipoSpettro tipo : AltriSpettri)
            nomi << NomeSpettro(tipo) + QLatin1Char(' ') + UnitaSpettro(tipo);
        QCOMPARE(nomi, (QStringList{"Se g", "Sve g", "Sdv g", "SdSLD g", "SdvSLD g", "SDe m"}));
        QCOMPARE(NomeSpettro(TipoSpettro::Progetto), QStringLiteral("Sd"));
    }

    // Sd is the window's own curve, point for point; written as CSV or TSV
    // it gives the bytes of the window's own CSV and TSV.
    void progettoComeLaFinestra() {
        const StatoSpettro stato = Calcolato(2, 3, 3.25f, 401);
        const CurvaSpettro curva = CurvaOrdinanza(stato, TipoSpettro::Progetto);
        QCOMPARE(curva.periodi.size(), std::size_t(stato.NumPunti));
        for (std::size_t i = 0; i < curva.periodi.size(); ++i) {
            QCOMPARE(curva.periodi[i], double(stato.vT[i]));
            QCOMPARE(curva.valori[i], double(stato.vSd[i]));
        }
        QVERIFY(curva.singolaPrecisione);
        // At 400 intervals TB 0.2 and TC 0.8 s are written like the grid's
        // 0.2 and 0.8 s: the window's files keep both lines, the files for
        // other programs one.
        const auto unaVolta = [](const QByteArray &testo, const QByteArray &riga) {
            QByteArray una = testo;
            const qsizetype dove = una.indexOf(riga + riga);
            return dove < 0 ? QByteArray("<" + riga + " non ripetuta>") : una.remove(dove, riga.size());
        };
        QCOMPARE(TestoCsvCurva(curva).value(),
                 unaVolta(unaVolta(TestoCsv(stato), "0.2,0.2596154\r\n"), "0.8,0.2596154\r\n"));
        QCOMPARE(TestoTsvCurva(curva).value(),
                 unaVolta(unaVolta(TestoTsv(stato), "0.2\t0.2596154\n"), "0.8\t0.2596154\n"));
    }

    // The corners, the rising branch for the frequency files and the
    // damping the ordinates include. Zone 2, soil D, q 3,25: TB 0.2 s; the
    // branch from ag S = 0.3375 g at T = 0 to ag S 2,5 / q = 0.2596154 g at
    // TB, linear in T; Se's from 0.3375 to 0.84375 g (times eta, 1 at 5 %).
    void ramoEAngoli_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<double>("TB");
        QTest::addColumn<double>("inizio"); // the value at T = 0
        QTest::addColumn<double>("fine");   // at TB
        QTest::addColumn<double>("smorzamento");
        QTest::newRow("Sd") << int(TipoSpettro::Progetto) << 0.2 << 0.3375 << 0.3375 * 2.5 / 3.25 << 5.0;
        QTest::newRow("Se") << int(TipoSpettro::Elastico) << 0.2 << 0.3375 << 0.3375 * 2.5 << 5.0;
        // Sve, with its own TB of 0.05 s: 0,9 ag = 0.225 g at T = 0, 0,9 ag 3
        // = 0.675 g on the plateau.
        QTest::newRow("Sve") << int(TipoSpettro::ElasticoVerticale) << 0.05 << 0.225 << 0.675 << 5.0;
    }
    void ramoEAngoli() {
        QFETCH(int, tipo);
        QFETCH(double, TB);
        QFETCH(double, inizio);
        QFETCH(double, fine);
        QFETCH(double, smorzamento);
        const StatoSpettro stato = Calcolato(2, 3, 3.25f, 21);
        const CurvaSpettro curva = CurvaOrdinanza(stato, TipoSpettro(tipo));
        QCOMPARE(curva.smorzamento, smorzamento);
        QCOMPARE(curva.angoli.size(), std::size_t(3));
        QCOMPARE(curva.angoli.front(), double(static_cast<float>(TB)));
        QCOMPARE(curva.periodiRamo.size(), curva.valoriRamo.size());
        QVERIFY(curva.periodiRamo.size() >= 2);
        QCOMPARE(curva.periodiRamo.front(), double(0.01f));
        QCOMPARE(curva.periodiRamo.back(), double(static_cast<float>(TB)));
        for (std::size_t i = 0; i < curva.periodiRamo.size(); ++i) {
            const double T = curva.periodiRamo[i];
            const double atteso = inizio + (fine - inizio) * T / TB;
            // The engine's single-precision inputs (ag, S, TB): 1e-6 g.
            QVERIFY2(
                std::abs(curva.valoriRamo[i] - atteso) < 1e-6,
                qPrintable(
                    QStringLiteral("T %1: %2 invece di %3").arg(T).arg(curva.valoriRamo[i]).arg(atteso)));
        }
    }
    void smorzamentoDegliSmorzati() {
        const StatoSpettro stato = Calcolato(1, 1, 1.5f, 21);
        QCOMPARE(CurvaOrdinanza(stato, TipoSpettro::Spostamento, 12.5).smorzamento, 12.5);
        QCOMPARE(CurvaOrdinanza(stato, TipoSpettro::ProgettoVerticale, 12.5).smorzamento, 5.0);
    }

    // The inputs in the files' headers, "." decimals whatever the settings.
    void parametri_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("parametri");
        const QStringList base{"Zona sismica = 1", "ag = 0.35 g", "Categoria di suolo = D"};
        QTest::newRow("design") << int(TipoSpettro::Progetto)
                                << base + QStringList{"S = 1.35", "TB = 0.2 s", "TC = 0.8 s", "TD = 2 s",
                                                      "q = 4"};
        QTest::newRow("elastic") << int(TipoSpettro::Elastico)
                                 << base + QStringList{"S = 1.35", "TB = 0.2 s", "TC = 0.8 s", "TD = 2 s",
                                                       "smorzamento = 10 %"};
        QTest::newRow("vertical design")
            << int(TipoSpettro::ProgettoVerticale)
            << base + QStringList{"S = 1", "TB = 0.05 s", "TC = 0.15 s", "TD = 1 s", "q = 1.5"};
    }
    void parametri() {
        QFETCH(int, tipo);
        QFETCH(QStringList, parametri);
        const Prove::RegionaliFissate regionali(QStringLiteral("it_IT"));
        const StatoSpettro stato = Calcolato(1, 3, 4.0f, 21);
        const CurvaSpettro curva = CurvaOrdinanza(stato, TipoSpettro(tipo), 10.0);
        QCOMPARE(curva.parametri, parametri);
        QVERIFY(curva.descrizione.startsWith(QStringLiteral("Ordinanza 3274 - spettro ")));
    }

    // The other spectra on the curve's periods, in double precision.
    void altriSugliStessiPeriodi() {
        const StatoSpettro stato = Calcolato(1, 1, 1.5f, 21);
        const CurvaSpettro curva = CurvaOrdinanza(stato, TipoSpettro::Spostamento, 5.0);
        QCOMPARE(curva.grandezza, CurvaSpettro::Grandezza::Spostamento);
        QCOMPARE(curva.periodi.size(), std::size_t(stato.NumPunti));
        for (std::size_t i = 0; i < curva.periodi.size(); ++i)
            QCOMPARE(curva.valori[i],
                     ValoreSpettro(stato, TipoSpettro::Spostamento, double(stato.vT[i]), 5.0));
    }

    // Zone 1, soil A (ag 0.35 g, S 1, TB 0.15, TC 0.4, TD 2 s), 1 interval:
    // T 0, 0.15, 0.4, 2, 4 s. Se = 0.35 at T = 0, 0.35 * 2.5 = 0.875 on the
    // plateau, 0.875 * 0.4 / 2 = 0.175 at TD, 0.875 * 0.4 * 2 / 16 = 0.04375
    // at 4 s: the decimal values the inputs stand for, not the 15 digits of
    // the double computed from the float 0.35 (0.349999994039536).
    void altriConLeCifreDeiDati() {
        const CurvaSpettro curva = CurvaOrdinanza(Calcolato(1, 1, 1.5f, 2), TipoSpettro::Elastico);
        QCOMPARE(TestoCsvCurva(curva).value(), QByteArray("T_s,Se_g\r\n"
                                                          "0,0.35\r\n"
                                                          "0.15,0.875\r\n"
                                                          "0.4,0.875\r\n"
                                                          "2,0.175\r\n"
                                                          "4,0.04375\r\n"));
    }

    // Each spectrum on a grid with its own corners. Zone 2, soil D (ag 0.25
    // g, S 1.35, TB 0.2, TC 0.8, TD 2 s), 20 intervals: the vertical
    // spectra's TB 0.05 and TC 0.15 s join the grid (TD 1 s is on it), so
    // that Sve = 0.9 * 0.25 * 3 = 0.675 g holds from 0.05 to 0.15 s: 0.225
    // at 0, then 0.675 * 0.15 / 0.2 = 0.50625 at 0.2 s. The horizontal
    // spectra keep the state's grid.
    void angoliPropri_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QByteArray>("inizio");
        QTest::newRow("Sve") << int(TipoSpettro::ElasticoVerticale)
                             << QByteArray(
                                    "T_s,Sve_g\r\n0,0.225\r\n0.05,0.675\r\n0.15,0.675\r\n0.2,0.50625\r\n");
        // q 1.5: 0.9 * 0.25 * 3 / 1.5 = 0.45 on the plateau; 0.45 * 0.15 / 0.2 = 0.3375.
        QTest::newRow("Sdv") << int(TipoSpettro::ProgettoVerticale)
                             << QByteArray(
                                    "T_s,Sdv_g\r\n0,0.225\r\n0.05,0.45\r\n0.15,0.45\r\n0.2,0.3375\r\n");
        // 0.25 * 1.35 = 0.3375 at 0; 2.5 times that, 0.84375, from TB 0.2 s.
        QTest::newRow("Se") << int(TipoSpettro::Elastico)
                            << QByteArray("T_s,Se_g\r\n0,0.3375\r\n0.2,0.84375\r\n0.4,0.84375\r\n");
    }
    void angoliPropri() {
        QFETCH(int, tipo);
        QFETCH(QByteArray, inizio);
        const StatoSpettro stato = Calcolato(2, 3, 1.5f, 21);
        const CurvaSpettro curva = CurvaOrdinanza(stato, TipoSpettro(tipo));
        const QByteArray csv = TestoCsvCurva(curva).value();
        QVERIFY2(csv.startsWith(inizio), csv.left(200).constData());
        const bool verticale = TipoSpettro(tipo) != TipoSpettro::Elastico;
        QCOMPARE(curva.periodi.size(), std::size_t(stato.NumPunti) + (verticale ? 2 : 0));
        QVERIFY(std::is_sorted(curva.periodi.begin(), curva.periodi.end()));
        QVERIFY(std::adjacent_find(curva.periodi.begin(), curva.periodi.end()) == curva.periodi.end());
    }

    // The grid shared by several spectra holds the corners of each; with
    // none but the state's own, it is the state, bit for bit.
    void grigliaDiPiuSpettri() {
        const StatoSpettro stato = Calcolato(2, 3, 1.5f, 21);
        const StatoSpettro stesso = GrigliaSpettri(
            stato, {TipoSpettro::Elastico, TipoSpettro::SldOrizzontale, TipoSpettro::Spostamento});
        QCOMPARE(stesso.NumPunti, stato.NumPunti);
        QCOMPARE(stesso.vT, stato.vT);
        QCOMPARE(stesso.vSd, stato.vSd);
        const StatoSpettro insieme =
            GrigliaSpettri(stato, {TipoSpettro::Elastico, TipoSpettro::SldVerticale});
        QCOMPARE(insieme.NumPunti, std::int16_t(stato.NumPunti + 2));
        QCOMPARE(int(insieme.vT.size()), int(insieme.NumPunti));
        QCOMPARE(insieme.vT[1], 0.05f);
        QCOMPARE(insieme.vT[2], 0.15f);
        // Sd at the added periods: 0.3375 (1 + T / 0.2 (2.5 / 1.5 - 1)),
        // 0.3375 * 7 / 6 = 0.39375 at 0.05 s, 0.3375 * 1.5 = 0.50625 at 0.15 s.
        QCOMPARE(insieme.vSd[1], SpettroSd(stato, 0.05f));
        QCOMPARE(TestoGenerale(insieme.vSd[1], QLatin1Char('.')), QStringLiteral("0.39375"));
        QCOMPARE(TestoGenerale(insieme.vSd[2], QLatin1Char('.')), QStringLiteral("0.50625"));
        // Every period of the state still there, with its Sd.
        for (std::size_t i = 0; i < stato.vT.size(); ++i) {
            const auto k = std::find(insieme.vT.begin(), insieme.vT.end(), stato.vT[i]) - insieme.vT.begin();
            QVERIFY(k < insieme.NumPunti);
            QCOMPARE(insieme.vSd[std::size_t(k)], stato.vSd[i]);
        }
    }
};

QTEST_GUILESS_MAIN(TestCurveOrdinanza)
#include "tst_curveordinanza.moc"
