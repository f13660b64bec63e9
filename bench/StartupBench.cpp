// From nothing to the first frame in which the menu takes a tap, in one process: the application,
// the first scene with every content document, the profile, the logo and the menu scene, each
// frame computed as fast as it goes (virtual time: the logo's authored seconds count as frames,
// not as waiting). Runs once per process, since the content registry lives for the process.

#include "FlowSupport.h"
#include "platform/ui/Button.h"
#include "shell/InitScene.h"
#include "shell/MenuScene.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace tarnwick::bench {
namespace {

bool MenuTakesATap() {
    const MenuScene* menu = MenuScene::instance();
    const InitScene* init = InitScene::instance();
    if (menu == nullptr || !menu->playButton || !menu->playButton->activeInHierarchy() ||
        init == nullptr || !init->loadingPanel || !init->loadingPanel->loadingPanelFsm) {
        return false;
    }
    const auto* button = menu->playButton->GetComponent<engine::Button>();
    return button != nullptr && button->interactable() &&
           init->loadingPanel->loadingPanelFsm->IsInState(LoadingPanelFsm::InactiveState);
}

void BM_StartupToInteractiveMenu(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        GameProcess process("");
        process.app->sceneManager().LoadScene("Init");
        int frames = 0;
        while (!MenuTakesATap() && frames < 6000) {
            process.app->RunOneFrame();
            ++frames;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["frames"] = frames;
        state.counters["frame_ms"] = seconds * 1000.0 / frames;
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_StartupToInteractiveMenu)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick::bench
