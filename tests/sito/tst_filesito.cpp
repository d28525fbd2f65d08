// The saved site's file: every input back bit for bit through a real file,
// the whole text as written, and each refusal with the line it names.
#include "sito/coordinate.h"
#include "sito/filesito.h"
#include "support/file.h"
#include "support/regionalifissate.h"

#include <QTemporaryDir>
#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>

using namespace Brivona;
using Brivona::Prove::LeggiFile;
using Brivona::Prove::RegionaliFissate;
using Brivona::Prove::ScriviFile;

// A site's inputs go to text, to a real file and back, and damaged texts must be refused with the
// right line and message. Nearly all of it starts from Aquila(): TestoFileSito writes it, ConRiga
// spoils one line of that text, and LeggiTestoFileSito or LeggiFileSito reads the result. The line
// numbers in the refusals therefore rest on the order in which the keys are written, which
// testoScritto pins down. DatiDelSito then turns the saved texts into the inputs of the
// computation. The metatype lets a whole SitoSalvato be a table column.
Q_DECLARE_METATYPE(Brivona::SitoSalvato)

namespace {

// Every double in the value as its bits, so that a comparison is exact
// whatever == of doubles says about -0 and NaN.
QList<std::uint64_t> Bit(const SitoSalvato &s) {
    QList<std::uint64_t> bit;
    // The doubles are listed by hand: one that is added to SitoSalvato and not here would be
    // compared by == alone. The coordinates are absent because they are kept as text, just as
    // typed.
    for (double v : {s.VN, s.smorzamento, s.q, s.qSLD, s.qVerticale, s.periodo}) {
        bit << std::bit_cast<std::uint64_t>(v);
    }
    return bit;
}

// The name holds "=", guillemets and an apostrophe, so each use of this site also checks that a
// value may contain the sign that ends the key, and characters beyond ASCII. Both coordinates use
// a decimal comma. Fields not set here keep their defaults.
SitoSalvato Aquila() {
    SitoSalvato s;
    s.nome = QStringLiteral("Scuola «Mazzini» = ala nord, L'Aquila");
    s.latitudine = QStringLiteral("42°20'59,64\" N");
    s.longitudine = QStringLiteral("13,3995");
    s.suolo = Ntc::CategoriaSuolo::B;
    return s;
}

// The text of the L'Aquila site with one line replaced (1-based), or
// removed when the text is null.
QByteArray ConRiga(int riga, const QByteArray &testo) {
    // The text ends with a newline, so the split gives 21 lines and one empty piece, and the join
    // puts the final newline back. The line number must be from 1 to 21.
    QList<QByteArray> righe = TestoFileSito(Aquila()).split('\n');
    // A null array asks for removal; an empty but non-null one would leave a blank line instead.
    // After a removal the later lines move up by one.
    if (testo.isNull()) {
        righe.removeAt(riga - 1);
    } else {
        righe[riga - 1] = testo;
    }
    return righe.join('\n');
}

} // namespace

// Slots ending in _data fill the table for the slot of the same name, which then runs once for
// each row; the remaining slots run once.
class TestFileSito : public QObject {
    Q_OBJECT
private slots:
    // The whole file as written: the version first, then every key, numbers
    // with "." whatever the regional settings.
    void testoScritto() {
        // Italian settings write numbers with a comma, so a writer that followed the locale would
        // give "q = 3,9" and fail.
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        SitoSalvato s = Aquila();
        s.q = 3.9;
        s.VRMinimo35 = true;
        s.gruppoIsole = 3;
        // The four flags are in the order SLO, SLD, SLV, SLC, so this choice is written as "SLD
        // SLV".
        s.statiGrafico = {false, true, true, false};
        s.elastico = true;
        // The sum is not the double nearest to 0.3, so writing 0.3 would lose a bit; 17
        // significant digits are needed to bring it back.
        s.periodo = 0.1 + 0.2; // 0.30000000000000004, not 0.3
        QCOMPARE(TestoFileSito(s), QByteArray("versione = 1\n"
                                              "nome = Scuola «Mazzini» = ala nord, L'Aquila\n"
                                              "latitudine = 42°20'59,64\" N\n"
                                              "longitudine = 13,3995\n"
                                              "datum = WGS84\n"
                                              "isole = 3\n"
                                              "vn = 50\n"
                                              "classe = II\n"
                                              "vr-minimo-35 = sì\n"
                                              "suolo = B\n"
                                              "topografia = T1\n"
                                              "smorzamento = 5\n"
                                              "q = 3.9\n"
                                              "q-sld = 1.5\n"
                                              "q-verticale = 1.5\n"
                                              "intervalli = 20\n"
                                              "stati-grafico = SLD SLV\n"
                                              "stato-tabella = SLV\n"
                                              "componente = orizzontale\n"
                                              "spettro = elastico\n"
                                              "periodo = 0.30000000000000004\n"));
    }

