// brivona-spettro --siti on lists of 10,000 and 100,000 sites as a whole
// process: the time per site and the peak memory of the process (goals:
// memory that does not grow with the list, at most 100 MiB; at most 50 us
// per site for --parametri).
#include "support/processo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The list: n sites inside the grid, around L'Aquila.
void ScriviElenco(const std::string &file, long n) {
    std::ofstream out(file);
    char riga[64];
    for (long i = 0; i < n; ++i) {
        std::snprintf(riga, sizeof riga, "S%ld %.4f %.4f\n", i, 42.0 + double(i % 100) * 0.005,
                      13.0 + double(i / 100) * 0.0005);
        out << riga;
    }
}

// range(0): 0 --parametri on standard output, 1 --formato csv -o FOLDER;
// range(1): the number of sites.
void BM_Siti(benchmark::State &state) {
    std::string modello = (std::filesystem::temp_directory_path() / "bench_siti_XXXXXX").string();
    const char *radice = mkdtemp(modello.data());
    if (radice == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string elenco = std::string(radice) + "/siti.txt";
    const std::string cartella = std::string(radice) + "/spettri";
    const long n = long(state.range(1));
    ScriviElenco(elenco, n);
    std::vector<std::string> argomenti{BRIVONA_SPETTRO, "--siti", elenco};
    if (state.range(0) == 0) {
        argomenti.insert(argomenti.end(), {"--parametri"});
    } else {
        argomenti.insert(argomenti.end(), {"--formato", "csv", "-o", cartella});
    }
    long picco = 0;
    double secondi = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(cartella);
        std::filesystem::create_directory(cartella);
        state.ResumeTiming();
        const auto inizio = std::chrono::steady_clock::now();
        if (Brivona::Bench::EseguiProcesso(argomenti, "/dev/null", &picco) != 0) {
            state.SkipWithError("brivona-spettro failed");
            break;
        }
        secondi += std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    }
    // Plain numbers: microseconds per site of the last run, MiB.
    state.counters["us_per_sito"] = secondi / double(state.iterations()) / double(n) * 1e6;
    state.counters["picco_MiB"] = double(picco) / 1024.0;
    std::filesystem::remove_all(radice);
}
BENCHMARK(BM_Siti)
    ->ArgsProduct({{0, 1}, {10000, 100000}})
    ->ArgNames({"csv", "siti"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
