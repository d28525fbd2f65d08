// The window's choice of the other spectra (which, in what order, with what
// damping) and their columns on the curve.
#include "engine/griglia.h"
#include "formati/curveordinanza.h"
#include "formati/sceltaspettri.h"
#include "support/statoesempio.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace Brivona;
using Brivona::Prove::StatoEsempio;

namespace {

QStringList Nomi(const SceltaAltriSpettri &scelta) {
    QStringList nomi;
    for (TipoSpettro tipo : scelta.Spettri())
        nomi << NomeSpettro(tipo);
    return nomi;
}

} // namespace

class TestSceltaSpettri : public QObject {
    Q_OBJECT
private slots:
    // Whatever the order of the checks, the spectra keep the menu's order;
    // Sd is always there and cannot be checked again.
    void ordine() {
        SceltaAltriSpettri scelta;
        QVERIFY(scelta.Spettri().empty());
        QCOMPARE(scelta.Smorzamento(), 5.0);
        scelta.Imposta(TipoSpettro::Spostamento, true);
        scelta.Imposta(TipoSpettro::Elastico, true);
        scelta.Imposta(TipoSpettro::SldVerticale, true);
        scelta.Imposta(TipoSpettro::Progetto, true);
        QCOMPARE(Nomi(scelta), (QStringList{"Se", "SdvSLD", "SDe"}));
        QVERIFY(scelta.Scelto(TipoSpettro::SldVerticale));
        QVERIFY(!scelta.Scelto(TipoSpettro::Progetto));
        scelta.Imposta(TipoSpettro::Elastico, true); // twice: once in the list
        scelta.Imposta(TipoSpettro::SldVerticale, false);
        QCOMPARE(Nomi(scelta), (QStringList{"Se", "SDe"}));
        for (TipoSpettro tipo : AltriSpettri)
            scelta.Imposta(tipo, true);
        QCOMPARE(Nomi(scelta), (QStringList{"Se", "Sve", "Sdv", "SdSLD", "SdvSLD", "SDe"}));
    }

    void smorzamento_data() {
        QTest::addColumn<double>("xi");
        QTest::addColumn<bool>("accettato");
        QTest::newRow("0.5, the least") << 0.5 << true;
        QTest::newRow("30, the most") << 30.0 << true;
        QTest::newRow("10") << 10.0 << true;
        QTest::newRow("0.49") << 0.49 << false;
        QTest::newRow("30.01") << 30.01 << false;
        QTest::newRow("0") << 0.0 << false;
        QTest::newRow("-5") << -5.0 << false;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false;
    }
    void smorzamento() {
        QFETCH(double, xi);
        QFETCH(bool, accettato);
        SceltaAltriSpettri scelta;
        QVERIFY(scelta.ImpostaSmorzamento(7.0));
        QCOMPARE(scelta.ImpostaSmorzamento(xi), accettato);
        QCOMPARE(scelta.Smorzamento(), accettato ? xi : 7.0);
    }

    // One column per checked spectrum, in the choice's order, on the grid's
    // periods with the chosen damping.
    void colonne() {
        const StatoSpettro stato = StatoEsempio();
        SceltaAltriSpettri scelta;
        QVERIFY(ColonneAltriSpettri(stato, scelta).empty());
        scelta.Imposta(TipoSpettro::Spostamento, true);
        scelta.Imposta(TipoSpettro::ProgettoVerticale, true);
        QVERIFY(scelta.ImpostaSmorzamento(10.0));
        const std::vector<ColonnaSpettro> colonne = ColonneAltriSpettri(stato, scelta);
        QCOMPARE(colonne.size(), std::size_t(2));
        QCOMPARE(colonne[0].tipo, TipoSpettro::ProgettoVerticale);
        QCOMPARE(colonne[1].tipo, TipoSpettro::Spostamento);
        QCOMPARE(colonne[0].valori, ValoriSpettro(stato, TipoSpettro::ProgettoVerticale, 10.0));
        QCOMPARE(colonne[1].valori, ValoriSpettro(stato, TipoSpettro::Spostamento, 10.0));
        QCOMPARE(colonne[1].valori.size(), std::size_t(stato.NumPunti));
        // Point 3 is T = 0.2 s, on the elastic plateau: with xi 10 %, eta =
        // sqrt(10 / 15); SDe = 0.35 * 2.5 * eta * (0.2 / 2 pi)^2 * 9.80665.
        QCOMPARE(stato.vT[2], 0.2f);
        const double eta = std::sqrt(10.0 / 15.0);
        const double r = double(0.2f) / (2.0 * 3.14159265358979323846);
        QCOMPARE(colonne[1].valori[2], double(0.35f) * 2.5 * eta * (r * r) * 9.80665);
    }
};

QTEST_GUILESS_MAIN(TestSceltaSpettri)
#include "tst_sceltaspettri.moc"
