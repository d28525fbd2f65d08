// Reading the hazard tables from their files, whole or damaged.
#include "confronti.h"
#include "ntc/caricamento.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

using namespace Brivona::Ntc;

Q_DECLARE_METATYPE(CodiceErroreFile)

namespace {

// Gives an empty array when the file can't be opened, which initTestCase turns into a failure. The
// file is opened without QIODevice::Text, so the bytes arrive untranslated and the cuts made by
// byte count fall where expected.
QByteArray Leggi(const char *nome) {
    QFile f(QString::fromStdString(FileDatiNtc(nome).string()));
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return f.readAll();
}

// The file's lines without their line ends.
QList<QByteArray> Righe(const QByteArray &dati) {
    // A file that ends in '\n' splits into one empty piece too many: "a\nb\n" gives "a", "b" and
    // "". Only that last piece is dropped, so empty lines inside the file stay and keep their line
    // number.
    QList<QByteArray> righe = dati.split('\n');
    if (!righe.isEmpty() && righe.last().isEmpty()) {
        righe.removeLast();
    }
    return righe;
}

// Puts back the final '\n' that Righe took away. Without it a copy edited by line would also lack
// its last line end and could be refused as FineRigaMancante instead of for the defect under test.
QByteArray Unisci(const QList<QByteArray> &righe) {
    return righe.join('\n') + '\n';
}

// Field `campo` (1-based) of line `riga` (1-based) replaced.
QByteArray ConCampo(const QByteArray &dati, int riga, int campo, const QByteArray &testo) {
    // The line and field must exist, as neither index is checked. The text goes in as it is, so a
    // comma in it makes one more field: "2,4951" in field 5 of a 30-field line leaves 31, with
    // 4951 as the sixth.
    QList<QByteArray> righe = Righe(dati);
    QList<QByteArray> campi = righe[riga - 1].split(',');
    campi[campo - 1] = testo;
    righe[riga - 1] = campi.join(',');
    return Unisci(righe);
}

// Column `campo` (1-based) dropped from every line.
QByteArray SenzaColonna(const QByteArray &dati, int campo) {
    // The header loses the column along with the data lines, so the file stays consistent in
    // itself and only the header's names can give the damage away.
    QList<QByteArray> righe = Righe(dati);
    for (QByteArray &r : righe) {
        QList<QByteArray> campi = r.split(',');
        campi.removeAt(campo - 1);
        r = campi.join(',');
    }
    return Unisci(righe);
}

// The header counts as one of the n lines: 5001 keeps the header and 5000 points.
QByteArray PrimeRighe(const QByteArray &dati, int n) {
    return Unisci(Righe(dati).mid(0, n));
}

// A null path tells the caller that the file couldn't be opened or took fewer bytes than given.
// The QFile closes as the function returns, which flushes its buffer before a loader opens the
// same path.
QString Scrivi(const QTemporaryDir &cartella, const char *nome, const QByteArray &dati) {
    const QString percorso = cartella.filePath(QString::fromLatin1(nome));
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size()) {
        return {};
    }
    return percorso;
}

// The row's damaged file ("dati") written as nome in a temporary folder and
// loaded by carica: refused with the row's code, line and field (1-based).
// The refusal goes to errore for the caller's own checks.
template <typename Carica> void ConfrontaRifiuto(const char *nome, Carica carica, ErroreFile &errore) {
    // These names and types must match the columns that the calling test's _data function adds, as
    // QFETCH looks them up in the current row at run time.
    QFETCH(QByteArray, dati);
    QFETCH(CodiceErroreFile, codice);
    QFETCH(int, riga);
    QFETCH(int, campo);
    QTemporaryDir cartella;
    // A failing QVERIFY or QCOMPARE returns from this helper only, not from the test that called
    // it. A caller with more checks to make has to look at QTest::currentTestFailed() first.
    QVERIFY(cartella.isValid());
    const QString percorso = Scrivi(cartella, nome, dati);
    QVERIFY(!percorso.isEmpty());
    const auto r = carica(percorso.toStdString());
    QVERIFY(!r.ok());
    // Copied before the comparisons, so the caller holds the real refusal even when one of them
    // fails.
    errore = r.error();
    QCOMPARE(errore.codice, codice);
    QCOMPARE(errore.riga, static_cast<std::size_t>(riga));
    QCOMPARE(errore.campo, static_cast<std::size_t>(campo));
}

} // namespace

