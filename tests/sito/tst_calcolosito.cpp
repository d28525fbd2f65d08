// The four limit states of a site: the published check values of L'Aquila,
// the return periods, the refusals in their order with the box they name,
// the island groups, the SLD cap and the warnings.
#include "ntc/parametrisito.h"
#include "sito/calcolosito.h"
#include "sito/testintc.h"
#include "support/regionalifissate.h"
#include "tabelleprova.h"

#include <QtTest>

#include <cmath>

using namespace Brivona;
using namespace Brivona::Prove;
using Ntc::StatoLimite;

// Lets addColumn and QFETCH carry these types in the rows of rifiuti. The macro specializes a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Brivona::DatiSito)
Q_DECLARE_METATYPE(Ntc::CodiceRifiuto)

namespace {

// Compares within an absolute tolerance, the limit included; a NaN fails, since no comparison with
// it holds. It is a macro so that a failure returns from the test itself and reports the caller's
// line. The arguments are expanded more than once, so they must have no side effects.
#define VICINO(attuale, atteso, tolleranza)                                                                  \
    QVERIFY2(std::fabs((attuale) - (atteso)) <= (tolleranza),                                                \
             qPrintable(QString::number(attuale, 'g', 10) + QStringLiteral(" vs ") +                         \
                        QString::number(atteso, 'g', 10)))

// For data that must be accepted: a refusal ends the whole run with its text, because there is no
// result to hand back. Tests that expect a refusal call CalcolaSito directly.
CalcoloSito Calcola(const DatiSito &dati) {
    auto r = CalcolaSito(TabelleSorgente(), dati);
    if (!r) {
        qFatal("%s", qUtf8Printable(TestoRifiutoSito(r.error(), FonteRegionale::Correnti().decimale)));
    }
    return std::move(r).value();
}

} // namespace

// Tests that compare message texts hold a RegionaliFissate while they do so, because the decimal
// separator passed to the text functions comes from the current regional settings.
class TestCalcoloSito : public QObject {
    Q_OBJECT

private slots:
    // The published values (rounded in print: tolerance 0,0015, F0 0,011).
    void laquila() {
        const CalcoloSito c = Calcola(DatiAquila());
        const StatoSito &slv = c.Stato(StatoLimite::SLV);
        VICINO(slv.spettro.sito.ag, 0.261, 0.0015);
        VICINO(slv.spettro.sito.F0, 2.36, 0.011);
        VICINO(slv.spettro.sito.TcStar, 0.347, 0.0015);
        VICINO(slv.spettro.Ss, 1.154, 0.0015);
        // At period zero the ordinate is ag times Ss, since T1 adds no amplification: 0.261 x
        // 1.154 = 0.301, within the tolerance of the printed 0.3007.
        VICINO(Ntc::Sd(slv.spettro, slv.progetto, 0.0), 0.3007, 0.0015);
        // TB starts the plateau, where F0 / q multiplies the value at zero: 0.301 x 2.36 / 1.5 =
        // 0.474.
        VICINO(Ntc::Sd(slv.spettro, slv.progetto, slv.spettro.TB), 0.4738, 0.0015);
        // One second lies on the branch that falls as TC / T, so the ratio to the plateau, 0.2233
        // / 0.4738 = 0.471, is TC in seconds.
        VICINO(Ntc::Sd(slv.spettro, slv.progetto, 1.0), 0.2233, 0.0015);
        VICINO(Ntc::Sdv(slv.spettro, slv.progetto, 0.10), 0.2831, 0.0015);
        VICINO(0.2 * slv.spettro.sito.ag, 0.05214, 0.0015);
        // The curves are those of the site's values, on grids with the corners.
        QCOMPARE(slv.curve.orizzontale.T.size(), std::size_t(21 + 3));
        // The search uses exact equality: TC must be in the grid as the very same double, not as a
        // nearby step.
        QVERIFY(std::find(slv.curve.orizzontale.T.begin(), slv.curve.orizzontale.T.end(), slv.spettro.TC) !=
                slv.curve.orizzontale.T.end());
        // A site inside the grid takes its values from the four corners of its cell.
        QCOMPARE(c.posizione.nodi.size(), std::size_t(4));
        QCOMPARE(c.posizione.fonte, Ntc::Fonte::Reticolo);
        // At the small ag of SLO and SLD, soil B's Ss reaches its bound.
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        QStringList avvisi;
        for (const AvvisoSito &a : c.Avvisi()) {
            avvisi << TestoAvvisoSito(a, FonteRegionale::Correnti().decimale);
        }
        // The whole list is compared, so SLV and SLC must add nothing: the Ss of SLV, 1.154, stays
        // under the bound of 1.2.
        QCOMPARE(avvisi, (QStringList{"SLO: Ss = 1,324 ridotto al massimo 1,2 della categoria di suolo.",
                                      "SLD: Ss = 1,303 ridotto al massimo 1,2 della categoria di suolo."}));
    }

