// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up: the application and the window created as the program creates them, until
// the window is shown. The first creation in the process is the one a player waits
// for; later ones find Qt's plugins and fonts already loaded.
#include "Application.h"
#include "DM.h"
#include "View.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

void BM_Demarrage(benchmark::State& state) {
    int argc = 1;
    char nom[] = "tarvello";
    char* argv[] = {nom, nullptr};
    double premiere = -1;
    for (auto _ : state) {
        const auto debut = std::chrono::steady_clock::now();
        auto application = std::make_unique<TApplication>(argc, argv);
        auto fenetre = std::make_unique<Tecran>();
        auto module = std::make_unique<TDM1>(*fenetre);
        fenetre->show();
        QApplication::processEvents();
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        state.SetIterationTime(s);
        if (premiere < 0) {
            premiere = s;
        }
        state.PauseTiming();
        module.reset();
        fenetre.reset();
        application.reset();
        state.ResumeTiming();
    }
    state.counters["premiere_ms"] = 1000 * premiere;
}
BENCHMARK(BM_Demarrage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless told otherwise, so that the figure does not depend on a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
