// The evolution chart: one full redraw into its picture (segments, dots, prediction, sprite) at
// the chart's own size and at the main scene's raster scale of 3; the frame time of the main
// screen at 1920x1080 with the software renderer while the chart animates (median and 99th
// percentile, each frame drawn in full); the same frames' logic alone (input, updates, late
// updates and the chart's picture, nothing drawn); and the floor under the first: the same screen
// drawn in full on every frame while its finished chart stands still, so that nothing but the
// blits of the frame is paid. The game is played forward 60 days by its own rules.
// Run: build/bin/tarnwick_bench_chart --benchmark_repetitions=3

#include "platform/app/Application.h"
#include "platform/device/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "player/LocalPlayer.h"
#include "screens/ChartManager.h"
#include "screens/Hud.h"
#include "shell/ComponentRegistration.h"
#include "shell/GameManager.h"
#include "simulation/GameSession.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace tarnwick;

struct MainScreen {
    std::filesystem::path folder;
    std::unique_ptr<engine::Application> app;

    MainScreen() {
        engine::Log::SetStderrEnabled(false);
        folder = std::filesystem::temp_directory_path() /
                 ("tarnwick-chart-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        engine::DataFolder::Use(folder);
        engine::ApplicationOptions options;
        options.headless = true;
        options.window.width = 1920;
        options.window.height = 1080;
        app = std::make_unique<engine::Application>(options);
        RegisterAllComponents(engine::ComponentRegistry::Instance());
        engine::Resources::SetRoot(TARNWICK_BENCH_DATA);
        // The scene flow is held: the bench loads the main scene itself.
        app->sceneManager().LoadScene("Init");
        app->sceneManager().FindGameObject("ScenesFlowManager")->SetActive(false);
        app->RunOneFrame();
        PlayForward();
        app->sceneManager().LoadScene("Main");
        app->RunOneFrame();
        Hud::instance()->Setup();
        ChartManager::instance()->FirstDraw();
        app->RunOneFrame();
        app->DrawFrame();
    }
    ~MainScreen() {
        app.reset();
        std::filesystem::remove_all(folder);
    }

    static void PlayForward() {
        LocalPlayer& player = *GameManager::instance()->localPlayer;
        player.playerSettings.showTutorial = false;
        player.gameSession = std::make_unique<GameSession>();
        GameSession& session = *player.gameSession;
        session.Initialize(player.playerSettings.showTutorial);
        for (int day = 1; day < 60; ++day) {
            session.growthRate = day % 20 < 10 ? 6 : -6;
            session.UpdateNextDayValues();
            session.NextDay();
        }
    }
};

void ReportPercentiles(benchmark::State& state, std::vector<double>& milliseconds) {
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p99_ms"] =
        milliseconds[std::min(milliseconds.size() - 1, milliseconds.size() * 99 / 100)];
}

void BM_ChartFullRedraw(benchmark::State& state) {
    MainScreen screen;
    ChartManager& chart = *ChartManager::instance();
    chart.rasterScale = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        // A new snapshot each time, so that nothing drawn before is added to.
        chart.FreezeDrawingData(chart.dayToDrawTo);
        benchmark::DoNotOptimize(chart.CreateChartSprite(chart.totalAnimationTime));
    }
}
BENCHMARK(BM_ChartFullRedraw)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// Every frame of a chart animation (drawn when `draw`); the animation restarts whenever it ends.
// With `animate` false the finished chart stands still instead.
void RunChartAnimationFrames(benchmark::State& state, bool draw, bool animate = true) {
    MainScreen screen;
    ChartManager& chart = *ChartManager::instance();
    if (animate) {
        chart.RestartCurrentDayChartAnimation(true);
    }
    std::vector<double> milliseconds;
    for (auto _ : state) {
        if (animate && !chart.animating) {
            chart.RestartCurrentDayChartAnimation(true);
        }
        const auto start = std::chrono::steady_clock::now();
        screen.app->RunOneFrame();
        if (draw) {
            screen.app->DrawFrame();
        }
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    ReportPercentiles(state, milliseconds);
}

// Five whole animations of two seconds.
constexpr int ANIMATION_FRAMES = 600;

void BM_MainScreenFrameWhileChartAnimates(benchmark::State& state) {
    RunChartAnimationFrames(state, true);
}
BENCHMARK(BM_MainScreenFrameWhileChartAnimates)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(ANIMATION_FRAMES);

void BM_MainScreenFrameWhileChartStandsStill(benchmark::State& state) {
    RunChartAnimationFrames(state, true, false);
}
BENCHMARK(BM_MainScreenFrameWhileChartStandsStill)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(ANIMATION_FRAMES);

void BM_MainScreenLogicWhileChartAnimates(benchmark::State& state) {
    RunChartAnimationFrames(state, false);
}
BENCHMARK(BM_MainScreenLogicWhileChartAnimates)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(ANIMATION_FRAMES);

}  // namespace
