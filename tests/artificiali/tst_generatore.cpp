// The artificial histories against targets computed here from the code's
// formulas: each history's spectrum and the set's mean within their bands,
// the envelope, the baseline, the peak acceleration, reproducibility.
#include "accelerogrammi/oscillatore.h"
#include "artificiali/generatore.h"

#include <QTest>

#include <cmath>
#include <string>

using namespace Brivona::Accelerogrammi;
using namespace Brivona::Artificiali;

namespace {

// The elastic spectrum of eq. 3.2.2 at 5 % (eta = 1), in g.
struct Elastico {
    double ag, S, F0, TB, TC, TD;
    double operator()(double T) const {
        if (T < TB) {
            return ag * S * F0 * (T / TB + (1.0 - T / TB) / F0);
        }
        if (T < TC) {
            return ag * S * F0;
        }
        if (T < TD) {
            return ag * S * F0 * TC / T;
        }
        return ag * S * F0 * TC * TD / (T * T);
    }
};

// L'Aquila, SLV, soil B, T1 (published: ag 0,261 g, F0 2,36, Tc* 0,347 s):
// Ss = 1,40 - 0,40 F0 ag, Cc = 1,10 Tc*^-0,2, TC = Cc Tc*, TB = TC / 3,
// TD = 4 ag + 1,6.
Elastico LAquila() {
    const double ag = 0.261, F0 = 2.36, tcs = 0.347;
    const double ss = std::clamp(1.40 - 0.40 * F0 * ag, 1.0, 1.2);
    const double tc = 1.10 * std::pow(tcs, -0.2) * tcs;
    return {ag, ss, F0, tc / 3.0, tc, 4.0 * ag + 1.6};
}

// The ordinance's zone 1, soil D: ag 0,35 g, S 1,35, TB 0,20, TC 0,80,
// TD 2,0 s, the plateau 2,5 ag S.
Elastico OrdinanzaZona1SuoloD() {
    return {0.35, 1.35, 2.5, 0.20, 0.80, 2.0};
}

RichiestaGenerazione Richiesta(const Elastico &e) {
    RichiestaGenerazione r;
    r.periodi = PeriodiLogaritmici(0.02, 4.0, 111);
    for (const double t : r.periodi) {
        r.bersaglio.push_back(e(t) * G);
    }
    return r;
}

} // namespace

class TestGeneratore : public QObject {
    Q_OBJECT

private slots:
    void insiemeCompatibile_data();
    void insiemeCompatibile();
    void riproducibile();
    void bandaIrraggiungibile();
    void rifiuti();
};

void TestGeneratore::insiemeCompatibile_data() {
    QTest::addColumn<int>("sito"); // 0 L'Aquila, 1 ordinance zone 1 soil D
    QTest::newRow("L'Aquila SLV soil B") << 0;
    QTest::newRow("zone 1 soil D") << 1;
}

