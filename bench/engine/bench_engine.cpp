// The curve for the largest accepted grid, and one ordinate.
#include "engine/griglia.h"
#include "engine/statospettro.h"
#include "engine/validazione.h"

#include <benchmark/benchmark.h>

namespace {

Brivona::StatoSpettro statoPer(int suolo) {
    Brivona::StatoSpettro stato;
    Brivona::ParametriSuolo(stato, suolo);
    Brivona::AccelerazioneZona(stato, 1);
    stato.q = 1.5f;
    return stato;
}

// 32763 intervals: 32764 grid periods and all three corners merged in.
void BM_CalcolaSpettroMassimo(benchmark::State &state) {
    Brivona::StatoSpettro stato = statoPer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        stato.NumPunti = Brivona::IntervalliMassimi + 1;
        Brivona::CalcolaSpettro(stato);
        benchmark::DoNotOptimize(stato.vSd.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * stato.NumPunti);
}
BENCHMARK(BM_CalcolaSpettroMassimo)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The default window: 20 intervals, soil "A".
void BM_CalcolaSpettro20(benchmark::State &state) {
    Brivona::StatoSpettro stato = statoPer(1);
    for (auto _ : state) {
        stato.NumPunti = 21;
        Brivona::CalcolaSpettro(stato);
        benchmark::DoNotOptimize(stato.vSd.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CalcolaSpettro20);

// One call, in each branch; the period is hidden from the optimiser.
void BM_SpettroSd(benchmark::State &state) {
    const Brivona::StatoSpettro stato = statoPer(1);
    float T = static_cast<float>(state.range(0)) / 100.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(T);
        float sd = Brivona::SpettroSd(stato, T);
        benchmark::DoNotOptimize(sd);
    }
}
BENCHMARK(BM_SpettroSd)->Arg(10)->Arg(30)->Arg(100)->Arg(300);

} // namespace

BENCHMARK_MAIN();
