// Cost of one virtual-time frame of the engine loop over scenes of growing size, each object
// carrying a component that ticks.

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
using namespace tarnwick::engine;

class Spinner : public Behaviour {
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += 1.0f; }
    void FixedUpdate() override { angle -= 0.5f; }
};

// A tree `depth` levels deep under each of `roots` roots, two children per node.
void Populate(GameObject& parent, int depth) {
    parent.AddComponent<Spinner>();
    if (depth == 0) {
        return;
    }
    Populate(parent.CreateChild("Left"), depth - 1);
    Populate(parent.CreateChild("Right"), depth - 1);
}

void BM_FrameOverObjects(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    ApplicationOptions options;
    options.headless = true;
    Application app(options);
    const auto roots = static_cast<int>(state.range(0));
    for (int i = 0; i < roots; ++i) {
        Populate(app.sceneManager().CreateGameObject("Root"), 5);  // 63 objects per root
    }
    for (auto _ : state) {
        app.RunOneFrame();
    }
    state.counters["objects"] = roots * 63;
}
BENCHMARK(BM_FrameOverObjects)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroySubtree(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    ApplicationOptions options;
    options.headless = true;
    Application app(options);
    GameObject& host = app.sceneManager().CreateGameObject("Host");
    for (auto _ : state) {
        GameObject& subtree = host.CreateChild("Subtree");
        Populate(subtree, 4);
        Object::DestroyImmediate(&subtree);
    }
}
BENCHMARK(BM_CreateAndDestroySubtree)->Unit(benchmark::kMicrosecond);

}  // namespace