void TestGeneratore::insiemeCompatibile() {
    QFETCH(int, sito);
    const Elastico e = sito == 0 ? LAquila() : OrdinanzaZona1SuoloD();
    const RichiestaGenerazione r = Richiesta(e);
    const InsiemeGenerato insieme = GeneraAccelerogrammi(r).value();
    QCOMPARE(insieme.storie.size(), std::size_t(7));
    QVERIFY(insieme.Riuscito());
    // The mean within -5 % / +10 % of the target at every period, checked
    // on spectra computed again from the histories as written.
    std::vector<double> media(r.periodi.size(), 0.0);
    for (const StoriaGenerata &s : insieme.storie) {
        const std::vector<double> &a = s.accelerazione;
        // 25 s at 0,005 s, zero at both ends.
        QCOMPARE(a.size(), std::size_t(5001));
        QCOMPARE(a.front(), 0.0);
        QVERIFY(std::fabs(a.back()) < 1e-12);
        const Spettri sp = CalcolaSpettri(a, r.passo, r.periodi, r.smorzamento).value();
        for (std::size_t j = 0; j < r.periodi.size(); ++j) {
            const double q = sp.psa[j] / r.bersaglio[j];
            QVERIFY2(q >= 0.90 && q <= 1.30, qPrintable(QStringLiteral("T %1: %2").arg(r.periodi[j]).arg(q)));
            media[j] += sp.psa[j] / 7.0;
        }
        // The baseline: at rest at the end.
        QVERIFY(std::fabs(s.velocitaFinale) < 1e-9);
        QVERIFY(std::fabs(s.spostamentoFinale) < 1e-9);
        // The peak acceleration near ag S, the spectrum's value at T = 0.
        const double rapporto = s.intensita.pga / (e.ag * e.S * G);
        QVERIFY2(rapporto > 0.8 && rapporto < 1.3, qPrintable(QString::number(rapporto)));
        // The envelope: the first and last half second are quiet, the
        // stationary part (5-15 s) holds the strongest motion.
        double inizio = 0.0, stazionaria = 0.0, fine = 0.0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const double t = static_cast<double>(i) * r.passo;
            if (t < 0.5) {
                inizio = std::max(inizio, std::fabs(a[i]));
            } else if (t > 24.5) {
                fine = std::max(fine, std::fabs(a[i]));
            } else if (t >= 5.0 && t <= 15.0) {
                stazionaria = std::max(stazionaria, std::fabs(a[i]));
            }
        }
        QVERIFY2(inizio < 0.2 * stazionaria, qPrintable(QString::number(inizio / stazionaria)));
        QVERIFY2(fine < 0.2 * stazionaria, qPrintable(QString::number(fine / stazionaria)));
        QVERIFY2(stazionaria >= 0.8 * s.intensita.pga,
                 qPrintable(QString::number(stazionaria / s.intensita.pga)));
    }
    for (std::size_t j = 0; j < r.periodi.size(); ++j) {
        const double q = media[j] / r.bersaglio[j];
        QVERIFY2(q >= 0.95 && q <= 1.10,
                 qPrintable(QStringLiteral("mean at T %1: %2").arg(r.periodi[j]).arg(q)));
    }
}

void TestGeneratore::riproducibile() {
    RichiestaGenerazione r = Richiesta(LAquila());
    r.numero = 3;
    const InsiemeGenerato uno = GeneraAccelerogrammi(r).value();
    const InsiemeGenerato due = GeneraAccelerogrammi(r).value();
    for (std::size_t h = 0; h < 3; ++h) {
        QVERIFY(uno.storie[h].accelerazione == due.storie[h].accelerazione);
    }
    QVERIFY(uno.storie[0].accelerazione != uno.storie[1].accelerazione);
    r.seme = 42;
    const InsiemeGenerato altro = GeneraAccelerogrammi(r).value();
    QVERIFY(altro.storie[0].accelerazione != uno.storie[0].accelerazione);
    QVERIFY(altro.Riuscito());
}

// A band of +-0,1 % cannot be reached: the set says so, with the iterations
// it took.
void TestGeneratore::bandaIrraggiungibile() {
    RichiestaGenerazione r = Richiesta(LAquila());
    r.numero = 2;
    r.banda = {0.001, 0.001};
    r.bandaMedia = {0.001, 0.001};
    r.iterazioniMassime = 4;
    const InsiemeGenerato insieme = GeneraAccelerogrammi(r).value();
    QVERIFY(!insieme.Riuscito());
    for (const StoriaGenerata &s : insieme.storie) {
        QVERIFY(!s.entroBanda);
        QCOMPARE(s.iterazioni, 4);
        QVERIFY(std::fabs(s.rapportoPeggiore - 1.0) > 0.001);
    }
}

void TestGeneratore::rifiuti() {
    const RichiestaGenerazione buona = Richiesta(LAquila());
    auto rifiutata = [](const RichiestaGenerazione &r) {
        const EsitoGenerazione esito = GeneraAccelerogrammi(r);
        return !esito.ok() && esito.error().tipo == Brivona::TipoErrore::Rifiuto &&
               !esito.error().messaggio.empty();
    };
    RichiestaGenerazione r = buona;
    r.numero = 0;
    QVERIFY(rifiutata(r));
    r = buona;
    r.passo = 0.0;
    QVERIFY(rifiutata(r));
    r = buona;
    r.bersaglio.pop_back();
    QVERIFY(rifiutata(r));
    r = buona;
    r.inviluppo = {1.0, 1.0, 1.0};
    QVERIFY(rifiutata(r)); // 4 s periods on a 3 s history
    // The tool says this one after its own words.
    QCOMPARE(GeneraAccelerogrammi(r).error().messaggio,
             std::string("the longest period must be shorter than the history"));
}

QTEST_GUILESS_MAIN(TestGeneratore)
#include "tst_generatore.moc"