class TestCaricamento : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void reticoloIntero();
    void isoleIntere();
    void fineRigaWindows();
    void reticoloDanneggiato_data();
    void reticoloDanneggiato();
    void isoleDanneggiate_data();
    void isoleDanneggiate();
    void fileMancante();
    void cartellaAlPostoDelFile();

private:
    // Whole bytes of the two files, filled by initTestCase, which Qt Test runs before the _data
    // functions. The tests work on copies and leave these as they were read.
    QByteArray m_reticolo;
    QByteArray m_isole;
};

void TestCaricamento::initTestCase() {
    m_reticolo = Leggi(NomeFileReticolo);
    m_isole = Leggi(NomeFileIsole);
    // A failure here makes Qt Test skip the remaining tests, so none of them builds its damaged
    // copies from empty data.
    QVERIFY(!m_reticolo.isEmpty());
    QVERIFY(!m_isole.isEmpty());
}

// Every number of the grid is its decimal text read as the nearest double;
// Qt's own reader stands in as an independent one.
void TestCaricamento::reticoloIntero() {
    const auto r = CaricaReticolo(FileDatiNtc(NomeFileReticolo));
    QVERIFY(r.ok());
    const std::vector<Nodo> &nodi = r.value().nodi();
    const QList<QByteArray> righe = Righe(m_reticolo);
    QCOMPARE(nodi.size(), NodiReticolo);
    // One line more than the points, for the header.
    QCOMPARE(static_cast<std::size_t>(righe.size()), NodiReticolo + 1);
    for (std::size_t i = 0; i < nodi.size(); ++i) {
        // Point i stands at index i + 1, after the header.
        const QList<QByteArray> campi = righe[static_cast<qsizetype>(i) + 1].split(',');
        // One ID, two coordinates and nine triplets: 1 + 2 + 9 * 3 = 30.
        QCOMPARE(campi.size(), 30);
        const Nodo &n = nodi[i];
        QCOMPARE(n.id, campi[0].toInt());
        // Compares addresses: the lookup by ID must return the very element of nodi(), not an
        // equal one elsewhere.
        QCOMPARE(r.value().nodo(n.id), &n);
        // The file gives longitude before latitude, so swapped columns would show up here.
        COMPARE_ESATTO(n.ed50.longitudine, campi[1].toDouble());
        COMPARE_ESATTO(n.ed50.latitudine, campi[2].toDouble());
        for (std::size_t k = 0; k < 9; ++k) {
            // First column of triplet k, counted from 0: k = 0 reads columns 3 to 5, k = 8 reads
            // 27 to 29, the last ones.
            const qsizetype c = 3 + 3 * static_cast<qsizetype>(k);
            COMPARE_ESATTO(n.valori[k].ag, campi[c].toDouble());
            COMPARE_ESATTO(n.valori[k].F0, campi[c + 1].toDouble());
            COMPARE_ESATTO(n.valori[k].TcStar, campi[c + 2].toDouble());
        }
    }
    // IDs the grid doesn't hold give a null pointer, not the nearest point.
    QCOMPARE(r.value().nodo(4976), nullptr);
    QCOMPARE(r.value().nodo(52086), nullptr);
}

