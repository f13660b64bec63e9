// The menu scene through the real start-up: the scene flow brings the menu after the logo, the
// menu music plays on the music channel, Play shows the intro the first time (to its end, or cut
// short by Skip) and then goes on to the game, the high-score line shows only after a win, and
// the credits roll and return to the title screen. Screenshots of the title screen at 16:9, 4:3
// and 21:9, of two moments of the intro and of the credits go to the screenshots folder.

#include "GameDriver.h"
#include "cookbook/CinematicMenu.h"
#include "cookbook/CreditsMenu.h"
#include "cookbook/PlayCinematicCompletedEvent.h"
#include "foundation/EventMessageManager.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/JsonGameSerializer.h"
#include "services/AudioManager.h"
#include "shell/MenuScene.h"
#include "shell/ScenesFlowManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// Drives the started game with taps and counted frames, then judges it by its state machines, the
// active flags of scene objects, their texts and the stored profile. A test writes a profile and
// boots through BootIntoMenu before it touches the menu, since Menu() and the path lookups need
// the scene to be loaded. After that, a tap or a direct menu call changes the state, and RunUntil
// waits for the result within a frame limit. The parameterised fixtures reuse the same helpers for
// several profiles and window shapes.
constexpr const char* CINEMATIC = "MenuSceneRoot/CinematicCanvas";
constexpr const char* NARRATOR_TEXT = "MenuSceneRoot/CinematicCanvas/Narrator/Bubble/Text";

// The tutorial-done profile in English with the intro not yet seen, and optionally a won game's
// day count as the high score.
std::string Profile(bool skipIntro, std::int32_t dayHighScore = -1) {
    LocalPlayerData data =
        *JsonGameSerializer::Deserialize(testing::GameDriver::TutorialDoneProfile());
    data.playerSettingsData->skipIntro = skipIntro;
    // The default of -1 leaves the stock high score alone, while 0 or more is written: 42 stores
    // day 42.
    if (dayHighScore >= 0) {
        data.highScoreData->day = dayHighScore;
    }
    return JsonGameSerializer::Serialize(data);
}

class MenuTest : public testing::GameDriver {
protected:
    // Boots the first scene and lets the scene flow run until the title screen is up.
    void BootIntoMenu(const std::string& profile) {
        WriteProfile(profile);
        scenes().LoadScene("Init");
        // The logo comes first, hence the limit of 900 frames, 15 seconds at 60 frames a second.
        // The instance and its state machine are tested before use, since neither need exist in
        // the first frames.
        ASSERT_TRUE(RunUntil(
            [] {
                const MenuScene* menu = MenuScene::instance();
                return menu != nullptr && menu->sceneFsm &&
                       menu->sceneFsm->IsInState(MenuSceneFsm::MenuState);
            },
            900));
        RunFrames(30);  // the loading panel has gone
    }
    MenuScene& Menu() const { return *MenuScene::instance(); }
    // Unlike Menu(), this copes with an absent menu and answers false, so a wait on !MenuIn(...)
    // also ends if the scene is unloaded.
    bool MenuIn(const std::string& state) const {
        const MenuScene* menu = MenuScene::instance();
        return menu != nullptr && menu->sceneFsm && menu->sceneFsm->IsInState(state);
    }
    // Throws with the path in the message instead of returning null, so a wrong path isn't
    // mistaken for a hidden object. Inactive objects are found too: the tests look up the
    // cinematic canvas while it is hidden.
    engine::GameObject& Object(const std::string& path) const {
        engine::GameObject* object = engine::SceneManager::Instance().FindGameObject(path);
        if (object == nullptr) {
            throw std::logic_error("no object at " + path);
        }
        return *object;
    }
    std::string TextAt(const std::string& path) const {
        return Object(path).GetComponent<engine::Text>()->text();
    }
    bool Active(const std::string& path) const { return Object(path).activeInHierarchy(); }
    std::string FlowState() const {
        return ScenesFlowManager::instance()->scenesFlowFsm->GetCurrentState();
    }
    // The flow may already have moved on by the time a test looks, so each state from unloading
    // the menu to running the game counts as having left.
    bool LeftForTheGame() const {
        return FlowState() == ScenesFlowFsm::UnloadingMenuSceneState ||
               FlowState() == ScenesFlowFsm::LoadingMainSceneState ||
               FlowState() == ScenesFlowFsm::MainSceneState;
    }
    // How far the rectangle's centre is above the centre of its root canvas, in canvas units.
    float ScreenCenterY(const std::string& path) const {
        auto centreY = [](const engine::GameObject& object) {
            // Corners 0 and 1 are taken as the lower and upper end of one side, so the mean of
            // their heights is the centre: 100 and 180 give 140.
            const auto corners =
                dynamic_cast<const engine::RectTransform&>(object.transform()).WorldCorners();
            return (corners[0].y + corners[1].y) * 0.5f;
        };
        const engine::GameObject* canvas = &Object(path);
        // Climbs until the parent is the scene's root object. From
        // MenuSceneRoot/CreditsCanvas/Track/Panel/End it passes Panel and Track and stops at
        // CreditsCanvas.
        while (canvas->parent() != nullptr && canvas->parent()->parent() != nullptr) {
            canvas = canvas->parent();
        }
        return centreY(Object(path)) - centreY(*canvas);
    }
    bool MusicPlaying() const {
        const engine::AudioSource* music = AudioManager::instance()->musicAudioSource.Get();
        return music->isPlaying() && music->clip == Menu().menuMusic;
    }
};

