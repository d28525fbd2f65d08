// The report of a site and the parameter table of the tool.
#include "sito/relazionesito.h"
#include "sito/testintc.h"
#include "support/regionalifissate.h"
#include "tabelleprova.h"

#include <QtTest>

using namespace Brivona;
using namespace Brivona::Prove;
using Ntc::StatoLimite;

namespace {

// Takes the result without looking for a refusal, so d must be data that the calculation accepts.
CalcoloSito Calcola(const DatiSito &d) {
    return CalcolaSito(TabelleSorgente(), d).value();
}

// Finds a section by its exact title and gives null when there is none, which relazioneIsola()
// uses to check an absence. The pointer leads into r and is valid no longer than r is.
const SezioneRelazione *Sezione(const RelazioneSito &r, const QString &titolo) {
    for (const SezioneRelazione &s : r.sezioni) {
        if (s.titolo == titolo) {
            return &s;
        }
    }
    return nullptr;
}

} // namespace

// Each test fixes the Italian settings first, computes a site with Calcola() and then reads the
// output. tabellaParametri() covers the tab-separated table, the other two the report, once for a
// site among grid points and once for an island.
class TestRelazioneSito : public QObject {
    Q_OBJECT

private slots:
    // The heading as given, one line per state in order, "." decimals in
    // any locale, each number the calculation's own to 15 digits.
    void tabellaParametri() {
        // With the Italian comma in force, a number that followed the regional settings would be
        // caught by the search for a comma below.
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        const CalcoloSito c = Calcola(DatiAquila());
        const QList<QByteArray> righe = TabellaParametriTsv(c).split('\n');
        // The heading, four states and the empty piece that split() leaves after the last line
        // feed: 1 + 4 + 1 = 6. The empty piece, checked below, proves that the last line is ended.
        QCOMPARE(righe.size(), 6);
        QCOMPARE(righe[0], QByteArray("stato\tPVR\tTR\tag\tF0\tTc*\tSs\tCc\tSt\tS\tTB\tTC\tTD"));
        QCOMPARE(righe[5], QByteArray());
        for (int i = 0; i < 4; ++i) {
            const QList<QByteArray> campi = righe[i + 1].split('\t');
            // The name of the state and twelve numbers.
            QCOMPARE(campi.size(), 13);
            const StatoSito &s = c.Stato(StatiLimite[std::size_t(i)]);
            QCOMPARE(campi[0], NomeStatoLimite(StatiLimite[std::size_t(i)]).toLatin1());
            // In the order of the heading after "stato". Field k + 1 is compared with element k,
            // so a new column must go in the same place in both.
            const double attesi[] = {s.periodo.PVR,     s.periodo.TR,          s.spettro.sito.ag,
                                     s.spettro.sito.F0, s.spettro.sito.TcStar, s.spettro.Ss,
                                     s.spettro.Cc,      s.spettro.St,          s.spettro.S,
                                     s.spettro.TB,      s.spettro.TC,          s.spettro.TD};
            for (int k = 0; k < 12; ++k) {
                QVERIFY2(!campi[k + 1].contains(','), campi[k + 1].constData());
                bool ok = false;
                const double letto = campi[k + 1].toDouble(&ok);
                QVERIFY(ok);
                // 15 significant digits: within half a unit of the 15th.
                QVERIFY2(std::fabs(letto - attesi[k]) <= 5e-15 * std::fabs(attesi[k]),
                         campi[k + 1].constData());
            }
        }
        // Row 3 is the third state, after the heading, SLO and SLD. The probability is written as
        // the fraction 0.1, where the report shows 10%.
        QCOMPARE(righe[3].left(9), QByteArray("SLV\t0.1\t4"));
    }