void TestCaricamento::isoleIntere() {
    const auto r = CaricaIsole(FileDatiNtc(NomeFileIsole));
    QVERIFY(r.ok());
    const TabellaIsole &t = r.value();
    QCOMPARE(t.gruppi.size(), GruppiIsole);
    // Groups are looked up by their number, from 1, not by their place in the vector; 0 and 6,
    // just outside, give null.
    for (int g = 1; g <= 5; ++g) {
        QVERIFY(t.gruppo(g) != nullptr);
        QCOMPARE(t.gruppo(g)->numero, g);
    }
    QCOMPARE(t.gruppo(0), nullptr);
    QCOMPARE(t.gruppo(6), nullptr);
    QCOMPARE(t.gruppo(1)->isole.size(), std::size_t(9));
    QCOMPARE(t.gruppo(1)->isole[3], std::string("Sardegna"));
    QCOMPARE(t.gruppo(2)->isole, (std::vector<std::string>{"Ventotene", "Santo Stefano"}));
    QCOMPARE(t.gruppo(5)->isole.back(), std::string("Salina"));
    // First and last triplet of the first and last group, as printed.
    COMPARE_ESATTO(t.gruppo(1)->valori[0].ag, 0.0186);
    COMPARE_ESATTO(t.gruppo(1)->valori[0].F0, 2.61);
    COMPARE_ESATTO(t.gruppo(1)->valori[0].TcStar, 0.273);
    COMPARE_ESATTO(t.gruppo(5)->valori[8].ag, 0.3746);
    COMPARE_ESATTO(t.gruppo(5)->valori[8].F0, 2.76);
    COMPARE_ESATTO(t.gruppo(5)->valori[8].TcStar, 0.324);
    COMPARE_ESATTO(t.gruppo(3)->valori[6].ag, 0.15);
}

// A copy whose lines end in "\r\n" gives the same values.
void TestCaricamento::fineRigaWindows() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QByteArray crlf = m_reticolo;
    // Relies on the source file having bare '\n' line ends; a '\r' already there would be doubled.
    crlf.replace("\n", "\r\n");
    const QString percorso = Scrivi(cartella, NomeFileReticolo, crlf);
    QVERIFY(!percorso.isEmpty());
    const auto r = CaricaReticolo(percorso.toStdString());
    const auto originale = CaricaReticolo(FileDatiNtc(NomeFileReticolo));
    QVERIFY(r.ok());
    QVERIFY(originale.ok());
    QCOMPARE(r.value().nodi().size(), NodiReticolo);
    // Both references point into the tables held by r and originale, which must outlive them.
    const Nodo &ultimo = r.value().nodi().back();
    const Nodo &atteso = originale.value().nodi().back();
    QCOMPARE(ultimo.id, atteso.id);
    // The last field of the line, the one a '\r' left in place would touch.
    COMPARE_ESATTO(ultimo.valori[8].TcStar, atteso.valori[8].TcStar);
}

