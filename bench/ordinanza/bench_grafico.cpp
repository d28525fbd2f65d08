// Filling and painting Graph1 and Grid1: the whole refresh after a
// calculation, and the refresh after a new period (only the marker at T).
// Painting is forced with processEvents and a grab of both widgets. Then the
// chart alone: its whole picture drawn from the data, a repaint on screen
// after a resize, and a new period with the events processed until the
// chart has painted.
#include "engine/griglia.h"
#include "engine/statospettro.h"
#include "ordinanza/grafico.h"
#include "ordinanza/grigliavalori.h"
#include "ordinanza/mostraspettro.h"

#include "support/contapitture.h"
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <array>

#include <benchmark/benchmark.h>

using namespace Brivona;
using Brivona::Bench::ContaPitture;
using Brivona::Bench::FinoAllaPittura;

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

// Grid1 and Graph1 on screen.
struct GrigliaEGrafico {
    GrigliaEGrafico() {
        grid.show();
        graph.show();
    }
    GrigliaValori grid;
    Grafico graph;
};

void Dipingi(GrigliaEGrafico &g) {
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(g.graph.grab());
    benchmark::DoNotOptimize(g.grid.grab());
}

// The state's curve handed to both widgets, then both painted.
void MostraEDipingi(const StatoSpettro &stato, GrigliaEGrafico &g) {
    MostraSpettro(stato.NumPunti, stato.vT, stato.vSd, stato, g.grid, g.graph);
    Dipingi(g);
}

void BM_RiempimentoCompleto(benchmark::State &state) {
    StatoSpettro stato = Curva(int(state.range(0)));
    GrigliaEGrafico g;
    Dipingi(g);
    bool alterna = false;
    for (auto _ : state) {
        // A new curve each time: alternate between two so every series and
        // every text changes.
        stato.vSd[0] = alterna ? 0.35f : 0.36f;
        alterna = !alterna;
        MostraEDipingi(stato, g);
    }
    state.counters["punti"] = stato.NumPunti;
}

void BM_SoloMarcatoreT(benchmark::State &state) {
    StatoSpettro stato = Curva(int(state.range(0)));
    GrigliaEGrafico g;
    MostraEDipingi(stato, g);
    bool alterna = false;
    for (auto _ : state) {
        stato.T = alterna ? 0.3f : 1.25f;
        alterna = !alterna;
        MostraEDipingi(stato, g);
    }
    state.counters["punti"] = stato.NumPunti;
}

struct GraficoMostrato {
    explicit GraficoMostrato(int punti) : stato(Curva(punti)), conta(&graph) {
        MostraSpettro(stato.NumPunti, stato.vT, stato.vSd, stato, grid, graph);
        graph.show();
        FinoAllaPittura(conta);
    }
    StatoSpettro stato;
    GrigliaValori grid;
    Grafico graph;
    ContaPitture conta;
};

// The whole picture from the data: layout, reduction of the curve to the
// pixel columns and painting, into an image of the chart's size.
void BM_GraficoDisegnoCompleto(benchmark::State &state) {
    GraficoMostrato g(int(state.range(0)));
    QImage immagine(g.graph.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&immagine);
        g.graph.Disegna(painter, QRectF(immagine.rect()));
        painter.end();
        benchmark::DoNotOptimize(immagine.constBits());
    }
    state.counters["punti"] = g.stato.NumPunti;
}

// The same on screen: one pixel wider or narrower each time, so nothing
// kept from the last paint serves; events processed until it has painted.
void BM_GraficoRidisegnoSchermo(benchmark::State &state) {
    GraficoMostrato g(int(state.range(0)));
    bool alterna = false;
    for (auto _ : state) {
        g.graph.resize(g.graph.width() + (alterna ? -1 : 1), g.graph.height());
        alterna = !alterna;
        FinoAllaPittura(g.conta);
    }
    state.counters["punti"] = g.stato.NumPunti;
}

// A new period: the chart data table with the marker at T moved (built
// beforehand, as the window builds it), handed to the chart, events
// processed until it has painted.
void BM_GraficoNuovoPeriodo(benchmark::State &state) {
    GraficoMostrato g(int(state.range(0)));
    StatoSpettro altro = g.stato;
    altro.T = 1.25f;
    const std::array<DatiGrafico, 2> tabelle{DatiSpettro(g.stato.NumPunti, g.stato.vT, g.stato.vSd, g.stato),
                                             DatiSpettro(altro.NumPunti, altro.vT, altro.vSd, altro)};
    std::size_t i = 0;
    for (auto _ : state) {
        i = 1 - i;
        g.graph.ImpostaDati(tabelle[i]);
        FinoAllaPittura(g.conta);
    }
    state.counters["punti"] = g.stato.NumPunti;
}

} // namespace

BENCHMARK(BM_GraficoDisegnoCompleto)->Arg(22)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraficoRidisegnoSchermo)->Arg(22)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraficoNuovoPeriodo)->Arg(22)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiempimentoCompleto)->Arg(22)->Arg(1100)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoloMarcatoreT)->Arg(22)->Arg(1100)->Arg(32767)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