TEST_F(MenuTest, AFirstPlayShowsTheWholeIntroThenStoresItAsSeenAndLeavesForTheGame) {
    BootIntoMenu(Profile(false));
    EXPECT_TRUE(MusicPlaying()) << "the menu music plays once the screen is uncovered";
    EXPECT_FALSE(Active(CINEMATIC));

    Tap(*Menu().playButton);
    EXPECT_TRUE(MenuIn(MenuSceneFsm::IntroState));
    EXPECT_TRUE(Active(CINEMATIC));
    EXPECT_FALSE(Active("MenuSceneRoot/MenuCanvas"));

    // Every line of the intro is shown, in order, each in its own language's words.
    std::vector<std::string> lines;
    // The condition doubles as the recorder: on each check it stores a bubble's text if it differs
    // from the last one stored, so a line on screen for many frames counts once. Text that changed
    // under an open bubble would add an entry and break the count below. The limit is 5400 frames,
    // 90 seconds.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const char* speaker : {"Narrator", "Nurse", "Treasurer", "Doctor"}) {
                const std::string bubble = std::string(CINEMATIC) + "/" + speaker + "/Bubble";
                if (Active(bubble) && (lines.empty() || lines.back() != TextAt(bubble + "/Text"))) {
                    lines.push_back(TextAt(bubble + "/Text"));
                }
            }
            return !MenuIn(MenuSceneFsm::IntroState);
        },
        60 * 90));
    // This assertion ends the test when it fails, because front() and back() on an empty list are
    // undefined.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines.front().rfind("Tarnwick had never made the news.", 0), 0u);
    EXPECT_EQ(lines.back(), "Tarnwick is counting on you. No pressure.");

    EXPECT_TRUE(Player().playerSettings.skipIntro);
    EXPECT_TRUE(SavedProfile()->playerSettingsData->skipIntro) << "the seen intro was saved";
    // MenuIn is false without a menu, so this also shows that the menu scene is still loaded at
    // this point; the Menu() call in the music check depends on that.
    EXPECT_TRUE(MenuIn(MenuSceneFsm::UninitState));
    EXPECT_TRUE(LeftForTheGame());
    EXPECT_FALSE(AudioManager::instance()->musicAudioSource->isPlaying() &&
                 AudioManager::instance()->musicAudioSource->clip == Menu().menuMusic);
    ASSERT_TRUE(RunUntil([&] { return MainScene::instance() != nullptr; }, 600));
    EXPECT_EQ(scenes().GetSceneByName(MenuScene::NAME), nullptr) << "the menu was unloaded";
}

TEST_F(MenuTest, PlayWithTheIntroSeenGoesStraightToTheGame) {
    BootIntoMenu(Profile(true));
    Tap(*Menu().playButton);
    EXPECT_TRUE(MenuIn(MenuSceneFsm::UninitState));
    EXPECT_FALSE(Active(CINEMATIC));
    EXPECT_TRUE(LeftForTheGame());
    ASSERT_TRUE(RunUntil([&] { return MainScene::instance() != nullptr; }, 600));
    // Exceptions that the app caught while running don't reach the test by themselves, so each is
    // reported as a failure with its context.
    for (const auto& caught : app->caughtExceptions()) {
        ADD_FAILURE() << caught.context << ": " << caught.message;
    }
}

