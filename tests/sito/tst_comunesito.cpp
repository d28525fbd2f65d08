// A site among the comuni, as the window and the tool both compute it: the
// island group found by the outline, the user's group as a check, the
// refusal of a site outside the grid and every comune, over the shipped
// tables and comuni; and the comune's lines of the files' headers.
#include "comuni/cartellacomuni.h"
#include "sito/comunesito.h"
#include "tabelleprova.h"

#include <QtTest>

using namespace Brivona;
using namespace Brivona::Prove;

namespace {

const Comuni::ArchivioComuni &ComuniSorgente() {
    static Comuni::CaricatoreComuni caricatore({QStringLiteral(BRIVONA_COMUNI_DATI)});
    const Comuni::EsitoComuni &esito = caricatore.Comuni();
    if (!esito.ok()) {
        qFatal("%s", qUtf8Printable(esito.error().messaggio));
    }
    return *esito.value();
}

} // namespace

class TestComuneSito : public QObject {
    Q_OBJECT

private slots:
    // Group 0 in the table stands for no group given. The texts are the
    // library's, the distances measured on the outlines (Baunei's coast is
    // 150 km east of the Tyrrhenian point).
    void esiti_data() {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<int>("gruppoUtente");
        QTest::addColumn<int>("gruppoUsato"); // -1: refused
        QTest::addColumn<QString>("testo");   // the group found, or the refusal
        QTest::newRow("Portoferraio, found")
            << 42.813 << 10.314 << 0 << 1
            << QStringLiteral("Il sito è nel comune di Portoferraio (LI), su un'isola del gruppo 1 della "
                              "Tabella 2: si usano i valori del gruppo.");
        QTest::newRow("Portoferraio, group 1 given")
            << 42.813 << 10.314 << 1 << 1
            << QStringLiteral("Il sito è nel comune di Portoferraio (LI), su un'isola del gruppo 1 della "
                              "Tabella 2: si usano i valori del gruppo.");
        QTest::newRow("Portoferraio, group 3 refused")
            << 42.813 << 10.314 << 3 << -1
            << QStringLiteral("Il sito è nel comune di Portoferraio (LI), su un'isola del gruppo 1 della "
                              "Tabella 2, non del gruppo 3.");
        QTest::newRow("L'Aquila, grid") << 42.3499 << 13.3995 << 0 << 0 << QString();
        QTest::newRow("L'Aquila, group 2 refused")
            << 42.3499 << 13.3995 << 2 << -1
            << QStringLiteral("Il sito è nel comune di L'Aquila (AQ), che non è un'isola della Tabella 2: il "
                              "gruppo di isole 2 non si applica.");
        QTest::newRow("Tyrrhenian")
            << 40.0 << 11.5 << 0 << -1
            << QStringLiteral(
                   "Il sito non è in territorio italiano né nel reticolo di riferimento (Allegato B, "
                   "Tabella 1): il comune più vicino è Baunei (NU), a 150,5 km.");
        QTest::newRow("Tyrrhenian, group 1 given")
            << 40.0 << 11.5 << 1 << -1
            << QStringLiteral(
                   "Il sito non è in territorio italiano né nel reticolo di riferimento (Allegato B, "
                   "Tabella 1): il comune più vicino è Baunei (NU), a 150,5 km.");
    }
    void esiti() {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(int, gruppoUtente);
        QFETCH(int, gruppoUsato);
        QFETCH(QString, testo);
        DatiSito d = DatiAquila();
        d.sito.coordinate = {lat, lon};
        if (gruppoUtente > 0) {
            d.sito.gruppoIsole = gruppoUtente;
        }
        const SitoNeiComuni esito = CalcolaSitoNeiComuni(TabelleSorgente(), ComuniSorgente(), d,
                                                         Brivona::FonteRegionale::Correnti().decimale);
        QVERIFY(esito.cercato);
        if (gruppoUsato < 0) {
            QVERIFY(!esito.calcolo);
            QCOMPARE(esito.rifiuto, testo);
            return;
        }
        QVERIFY2(esito.calcolo.has_value(), qPrintable(esito.rifiuto));
        QCOMPARE(esito.calcolo->posizione.fonte,
                 gruppoUsato > 0 ? Ntc::Fonte::Tabella2 : Ntc::Fonte::Reticolo);
        if (gruppoUsato > 0) {
            QCOMPARE(esito.calcolo->posizione.gruppoIsole, gruppoUsato);
        }
        QCOMPARE(esito.gruppoTrovato, testo);
    }

    // The header lines of a site typed 70 m south of L'Aquila's seat: the
    // comune, its code, both points, and the spread's extremes, "." decimals.
    void parametriFile() {
        const Comuni::ArchivioComuni &comuni = ComuniSorgente();
        const auto indice = comuni.PerCodice(QStringLiteral("066049"));
        QVERIFY(indice.has_value());
        const Comuni::Comune &c = comuni.comuni()[*indice];
        Comuni::Dispersione d;
        d.minimo.valori = {0.2395, 2.38, 0.343};
        d.minimo.wgs84 = {42.439782, 13.652063};
        d.minimo.luogo = Comuni::LuogoEstremo::Reticolo;
        d.massimo.valori = {0.2609, 2.364, 0.347};
        d.massimo.wgs84 = {42.333957, 13.421608};
        d.massimo.luogo = Comuni::LuogoEstremo::Nodo;
        d.massimo.idNodo = 26528;
        const QStringList righe =
            ParametriFileComune(c, Ntc::Coordinate{42.3499, 13.3995}, d, Ntc::StatoLimite::SLV);
        QCOMPARE(
            righe,
            (QStringList{
                "Comune = L'Aquila (AQ)", "Codice ISTAT = 066049",
                "Punto = coordinate indicate, lat 42.349900, lon 13.399500 WGS84; riferimento del comune: "
                "sede comunale (GeoNames), lat 42.350550, lon 13.399540",
                // 0.2609 / 0.2395 - 1 = 8.94 %
                "Dispersione ag SLV = 8.9 % (oltre il 5 %)",
                "Minimo ag = 0.2395 g (punto del territorio, lat 42.439782, lon 13.652063 WGS84)",
                "Massimo ag = 0.2609 g (nodo 26528, lat 42.333957, lon 13.421608 WGS84)",
                QString::fromUtf8("Fonti = Confini comunali: ISTAT, elaborazione openpolis (CC BY 4.0). "
                                  "Località: GeoNames (CC BY 4.0).")}));
        // At the reference point itself the line names it alone.
        QCOMPARE(ParametriFileComune(c, std::nullopt, std::nullopt, Ntc::StatoLimite::SLV).value(2),
                 QStringLiteral("Punto = sede comunale (GeoNames), lat 42.350550, lon 13.399540 WGS84"));
    }
};

QTEST_GUILESS_MAIN(TestComuneSito)
#include "tst_comunesito.moc"
