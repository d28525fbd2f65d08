/*
 * Checks TestoGenerale, the plain text of a number without grouping: at most 7 significant digits
 * for a float, 15 for a double, in fixed or exponent form. Floating values take their decimal
 * character from the caller, and the main table reads it from the source of each locale. The
 * integer overload takes no such character, so its test pins the regional settings instead. The
 * last test passes "." while a comma locale is in force.
 */
#include "numtext/fonti.h"
#include "numtext/formato.h"

#include <QTest>

#include <limits>

using namespace Brivona;
using Brivona::Prove::Fonte;
using Brivona::Prove::RegionaliFissate;

class TestTestoGenerale : public QObject {
    Q_OBJECT
private slots:
    void testo_data();
    void testo();
    void interi_data();
    void interi();
    void decimaleEsplicito();
};

namespace {

// Adds one row to the table of testo_data, whose columns must already exist and stand in this
// order.
void Riga(const char *nome, const char *locale, double valore, bool singola, const QString &atteso) {
    QTest::newRow(nome) << QString::fromLatin1(locale) << valore << singola << atteso;
}

} // namespace

void TestTestoGenerale::testo_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("valore"); // a float row holds the float's exact value
    QTest::addColumn<bool>("singola");
    QTest::addColumn<QString>("atteso");

    constexpr bool F = true;
    constexpr bool D = false;
    const double inf = std::numeric_limits<double>::infinity();

    Riga("it zero", "it_IT", 0.0, F, "0");
    Riga("it negative zero", "it_IT", -0.0, D, "0");
    Riga("it 0.15f", "it_IT", double(0.15f), F, "0,15");
    Riga("it 1.5f", "it_IT", 1.5, F, "1,5");
    Riga("it 1/3f", "it_IT", double(1.0f / 3.0f), F, "0,3333333");
    Riga("it 1/3", "it_IT", 1.0 / 3.0, D, "0,333333333333333");
    // 12345.678f is really 12345.677734375, and seven digits of it read 12345,68; the double in
    // the next row keeps all three decimals.
    Riga("it 12345.678f", "it_IT", double(12345.678f), F, "12345,68");
    Riga("it 12345.678", "it_IT", 12345.678, D, "12345,678");
    Riga("it 1", "it_IT", 1.0, F, "1");
    Riga("it -2.5f", "it_IT", -2.5, F, "-2,5");
    // The double overload cannot know that the value began as a float, so its 15 digits show the
    // float's error, which the float overload would hide.
    Riga("it 0.1f widened to double", "it_IT", double(0.1f), D, "0,100000001490116");
    // Ties at the last digit go to even on the exact value.
    Riga("it float tie down to even", "it_IT", 10000005.0, F, "1E+07");
    // 10000015 is 1.0000015E+07, halfway between 1.000001 and 1.000002, and the even last digit 2
    // wins. In the next row 1.0000025 goes down to the same 2.
    Riga("it float tie up to even", "it_IT", 10000015.0, F, "1,000002E+07");
    Riga("it float tie stays even", "it_IT", 10000025.0, F, "1,000002E+07");
    Riga("it double tie to even", "it_IT", 1000000000000005.0, D, "1E+15");
    // Sixteen digits have to become fifteen: the final 15 lies halfway between 10 and 20, and 2 is
    // the even digit.
    Riga("it double tie up", "it_IT", 1000000000000015.0, D, "1,00000000000002E+15");
    // The exponent form starts below 1e-4 and at the digit count.
    Riga("it 1e-4 fixed", "it_IT", double(0.0001f), F, "0,0001");
    // The exponent has at least two digits, so 7 is written 07; -100 and 308 below take three.
    Riga("it 1.5e-7 exponent", "it_IT", double(1.5e-7f), F, "1,5E-07");
    Riga("it 1e-5 exponent", "it_IT", 1e-5, D, "1E-05");
    Riga("it 9999999f fixed", "it_IT", 9999999.0, F, "9999999");
    Riga("it 1e7f exponent", "it_IT", 1e7, F, "1E+07");
    // Floats of this size are 1 apart, so the literal is already 10000000 before any text is made,
    // and eight digits call for the exponent form.
    Riga("it 9999999.6f rounds into exponent", "it_IT", double(9999999.6f), F, "1E+07");
    Riga("it 15 digits fixed", "it_IT", 123456789012345.0, D, "123456789012345");
    Riga("it 1e15 exponent", "it_IT", 1e15, D, "1E+15");
    Riga("it three-digit exponent", "it_IT", -1.25e-100, D, "-1,25E-100");
    Riga("it largest double", "it_IT", std::numeric_limits<double>::max(), D, "1,79769313486232E+308");
    // The digits come from the exact value: all 15 are written, although a subnormal this small
    // has a single significant bit.
    Riga("it smallest subnormal", "it_IT", std::numeric_limits<double>::denorm_min(), D,
         "4,94065645841247E-324");
    Riga("it infinity", "it_IT", inf, D, "inf");
    Riga("it minus infinity", "it_IT", -inf, F, "-inf");
    Riga("it nan", "it_IT", std::numeric_limits<double>::quiet_NaN(), D, "nan");

    Riga("en 0.15f", "en_US", double(0.15f), F, "0.15");
    Riga("en 12345.678f", "en_US", double(12345.678f), F, "12345.68");
    Riga("en 1.5e-7f", "en_US", double(1.5e-7f), F, "1.5E-07");
    Riga("en -1/3", "en_US", -1.0 / 3.0, D, "-0.333333333333333");
    Riga("C 1.2", "C", 1.2, D, "1.2");
    Riga("C 1234567.8", "C", 1234567.8, D, "1234567.8");
    Riga("fr 1234567.8", "fr_FR", 1234567.8, D, "1234567,8");
    Riga("de_CH 0.15f", "de_CH", double(0.15f), F, "0.15");
    Riga("es 1234.5", "es_ES", 1234.5, D, "1234,5");
    // Only the decimal character is Arabic; the digits stay ASCII.
    Riga("ar 0.15f", "ar_EG", double(0.15f), F, QStringLiteral("0\u066B15"));
    Riga("same chars 1.5", "uguali", 1.5, D, "1,5");
}

