// The spread of ag over a comune's territory, on the shipped data: a large
// comune with grid nodes inside, a small one with none, Petralia Sottana
// (the largest difference between seat and centroid that the notes
// measured) and the islands of Lipari, each against values computed apart.
#include "comuni/datiprova.h"
#include "comuni/dispersione.h"
#include "ntc/parametrisito.h"

#include <QTest>

#include <cmath>

using namespace Brivona;
using namespace Brivona::Prove;

namespace {

// SLV, VN 50, class II: -50 / ln(0.9) years.
const double TRSLV = -50.0 / std::log(0.9);

double AgNelReticolo(const Ntc::Coordinate &wgs84) {
    Ntc::Sito sito;
    sito.coordinate = wgs84;
    const auto p = Ntc::CalcolaParametriSito(TabelleSpedite().reticolo, TabelleSpedite().isole, sito, TRSLV);
    return p ? p.value().valori.ag : std::nan("");
}

// The area centroid of the comune's largest part's outer ring, in the
// plane of longitude and latitude.
Ntc::Coordinate Baricentro(std::size_t comune) {
    const Comuni::ArchivioComuni &a = ComuniSpediti();
    const Comuni::Comune &c = a.comuni()[comune];
    double areaMassima = 0.0;
    Ntc::Coordinate baricentro;
    for (std::size_t k = c.primaParte; k < c.primaParte + c.parti; ++k) {
        std::size_t n = 0;
        const Comuni::Vertice *v = a.VerticiAnello(a.parti()[k].primoAnello, n);
        double area = 0.0, x = 0.0, y = 0.0;
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const double xa = v[j].lon * 1e-7, ya = v[j].lat * 1e-7, xb = v[i].lon * 1e-7,
                         yb = v[i].lat * 1e-7;
            const double f = xa * yb - xb * ya;
            area += f / 2.0;
            x += (xa + xb) * f;
            y += (ya + yb) * f;
        }
        if (std::abs(area) > areaMassima) {
            areaMassima = std::abs(area);
            baricentro = {y / (6.0 * area), x / (6.0 * area)};
        }
    }
    return baricentro;
}

} // namespace

class TestDispersione : public QObject {
    Q_OBJECT

private slots:
    // The notes: SLV ag on soil A is 0.149 g at the seat and 0.103 g at the
    // centroid (published to three decimals). The spread holds both, warns,
    // and its extremes are the grid's values where it says they lie.
    void petraliaSottana() {
        const std::size_t c = Codice("082056");
        const Comuni::Comune &comune = ComuniSpediti().comuni()[c];
        QCOMPARE(comune.tipo, Comuni::TipoPunto::Sede);
        const double sede = AgNelReticolo(comune.punto);
        const double centro = AgNelReticolo(Baricentro(c));
        QVERIFY2(std::abs(sede - 0.149) <= 0.0015, qPrintable(QString::number(sede)));
        QVERIFY2(std::abs(centro - 0.103) <= 0.0015, qPrintable(QString::number(centro)));
        const auto d = Comuni::DispersioneAg(ComuniSpediti(), c, TabelleSpedite().reticolo,
                                             TabelleSpedite().isole, TRSLV);
        QVERIFY(d.has_value());
        QVERIFY(d->minimo.valori.ag <= centro);
        QVERIFY(d->massimo.valori.ag >= sede);
        QVERIFY(d->Avviso());
        QVERIFY(d->Differenza() > 0.149 / 0.103 - 1.0 - 0.03);
        for (const Comuni::Estremo *e : {&d->minimo, &d->massimo}) {
            QVERIFY(ComuniSpediti().ParteDelComune(c, e->wgs84).has_value());
            const double ag =
                e->luogo == Comuni::LuogoEstremo::Nodo
                    ? Ntc::InterpolaInTR(TabelleSpedite().reticolo.nodo(e->idNodo)->valori, TRSLV).ag
                    : AgNelReticolo(e->wgs84);
            QVERIFY(std::abs(ag - e->valori.ag) <= 1e-12);
        }
        // About 178 km² on a 1 km lattice.
        QVERIFY(d->puntiReticolo > 150 && d->puntiReticolo < 200);
    }

    // L'Aquila: the nodes inside counted apart (each node's comune by the
    // search structure), and every one's tabulated ag within the spread.
    void nodiDentro() {
        const std::size_t c = Codice("066049");
        int nodi = 0;
        double minimo = 1.0, massimo = 0.0;
        for (const Ntc::Nodo &n : TabelleSpedite().reticolo.nodi()) {
            const auto p =
                ComuniSpediti().Contenente(Ntc::ConvertiDatum(n.ed50, Ntc::Datum::ED50, Ntc::Datum::WGS84));
            if (p && p->comune == c && !p->sulMargine) {
                ++nodi;
                const double ag = Ntc::InterpolaInTR(n.valori, TRSLV).ag;
                minimo = std::min(minimo, ag);
                massimo = std::max(massimo, ag);
            }
        }
        const auto d = Comuni::DispersioneAg(ComuniSpediti(), c, TabelleSpedite().reticolo,
                                             TabelleSpedite().isole, TRSLV);
        QVERIFY(d.has_value());
        QVERIFY(nodi > 10);
        QCOMPARE(d->nodi, std::size_t(nodi));
        QVERIFY(d->minimo.valori.ag <= minimo);
        QVERIFY(d->massimo.valori.ag >= massimo);
        const double riferimento = AgNelReticolo(ComuniSpediti().comuni()[c].punto);
        QVERIFY(d->minimo.valori.ag <= riferimento && riferimento <= d->massimo.valori.ag);
    }

    // Atrani (0.12 km²): no node, a lattice point or so; the spread is still
    // there, small, and holds the reference point's value.
    void piccoloSenzaNodi() {
        const std::size_t c = Codice("065011");
        const auto d = Comuni::DispersioneAg(ComuniSpediti(), c, TabelleSpedite().reticolo,
                                             TabelleSpedite().isole, TRSLV);
        QVERIFY(d.has_value());
        QCOMPARE(d->nodi, std::size_t(0));
        QVERIFY(d->puntiReticolo <= 2);
        const double riferimento = AgNelReticolo(ComuniSpediti().comuni()[c].punto);
        QVERIFY(d->minimo.valori.ag <= riferimento && riferimento <= d->massimo.valori.ag);
        QVERIFY(!d->Avviso());
        QVERIFY(d->Differenza() < 0.01);
    }

    // Lipari: its eastern islands take group 5, Alicudi and Filicudi group
    // 4 of Tabella 2: the extremes are those groups' values at TR.
    void isoleDiLipari() {
        const auto d = Comuni::DispersioneAg(ComuniSpediti(), Codice("083041"), TabelleSpedite().reticolo,
                                             TabelleSpedite().isole, TRSLV);
        QVERIFY(d.has_value());
        const double ag4 = Ntc::InterpolaInTR(TabelleSpedite().isole.gruppo(4)->valori, TRSLV).ag;
        const double ag5 = Ntc::InterpolaInTR(TabelleSpedite().isole.gruppo(5)->valori, TRSLV).ag;
        QCOMPARE(d->minimo.valori.ag, std::min(ag4, ag5));
        QCOMPARE(d->massimo.valori.ag, std::max(ag4, ag5));
        QCOMPARE(d->minimo.gruppoIsole, ag4 < ag5 ? 4 : 5);
        QCOMPARE(d->massimo.gruppoIsole, ag4 < ag5 ? 5 : 4);
    }
};

QTEST_GUILESS_MAIN(TestDispersione)
#include "tst_dispersione.moc"