    // Each state is the engine's own calculation, step by step, from the
    // one cell search.
    void comeIlMotore() {
        const DatiSito d = DatiAquila();
        const CalcoloSito c = Calcola(d);
        const TabelleNtc &t = TabelleSorgente();
        const auto posizione = Ntc::LocalizzaSito(t.reticolo, d.sito);
        QVERIFY(posizione.ok());
        // Indexed by the enumerator's value, so the order is SLO, SLD, SLV, SLC. Each is -VR /
        // ln(1 - P) with VR = 50 years: for SLV, P = 10 % gives 50 / 0.10536 = 474.6. The
        // tolerance of 0.05 covers the rounding to one decimal.
        const double attesi[] = {30.1, 50.3, 474.6, 974.8};
        for (const StatoLimite stato : StatiLimite) {
            const StatoSito &s = c.Stato(stato);
            QCOMPARE(s.periodo.stato, stato);
            VICINO(s.periodo.TR, attesi[static_cast<int>(stato)], 0.05);
            // The engine is called with the return period the result itself reports, so both sides
            // start from the same input and no published rounding enters the comparison.
            const auto p = Ntc::CalcolaParametriSito(t.reticolo, t.isole, d.sito, s.periodo.TR);
            QVERIFY(p.ok());
            QCOMPARE(s.parametri.valori.ag, p.value().valori.ag);
            QCOMPARE(s.parametri.valori.F0, p.value().valori.F0);
            QCOMPARE(s.parametri.valori.TcStar, p.value().valori.TcStar);
            // The two table periods that enclose TR, ends included, as TR may fall exactly on one
            // of them.
            QCOMPARE(s.parametri.TR1 <= s.periodo.TR && s.periodo.TR <= s.parametri.TR2, true);
            QCOMPARE(s.parametri.valoriNodi.size(), posizione.value().nodi.size());
            QCOMPARE(s.spettro.sito.ag, p.value().valori.ag);
            // SLO is checked on the elastic spectrum, so its q stays empty; the other three states
            // must have one.
            QCOMPARE(s.progetto.q.has_value(), stato != StatoLimite::SLO);
        }
    }

