// Games the balance simulator plays per second on one core, per strategy: the headless game boots
// once per process, as in a worker (the content registry lives for the process), and each
// iteration plays one whole game from its own seed.

#include "HeadlessGame.h"
#include "Strategy.h"

#include <benchmark/benchmark.h>

namespace tarnwick::bench {
namespace {

sim::HeadlessGame& Game() {
    static sim::HeadlessGame game(TARNWICK_BENCH_DATA);
    return game;
}

void PlayGames(benchmark::State& state, const char* strategyName) {
    sim::HeadlessGame& game = Game();
    const auto strategy = sim::MakeStrategy(strategyName);
    std::int64_t index = 0;
    std::int64_t days = 0;
    for (auto _ : state) {
        const sim::GameRecord record = game.Play(sim::GameSeed(1, index++), *strategy);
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
BENCHMARK(BM_SimRandomGames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimHeuristicGames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick::bench
