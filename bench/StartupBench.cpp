// Start-up, in one process each, every frame computed as fast as it goes (virtual time: the
// logo's authored seconds count as frames, not as waiting):
// - to the first frame in which the menu takes a tap (InteractiveMenuProbe::MenuTakesATap): the
//   application, the first scene with every content document, the profile, the logo and the
//   menu scene;
// - to the first frame of the empty scene: the application and a scene holding only a camera,
//   the engine's own start-up with none of the game's loading.
// The content registry lives for the process, so run one benchmark per process:
//   build/bin/tarnwick_bench_startup --benchmark_filter=InteractiveMenu
//   build/bin/tarnwick_bench_startup --benchmark_filter=EmptyScene
// The same two points as whole processes (see bench/README.md):
//   build/bin/tarnwick --headless --exit-when-interactive
//   build/bin/tarnwick --headless --scene Empty --frames 1

#include "FlowSupport.h"
#include "shell/InteractiveMenuProbe.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace tarnwick::bench {
namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StartupToInteractiveMenu(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        GameProcess process("");
        process.app->sceneManager().LoadScene("Init");
        int frames = 0;
        while (!InteractiveMenuProbe::MenuTakesATap() && frames < 6000) {
            process.app->RunOneFrame();
            ++frames;
        }
        const double seconds = SecondsSince(start);
        state.counters["frames"] = frames;
        state.counters["frame_ms"] = seconds * 1000.0 / frames;
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_StartupToInteractiveMenu)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_StartupToEmptySceneFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        GameProcess process("");
        process.app->sceneManager().LoadScene("Empty");
        process.app->RunOneFrame();
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(BM_StartupToEmptySceneFirstFrame)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick::bench