struct HighScoreCase {
    const char* name;
    std::int32_t dayHighScore;
    bool shown;
    const char* line;
};

std::ostream& operator<<(std::ostream& out, const HighScoreCase& c) {
    return out << c.name;
}

// Adds the parameter through WithParamInterface because MenuTest already brings in the GoogleTest
// base class; TestWithParam would bring in a second one.
class MenuHighScoreTest : public MenuTest, public ::testing::WithParamInterface<HighScoreCase> {};

TEST_P(MenuHighScoreTest, TheLineShowsOnlyADayHighScore) {
    BootIntoMenu(Profile(true, GetParam().dayHighScore));
    const std::string group = "MenuSceneRoot/MenuCanvas/Column/HighScore";
    EXPECT_EQ(Active(group), GetParam().shown);
    if (GetParam().shown) {
        EXPECT_EQ(TextAt(group + "/Line"), GetParam().line);
    }
}

// The name function gives each case a readable test name, such as WonIn42Days. GoogleTest needs
// these unique and made of letters, digits and underscores. The first case passes -1, so Profile
// leaves the stock high score as it is.
INSTANTIATE_TEST_SUITE_P(Profiles, MenuHighScoreTest,
                         ::testing::Values(HighScoreCase{"NoGameWonYet", -1, false, ""},
                                           HighScoreCase{"WonIn42Days", 42, true,
                                                         "Your best game: 42 days"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(MenuTest, ATapBehindALineShowsTheNextAndSkipEndsTheIntroAsIfItHadPlayed) {
    BootIntoMenu(Profile(false));
    Tap(*Menu().playButton);
    ASSERT_TRUE(RunUntil([&] { return Active(std::string(CINEMATIC) + "/Narrator/Bubble"); }));
    const std::string first = TextAt(NARRATOR_TEXT);
    RunFrames(30);
    // Taken before the tap, so both positions read below belong to this picture, whichever one the
    // menu then holds as current.
    engine::GameObject& picture = *Menu().introCinematicMenu->GetCurrentScene();
    Tap(Object(std::string(CINEMATIC) + "/TapBehind"));
    RunFrames(2);
    EXPECT_NE(TextAt(NARRATOR_TEXT), first) << "the next line is up";
    const engine::Vector3 stopped = picture.transform().position();
    RunFrames(30);
    EXPECT_EQ(picture.transform().position(), stopped) << "the pan stopped on the same tap";

    Tap(Object(std::string(CINEMATIC) + "/Skip"));
    RunFrames(2);
    EXPECT_TRUE(MenuIn(MenuSceneFsm::UninitState));
    EXPECT_TRUE(SavedProfile()->playerSettingsData->skipIntro);
    EXPECT_TRUE(LeftForTheGame());
    EXPECT_FALSE(Active(CINEMATIC));
    EXPECT_TRUE(app->caughtExceptions().empty());
}

TEST_F(MenuTest, WatchingTheIntroIgnoresAnotherCinematicAndReturnsToTheTitleScreenAsSeen) {
    BootIntoMenu(Profile(false));
    // Opened this way rather than by Play, the intro ends in the title screen and the scene flow
    // doesn't move on, though it is still stored as seen.
    Menu().WatchCinematic();
    EXPECT_TRUE(Active(CINEMATIC));
    // Another cinematic's end is not the intro's.
    engine::GameObject& other = Object("MenuSceneRoot/MenuScene");
    // The event carries a CinematicMenu added just for this to an unrelated object. A listener
    // that took any completion for the intro's would leave the intro state or set skipIntro; three
    // frames give it time to do so.
    Messages::Broadcast(
        &other, PlayCinematicCompletedEvent::CreateInstance(&other.AddComponent<CinematicMenu>()));
    RunFrames(3);
    EXPECT_TRUE(MenuIn(MenuSceneFsm::IntroState));
    EXPECT_FALSE(Player().playerSettings.skipIntro);

    Tap(Object(std::string(CINEMATIC) + "/Skip"));
    RunFrames(2);
    EXPECT_TRUE(MenuIn(MenuSceneFsm::MenuState));
    EXPECT_FALSE(Active(CINEMATIC));
    EXPECT_TRUE(Menu().introCinematicMenu->cinematicScenesContainer->children().empty())
        << "leaving the intro clears its pictures";
    EXPECT_TRUE(SavedProfile()->playerSettingsData->skipIntro);
    EXPECT_EQ(FlowState(), ScenesFlowFsm::MenuSceneState) << "the menu stays";
}

TEST_F(MenuTest, TheCreditsRollToTheirEndOrUntilBackAndReturnToTheTitleScreen) {
    BootIntoMenu(Profile(true));
    const std::string credits = "MenuSceneRoot/CreditsCanvas";
    Menu().WatchCredits();
    EXPECT_TRUE(Active(credits));
    EXPECT_FALSE(Active("MenuSceneRoot/MenuCanvas"));
    engine::Transform& panel = Menu().creditsMenu->scrollingPanel->transform();
    const float start = panel.position().y;
    RunFrames(60 * 10);
    EXPECT_GT(panel.position().y, start + 600) << "the roll rises";

    ASSERT_TRUE(RunUntil([&] { return MenuIn(MenuSceneFsm::MenuState); }, 60 * 40));
    EXPECT_FALSE(Active(credits));
    EXPECT_TRUE(Active("MenuSceneRoot/MenuCanvas"));
    // Read after the canvas was hidden, so the panel must keep its last position when the roll
    // closes. Only the WatchCredits call that follows puts it back, as the check after it shows.
    EXPECT_NEAR(ScreenCenterY("MenuSceneRoot/CreditsCanvas/Track/Panel/End"), 0, 1)
        << "the last line stopped in the middle";

    Menu().WatchCredits();
    EXPECT_NEAR(panel.position().y, start, 1e-3f) << "a second roll starts where the first did";
    RunFrames(60);
    Tap(Object(credits + "/Back"));
    RunFrames(2);
    EXPECT_TRUE(MenuIn(MenuSceneFsm::MenuState));
    EXPECT_FALSE(Active(credits));
}

// From the settings' credits button, the roll's emblem and title are on screen from the first
// frame (nothing veils them), and further down it credits the fonts, the instruments and the
// libraries the game ships with, each with its licence.
TEST_F(MenuTest, TheCreditsShowTheirFirstLineAtOnceAndCreditWhatTheGameShips) {
    BootIntoMenu(Profile(true));
    const std::string panel = "MenuSceneRoot/CreditsCanvas/Track/Panel/";
    Tap(Object("MenuSceneRoot/MenuCanvas/Settings/Button"));
    RunFrames(1);
    Tap(Object("MenuSceneRoot/MenuCanvas/Settings/Grid/WatchCredits"));
    ASSERT_TRUE(MenuIn(MenuSceneFsm::CreditsState));
    Screenshot("credits_first_frame");
    // Half of a canvas 1080 units high. With the margin of 60, a line's centre must lie between
    // -480 and 480, measured from the middle.
    const float halfHeight = 540.0f;
    for (const char* line : {"Emblem", "Title"}) {
        const float y = ScreenCenterY(panel + line);
        EXPECT_GT(y, -halfHeight + 60) << line << " is on screen";
        EXPECT_LT(y, halfHeight - 60) << line << " is on screen";
    }
    EXPECT_EQ(Object(panel + "Title").GetComponent<engine::Text>()->text(), "Tarnwick");
    // The title's letters are drawn in paper on the night-blue backdrop in the first frame.
    const auto frame = app->CaptureFrame();
    const engine::Vector2 title = engine::UiSystem::ScreenCenterOf(Object(panel + "Title"));
    int paperPixels = 0;
    // Scans a box of 600 by 80 pixels around the title's centre, 48,000 in all, of which more than
    // 500 must be paper-coloured.
    for (int y = static_cast<int>(title.y) - 40; y < static_cast<int>(title.y) + 40; ++y) {
        for (int x = static_cast<int>(title.x) - 300; x < static_cast<int>(title.x) + 300; ++x) {
            // Keeps the index below inside the pixel buffer if the box reaches past the frame's
            // edge.
            if (x < 0 || y < 0 || x >= frame->width() || y >= frame->height()) {
                continue;
            }
            // Rows lie one after another with four bytes to a pixel: in a frame 1920 wide, x 10
            // and y 2 start at byte (2 * 1920 + 10) * 4 = 15400. The cast makes the product a
            // std::size_t.
            const std::uint8_t* pixel =
                &frame->pixels()[(static_cast<std::size_t>(y) * frame->width() + x) * 4];
            paperPixels += pixel[0] > 0xe0 && pixel[1] > 0xd8 && pixel[2] > 0xc0 ? 1 : 0;
        }
    }
    EXPECT_GT(paperPixels, 500) << "the title is drawn in the first frame";

    std::string credited;
    for (const engine::Text* text : Object(panel).GetComponentsInChildren<engine::Text>(false)) {
        credited += text->text() + "\n";
    }
    for (const char* shipped : {"Noto Sans",
                                "Noto Sans Arabic UI",
                                "SIL Open Font License 1.1",
                                "FluidR3_GM",
                                "SDL2",
                                "SDL2_image",
                                "FreeType",
                                "HarfBuzz",
                                "FriBidi",
                                "libunibreak",
                                "libsndfile",
                                "libogg",
                                "libvorbis",
                                "libpng",
                                "zlib",
                                "libcurl",
                                "pugixml",
                                "nlohmann/json",
                                "spdlog",
                                "fmt",
                                "CLI11",
                                "GNU LGPL 2.1",
                                "MIT License",
                                "zlib License",
                                "BSD 3-Clause License"}) {
        EXPECT_NE(credited.find(shipped), std::string::npos) << shipped;
    }
}

struct ScreenCase {
    const char* name;
    int width;
    int height;
};

std::ostream& operator<<(std::ostream& out, const ScreenCase& c) {
    return out << c.name;
}

// The title screen, two moments of the intro and the credits, in a window of each shape.
class MenuScreensTest : public MenuTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // The base set-up has to come first, as it prepares the driver that is then restarted at the
    // case's size. This happens before the menu boots, so the menu is built for that shape from
    // its first frame.
    void SetUp() override {
        MenuTest::SetUp();
        RestartWithScreen(GetParam().width, GetParam().height);
    }
    void Shot(const std::string& what) {
        Screenshot(std::string("menu_") + what + "_" + GetParam().name);
    }
    bool BubbleUp(const char* speaker) const {
        return Active(std::string(CINEMATIC) + "/" + speaker + "/Bubble");
    }
};

TEST_P(MenuScreensTest, TitleIntroAndCredits) {
    BootIntoMenu(Profile(false, 42));
    Shot("title");

    Tap(*Menu().playButton);
    ASSERT_TRUE(RunUntil([&] { return BubbleUp("Narrator"); }));
    RunFrames(60);
    Shot("intro_town");
    // Each wait goes on from the frame where the last one ended, so the order must follow the
    // speakers' first appearances. The 20 frames after it put the picture a third of a second into
    // the line.
    ASSERT_TRUE(RunUntil([&] { return BubbleUp("Nurse"); }, 60 * 30));
    RunFrames(20);
    Shot("intro_nurse");
    ASSERT_TRUE(RunUntil([&] { return BubbleUp("Treasurer"); }, 60 * 30));
    RunFrames(20);
    Shot("intro_office");
    ASSERT_TRUE(RunUntil([&] { return BubbleUp("Doctor"); }, 60 * 30));
    RunFrames(20);
    Shot("intro_doctor");
    // Without this wait the test would end during the doctor's line and not show that the intro
    // finishes in this window shape.
    ASSERT_TRUE(RunUntil([&] { return !MenuIn(MenuSceneFsm::IntroState); }, 60 * 40));
}

TEST_P(MenuScreensTest, Credits) {
    BootIntoMenu(Profile(true));
    Menu().WatchCredits();
    RunFrames(60 * 9);
    Shot("credits");
    // Another 12 seconds put the next picture 21 seconds into the roll; the first was taken at 9.
    RunFrames(60 * 12);
    Shot("credits_libraries");
    ASSERT_TRUE(RunUntil([&] { return MenuIn(MenuSceneFsm::MenuState); }, 60 * 40));
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuScreensTest,
                         ::testing::Values(ScreenCase{"16x9", 1920, 1080},
                                           ScreenCase{"4x3", 1440, 1080},
                                           ScreenCase{"21x9", 2520, 1080}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace tarnwick
