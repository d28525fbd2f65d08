// A set of 7 artificial histories of 25 s at 0,005 s, corrected at 111
// periods from 0,02 to 4 s, for L'Aquila's elastic SLV spectrum on soil B:
// the whole generation, from the request to the histories, on one core.
// The counters give the iterations the histories needed.
#include "artificiali/generatore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

using namespace Brivona::Artificiali;

namespace {

RichiestaGenerazione LAquila() {
    const double ag = 0.261, F0 = 2.36, tcs = 0.347;
    const double S = std::clamp(1.40 - 0.40 * F0 * ag, 1.0, 1.2);
    const double tc = 1.10 * std::pow(tcs, -0.2) * tcs;
    const double tb = tc / 3.0, td = 4.0 * ag + 1.6;
    RichiestaGenerazione r;
    r.periodi = PeriodiLogaritmici(0.02, 4.0, 111);
    for (const double T : r.periodi) {
        const double se = T < tb   ? ag * S * F0 * (T / tb + (1.0 - T / tb) / F0)
                          : T < tc ? ag * S * F0
                          : T < td ? ag * S * F0 * tc / T
                                   : ag * S * F0 * tc * td / (T * T);
        r.bersaglio.push_back(se * 9.80665);
    }
    return r;
}

void BM_SetteStorie(benchmark::State &state) {
    const RichiestaGenerazione r = LAquila();
    int iterazioni = 0;
    int massime = 0;
    for (auto _ : state) {
        const InsiemeGenerato insieme = GeneraAccelerogrammi(r).value();
        iterazioni = 0;
        massime = 0;
        for (const StoriaGenerata &s : insieme.storie) {
            iterazioni += s.iterazioni;
            massime = std::max(massime, s.iterazioni);
        }
        benchmark::DoNotOptimize(insieme.media.data());
    }
    state.counters["iterazioni_medie"] = iterazioni / 7.0;
    state.counters["iterazioni_massime"] = massime;
}
BENCHMARK(BM_SetteStorie)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