void TestCaricamento::reticoloDanneggiato_data() {
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<CodiceErroreFile>("codice");
    QTest::addColumn<int>("riga");
    QTest::addColumn<int>("campo");
    const QByteArray &r = m_reticolo;
    // Cut at byte 1,000,000, inside line 4,287.
    QTest::newRow("cut inside a line") << r.left(1000000) << CodiceErroreFile::FineRigaMancante
                                       << static_cast<int>(r.left(1000000).count('\n')) + 1 << 0;
    // The last number loses its last digits: still a number, still 30 fields.
    QTest::newRow("cut inside the last number")
        << r.left(r.size() - 3) << CodiceErroreFile::FineRigaMancante << 10752 << 0;
    // Each line kept is whole, so only the count of lines is wrong and there is no line to blame:
    // 0 and 0.
    QTest::newRow("cut at a line end") << PrimeRighe(r, 5001) << CodiceErroreFile::NumeroRighe << 0 << 0;
    QTest::newRow("header only") << PrimeRighe(r, 1) << CodiceErroreFile::NumeroRighe << 0 << 0;
    QTest::newRow("empty file") << QByteArray() << CodiceErroreFile::Intestazione << 1 << 0;
    // The sixth name has moved into fifth place, so field 5 is the first that differs.
    QTest::newRow("a column missing") << SenzaColonna(r, 5) << CodiceErroreFile::Intestazione << 1 << 5;
    QTest::newRow("a column renamed")
        << ConCampo(r, 1, 30, "TcS_2500") << CodiceErroreFile::Intestazione << 1 << 30;
    // The text starts as a good number, so this checks that the whole field has to be consumed.
    QTest::newRow("letter inside a number")
        << ConCampo(r, 2, 4, "0.02x6297") << CodiceErroreFile::NumeroNonValido << 2 << 4;
    // "2,4951" is F0 2 and a Tc* of 4951 s, out of its range before the
    // line's extra field is reached.
    QTest::newRow("decimal comma") << ConCampo(r, 2, 5, "2,4951") << CodiceErroreFile::ValoreFisico << 2 << 6;
    QTest::newRow("empty field") << ConCampo(r, 9, 12, "") << CodiceErroreFile::NumeroNonValido << 9 << 12;
    // strtod would accept this word and the two below, so a reader built on it alone would let
    // them through.
    QTest::newRow("inf") << ConCampo(r, 3, 6, "inf") << CodiceErroreFile::NumeroNonValido << 3 << 6;
    QTest::newRow("nan") << ConCampo(r, 3, 6, "nan") << CodiceErroreFile::NumeroNonValido << 3 << 6;
    QTest::newRow("-inf") << ConCampo(r, 3, 6, "-inf") << CodiceErroreFile::NumeroNonValido << 3 << 6;
    // Beyond the largest double, about 1.8e308, so it fails as a number. The 1e308 further down is
    // finite and fails on its range instead.
    QTest::newRow("overflow") << ConCampo(r, 3, 6, "1e400") << CodiceErroreFile::NumeroNonValido << 3 << 6;
    QTest::newRow("blank before a number")
        << ConCampo(r, 3, 6, " 0.2") << CodiceErroreFile::NumeroNonValido << 3 << 6;
    QTest::newRow("ID with a decimal point")
        << ConCampo(r, 4, 1, "13111.0") << CodiceErroreFile::NumeroNonValido << 4 << 1;
    QTest::newRow("ID 0") << ConCampo(r, 4, 1, "0") << CodiceErroreFile::ValoreNonValido << 4 << 1;
    QTest::newRow("ID repeated") << ConCampo(r, 3, 1, Righe(r)[1].split(',')[0])
                                 << CodiceErroreFile::IdDuplicato << 3 << 1;
    QTest::newRow("latitude 91") << ConCampo(r, 6, 3, "91") << CodiceErroreFile::ValoreNonValido << 6 << 3;
    QTest::newRow("ag 0") << ConCampo(r, 7, 4, "0") << CodiceErroreFile::ValoreFisico << 7 << 4;
    QTest::newRow("Tc* negative") << ConCampo(r, 7, 30, "-0.3") << CodiceErroreFile::ValoreFisico << 7 << 30;
    // The physical ranges: ag up to 3 g, F0 from 1 to 5, Tc* up to 2 s.
    QTest::newRow("ag 1e308") << ConCampo(r, 7, 4, "1e308") << CodiceErroreFile::ValoreFisico << 7 << 4;
    // Triplets start at field 4, so ag is in fields 4, 7, 10 and so on; this is the second one. F0
    // ends at field 29 and Tc* at field 30.
    QTest::newRow("ag 3.01 g") << ConCampo(r, 7, 7, "3.01") << CodiceErroreFile::ValoreFisico << 7 << 7;
    QTest::newRow("F0 0.99") << ConCampo(r, 7, 5, "0.99") << CodiceErroreFile::ValoreFisico << 7 << 5;
    QTest::newRow("F0 5.01") << ConCampo(r, 7, 29, "5.01") << CodiceErroreFile::ValoreFisico << 7 << 29;
    QTest::newRow("Tc* 2.01 s") << ConCampo(r, 7, 6, "2.01") << CodiceErroreFile::ValoreFisico << 7 << 6;
    // Point 13111 (line 2) 0,1 degrees north: 11 km from its east
    // neighbour, where the grid's points are 5,5 km apart.
    QTest::newRow("a point moved 11 km")
        << ConCampo(r, 2, 3, "45.23446") << CodiceErroreFile::MagliaTroppoAmpia << 2 << 0;
    {
        QList<QByteArray> righe = Righe(r);
        righe[99] = righe[99].left(righe[99].lastIndexOf(','));
        QTest::newRow("a line one field short")
            << Unisci(righe) << CodiceErroreFile::CampiMancanti << 100 << 30;
        righe = Righe(r);
        righe[6] += ",1";
        QTest::newRow("a line one field long") << Unisci(righe) << CodiceErroreFile::CampiInPiu << 7 << 31;
        righe = Righe(r);
        righe.insert(50, QByteArray());
        QTest::newRow("an empty line") << Unisci(righe) << CodiceErroreFile::CampiMancanti << 51 << 1;
    }
}

