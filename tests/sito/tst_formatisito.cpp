// The formats a site curve is written in: names, extensions, and each file
// the same bytes as the writer of its format gives.
#include "sito/curventc.h"
#include "sito/formatisito.h"
#include "tabelleprova.h"

#include <QSet>
#include <QtTest>

using namespace Brivona;
using namespace Brivona::Prove;

// QFETCH and addColumn move cell values through the meta-type system, so the format must be known
// there. testi_data() puts it in a row and testi() takes it out again as the same type.
Q_DECLARE_METATYPE(Brivona::FormatoSito)

namespace {

// Computes the curve afresh at each call: horizontal component at SLV. testi_data() builds its
// expected texts from one call and testi() makes another, so equal bytes also need a repeatable
// calculation.
CurvaSpettro Curva() {
    const CalcoloSito c = CalcolaSito(TabelleSorgente(), DatiAquila()).value();
    return CurvaNtc(c, {Ntc::StatoLimite::SLV, Componente::Orizzontale, false});
}

} // namespace

// elenco() checks the list of formats, testi() compares each format with its writer, and
// precisioneDoppia() looks at the digits in the CSV.
class TestFormatiSito : public QObject {
    Q_OBJECT

private slots:
    // Every format once, its name read back.
    void elenco() {
        QSet<QString> chiavi;
        QSet<int> formati;
        for (const DescrizioneFormato &d : FormatiSito()) {
            const QString chiave = QString::fromLatin1(d.chiave);
            // Checked before the insert, since a set would swallow a duplicate key without a
            // trace.
            QVERIFY(!chiavi.contains(chiave));
            chiavi.insert(chiave);
            formati.insert(static_cast<int>(d.formato));
            QCOMPARE(FormatoDaChiave(chiave), d.formato);
            QCOMPARE(Descrizione(d.formato).chiave, d.chiave);
        }
        // Counts distinct formats, so a format listed twice under two keys would not make up for
        // an absent one. A tenth format needs this number changed and a new row in testi_data().
        QCOMPARE(formati.size(), 9);
        // The look-up is exact: a key in capitals gives no format, just as an unknown one does.
        QCOMPARE(FormatoDaChiave(QStringLiteral("CSI")), std::nullopt);
        QCOMPARE(FormatoDaChiave(QStringLiteral("xls")), std::nullopt);
    }

    void testi_data() {
        QTest::addColumn<FormatoSito>("formato");
        QTest::addColumn<QByteArray>("atteso");
        const CurvaSpettro c = Curva();
        // Default options with the language alone changed, so the two OpenSees rows differ in
        // nothing else.
        OpzioniSolutore py;
        py.linguaggio = OpzioniSolutore::LinguaggioOpenSees::Python;
        QTest::newRow("testo") << FormatoSito::Testo << TestoFileSpettroNtc(QStringLiteral("titolo"), c);
        QTest::newRow("csv") << FormatoSito::Csv << TestoCsvCurva(c).value();
        QTest::newRow("tsv") << FormatoSito::Tsv << TestoTsvCurva(c).value();
        QTest::newRow("csi") << FormatoSito::Csi << TestoCsi(c).value();
        QTest::newRow("midas") << FormatoSito::Midas << TestoMidas(c).value();
        QTest::newRow("opensees") << FormatoSito::OpenSeesTcl << TestoOpenSees(c).value();
        QTest::newRow("openseespy") << FormatoSito::OpenSeesPython << TestoOpenSees(c, py).value();
        QTest::newRow("robot") << FormatoSito::Robot << TestoRobot(c).value();
        QTest::newRow("straus7") << FormatoSito::Straus7 << TestoStraus7(c).value();
    }
    void testi() {
        QFETCH(FormatoSito, formato);
        QFETCH(QByteArray, atteso);
        // Two empty texts would compare equal, so an empty expectation must fail first.
        QVERIFY(!atteso.isEmpty());
        // The title is the one given to the writer in the "testo" row. The other rows call writers
        // that take no title.
        QCOMPARE(TestoNelFormato(formato, QStringLiteral("titolo"), Curva()), atteso);
    }

    // The site curve in double precision: 15 significant digits in the
    // files for other programs, the ordinate's name in the CSV header.
    void precisioneDoppia() {
        const QByteArray csv = TestoNelFormato(FormatoSito::Csv, QString(), Curva());
        QVERIFY(csv.startsWith("T_s,Sd_g\r\n0,"));
        const QList<QByteArray> righe = csv.split('\n');
        bool lunga = false;
        for (const QByteArray &r : righe) {
            // With "0." and 15 digits an ordinate takes 17 characters; the comma, the CR left by
            // the split and a two-character period make 21. Round numbers print short, so one long
            // line is enough.
            lunga = lunga || r.size() > 20;
        }
        QVERIFY(lunga);
    }
};

QTEST_GUILESS_MAIN(TestFormatiSito)
#include "tst_formatisito.moc"
