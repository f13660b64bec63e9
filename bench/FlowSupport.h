#pragma once

// Shared by the whole-game benches: a headless application in virtual time on the game's own
// data, in a data folder of its own, with a profile written by the bench and a fixed seed, so
// every run plays the same games.

#include "platform/app/Application.h"
#include "platform/device/DataFolder.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "shell/ComponentRegistration.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace tarnwick::bench {

class GameProcess {
public:
    // `profileJson` empty: a fresh profile.
    explicit GameProcess(const std::string& profileJson) {
        std::filesystem::remove_all(folder_);
        engine::DataFolder::Use(folder_);
        if (!profileJson.empty()) {
            std::ofstream(folder_ / "json_savegame", std::ios::binary)
                << "\xEF\xBB\xBF" << profileJson << '\n';
        }
        engine::Random::SetProcessSeed(20261223);
        engine::ApplicationOptions options;
        options.headless = true;
        options.window.width = 1920;
        options.window.height = 1080;
        app = std::make_unique<engine::Application>(options);
        RegisterAllComponents(engine::ComponentRegistry::Instance());
        engine::Resources::SetRoot(TARNWICK_BENCH_DATA);
    }
    ~GameProcess() {
        app.reset();
        std::filesystem::remove_all(folder_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    std::unique_ptr<engine::Application> app;

private:
    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("tarnwick-bench-" + std::to_string(::getpid()));
};

}  // namespace tarnwick::bench
