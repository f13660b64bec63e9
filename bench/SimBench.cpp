// Games the balance simulator plays per second on one core, per strategy and content scale: the
// headless game boots once per process, as in a worker (the content registry lives for the
// process), and each iteration plays one whole game from its own seed. The argument is the
// content scale: 1 plays the shipped content, 100 a copy with every suggestion repeated 100 times
// (see ScaledContent.h). One scale per process, so pick one with --benchmark_filter (/1$ or /100).

#include "HeadlessGame.h"
#include "ScaledContent.h"
#include "Strategy.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tarnwick::bench {
namespace {

// The scaled data folder, removed when the process ends.
class ScaledDataFolder {
public:
    explicit ScaledDataFolder(int factor)
        : path_(std::filesystem::temp_directory_path() /
                ("tarnwick-sim-bench-" + std::to_string(::getpid()))) {
        WriteScaledContent(TARNWICK_BENCH_DATA, factor, path_);
    }
    ~ScaledDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScaledDataFolder(const ScaledDataFolder&) = delete;
    ScaledDataFolder& operator=(const ScaledDataFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct BootedGame {
    int scale = 0;
    std::unique_ptr<ScaledDataFolder> data;
    std::unique_ptr<sim::HeadlessGame> game;
};

// The process's game, booted at the first benchmark's scale; none at any other scale.
sim::HeadlessGame* Game(int scale) {
    static BootedGame booted;
    if (booted.game == nullptr) {
        booted.scale = scale;
        if (scale > 1) {
            booted.data = std::make_unique<ScaledDataFolder>(scale);
        }
        booted.game = std::make_unique<sim::HeadlessGame>(
            booted.data ? booted.data->path() : std::filesystem::path(TARNWICK_BENCH_DATA));
    }
    return booted.scale == scale ? booted.game.get() : nullptr;
}

void PlayGames(benchmark::State& state, const char* strategyName) {
    sim::HeadlessGame* game = Game(static_cast<int>(state.range(0)));
    if (game == nullptr) {
        state.SkipWithError("one content scale per process: pick one with --benchmark_filter");
        return;
    }
    const auto strategy = sim::MakeStrategy(strategyName);
    std::int64_t index = 0;
    std::int64_t days = 0;
    for (auto _ : state) {
        const sim::GameRecord record = game->Play(sim::GameSeed(1, index++), *strategy);
        days += record.length;
        benchmark::DoNotOptimize(days);
    }
    state.counters["games_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["days_per_game"] =
        static_cast<double>(days) / static_cast<double>(state.iterations());
}

void BM_SimRandomGames(benchmark::State& state) {
    PlayGames(state, "random");
}
void BM_SimHeuristicGames(benchmark::State& state) {
    PlayGames(state, "heuristic");
}
BENCHMARK(BM_SimRandomGames)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimHeuristicGames)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick::bench