    // Several rows carry two wrong inputs on purpose: the expected refusal shows which check comes
    // first. The order pinned here is VN, coordinates, damping, q of SLD, then q of SLV and SLC.
    void rifiuti_data() {
        QTest::addColumn<DatiSito>("dati");
        QTest::addColumn<Ntc::CodiceRifiuto>("codice");
        QTest::addColumn<bool>("diSLD");
        QTest::addColumn<QString>("messaggio");
        DatiSito d = DatiAquila();
        DatiSito vn = d;
        vn.VN = 0.0;
        // VN comes before the coordinates.
        vn.sito.coordinate.latitudine = 95.0;
        QTest::newRow("VN") << vn << Ntc::CodiceRifiuto::VitaNominale << false
                            << "La vita nominale VN deve essere un numero di anni maggiore di zero.";
        // Latitude and damping are both wrong; the coordinates must be the ones refused.
        DatiSito lat = d;
        lat.sito.coordinate.latitudine = 95.0;
        lat.condizioni.smorzamento = -1.0;
        QTest::newRow("latitude") << lat << Ntc::CodiceRifiuto::Coordinate << false
                                  << "Le coordinate del sito devono avere la latitudine tra -90° e 90° e la "
                                     "longitudine tra -180° e 180°.";
        // Valid coordinates, but off the grid and with no island group chosen, so there is no
        // source of values.
        DatiSito cagliari = d;
        cagliari.sito.coordinate = {39.2238, 9.1217};
        QTest::newRow("Sardinia without its group")
            << cagliari << Ntc::CodiceRifiuto::FuoriReticolo << false
            << "Il sito è fuori dal reticolo di riferimento (Allegato B, Tabella 1). Se è su un'isola "
               "diversa "
               "da Sicilia, Ischia, Procida e Capri, scegliere il suo gruppo di isole della Tabella 2.";
        // A negative damping together with a zero q for SLD: the damping is reported first.
        DatiSito xi = d;
        xi.condizioni.smorzamento = -1.0;
        xi.qSLD = 0.0;
        QTest::newRow("damping") << xi << Ntc::CodiceRifiuto::Smorzamento << false
                                 << "Lo smorzamento ξ deve essere un numero non negativo (in percentuale).";
        // Both factors are zero and share one refusal code, so only the state, through diSLD,
        // tells which box the message is about.
        DatiSito qsld = d;
        qsld.qSLD = 0.0;
        qsld.q = 0.0;
        QTest::newRow("q of SLD first") << qsld << Ntc::CodiceRifiuto::FattoreQ << true
                                        << "Il fattore di struttura q per SLD deve essere un numero maggiore "
                                           "di zero.";
        DatiSito q = d;
        // NaN is neither above nor below zero, so a check written only as "q <= 0" would let it
        // through.
        q.q = std::nan("");
        QTest::newRow("q of SLV and SLC")
            << q << Ntc::CodiceRifiuto::FattoreQ << false
            << "Il fattore di struttura q deve essere un numero maggiore di zero.";
        DatiSito qv = d;
        qv.qVerticale = -2.0;
        QTest::newRow("vertical q") << qv << Ntc::CodiceRifiuto::FattoreQVerticale << false
                                    << "Il fattore di struttura verticale qv deve essere un numero maggiore "
                                       "di zero.";
        // A q above zero that divides the plateau past single precision:
        // the spectrum would be inf (1e-320) or overflow the table and the
        // chart (1e-40, 1e-45), so it is refused like a q of zero.
        DatiSito minuscolo = d;
        // A subnormal double, still greater than zero. The plateau before division is about 0.71,
        // and 0.71 / 1e-320 is far past the largest double, about 1.8e308.
        minuscolo.q = 1e-320;
        QTest::newRow("q of SLV 1e-320")
            << minuscolo << Ntc::CodiceRifiuto::FattoreQ << false
            << "Il fattore di struttura q deve essere un numero maggiore di zero.";
        DatiSito finestra = d;
        // Here the quotient, about 7e44, is finite as a double but beyond the largest float, about
        // 3.4e38.
        finestra.q = 1e-45;
        QTest::newRow("q of SLV 1e-45")
            << finestra << Ntc::CodiceRifiuto::FattoreQ << false
            << "Il fattore di struttura q deve essere un numero maggiore di zero.";
        DatiSito qv40 = d;
        // The vertical plateau is about 0.2831 x 1.5 = 0.42 before division, so 1e-40 gives about
        // 4e39, again too large for a float.
        qv40.qVerticale = 1e-40;
        QTest::newRow("vertical q 1e-40") << qv40 << Ntc::CodiceRifiuto::FattoreQVerticale << false
                                          << "Il fattore di struttura verticale qv deve essere un numero "
                                             "maggiore di zero.";
        DatiSito n = d;
        // One more than the largest number accepted, so the row pins the upper limit itself.
        n.intervalli = 32764;
        QTest::newRow("intervals") << n << Ntc::CodiceRifiuto::Intervalli << false
                                   << "Il numero di intervalli deve essere un numero intero da 1 a 32763.";
    }
    void rifiuti() {
        QFETCH(DatiSito, dati);
        QFETCH(Ntc::CodiceRifiuto, codice);
        QFETCH(bool, diSLD);
        QFETCH(QString, messaggio);
        // Fixed before the texts are made and held to the end of the test, so the result does not
        // depend on the machine's own settings.
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        const auto r = CalcolaSito(TabelleSorgente(), dati);
        QVERIFY(!r.ok());
        QCOMPARE(r.error().rifiuto.codice, codice);
        // Anything other than SLD counts as false, so the rows need not say which other state, if
        // any, the refusal carries.
        QCOMPARE(r.error().stato == StatoLimite::SLD, diSLD);
        QCOMPARE(TestoRifiutoSito(r.error(), FonteRegionale::Correnti().decimale), messaggio);
    }

