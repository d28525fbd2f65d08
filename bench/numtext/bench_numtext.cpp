// One number turned into display text: the value table and the Sd box
// (FormatoCifre with 3 digits), the period boxes (FormatoDecimali with 4),
// the spectrum file (the general text of a float), and the typed-number reading.
#include "numtext/fonteregionale.h"
#include "numtext/formato.h"
#include "numtext/lettura.h"

#include <benchmark/benchmark.h>

#include <QLocale>

#include <array>

using namespace Brivona;

namespace {

// Ordinates and periods of the kind the program shows.
constexpr std::array<float, 8> kValori = {0.5833333f, 0.07f,  1.8000001f, 12345.678f,
                                          0.15f,      99.96f, 0.3f,       3.1415927f};

SeparatoriRegionali Italiano() {
    return FonteRegionale::DaLocale(QLocale(QStringLiteral("it_IT")));
}

void BM_FormatoCifre3(benchmark::State &state) {
    const SeparatoriRegionali separatori = Italiano();
    std::size_t i = 0;
    for (auto _ : state) {
        QString testo = FormatoCifre(3, static_cast<double>(kValori[i++ % kValori.size()]), separatori);
        benchmark::DoNotOptimize(testo);
    }
}
BENCHMARK(BM_FormatoCifre3);

void BM_FormatoDecimali4(benchmark::State &state) {
    const SeparatoriRegionali separatori = Italiano();
    std::size_t i = 0;
    for (auto _ : state) {
        QString testo = FormatoDecimali(4, kValori[i++ % kValori.size()], separatori);
        benchmark::DoNotOptimize(testo);
    }
}
BENCHMARK(BM_FormatoDecimali4);

void BM_TestoGeneraleFloat(benchmark::State &state) {
    const QChar decimale = Italiano().decimale;
    std::size_t i = 0;
    for (auto _ : state) {
        QString testo = TestoGenerale(kValori[i++ % kValori.size()], decimale);
        benchmark::DoNotOptimize(testo);
    }
}
BENCHMARK(BM_TestoGeneraleFloat);

// The same text as bytes in a caller's buffer, as the spectrum file writes it.
void BM_TestoGeneraleFloatByte(benchmark::State &state) {
    std::size_t i = 0;
    char buffer[LunghezzaMassimaTestoFloat];
    for (auto _ : state) {
        const char *fine = TestoGenerale(buffer, kValori[i++ % kValori.size()], '.');
        benchmark::DoNotOptimize(fine);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TestoGeneraleFloatByte);

void BM_ValoreNumerico(benchmark::State &state) {
    const SeparatoriRegionali separatori = Italiano();
    const QString testo = QStringLiteral("1.234,5678");
    for (auto _ : state)
        benchmark::DoNotOptimize(ValoreNumerico(testo, separatori));
}
BENCHMARK(BM_ValoreNumerico);

} // namespace

BENCHMARK_MAIN();
