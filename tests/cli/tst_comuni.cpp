// brivona-spettro with the comuni, run as a process: --comune, --comuni,
// --elenco-comuni, the comune's part of --parametri, the island group found
// for typed coordinates and --isole as its check, and the refusals.
#include "support/file.h"
#include "support/processo.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace Brivona::Prove;

namespace {

// LC_ALL alone sets the regional settings; the data are the build tree's
// unless datiComuni names a folder.
EsitoProcesso Esegui(const QStringList &argomenti, const QString &datiComuni = QString()) {
    // Each call runs a fresh process, so no state passes from one test to the next. Both data
    // variables are removed first, because a value left in the developer's shell would send the
    // program to other data and change the figures compared below.
    QProcessEnvironment ambiente = AmbienteRegionale(QStringLiteral("C"));
    ambiente.remove(QStringLiteral("BRIVONA_NTC_DATI"));
    ambiente.remove(QStringLiteral("BRIVONA_COMUNI_DATI"));
    // An empty datiComuni means "leave the variable unset", so a test cannot use this parameter to
    // try the variable set to an empty value.
    if (!datiComuni.isEmpty()) {
        ambiente.insert(QStringLiteral("BRIVONA_COMUNI_DATI"), datiComuni);
    }
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    // BRIVONA_SPETTRO has to expand to a string literal, the only thing QStringLiteral takes. The
    // arguments go as a list, with no shell between, so "L'Aquila", "Petralia Sottana" and "
    // WGS84" each arrive as one argument with apostrophe and spaces intact.
    processo.start(QStringLiteral(BRIVONA_SPETTRO), argomenti);
    return Concluso(processo);
}

// Compared byte for byte, final newline included: rifiuti() appends it to the messages whose row
// asks for it.
const QByteArray Suggerimento = "Usare 'brivona-spettro --help' per ulteriori informazioni.\n";

// The value of the spectrum file's line at period T (the second column).
double Ordinata(const QByteArray &file, const QByteArray &periodo) {
    // simplified() drops the '\r' at the end of a line and folds tabs and runs of spaces, so the
    // split gives clean fields whatever the column padding. The period is matched as text, not as
    // a number: "0.2" finds a row written 0.2 but not one written 0.20. Lines without exactly two
    // fields are passed over, and the first match wins.
    for (const QByteArray &riga : file.split('\n')) {
        const QList<QByteArray> campi = riga.simplified().split(' ');
        if (campi.size() == 2 && campi[0] == periodo) {
            return campi[1].toDouble();
        }
    }
    // A missing row must fail the test. NaN does that in the callers' checks, since abs(NaN -
    // 0.3007) <= 0.0015 is false, while a 0 could pass for a real ordinate.
    return std::nan("");
}

// The title line names the site, so it differs between two runs that share a curve. Without any
// newline indexOf gives -1, mid starts at 0 and the whole text comes back.
QByteArray SenzaPrimaRiga(const QByteArray &file) {
    return file.mid(file.indexOf('\n') + 1);
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row. The tests share no members and can run
// singly or in any order.
class TestComuni : public QObject {
    Q_OBJECT

private slots:
    // The acceptance case: the spectrum at L'Aquila's reference point, said
    // in the first line and on standard error, with the published check's
    // figures (Sd(0) 0,3007, plateau 0,4738 at 42,3499 13,3995, some 70 m
    // away) and the same curve as the point typed as coordinates.
    void aquila() {
        const EsitoProcesso e = Esegui({"--comune", "L'Aquila", "-s", "B"});
        QCOMPARE(e.codice, 0);
        // The title ends in CR LF, so the text before the first '\r' is the title alone. It gives
        // the point to five decimals, the warning below to six.
        QCOMPARE(
            e.out.left(e.out.indexOf('\r')),
            QByteArray("L'Aquila (AQ) - NTC 2018 SLV Sd di progetto orizzontale - lat 42.35055 lon 13.39954 "
                       "WGS84 - suolo B T1 - VN 50 classe II - q 1.5"));
        // The whole of standard error is compared, so one more warning fails the test. Accented
        // letters are written as UTF-8 bytes in hex escapes; an escape takes in every hex digit
        // after it, so a letter from a to f directly behind one needs the literal split there.
        QCOMPARE(e.err,
                 QByteArray("brivona-spettro: avviso: L'Aquila (AQ): codice ISTAT 066049: il sito \xc3\xa8 "
                            "il punto di riferimento del comune, sede comunale (GeoNames), lat 42.350550 "
                            "lon 13.399540 (WGS84).\n"));
        // The tolerance leaves room for the small distance between the two points: 0.2992 to
        // 0.3022 passes here, about 0.5 % either way.
        QVERIFY(std::abs(Ordinata(e.out, "0") - 0.3007) <= 0.0015);
        QVERIFY(std::abs(Ordinata(e.out, "0.2") - 0.4738) <= 0.0015);
        const EsitoProcesso coordinate = Esegui({"--sito", "42.35055,13.39954", "-s", "B"});
        QCOMPARE(coordinate.codice, 0);
        // The typed point equals the comune's to the last decimal, so the curves must agree byte
        // for byte, with no tolerance.
        QCOMPARE(SenzaPrimaRiga(e.out), SenzaPrimaRiga(coordinate.out));
        // The datum the point already has may be named, in any case.
        QCOMPARE(Esegui({"--comune", "L'Aquila", "-s", "B", "--datum", " WGS84"}).out, e.out);
    }

    // Cagliari needs no --isole: group 1 of Tabella 2 (ag 0,050 g at 475
    // years, soil A: Sd(0) = ag).
    void cagliari() {
        const EsitoProcesso e = Esegui({"--comune", "Cagliari"});
        QCOMPARE(e.codice, 0);
        QVERIFY(e.out.startsWith("Cagliari (CA) - NTC 2018 SLV Sd di progetto orizzontale - lat 39.23054 lon "
                                 "9.11917 WGS84 (Tabella 2, gruppo 1) - "));
        // No -s is given and the default soil is A, so the ordinate at 0 is ag itself; 0.0495 to
        // 0.0505 passes.
        QVERIFY(std::abs(Ordinata(e.out, "0") - 0.050) <= 0.0005);
        QVERIFY(
            e.err.contains("avviso: Cagliari (CA): Il sito \xc3\xa8 nel comune di Cagliari (CA), su un'isola "
                           "del gruppo 1 della Tabella 2: si usano i valori del gruppo.\n"));
        // The group was found from the comune, so the warning must not speak of one chosen
        // ("scelto") by the user.
        QVERIFY(!e.err.contains("scelto"));
    }

    // Typed coordinates find their island too; --isole is a check.
    void isoleDaCoordinate_data() {
        QTest::addColumn<QStringList>("argomenti");
        // The exit code also decides how titolo is read: with 0 it is the end of the title line,
        // with 2 the whole of standard error.
        QTest::addColumn<int>("codice");
        QTest::addColumn<QByteArray>("titolo"); // the end of line 1, or the refusal
        QTest::newRow("Portoferraio")
            << QStringList{"--sito", "42.813,10.314"} << 0
            << QByteArray("WGS84 (Tabella 2, gruppo 1) - suolo A T1 - VN 50 classe II - "
                          "q 1.5");
        QTest::newRow("Portoferraio, the same group")
            << QStringList{"--sito", "42.813,10.314", "--isole", "1"} << 0
            << QByteArray("WGS84 (Tabella 2, gruppo 1) - suolo A T1 - VN "
                          "50 classe II - q 1.5");
        // A group that disagrees with the one found is refused; it does not override it.
        QTest::newRow("Portoferraio, another group")
            << QStringList{"--sito", "42.813,10.314", "--isole", "2"} << 2
            << QByteArray(
                   "brivona-spettro: Il sito \xc3\xa8 nel comune di Portoferraio (LI), su un'isola del "
                   "gruppo 1 della Tabella 2, non del gruppo 2.\n");
        // The title keeps the datum the point was typed in.
        QTest::newRow("Alicudi, in ED50")
            << QStringList{"--sito", "38.5420,14.3550", "--datum", "ed50"} << 0
            << QByteArray("ED50 (Tabella 2, gruppo 4) - suolo A T1 - VN 50 classe II "
                          "- q 1.5");
        QTest::newRow("Roma, a group")
            << QStringList{"--sito", "41.8931,12.4828", "--isole", "1"} << 2
            << QByteArray("brivona-spettro: Il sito \xc3\xa8 nel comune di Roma (RM), che "
                          "non \xc3\xa8 un'isola della Tabella 2: il gruppo di isole 1 "
                          "non si applica.\n");
        // The refusal is about the site and not the group: giving --isole does not make a point at
        // sea acceptable. The distance has a decimal comma even though the run's locale is C.
        QTest::newRow("Tyrrhenian sea, a group")
            << QStringList{"--sito", "40,11.5", "--isole", "1"} << 2
            << QByteArray(
                   "brivona-spettro: Il sito non \xc3\xa8 in territorio italiano n\xc3\xa9 nel reticolo di "
                   "riferimento (Allegato B, Tabella 1): il comune pi\xc3\xb9 vicino \xc3\xa8 Baunei (NU), a "
                   "150,5 km.\n");
        QTest::newRow("Paris")
            << QStringList{"--sito", "48.8566,2.3522"} << 2
            << QByteArray("brivona-spettro: Il sito non \xc3\xa8 in territorio italiano n\xc3\xa9 "
                          "nel reticolo di riferimento (Allegato B, Tabella 1): il comune "
                          "pi\xc3\xb9 vicino \xc3\xa8 Courmayeur (AO), a 468,6 km.\n");
    }
    void isoleDaCoordinate() {
        QFETCH(QStringList, argomenti);
        QFETCH(int, codice);
        QFETCH(QByteArray, titolo);
        const EsitoProcesso e = Esegui(argomenti);
        QCOMPARE(e.codice, codice);
        if (codice == 0) {
            // Only the end is compared, because the title begins with parts that vary with the
            // site. On failure the first 200 bytes are shown.
            QVERIFY2(e.out.left(e.out.indexOf('\r')).endsWith(titolo), e.out.left(200).constData());
            QVERIFY(!e.err.contains("scelto"));
        } else {
            // A refusal leaves standard output empty, so a redirected file never holds part of a
            // spectrum.
            QCOMPARE(e.err, titolo);
            QVERIFY(e.out.isEmpty());
        }
    }

    // Refused: the name that fits several comuni (with the list), the one
    // that fits none, the combinations that make no sense.
    void rifiuti_data() {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QByteArray>("messaggio");
        // True for options that are wrong in themselves or together, which get the --help hint;
        // false when the options are fine and only the name fails to settle on one comune.
        QTest::addColumn<bool>("suggerimento");
        // The candidates follow the message, one per line, as name, tab and code. The last has no
        // newline here because rifiuti() adds it.
        QTest::newRow("Castro") << QStringList{"--comune", "Castro"}
                                << QByteArray(
                                       "'Castro' corrisponde a 2 comuni; indicare la provincia, \"Nome "
                                       "(PR)\", o il codice ISTAT:\n  Castro (BG)\t016065\n  Castro "
                                       "(LE)\t075096")
                                << false;
        QTest::newRow("none") << QStringList{"--comune", "Xyzzy"}
                              << QByteArray("nessun comune corrisponde a 'Xyzzy'.") << false;
        QTest::newRow("with --sito") << QStringList{"--comune", "Roma", "--sito", "42,13"}
                                     << QByteArray(
                                            "--sito, --siti, --comune e --comuni si escludono a vicenda")
                                     << true;
        // The counterpart of the check in aquila(), where naming WGS84 is accepted.
        QTest::newRow("with ED50") << QStringList{"--comune", "Roma", "--datum", "ed50"}
                                   << QByteArray(
                                          "--datum non si usa con --comune o --comuni (il punto del comune "
                                          "\xc3\xa8 in WGS84)")
                                   << true;
        QTest::newRow("list with a soil") << QStringList{"--elenco-comuni", "Roma", "-s", "B"}
                                          << QByteArray("--elenco-comuni non si usa con altre opzioni (solo "
                                                        "--locale)")
                                          << true;
        // "--com" begins both --comune and --comuni, so the abbreviation is refused; "--ele" in
        // elenco() has a single completion and works.
        QTest::newRow("--com") << QStringList{"--com", "Roma"}
                               << QByteArray("l'opzione '--com' \xc3\xa8 ambigua") << true;
    }
    void rifiuti() {
        QFETCH(QStringList, argomenti);
        QFETCH(QByteArray, messaggio);
        QFETCH(bool, suggerimento);
        const EsitoProcesso e = Esegui(argomenti);
        QCOMPARE(e.codice, 2);
        // For "none" this gives the prefix, the message and a newline; for "--com" the hint
        // follows as a second line.
        QCOMPARE(e.err,
                 "brivona-spettro: " + messaggio + '\n' + (suggerimento ? Suggerimento : QByteArray()));
        QVERIFY(e.out.isEmpty());
    }

    // For scripts: the matches as TSV, and --ele as its prefix.
    void elenco() {
        const EsitoProcesso e = Esegui({"--elenco-comuni", "aquila"});
        QCOMPARE(e.codice, 0);
        QCOMPARE(e.err, QByteArray());
        // "aquila" is found inside a name and in any case, hence L'Aquila and Montaquila. Lines
        // end in a bare LF, unlike the spectrum's title, and a comune with no island group still
        // has its last tab, so each row keeps eight columns.
        QCOMPARE(e.out,
                 QByteArray("codice\tnome\tprovincia\tregione\tlat\tlon\tpunto\tgruppo_isole\n"
                            "008003\tAquila d'Arroscia\tIM\tLiguria\t44.089476\t8.012005\tpunto interno del "
                            "territorio\t\n"
                            "066049\tL'Aquila\tAQ\tAbruzzo\t42.350550\t13.399540\tsede comunale "
                            "(GeoNames)\t\n"
                            "094028\tMontaquila\tIS\tMolise\t41.565020\t14.113330\tsede comunale "
                            "(GeoNames)\t\n"));
        // The locale must not touch the list: coordinates keep the decimal point under it_IT, so
        // scripts can parse them.
        QCOMPARE(Esegui({"--ele", "aquila", "--locale", "it_IT"}).out, e.out);
        // An ISTAT code works as the search text too, and an island fills the last column.
        const EsitoProcesso isola = Esegui({"--elenco-comuni", "083041"});
        QVERIFY(isola.out.endsWith("\tsede comunale (GeoNames)\t5\n"));
        // No match gives the header alone, where --comune with the same name is refused.
        QCOMPARE(Esegui({"--elenco-comuni", "xyzzy"}).out,
                 QByteArray("codice\tnome\tprovincia\tregione\tlat\tlon\tpunto\tgruppo_isole\n"));
    }

    // --parametri: the report gets the comune, the point, the spread and
    // the sources.
    void parametri() {
        const EsitoProcesso e = Esegui({"--comune", "Petralia Sottana", "--parametri"});
        QCOMPARE(e.codice, 0);
        // The comune's section is cut out from its heading to the end of the report, so the
        // endsWith below also proves that nothing comes after the sources.
        const QByteArray comune = e.out.mid(e.out.indexOf("\nComune\n------\n"));
        QVERIFY2(comune.startsWith(
                     "\nComune\n------\nComune: Petralia Sottana (PA), Sicilia\nCodice ISTAT: 082056, "
                     "codice catastale G511\nPunto del sito: sede comunale (GeoNames), lat 37.809190 "
                     "lon 14.092930 (WGS84)\nDispersione di ag sul territorio (SLV, TR 474.6 anni): "
                     "punto di riferimento, "),
                 comune.constData());
        // The spread's figures are left open; only the lines, and the remark for a spread above 5
        // %, are required.
        QVERIFY(comune.contains("\n  minimo: ag "));
        QVERIFY(comune.contains("\n  massimo: ag "));
        QVERIFY(comune.contains(" % (oltre il 5 %: ag varia sensibilmente sul territorio del comune)\n"));
        QVERIFY(
            comune.endsWith("Confini comunali: ISTAT, elaborazione openpolis (CC BY 4.0). Localit\xc3\xa0: "
                            "GeoNames (CC BY 4.0).\n"));
        // Typed coordinates on an island say where the group comes from.
        QVERIFY(Esegui({"--sito", "42.813,10.314", "--parametri"})
                    .out.endsWith(
                        "\nIsola\n-----\nIl sito \xc3\xa8 nel comune di Portoferraio (LI), su un'isola "
                        "del gruppo 1 della Tabella 2: si usano i valori del gruppo. Il gruppo viene dalla "
                        "parte del contorno comunale che contiene il sito.\nConfini comunali: ISTAT, "
                        "elaborazione openpolis (CC BY 4.0). Localit\xc3\xa0: GeoNames (CC BY 4.0).\n"));
        // Typed coordinates elsewhere keep the report as it was.
        QVERIFY(!Esegui({"--sito", "37.80919,14.09293", "--parametri"}).out.contains("\nComune\n"));
    }

    // A list of comuni into a folder: files named by code and name; one
    // refused line leaves the folder empty.
    void elencoComuni() {
        QTemporaryDir cartella;
        const QString file = cartella.filePath(QStringLiteral("comuni.txt"));
        // The list tries what a line may be: a comment, an empty line, a plain name, a name with
        // its province but no brackets and stray spaces around it, and a bare code.
        QVERIFY(ScriviFile(file, "# prova\n\nL'Aquila\n  Castro LE \n021033\n"));
        const QString uscita = cartella.filePath(QStringLiteral("spettri"));
        // The folder has to exist before the run, since -o with --comuni refuses a path that is
        // not an existing folder.
        QVERIFY(QDir().mkdir(uscita));
        const EsitoProcesso e = Esegui({"--comuni", file, "-o", uscita, "--formato", "csv"});
        QCOMPARE(e.codice, 0);
        // Sorted by name as entryList returns them, which is code order and not the list's order.
        // The apostrophe in L'Aquila and the slash in Funes/Villnöß become underscores, while the
        // accented letters stay.
        QStringList attesi{"021033-Funes_Villnöß.csv", "066049-L_Aquila.csv", "075096-Castro.csv"};
        QCOMPARE(QDir(uscita).entryList(QDir::Files, QDir::Name), attesi);
        QVERIFY(e.err.contains("avviso: Castro (LE): codice ISTAT 075096: "));

        // Without -o the spectra go to standard output one after the other, in the list's order,
        // each under a "#" line that keeps the name as it is, slash included.
        const EsitoProcesso standard = Esegui({"--comuni", file, "-n", "1", "--tabella"});
        QCOMPARE(standard.codice, 0);
        QVERIFY(standard.out.startsWith("# 066049 L'Aquila (AQ)\n"));
        QVERIFY(standard.out.contains("\n# 021033 Funes/Villn\xc3\xb6\xc3\x9f (BZ)\n"));

        const QString rifiutato = cartella.filePath(QStringLiteral("rifiutato.txt"));
        // The good line comes first on purpose: if spectra were written while the list is being
        // read, Roma's file would already be in the folder when Samone is refused.
        QVERIFY(ScriviFile(rifiutato, "Roma\nSamone\n"));
        const QString vuota = cartella.filePath(QStringLiteral("vuota"));
        QVERIFY(QDir().mkdir(vuota));
        const EsitoProcesso r = Esegui({"--comuni", rifiutato, "-o", vuota});
        QCOMPARE(r.codice, 2);
        QVERIFY2(r.err.startsWith("brivona-spettro: riga 2 di '" + rifiutato.toUtf8() +
                                  "': 'Samone' corrisponde a 2 comuni"),
                 r.err.constData());
        QCOMPARE(QDir(vuota).entryList(QDir::Files), QStringList());
        // The path lies in an existing folder but does not exist itself; it is refused, not
        // created.
        const EsitoProcesso nonCartella =
            Esegui({"--comuni", file, "-o", cartella.filePath(QStringLiteral("f.txt"))});
        QCOMPARE(nonCartella.codice, 2);
        QCOMPARE(nonCartella.err, "brivona-spettro: con --comuni, -o deve essere una cartella esistente: '" +
                                      cartella.filePath(QStringLiteral("f.txt")).toUtf8() + "'\n");
    }

    void datiMancanti() {
        QTemporaryDir vuota;
        // The variable names an empty folder. The message lists that folder alone, so a set
        // variable replaces the other places searched and does not add to them.
        const EsitoProcesso e = Esegui({"--comune", "Roma"}, vuota.path());
        // Missing data gives 1, while the refusals of what the user typed give 2.
        QCOMPARE(e.codice, 1);
        QCOMPARE(e.err, "brivona-spettro: I dati dei comuni (comuni.tsv) non si trovano in nessuna delle "
                        "cartelle: " +
                            vuota.path().toUtf8() + ".\n");
        QVERIFY(e.out.isEmpty());
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc file is included
// after it because the class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestComuni)
#include "tst_comuni.moc"
