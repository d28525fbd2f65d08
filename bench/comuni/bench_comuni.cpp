// The comuni: loading the data (goal 30 ms), a search keystroke over every
// name (goal 1 ms), the comune holding a point (goal 50 us) and the spread
// of ag over the largest comune, Roma (goal 5 ms).
#include "comuni/archiviocomuni.h"
#include "comuni/dispersione.h"
#include "ntc/caricamento.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

using namespace Brivona;

namespace {

const Comuni::ArchivioComuni &Archivio() {
    static const std::shared_ptr<const Comuni::ArchivioComuni> archivio = [] {
        auto letto = Comuni::ArchivioComuni::Carica(QStringLiteral(BRIVONA_COMUNI_DATI));
        if (letto.index() != 0) {
            std::abort();
        }
        return std::get<0>(letto);
    }();
    return *archivio;
}

void BM_CaricaComuni(benchmark::State &state) {
    for (auto _ : state) {
        auto letto = Comuni::ArchivioComuni::Carica(QStringLiteral(BRIVONA_COMUNI_DATI));
        if (letto.index() != 0) {
            state.SkipWithError("data not read");
            break;
        }
        benchmark::DoNotOptimize(letto);
    }
}
BENCHMARK(BM_CaricaComuni)->Unit(benchmark::kMillisecond);

// Loading, then the first search, which builds the search keys.
void BM_CaricaComuniECerca(benchmark::State &state) {
    for (auto _ : state) {
        auto letto = Comuni::ArchivioComuni::Carica(QStringLiteral(BRIVONA_COMUNI_DATI));
        if (letto.index() != 0) {
            state.SkipWithError("data not read");
            break;
        }
        benchmark::DoNotOptimize(std::get<0>(letto)->Cerca(QStringLiteral("a"), 20));
    }
}
BENCHMARK(BM_CaricaComuniECerca)->Unit(benchmark::kMillisecond);

// One keystroke of "ariano irpino" after another, as a completion list
// (20 entries) asks; the one letter "a" fits most names.
void BM_TastoRicerca(benchmark::State &state) {
    const QString parola = QStringLiteral("Ariano Irpino");
    const Comuni::ArchivioComuni &a = Archivio();
    qsizetype lettere = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.Cerca(parola.left(lettere), 20));
        lettere = lettere % parola.size() + 1;
    }
}
BENCHMARK(BM_TastoRicerca)->Unit(benchmark::kMicrosecond);

void BM_TastoRicercaUnaLettera(benchmark::State &state) {
    const Comuni::ArchivioComuni &a = Archivio();
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.Cerca(QStringLiteral("a"), 20));
    }
}
BENCHMARK(BM_TastoRicercaUnaLettera)->Unit(benchmark::kMicrosecond);

// Points spread over Italy's box (fixed seed), on land and at sea.
void BM_Contenente(benchmark::State &state) {
    const Comuni::ArchivioComuni &a = Archivio();
    std::mt19937 generatore(22);
    std::uniform_real_distribution<double> lat(36.6, 47.0), lon(6.7, 18.5);
    std::vector<Ntc::Coordinate> punti(4096);
    for (Ntc::Coordinate &p : punti) {
        p = {lat(generatore), lon(generatore)};
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.Contenente(punti[i++ % punti.size()]));
    }
}
BENCHMARK(BM_Contenente)->Unit(benchmark::kMicrosecond);

// Inside the comune with the longest outline's neighbourhood: Roma.
void BM_ContenenteRoma(benchmark::State &state) {
    const Comuni::ArchivioComuni &a = Archivio();
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.Contenente({41.8931, 12.4828}));
    }
}
BENCHMARK(BM_ContenenteRoma)->Unit(benchmark::kMicrosecond);

void BM_DispersioneRoma(benchmark::State &state) {
    static const Ntc::Reticolo reticolo =
        Ntc::CaricaReticolo(std::filesystem::path(BRIVONA_NTC_DATI) / Ntc::NomeFileReticolo).value();
    static const Ntc::TabellaIsole isole =
        Ntc::CaricaIsole(std::filesystem::path(BRIVONA_NTC_DATI) / Ntc::NomeFileIsole).value();
    const Comuni::ArchivioComuni &a = Archivio();
    const std::size_t roma = *a.PerCodice(QStringLiteral("058091"));
    const double TR = -50.0 / std::log(0.9);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Comuni::DispersioneAg(a, roma, reticolo, isole, TR));
    }
}
BENCHMARK(BM_DispersioneRoma)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
