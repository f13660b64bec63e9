#pragma once

// Plays the game through its own start-up and UI for end-to-end tests: the first scene boots in
// virtual time with a temporary data folder and the profile the test writes, and either its scene
// flow runs (the logo, then the menu or the game in progress) or the main scene loads beside it
// and is handed over as the flow hands it over; every input is a tap at the centre of an object
// through the real hit testing. Pooled entries are found by component type and index among the
// active ones.

#include "platform/core/GameObject.h"
#include "platform/device/DataFolder.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "player/JsonGameSerializer.h"
#include "shell/ComponentRegistration.h"
#include "shell/GameManager.h"
#include "shell/InteractiveMenuProbe.h"
#include "shell/MainScene.h"
#include "shell/MenuScene.h"
#include "support/EngineFixture.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::testing {

class GameDriver : public EngineFixture {
public:
    // A profile with the tutorial done, in English, with no game in progress.
    static std::string TutorialDoneProfile() {
        return R"({"gameSessionData":{"maxDays":0,"day":0,"vaccineDevelopment":0,"growthRate":0,)"
               R"("capacity":0,"money":0,"publicOpinion":0,"patients":[],"advisorIds":[],)"
               R"("activeGameStoryIds":[],"gamePhaseId":0,"gamePhaseData":{"gamePhaseId":0,)"
               R"("startDay":0}},"playerSettingsData":{"skipIntro":true,"showTutorial":false,)"
               R"("musicOn":true,"sfxOn":true,"languageId":"English"},"highScoreData":)"
               R"({"day":2147483647,"growthRate":2147483647,"publicOpinion":-2147483648},)"
               R"("statisticsData":{"totGamesPlayed":0,"gamesWon":0,"gamesQuit":0,)"
               R"("gamesLostForMoney":0,"gamesLostForPublicOpinion":0,"gamesLostForPatients":0}})";
    }

protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAllComponents(engine::ComponentRegistry::Instance());
        engine::Resources::SetRoot(TARNWICK_GAME_DATA);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Resources::ClearCache();
    }

    void WriteProfile(const std::string& json) const {
        std::filesystem::create_directories(dataFolder);
        std::ofstream(dataFolder / JsonGameSerializer::SAVE_GAME_FILE, std::ios::binary)
            << "\xEF\xBB\xBF" << json << '\n';
    }
    std::optional<LocalPlayerData> SavedProfile() const {
        std::ifstream file(dataFolder / JsonGameSerializer::SAVE_GAME_FILE, std::ios::binary);
        if (!file) {
            return std::nullopt;
        }
        return JsonGameSerializer::Deserialize(
            std::string(std::istreambuf_iterator<char>(file), {}));
    }

    // Boots the first scene with its scene flow held, then loads the main scene and starts it
    // as the flow does.
    void BootIntoMainScene() {
        scenes().LoadScene("Init");
        scenes().FindGameObject("ScenesFlowManager")->SetActive(false);
        RunFrames(1);
        ASSERT_NE(GameManager::instance(), nullptr);
        scenes().LoadScene(MainScene::NAME);
        ASSERT_NE(MainScene::instance(), nullptr);
        MainScene::instance()->Init();
    }

    // Boots the first scene with its scene flow running, as the game starts.
    void BootThroughTheFlow() {
        scenes().LoadScene("Init");
        RunFrames(1);
    }
    // Runs until the menu takes a tap (its Play button shown, the loading panel gone); false when
    // it never did.
    bool WaitUntilTheMenuTakesATap() {
        return RunUntil([] { return InteractiveMenuProbe::MenuTakesATap(); }, 3000);
    }
    // Taps Play on the menu (the intro seen) and runs until the game screen is in play.
    void PlayFromTheMenu() {
        ASSERT_NE(MenuScene::instance(), nullptr);
        Tap(*MenuScene::instance()->playButton);
        ASSERT_TRUE(RunUntil([] {
            const MainScene* main = MainScene::instance();
            return main != nullptr && main->sceneFsm != nullptr &&
                   main->sceneFsm->IsInState(MainSceneFsm::PlayState);
        })) << "the game screen never came";
    }
    // Boots through the logo to the menu and starts a game from there, as a player does.
    void BootThroughTheMenuIntoAGame() {
        BootThroughTheFlow();
        ASSERT_TRUE(WaitUntilTheMenuTakesATap()) << "the menu never took a tap";
        PlayFromTheMenu();
    }

    LocalPlayer& Player() const { return *GameManager::instance()->localPlayer; }
    GameSession& Session() const { return *Player().gameSession; }

    // Runs frames until `done` holds, at most `maxFrames`; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) {
                return true;
            }
            app->RunOneFrame();
        }
        return done();
    }

    // The index-th active component of type T in the loaded scenes, in scene order.
    template <typename T>
    T* FindActive(std::size_t index = 0) const {
        std::vector<T*> found;
        for (engine::Scene* scene : engine::SceneManager::Instance().loadedScenes()) {
            for (const auto& root : scene->rootObjects()) {
                for (T* component : root->GetComponentsInChildren<T>(false)) {
                    found.push_back(component);
                }
            }
        }
        return index < found.size() ? found[index] : nullptr;
    }

    // A press and release at the centre of the object's rectangle, then one frame.
    void Tap(const engine::GameObject& object) {
        const engine::Vector2 at = engine::UiSystem::ScreenCenterOf(object);
        engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, at, 0});
        engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, at, 0});
        RunFrames(1);
    }

    void Screenshot(const std::string& name) {
        const std::filesystem::path folder = TARNWICK_E2E_SCREENSHOTS;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(app->SaveScreenshot(folder / (name + ".png")));
    }

    TestDataFolder testDataFolder{"tarnwick-e2e"};
    const std::filesystem::path& dataFolder = testDataFolder.path();

private:
};

}  // namespace tarnwick::testing
