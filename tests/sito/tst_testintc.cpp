// The Italian words of the site spectra: names and their short forms, the
// refusals and warnings with the regional decimal character.
#include "sito/testintc.h"
#include "support/regionalifissate.h"
#include "tabelleprova.h"

#include <QtTest>

using namespace Brivona;
using namespace Brivona::Prove;
using Ntc::CodiceAvviso;
using Ntc::CodiceRifiuto;

// Both codes are columns of data tables, refusals in rifiuti_data() and warnings in avvisi_data(),
// and need a meta-type to be stored there. The test functions fetch the code with its numbers,
// build the message under a fixed locale and compare it whole with the expected sentence.
Q_DECLARE_METATYPE(Ntc::CodiceAvviso)
Q_DECLARE_METATYPE(Ntc::CodiceRifiuto)

class TestTestiNtc : public QObject {
    Q_OBJECT

private slots:
    // One text goes to four readers and each has its own expected column, so a row also checks
    // that the other readers turn the text down. The numbers are enumerator values counted from 0,
    // hence "SLV" is 2.
    void formeBrevi_data() {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("stato");      // -1: not a limit state
        QTest::addColumn<int>("classe");     // -1: not a class
        QTest::addColumn<int>("suolo");      // -1: not a soil
        QTest::addColumn<int>("topografia"); // -1: not a topography
        QTest::newRow("SLV") << "SLV" << 2 << -1 << -1 << -1;
        // Blanks around the text and lower case are accepted.
        QTest::newRow("slo, blanks") << " slo " << 0 << -1 << -1 << -1;
        QTest::newRow("II") << "II" << -1 << 1 << -1 << -1;
        QTest::newRow("iv") << "iv" << -1 << 3 << -1 << -1;
        // A bare digit has two meanings: class III and topography T3, both with value 2 as
        // counting starts at 0. The caller's choice of reader decides between them.
        QTest::newRow("3") << "3" << -1 << 2 << -1 << 2;
        QTest::newRow("B") << "B" << -1 << -1 << 1 << -1;
        QTest::newRow("e") << "e" << -1 << -1 << 4 << -1;
        QTest::newRow("T4") << "T4" << -1 << -1 << -1 << 3;
        QTest::newRow("t1") << "t1" << -1 << -1 << -1 << 0;
        // The last five rows have near misses, one step past the known values or a limit state of
        // another kind, and the empty text. No reader may settle for a nearest match.
        QTest::newRow("F") << "F" << -1 << -1 << -1 << -1;
        QTest::newRow("V") << "V" << -1 << -1 << -1 << -1;
        QTest::newRow("T5") << "T5" << -1 << -1 << -1 << -1;
        QTest::newRow("SLU") << "SLU" << -1 << -1 << -1 << -1;
        QTest::newRow("empty") << "" << -1 << -1 << -1 << -1;
    }
    void formeBrevi() {
        QFETCH(QString, testo);
        QFETCH(int, stato);
        QFETCH(int, classe);
        QFETCH(int, suolo);
        QFETCH(int, topografia);
        // A generic lambda, because the four readers return optionals of four different types. No
        // value becomes -1, which no enumerator used here has.
        const auto comeIntero = [](auto v) {
            return v ? static_cast<int>(*v) : -1;
        };
        QCOMPARE(comeIntero(LeggiStatoLimite(testo)), stato);
        QCOMPARE(comeIntero(LeggiClasseUso(testo)), classe);
        QCOMPARE(comeIntero(LeggiSuoloNtc(testo)), suolo);
        QCOMPARE(comeIntero(LeggiTopografia(testo)), topografia);
    }