    // Written through the atomic writer into a real file and read back:
    // every input equal, every double bit for bit, in any locale.
    void andataERitorno_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<SitoSalvato>("sito");
        QTest::newRow("defaults, it_IT") << "it_IT" << Aquila();
        // Values chosen to break a careless writer or reader: outer blanks and "#" within the
        // name, numbers that need all their digits, and limits that must still be accepted.
        SitoSalvato strano = Aquila();
        strano.nome = QStringLiteral("  spazi ai lati, # e = nel nome  ");
        strano.latitudine = QStringLiteral("44 11 8.5");
        strano.longitudine = QStringLiteral("O 8°"); // west, with the Italian letter
        strano.datum = Ntc::Datum::ED50;
        strano.VN = 1.0 / 3.0;
        strano.classe = Ntc::ClasseUso::IV;
        strano.VRMinimo35 = true;
        strano.suolo = Ntc::CategoriaSuolo::E;
        strano.topografia = Ntc::Topografia::T4;
        strano.smorzamento = 0.1 + 0.2;
        // Tiny, but greater than zero, and so a valid factor; "q = 0" is refused further down. The
        // next line is the largest finite double, which must neither overflow nor lose digits.
        strano.q = 1e-300;
        strano.qSLD = 1.7976931348623157e308;
        // One step above the default 1.5: a writer with fewer digits would bring back 1.5 itself.
        strano.qVerticale = std::nextafter(1.5, 2.0);
        // The largest number of intervals accepted; 32764 is a row of the refusals.
        strano.intervalli = 32763;
        // No state on the graph leaves the value empty after "=", and the reader must take that as
        // an empty choice and not as a missing key.
        strano.statiGrafico = {false, false, false, false};
        strano.statoTabella = Ntc::StatoLimite::SLO;
        strano.componente = Componente::Verticale;
        strano.elastico = true;
        strano.periodo = 4.0;
        QTest::newRow("every input off its default, en_US") << "en_US" << strano;
        // German settings use the comma for decimals and the point for grouping, so a reader that
        // followed them could misread "0.30000000000000004".
        QTest::newRow("every input off its default, de_DE") << "de_DE" << strano;
        SitoSalvato vuoto = Aquila();
        // An empty name is a value, not an omission. Zero is the lower limit of both the period
        // and the damping and is accepted, whereas VN and the factors must be greater than zero.
        vuoto.nome.clear();
        vuoto.periodo = 0.0;
        vuoto.smorzamento = 0.0;
        QTest::newRow("empty name, zeros") << "C" << vuoto;
    }
    void andataERitorno() {
        QFETCH(QString, locale);
        QFETCH(SitoSalvato, sito);
        RegionaliFissate regionali(locale);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString percorso = cartella.filePath(QStringLiteral("Scuola Mazzini.sito"));
        const EsitoScrittura esito = ScriviFileSito(percorso, sito);
        QVERIFY2(esito.ok(), qPrintable(TestoErrore(esito)));
        // The bytes on disk must be those of TestoFileSito, so no line ending is translated and no
        // byte order mark is added on the way.
        QCOMPARE(LeggiFile(percorso), TestoFileSito(sito));
        const auto letto = LeggiFileSito(percorso, FonteRegionale::Correnti());
        // The message is picked by the same condition, so error() is not called on a result that
        // holds a value.
        QVERIFY2(letto.ok(), letto.ok() ? "" : qPrintable(letto.error().messaggio));
        // Equality covers the fields that are not doubles; the next line compares the listed
        // doubles bit by bit.
        QVERIFY(letto.value() == sito);
        QCOMPARE(Bit(letto.value()), Bit(sito));
        // Written again, the same bytes.
        QCOMPARE(TestoFileSito(letto.value()), TestoFileSito(sito));
    }

    // What a user's editor may do to a good file: CR LF, a byte order mark,
    // comments and blank lines, keys in another order, blanks around "=".
    void fileRitoccato() {
        QByteArray testo = TestoFileSito(Aquila());
        QList<QByteArray> righe = testo.split('\n');
        // Drops the empty piece after the final newline, which would otherwise end up among the
        // keys when the lines are reversed.
        righe.removeLast();
        // The reversal starts at the second line because the version has to stay first; the other
        // keys may come in any order.
        std::reverse(righe.begin() + 1, righe.end());
        righe.insert(1, "# copiato dalla relazione");
        righe.insert(2, "");
        // After the reversal the period, written last, follows the version, and the two insertions
        // push it to index 3. The value 1 is the default, so the site read must still equal
        // Aquila().
        righe[3] = "periodo=1";
        // The mark EF BB BF comes before the version line and must not be taken as part of its
        // key.
        QByteArray ritoccato = "\xEF\xBB\xBF" + righe.join("\r\n") + "\r\n";
        const auto letto = LeggiTestoFileSito(ritoccato, FonteRegionale::Correnti());
        QVERIFY2(letto.ok(), letto.ok() ? "" : qPrintable(letto.error()));
        QVERIFY(letto.value() == Aquila());
    }

    // Each refusal names its line and says what is wrong.
    void rifiuti_data() {
        // Apart from the first three rows' concern with the version, a row spoils one line of a
        // good text, so the message must name that line, repeat what was written where a value is
        // wrong, and say what is allowed.
        QTest::addColumn<QByteArray>("testo");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("no version line")
            << QByteArray("nome = x\n")
            << "Riga 1: manca la versione del formato: la prima riga di un file di sito è «versione = 1».";
        QTest::newRow("empty file")
            << QByteArray()
            << "Riga 1: manca la versione del formato: la prima riga di un file di sito è «versione = 1».";
        QTest::newRow("unknown version")
            << ConRiga(1, "versione = 2")
            << "Riga 1: versione «2» del formato sconosciuta: questo programma legge la versione 1.";
        QTest::newRow("missing key") << ConRiga(10, QByteArray())
                                     << "Riga 21: manca la chiave «suolo» (il file finisce alla riga 20).";
        QTest::newRow("unknown key") << ConRiga(5, "dataum = WGS84")
                                     << "Riga 5: chiave «dataum» sconosciuta.";
        QTest::newRow("repeated key")
            << ConRiga(20, "q = 2") << "Riga 20: chiave «q» ripetuta (già alla riga 13).";
        QTest::newRow("no equals sign")
            << ConRiga(7, "vn 50") << "Riga 7: manca «=» tra la chiave e il valore.";
        // The reason comes from MsgLatitudine, the constant of the coordinates' header, so the
        // file and the typed input share one wording.
        QTest::newRow("latitude over 90")
            << ConRiga(3, "latitudine = 95")
            << QStringLiteral("Riga 3: «latitudine = 95»: ") + QString::fromUtf8(MsgLatitudine);
        QTest::newRow("datum") << ConRiga(5, "datum = ETRS89")
                               << "Riga 5: «datum = ETRS89»: il datum deve essere WGS84 o ED50.";
        QTest::newRow("island group 6")
            << ConRiga(6, "isole = 6")
            << "Riga 6: «isole = 6»: il gruppo di isole deve essere «nessuno» o un numero da 1 a 5.";
        QTest::newRow("VN zero")
            << ConRiga(7, "vn = 0")
            << "Riga 7: «vn = 0»: la vita nominale VN deve essere un numero di anni maggiore "
               "di zero, fino a 10000.";
        QTest::newRow("VN over 10000")
            << ConRiga(7, "vn = 10000.5")
            << "Riga 7: «vn = 10000.5»: la vita nominale VN deve essere un numero di "
               "anni maggiore di zero, fino a 10000.";
        QTest::newRow("class V") << ConRiga(8, "classe = V")
                                 << "Riga 8: «classe = V»: la classe d'uso deve essere I, II, III o IV.";
        QTest::newRow("VR option") << ConRiga(9, "vr-minimo-35 = forse")
                                   << "Riga 9: «vr-minimo-35 = forse»: il valore deve essere «sì» o «no».";
        QTest::newRow("soil F") << ConRiga(10, "suolo = F")
                                << "Riga 10: «suolo = F»: la categoria di suolo deve essere A, B, C, D o E.";
        QTest::newRow("topography 5")
            << ConRiga(11, "topografia = T5")
            << "Riga 11: «topografia = T5»: la categoria topografica deve essere T1, T2, T3 o T4.";
        QTest::newRow("damping over 100")
            << ConRiga(12, "smorzamento = 101")
            << "Riga 12: «smorzamento = 101»: lo smorzamento deve essere un numero da 0 a 100 (%).";
        QTest::newRow("q zero")
            << ConRiga(13, "q = 0")
            << "Riga 13: «q = 0»: il fattore di struttura deve essere un numero maggiore di zero.";
        QTest::newRow("qv not a number") << ConRiga(15, "q-verticale = uno")
                                         << "Riga 15: «q-verticale = uno»: il fattore di struttura deve "
                                            "essere un numero maggiore di zero.";
        // 20.5 lies within the range, so it is refused for its decimals and not for its size.
        QTest::newRow("intervals not whole") << ConRiga(16, "intervalli = 20.5")
                                             << "Riga 16: «intervalli = 20.5»: il numero di intervalli deve "
                                                "essere un numero intero da 1 a 32763.";
        QTest::newRow("intervals over the limit") << ConRiga(16, "intervalli = 32764")
                                                  << "Riga 16: «intervalli = 32764»: il numero di intervalli "
                                                     "deve essere un numero intero da 1 a 32763.";
        QTest::newRow("state twice")
            << ConRiga(17, "stati-grafico = SLV SLV")
            << "Riga 17: «stati-grafico = SLV SLV»: gli stati del grafico sono SLO, SLD, "
               "SLV e SLC, ciascuno al più una volta, separati da spazi.";
        QTest::newRow("table state")
            << ConRiga(18, "stato-tabella = SLU")
            << "Riga 18: «stato-tabella = SLU»: lo stato limite deve essere SLO, SLD, SLV "
               "o SLC.";
        QTest::newRow("component")
            << ConRiga(19, "componente = obliqua")
            << "Riga 19: «componente = obliqua»: la componente deve essere «orizzontale» o "
               "«verticale».";
        QTest::newRow("spectrum")
            << ConRiga(20, "spettro = SLU")
            << "Riga 20: «spettro = SLU»: lo spettro deve essere «progetto» o «elastico».";
        QTest::newRow("period over 4 s")
            << ConRiga(21, "periodo = 4.5")
            << "Riga 21: «periodo = 4.5»: il periodo deve essere un numero di secondi da 0 a 4.";
        // E0 opens a three-byte sequence in UTF-8, and the newline after it cannot continue one.
        // The message does not quote the line, which has no valid text to show.
        QTest::newRow("not UTF-8") << ConRiga(2, "nome = Citt\xE0") << "Riga 2: il testo non è UTF-8.";
    }
    void rifiuti() {
        QFETCH(QByteArray, testo);
        QFETCH(QString, messaggio);
        const auto letto = LeggiTestoFileSito(testo, FonteRegionale::Correnti());
        QVERIFY(!letto.ok());
        QCOMPARE(letto.error(), messaggio);
    }

    // A real file: a refused one names the file and the line; one that
    // cannot be read says why, in Italian; a file too large is not read.
    void fileRifiutati() {
        // The flag "lettura" separates two kinds of failure: true when the file could not be read,
        // as with an absent file or a folder, and false when its content or its size was refused.
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString cattivo = cartella.filePath(QStringLiteral("cattivo.sito"));
        QVERIFY(ScriviFile(cattivo, ConRiga(10, "suolo = F")));
        auto letto = LeggiFileSito(cattivo, FonteRegionale::Correnti());
        QVERIFY(!letto.ok());
        QVERIFY(!letto.error().lettura);
        QCOMPARE(
            letto.error().messaggio,
            QStringLiteral("Il file '") + cattivo +
                QStringLiteral("' non è un sito valido. Riga 10: «suolo = F»: la categoria di suolo deve "
                               "essere A, B, C, D o E."));
        const QString assente = cartella.filePath(QStringLiteral("assente.sito"));
        letto = LeggiFileSito(assente, FonteRegionale::Correnti());
        QVERIFY(letto.error().lettura);
        QCOMPARE(letto.error().messaggio, QStringLiteral("Impossibile leggere il file '") + assente +
                                              QStringLiteral("': il file non esiste."));
        letto = LeggiFileSito(cartella.path(), FonteRegionale::Correnti());
        QVERIFY(letto.error().lettura);
        QVERIFY2(letto.error().messaggio.endsWith(QStringLiteral(": è una cartella.")),
                 qPrintable(letto.error().messaggio));
        const QString grande = cartella.filePath(QStringLiteral("grande.sito"));
        // The good text ends with a newline, so the added "#" characters form one long comment
        // line. The text alone would be valid; the size is what must cause the refusal, since the
        // total exceeds the limit by the length of the site's text.
        QVERIFY(ScriviFile(grande, TestoFileSito(Aquila()) + QByteArray(DimensioneMassimaFileSito, '#')));
        letto = LeggiFileSito(grande, FonteRegionale::Correnti());
        QVERIFY(!letto.error().lettura);
        QVERIFY(letto.error().messaggio.endsWith(QStringLiteral("Supera 1 MiB.")));
    }

    // The inputs for the computation: the typed coordinates read as angles.
    void datiDelSito() {
        // No locale is fixed here, so the decimal commas in both coordinates must be understood
        // under the settings of the machine that runs the test.
        SitoSalvato s = Aquila();
        s.qSLD = 1.2;
        const auto d = DatiDelSito(s, FonteRegionale::Correnti());
        QVERIFY(d);
        // 42 + 20/60 + 59.64/3600 = 42.3499 degrees.
        QVERIFY(std::abs(d->sito.coordinate.latitudine - 42.3499) < 1e-12);
        QCOMPARE(d->sito.coordinate.longitudine, 13.3995);
        QCOMPARE(d->condizioni.suolo, Ntc::CategoriaSuolo::B);
        // Set to 1.2 above, away from the default 1.5, so that a value left at its default would
        // be noticed.
        QCOMPARE(d->qSLD, 1.2);
        s.latitudine = QStringLiteral("42,3");
        // The latitude is still readable, but one empty coordinate is enough for no data at all to
        // be returned, so a caller has to test the result before using it.
        s.longitudine = QString();
        QVERIFY(!DatiDelSito(s, FonteRegionale::Correnti()));
    }
};

QTEST_GUILESS_MAIN(TestFileSito)
#include "tst_filesito.moc"
