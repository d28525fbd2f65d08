/*
 * Checks FormatoDecimali, which writes a number with a given digit count and the separators of a
 * locale, against a table of exact texts. Each row holds the locale, the digit count, the value,
 * its precision and the expected text, and the test body picks the float or the double overload
 * from the precision flag. A text without a minus sign starts with a blank in its place.
 */
#include "numtext/fonti.h"
#include "numtext/formato.h"

#include <QTest>

#include <cstdint>

using namespace Brivona;
using Brivona::Prove::Fonte;

class TestFormatoDecimali : public QObject {
    Q_OBJECT
private slots:
    void decimali_data();
    void decimali();
};

void TestFormatoDecimali::decimali_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("cifre");
    QTest::addColumn<double>("valore"); // a float row holds the float's exact value
    QTest::addColumn<bool>("singola");
    QTest::addColumn<QString>("atteso");

    constexpr bool F = true;
    constexpr bool D = false;
    const auto riga = [](const char *nome, const char *locale, int cifre, double valore, bool singola,
                         const QString &atteso) {
        // Qt Test matches streamed values to columns by position and type, so this order must stay
        // that of the addColumn calls above.
        QTest::newRow(nome) << QString::fromLatin1(locale) << cifre << valore << singola << atteso;
    };

    // The worked table.
    riga("it 0", "it_IT", 4, 0.0, F, " 0");
    riga("it 0.15", "it_IT", 4, double(0.15f), F, " 0,15");
    riga("it 1.5", "it_IT", 4, 1.5, F, " 1,5");
    riga("it 2.5", "it_IT", 4, 2.5, F, " 2,5");
    // The integer part alone has five digits, more than the four asked for, so no decimals are
    // left and the value rounds to 12346.
    riga("it 12345.678 double", "it_IT", 4, 12345.678, D, " 12.346");
    riga("it -0.3", "it_IT", 4, double(-0.3f), F, "-0,3");
    // The 0 before the comma uses up one of the four digits, which leaves three decimals.
    riga("it 0.123456 double", "it_IT", 4, 0.123456, D, " 0,123");
    riga("it 12.3456 double", "it_IT", 4, 12.3456, D, " 12,35");
    riga("it pi double", "it_IT", 4, 3.14159265358979, D, " 3,142");
    // Two integer digits leave two decimals: 12.0001 rounds to 12.00, the zeros go and the comma
    // stays. A whole value such as 123 gets no comma.
    riga("it 12.0001 double", "it_IT", 4, 12.0001, D, " 12,");
    riga("it 1234", "it_IT", 4, 1234.0, F, " 1.234");
    riga("it 123", "it_IT", 4, 123.0, F, " 123");
    riga("it 0.0003", "it_IT", 4, double(0.0003f), F, " 0");
    // Around the edges.
    riga("it -0.0003 rounds to zero", "it_IT", 4, double(-0.0003f), F, " 0");
    riga("it negative zero", "it_IT", 4, -0.0, F, " 0");
    riga("it -12.3456 double", "it_IT", 4, -12.3456, D, "-12,35");
    riga("it single 1/3", "it_IT", 4, double(1.0f / 3.0f), F, " 0,333");
    riga("it 12345.678 single", "it_IT", 4, double(12345.678f), F, " 12.346");
    riga("it 0.3 double", "it_IT", 4, 0.3, D, " 0,3");
    riga("it 0.1f widened keeps its long text", "it_IT", 4, double(0.1f), D, " 0,1");
    // Rounding lengthens the integer part from one digit to two; the decimals are then all zeros
    // and go, and the comma stays.
    riga("it 9.99996 carries", "it_IT", 4, 9.99996, D, " 10,");
    riga("it 0.00096 double", "it_IT", 4, 0.00096, D, " 0,001");
    riga("it exponent text 1.5e-7", "it_IT", 4, double(1.5e-7f), F, " 0");
    riga("it exponent text 1e15", "it_IT", 4, 1e15, D, " 1.000.000.000.000.000");
    riga("it two digits", "it_IT", 2, 3.14159265358979, D, " 3,1");

    riga("en 12.3456 double", "en_US", 4, 12.3456, D, " 12.35");
    riga("en 0.0003", "en_US", 4, double(0.0003f), F, " 0");
    riga("en -0.0003", "en_US", 4, double(-0.0003f), F, " 0");
    riga("en 12.0001 double", "en_US", 4, 12.0001, D, " 12.");
    riga("en 1234", "en_US", 4, 1234.0, F, " 1,234");
    riga("C 0.15", "C", 4, double(0.15f), F, " 0.15");
    riga("fr 12345.678 double", "fr_FR", 4, 12345.678, D, QStringLiteral(" 12\u202F346"));
    riga("de_CH 1234", "de_CH", 4, 1234.0, F, QStringLiteral(" 1\u2019234"));
    riga("es 12.3456 double", "es_ES", 4, 12.3456, D, " 12,35");
    riga("ar 0.0003", "ar_EG", 4, double(0.0003f), F, " 0");
    riga("ar 2.5", "ar_EG", 4, 2.5, F, QStringLiteral(" 2\u066B5"));
}

void TestFormatoDecimali::decimali() {
    QFETCH(QString, locale);
    QFETCH(int, cifre);
    QFETCH(double, valore);
    QFETCH(bool, singola);
    QFETCH(QString, atteso);
    const auto n = static_cast<std::int16_t>(cifre);
    // The row holds the float widened to double, so casting back restores the same float without
    // loss.
    if (singola)
        QCOMPARE(FormatoDecimali(n, static_cast<float>(valore), Fonte(locale)), atteso);
    else
        QCOMPARE(FormatoDecimali(n, valore, Fonte(locale)), atteso);
}

QTEST_GUILESS_MAIN(TestFormatoDecimali)
#include "tst_formatodecimali.moc"