    // An island named by its group: the group's values at each TR, no grid
    // point; inside the grid the group is used too, with a warning.
    void isole() {
        // L'Aquila's data moved to Cagliari, the same point that is refused in rifiuti; naming
        // group 1 is what makes it computable.
        DatiSito d = DatiAquila();
        d.sito.coordinate = {39.2238, 9.1217};
        d.sito.gruppoIsole = 1;
        const CalcoloSito c = Calcola(d);
        QCOMPARE(c.posizione.fonte, Ntc::Fonte::Tabella2);
        QVERIFY(c.posizione.nodi.empty());
        const Ntc::GruppoIsole *g = TabelleSorgente().isole.gruppo(1);
        QVERIFY(g != nullptr);
        for (const StatoLimite stato : StatiLimite) {
            const StatoSito &s = c.Stato(stato);
            // The expected values come straight from the group's row at the state's own TR.
            // Position plays no part, so ag, F0 and TcStar must agree without a cell search.
            const Ntc::ValoriPericolosita atteso = Ntc::InterpolaInTR(g->valori, s.periodo.TR);
            QCOMPARE(s.spettro.sito.ag, atteso.ag);
            QCOMPARE(s.spettro.sito.F0, atteso.F0);
            QCOMPARE(s.spettro.sito.TcStar, atteso.TcStar);
        }
        // Each of the four states can reach the bound of Ss once, hence at most four; the loop
        // then rules out a warning of another kind.
        QVERIFY(c.Avvisi().size() <= 4); // none but the bounds of Ss
        for (const AvvisoSito &a : c.Avvisi()) {
            QCOMPARE(a.avviso.codice, Ntc::CodiceAvviso::SsAlMassimo);
        }

        // The opposite case: a site that has grid values but names a group. CalcolaSito accepts it
        // and warns, while RifiutoGruppoIsole, tested below, refuses the same combination.
        DatiSito dentro = DatiAquila();
        dentro.sito.gruppoIsole = 3;
        const CalcoloSito d3 = Calcola(dentro);
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        // The site's own warning comes first.
        QVERIFY(!d3.Avvisi().front().stato.has_value());
        QCOMPARE(
            TestoAvvisoSito(d3.Avvisi().front(), FonteRegionale::Correnti().decimale),
            QStringLiteral("Il sito è dentro il reticolo, ma è stato scelto il gruppo di isole 3: si usano "
                           "i valori della Tabella 2."));
    }

    // A group of Tabella 2 only for a site outside the grid and on Italian
    // territory; none named, nothing to refuse.
    void gruppoIsole_data() {
        // An empty message means that the choice is accepted. The two refusals are kept apart:
        // inside the grid the group is not needed, outside Italian territory it does not apply.
        QTest::addColumn<double>("latitudine");
        QTest::addColumn<double>("longitudine");
        QTest::addColumn<int>("gruppo"); // 0: none
        QTest::addColumn<QString>("messaggio");
        const QString dentro = QStringLiteral(
            "Il gruppo di isole della Tabella 2 vale solo per un sito fuori dal reticolo di riferimento: "
            "questo sito è dentro il reticolo, che ne dà i valori.");
        const QString fuori = QStringLiteral("Il gruppo di isole della Tabella 2 vale solo per un sito su "
                                             "un'isola italiana: il sito è fuori dal territorio italiano.");
        QTest::newRow("Cagliari, group 1") << 39.2238 << 9.1217 << 1 << QString();
        QTest::newRow("Lampedusa, group 1") << 35.5 << 12.6 << 1 << QString();
        // The same point as the next row, but with no group: being inside the grid is no reason to
        // refuse by itself.
        QTest::newRow("L'Aquila, no group") << 42.3499 << 13.3995 << 0 << QString();
        QTest::newRow("L'Aquila, group 1") << 42.3499 << 13.3995 << 1 << dentro;
        QTest::newRow("Gulf of Guinea, group 3") << 0.0 << 0.0 << 3 << fuori;
        QTest::newRow("Paris, group 1") << 48.8566 << 2.3522 << 1 << fuori;
        // Close to Italian waters yet not Italian, and not far south of the latitude accepted for
        // Lampedusa, so latitude alone cannot decide.
        QTest::newRow("Malta's south, group 1") << 35.3 << 14.4 << 1 << fuori;
    }
    void gruppoIsole() {
        QFETCH(double, latitudine);
        QFETCH(double, longitudine);
        QFETCH(int, gruppo);
        QFETCH(QString, messaggio);
        Ntc::Sito sito;
        sito.coordinate = {latitudine, longitudine};
        // Zero stands for no choice in the table only; it is not passed on, and the site keeps its
        // initial state without a group.
        if (gruppo > 0) {
            sito.gruppoIsole = gruppo;
        }
        // No refusal becomes an empty string, so accepted and refused rows go through the same
        // comparison.
        QCOMPARE(RifiutoGruppoIsole(TabelleSorgente(), sito).value_or(QString()), messaggio);
    }