void TestCaricamento::reticoloDanneggiato() {
    ErroreFile errore{};
    ConfrontaRifiuto(NomeFileReticolo, CaricaReticolo, errore);
    // Stops here when the helper has failed, as errore may then still hold its initial values.
    if (QTest::currentTestFailed()) {
        return;
    }
    // Damaged content is not a system error, so no errno goes with it.
    QCOMPARE(errore.errnoSistema, 0);
}

void TestCaricamento::isoleDanneggiate_data() {
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<CodiceErroreFile>("codice");
    QTest::addColumn<int>("riga");
    QTest::addColumn<int>("campo");
    const QByteArray &t = m_isole;
    QList<QByteArray> righe = Righe(t);
    QTest::newRow("cut inside a line")
        << t.left(t.size() - 10) << CodiceErroreFile::FineRigaMancante << 6 << 0;
    QTest::newRow("four groups") << PrimeRighe(t, 5) << CodiceErroreFile::NumeroRighe << 0 << 0;
    // The last group's line is repeated with its leading 5 turned into 6. The numbering stays in
    // order and only the count of groups is wrong.
    QTest::newRow("six groups") << Unisci(righe + QList<QByteArray>{"6" + righe[5].mid(1)})
                                << CodiceErroreFile::NumeroRighe << 0 << 0;
    QTest::newRow("groups out of order")
        << ConCampo(t, 3, 1, "3") << CodiceErroreFile::ValoreNonValido << 3 << 1;
    // Nothing but a blank follows the ';', so the second name of the list is empty.
    QTest::newRow("an empty name") << ConCampo(t, 3, 2, "Ventotene; ") << CodiceErroreFile::ValoreNonValido
                                   << 3 << 2;
    QTest::newRow("a bad number") << ConCampo(t, 4, 10, "0.0776.") << CodiceErroreFile::NumeroNonValido << 4
                                  << 10;
    QTest::newRow("ag 50 g") << ConCampo(t, 4, 3, "50") << CodiceErroreFile::ValoreFisico << 4 << 3;
    // The grid's header over the island lines: the two files already differ in their first column
    // name, so one given in place of the other is refused at once.
    QTest::newRow("grid header") << Unisci(QList<QByteArray>{Righe(m_reticolo)[0]} + righe.mid(1))
                                 << CodiceErroreFile::Intestazione << 1 << 1;
}

void TestCaricamento::isoleDanneggiate() {
    ErroreFile errore{};
    ConfrontaRifiuto(NomeFileIsole, CaricaIsole, errore);
}

void TestCaricamento::fileMancante() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // The folder is new and empty, so the path is well formed but leads to no file. The system's
    // own reason, ENOENT, must reach the caller.
    const auto r = CaricaReticolo(cartella.filePath(QStringLiteral("reticolo.csv")).toStdString());
    QVERIFY(!r.ok());
    QCOMPARE(r.error().codice, CodiceErroreFile::Apertura);
    QCOMPARE(r.error().errnoSistema, ENOENT);
    const auto i = CaricaIsole(cartella.filePath(QStringLiteral("isole.csv")).toStdString());
    QVERIFY(!i.ok());
    QCOMPARE(i.error().codice, CodiceErroreFile::Apertura);
}

void TestCaricamento::cartellaAlPostoDelFile() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // Linux lets a directory be opened for reading, so a check on the open alone wouldn't catch
    // this; it has a code of its own, apart from Apertura.
    const auto r = CaricaReticolo(cartella.path().toStdString());
    QVERIFY(!r.ok());
    QCOMPARE(r.error().codice, CodiceErroreFile::NonFileRegolare);
}

QTEST_GUILESS_MAIN(TestCaricamento)
#include "tst_caricamento.moc"