void TestTestoGenerale::testo() {
    QFETCH(QString, locale);
    QFETCH(double, valore);
    QFETCH(bool, singola);
    QFETCH(QString, atteso);
    // Only the decimal character is taken from the source, so its grouping character cannot affect
    // the text.
    const QChar decimale = Fonte(locale).decimale;
    if (singola)
        QCOMPARE(TestoGenerale(static_cast<float>(valore), decimale), atteso);
    else
        QCOMPARE(TestoGenerale(valore, decimale), atteso);
}

void TestTestoGenerale::interi_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("valore");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("it 1") << "it_IT" << 1 << "1";
    QTest::newRow("it 0") << "it_IT" << 0 << "0";
    QTest::newRow("it -12") << "it_IT" << -12 << "-12";
    QTest::newRow("fr 32767 no grouping") << "fr_FR" << 32767 << "32767";
    QTest::newRow("ar ASCII digits") << "ar_EG" << 1234 << "1234";
}

void TestTestoGenerale::interi() {
    QFETCH(QString, locale);
    QFETCH(int, valore);
    QFETCH(QString, atteso);
    // The overload called below receives no separators, so the locale could reach it only through
    // these settings. The French and Arabic rows would show grouping or local digits if it did.
    RegionaliFissate fonte(locale);
    QCOMPARE(TestoGenerale(valore), atteso);
}

void TestTestoGenerale::decimaleEsplicito() {
    // The spectrum file writes its numbers with "." whatever the settings.
    RegionaliFissate fonte(QStringLiteral("it_IT"));
    // 1.8f widened to double is 1.7999999523162842, and 15 digits of it show the difference; the
    // float overload on the next line stops at seven and gives 1.8.
    QCOMPARE(TestoGenerale(double(1.8f), QChar(u'.')), QStringLiteral("1.79999995231628"));
    QCOMPARE(TestoGenerale(1.8f, QChar(u'.')), QStringLiteral("1.8"));
    QCOMPARE(TestoGenerale(0.5833333f, QChar(u'.')), QStringLiteral("0.5833333"));
    QCOMPARE(TestoGenerale(1.5e-7f, QChar(u'.')), QStringLiteral("1.5E-07"));
}

QTEST_GUILESS_MAIN(TestTestoGenerale)
#include "tst_testogenerale.moc"
