// Process start to the first curve painted, side by side with a bare Qt
// Widgets window, and the peak memory of both (offscreen platform). The same
// bare window drawing one word is measured too: the "_text" figures show
// what the font system alone costs any window that shows text. The "_chart"
// figures are a window with nothing but the plot component and one line.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Esito {
    double secondi = 0.0;
    double piccoKiB = 0.0; // VmHWM of the child
    bool ok = false;
};

// Runs a program that writes one line on its standard output once its
// window has been painted; the time is taken when that line arrives, so the
// program's own exit is not counted. The peak memory comes with its end.
Esito Esegui(std::vector<std::string> argomenti) {
    std::vector<char *> argv;
    for (std::string &a : argomenti) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    int tubo[2];
    if (pipe(tubo) != 0) {
        return {};
    }
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_adddup2(&azioni, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&azioni, tubo[0]);
    const auto inizio = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int errore = posix_spawn(&pid, argv[0], &azioni, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    close(tubo[1]);
    if (errore != 0) {
        close(tubo[0]);
        return {};
    }
    char carattere = 0;
    const bool dipinto = read(tubo[0], &carattere, 1) == 1;
    const auto fine = std::chrono::steady_clock::now();
    close(tubo[0]);
    int stato = 0;
    rusage uso{};
    if (wait4(pid, &stato, 0, &uso) != pid) {
        return {};
    }
    Esito esito;
    esito.secondi = std::chrono::duration<double>(fine - inizio).count();
    esito.piccoKiB = static_cast<double>(uso.ru_maxrss); // KiB on Linux
    esito.ok = dipinto && WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
    return esito;
}

void BM_AvvioFinoAllaPrimaCurva(benchmark::State &state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    double tempoNuda = 0.0;
    double tempoTesto = 0.0;
    double tempoGrafico = 0.0;
    double tempoBrivona = 0.0;
    double memoriaNuda = 0.0;
    double memoriaTesto = 0.0;
    double memoriaGrafico = 0.0;
    double memoriaBrivona = 0.0;
    for (auto _ : state) {
        // Alternate the two so that both meet the same machine state.
        const Esito nuda = Esegui({BRIVONA_FINESTRA_NUDA});
        const Esito testo = Esegui({BRIVONA_FINESTRA_NUDA, "--testo"});
        const Esito grafico = Esegui({BRIVONA_FINESTRA_GRAFICO});
        const Esito brivona = Esegui({BRIVONA_ESEGUIBILE, "--quit-after-paint"});
        if (!nuda.ok || !testo.ok || !grafico.ok || !brivona.ok) {
            state.SkipWithError("a program did not start and paint");
            return;
        }
        state.SetIterationTime(brivona.secondi);
        tempoNuda += nuda.secondi;
        tempoTesto += testo.secondi;
        tempoGrafico += grafico.secondi;
        tempoBrivona += brivona.secondi;
        memoriaNuda += nuda.piccoKiB;
        memoriaTesto += testo.piccoKiB;
        memoriaGrafico += grafico.piccoKiB;
        memoriaBrivona += brivona.piccoKiB;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["brivona_ms"] = 1000.0 * tempoBrivona / n;
    state.counters["bare_ms"] = 1000.0 * tempoNuda / n;
    state.counters["time_ratio"] = tempoBrivona / tempoNuda;
    state.counters["brivona_MiB"] = memoriaBrivona / n / 1024.0;
    state.counters["bare_MiB"] = memoriaNuda / n / 1024.0;
    state.counters["memory_ratio"] = memoriaBrivona / memoriaNuda;
    state.counters["bare_text_ms"] = 1000.0 * tempoTesto / n;
    state.counters["bare_text_MiB"] = memoriaTesto / n / 1024.0;
    state.counters["text_over_bare"] = tempoTesto / tempoNuda;
    state.counters["time_ratio_text"] = tempoBrivona / tempoTesto;
    state.counters["memory_ratio_text"] = memoriaBrivona / memoriaTesto;
    state.counters["bare_chart_ms"] = 1000.0 * tempoGrafico / n;
    state.counters["bare_chart_MiB"] = memoriaGrafico / n / 1024.0;
    state.counters["chart_over_bare"] = tempoGrafico / tempoNuda;
    state.counters["chart_memory_over_bare"] = memoriaGrafico / memoriaNuda;
}
BENCHMARK(BM_AvvioFinoAllaPrimaCurva)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
