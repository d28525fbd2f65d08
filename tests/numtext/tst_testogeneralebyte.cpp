// The byte form of the general text of a float (the spectrum file's number
// columns) against the string form: the same characters for every float,
// within the room it promises.
#include "numtext/formato.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

using namespace Brivona;

class TestTestoGeneraleByte : public QObject {
    Q_OBJECT
private slots:
    void casiLimite_data();
    void casiLimite();
    void bitCasuali();
    void valoriDelloSpettro();
    void intornoPotenzeDieci();
    void intornoMetaEsatte();
};

namespace {

// Compares both forms; on a difference reports the float's bits.
bool Uguali(float valore, char decimale, QByteArray *errore) {
    char buffer[LunghezzaMassimaTestoFloat + 8];
    std::memset(buffer, '#', sizeof buffer);
    const char *fine = TestoGenerale(buffer, valore, decimale);
    const auto lunghezza = fine - buffer;
    const QString atteso = TestoGenerale(valore, QLatin1Char(decimale));
    const QString ottenuto = QString::fromLatin1(buffer, lunghezza);
    const bool dentro = lunghezza <= LunghezzaMassimaTestoFloat && buffer[LunghezzaMassimaTestoFloat] == '#';
    if (ottenuto == atteso && dentro)
        return true;
    *errore = QByteArray("bits 0x") + QByteArray::number(std::bit_cast<std::uint32_t>(valore), 16) + ": \"" +
              ottenuto.toLatin1() + "\" instead of \"" + atteso.toLatin1() + "\"" +
              (dentro ? "" : " (beyond its room)");
    return false;
}

#define CONFRONTA(valore, decimale)                                                                          \
    do {                                                                                                     \
        QByteArray errore;                                                                                   \
        if (!Uguali((valore), (decimale), &errore))                                                          \
            QFAIL(errore.constData());                                                                       \
    } while (false)

} // namespace

void TestTestoGeneraleByte::casiLimite_data() {
    QTest::addColumn<float>("valore");
    QTest::addColumn<QByteArray>("atteso"); // with "." as the decimal character
    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("zero") << 0.0f << QByteArray("0");
    QTest::newRow("negative zero") << -0.0f << QByteArray("0");
    QTest::newRow("0.15") << 0.15f << QByteArray("0.15");
    QTest::newRow("grid period 1.80000007") << 1.80000007f << QByteArray("1.8");
    QTest::newRow("Sd 0.5833333") << 0.5833333f << QByteArray("0.5833333");
    QTest::newRow("0.07") << 0.07f << QByteArray("0.07");
    QTest::newRow("1/3") << 1.0f / 3.0f << QByteArray("0.3333333");
    QTest::newRow("-2.5") << -2.5f << QByteArray("-2.5");
    QTest::newRow("1e-4 fixed") << 0.0001f << QByteArray("0.0001");
    QTest::newRow("longest fixed") << -0.0001234567f << QByteArray("-0.0001234567");
    QTest::newRow("1.5e-7 exponent") << 1.5e-7f << QByteArray("1.5E-07");
    QTest::newRow("9999999 fixed") << 9999999.0f << QByteArray("9999999");
    QTest::newRow("9999999.6 rounds into exponent") << 9999999.6f << QByteArray("1E+07");
    QTest::newRow("tie down to even") << 10000005.0f << QByteArray("1E+07");
    QTest::newRow("tie up to even") << 10000015.0f << QByteArray("1.000002E+07");
    QTest::newRow("fixed tie to even") << 1000000.5f << QByteArray("1000000");
    QTest::newRow("fixed tie up") << 1000001.5f << QByteArray("1000002");
    QTest::newRow("ulp wider than the last digit") << 8589935616.0f << QByteArray("8.589936E+09");
    QTest::newRow("largest") << std::numeric_limits<float>::max() << QByteArray("3.402823E+38");
    QTest::newRow("smallest normal") << std::numeric_limits<float>::min() << QByteArray("1.175494E-38");
    QTest::newRow("smallest subnormal")
        << std::numeric_limits<float>::denorm_min() << QByteArray("1.401298E-45");
    QTest::newRow("infinity") << inf << QByteArray("inf");
    QTest::newRow("minus infinity") << -inf << QByteArray("-inf");
    QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << QByteArray("nan");
}

void TestTestoGeneraleByte::casiLimite() {
    QFETCH(float, valore);
    QFETCH(QByteArray, atteso);
    char buffer[LunghezzaMassimaTestoFloat];
    const char *fine = TestoGenerale(buffer, valore, '.');
    QCOMPARE(QByteArray(buffer, fine - buffer), atteso);
    CONFRONTA(valore, '.');
    CONFRONTA(valore, ',');
}

void TestTestoGeneraleByte::bitCasuali() {
    // Every sign, exponent and mantissa: normal, subnormal and special floats.
    std::mt19937 generatore(20240531u);
    for (int i = 0; i < 300000; ++i)
        CONFRONTA(std::bit_cast<float>(std::uint32_t(generatore())), '.');
}

void TestTestoGeneraleByte::valoriDelloSpettro() {
    // Periods and ordinates as the file holds them, with the file's "." and
    // a comma.
    std::mt19937 generatore(7u);
    std::uniform_real_distribution<float> periodi(0.0f, 4.0f);
    std::uniform_real_distribution<float> piccoli(1e-5f, 1e-3f);
    for (int i = 0; i < 200000; ++i) {
        CONFRONTA(periodi(generatore), '.');
        CONFRONTA(piccoli(generatore), ',');
    }
    // The grid of the largest interval count: step 4/(N-1) rounded to single.
    const float passo = 4.0f / 32766.0f;
    for (int i = 0; i <= 32766; ++i)
        CONFRONTA(float(i) * passo, '.');
}

void TestTestoGeneraleByte::intornoPotenzeDieci() {
    // Where the digit count and the exponent form change: each power of ten
    // and the floats next to it.
    for (int e = -45; e <= 38; ++e) {
        float p = std::pow(10.0f, float(e));
        if (!std::isfinite(p))
            continue;
        for (int k = 0; k < 4; ++k) {
            CONFRONTA(p, '.');
            CONFRONTA(-p, '.');
            p = std::nextafter(p, std::numeric_limits<float>::infinity());
        }
        p = std::pow(10.0f, float(e));
        for (int k = 0; k < 4; ++k) {
            p = std::nextafter(p, 0.0f);
            CONFRONTA(p, '.');
        }
    }
}

void TestTestoGeneraleByte::intornoMetaEsatte() {
    // Floats that lie exactly on a half of the seventh digit, and their
    // neighbours: ties go to even on the exact value.
    for (std::uint32_t intero = 1000000; intero < 1000000 + 4000; ++intero) {
        for (const double scala : {1.0, 0.5, 0.25, 8.0, 64.0, 1024.0}) {
            const float meta = float((double(intero) + 0.5) * scala);
            CONFRONTA(meta, '.');
            CONFRONTA(std::nextafter(meta, 0.0f), '.');
            CONFRONTA(std::nextafter(meta, 1e30f), '.');
        }
    }
}

QTEST_GUILESS_MAIN(TestTestoGeneraleByte)
#include "tst_testogeneralebyte.moc"
