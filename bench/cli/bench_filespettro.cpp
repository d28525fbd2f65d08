// The curve and the whole spectrum file text for the largest count (goal:
// under 5 ms together).
#include "engine/griglia.h"
#include "engine/statospettro.h"
#include "engine/validazione.h"
#include "formati/filespettro.h"
#include "numtext/fonteregionale.h"

#include <benchmark/benchmark.h>

#include <QLocale>
#include <QString>

namespace {

// Builds the input for one curve with the grid not yet computed; CalcolaSpettro must run on it
// before the header or file text is made.
Brivona::StatoSpettro Stato(std::int16_t intervalli) {
    Brivona::StatoSpettro stato;
    Brivona::ParametriSuolo(stato, 1);
    Brivona::AccelerazioneZona(stato, 1);
    stato.Zona = 1;
    stato.Suolo = 1;
    stato.q = 1.5f;
    // A grid of n intervals has n + 1 periods: 20 give 21, and the maximum of 32763 gives 32764,
    // leaving room below 32767 for three merged corners.
    stato.NumPunti = static_cast<std::int16_t>(intervalli + 1);
    return stato;
}

void BM_CurvaEFile(benchmark::State &state) {
    const QChar decimale = Brivona::FonteRegionale::DaLocale(QLocale(QStringLiteral("it_IT"))).decimale;
    const auto intervalli = static_cast<std::int16_t>(state.range(0));
    for (auto _ : state) {
        // Made afresh each pass because CalcolaSpettro raises NumPunti as it merges corners, 21
        // becoming 22 here; a reused state would start from a larger grid.
        Brivona::StatoSpettro stato = Stato(intervalli);
        Brivona::CalcolaSpettro(stato);
        const QByteArray testo =
            Brivona::TestoFileSpettro(Brivona::IntestazioneDescrittiva(stato, decimale), stato);
        benchmark::DoNotOptimize(testo.constData());
    }
}
BENCHMARK(BM_CurvaEFile)->Arg(20)->Arg(Brivona::IntervalliMassimi)->Unit(benchmark::kMillisecond);

void BM_SoloCurva(benchmark::State &state) {
    for (auto _ : state) {
        Brivona::StatoSpettro stato = Stato(Brivona::IntervalliMassimi);
        Brivona::CalcolaSpettro(stato);
        benchmark::DoNotOptimize(stato.vSd.data());
    }
}
BENCHMARK(BM_SoloCurva)->Unit(benchmark::kMillisecond);

// Curve and header are made before the loop, so this time plus BM_SoloCurva's leaves out the
// header that BM_CurvaEFile includes.
void BM_SoloTestoFile(benchmark::State &state) {
    const QChar decimale = Brivona::FonteRegionale::DaLocale(QLocale(QStringLiteral("it_IT"))).decimale;
    Brivona::StatoSpettro stato = Stato(Brivona::IntervalliMassimi);
    Brivona::CalcolaSpettro(stato);
    const QString intestazione = Brivona::IntestazioneDescrittiva(stato, decimale);
    for (auto _ : state) {
        const QByteArray testo = Brivona::TestoFileSpettro(intestazione, stato);
        benchmark::DoNotOptimize(testo.constData());
    }
    // One more text, built after timing ends, gives the bytes per pass, since every pass formats
    // the same state.
    state.SetBytesProcessed(state.iterations() * Brivona::TestoFileSpettro(intestazione, stato).size());
}
BENCHMARK(BM_SoloTestoFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
