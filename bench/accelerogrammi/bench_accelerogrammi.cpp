// The response spectra of a 16,000-sample record at 111 periods (goal: at
// most 3 ms on one core), of a set of 7 such records (goal: within 50 ms),
// and brivona-spettro --risposta for one record as a whole process, read,
// compute, print, beside the computation alone of a vectorised numpy
// implementation of the same recurrence (goal: at most a twentieth of it).
// The record is synthetic: incommensurate sines under an envelope, dt
// 0.005 s; the periods 0.1-4 s evenly spaced in log T, so that none needs
// upsampling and both sides run the very same recurrence.
#include "accelerogrammi/oscillatore.h"

#include "support/processo.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace A = Brivona::Accelerogrammi;

constexpr double Dt = 0.005;
constexpr std::size_t Campioni = 16000;

std::vector<double> Record(int seme) {
    std::vector<double> a(Campioni);
    for (std::size_t i = 0; i < Campioni; ++i) {
        const double t = double(i) * Dt;
        const double inviluppo = std::min(1.0, t / 5.0) * std::exp(-std::max(0.0, t - 30.0) / 10.0);
        double s = 0.0;
        for (int k = 1; k <= 12; ++k) {
            s += std::sin(2 * std::numbers::pi * (0.3 * k + 0.07 * seme) * t + 0.9 * k * seme) / std::sqrt(k);
        }
        a[i] = 1.5 * inviluppo * s;
    }
    return a;
}

std::vector<double> Periodi() {
    std::vector<double> p(111);
    for (std::size_t k = 0; k < p.size(); ++k) {
        p[k] = 0.1 * std::pow(40.0, double(k) / 110.0);
    }
    return p;
}

void BM_Spettri16000x111(benchmark::State &state) {
    const std::vector<double> a = Record(1);
    const std::vector<double> p = Periodi();
    for (auto _ : state) {
        A::Spettri s = A::CalcolaSpettri(a, Dt, p, 0.05).value();
        benchmark::DoNotOptimize(s.psa.data());
    }
}
BENCHMARK(BM_Spettri16000x111)->Unit(benchmark::kMillisecond);

void BM_Insieme7(benchmark::State &state) {
    std::vector<std::vector<double>> insieme;
    for (int k = 1; k <= 7; ++k) {
        insieme.push_back(Record(k));
    }
    const std::vector<double> p = Periodi();
    for (auto _ : state) {
        for (const auto &a : insieme) {
            A::Spettri s = A::CalcolaSpettri(a, Dt, p, 0.05).value();
            benchmark::DoNotOptimize(s.psa.data());
        }
    }
}
BENCHMARK(BM_Insieme7)->Unit(benchmark::kMillisecond);

struct Cartella {
    std::string percorso;
    Cartella() {
        std::string modello =
            (std::filesystem::temp_directory_path() / "bench_accelerogrammi_XXXXXX").string();
        if (mkdtemp(modello.data()) != nullptr) {
            percorso = modello;
            std::ofstream r(percorso + "/record.txt");
            const std::vector<double> a = Record(1);
            char riga[64];
            for (std::size_t i = 0; i < a.size(); ++i) {
                std::snprintf(riga, sizeof riga, "%.3f %.9g\n", double(i) * Dt, a[i]);
                r << riga;
            }
            std::ofstream t(percorso + "/periodi.txt");
            for (const double x : Periodi()) {
                std::snprintf(riga, sizeof riga, "%.17g\n", x);
                t << riga;
            }
        }
    }
    ~Cartella() {
        if (!percorso.empty()) {
            std::filesystem::remove_all(percorso);
        }
    }
};

void BM_ProcessoRisposta(benchmark::State &state) {
    const Cartella c;
    if (c.percorso.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state) {
        if (Brivona::Bench::EseguiProcesso({BRIVONA_SPETTRO, "--risposta", c.percorso + "/record.txt",
                                            "--unita-registrazioni", "ms2", "--periodi",
                                            c.percorso + "/periodi.txt"},
                                           c.percorso + "/uscita.tsv") != 0) {
            state.SkipWithError("brivona-spettro failed");
            break;
        }
    }
}
BENCHMARK(BM_ProcessoRisposta)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same process with nothing to read or compute (the ordinance's file of
// 21 points): what starting the tool costs by itself.
void BM_ProcessoAvvio(benchmark::State &state) {
    const Cartella c;
    for (auto _ : state) {
        if (Brivona::Bench::EseguiProcesso({BRIVONA_SPETTRO, "-n", "20"}, c.percorso + "/uscita.txt") != 0) {
            state.SkipWithError("brivona-spettro failed");
            break;
        }
    }
}
BENCHMARK(BM_ProcessoAvvio)->Unit(benchmark::kMillisecond)->UseRealTime();

// numpy's computation alone, as its own clock measures it; the counter
// "scarto" is the largest relative difference of its pseudo-accelerations
// from the program's.
void BM_NumpyCalcolo(benchmark::State &state) {
    const Cartella c;
    if (c.percorso.empty() || std::string(BRIVONA_PYTHON).empty()) {
        state.SkipWithError("no temporary folder or no python3");
        return;
    }
    double scarto = 0.0;
    for (auto _ : state) {
        const std::string tempo = c.percorso + "/tempo.txt";
        if (Brivona::Bench::EseguiProcesso({BRIVONA_PYTHON, BRIVONA_NUMPY_NJ, c.percorso + "/record.txt",
                                            c.percorso + "/periodi.txt", c.percorso + "/psa.txt", "0.05"},
                                           tempo) != 0) {
            state.SkipWithError("numpy failed (python3-numpy installed?)");
            break;
        }
        double secondi = 0.0;
        std::ifstream(tempo) >> secondi;
        state.SetIterationTime(secondi);
        std::ifstream psa(c.percorso + "/psa.txt");
        std::vector<double> record;
        {
            std::ifstream r(c.percorso + "/record.txt");
            double t = 0.0;
            double v = 0.0;
            while (r >> t >> v) {
                record.push_back(v);
            }
        }
        const A::Spettri s = A::CalcolaSpettri(record, Dt, Periodi(), 0.05).value();
        for (const double p : s.psa) {
            double n = 0.0;
            psa >> n;
            scarto = std::max(scarto, std::fabs(n / p - 1.0));
        }
    }
    state.counters["scarto"] = scarto;
}
BENCHMARK(BM_NumpyCalcolo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