    // The names read back as themselves.
    void nomiLettiDiNuovo() {
        for (const Ntc::StatoLimite s : StatiLimite) {
            // The reader's optional is compared with the plain value, so an empty result fails as
            // well as a wrong one.
            QCOMPARE(LeggiStatoLimite(NomeStatoLimite(s)), s);
            QVERIFY(DescrizioneStatoLimite(s).startsWith(NomeStatoLimite(s) + QStringLiteral(" - ")));
        }
        // Relies on the five soils having the consecutive values 0 to 4; a soil added to the
        // enumeration needs a higher bound here.
        for (int i = 0; i < 5; ++i) {
            const auto suolo = static_cast<Ntc::CategoriaSuolo>(i);
            QCOMPARE(LeggiSuoloNtc(NomeSuoloNtc(suolo)), suolo);
            QVERIFY(DescrizioneSuoloNtc(suolo).startsWith(NomeSuoloNtc(suolo) + QStringLiteral(" - ")));
        }
        // Topographies and classes of use share the loop because there are four of each, numbered
        // from 0.
        for (int i = 0; i < 4; ++i) {
            const auto t = static_cast<Ntc::Topografia>(i);
            QCOMPARE(LeggiTopografia(NomeTopografia(t)), t);
            QVERIFY(DescrizioneTopografia(t).startsWith(NomeTopografia(t) + QStringLiteral(" - ")));
            const auto c = static_cast<Ntc::ClasseUso>(i);
            QCOMPARE(LeggiClasseUso(NomeClasseUso(c)), c);
        }
    }

    // The names of the island groups are those of the shipped table.
    void isole() {
        // The expected text is put together from the loaded table, with blanks trimmed and ", "
        // between names, so a change to the names in the table shows up here.
        const TabelleNtc &t = TabelleSorgente();
        for (const Ntc::GruppoIsole &g : t.isole.gruppi) {
            QStringList nomi;
            for (const std::string &isola : g.isole) {
                nomi << QString::fromStdString(isola).trimmed();
            }
            QCOMPARE(IsoleDelGruppo(g.numero), nomi.join(QStringLiteral(", ")));
        }
        // Numbers without a group give an empty text, not an error.
        QCOMPARE(IsoleDelGruppo(0), QString());
        QCOMPARE(IsoleDelGruppo(6), QString());
    }

