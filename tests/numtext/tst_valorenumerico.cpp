/*
 * Checks how typed text and stored values become doubles again through ValoreNumerico, and how
 * TogliCarattere removes one character. For text, the separators are first obtained from
 * ControllaSeparatori and then passed to the parser; numbers and variants are passed with the
 * source of the locale instead. Both sides of each numeric comparison go through Esatto, since
 * QCOMPARE on plain doubles accepts a small relative difference. FonteRegionale::Ripristina is
 * called after every row, before the next locale is tried.
 */
#include "numtext/fonti.h"
#include "numtext/generale.h"
#include "numtext/lettura.h"
#include "numtext/supporti.h"
#include "support/regionalifissate.h"

#include <QTest>

#include <limits>

using namespace Brivona;
using namespace Brivona::Prove;

class TestValoreNumerico : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void testo_data();
    void testo();
    void numero_data();
    void numero();
    void variante_data();
    void variante();
    void varianteNulla();
    void primaDelControllo();
    void togliCarattere_data();
    void togliCarattere();
};

namespace {

// The separators as the start-up check finds them under these settings.
SeparatoriRegionali SeparatoriDi(const QString &locale) {
    // The box and the message recorder are there because ControllaSeparatori asks for them; both
    // are new at each call, and what they recorded is not examined.
    CasellaFinta casella;
    MessaggiRegistrati messaggi;
    return ControllaSeparatori(Fonte(locale), casella, messaggi, true);
}

} // namespace

// Qt Test calls this after each data row as well as after each plain test, even when a check has
// failed.
void TestValoreNumerico::cleanup() {
    FonteRegionale::Ripristina();
}

void TestValoreNumerico::testo_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<double>("atteso");
    const double inf = std::numeric_limits<double>::infinity();

    QTest::newRow("it grouped decimal") << "it_IT"
                                        << "1.234,5" << 1234.5;
    QTest::newRow("it decimal comma") << "it_IT"
                                      << "1,5" << 1.5;
    // Grouping characters are removed wherever they stand, with no check that three digits follow:
    // "1.5" becomes "15".
    QTest::newRow("it dot taken for grouping") << "it_IT"
                                               << "1.5" << 15.0;
    QTest::newRow("it empty") << "it_IT"
                              << "" << 0.0;
    // Reading stops at the first character that cannot continue the number and keeps what came
    // before, here 1,5.
    QTest::newRow("it second comma ends it") << "it_IT"
                                             << "1,5,7" << 1.5;
    QTest::newRow("it negative") << "it_IT"
                                 << "-0,3" << -0.3;
    // Blanks are skipped inside the number too, not just around it.
    QTest::newRow("it blanks") << "it_IT"
                               << " 2 ,5 " << 2.5;
    QTest::newRow("it exponent") << "it_IT"
                                 << "1,5E-3" << 0.0015;
    // Text with no leading number gives 0, just as empty text does, so the caller cannot tell
    // either from a typed 0.
    QTest::newRow("it not a number") << "it_IT"
                                     << "abc" << 0.0;
    // A number too large for a double gives infinity, not an error or 0.
    QTest::newRow("it overflow") << "it_IT"
                                 << "1E400" << inf;
    QTest::newRow("it read-back text") << "it_IT"
                                       << "1.234.567,8" << 1234567.8;
    QTest::newRow("en grouped decimal") << "en_US"
                                        << "1,234.5" << 1234.5;
    QTest::newRow("en comma taken for grouping") << "en_US"
                                                 << "1,5" << 15.0;
    QTest::newRow("C grouped decimal") << "C"
                                       << "1,234.5" << 1234.5;
    QTest::newRow("fr narrow no-break space") << "fr_FR" << QStringLiteral("1\u202F234,5") << 1234.5;
    // The French grouping character is U+202F, but an ordinary space works as well because blanks
    // are skipped.
    QTest::newRow("fr plain blank") << "fr_FR"
                                    << "1 234,5" << 1234.5;
    QTest::newRow("de_CH apostrophe") << "de_CH" << QStringLiteral("1\u2019234.5") << 1234.5;
    QTest::newRow("es grouped decimal") << "es_ES"
                                        << "1.234,5" << 1234.5;
    QTest::newRow("ar Arabic separators") << "ar_EG" << QStringLiteral("1\u066C234\u066B5") << 1234.5;
    // Under ar_EG the dot is neither the grouping nor the decimal character, so it is not removed
    // and still reads as a decimal point.
    QTest::newRow("ar dot stays a point") << "ar_EG"
                                          << "1.5" << 1.5;
    // Grouping characters go before the decimal one is looked for, so when both are commas none is
    // left to mark the decimals.
    QTest::newRow("grouping like decimal removes both") << "uguali"
                                                        << "1,5" << 15.0;
    // With no grouping character no digit is ever removed from a typed number.
    QTest::newRow("no grouping keeps every 2") << "senza"
                                               << "1234.5" << 1234.5;
    QTest::newRow("no grouping, 2 everywhere") << "senza"
                                               << "222.25" << 222.25;
    // The comma is neither separator in this source, so it is not removed and the number ends at
    // it, leaving 1.
    QTest::newRow("grouping of code 0 removes nothing") << "zero"
                                                        << "1,234.5" << 1.0;
    QTest::newRow("grouping of code 0 keeps the decimal") << "zero"
                                                          << "1234.5" << 1234.5;
}

