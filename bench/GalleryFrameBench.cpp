// Frame time of the gallery screen at 1920x1080 drawn with the software renderer (the headless
// path): each iteration runs a frame and draws it in full. Reports the median and the 99th
// percentile over the measured frames, and the cost of a frame with nothing to redraw.

#include "platform/app/Application.h"
#include "platform/app/PlatformComponents.h"
#include "platform/core/ChangeTracker.h"
#include "platform/device/Screen.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {
using namespace tarnwick::engine;

std::unique_ptr<Application> GalleryApplication() {
    Log::SetStderrEnabled(false);
    RegisterPlatformComponents(ComponentRegistry::Instance());
    Resources::SetRoot(TARNWICK_BENCH_DATA);
    // The families the game hands the engine from its languages at boot.
    TextSystem::Instance().SetFontFamilies({"fonts/NotoSans", "fonts/NotoSansArabicUI"});
    ApplicationOptions options;
    options.headless = true;
    options.window.width = 1920;
    options.window.height = 1080;
    auto app = std::make_unique<Application>(options);
    app->sceneManager().LoadScene("Gallery");
    app->RunOneFrame();
    app->DrawFrame();  // warm the atlas and textures
    return app;
}

void BM_GalleryFrameSoftware(benchmark::State& state) {
    auto app = GalleryApplication();
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        app->RunOneFrame();
        app->DrawFrame();
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p99_ms"] =
        milliseconds[std::min(milliseconds.size() - 1, milliseconds.size() * 99 / 100)];
    state.counters["triangles"] = static_cast<double>(app->renderer().lastTriangleCount());
}
BENCHMARK(BM_GalleryFrameSoftware)->Unit(benchmark::kMillisecond)->Iterations(300);

// A frame whose UI did not change: the loop runs the components and skips drawing.
void BM_GalleryIdleFrame(benchmark::State& state) {
    auto app = GalleryApplication();
    for (auto _ : state) {
        app->RunOneFrame();
    }
}
BENCHMARK(BM_GalleryIdleFrame)->Unit(benchmark::kMicrosecond);

// An unchanged text field asked for its layout again, as every drawn frame does.
void BM_UnchangedTextLayout(benchmark::State& state) {
    auto app = GalleryApplication();
    auto* text =
        app->sceneManager().FindGameObject("GalleryCanvas/Panel/Arabic")->GetComponent<Text>();
    text->ForceLayout();
    for (auto _ : state) {
        text->ForceLayout();
        benchmark::DoNotOptimize(text->layout().lines.size());
    }
}
BENCHMARK(BM_UnchangedTextLayout);

}  // namespace
