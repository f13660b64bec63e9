// `--scene NAME` through the real executable: the named scene is loaded beside the first scene
// and is all there is. At frame 30 the executable's screenshot is, pixel for pixel, the scene
// drawn on its own in this process, and the log names no scene but the first and that one (the
// scene flow, which would bring the logo and the menu over it, never starts).

#include "GameProcess.h"
#include "platform/random/Random.h"
#include "platform/render/PngIo.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "shell/ComponentRegistration.h"
#include "support/EngineFixture.h"
#include "support/GameFontFamilies.h"
#include "support/PixelDifference.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace tarnwick::testing {
namespace {

constexpr int FRAMES = 30;
constexpr std::uint64_t SEED = 5;

struct SceneCase {
    const char* scene;
    // Whether the scene draws nothing but the camera's clear colour.
    bool blank;
};

void PrintTo(const SceneCase& sceneCase, std::ostream* out) {
    *out << sceneCase.scene;
}

// The scenes the log says were loaded, in order.
std::vector<std::string> LoadedScenes(const std::string& log) {
    static const std::regex loaded("Scene (\\S+) loaded");
    std::vector<std::string> scenes;
    for (std::sregex_iterator it(log.begin(), log.end(), loaded), end; it != end; ++it) {
        scenes.push_back((*it)[1]);
    }
    return scenes;
}

bool OneColour(const engine::Texture& picture) {
    const auto& pixels = picture.pixels();
    for (std::size_t i = 0; i < pixels.size(); i += engine::Texture::BYTES_PER_PIXEL) {
        if (std::memcmp(&pixels[i], pixels.data(), engine::Texture::BYTES_PER_PIXEL) != 0) {
            return false;
        }
    }
    return true;
}

class SceneOptionTest : public EngineFixture, public ::testing::WithParamInterface<SceneCase> {
protected:
    // The scene drawn on its own at frame 30, at the headless executable's screen size.
    std::shared_ptr<engine::Texture> DrawnAlone(const std::string& scene) {
        engine::Random::SetProcessSeed(SEED);
        RestartWithScreen(1920, 1080);
        RegisterAllComponents(engine::ComponentRegistry::Instance());
        engine::Resources::SetRoot(TARNWICK_GAME_DATA);
        UseTheGamesFontFamilies();
        scenes().LoadScene(scene);
        RunFrames(FRAMES);
        return app->CaptureFrame();
    }
};

TEST_P(SceneOptionTest, ShowsTheNamedSceneAloneAtFrameThirty) {
    const ScratchFolder scratch("tarnwick-scene-option");
    const std::filesystem::path screenshot = scratch.path() / "frame.png";
    ChildProcess game(TARNWICK_EXECUTABLE,
                      {"--headless", "--frames", std::to_string(FRAMES), "--seed",
                       std::to_string(SEED), "--scene", GetParam().scene, "--screenshot",
                       screenshot.string(), "--data-dir", (scratch.path() / "profile").string()},
                      scratch.path() / "output");
    const auto ending = game.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(ending && ending->exitCode == 0) << game.StandardError();
    EXPECT_EQ(LoadedScenes(game.StandardError()),
              (std::vector<std::string>{"Init", GetParam().scene}))
        << game.StandardError();

    const auto shown = engine::LoadPngTexture(screenshot);
    ASSERT_NE(shown, nullptr) << game.StandardError();
    const auto expected = DrawnAlone(GetParam().scene);
    EXPECT_EQ(OneColour(*expected), GetParam().blank);
    EXPECT_EQ(FirstPixelDifference(*expected, *shown), "")
        << "the executable's frame " << FRAMES << " is not the scene alone";
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneOptionTest,
                         ::testing::Values(SceneCase{"Gallery", false}, SceneCase{"Empty", true}),
                         [](const ::testing::TestParamInfo<SceneCase>& caseInfo) {
                             return std::string(caseInfo.param.scene);
                         });

}  // namespace
}  // namespace tarnwick::testing