    // SLD takes q at most 1,5 (both components) and says so; SLV and SLC
    // keep theirs.
    void limiteSLD() {
        // The three factors differ from one another and from the cap, so a state that took the
        // wrong one would show: SLD must read 2.0 and 1.8 and cut both to 1.5, while SLV keeps 3.9
        // and SLC keeps 1.8.
        DatiSito d = DatiAquila();
        d.q = 3.9;
        d.qSLD = 2.0;
        d.qVerticale = 1.8;
        const CalcoloSito c = Calcola(d);
        QCOMPARE(*c.Stato(StatoLimite::SLD).progetto.q, 1.5);
        QCOMPARE(*c.Stato(StatoLimite::SLD).progetto.qVerticale, 1.5);
        QCOMPARE(*c.Stato(StatoLimite::SLV).progetto.q, 3.9);
        QCOMPARE(*c.Stato(StatoLimite::SLC).progetto.qVerticale, 1.8);
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        QStringList testi;
        for (const AvvisoSito &a : c.Avvisi()) {
            // The bound of Ss depends on the soil and on ag, not on q, so its warnings are left
            // out of the list.
            if (a.avviso.codice != Ntc::CodiceAvviso::SsAlMassimo) {
                testi << TestoAvvisoSito(a, FonteRegionale::Correnti().decimale);
            }
        }
        // The horizontal factor is reported before the vertical one, and the decimals have a comma
        // because of the Italian settings.
        QCOMPARE(testi, (QStringList{"SLD: q = 2 ridotto a 1,5, il massimo per SLD.",
                                     "SLD: qv = 1,8 ridotto a 1,5, il massimo per SLD."}));
    }

    // A short life: VR below 35 years in every state, and the SLO and SLD
    // return periods below the table's 30 years, in the states' order.
    void avvisiInOrdine() {
        DatiSito d = DatiAquila();
        d.VN = 10.0;
        d.classe = Ntc::ClasseUso::I;
        const CalcoloSito c = Calcola(d);
        // The point as decimal separator matters here: the texts are cut at their first comma, and
        // with Italian settings "TR = 4,2 anni" would end at "TR = 4".
        const RegionaliFissate regionali(QStringLiteral("C"));
        QStringList testi;
        for (const AvvisoSito &a : c.Avvisi()) {
            if (a.avviso.codice != Ntc::CodiceAvviso::SsAlMassimo) {
                testi << TestoAvvisoSito(a, FonteRegionale::Correnti().decimale)
                             .section(QLatin1Char(','), 0, 0);
            }
        }
        // VR is reported for every state, TR only where it is under 30: SLO gives 7 / 1.661 = 4.2
        // and SLD 7 / 0.994 = 7.04, shown as 7, while SLV already reaches about 66 years. Within a
        // state VR comes before TR.
        QCOMPARE(testi, (QStringList{"SLO: VR = 7 anni", "SLO: TR = 4.2 anni", "SLD: VR = 7 anni",
                                     "SLD: TR = 7 anni", "SLV: VR = 7 anni", "SLC: VR = 7 anni"}));
        // The 4.2 years of the warning are the value before the adjustment; the calculation goes
        // on with 30, the table's shortest period. Both enclosing periods are then 30, so nothing
        // is interpolated in TR.
        QCOMPARE(c.Stato(StatoLimite::SLO).periodo.TR, 30.0);
        QCOMPARE(c.Stato(StatoLimite::SLO).parametri.TR1, 30.0);
        QCOMPARE(c.Stato(StatoLimite::SLO).parametri.TR2, 30.0);

        // The same short life with the minimum switched on: VR rises from 7 to 35, and the first
        // warning now reports the raise.
        d.VRMinimo35 = true;
        const CalcoloSito minimo = Calcola(d);
        QCOMPARE(minimo.Stato(StatoLimite::SLV).periodo.VR, 35.0);
        QCOMPARE(minimo.Avvisi().front().avviso.codice, Ntc::CodiceAvviso::VRPortatoA35);
    }
};

// Runs on a QCoreApplication, so the calculations and their texts are tested without a display.
QTEST_GUILESS_MAIN(TestCalcoloSito)
#include "tst_calcolosito.moc"
