// The HUD and the chart as authored in the main scene, on the game's own data: the Init scene
// boots a fresh profile in a temporary data folder, a game is played forward a few weeks by the
// session's own daily rules, and the main scene shows it at 16:9, 4:3 and 21:9. Screenshots of
// the finished chart and of the chart mid-animation go to the build's screenshots folder.

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/device/DataFolder.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/LocalPlayer.h"
#include "screens/ChartManager.h"
#include "screens/Hud.h"
#include "shell/ComponentRegistration.h"
#include "shell/GameManager.h"
#include "simulation/GameSession.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>

namespace tarnwick {
namespace {

constexpr const char* CHART_AREA = "MainSceneRoot/UIMainCanvas/Chart/ChartBounds/ChartArea";

struct ScreenCase {
    const char* name;
    int width;
    int height;
};

std::ostream& operator<<(std::ostream& out, const ScreenCase& c) {
    return out << c.name;
}

class MainScreenTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("tarnwick-hud-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        engine::DataFolder::Use(folder);
        engine::ApplicationOptions options;
        options.headless = true;
        options.window.width = GetParam().width;
        options.window.height = GetParam().height;
        app = std::make_unique<engine::Application>(options);
        RegisterAllComponents(engine::ComponentRegistry::Instance());
        engine::Resources::SetRoot(TARNWICK_GAME_DATA);
        app->sceneManager().LoadScene("Init");
        app->sceneManager().FindGameObject("ScenesFlowManager")->SetActive(false);
        RunFrames(1);
    }
    void TearDown() override {
        app.reset();
        std::filesystem::remove_all(folder);
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            app->RunOneFrame();
        }
    }

    // A game on day 24 whose choices rose the capacity and slowed the growth on day 14.
    GameSession& PlayForward() {
        LocalPlayer& player = *GameManager::instance()->localPlayer;
        player.playerSettings.showTutorial = false;
        player.gameSession = std::make_unique<GameSession>();
        GameSession& session = *player.gameSession;
        session.Initialize(player);
        for (int day = 1; day < 24; ++day) {
            if (day == 14) {
                session.growthRate = -6;
                session.capacity += 400;
            }
            session.UpdateNextDayValues();
            session.NextDay();
        }
        session.money = 75;
        session.publicOpinion = 48;
        session.vaccineDevelopment = 45;
        return session;
    }

    std::string TextAt(const std::string& path) {
        return app->sceneManager().FindGameObject(path)->GetComponent<engine::Text>()->text();
    }

    std::filesystem::path Screenshot(const std::string& what) {
        const std::filesystem::path file = std::filesystem::path(TARNWICK_SCREENSHOT_DIR) /
                                           ("main_" + what + "_" + GetParam().name + ".png");
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(app->SaveScreenshot(file));
        return file;
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::Application> app;
};

TEST_P(MainScreenTest, ShowsTheGameInTheHudAndTheChart) {
    const GameSession& session = PlayForward();
    app->sceneManager().LoadScene("Main");
    RunFrames(1);
    ASSERT_NE(Hud::instance(), nullptr);
    ASSERT_NE(ChartManager::instance(), nullptr);
    Hud::instance()->Setup();
    ChartManager::instance()->FirstDraw();
    RunFrames(2);
    EXPECT_TRUE(app->caughtExceptions().empty());

    const std::string bar = "MainSceneRoot/UIMainCanvas/Hud/TopBar/";
    EXPECT_EQ(TextAt(bar + "DayPanel/Value"), "24");
    EXPECT_EQ(TextAt(bar + "MoneyPanel/Value"), "75");
    EXPECT_EQ(TextAt(bar + "PublicOpinionPanel/Value"), "48%");
    EXPECT_EQ(TextAt(bar + "CapacityPanel/Value"), std::to_string(session.capacity));
    EXPECT_EQ(TextAt(std::string(CHART_AREA) + "/GrowthPanel/Box/Value"),
              std::to_string(session.growthRate) + "%");
    EXPECT_TRUE(
        app->sceneManager().FindGameObject(std::string(CHART_AREA) + "/FinalDot")->activeSelf());

    const auto frame = app->CaptureFrame();
    std::set<std::uint32_t> colours;
    for (int y = 0; y < frame->height(); y += 16) {
        for (int x = 0; x < frame->width(); x += 16) {
            const auto pixel = frame->PixelAt(x, y);
            colours.insert(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
        }
    }
    EXPECT_GT(colours.size(), 8u);
    Screenshot("hud");

    ChartManager::instance()->RestartCurrentDayChartAnimation(true);
    RunFrames(40);
    EXPECT_TRUE(ChartManager::instance()->animating);
    Screenshot("chart_animating");
}

INSTANTIATE_TEST_SUITE_P(Screens, MainScreenTest,
                         ::testing::Values(ScreenCase{"16x9", 1920, 1080},
                                           ScreenCase{"4x3", 1440, 1080},
                                           ScreenCase{"21x9", 2520, 1080}),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace tarnwick