void TestValoreNumerico::testo() {
    QFETCH(QString, locale);
    QFETCH(QString, testo);
    QFETCH(double, atteso);
    const SeparatoriRegionali separatori = SeparatoriDi(locale);
    QCOMPARE(Esatto(ValoreNumerico(testo, separatori)), Esatto(atteso));
}

void TestValoreNumerico::numero_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("numero");
    QTest::addColumn<double>("atteso");
    QTest::newRow("it 1.5") << "it_IT" << 1.5 << 1.5;
    QTest::newRow("it 1234567.8") << "it_IT" << 1234567.8 << 1234567.8;
    // Through its 15-digit text, as the user would see it.
    QTest::newRow("it 0.1 + 0.2") << "it_IT" << 0.1 + 0.2 << 0.3;
    // The text in between is in exponent form, 1,5E-07, so this row needs the parser to accept
    // both the comma and the exponent.
    QTest::newRow("it exponent text") << "it_IT" << 1.5e-7 << 1.5e-7;
    QTest::newRow("it large") << "it_IT" << 1e300 << 1e300;
    QTest::newRow("en 1234.5") << "en_US" << 1234.5 << 1234.5;
    QTest::newRow("fr -2.25") << "fr_FR" << -2.25 << -2.25;
    QTest::newRow("ar 2.5") << "ar_EG" << 2.5 << 2.5;
}

void TestValoreNumerico::numero() {
    QFETCH(QString, locale);
    QFETCH(double, numero);
    QFETCH(double, atteso);
    // The number is turned into text and read back. 0.1 + 0.2 is 0.30000000000000004, but its 15
    // digits read 0,3, so the double 0.3 returns and not the sum.
    QCOMPARE(Esatto(ValoreNumerico(numero, Fonte(locale))), Esatto(atteso));
}

void TestValoreNumerico::variante_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QVariant>("valore");
    QTest::addColumn<double>("atteso");
    QTest::newRow("it text") << "it_IT" << QVariant(QStringLiteral("1.234,5")) << 1234.5;
    QTest::newRow("it empty text") << "it_IT" << QVariant(QString()) << 0.0;
    QTest::newRow("it double") << "it_IT" << QVariant(1234.5) << 1234.5;
    // A single-precision number reads back through its 7-digit text.
    QTest::newRow("it float") << "it_IT" << QVariant(0.15f) << 0.15;
    QTest::newRow("it integer") << "it_IT" << QVariant(1234) << 1234.0;
    QTest::newRow("en text") << "en_US" << QVariant(QStringLiteral("1,234.5")) << 1234.5;
    QTest::newRow("en float") << "en_US" << QVariant(2.5f) << 2.5;
}

void TestValoreNumerico::variante() {
    QFETCH(QString, locale);
    QFETCH(QVariant, valore);
    QFETCH(double, atteso);
    // ValoreNumerico can change the variant it is given, as varianteNulla shows, so a copy is kept
    // to prove that one already holding a value is left alone.
    const QVariant prima = valore;
    // The type inside the variant matters: 0.15f widened directly would give about 0.150000006,
    // while its 7-digit text gives exactly the double 0.15.
    QCOMPARE(Esatto(ValoreNumerico(valore, Fonte(locale))), Esatto(atteso));
    QCOMPARE(valore, prima);
}

// A variant without a type counts as 0 and is also changed in place: afterwards it holds an empty
// QString. The argument must therefore be a named variable that can be inspected after the call.
void TestValoreNumerico::varianteNulla() {
    QVariant nulla;
    QCOMPARE(Esatto(ValoreNumerico(nulla, Fonte(QStringLiteral("it_IT")))), Esatto(0.0));
    QCOMPARE(nulla.metaType(), QMetaType::fromType<QString>());
    QCOMPARE(nulla.toString(), QString());
    // In Qt 6 a variant that holds a null QString is not itself null, so this confirms that a
    // string was stored.
    QVERIFY(!nulla.isNull());
}

// The dot is not removed as grouping here, so it reads as the decimal point, and the comma then
// ends the number: "1.234,5" gives 1.234.
void TestValoreNumerico::primaDelControllo() {
    // With no separator characters, no character is one.
    QCOMPARE(Esatto(ValoreNumerico(QStringLiteral("1.234,5"), SeparatoriRegionali{QChar(), QChar(), false})),
             Esatto(1.234));
}

// Positions count from 1, so 1 removes the first character and the length of the text removes the
// last. Any position outside that range returns the text unchanged.
void TestValoreNumerico::togliCarattere_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("posizione");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("first") << "1.234" << 1 << ".234";
    QTest::newRow("middle") << "1.234" << 2 << "1234";
    QTest::newRow("last") << "1.234" << 5 << "1.23";
    QTest::newRow("only") << "x" << 1 << "";
    // U+202F is a single UTF-16 unit, so it takes up one position like an ASCII character.
    QTest::newRow("outside character") << QStringLiteral("1\u202F234") << 2 << "1234";
    QTest::newRow("position 0 changes nothing") << "abc" << 0 << "abc";
    QTest::newRow("past the end changes nothing") << "abc" << 4 << "abc";
}

void TestValoreNumerico::togliCarattere() {
    QFETCH(QString, testo);
    QFETCH(int, posizione);
    QFETCH(QString, atteso);
    QCOMPARE(TogliCarattere(testo, posizione), atteso);
}

QTEST_GUILESS_MAIN(TestValoreNumerico)
#include "tst_valorenumerico.moc"
