// The period, frequency and circular-frequency boxes after an entry: their
// texts, the new period to the last bit, and the entries that are ignored.
#include "engine/statospettro.h"
#include "formati/periodo.h"
#include "numtext/fonteregionale.h"
#include "support/regionalifissate.h"

#include <QLocale>
#include <QTest>

#include <bit>
#include <cstdint>
#include <limits>

using namespace Brivona;
using Brivona::Prove::RegionaliFissate;

namespace {

// Builds a fresh state for each test, so none sees another's changes. The expected Sd texts depend
// on these values: a different zone, soil or q shifts those columns, while t, f and w come from
// the entry alone.
StatoSpettro Caricato() {
    // Zone 1, soil A, q 1.5 and the period the window starts with.
    StatoSpettro stato;
    ParametriSuolo(stato, 1);
    AccelerazioneZona(stato, 1);
    stato.Zona = 1;
    stato.Suolo = 1;
    stato.q = 1.5f;
    stato.T = 0.3f;
    return stato;
}

// Lets periods be compared exactly: QCOMPARE on two floats is fuzzy and would pass a result that
// is a few units off in the last place.
quint32 Bit(float valore) {
    return std::bit_cast<quint32>(valore);
}

} // namespace

class TestPeriodo : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first, then runs the slot of the same name once for
    // each row it made.
    void accettato_data();
    void accettato();
    void ignorato_data();
    void ignorato();
    void senzaFattoreQ();
};

// Values are streamed into a row in the order of the addColumn calls and must have the column's
// type, so a new column needs a value at the same place in every row.
void TestPeriodo::accettato_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("indice");
    QTest::addColumn<double>("valore");
    QTest::addColumn<quint32>("T"); // bit pattern of the new period
    QTest::addColumn<QString>("t");
    QTest::addColumn<QString>("f");
    QTest::addColumn<QString>("w");
    QTest::addColumn<QString>("sd");
    // Null texts: the typed box, which keeps the user's own text.
    QTest::newRow("it_IT period 0,3") << "it_IT" << 0 << 0.3 << Bit(0.3f) << QString() << " 3,333"
                                      << " 20,94"
                                      << " 0,583";
    // 1 / 2.5 is written 0,4 without trailing zeros, while Sd gets a fourth decimal here to keep
    // three significant digits.
    QTest::newRow("it_IT period 2,5") << "it_IT" << 0 << 2.5 << Bit(2.5f) << QString() << " 0,4"
                                      << " 2,513"
                                      << " 0,0747";
    QTest::newRow("it_IT frequency 2") << "it_IT" << 1 << 2.0 << Bit(0.5f) << " 0,5" << QString() << " 12,57"
                                       << " 0,467";
    // 1/3 has no exact single value, so the expected bits are those of the nearest one. Sd is the
    // same as at 0.3 s, whereas at 0.5 s it has already dropped to 0.467.
    QTest::newRow("it_IT frequency 3")
        << "it_IT" << 1 << 3.0 << Bit(0.33333334f) << " 0,333" << QString() << " 18,85"
        << " 0,583";
    // T = 2 pi / 10 = 0.628 s and f = 10 / (2 pi) = 1.592.
    QTest::newRow("it_IT circular 10") << "it_IT" << 2 << 10.0 << Bit(0.62831855f) << " 0,628"
                                       << " 1,592" << QString() << " 0,371";
    QTest::newRow("en_US frequency 2") << "en_US" << 1 << 2.0 << Bit(0.5f) << " 0.5" << QString() << " 12.57"
                                       << " 0.467";
    QTest::newRow("C circular 10") << "C" << 2 << 10.0 << Bit(0.62831855f) << " 0.628"
                                   << " 1.592" << QString() << " 0.371";
    QTest::newRow("ar_EG frequency 2")
        << "ar_EG" << 1 << 2.0 << Bit(0.5f) << QString::fromUtf8(" 0\u066b5") << QString()
        << QString::fromUtf8(" 12\u066b57") << QString::fromUtf8(" 0\u066b467");
    // Large frequencies group their digits; the period is at the lower bound.
    QTest::newRow("it_IT period 0,0001") << "it_IT" << 0 << 0.0001 << Bit(0.0001f) << QString() << " 10.000"
                                         << " 62.832"
                                         << " 0,350";
    // The value is taken in single precision before anything else.
    QTest::newRow("it_IT period rounded to single")
        << "it_IT" << 0 << 0.30000000001 << Bit(0.3f) << QString() << " 3,333"
        << " 20,94"
        << " 0,583";
}

