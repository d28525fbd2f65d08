// The clipboard table, CSV and TSV of the curve with the other spectra's
// columns after Sd; without them, the curve's own two columns.
#include "engine/griglia.h"
#include "engine/validazione.h"
#include "formati/esportatesto.h"
#include "support/regionalifissate.h"

#include <QTest>

using namespace Brivona;
using Brivona::Prove::RegionaliFissate;

namespace {

// Zone 1, soil A, q 1.5, 2 intervals: the periods 0, TB 0.15, TC 0.4, TD 2
// and 4 s. Se = 0.35 (1 + T / TB 1.5), 0.875 on the plateau, 0.875 * 0.4 / T,
// 0.875 * 0.8 / T^2: 0.35, 0.875, 0.875, 0.175, 0.04375. SDe = Se (T / 2 pi)^2
// 9.80665: 0, 0.875 * 0.00056993 * 9.80665 = 0.004890481, ...
StatoSpettro Corta() {
    StatoSpettro stato;
    ParametriSuolo(stato, 1);
    // Two intervals make three grid points, 0, 2 and 4 s. TB and TC are added to them, while TD 2
    // s is already on the grid, hence the five rows of each expected text.
    AccettaIngressi(stato, 1, 1, 1.5f, *NumPuntiDaIntervalli(2));
    CalcolaSpettro(stato);
    return stato;
}

std::vector<ColonnaSpettro> SeESDe(const StatoSpettro &stato) {
    SceltaAltriSpettri scelta;
    // SDe is chosen before Se, yet the expected headers have Se first: the columns follow a fixed
    // order of the spectra, not the order of the choices.
    scelta.Imposta(TipoSpettro::Spostamento, true);
    scelta.Imposta(TipoSpettro::Elastico, true);
    return ColonneAltriSpettri(stato, scelta);
}

} // namespace

// The three writers get the same curve and columns, so their texts differ in form alone. The
// clipboard has "T [s]" titles, tabs, CRLF and the decimal it is given; CSV has "T_s" titles,
// commas and CRLF; TSV has the CSV's titles with tabs and a bare LF.
class TestEsportaTesto : public QObject {
    Q_OBJECT
private slots:
    void appunti_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("atteso");
        // Sd's plateau is 0.35 * 2.5 / 1.5 = 0.5833333, and at 2 s it is that times 0.4 / 2 =
        // 0.1166667. At 4 s the falling branch would give 0.0292, below the floor of 0.2 * 0.35 =
        // 0.07, so the floor is written. SDe is equal at 2 and 4 s because Se falls with T^2
        // there.
        QTest::newRow("it_IT") << "it_IT"
                               << "T [s]\tSd [g]\tSe [g]\tSDe [m]\r\n"
                                  "0\t0,35\t0,35\t0\r\n"
                                  "0,15\t0,5833333\t0,875\t0,004890481\r\n"
                                  "0,4\t0,5833333\t0,875\t0,03477675\r\n"
                                  "2\t0,1166667\t0,175\t0,1738837\r\n"
                                  "4\t0,07\t0,04375\t0,1738837\r\n";
        QTest::newRow("en_US") << "en_US"
                               << "T [s]\tSd [g]\tSe [g]\tSDe [m]\r\n"
                                  "0\t0.35\t0.35\t0\r\n"
                                  "0.15\t0.5833333\t0.875\t0.004890481\r\n"
                                  "0.4\t0.5833333\t0.875\t0.03477675\r\n"
                                  "2\t0.1166667\t0.175\t0.1738837\r\n"
                                  "4\t0.07\t0.04375\t0.1738837\r\n";
    }
    void appunti() {
        QFETCH(QString, locale);
        QFETCH(QString, atteso);
        RegionaliFissate regionali(locale);
        const StatoSpettro stato = Corta();
        QCOMPARE(TestoTabellaAppunti(stato, SeESDe(stato), regionali.separatori.decimale), atteso);
    }

    // "." decimals whatever the settings.
    void csvETsv() {
        // Italian settings make the test tell: a writer that followed them would put 0,35 in the
        // CSV, where the comma also separates fields.
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const StatoSpettro stato = Corta();
        QCOMPARE(TestoCsv(stato, SeESDe(stato)), QByteArray("T_s,Sd_g,Se_g,SDe_m\r\n"
                                                            "0,0.35,0.35,0\r\n"
                                                            "0.15,0.5833333,0.875,0.004890481\r\n"
                                                            "0.4,0.5833333,0.875,0.03477675\r\n"
                                                            "2,0.1166667,0.175,0.1738837\r\n"
                                                            "4,0.07,0.04375,0.1738837\r\n"));
        QCOMPARE(TestoTsv(stato, SeESDe(stato)), QByteArray("T_s\tSd_g\tSe_g\tSDe_m\n"
                                                            "0\t0.35\t0.35\t0\n"
                                                            "0.15\t0.5833333\t0.875\t0.004890481\n"
                                                            "0.4\t0.5833333\t0.875\t0.03477675\n"
                                                            "2\t0.1166667\t0.175\t0.1738837\n"
                                                            "4\t0.07\t0.04375\t0.1738837\n"));
    }

    // Without other spectra: the two columns, exactly.
    void senzaAltriSpettri() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const StatoSpettro stato = Corta();
        const QByteArray csv =
            "T_s,Sd_g\r\n0,0.35\r\n0.15,0.5833333\r\n0.4,0.5833333\r\n2,0.1166667\r\n4,0.07\r\n";
        QCOMPARE(TestoCsv(stato, {}), csv);
        // Leaving the argument out must give the same bytes as an empty list.
        QCOMPARE(TestoCsv(stato), csv);
        // The TSV is derived from the CSV, which works because no number here holds a comma.
        // replace() changes its object, so it runs on a copy of the const csv.
        QCOMPARE(TestoTsv(stato, {}), QByteArray(csv).replace(',', '\t').replace("\r\n", "\n"));
        QCOMPARE(
            TestoTabellaAppunti(stato, {}, regionali.separatori.decimale),
            QStringLiteral("T [s]\tSd [g]\r\n0\t0,35\r\n0,15\t0,5833333\r\n0,4\t0,5833333\r\n2\t0,1166667\r\n"
                           "4\t0,07\r\n"));
    }

    // A column shorter than the curve leaves its fields empty.
    void colonnaCorta() {
        RegionaliFissate regionali(QStringLiteral("C"));
        const StatoSpettro stato = Corta();
        // Two values for five periods: the last three CSV rows end in a comma, so that every
        // record still has three fields.
        const std::vector<ColonnaSpettro> colonne{{TipoSpettro::Elastico, {0.35, 0.875}}};
        QCOMPARE(TestoCsv(stato, colonne),
                 QByteArray("T_s,Sd_g,Se_g\r\n0,0.35,0.35\r\n0.15,0.5833333,0.875\r\n"
                            "0.4,0.5833333,\r\n2,0.1166667,\r\n4,0.07,\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestEsportaTesto)
#include "tst_esportatesto.moc"
