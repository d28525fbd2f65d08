// The island group of a site found by the outline that holds it, a user's
// group as a check, and the refusal of a site in no comune.
#include "comuni/datiprova.h"
#include "comuni/isole.h"

#include <QTest>

#include <cmath>

using namespace Brivona;
using namespace Brivona::Prove;

class TestIsole : public QObject {
    Q_OBJECT

private slots:
    // Coordinates typed on the islands of Tabella 2, and on land that is
    // not one of them (Sicily, Ischia, the mainland).
    void gruppoTrovato_data() {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<QString>("comune");
        QTest::addColumn<int>("gruppo"); // 0: none
        QTest::newRow("Cagliari") << 39.2238 << 9.1217 << "Cagliari (CA)" << 1;
        QTest::newRow("La Maddalena") << 41.2135 << 9.4082 << "La Maddalena (SS)" << 1;
        QTest::newRow("Portoferraio") << 42.8130 << 10.3140 << "Portoferraio (LI)" << 1;
        QTest::newRow("Gorgona") << 43.4300 << 9.9050 << "Livorno (LI)" << 1;
        QTest::newRow("Livorno, the mainland") << 43.5500 << 10.3100 << "Livorno (LI)" << 0;
        QTest::newRow("Alicudi") << 38.5430 << 14.3540 << "Lipari (ME)" << 4;
        QTest::newRow("Lipari") << 38.4670 << 14.9550 << "Lipari (ME)" << 5;
        QTest::newRow("Salina, Malfa") << 38.5770 << 14.8350 << "Malfa (ME)" << 5;
        QTest::newRow("Lampedusa") << 35.5050 << 12.6000 << "Lampedusa e Linosa (AG)" << 1;
        QTest::newRow("Ustica") << 38.7070 << 13.1900 << "Ustica (PA)" << 3;
        QTest::newRow("San Domino") << 42.1150 << 15.4890 << "Isole Tremiti (FG)" << 3;
        QTest::newRow("Ventotene") << 40.7960 << 13.4310 << "Ventotene (LT)" << 2;
        QTest::newRow("Palermo, Sicily") << 38.1157 << 13.3615 << "Palermo (PA)" << 0;
        QTest::newRow("Ischia") << 40.7400 << 13.9430 << "Ischia (NA)" << 0;
    }
    void gruppoTrovato() {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(QString, comune);
        QFETCH(int, gruppo);
        const Comuni::ArchivioComuni &a = ComuniSpediti();
        const Comuni::IsolaDelSito isola = Comuni::GruppoDelSito(a, {lat, lon}, std::nullopt);
        QVERIFY(isola.posizione.has_value());
        QCOMPARE(Comuni::NomeConProvincia(a.comuni()[isola.posizione->comune]), comune);
        QCOMPARE(isola.gruppo.value_or(0), gruppo);
        QCOMPARE(isola.trovato, gruppo > 0);
        QVERIFY(isola.rifiuto.isEmpty());
        // The same group given by the user is accepted as it is.
        const Comuni::IsolaDelSito controllo =
            Comuni::GruppoDelSito(a, {lat, lon}, gruppo > 0 ? std::optional<int>(gruppo) : std::nullopt);
        QVERIFY(controllo.rifiuto.isEmpty());
        QCOMPARE(controllo.gruppo.value_or(0), gruppo);
    }

    // A group that disagrees is refused with the one that applies.
    void gruppoContrario_data() {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<int>("utente");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("Alicudi is not group 5")
            << 38.5430 << 14.3540 << 5
            << QStringLiteral(
                   "Il sito è nel comune di Lipari (ME), su un'isola del gruppo 4 della Tabella 2, non "
                   "del gruppo 5.");
        QTest::newRow("Roma is no island")
            << 41.8931 << 12.4828 << 1
            << QStringLiteral(
                   "Il sito è nel comune di Roma (RM), che non è un'isola della Tabella 2: il gruppo di "
                   "isole 1 non si applica.");
    }
    void gruppoContrario() {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(int, utente);
        QFETCH(QString, messaggio);
        QCOMPARE(Comuni::GruppoDelSito(ComuniSpediti(), {lat, lon}, utente).rifiuto, messaggio);
    }

    // In no comune: the user's group passes through (nothing to check it
    // against); the messages of a site out of the grid too. Distances by
    // hand: the point off Ostia is 5 km out to sea, the Tyrrhenian one
    // about 150 km west of Sardinia's east coast, Paris some 470 km from
    // the Mont Blanc.
    void fuoriTerritorio_data() {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("off Ostia")
            << 41.7000 << 12.2000
            << QStringLiteral(
                   "Il sito è in mare, fuori dal reticolo di riferimento (Allegato B, Tabella 1), a 5,3 "
                   "km dal comune di Roma (RM).");
        QTest::newRow("Tyrrhenian sea")
            << 40.0 << 11.5
            << QStringLiteral(
                   "Il sito non è in territorio italiano né nel reticolo di riferimento (Allegato B, "
                   "Tabella 1): il comune più vicino è Baunei (NU), a 150,5 km.");
        QTest::newRow("Paris")
            << 48.8566 << 2.3522
            << QStringLiteral(
                   "Il sito non è in territorio italiano né nel reticolo di riferimento (Allegato B, "
                   "Tabella 1): il comune più vicino è Courmayeur (AO), a 468,6 km.");
        QTest::newRow("Gulf of Guinea")
            << 0.0 << 0.0
            << QStringLiteral(
                   "Il sito non è in territorio italiano né nel reticolo di riferimento (Allegato B, "
                   "Tabella 1): il comune più vicino è Lampedusa e Linosa (AG), a 4183,7 km.");
    }
    void fuoriTerritorio() {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(QString, messaggio);
        const Comuni::ArchivioComuni &a = ComuniSpediti();
        const Comuni::IsolaDelSito isola = Comuni::GruppoDelSito(a, {lat, lon}, 3);
        QVERIFY(!isola.posizione);
        QCOMPARE(isola.gruppo, std::optional<int>(3));
        QVERIFY(!isola.trovato);
        QCOMPARE(Comuni::TestoFuoriTerritorio(a, {lat, lon}), messaggio);
    }

    // The nearest comune's distance against the meridian arc: from half a
    // degree due south of the southernmost vertex of Lampedusa e Linosa,
    // that vertex is the nearest point of Italy.
    void distanzaSulMeridiano() {
        const Comuni::ArchivioComuni &a = ComuniSpediti();
        const Comuni::Comune &c = a.comuni()[Codice("084020")];
        Comuni::Vertice sud{0, 900000000};
        for (std::size_t k = c.primaParte; k < c.primaParte + c.parti; ++k) {
            std::size_t n = 0;
            const Comuni::Vertice *v = a.VerticiAnello(a.parti()[k].primoAnello, n);
            for (std::size_t i = 0; i < n; ++i) {
                if (v[i].lat < sud.lat) {
                    sud = v[i];
                }
            }
        }
        const Ntc::Coordinate punto{sud.lat * 1e-7 - 0.5, sud.lon * 1e-7};
        const Comuni::Vicino vicino = a.PiuVicino(punto);
        QCOMPARE(vicino.comune, Codice("084020"));
        // 0.5 degrees of a meridian at 35 N: 55.45 km on the ellipsoid, 55.6
        // on the mean sphere the library measures on.
        QVERIFY2(std::abs(vicino.distanza - 55597.5) < 100.0, qPrintable(QString::number(vicino.distanza)));
    }
};

QTEST_GUILESS_MAIN(TestIsole)
#include "tst_isole.moc"
