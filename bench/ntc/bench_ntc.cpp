// The site spectra: loading the grid (goal 20 ms), a site's values (goal
// 50 us) and the spectra of the four limit states.
#include "ntc/caricamento.h"
#include "ntc/grigliaperiodi.h"
#include "ntc/parametrisito.h"
#include "ntc/periodoritorno.h"
#include "ntc/spettrontc.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

using namespace Brivona::Ntc;

namespace {

std::filesystem::path File(const char *nome) {
    return std::filesystem::path(BRIVONA_NTC_DATI) / nome;
}

struct Dati {
    Reticolo reticolo;
    TabellaIsole isole;
};

// Loaded once for the look-up benchmarks; a failure ends the run.
const Dati &Tabelle() {
    static const Dati dati = [] {
        auto r = CaricaReticolo(File(NomeFileReticolo));
        auto i = CaricaIsole(File(NomeFileIsole));
        if (!r || !i) {
            std::abort();
        }
        return Dati{std::move(r).value(), std::move(i).value()};
    }();
    return dati;
}

// L'Aquila given in WGS84 (a four-vertex cell), and a three-vertex cell in
// ED50.
Sito SitoPer(int indice) {
    return indice == 0 ? Sito{{42.3499, 13.3995}, Datum::WGS84, {}}
                       : Sito{{44.26113, 8.55138}, Datum::ED50, {}};
}

void BM_CaricaReticolo(benchmark::State &state) {
    const std::filesystem::path file = File(NomeFileReticolo);
    for (auto _ : state) {
        auto r = CaricaReticolo(file);
        if (!r) {
            state.SkipWithError("the grid does not load");
            break;
        }
        benchmark::DoNotOptimize(r.value().nodi().data());
    }
}
BENCHMARK(BM_CaricaReticolo)->Unit(benchmark::kMillisecond);

// Cell search, distances and weights, then one TR.
void BM_ParametriSitoUnTR(benchmark::State &state) {
    const Dati &d = Tabelle();
    const Sito sito = SitoPer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto s = CalcolaParametriSito(d.reticolo, d.isole, sito, 474.56);
        benchmark::DoNotOptimize(s.value().valori.ag);
    }
}
BENCHMARK(BM_ParametriSitoUnTR)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Cell search once, then the nine tabulated TR (the table of the report).
void BM_ParametriSitoNoveTR(benchmark::State &state) {
    const Dati &d = Tabelle();
    const Sito sito = SitoPer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto p = LocalizzaSito(d.reticolo, sito);
        for (const double TR : PeriodiTabulati) {
            auto s = InterpolaParametri(d.reticolo, d.isole, p.value(), TR);
            benchmark::DoNotOptimize(s.value().valori.ag);
        }
    }
}
BENCHMARK(BM_ParametriSitoNoveTR)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// From the site to the curves of SLO, SLD, SLV and SLC (soil B, T1, VN 50,
// class II, q 3.9), on a grid of range(0) intervals.
void BM_SpettroQuattroStati(benchmark::State &state) {
    const Dati &d = Tabelle();
    const Sito sito = SitoPer(0);
    const int intervalli = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (const StatoLimite stato :
             {StatoLimite::SLO, StatoLimite::SLD, StatoLimite::SLV, StatoLimite::SLC}) {
            const auto periodo = CalcolaPeriodoRitorno({50.0, ClasseUso::II, stato, false});
            const auto valori = CalcolaParametriSito(d.reticolo, d.isole, sito, periodo.value().TR);
            const auto parametri =
                CalcolaParametriSpettro(valori.value().valori, {CategoriaSuolo::B, Topografia::T1, 5.0});
            const auto progetto = CalcolaProgetto({stato, 3.9, 1.5});
            auto spettro = CurveSpettro(parametri.value(), progetto.value(), intervalli);
            benchmark::DoNotOptimize(spettro.value().orizzontale.progetto.data());
        }
    }
}
BENCHMARK(BM_SpettroQuattroStati)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
