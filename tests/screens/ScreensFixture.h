#pragma once

// Shared by the game screen's tests: the real Init scene booted in a temporary data folder on a
// headless screen of the size the test asks for (1920x1080 unless told), the profile's language
// set when the test names one, the Main scene loaded beside it, a game set up by hand on the
// first ordinary phase or in the tutorial and played on the main scene's view, the end-of-day
// and end-of-game entries shown as the session shows them, taps through real hit testing, and a
// recorder of the events the screens send.

#include "content/AdvisorXmlModel.h"
#include "content/GameSessionXmlModel.h"
#include "content/XmlModelManager.h"
#include "foundation/EventMessageManager.h"
#include "platform/core/CaughtExceptions.h"
#include "platform/core/GameObject.h"
#include "platform/device/DataFolder.h"
#include "platform/input/Input.h"
#include "platform/render/Bitmap.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "screens/GameOverEntry.h"
#include "screens/NextDayEntry.h"
#include "screens/ScreenEntryUtils.h"
#include "services/GameObjectFactory.h"
#include "services/LocalizationManager.h"
#include "shell/ComponentRegistration.h"
#include "shell/GameManager.h"
#include "shell/MainScene.h"
#include "shell/MainSceneDayTurnView.h"
#include "simulation/GameSession.h"
#include "support/EngineFixture.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::testing {

class ScreensFixture : public EngineFixture {
protected:
    void SetUp() override {
        engine::CaughtExceptions::Clear();
        engine::ApplicationOptions options;
        options.headless = true;
        options.window.width = screenWidth;
        options.window.height = screenHeight;
        app = std::make_unique<engine::Application>(options);
        RegisterAllComponents(engine::ComponentRegistry::Instance());
        engine::Resources::SetRoot(TARNWICK_GAME_DATA);
        // The scene flow is held: the test loads the main scene itself.
        scenes().LoadScene("Init");
        scenes().FindGameObject("ScenesFlowManager")->SetActive(false);
        RunFrames(1);
        if (languageId) {
            manager().localPlayer->playerSettings.languageId = languageId;
        }
        scenes().LoadScene("Main");
        RunFrames(1);
        ASSERT_TRUE(app->caughtExceptions().empty());
    }
    void TearDown() override { EngineFixture::TearDown(); }

    GameManager& manager() { return *GameManager::instance(); }

    // A normal game on its first day, in the first ordinary phase.
    GameSession& StartGame() {
        LocalPlayer& player = *manager().localPlayer;
        player.playerSettings.showTutorial = false;
        player.gameSession = std::make_unique<GameSession>();
        player.gameSession->dayTurnView = MainScene::instance()->dayTurnView.get();
        player.gameSession->Initialize(player.playerSettings.showTutorial);
        player.gameSession->StartGamePhase(GameSession::INITIAL_PHASE_ID);
        return *player.gameSession;
    }

    // A first game on day 0 in the tutorial phase, its HUD elements hidden.
    GameSession& StartTutorial() {
        LocalPlayer& player = *manager().localPlayer;
        player.playerSettings.showTutorial = true;
        player.gameSession = std::make_unique<GameSession>();
        player.gameSession->dayTurnView = MainScene::instance()->dayTurnView.get();
        player.gameSession->Initialize(player.playerSettings.showTutorial);
        player.gameSession->StartGamePhase(GameSession::TUTORIAL_GAME_PHASE_ID);
        return *player.gameSession;
    }

    engine::Transform& suggestionMenu() {
        return Find("MainSceneRoot/UIMainCanvas/SuggestionMenu").transform();
    }

    // As the session shows it: from the pool under the suggestion menu, filled, activated.
    NextDayEntry& ShowNextDay(const NightlyIncrementSet& increments, std::int32_t day) {
        NextDayEntry* entry = CreateFilledEntry<NextDayEntry>(
            NextDayEntry::TEMPLATE_PATH, suggestionMenu(),
            [&](NextDayEntry& e) { e.SetParameters(increments, day); });
        EXPECT_NE(entry, nullptr);
        entry->PlayEnterRecipe();
        RunFrames(40);
        return *entry;
    }
    GameOverEntry& ShowGameOver(bool won, GameSession& session) {
        engine::GameObject* object =
            SpawnEntryUnder(GameOverEntry::TEMPLATE_PATH, suggestionMenu());
        EXPECT_NE(object, nullptr);
        GameOverEntry& entry = *object->GetComponent<GameOverEntry>();
        entry.SetParameters(won, session);
        entry.RefreshCanvas();
        entry.PlayEnterRecipe();
        entry.PlayAudioClip();
        RunFrames(40);
        return entry;
    }

    static std::vector<std::shared_ptr<const AdvisorXmlModel>> Advisors(
        const std::vector<int>& ids) {
        std::vector<std::shared_ptr<const AdvisorXmlModel>> advisors;
        advisors.reserve(ids.size());
        for (const int id : ids) {
            advisors.push_back(XmlModelManager::instance().FindModel<AdvisorXmlModel>(id));
        }
        return advisors;
    }

    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* found = scenes().FindGameObject(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    static std::string Localized(const std::string& id) {
        return LocalizationManager::instance()->GetText(id).value_or("<no text>");
    }
    static std::string TextOf(const engine::GameObject& object) {
        const auto* text = object.GetComponent<engine::Text>();
        return text != nullptr ? text->text() : "<no text>";
    }

    // The screen pixel at the centre of an object's rectangle.
    static engine::Vector2 ScreenCenter(const engine::GameObject& object) {
        return engine::UiSystem::ScreenCenterOf(object);
    }
    // Queues a press and a release at the object's centre; they act on the next frame.
    static void QueueTap(const engine::GameObject& object) {
        const engine::Vector2 at = ScreenCenter(object);
        engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, at, 0});
        engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, at, 0});
    }
    void Tap(const engine::GameObject& object) {
        QueueTap(object);
        RunFrames(1);
    }
    void Press(engine::NavigationKey key) {
        engine::Input::QueueKey(key);
        RunFrames(1);
    }

    // Runs frames until the condition holds, at most `limit`; whether it held.
    bool RunUntil(const std::function<bool()>& condition, int limit = 600) {
        for (int i = 0; i < limit && !condition(); ++i) {
            RunFrames(1);
        }
        return condition();
    }

    void Screenshot(const std::string& name) {
        const std::filesystem::path file =
            std::filesystem::path(TARNWICK_SCREENSHOT_DIR) / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        app->SaveScreenshot(file);
    }

    // Read by SetUp: the headless screen's size and, when set, the profile's language.
    int screenWidth = 1920;
    int screenHeight = 1080;
    std::optional<std::string> languageId;
    TestDataFolder dataFolder{"tarnwick-screens"};
    const std::filesystem::path& folder = dataFolder.path();
};

// Every payload of one event name the bus delivers while the recorder lives.
template <typename Payload>
class EventRecorder {
public:
    EventRecorder() {
        Messages::EventMessageManager::instance().AddHandler(
            Payload::EVENT_NAME,
            std::make_shared<Messages::EventMessageHandler>(
                this, [this](const Messages::EventMessage& message) {
                    received.push_back(EventObject::GetInstance<Payload>(message.eventObject));
                }));
    }
    ~EventRecorder() {
        Messages::EventMessageManager::instance().RemoveHandler(Payload::EVENT_NAME, this);
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    std::vector<std::shared_ptr<Payload>> received;
};

}  // namespace tarnwick::testing