void TestPeriodo::accettato() {
    QFETCH(QString, locale);
    QFETCH(int, indice);
    QFETCH(double, valore);
    QFETCH(quint32, T);
    QFETCH(QString, t);
    QFETCH(QString, f);
    QFETCH(QString, w);
    QFETCH(QString, sd);
    RegionaliFissate fissato(locale);
    const StatoSpettro stato = Caricato();
    const TestiPeriodo testi = CalcolaTestiPeriodo(stato, indice, valore, fissato.separatori);
    QVERIFY(testi.accettato);
    QCOMPARE(Bit(testi.T), T);
    QCOMPARE(testi.t, t);
    // QCOMPARE treats a null and an empty QString as equal, so nullness, which marks the typed
    // box, is checked apart.
    QCOMPARE(testi.t.isNull(), t.isNull());
    QCOMPARE(testi.f, f);
    QCOMPARE(testi.f.isNull(), f.isNull());
    QCOMPARE(testi.w, w);
    QCOMPARE(testi.w.isNull(), w.isNull());
    QCOMPARE(testi.sd, sd);
    QCOMPARE(stato.T, 0.3f); // the caller stores the new period
}

void TestPeriodo::ignorato_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<double>("valore");
    const double infinito = std::numeric_limits<double>::infinity();
    // The index leads each row's name, which keeps the names distinct across the three boxes.
    for (int indice = 0; indice < 3; ++indice) {
        const QByteArray casella = QByteArray::number(indice);
        QTest::newRow(casella + " zero") << indice << 0.0;
        QTest::newRow(casella + " negative") << indice << -2.0;
        QTest::newRow(casella + " NaN") << indice << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow(casella + " infinite") << indice << infinito;
        // The largest finite single is about 3.4e38, so this finite double has no finite single
        // counterpart.
        QTest::newRow(casella + " beyond single range") << indice << 1e39;
        // Positive as a double, but below half the smallest single denormal (about 1.4e-45), so it
        // rounds to 0.
        QTest::newRow(casella + " zero in single") << indice << 1e-50;
    }
    // A denormal period has no finite frequency, a denormal frequency no
    // finite period.
    QTest::newRow("0 denormal") << 0 << 1e-39;
    // Rounds to the smallest denormal, about 1.4e-45, whose reciprocal of about 7e44 is beyond
    // single range.
    QTest::newRow("1 denormal") << 1 << 1e-45;
    // The value 2.0 is accepted in box 1, so only the index can be the cause of the refusal.
    QTest::newRow("no such box") << 3 << 2.0;
}

void TestPeriodo::ignorato() {
    QFETCH(int, indice);
    QFETCH(double, valore);
    RegionaliFissate fissato(QStringLiteral("it_IT"));
    const TestiPeriodo testi = CalcolaTestiPeriodo(Caricato(), indice, valore, fissato.separatori);
    QVERIFY(!testi.accettato);
    // A refused entry still reports a period: the one already in the state, bit for bit.
    QCOMPARE(Bit(testi.T), Bit(0.3f));
    QVERIFY(testi.t.isNull());
    QVERIFY(testi.f.isNull());
    QVERIFY(testi.w.isNull());
    // The Sd box is written again at the unchanged period.
    QCOMPARE(testi.sd, QStringLiteral(" 0,583"));
}

// With q at 0 the entry is still accepted and the period converted, but Sd has no text: null here,
// unlike a refused entry, which has one.
void TestPeriodo::senzaFattoreQ() {
    RegionaliFissate fissato(QStringLiteral("it_IT"));
    StatoSpettro stato = Caricato();
    stato.q = 0.0f;
    const TestiPeriodo testi = CalcolaTestiPeriodo(stato, 1, 2.0, fissato.separatori);
    QVERIFY(testi.accettato);
    QCOMPARE(testi.t, QStringLiteral(" 0,5"));
    QVERIFY(testi.sd.isNull());
}

QTEST_GUILESS_MAIN(TestPeriodo)
#include "tst_periodo.moc"