    // The third column is the largest number of decimals, not a fixed one: zeros at the end are
    // dropped.
    void numeroBreve_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("valore");
        QTest::addColumn<int>("decimali");
        QTest::addColumn<QString>("testo");
        QTest::newRow("it_IT TR") << "it_IT" << 474.5612 << 1 << "474,6";
        QTest::newRow("en_US TR") << "en_US" << 474.5612 << 1 << "474.6";
        // "35.00" loses its zeros and then the separator too.
        QTest::newRow("C whole") << "C" << 35.0 << 2 << "35";
        // 2475.04 with one decimal is 2475,0 and becomes "2475". There is no thousands separator,
        // which could be taken for a decimal one.
        QTest::newRow("it_IT no grouping") << "it_IT" << 2475.04 << 1 << "2475";
        // Rounds to zero at four decimals and must lose its minus sign, or the text would be "-0".
        QTest::newRow("it_IT small negative") << "it_IT" << -0.00004 << 4 << "0";
        QTest::newRow("de_CH") << "de_CH" << 0.26094 << 4 << "0.2609";
    }
    void numeroBreve() {
        QFETCH(QString, locale);
        QFETCH(double, valore);
        QFETCH(int, decimali);
        QFETCH(QString, testo);
        // Must stand before the call below, which reads the decimal character of the settings in
        // force.
        const RegionaliFissate regionali(locale);
        QCOMPARE(NumeroBreve(valore, decimali, FonteRegionale::Correnti().decimale), testo);
    }

    // The number goes with the code, but some messages leave it out; their rows pass 0.0. The
    // literals are stored as QString, read as UTF-8, so the accented letters and ξ survive.
    void rifiuti_data() {
        QTest::addColumn<CodiceRifiuto>("codice");
        QTest::addColumn<double>("valore");
        QTest::addColumn<QString>("testo");
        QTest::newRow("VN") << CodiceRifiuto::VitaNominale << 0.0
                            << "La vita nominale VN deve essere un numero di anni maggiore di zero.";
        QTest::newRow("outside the grid")
            << CodiceRifiuto::FuoriReticolo << 0.0
            << "Il sito è fuori dal reticolo di riferimento (Allegato B, Tabella 1). Se è su un'isola "
               "diversa "
               "da Sicilia, Ischia, Procida e Capri, scegliere il suo gruppo di isole della Tabella 2.";
        QTest::newRow("damping") << CodiceRifiuto::Smorzamento << -1.0
                                 << "Lo smorzamento ξ deve essere un numero non negativo (in percentuale).";
        // The refused period is shown with one decimal, 2924.44 as "2924,4", while the limits of
        // the table are whole numbers.
        QTest::newRow("TR")
            << CodiceRifiuto::PeriodoRitorno << 2924.44
            << "Il periodo di ritorno TR = 2924,4 anni è fuori dalla tabella, da 30 a 2475 anni.";
        // The point's identifier travels as a double and must be printed whole, with neither
        // decimals nor grouping.
        QTest::newRow("missing point") << CodiceRifiuto::NodoAssente << 26313.0
                                       << "Il punto 26313 del reticolo manca nella tabella caricata.";
        QTest::newRow("intervals") << CodiceRifiuto::Intervalli << 0.0
                                   << "Il numero di intervalli deve essere un numero intero da 1 a 32763.";
    }
    void rifiuti() {
        QFETCH(CodiceRifiuto, codice);
        QFETCH(double, valore);
        QFETCH(QString, testo);
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        QCOMPARE(TestoRifiuto({codice, valore}, FonteRegionale::Correnti().decimale), testo);
    }

    // A warning has two numbers, the value found and the limit put in its place, and the text may
    // use both, one or neither.
    void avvisi_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<CodiceAvviso>("codice");
        QTest::addColumn<double>("valore");
        QTest::addColumn<double>("limite");
        QTest::addColumn<QString>("testo");
        QTest::newRow("VR below 35, it_IT")
            << "it_IT" << CodiceAvviso::VRSotto35 << 17.5 << 35.0
            << "VR = 17,5 anni, minore di 35 anni: le NTC 2018 non fissano un minimo (la Circolare, Tab. "
               "C2.4.I, indica 35 anni); l'opzione \"VR minimo 35 anni\" lo impone.";
        // 21.03 with one decimal is 21.0, printed as "21".
        QTest::newRow("TR below 30, C")
            << "C" << CodiceAvviso::TRSottoMinimo << 21.03 << 30.0
            << "TR = 21 anni, minore di 30 anni: si usano i valori di TR = 30 anni, il primo della tabella.";
        QTest::newRow("TR above 2475, it_IT")
            << "it_IT" << CodiceAvviso::TRSopraMassimo << 2924.4 << 2475.0
            << "TR = 2924,4 anni, maggiore di 2475 anni: si usano i valori di TR = 2475 anni, l'ultimo della "
               "tabella.";
        // This row and the next have the same code under two locales: the comma and the point come
        // from the settings, the words stay Italian.
        QTest::newRow("q of SLD, it_IT") << "it_IT" << CodiceAvviso::QLimitatoSLD << 3.9 << 1.5
                                         << "q = 3,9 ridotto a 1,5, il massimo per SLD.";
        QTest::newRow("q of SLD, en_US") << "en_US" << CodiceAvviso::QLimitatoSLD << 2.0 << 1.5
                                         << "q = 2 ridotto a 1.5, il massimo per SLD.";
        // Ss gets three decimals where TR gets one, so the rounding depends on the quantity:
        // 1.2345 becomes "1,235".
        QTest::newRow("Ss at the top") << "it_IT" << CodiceAvviso::SsAlMassimo << 1.2345 << 1.2
                                       << "Ss = 1,235 ridotto al massimo 1,2 della categoria di suolo.";
        QTest::newRow("eta") << "it_IT" << CodiceAvviso::EtaAlMinimo << 0.5 << 0.55
                             << "η = 0,5 portato al minimo 0,55.";
        // Neither number enters this sentence, so both are zero.
        QTest::newRow("three vertices")
            << "it_IT" << CodiceAvviso::CellaATreVertici << 0.0 << 0.0
            << "La maglia del reticolo che contiene il sito ha un vertice mancante: si usano i tre vertici "
               "presenti.";
        QTest::newRow("TD") << "it_IT" << CodiceAvviso::TDOltre4s << 4.1 << 4.0
                            << "TD = 4,1 s, oltre 4 s: lo spettro è calcolato fino a 4 s.";
    }
    void avvisi() {
        QFETCH(QString, locale);
        QFETCH(CodiceAvviso, codice);
        QFETCH(double, valore);
        QFETCH(double, limite);
        QFETCH(QString, testo);
        const RegionaliFissate regionali(locale);
        QCOMPARE(TestoAvviso({codice, valore, limite}, FonteRegionale::Correnti().decimale), testo);
    }
};

QTEST_GUILESS_MAIN(TestTestiNtc)
#include "tst_testintc.moc"
