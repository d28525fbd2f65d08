// Filling and painting Graph1 and Grid1: the whole refresh after a
// calculation, and the refresh after a new period (only the marker at T).
// Painting is forced with processEvents and a grab of both widgets.
#include "document/grafico.h"
#include "document/grigliavalori.h"
#include "document/mostraspettro.h"
#include "engine/griglia.h"
#include "engine/spettro.h"

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

using namespace Brivona;

namespace {

StatoSpettro Curva(int punti) {
    StatoSpettro stato;
    ParametriSuolo(stato, 1);
    AccelerazioneZona(stato, 1);
    stato.q = 1.5f;
    stato.T = 0.3f;
    // 22 points from 20 intervals; 1,100 and 32,767 from their counts.
    stato.NumPunti = std::int16_t(punti == 22 ? 21 : punti - 3);
    CalcolaSpettro(stato);
    return stato;
}

void Dipingi(Griglia &grid, Grafico &graph) {
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(graph.grab());
    benchmark::DoNotOptimize(grid.grab());
}

void BM_RiempimentoCompleto(benchmark::State &state) {
    StatoSpettro stato = Curva(int(state.range(0)));
    Griglia grid;
    Grafico graph;
    grid.show();
    graph.show();
    Dipingi(grid, graph);
    bool alterna = false;
    for (auto _ : state) {
        // A new curve each time: alternate between two so every series and
        // every text changes.
        stato.vSd[0] = alterna ? 0.35f : 0.36f;
        alterna = !alterna;
        MostraSpettro(stato.NumPunti, stato.vT, stato.vSd, stato, grid, graph);
        Dipingi(grid, graph);
    }
    state.counters["punti"] = stato.NumPunti;
}

void BM_SoloMarcatoreT(benchmark::State &state) {
    StatoSpettro stato = Curva(int(state.range(0)));
    Griglia grid;
    Grafico graph;
    grid.show();
    graph.show();
    MostraSpettro(stato.NumPunti, stato.vT, stato.vSd, stato, grid, graph);
    Dipingi(grid, graph);
    bool alterna = false;
    for (auto _ : state) {
        stato.T = alterna ? 0.3f : 1.25f;
        alterna = !alterna;
        MostraSpettro(stato.NumPunti, stato.vT, stato.vSd, stato, grid, graph);
        Dipingi(grid, graph);
    }
    state.counters["punti"] = stato.NumPunti;
}

} // namespace

BENCHMARK(BM_RiempimentoCompleto)->Arg(22)->Arg(1100)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoloMarcatoreT)->Arg(22)->Arg(1100)->Arg(32767)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
