// brivona-spettro --genera as a user runs it: the histories written to a
// folder, read back by the records' check of the same tool (--verifica
// --tipo artificiali, a separate run over the files as written), the same
// bytes for the same seed, the refusals, and a band that cannot be reached.
#include "support/file.h"
#include "support/processo.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Brivona::Prove;

namespace {

// The child process keeps the test's own working directory, so output folders are passed as full
// paths of a QTemporaryDir, not as short names.
EsitoProcesso Esegui(const QStringList &argomenti) {
    QProcess processo;
    processo.setProcessEnvironment(AmbienteRegionale(QStringLiteral("C")));
    processo.start(QStringLiteral(BRIVONA_SPETTRO), argomenti);
    return Concluso(processo);
}

// Bare names, not paths: callers join them to a folder with filePath. The numbers in the names are
// zero-padded, so name order is also numeric order and the list can be compared as a whole.
QStringList File(const QString &cartella) {
    return QDir(cartella).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestGenera : public QObject {
    Q_OBJECT

private slots:
    // Each row is the target spectrum alone. The same arguments go to the generation and to the
    // later check, so both runs work against the same target.
    void insiemeCompatibile_data() {
        QTest::addColumn<QStringList>("bersaglio");
        QTest::newRow("L'Aquila SLV soil B") << QStringList{"--sito", "42.3499,13.3995", "-s", "B"};
        QTest::newRow("zone 1 soil D") << QStringList{"-z", "1", "-s", "D"};
    }
    void insiemeCompatibile() {
        QFETCH(QStringList, bersaglio);
        QTemporaryDir cartella;
        const EsitoProcesso generato =
            Esegui(bersaglio + QStringList{"--genera", "7", "-o", cartella.path()});
        QVERIFY2(generato.codice == 0, generato.err.constData());
        QVERIFY(generato.out.contains("Esito: Compatibile"));
        // No --seme is passed, so the seed printed here is the tool's default; changing that
        // default breaks this line.
        QVERIFY(generato.out.contains("Generazione: seme 20180117"));
        QStringList attesi;
        for (int k = 1; k <= 7; ++k) {
            // Width 2 with zero fill: k = 1 gives accelerogramma-01.txt.
            attesi << QStringLiteral("accelerogramma-%1.txt").arg(k, 2, 10, QLatin1Char('0'));
        }
        // Comparing the whole list also proves that nothing else was written to the folder.
        QCOMPARE(File(cartella.path()), attesi);
        // Each file: its header, then "t a" at 0,005 s over 25 s, zero at
        // both ends.
        const QList<QByteArray> righe = LeggiFile(cartella.filePath(attesi.first())).split('\n');
        int dati = 0;
        QByteArray ultima;
        for (const QByteArray &r : righe) {
            if (r.startsWith('#') || r.isEmpty()) {
                continue;
            }
            // The first sample is compared as text, so a zero printed as "0.000" would fail.
            if (dati == 0) {
                QCOMPARE(r, QByteArray("0 0"));
            }
            // Overwritten at each data line, so after the loop it holds the last one; the empty
            // piece that split leaves after the final newline has been skipped above.
            ultima = r;
            ++dati;
        }
        // 25 s / 0.005 s = 5000 steps, hence 5001 samples with both ends.
        QCOMPARE(dati, 5001);
        QVERIFY(ultima.startsWith("25 "));
        // The closing value may carry rounding residue, so it gets a tolerance where the first
        // sample has to match exactly.
        QVERIFY(std::fabs(ultima.split(' ').at(1).toDouble()) < 1e-9);
        // The check of the files as written, by the records' reader.
        QStringList verifica = bersaglio + QStringList{"--verifica"};
        for (const QString &f : attesi) {
            verifica << cartella.filePath(f);
        }
        verifica << "--tipo"
                 << "artificiali"
                 << "--intervallo"
                 << "0.15,2"
                 << "--unita-registrazioni"
                 << "g";
        const EsitoProcesso controllo = Esegui(verifica);
        // Exit 0 means the set passed. The check reports on standard output, so the end of that
        // text is what explains a failure.
        QVERIFY2(controllo.codice == 0, controllo.out.right(600).constData());
    }

    // Two runs with the default seed must agree byte for byte, and a third with seed 42 must
    // differ in each file, which shows that the seed really reaches the histories.
    void stessoSeme() {
        QTemporaryDir uno, due, altro;
        const QStringList sito{"--sito", "42.3499,13.3995", "-s", "B", "--genera", "3"};
        QCOMPARE(Esegui(sito + QStringList{"-o", uno.path()}).codice, 0);
        QCOMPARE(Esegui(sito + QStringList{"-o", due.path()}).codice, 0);
        QCOMPARE(Esegui(sito + QStringList{"--seme", "42", "-o", altro.path()}).codice, 0);
        for (const QString &f : File(uno.path())) {
            QCOMPARE(LeggiFile(due.filePath(f)), LeggiFile(uno.filePath(f)));
            QVERIFY(LeggiFile(altro.filePath(f)) != LeggiFile(uno.filePath(f)));
        }
    }

    // Each history within +-0,1 % cannot be reached: exit 3, and the files
    // say so.
    void bandaIrraggiungibile() {
        QTemporaryDir cartella;
        const EsitoProcesso esito = Esegui({"--sito", "42.3499,13.3995", "-s", "B", "--genera", "3",
                                            "--banda", "0.1,0.1", "-o", cartella.path()});
        // Unlike a refusal, which exits with 2 and leaves the folder empty, a missed band exits
        // with 3 and the histories are still written.
        QCOMPARE(esito.codice, 3);
        QVERIFY(esito.out.contains("del riferimento: no"));
        // The file is read as bytes, so the accented letter is spelled as its two UTF-8 bytes.
        QVERIFY(LeggiFile(cartella.filePath(QStringLiteral("accelerogramma-01.txt")))
                    .contains("NON \xc3\xa8 nella banda chiesta"));
    }

    void rifiuti_data() {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QByteArray>("messaggio");
        QTest::newRow("geotechnical work")
            << QStringList{"--genera", "7", "--opera-geotecnica"}
            << QByteArray(
                   "Le storie artificiali non sono ammesse per l'analisi dinamica delle opere geotecniche");
        // x.txt is never created, so the options have to be judged before the records are read for
        // this message to appear.
        QTest::newRow("geotechnical check")
            << QStringList{"--verifica",        "x.txt", "--tipo", "artificiali", "--periodo-struttura", "1",
                           "--opera-geotecnica"}
            << QByteArray(
                   "Le storie artificiali non sono ammesse per l'analisi dinamica delle opere geotecniche");
        // One below the smallest number accepted, 3.
        QTest::newRow("two histories") << QStringList{"--genera", "2"} << QByteArray("un intero da 3 a 100");
        QTest::newRow("short stationary part")
            << QStringList{"--genera", "7", "--stazionaria", "8"} << QByteArray("di almeno 10 s");
        QTest::newRow("seed") << QStringList{"--genera", "7", "--seme", "-1"} << QByteArray("Il seme");
        QTest::newRow("kind") << QStringList{"--genera", "7", "--tipo", "naturali"}
                              << QByteArray("non si usa con --genera");
        QTest::newRow("seed without --genera")
            << QStringList{"--verifica",          "x.txt", "--tipo", "naturali",
                           "--periodo-struttura", "1",     "--seme", "3"}
            << QByteArray("si usa solo con --genera");
    }
    // A valid output folder is added to each row, so the refusal can come from the row's own
    // arguments and not from a missing -o. The folder must still be empty afterwards.
    void rifiuti() {
        QFETCH(QStringList, argomenti);
        QFETCH(QByteArray, messaggio);
        QTemporaryDir cartella;
        const EsitoProcesso esito = Esegui(argomenti + QStringList{"-o", cartella.path()});
        QCOMPARE(esito.codice, 2);
        QVERIFY2(esito.err.contains(messaggio), esito.err.constData());
        QVERIFY(File(cartella.path()).isEmpty());
    }

    // The number of histories is valid here, so the missing folder is the one thing left to
    // refuse.
    void senzaCartella() {
        const EsitoProcesso esito = Esegui({"--genera", "7"});
        QCOMPARE(esito.codice, 2);
        QVERIFY(esito.err.contains("-o CARTELLA"));
    }
};

// A main with no GUI application, so the test needs no display. The .moc is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestGenera)
#include "tst_genera.moc"
