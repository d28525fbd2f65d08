// The shipped comuni data as the library reads them: what the derivation
// gives (every comune once, reference points inside, the kinds counted,
// the shared names, the bilingual names, the island groups per part), the
// search a user types, and the comune that holds a point.
#include "comuni/archiviocomuni.h"
#include "comuni/datiprova.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace Brivona;
using namespace Brivona::Prove;

namespace {

// Turns an index into the shared archive into the text a user sees, such as "Castro (LE)".
// Expected values are written as these texts, so a failure can be read and a row doesn't depend on
// where a comune stands in the table. The index must be one the archive gave, since it is used
// unchecked.
QString Nome(std::size_t c) {
    return Comuni::NomeConProvincia(ComuniSpediti().comuni()[c]);
}

// Keeps the order of the indexes, so comparing two of these lists checks the ranking as well as
// the members; no indexes give an empty list.
QStringList Nomi(const std::vector<std::size_t> &comuni) {
    QStringList nomi;
    for (const std::size_t c : comuni) {
        nomi << Nome(c);
    }
    return nomi;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the rows for the slot
// of the same name. Apart from fileGuasti, which loads damaged copies of its own, the slots read
// the one archive that ComuniSpediti keeps, so none of them depends on another having run first.
class TestArchivioComuni : public QObject {
    Q_OBJECT

private slots:
    void ogniComuneUnaVolta() {
        const auto &comuni = ComuniSpediti().comuni();
        QCOMPARE(comuni.size(), std::size_t(7899));
        QSet<QString> codici;
        for (const Comuni::Comune &c : comuni) {
            // Codes are kept as text because leading zeros count: "075096" is six digits, while
            // the number 75096 would be five.
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d{6}$")).match(c.codice).hasMatch(),
                     qPrintable(c.codice));
            QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z]{2}$")).match(c.provincia).hasMatch(),
                     qPrintable(c.codice));
            // The source has no cadastral code for Misiliscemi (founded in 2021).
            QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z]\\d{3}$")).match(c.catasto).hasMatch() ||
                         (c.catasto.isEmpty() && c.codice == QLatin1String("081025")),
                     qPrintable(c.codice));
            // The tests on island groups and outlines loop from primaParte over parti entries;
            // with zero parts those loops would pass without checking anything.
            QVERIFY(c.parti >= 1);
            codici.insert(c.codice);
        }
        // A set drops repeats, so this size equals the number of rows only when no code occurs
        // twice. The row count above can't show that by itself.
        QCOMPARE(codici.size(), qsizetype(7899));
    }

    // Every reference point lies inside its own comune's outline, and the
    // search structure finds that comune there (a point a few metres from a
    // border may fall in the neighbour's simplified outline as well: not
    // one of them does).
    void puntiDentroIlComune() {
        const Comuni::ArchivioComuni &a = ComuniSpediti();
        int altrove = 0;
        for (std::size_t i = 0; i < a.comuni().size(); ++i) {
            const Comuni::Comune &c = a.comuni()[i];
            // The two lookups differ: ParteDelComune asks whether this one comune holds the point,
            // Contenente searches among them all. The first checks the point against its outline,
            // the second checks that the search gets there too.
            QVERIFY2(a.ParteDelComune(i, c.punto).has_value(), qPrintable(c.codice));
            const auto p = a.Contenente(c.punto);
            QVERIFY2(p.has_value(), qPrintable(c.codice));
            // Adds 1 when the search names another comune. Counting rather than stopping at the
            // first mismatch makes the final comparison show how many there are.
            altrove += p->comune != i;
        }
        QCOMPARE(altrove, 0);
    }

    // The kinds of reference point, counted, against the figures the
    // provenance file states and the measure of the notes: the name and the
    // province alone fit 7,425 comuni, so the first step (which also wants
    // the point inside) gives at most that many.
    void tipiDiPunto() {
        int sede = 0;
        int interno = 0;
        // Picks which counter to raise: any kind other than Sede goes to interno, so the two
        // always add up to the number of comuni.
        for (const Comuni::Comune &c : ComuniSpediti().comuni()) {
            (c.tipo == Comuni::TipoPunto::Sede ? sede : interno) += 1;
        }
        QFile file(QStringLiteral(BRIVONA_COMUNI_DATI "/PROVENANCE.md"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // simplified() turns every run of blanks and line breaks into one space, so the pattern
        // below still matches if the sentence is wrapped differently in the file. It also matters
        // for ".*", which by default doesn't cross a line break.
        const QString testo = QString::fromUtf8(file.readAll()).simplified();
        // Captures the three counts of the derivation's steps, in order. The wording around them
        // is part of the pattern, so rewording that sentence in the provenance file makes the test
        // fail.
        const auto m =
            QRegularExpression(QStringLiteral("inside its outline: (\\d+) comuni; \\(2\\).*: (\\d+) "
                                              "comuni; \\(3\\).*: (\\d+) comuni\\."))
                .match(testo);
        QVERIFY(m.hasMatch());
        const int nomeProvincia = m.captured(1).toInt();
        // Steps 1 and 2 both give a seat, so their counts are added before comparing; step 3 alone
        // gives the interior points.
        QCOMPARE(sede, nomeProvincia + m.captured(2).toInt());
        QCOMPARE(interno, m.captured(3).toInt());
        QVERIFY(nomeProvincia <= 7425);
        QVERIFY(nomeProvincia > 7300);
        // With the two comparisons above, this also proves that the three figures in the
        // provenance file add up to 7899, so no comune is left out of its account.
        QCOMPARE(sede + interno, 7899);
        qInfo("punti: %d sede comunale (%d per nome e provincia), %d interni", sede, nomeProvincia, interno);
    }

    void nomiCondivisi() {
        QMap<QString, QStringList> perNome;
        for (const Comuni::Comune &c : ComuniSpediti().comuni()) {
            perNome[c.nome] << c.provincia;
        }
        QMap<QString, QStringList> condivisi;
        // Keeps only the names held by more than one comune, each with its provinces.
        for (auto it = perNome.cbegin(); it != perNome.cend(); ++it) {
            if (it.value().size() > 1) {
                QStringList province = it.value();
                // The archive's order isn't alphabetical by province: Samone comes as TO, then TN,
                // in the search test below. Sorting gives TN, TO, the form used in the expected
                // table.
                province.sort();
                condivisi.insert(it.key(), province);
            }
        }
        const QMap<QString, QStringList> attesi{
            {QStringLiteral("Samone"), {QStringLiteral("TN"), QStringLiteral("TO")}},
            {QStringLiteral("Livo"), {QStringLiteral("CO"), QStringLiteral("TN")}},
            {QStringLiteral("Peglio"), {QStringLiteral("CO"), QStringLiteral("PU")}},
            {QStringLiteral("San Teodoro"), {QStringLiteral("ME"), QStringLiteral("SS")}},
            {QStringLiteral("Castro"), {QStringLiteral("BG"), QStringLiteral("LE")}},
            {QStringLiteral("Calliano"), {QStringLiteral("AT"), QStringLiteral("TN")}},
        };
        // Whole maps are compared, so a shared name that is new to the data fails the test just as
        // a lost one does.
        QCOMPARE(condivisi, attesi);
    }

    // Either name of a bilingual comune finds it, and the table keeps both.
    void nomiBilingui_data() {
        // testo is what the user types and nome the full text expected. The rows also vary the
        // form: "Bolzano BZ" adds the province without brackets and "funes" is in lower case.
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("Bozen") << QStringLiteral("Bozen") << QStringLiteral("Bolzano/Bozen (BZ)");
        QTest::newRow("Bolzano") << QStringLiteral("Bolzano BZ") << QStringLiteral("Bolzano/Bozen (BZ)");
        QTest::newRow("Villnöß") << QStringLiteral("Villnöß") << QStringLiteral("Funes/Villnöß (BZ)");
        QTest::newRow("Funes") << QStringLiteral("funes") << QStringLiteral("Funes/Villnöß (BZ)");
        QTest::newRow("Kastelruth") << QStringLiteral("Kastelruth")
                                    << QStringLiteral("Castelrotto/Kastelruth (BZ)");
        QTest::newRow("Wolkenstein") << QStringLiteral("Wolkenstein in Gröden")
                                     << QStringLiteral("Selva di Val Gardena/Wolkenstein in Gröden (BZ)");
    }
    void nomiBilingui() {
        QFETCH(QString, testo);
        QFETCH(QString, nome);
        const Comuni::Scelta s = ComuniSpediti().Risolvi(testo);
        // On failure QVERIFY returns from the slot, which keeps the next line from dereferencing
        // an empty optional.
        QVERIFY(s.comune.has_value());
        QCOMPARE(Nome(*s.comune), nome);
    }

    // The groups of Tabella 2, part by part: the whole comuni of the notes,
    // Sardinia by its region, Gorgona alone in Livorno, Alicudi and
    // Filicudi apart from the rest of Lipari; no other part has a group.
    void gruppiIsole() {
        // ISTAT code to group, for comuni that lie wholly in one group. A code not listed here
        // reads as 0, no group, so the loop also catches a group given to a comune that should
        // have none.
        const QMap<QString, int> interi{{"049005", 1}, {"053012", 1}, {"049003", 1}, {"049004", 1},
                                        {"049010", 1}, {"049011", 1}, {"049013", 1}, {"049014", 1},
                                        {"049021", 1}, {"081009", 1}, {"081014", 1}, {"084020", 1},
                                        {"059018", 1}, {"059033", 2}, {"082075", 3}, {"071026", 3},
                                        {"083037", 5}, {"083043", 5}, {"083087", 5}};
        const Comuni::ArchivioComuni &a = ComuniSpediti();
        int sarde = 0;
        for (const Comuni::Comune &c : a.comuni()) {
            int atteso = interi.value(c.codice, 0);
            // Sardinia is recognised by its region code instead of being listed, and all of it is
            // group 1. The count of 377 after the loop makes sure this branch was really taken for
            // the whole region.
            if (c.codiceRegione == QLatin1String("20")) {
                atteso = 1;
                ++sarde;
            }
            // Livorno and Lipari have parts in different groups, so no single expected value fits
            // them; the points further down check them part by part.
            if (c.codice == QLatin1String("049009") || c.codice == QLatin1String("083041")) {
                continue;
            }
            // The parts of a comune stand next to each other in parti(), from primaParte on. Each
            // must carry the group, and so must the comune itself.
            for (std::size_t k = c.primaParte; k < c.primaParte + c.parti; ++k) {
                QVERIFY2(a.parti()[k].gruppoIsole == atteso, qPrintable(c.codice));
            }
            QCOMPARE(c.gruppoIsole, atteso);
        }
        QCOMPARE(sarde, 377);
        struct Punto {
            const char *dove;
            Ntc::Coordinate c;
            const char *codice;
            int gruppo;
        };
        for (const Punto &p : {
                 Punto{"Gorgona", {43.4300, 9.9050}, "049009", 1},
                 Punto{"Livorno", {43.5500, 10.3100}, "049009", 0},
                 Punto{"Alicudi", {38.5430, 14.3540}, "083041", 4},
                 Punto{"Filicudi", {38.5650, 14.5700}, "083041", 4},
                 Punto{"Lipari", {38.4670, 14.9550}, "083041", 5},
                 Punto{"Vulcano", {38.4000, 14.9600}, "083041", 5},
                 Punto{"Panarea", {38.6360, 15.0650}, "083041", 5},
                 Punto{"Stromboli", {38.7930, 15.2100}, "083041", 5},
             }) {
            // The lookup is limited to the given comune and returns the part under the point. That
            // is how one code gives two answers: 049009 is group 1 at Gorgona and 0 on the
            // mainland.
            const auto parte = a.ParteDelComune(Codice(p.codice), p.c);
            QVERIFY2(parte.has_value(), p.dove);
            QVERIFY2(a.parti()[*parte].gruppoIsole == p.gruppo, p.dove);
        }
    }

    // What a user types, and what it finds: the first results, and the one
    // comune it names or the candidates when it names several.
    void cerca_data() {
        // When scelto and candidati are both empty, the row only asserts that no comune is chosen;
        // the candidates returned aren't compared. "Irpino" is such a row.
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QStringList>("primi"); // the first results, in order
        QTest::addColumn<QString>("scelto");    // empty: refused
        QTest::addColumn<QStringList>("candidati");
        const QString aquila = QStringLiteral("L'Aquila (AQ)");
        QTest::newRow("laquila") << "laquila" << QStringList{aquila} << aquila << QStringList{};
        QTest::newRow("L'Aquila") << "L'Aquila" << QStringList{aquila} << aquila << QStringList{};
        QTest::newRow("blanks and case") << "  l' AQUILA " << QStringList{aquila} << aquila << QStringList{};
        QTest::newRow("L'Aquila (AQ)") << "L'Aquila (AQ)" << QStringList{aquila} << aquila << QStringList{};
        QTest::newRow("aquila: a word inside")
            << "aquila" << QStringList{"Aquila d'Arroscia (IM)", aquila, "Montaquila (IS)"} << QString()
            << QStringList{"Aquila d'Arroscia (IM)", aquila, "Montaquila (IS)"};
        // Search and choice differ here: "Castro dei Volsci" is among the results, but only the
        // two comuni named exactly Castro remain as candidates.
        QTest::newRow("Castro: two equal names")
            << "Castro" << QStringList{"Castro (BG)", "Castro (LE)", "Castro dei Volsci (FR)"} << QString()
            << QStringList{"Castro (BG)", "Castro (LE)"};
        QTest::newRow("Castro (LE)") << "Castro (LE)" << QStringList{"Castro (LE)"} << "Castro (LE)"
                                     << QStringList{};
        QTest::newRow("Castro LE") << "Castro LE" << QStringList{"Castro (LE)"} << "Castro (LE)"
                                   << QStringList{};
        QTest::newRow("castro (bg)") << "castro (bg)" << QStringList{"Castro (BG)"} << "Castro (BG)"
                                     << QStringList{};
        QTest::newRow("075096") << "075096" << QStringList{"Castro (LE)"} << "Castro (LE)" << QStringList{};
        QTest::newRow("Agliè") << "Agliè" << QStringList{"Agliè (TO)", "Aglientu (SS)"} << "Agliè (TO)"
                               << QStringList{};
        QTest::newRow("Aglie") << "Aglie" << QStringList{"Agliè (TO)", "Aglientu (SS)"} << "Agliè (TO)"
                               << QStringList{};
        QTest::newRow("Funes") << "Funes" << QStringList{"Funes/Villnöß (BZ)"} << "Funes/Villnöß (BZ)"
                               << QStringList{};
        QTest::newRow("Villnöß") << "Villnöß" << QStringList{"Funes/Villnöß (BZ)"} << "Funes/Villnöß (BZ)"
                                 << QStringList{};
        QTest::newRow("villnoss") << "villnoss" << QStringList{"Funes/Villnöß (BZ)"} << "Funes/Villnöß (BZ)"
                                  << QStringList{};
        QTest::newRow("Irpino") << "Irpino" << QStringList{"Ariano Irpino (AV)", "Bagnoli Irpino (AV)"}
                                << QString() << QStringList{};
        QTest::newRow("ariano irpino")
            << "ariano irpino" << QStringList{"Ariano Irpino (AV)"} << "Ariano Irpino (AV)" << QStringList{};
        // An exact name wins outright: "Roma" is chosen although "Romagnano al Monte" is also
        // found, whereas "aquila", which equals no full name, is left undecided.
        QTest::newRow("Roma: equal before inside")
            << "Roma" << QStringList{"Roma (RM)", "Romagnano al Monte (SA)"} << "Roma (RM)" << QStringList{};
        QTest::newRow("Samone: equal names by code")
            << "Samone" << QStringList{"Samone (TO)", "Samone (TN)"} << QString()
            << QStringList{"Samone (TO)", "Samone (TN)"};
        QTest::newRow("Vo PD: a name of two letters")
            << "Vo PD" << QStringList{"Vo' (PD)"} << "Vo' (PD)" << QStringList{};
        QTest::newRow("nothing") << "xyzzy" << QStringList{} << QString() << QStringList{};
        QTest::newRow("no such code") << "999999" << QStringList{} << QString() << QStringList{};
        QTest::newRow("only punctuation") << "' - '" << QStringList{} << QString() << QStringList{};
    }
    void cerca() {
        QFETCH(QString, testo);
        QFETCH(QStringList, primi);
        QFETCH(QString, scelto);
        QFETCH(QStringList, candidati);
        const Comuni::ArchivioComuni &a = ComuniSpediti();
        // The length of the expected list is also the limit passed to the search, so a row states
        // only the leading results and says nothing about what may follow them.
        QCOMPARE(Nomi(a.Cerca(testo, std::size_t(primi.size()))), primi);
        const Comuni::Scelta s = a.Risolvi(testo);
        // An empty text stands for no choice, matching the rows whose scelto is empty.
        QCOMPARE(s.comune ? Nome(*s.comune) : QString(), scelto);
        if (!s.comune && !candidati.isEmpty()) {
            QCOMPARE(Nomi(s.candidati), candidati);
        }
    }

    // Points on either side of a few borders, in an enclave and in the holes
    // of a comune, abroad and in the sea.
    void contenente_data() {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<QString>("comune"); // empty: none
        QTest::newRow("Roma, EUR") << 41.8300 << 12.4700 << "Roma (RM)";
        QTest::newRow("Fiumicino, the airport") << 41.8003 << 12.2389 << "Fiumicino (RM)";
        QTest::newRow("Firenze, the cathedral") << 43.7731 << 11.2560 << "Firenze (FI)";
        QTest::newRow("Fiesole") << 43.8067 << 11.2934 << "Fiesole (FI)";
        QTest::newRow("Bologna, the stadium") << 44.4924 << 11.3097 << "Bologna (BO)";
        QTest::newRow("Casalecchio di Reno") << 44.4756 << 11.2750 << "Casalecchio di Reno (BO)";
        QTest::newRow("Milano, the cathedral") << 45.4642 << 9.1900 << "Milano (MI)";
        QTest::newRow("Sesto San Giovanni") << 45.5350 << 9.2300 << "Sesto San Giovanni (MI)";
        QTest::newRow("Venezia, San Marco") << 45.4340 << 12.3388 << "Venezia (VE)";
        QTest::newRow("Venezia, Mestre") << 45.4906 << 12.2420 << "Venezia (VE)";
        QTest::newRow("Campione d'Italia, an enclave") << 45.9686 << 8.9713 << "Campione d'Italia (CO)";
        QTest::newRow("Lugano, around it") << 46.0037 << 8.9511 << QString();
        QTest::newRow("Vatican City, a hole in Roma") << 41.9022 << 12.4534 << QString();
        QTest::newRow("San Marino, a hole in Italy") << 43.9356 << 12.4473 << QString();
        QTest::newRow("the sea off Ostia") << 41.7000 << 12.2000 << QString();
        QTest::newRow("Paris") << 48.8566 << 2.3522 << QString();
        QTest::newRow("not a coordinate") << 95.0 << 12.0 << QString();
    }
    void contenente() {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(QString, comune);
        const auto p = ComuniSpediti().Contenente({lat, lon});
        // No comune becomes an empty text, so the points abroad, at sea or out of range use the
        // same comparison as the others.
        QCOMPARE(p ? Nome(p->comune) : QString(), comune);
    }

    // Inland, every point has its comune: a line sampled every 5 m finds no
    // gap, though two neighbours' borders are simplified each on its own
    // (the gaps between them go to the nearer comune).
    void nessunVuotoAllInterno_data() {
        QTest::addColumn<double>("lat0");
        QTest::addColumn<double>("lon0");
        QTest::addColumn<double>("lat1");
        QTest::addColumn<double>("lon1");
        QTest::newRow("Firenze to Siena") << 43.77 << 11.25 << 43.32 << 11.33;
        QTest::newRow("Milano to Bergamo") << 45.46 << 9.19 << 45.70 << 9.67;
        QTest::newRow("Roma to Tivoli") << 41.90 << 12.50 << 41.96 << 12.80;
        QTest::newRow("Potenza to Matera") << 40.64 << 15.80 << 40.67 << 16.60;
    }
    void nessunVuotoAllInterno() {
        QFETCH(double, lat0);
        QFETCH(double, lon0);
        QFETCH(double, lat1);
        QFETCH(double, lon1);
        // Length of the segment on a flat approximation: 111,195 m per degree, with longitude
        // shrunk by the cosine of the starting latitude. It only sets the number of samples, so
        // the small error does no harm. Firenze to Siena comes to about 50.4 km, or some 10,090
        // steps.
        const double metri = std::hypot((lat1 - lat0) * 111195.0,
                                        (lon1 - lon0) * 111195.0 * std::cos(lat0 * 3.14159265358979 / 180.0));
        const int passi = int(metri / 5.0);
        int margine = 0;
        // Both ends are included, hence passi + 1 points. A row must span at least 5 m, because t
        // divides by passi.
        for (int i = 0; i <= passi; ++i) {
            const double t = double(i) / passi;
            const Ntc::Coordinate p{lat0 + t * (lat1 - lat0), lon0 + t * (lon1 - lon0)};
            const auto trovato = ComuniSpediti().Contenente(p);
            QVERIFY2(trovato.has_value(),
                     qPrintable(QString::number(p.latitudine, 'f', 7) + QLatin1Char(' ') +
                                QString::number(p.longitudine, 'f', 7)));
            // Counts the points that were assigned through a gap between outlines. The number is
            // only reported; the test sets no limit on it.
            margine += trovato->sulMargine;
        }
        qInfo("%d points, %d in a gap between two outlines", passi + 1, margine);
    }

    // The neighbours for a map: the comuni whose parts' boxes meet a
    // rectangle, checked against every part's box one by one.
    void nelRiquadro_data() {
        QTest::addColumn<double>("lat0");
        QTest::addColumn<double>("lon0");
        QTest::addColumn<double>("lat1");
        QTest::addColumn<double>("lon1");
        QTest::newRow("around L'Aquila") << 42.30 << 13.30 << 42.40 << 13.50;
        QTest::newRow("across cells, Gorgona and Capraia") << 43.0 << 9.7 << 43.5 << 10.0;
        QTest::newRow("open sea") << 39.9 << 11.4 << 40.1 << 11.6;
    }
    void nelRiquadro() {
        QFETCH(double, lat0);
        QFETCH(double, lon0);
        QFETCH(double, lat1);
        QFETCH(double, lon1);
        const Comuni::ArchivioComuni &a = ComuniSpediti();
        std::vector<std::size_t> attesi;
        for (const Comuni::Parte &p : a.parti()) {
            // Box limits are whole numbers of 1e-7 degrees, so 435000000 means 43.5. Boxes that
            // merely touch the rectangle count as meeting it. Checking only the last entry is
            // enough to avoid repeats because a comune's parts are consecutive.
            if (p.lonMax * 1e-7 >= lon0 && p.lonMin * 1e-7 <= lon1 && p.latMax * 1e-7 >= lat0 &&
                p.latMin * 1e-7 <= lat1 && (attesi.empty() || attesi.back() != p.comune)) {
                attesi.push_back(p.comune);
            }
        }
        // The order is compared too: NelRiquadro must give each comune once, in the order of the
        // parts.
        QCOMPARE(Nomi(a.NelRiquadro({lat0, lon0}, {lat1, lon1})), Nomi(attesi));
    }

    // A file that is not the data refuses the whole, naming the file.
    void fileGuasti_data() {
        QTest::addColumn<QString>("nome");
        // Zero and -1 are different cases: 0 writes an empty file, -1 writes none. A positive
        // value must be smaller than the real file, since truncating beyond the end changes
        // nothing.
        QTest::addColumn<int>("taglio"); // bytes kept; -1: the file left out
        QTest::newRow("table missing") << QString::fromLatin1(Comuni::NomeFileTabella) << -1;
        QTest::newRow("table cut") << QString::fromLatin1(Comuni::NomeFileTabella) << 100000;
        QTest::newRow("outlines missing") << QString::fromLatin1(Comuni::NomeFileContorni) << -1;
        QTest::newRow("outlines cut") << QString::fromLatin1(Comuni::NomeFileContorni) << 3000000;
        QTest::newRow("outlines empty") << QString::fromLatin1(Comuni::NomeFileContorni) << 0;
    }
    void fileGuasti() {
        QFETCH(QString, nome);
        QFETCH(int, taglio);
        QTemporaryDir cartella;
        // Both files are copied and only the one named by the row is damaged or left out, so the
        // error can be tied to that file.
        for (const char *f : {Comuni::NomeFileTabella, Comuni::NomeFileContorni}) {
            const QString n = QString::fromLatin1(f);
            if (n == nome && taglio < 0) {
                continue;
            }
            QFile sorgente(QStringLiteral(BRIVONA_COMUNI_DATI "/") + n);
            QVERIFY(sorgente.open(QIODevice::ReadOnly));
            QByteArray dati = sorgente.readAll();
            if (n == nome) {
                dati.truncate(taglio);
            }
            // Declared inside the loop so that its destructor flushes and closes the copy at the
            // end of each pass, before Carica reads the folder.
            QFile copia(cartella.filePath(n));
            QVERIFY(copia.open(QIODevice::WriteOnly));
            copia.write(dati);
        }
        const auto letto = Comuni::ArchivioComuni::Carica(cartella.path());
        // get_if gives null when the load succeeded, so the check that follows fails if damaged
        // data are accepted.
        const QString *errore = std::get_if<QString>(&letto);
        QVERIFY(errore != nullptr);
        QVERIFY2(errore->startsWith(QStringLiteral("I dati dei comuni in '")) && errore->contains(nome),
                 qPrintable(*errore));
    }
};

// Supplies a main without a GUI application, so no display is needed. The moc file is included
// after it because the Q_OBJECT class is defined in this source rather than in a header.
QTEST_GUILESS_MAIN(TestArchivioComuni)
#include "tst_archiviocomuni.moc"