    // What a checker needs: the coordinates in both datums, the four
    // points with distances and weights summing to one, the tabulated TR
    // around each state's, the rules and the warnings.
    void relazioneReticolo() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        const CalcoloSito c = Calcola(DatiAquila());
        // Version and date are handed in and not read from the program or the clock, so the
        // heading is the same on any day.
        const RelazioneSito r = RelazioneDelSito(c, {QStringLiteral("1.0.0"), QDate(2026, 12, 22)},
                                                 FonteRegionale::Correnti().decimale);
        QCOMPARE(r.intestazione, (QStringList{"Brivona 1.0.0", "Data: 22/12/2026"}));
        QStringList titoli;
        for (const SezioneRelazione &s : r.sezioni) {
            titoli << s.titolo;
        }
        // The whole list is compared before the sections are used: a failed comparison leaves the
        // test here, so the pointers followed below are not null.
        QCOMPARE(titoli, (QStringList{"Sito", "Opera", "Spettri", "Valori ai punti del reticolo",
                                      "Regole applicate", "Avvisi"}));
        const SezioneRelazione *sito = Sezione(r, QStringLiteral("Sito"));
        QVERIFY(sito->righe[1].startsWith(QString::fromUtf8("WGS84: 42,349900° N, 13,399500° E")));
        QVERIFY(sito->righe[2].startsWith(QStringLiteral("ED50: ")));
        QCOMPARE(sito->tabelle.size(), 1);
        const TabellaTesti &nodi = sito->tabelle[0];
        QCOMPARE(nodi.righe.size(), 4);
        double somma = 0.0;
        for (qsizetype i = 0; i < 4; ++i) {
            // Rows keep the order of the calculation's points, so row i can be compared with point
            // i: column 0 is the identifier, column 3 the distance with one decimal.
            QCOMPARE(nodi.righe[i][0], QString::number(c.posizione.nodi[std::size_t(i)].id));
            QCOMPARE(nodi.righe[i][3], NumeroFisso(c.posizione.nodi[std::size_t(i)].distanza, 1,
                                                   FonteRegionale::Correnti().decimale));
            somma += QString(nodi.righe[i][4]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        }
        // The weights are added as printed, so their roundings add up too: four weights with four
        // decimals can miss 1 by 4 x 0.00005 = 0.0002.
        QVERIFY(std::fabs(somma - 1.0) <= 2e-4);
        const TabellaTesti &stati = Sezione(r, QStringLiteral("Spettri"))->tabelle[0];
        QCOMPARE(stati.righe[0].mid(0, 5), (QStringList{"SLO", "81%", "30", "30 - 50", "0,0789"}));
        // A printed TR equal to a tabulated period stays with the pair that ends there: 475 goes
        // with "201 - 475" and not with "475 - 975".
        QCOMPARE(stati.righe[2].mid(0, 4), (QStringList{"SLV", "10%", "475", "201 - 475"}));
        QCOMPARE(stati.righe[3].mid(0, 4), (QStringList{"SLC", "5%", "975", "475 - 975"}));
        // The full list is compared, so a warning for SLV or SLC would fail too. The order is that
        // of the states.
        QCOMPARE(Sezione(r, QStringLiteral("Avvisi"))->righe,
                 (QStringList{"SLO: Ss = 1,324 ridotto al massimo 1,2 della categoria di suolo.",
                              "SLD: Ss = 1,303 ridotto al massimo 1,2 della categoria di suolo."}));
        // The option of the 35-year minimum is off in this data. relazioneIsola() reads the same
        // line with the option on.
        QVERIFY(Sezione(r, QStringLiteral("Regole applicate"))
                    ->righe.first()
                    .contains(QStringLiteral("non attiva")));

        const QString testo = TestoRelazione(r);
        // Each title is underlined with as many dashes as it has letters: four under "Sito", six
        // under "Avvisi". The heading lines follow the title with no blank line between.
        QVERIFY(
            testo.startsWith(r.titolo + QStringLiteral("\nBrivona 1.0.0\nData: 22/12/2026\n\nSito\n----\n")));
        QVERIFY(testo.contains(QStringLiteral("\n  ID     lat [°]")));
        QVERIFY(testo.endsWith(QStringLiteral("Avvisi\n------\nSLO: Ss = 1,324 ridotto al massimo 1,2 della "
                                              "categoria di suolo.\nSLD: Ss = 1,303 ridotto al massimo 1,2 "
                                              "della categoria di suolo.\n")));
        // A site with no warning says so.
        DatiSito roccia = DatiAquila();
        roccia.condizioni.suolo = Ntc::CategoriaSuolo::A;
        // The report is a temporary that lives to the end of this expression, so the section is
        // read at once and its pointer is not kept.
        QCOMPARE(Sezione(RelazioneDelSito(Calcola(roccia), {}, FonteRegionale::Correnti().decimale),
                         QStringLiteral("Avvisi"))
                     ->righe,
                 QStringList{"Nessun avviso."});
    }

    // An island: the group named, no table of points, and the option
    // "VR minimo 35 anni" named as applied.
    void relazioneIsola() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        DatiSito d = DatiAquila();
        // The coordinates go with group 1 of the island table. The values then come from the
        // group, so the report has no points, distances or weights to show.
        d.sito.coordinate = {39.2238, 9.1217};
        d.sito.gruppoIsole = 1;
        // Gives a VR of 10 years, below 35, so that the option set on the next line has something
        // to raise.
        d.VN = 10.0;
        d.VRMinimo35 = true;
        const RelazioneSito r = RelazioneDelSito(Calcola(d), {}, FonteRegionale::Correnti().decimale);
        // With neither version nor date given, the heading shrinks to the program's name and has
        // no empty "Data:" line.
        QCOMPARE(r.intestazione, QStringList{"Brivona"});
        const SezioneRelazione *sito = Sezione(r, QStringLiteral("Sito"));
        QCOMPARE(sito->righe.last(),
                 QStringLiteral("Pericolosità: Allegato B al D.M. 14/01/2008, Tabella 2, gruppo 1."));
        QVERIFY(sito->tabelle.isEmpty());
        // The section is left out altogether, not written with an empty table.
        QCOMPARE(Sezione(r, QStringLiteral("Valori ai punti del reticolo")), nullptr);
        QVERIFY(Sezione(r, QStringLiteral("Regole applicate"))
                    ->righe.first()
                    .endsWith(QStringLiteral("opzione \"VR minimo 35 anni\" attiva.")));
        // Both numbers are shown, the computed VR and the one used, so a reader can see that the
        // option changed it.
        QVERIFY(Sezione(r, QStringLiteral("Opera"))
                    ->righe.first()
                    .endsWith(QStringLiteral("VR = 10 anni, usato 35 anni.")));
        QCOMPARE(Sezione(r, QStringLiteral("Avvisi"))->righe.first(),
                 QStringLiteral("SLO: VR = 10 anni portato a 35 anni (opzione \"VR minimo 35 anni\")."));
    }
};

QTEST_GUILESS_MAIN(TestRelazioneSito)
#include "tst_relazionesito.moc"
