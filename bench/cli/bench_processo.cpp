// brivona-spettro -n 32763 -o f.txt as a whole process, start to exit, as a
// script runs it (goal: under 30 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Starts the program anew for each iteration and waits for its exit, so loading, calculation and
// file writing all count. Every run gets the same output path in a temporary folder, and a
// non-zero result from Esegui ends the benchmark.
extern char **environ;

namespace {

int Esegui(const std::string &file, const char *intervalli) {
    const std::string programma = BRIVONA_SPETTRO;
    std::string n = intervalli;
    std::string o = file;
    std::string opzioneN = "-n";
    std::string opzioneO = "-o";
    std::string nome = programma;
    // posix_spawn wants writable char pointers ending in nullptr, hence the local string copies.
    char *argomenti[] = {nome.data(), opzioneN.data(), n.data(), opzioneO.data(), o.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, programma.c_str(), nullptr, nullptr, argomenti, environ) != 0) {
        return -1;
    }
    int stato = 0;
    // A child killed by a signal has no exit code and gives -1.
    if (waitpid(pid, &stato, 0) != pid || !WIFEXITED(stato)) {
        return -1;
    }
    return WEXITSTATUS(stato);
}

void BM_Processo(benchmark::State &state) {
    std::string modello = (std::filesystem::temp_directory_path() / "bench_processo_XXXXXX").string();
    // mkdtemp fills in the X's in place; cartella points into modello.
    const char *cartella = mkdtemp(modello.data());
    if (cartella == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string file = std::string(cartella) + "/f.txt";
    const std::string intervalli = std::to_string(state.range(0));
    for (auto _ : state) {
        if (Esegui(file, intervalli.c_str()) != 0) {
            state.SkipWithError("brivona-spettro failed");
            // Leaves only the loop, so the folder is still removed.
            break;
        }
    }
    std::filesystem::remove_all(cartella);
}
// The work happens in a child, so wall time is used instead of this process's CPU time.
BENCHMARK(BM_Processo)->Arg(20)->Arg(32763)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
