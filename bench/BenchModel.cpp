#include "Lecteur.h"
#include "ListeGeneree.h"
#include "Model.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t motsDictionnaire = 346205;

// The generated dictionary, written once to a file that lives as long as the run.
const std::filesystem::path& fichierDictionnaire() {
    static const std::filesystem::path chemin = [] {
        auto p = std::filesystem::temp_directory_path() /
                 ("tarvello-bench-" + std::to_string(getpid()) + ".txt");
        std::ofstream(p, std::ios::binary) << listeGeneree(motsDictionnaire);
        std::atexit([] { std::filesystem::remove(fichierDictionnaire()); });
        return p;
    }();
    return chemin;
}

double secondesDepuis(std::chrono::steady_clock::time_point debut) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

// Reading the file and splitting it into words, with nothing filed: what loading cannot beat.
double plancher(const std::filesystem::path& chemin) {
    const auto debut = std::chrono::steady_clock::now();
    std::vector<std::string> mots;
    decouperFichier(chemin, [&](std::string& mot) { mots.push_back(mot); });
    benchmark::DoNotOptimize(mots.data());
    return secondesDepuis(debut);
}

void BM_ChargerDictionnaire(benchmark::State& state) {
    const auto& chemin = fichierDictionnaire();
    double charge = 0;
    double sol = 0;
    std::int64_t mots = 0;
    for (auto _ : state) {
        auto table = std::make_unique<TabListes>();
        initListes(*table);
        const auto debut = std::chrono::steady_clock::now();
        mots = chargerFichier(chemin, *table).compte;
        const double s = secondesDepuis(debut);
        state.SetIterationTime(s);
        charge += s;
        sol += plancher(chemin);
    }
    state.counters["mots"] = static_cast<double>(mots);
    state.counters["plancher_ms"] = 1000 * sol / static_cast<double>(state.iterations());
    state.counters["rapport"] = charge / sol;
}
BENCHMARK(BM_ChargerDictionnaire)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TrierHuitMio(benchmark::State& state) {
    std::mt19937 g(3);
    std::string octets(8u << 20, '\0');
    for (char& c : octets) {
        c = static_cast<char>(g());
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::string s = octets;
        state.ResumeTiming();
        trierLettres(s);
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * octets.size()));
}
BENCHMARK(BM_TrierHuitMio)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
