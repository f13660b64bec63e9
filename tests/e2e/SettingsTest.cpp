// The title screen's settings, language and privacy menus through the real start-up and taps:
// the toggles change the channels and the saved settings at once, the grids open one at a time
// over the blocking layer, a language choice rewrites every visible text and survives a restart,
// the effects cell cycles off, direction and exact and the game's option buttons follow it,
// the privacy dialog opens only the page chosen (and over the first title screen while uploads
// wait for the player to see it), and the keyboard reaches every setting. A right-to-left
// language, which the game does not offer yet, comes from a test copy of the data with one more
// language record and table column. Screenshots at 16:9, 4:3 and 21:9.

#include "GameDriver.h"
#include "content/SuggestionOptionXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/LocalHttpServer.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/GameObject.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/Input.h"
#include "platform/log/LogCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/EExactEffects.h"
#include "player/JsonGameSerializer.h"
#include "screens/AdvisorEntry.h"
#include "screens/OptionEffectMark.h"
#include "screens/SuggestionButton.h"
#include "screens/SuggestionEntry.h"
#include "services/AudioManager.h"
#include "services/LocalizationManager.h"
#include "services/UITextLocalizer.h"
#include "shell/MenuScene.h"
#include "shell/PrivacyDialog.h"
#include "shell/ScenesFlowManager.h"
#include "simulation/GameSession.h"
#include "simulation/GameSessionFsm.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// Boots the game from a prepared profile, drives the title screen by taps and keys on objects
// found by scene path, and compares what the screen shows with what was saved and what the
// services did. SettingsTest holds the shared boot, lookup and input helpers, and the parametrised
// fixtures derive from it. A test has to call BootIntoMenu before it touches the menu, the audio
// manager or an object under these paths, since they exist only once the scenes run. Input is
// queued and takes effect in a later frame, so checks come after frames have run.
constexpr const char* CANVAS = "MenuSceneRoot/MenuCanvas";
constexpr const char* SETTINGS = "MenuSceneRoot/MenuCanvas/Settings";
constexpr const char* LANGUAGES = "MenuSceneRoot/MenuCanvas/Languages";
constexpr const char* BLOCKING = "MenuSceneRoot/MenuCanvas/BlockingBackground";
constexpr double FRAME_SECONDS = engine::Application::VIRTUAL_FRAME_SECONDS;
// The ending .test is reserved for testing, so this can belong to no real site. The tests compare
// it with what UrlOpener recorded.
constexpr const char* POLICY_ADDRESS = "https://tarnwick.test/privacy";

// Starts from the driver's own profile, changes two fields and serializes it again, so all other
// settings keep the values of TutorialDoneProfile. That profile must parse and hold player
// settings, as both are dereferenced unchecked.
std::string Profile(bool showTutorial = false, const std::string& languageId = "English") {
    LocalPlayerData data =
        *JsonGameSerializer::Deserialize(testing::GameDriver::TutorialDoneProfile());
    data.playerSettingsData->showTutorial = showTutorial;
    data.playerSettingsData->languageId = languageId;
    return JsonGameSerializer::Serialize(data);
}

class SettingsTest : public testing::GameDriver {
protected:
    void SetUp() override {
        GameDriver::SetUp();
        // The record belongs to the process and not to the fixture, so addresses opened by an
        // earlier test would otherwise appear in the exact list comparisons below.
        engine::UrlOpener::ClearRecorded();
    }

    // Boots with the profile written first, or with the one already saved; `beforeBoot` runs
    // once the first scene is loaded, before the game manager boots at its first frame.
    void BootIntoMenu(const std::optional<std::string>& profile,
                      const std::function<void()>& beforeBoot = {}) {
        // Passing nullopt leaves the data folder as it is, which is how the restart test boots
        // from the profile its child process saved.
        if (profile) {
            WriteProfile(*profile);
        }
        // Recording begins before the scene loads, so that Clicks can look back over frames that
        // have already run.
        app->mixer().StartRecording();
        scenes().LoadScene("Init");
        if (beforeBoot) {
            beforeBoot();
        }
        // The wait ends as soon as the menu state is reached, and fails after 900 frames. ASSERT
        // macros need a function that returns void, which is why the boot helpers return nothing
        // and the menu is fetched through Menu().
        ASSERT_TRUE(RunUntil(
            [] {
                // The order of the tests matters: there is no menu instance while the earlier
                // scenes run, and its state machine may still be unset when the instance first
                // appears.
                const MenuScene* menu = MenuScene::instance();
                return menu != nullptr && menu->sceneFsm &&
                       menu->sceneFsm->IsInState(MenuSceneFsm::MenuState);
            },
            900));
        RunFrames(30);  // the loading panel has gone
    }
    MenuScene& Menu() const { return *MenuScene::instance(); }
    // Throws instead of returning null, so a mistyped path fails the test. Hidden objects are
    // found too, so in Active a false means "there but not shown" and never "no such object".
    engine::GameObject& Object(const std::string& path) const {
        engine::GameObject* object = engine::SceneManager::Instance().FindGameObject(path);
        if (object == nullptr) {
            throw std::logic_error("no object at " + path);
        }
        return *object;
    }
    // Takes the parents into account: a cell whose own flag is on still counts as inactive while
    // its grid is closed.
    bool Active(const std::string& path) const { return Object(path).activeInHierarchy(); }
    void TapAt(const std::string& path) { Tap(Object(path)); }
    // A press, a frame, then the release: the button is selected (and given its click sound)
    // before it is clicked, as with a real finger.
    void PressAndRelease(const std::string& path) {
        const engine::GameObject& object = Object(path);
        // The centre is read once, before the press, so press and release land on the same point
        // even if the frame between them moves the layout.
        const engine::Vector2 at = engine::UiSystem::ScreenCenterOf(object);
        engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, at, 0});
        RunFrames(1);
        engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, at, 0});
        RunFrames(1);
    }
    // The settings button is a toggle, so call this only while the grid is closed; on an open grid
    // the tap would close it and the assertion would fail.
    void OpenSettings() {
        TapAt(std::string(SETTINGS) + "/Button");
        ASSERT_TRUE(Active(std::string(SETTINGS) + "/Grid"));
        RunFrames(1);  // the grid's buttons start
    }
    std::string Cell(const std::string& name) const {
        return std::string(SETTINGS) + "/Grid/" + name;
    }
    // Reads what is stored in the data folder, not the player object in memory. The restart test
    // relies on this, calling it before the game has booted in that process. Compare
    // Player().playerSettings where the live value is meant.
    PlayerSettingsData Saved() const { return *SavedProfile()->playerSettingsData; }
    // The loudest the one-shot source was over the last `frames` frames.
    float Clicks(int frames) const {
        // The window runs back from the mixer's present time. Five frames give a start of now - 5
        // * FRAME_SECONDS, and the added microsecond keeps that start just inside the first wanted
        // frame, so rounding cannot pull in a sample of the frame before. Only the bus of the
        // one-shot source is measured, so playing music does not count.
        const double now = app->mixer().timeSeconds();
        return app->mixer()
            .recording()
            .Bus(AudioManager::instance()->oneShotAudioSource->mixerBus(),
                 now - frames * FRAME_SECONDS + 1e-6, now)
            .peak;
    }
    // Every localized text field now shown on the title screen, by its localization id.
    std::map<std::string, std::string> VisibleTexts() const {
        // Keyed by id, so several fields with the same id leave one entry, that of the last one
        // visited. The false argument leaves out inactive objects, and each localizer is expected
        // to have a Text on its own object.
        std::map<std::string, std::string> texts;
        for (UITextLocalizer* localizer :
             Object(CANVAS).GetComponentsInChildren<UITextLocalizer>(false)) {
            texts[localizer->localizationId] =
                localizer->gameObject().GetComponent<engine::Text>()->text();
        }
        return texts;
    }
    // A queued key is taken by the next frame, so its effect can be checked as soon as this
    // returns.
    void Key(engine::NavigationKey key) {
        engine::Input::QueueKey(key);
        RunFrames(1);
    }
    // Tab until the focus is on the button at `path`; false when a whole round never got there.
    bool TabTo(const std::string& path) {
        // Moves first and checks afterwards, so a button that already has the focus is reported
        // only when the round comes back to it. The limit of 40 steps ends the search for a button
        // the focus cannot reach, which the keyboard test uses to show that Play is blocked. A
        // step that leaves nothing focused just goes on.
        for (int step = 0; step < 40; ++step) {
            Key(engine::NavigationKey::Next);
            const engine::Button* focused = engine::EventSystem::current()->focusedButton();
            if (focused != nullptr && &focused->gameObject() == &Object(path)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(SettingsTest, TheMusicTogglePressedTwiceLeavesTheMusicOnAndSavesEachTime) {
    BootIntoMenu(Profile());
    OpenSettings();
    // The same source is looked at throughout. Turning the music off is checked as a mute, so that
    // turning it on again finds it still playing.
    engine::AudioSource& music = *AudioManager::instance()->musicAudioSource;
    ASSERT_TRUE(music.isPlaying());
    EXPECT_TRUE(Active(Cell("Music/On")));
    EXPECT_FALSE(Active(Cell("Music/Off")));

    TapAt(Cell("Music"));
    EXPECT_FALSE(Saved().musicOn) << "the first press was saved";
    EXPECT_TRUE(music.mute());
    EXPECT_TRUE(Active(Cell("Music/Off")));
    EXPECT_FALSE(Active(Cell("Music/On")));

    TapAt(Cell("Music"));
    EXPECT_TRUE(Saved().musicOn) << "the second press was saved";
    EXPECT_FALSE(music.mute());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(Active(Cell("Music/On")));
    // The saved value was checked above; this checks that the player object in memory agrees with
    // it.
    EXPECT_TRUE(Player().playerSettings.musicOn);
}

TEST_F(SettingsTest, TheEffectsCellCyclesItsThreeValuesSavingEachAndTheGameShowsTheChosenOne) {
    BootIntoMenu(Profile());
    OpenSettings();
    struct Step {
        const char* shown;
        const char* saved;
    };
    const std::string value = Cell("ExactEffects/Value/");
    EXPECT_TRUE(Active(value + "Direction")) << "the default";
    // The cell starts at Direction, so four presses show Exact, Off, Direction and Exact. The
    // third completes the cycle, and the fourth shows it starts over and leaves the exact setting
    // in force for the game played below.
    const Step steps[] = {
        {"Exact", "exact"}, {"Off", "off"}, {"Direction", "direction"}, {"Exact", "exact"}};
    for (const Step& step : steps) {
        TapAt(Cell("ExactEffects"));
        EXPECT_EQ(Saved().exactEffects, step.saved);
        // Checks all three looks after each press, so exactly one may be active. The comparison
        // goes through std::string because two char pointers would compare addresses, not text.
        for (const char* look : {"Off", "Direction", "Exact"}) {
            EXPECT_EQ(Active(value + look), std::string(look) == step.shown)
                << look << " after " << step.saved;
        }
    }
    EXPECT_EQ(Player().playerSettings.exactEffects, EExactEffects::EXACT);
    // The open grid's blocking layer covers Play, so it has to close before a game can be started.
    TapAt(Cell("Close"));

    PlayFromTheMenu();
    ASSERT_TRUE(RunUntil(
        [this] { return Session().gameSessionFsm->IsInState(GameSessionFsm::AdvisorsState); }));
    // The advisors state is reached before the cards are ready for a tap, so some frames pass
    // before the first one is pressed.
    RunFrames(120);
    Tap(FindActive<AdvisorEntry>()->button->gameObject());
    ASSERT_TRUE(RunUntil([this] { return FindActive<SuggestionEntry>() != nullptr; }));
    RunFrames(90);
    const SuggestionEntry& suggestion = *FindActive<SuggestionEntry>();
    // With figures every moved parameter but the money (whose figure is the cost) shows its
    // signed value, and no chip shows a mark.
    for (const SuggestionButton* button :
         {suggestion.buttonOptionA.Get(), suggestion.buttonOptionB.Get()}) {
        std::vector<std::string> figures;
        // With false only the chips on show are collected, so an option's unmoved parameters must
        // have hidden chips for the two lists to match.
        for (const OptionEffectMark* chip :
             button->gameObject().GetComponentsInChildren<OptionEffectMark>(false)) {
            EXPECT_EQ(chip->ShownMarks(), 0);
            figures.push_back(chip->valueText->text());
        }
        // Option A is entry 0 of the suggestion's list and option B entry 1; at() throws if the
        // content has fewer.
        const SuggestionOptionXmlModel& option =
            *suggestion.suggestionXmlModel->suggestionOptionsList.at(
                button == suggestion.buttonOptionA.Get() ? 0 : 1);
        std::vector<std::string> expected;
        // The order has to be that of the chips under the button, since the lists are compared
        // element by element. A new or moved chip needs the same change here.
        for (const std::int32_t modifier : {option.publicOpinionModifier, option.growthRateModifier,
                                            option.capacityModifier, option.vaccineModifier}) {
            if (modifier != 0) {
                // std::to_string writes the minus sign but no plus: 5 becomes "+5", -3 becomes
                // "-3", and 0 never gets here.
                expected.push_back((modifier > 0 ? "+" : "") + std::to_string(modifier));
            }
        }
        EXPECT_EQ(figures, expected);
    }
    Screenshot("option_effects_exact");
}

TEST_F(SettingsTest, TheSoundToggleSilencesOneShotsUntilTurnedOnAgain) {
    BootIntoMenu(Profile());
    OpenSettings();
    // The Tutorial cell serves here only as a button that clicks when pressed. Its own setting
    // flips each time, which this test does not look at.
    PressAndRelease(Cell("Tutorial"));
    RunFrames(3);
    // The press and the release take one frame each and three more have run, so a window of five
    // frames covers just this tap.
    ASSERT_GT(Clicks(5), 0.01f) << "a tap clicks while sound is on";

    PressAndRelease(Cell("Sound"));
    EXPECT_FALSE(Saved().sfxOn);
    // Lets the sound of the toggle's own press die away. The later window of 40 frames holds the 2
    // of the Tutorial press, the 3 after it, the 3 after the direct call and the last 32 of these,
    // so it begins 8 frames after the toggle's release.
    RunFrames(40);
    PressAndRelease(Cell("Tutorial"));
    RunFrames(3);
    // Asks for a sound without going through a button, so the silence is shown to come from the
    // channel and not merely from buttons that stopped asking.
    AudioManager::instance()->PlayOneShot(AudioManager::instance()->defaultButtonClickAudioClip,
                                          EAudioChannelType::Sfx);
    RunFrames(3);
    EXPECT_EQ(Clicks(40), 0.0f) << "no one-shot sounds while sound is off";

    PressAndRelease(Cell("Sound"));
    EXPECT_TRUE(Saved().sfxOn);
    // Keeps any click of the toggle itself out of the five-frame window below, so the peak
    // measured there belongs to the Tutorial press.
    RunFrames(40);
    PressAndRelease(Cell("Tutorial"));
    RunFrames(3);
    EXPECT_GT(Clicks(5), 0.01f);
}

class TutorialToggleTest : public SettingsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TutorialToggleTest, TheToggleDecidesWhetherTheNextNewGameStartsWithTheTutorial) {
    const bool before = GetParam();
    BootIntoMenu(Profile(before));
    OpenSettings();
    EXPECT_EQ(Active(Cell("Tutorial/On")), before);
    TapAt(Cell("Tutorial"));
    EXPECT_EQ(Saved().showTutorial, !before);
    TapAt(Cell("Close"));
    Tap(*Menu().playButton);
    // Waits for the main scene and for the session, because Session() is read straight afterwards.
    ASSERT_TRUE(
        RunUntil([&] { return MainScene::instance() != nullptr && Player().HasSession(); }, 900));
    // After one press the setting is the opposite of `before`. Starting with the tutorial off, the
    // toggle turns it on and the new game begins in the tutorial phase; starting with it on, the
    // game begins in the initial phase.
    EXPECT_EQ(Session().gamePhaseId,
              !before ? GameSession::TUTORIAL_GAME_PHASE_ID : GameSession::INITIAL_PHASE_ID);
}

INSTANTIATE_TEST_SUITE_P(StartingFrom, TutorialToggleTest, ::testing::Bool(),
                         [](const auto& testInfo) {
                             return std::string(testInfo.param ? "TutorialOn" : "TutorialOff");
                         });

TEST_F(SettingsTest, OneGridAtATimeOverTheBlockingBackground) {
    BootIntoMenu(Profile());
    const std::string settingsButton = std::string(SETTINGS) + "/Button";
    const std::string settingsGrid = std::string(SETTINGS) + "/Grid";
    const std::string languagesButton = std::string(LANGUAGES) + "/Button";
    const std::string languagesGrid = std::string(LANGUAGES) + "/Grid";
    struct Step {
        const char* what;
        std::function<void()> act;
        bool settingsOpen;
        bool languagesOpen;
    };
    // The steps share one boot and each starts from the state the one before it left, so they
    // cannot be reordered or removed singly. The fourth taps at Play's position while the language
    // grid is open: the blocking layer takes the tap and closes the grid.
    const std::vector<Step> steps = {
        {"the settings button opens its grid", [&] { TapAt(settingsButton); }, true, false},
        {"and closes it", [&] { TapAt(settingsButton); }, false, false},
        {"the language button opens its grid", [&] { TapAt(languagesButton); }, false, true},
        {"a tap over Play closes it", [&] { Tap(*Menu().playButton); }, false, false},
        {"the settings open again", [&] { TapAt(settingsButton); }, true, false},
        {"Escape closes them", [&] { Key(engine::NavigationKey::Back); }, false, false},
    };
    EXPECT_FALSE(Active(BLOCKING));
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Active(settingsGrid), step.settingsOpen) << step.what;
        EXPECT_EQ(Active(languagesGrid), step.languagesOpen) << step.what;
        // An open grid hides the other menu's button, and that is what keeps two grids from being
        // open together.
        EXPECT_EQ(Active(languagesButton), !step.settingsOpen) << step.what;
        EXPECT_EQ(Active(settingsButton), !step.languagesOpen) << step.what;
        EXPECT_EQ(Active(BLOCKING), step.settingsOpen || step.languagesOpen) << step.what;
        // Shows that the tap over Play did not get through to it, as starting a game would leave
        // this state.
        EXPECT_TRUE(Menu().sceneFsm->IsInState(MenuSceneFsm::MenuState)) << step.what;
    }
}

// Each in the font family its language record names, whatever the language in force.
TEST_F(SettingsTest, TheLanguageButtonsShowEachLanguagesOwnName) {
    BootIntoMenu(Profile(false, "English"));
    TapAt(std::string(LANGUAGES) + "/Button");
    const std::string grid = std::string(LANGUAGES) + "/Grid/";
    const struct {
        const char* button;
        const char* name;
        const char* fontFamily;
    } cases[] = {{"Spanish", "Español", "fonts/NotoSans"},
                 {"English", "English", "fonts/NotoSans"},
                 {"Arabic", "العربية", "fonts/NotoSansArabicUI"}};
    // The menu runs in English here, so the Arabic label's font can only come from its own
    // language record and not from the language in force.
    for (const auto& c : cases) {
        const auto& label = *Object(grid + c.button + "/Label").GetComponent<engine::Text>();
        EXPECT_EQ(label.text(), c.name);
        EXPECT_EQ(label.fontFamily, c.fontFamily) << c.button;
    }
}

// The language in force wears the mark and has the keyboard focus each time the grid opens,
// after each choice (the grid closes on a choice, and the bus passes it on at its next pump).
TEST_F(SettingsTest, TheLanguageGridMarksTheLanguageInForce) {
    BootIntoMenu(Profile(false, "English"));
    const std::string grid = std::string(LANGUAGES) + "/Grid/";
    const std::vector<std::string> languages{"Spanish", "English",    "French",
                                             "German",  "Portuguese", "Arabic"};
    // English comes first because the profile already has it, so that round only opens the grid.
    // Each later round taps its language in the grid the round before left open.
    for (const std::string& chosen :
         std::vector<std::string>{"English", "French", "Arabic", "Spanish"}) {
        SCOPED_TRACE(chosen);
        if (chosen != "English") {
            TapAt(grid + chosen);
            RunFrames(2);
            ASSERT_FALSE(Active(grid + chosen));
        }
        TapAt(std::string(LANGUAGES) + "/Button");
        ASSERT_TRUE(Active(grid + chosen));
        // Exactly one mark may show, so the mark of the language chosen before must have gone as
        // well as the new one come.
        for (const std::string& language : languages) {
            EXPECT_EQ(Active(grid + language + "/Current"), language == chosen) << language;
        }
        const engine::Button* focused = engine::EventSystem::current()->focusedButton();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(&focused->gameObject(), &Object(grid + chosen));
        if (chosen == "Arabic") {
            Screenshot("languages_marked_rtl");
        } else if (chosen == "French") {
            Screenshot("languages_marked");
        }
    }
}

// A first boot (in a child process) picks Spanish on the language grid and checks that every
// visible text changed by the time the bus has passed the choice on; a second boot here, from
// the profile it saved, comes up in Spanish.
TEST_F(SettingsTest, AChosenLanguageRewritesEveryVisibleTextAtOnceAndSurvivesARestart) {
    // The fork comes before any boot, so the second boot below runs in a process whose game
    // singletons were never used. The child has the same data folder as the parent, and the saved
    // profile there is all that passes between the two boots.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        BootIntoMenu(Profile(false, "English"));
        const std::map<std::string, std::string> english = VisibleTexts();
        TapAt(std::string(LANGUAGES) + "/Button");
        TapAt(std::string(LANGUAGES) + "/Grid/Spanish");
        // The bus takes the choice at its next pump and broadcasts the change, which every text
        // takes at the pump after.
        RunFrames(2);
        LocalizationManager& localization = *LocalizationManager::instance();
        // The fixed words "Play" and "Jugar" prove that the language really changed. The loop
        // below only compares each text with the localization manager, which would also hold if
        // both had stayed in English.
        bool ok = english.at("Menu_Play") == "Play" && VisibleTexts().at("Menu_Play") == "Jugar" &&
                  !Active(std::string(LANGUAGES) + "/Grid") &&
                  Saved().languageId == std::optional<std::string>("Spanish");
        for (const auto& [id, text] : VisibleTexts()) {
            ok = ok && text == localization.GetText(id);
            if (::testing::Test::HasFailure() || !ok) {
                std::cerr << "not rewritten: " << id << " = " << text << '\n';
                break;
            }
        }
        // Failures noted in the child stay in its own memory, so the verdict travels as the exit
        // code. _exit also skips the destructors and the rest of the test run, which would
        // otherwise go on a second time in the child.
        _exit(ok && !::testing::Test::HasFailure() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so WIFEXITED has to be asked before
    // WEXITSTATUS.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first boot's checks failed";

    ASSERT_EQ(Saved().languageId, std::optional<std::string>("Spanish"));
    BootIntoMenu(std::nullopt);
    EXPECT_EQ(
        Object(std::string(CANVAS) + "/Column/Play/Label").GetComponent<engine::Text>()->text(),
        "Jugar");
    EXPECT_EQ(VisibleTexts().at("Menu_Tagline"),
              "Una ciudad, cinco asesores y una decisión al día.");
}

struct PrivacyCase {
    const char* name;
    const char* button;
    // What is opened: nothing, the authored policy address, or the analytics privacy page.
    enum class Opens { Nothing, Policy, PrivacyPage } opens;
    // Also tells whether the outbox file must still exist afterwards, since opting out is expected
    // to remove it.
    bool collectingAfter;
};

// GoogleTest prints a parameter with this operator, so a failing case is shown by its name and not
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const PrivacyCase& c) {
    return out << c.name;
}

class PrivacyDialogTest : public SettingsTest, public ::testing::WithParamInterface<PrivacyCase> {};

TEST_P(PrivacyDialogTest, OnlyTheChosenPageOpens) {
    BootIntoMenu(Profile(), [] { GameManager::instance()->privacyPolicyUrl = POLICY_ADDRESS; });
    engine::Analytics& analytics = *engine::Analytics::Current();
    // Puts an event on disk first, as the check that an opt-out removes the outbox would mean
    // nothing with no file there.
    analytics.LogEvent("StartNewGame", {{"PlayerId", analytics.UserId()}});
    analytics.Flush();
    ASSERT_TRUE(std::filesystem::exists(analytics.outboxPath()));
    OpenSettings();
    engine::LogCapture log;
    TapAt(Cell("Privacy"));
    EXPECT_FALSE(Active(std::string(SETTINGS) + "/Grid")) << "the settings close";
    PrivacyDialog* dialog = FindActive<PrivacyDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->gameObject().parent(), &Object(CANVAS));
    ASSERT_TRUE(
        RunUntil([&] { return log.Contains(engine::LogLevel::Info, "Privacy Dialog Enter"); }));
    EXPECT_EQ(dialog->titleText->text(), "Your privacy");
    EXPECT_EQ(dialog->privacyPolicyButtonText->text(), "Privacy policy");
    EXPECT_EQ(dialog->analyticsOptOutButtonText->text(), "Stop collecting");
    EXPECT_NE(dialog->messageText->text().find("The notes stay on this device; nothing is sent."),
              std::string::npos)
        << "without an upload address the events stay on the device";
    EXPECT_EQ(engine::EventSystem::current()->focusedButton(), dialog->privacyPolicyButton.Get())
        << "the focus starts on the main button";
    // Copied now because the dialog goes back to its pool before the comparison below.
    const std::string policy = dialog->privacyPolicyUrl;

    engine::GameObject* button =
        dialog->gameObject().Find(std::string("Screen/Modal/") + GetParam().button);
    ASSERT_NE(button, nullptr);
    // Pressed twice on purpose: the second tap arrives while the dialog is leaving and must
    // neither open a second page nor run the exit again. The count of one exit and the exact list
    // of opened addresses check this.
    Tap(*button);
    Tap(*button);
    ASSERT_TRUE(
        RunUntil([&] { return log.Contains(engine::LogLevel::Info, "Privacy Dialog Exit"); }));
    RunFrames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Privacy Dialog Exit Recipe completed"), 1)
        << "the first press decides";
    EXPECT_EQ(FindActive<PrivacyDialog>(), nullptr) << "the dialog went back to its pool";

    // Stays empty for the Close case, so the comparison also shows that closing opens nothing.
    std::vector<std::string> expected;
    if (GetParam().opens == PrivacyCase::Opens::Policy) {
        EXPECT_EQ(policy, POLICY_ADDRESS);
        expected.push_back(policy);
    } else if (GetParam().opens == PrivacyCase::Opens::PrivacyPage) {
        expected.push_back(engine::UrlOpener::FileUrl(analytics.privacyPagePath()));
        std::ifstream page(analytics.privacyPagePath());
        const std::string html{std::istreambuf_iterator<char>(page), {}};
        EXPECT_NE(html.find(analytics.UserId()), std::string::npos);
        EXPECT_NE(html.find("Collection is <strong>off</strong>"), std::string::npos);
    }
    EXPECT_EQ(engine::UrlOpener::recorded(), expected);
    EXPECT_EQ(analytics.IsCollecting(), GetParam().collectingAfter);
    EXPECT_EQ(std::filesystem::exists(analytics.outboxPath()), GetParam().collectingAfter);
    EXPECT_TRUE(Menu().sceneFsm->IsInState(MenuSceneFsm::MenuState));
    EXPECT_FALSE(Active(BLOCKING));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PrivacyDialogTest,
    ::testing::Values(PrivacyCase{"Close", "Close", PrivacyCase::Opens::Nothing, true},
                      PrivacyCase{"Policy", "Choices/Policy", PrivacyCase::Opens::Policy, true},
                      PrivacyCase{"OptOut", "Choices/OptOut", PrivacyCase::Opens::PrivacyPage,
                                  false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// With an upload address authored, the privacy dialog opens over the first title screen and the
// outbox stays on the device until the player has left it; an opt-out there keeps everything,
// the next game's events included, off the network for good.
struct PrivacyNoticeCase {
    const char* name;
    bool uploadAddress;
    // True writes the marker file before the boot, which stands for a notice shown in an earlier
    // run.
    bool seenEarlier;
    // The dialog's button the player answers the notice with; none: no notice is shown.
    const char* button;
    // Differs from uploadAddress only in the opt-out case, where an address is set but nothing may
    // be sent.
    bool uploads;
};

std::ostream& operator<<(std::ostream& out, const PrivacyNoticeCase& c) {
    return out << c.name;
}

class PrivacyNoticeTest : public SettingsTest,
                          public ::testing::WithParamInterface<PrivacyNoticeCase> {
protected:
    // Frames with the service's main-loop upload run after each, as the game pumps its own.
    void RunFramesUploading(int count) {
        // The service has no worker in this test, so uploads happen only when Pump is called, and
        // the request counts can be checked without waiting for another thread.
        for (int frame = 0; frame < count; ++frame) {
            RunFrames(1);
            analytics->Pump();
        }
    }

    // Answers every upload with success. It is declared before the analytics service because
    // members are destroyed in reverse order, so the server outlives the service that sends to it.
    testing::LocalHttpServer server{[](const std::string&) { return 200; }};
    std::unique_ptr<engine::Analytics> analytics;
};

TEST_P(PrivacyNoticeTest, NothingIsUploadedBeforeThePlayerHasSeenTheNotice) {
    const PrivacyNoticeCase& c = GetParam();
    if (c.seenEarlier) {
        std::filesystem::create_directories(dataFolder);
        // The temporary stream creates an empty file and closes it at once. The folder is made
        // first because nothing has been written to it yet.
        std::ofstream(dataFolder / engine::Analytics::NOTICE_SHOWN_FILE_NAME);
    }
    engine::AnalyticsOptions options;
    options.folder = dataFolder;
    options.useWorker = false;  // uploads run on the main loop, between frames
    analytics = std::make_unique<engine::Analytics>(options);
    analytics->LogEvent("QuitGame", {{"PlayerId", analytics->UserId()}});
    analytics->Flush();  // an event of an earlier run, still in the outbox
    engine::LogCapture log;

    BootIntoMenu(Profile(), [&] {
        if (c.uploadAddress) {
            GameManager::instance()->analyticsEndpoint = server.url();
        }
        GameManager::instance()->privacyPolicyUrl = POLICY_ADDRESS;
    });
    PrivacyDialog* dialog = FindActive<PrivacyDialog>();
    // The notice must be up exactly when the case names a button to answer it with, so an
    // unexpected dialog fails as surely as a missing one.
    ASSERT_EQ(dialog != nullptr, c.button != nullptr);
    if (dialog != nullptr) {
        EXPECT_EQ(dialog->gameObject().parent(), &Object(CANVAS));
        EXPECT_NE(dialog->messageText->text().find("The notes are sent to us"), std::string::npos)
            << "with an upload address the message says the events are sent";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Privacy Dialog Enter Recipe completed"));
        // Gives the upload 60 chances while the notice is unanswered, so the count of zero is not
        // just a matter of having looked too early.
        RunFramesUploading(60);
        EXPECT_EQ(server.requestCount(), 0u) << "the notice is up and not yet answered";
        EXPECT_TRUE(std::filesystem::exists(analytics->outboxPath()));
        Tap(*dialog->gameObject().Find(std::string("Screen/Modal/") + c.button));
        ASSERT_TRUE(RunUntil([this] { return FindActive<PrivacyDialog>() == nullptr; }, 300));
        EXPECT_TRUE(
            std::filesystem::exists(dataFolder / engine::Analytics::NOTICE_SHOWN_FILE_NAME));
    }
    RunFramesUploading(2);
    // The event left from the earlier run goes out in one request as soon as uploading is allowed.
    // The new game's event then makes a second, so the expected total below is two, or zero where
    // nothing may be sent.
    EXPECT_EQ(server.requestCount(), c.uploads ? 1u : 0u);

    Tap(*Menu().playButton);
    ASSERT_TRUE(
        RunUntil([&] { return MainScene::instance() != nullptr && Player().HasSession(); }, 900));
    RunFramesUploading(2);
    const std::vector<testing::LocalHttpServer::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), c.uploads ? 2u : 0u);
    if (c.uploads) {
        EXPECT_NE(requests[0].body.find("\"event\":\"QuitGame\""), std::string::npos);
        EXPECT_NE(requests[1].body.find("\"event\":\"StartNewGame\""), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(analytics->outboxPath()));
    }
    if (!c.uploadAddress) {
        EXPECT_TRUE(std::filesystem::exists(analytics->outboxPath())) << "kept on the device";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PrivacyNoticeTest,
    ::testing::Values(PrivacyNoticeCase{"NoUploadAddress", false, false, nullptr, false},
                      PrivacyNoticeCase{"SeenEarlier", true, true, nullptr, true},
                      PrivacyNoticeCase{"Close", true, false, "Close", true},
                      PrivacyNoticeCase{"Policy", true, false, "Choices/Policy", true},
                      PrivacyNoticeCase{"OptOut", true, false, "Choices/OptOut", false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The privacy policy and the support link open the addresses the build names, and only http or
// https ones: an unset address hides its button (the privacy dialog then starts its focus on its
// close button), and any other address is refused with an error line and hidden the same way.
struct AddressCase {
    const char* name;
    const char* address;
    bool shown;
};

std::ostream& operator<<(std::ostream& out, const AddressCase& c) {
    return out << c.name;
}

class AddressTest : public SettingsTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressTest, AButtonOpensItsAddressOrIsHidden) {
    const AddressCase& c = GetParam();
    engine::LogCapture log;
    // Both addresses get the same value in one boot, so each case tests the support link and the
    // policy button alike.
    BootIntoMenu(Profile(), [&] {
        GameManager::instance()->privacyPolicyUrl = c.address;
        GameManager::instance()->supportUrl = c.address;
    });
    // An unset address is hidden silently, while a bad one is also logged. "" expects no error
    // lines, and "javascript:alert(1)" expects two, one for each field it was put in.
    const bool refused = !c.shown && !std::string(c.address).empty();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "is not an http or https address"),
              refused ? 2 : 0);

    OpenSettings();
    EXPECT_EQ(Active(Cell("Donation")), c.shown);
    if (c.shown) {
        TapAt(Cell("Donation"));
        EXPECT_EQ(engine::UrlOpener::recorded(), std::vector<std::string>{c.address});
        // The Privacy cell tapped next sits in this grid, so the support link must not have closed
        // it.
        ASSERT_TRUE(Active(std::string(SETTINGS) + "/Grid")) << "the grid stays open";
    }
    TapAt(Cell("Privacy"));
    PrivacyDialog* dialog = FindActive<PrivacyDialog>();
    ASSERT_NE(dialog, nullptr);
    RunFrames(40);
    EXPECT_EQ(dialog->privacyPolicyButton->gameObject().activeInHierarchy(), c.shown);
    EXPECT_TRUE(dialog->analyticsOptOutButton->gameObject().activeInHierarchy());
    EXPECT_EQ(engine::EventSystem::current()->focusedButton(),
              c.shown ? dialog->privacyPolicyButton.Get() : dialog->closeButton.Get());
    if (c.shown) {
        // The support link has already recorded the same address, so without clearing, the list
        // would hold it twice.
        engine::UrlOpener::ClearRecorded();
        Tap(dialog->privacyPolicyButton->gameObject());
        ASSERT_TRUE(RunUntil([this] { return FindActive<PrivacyDialog>() == nullptr; }, 300));
        EXPECT_EQ(engine::UrlOpener::recorded(), std::vector<std::string>{c.address});
    } else {
        Screenshot(std::string("privacy_without_policy_") + c.name);
    }
}

// The Https case shows that a query with "?", "=" and "&" is accepted. The Command case also
// begins with https yet must be hidden, so the scheme alone does not decide.
INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressTest,
    ::testing::Values(AddressCase{"Unset", "", false},
                      AddressCase{"Https", "https://tarnwick.test/privacy?lang=en&v=2", true},
                      AddressCase{"Http", "http://tarnwick.test/support", true},
                      AddressCase{"Script", "javascript:alert(1)", false},
                      AddressCase{"File", "file:///etc/passwd", false},
                      AddressCase{"Command", "https://tarnwick.test/ ; rm -rf ~", false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SettingsTest, TheKeyboardOpensTheSettingsAndPressesEverySetting) {
    BootIntoMenu(Profile());
    ASSERT_TRUE(TabTo(std::string(SETTINGS) + "/Button"));
    Key(engine::NavigationKey::Submit);
    ASSERT_TRUE(Active(std::string(SETTINGS) + "/Grid"));
    RunFrames(1);
    ASSERT_TRUE(TabTo(Cell("Music")));
    Key(engine::NavigationKey::Submit);
    EXPECT_FALSE(Saved().musicOn);
    // A failed search still moves the focus, so the next one starts from wherever this one
    // stopped. It works because the round wraps.
    EXPECT_FALSE(TabTo(std::string(CANVAS) + "/Column/Play"))
        << "Play is behind the blocking layer";
    ASSERT_TRUE(TabTo(Cell("WatchCredits")));
    Key(engine::NavigationKey::Submit);
    EXPECT_TRUE(Menu().sceneFsm->IsInState(MenuSceneFsm::CreditsState));
}

struct ScreenCase {
    const char* name;
    int width;
    int height;
    const char* languageId;
};

std::ostream& operator<<(std::ostream& out, const ScreenCase& c) {
    return out << c.name;
}

// The title screen with each grid open and the privacy dialog, in a window of each shape, in
// English and in Arabic, read right to left.
class SettingsScreensTest : public SettingsTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        // The base set-up comes first, as it prepares the application that is then restarted at
        // the wanted size. The size has to be set before BootIntoMenu, so that the scenes are laid
        // out for it from their first frame.
        SettingsTest::SetUp();
        RestartWithScreen(GetParam().width, GetParam().height);
    }
    void Shot(const std::string& what) {
        Screenshot(std::string("settings_") + what + "_" + GetParam().name);
    }
    bool RightToLeft() const { return std::string(GetParam().languageId) == "Arabic"; }
    // Every shown localized text reads in the language's direction.
    void ExpectDirections() const {
        // Languages read left to right are expected to use Auto and not a fixed direction; only
        // Arabic among the cases forces one.
        const auto expected = RightToLeft() ? engine::ParagraphDirection::RightToLeft
                                            : engine::ParagraphDirection::Auto;
        for (UITextLocalizer* localizer :
             Object(CANVAS).GetComponentsInChildren<UITextLocalizer>(false)) {
            EXPECT_EQ(localizer->gameObject().GetComponent<engine::Text>()->direction, expected)
                << localizer->localizationId;
        }
    }
};

TEST_P(SettingsScreensTest, TitleScreenGridsAndPrivacyDialog) {
    BootIntoMenu(Profile(false, GetParam().languageId),
                 [] { GameManager::instance()->privacyPolicyUrl = POLICY_ADDRESS; });
    ExpectDirections();
    if (RightToLeft()) {
        EXPECT_EQ(VisibleTexts().at("Menu_Play"), "العب");
    }
    Shot("title");

    OpenSettings();
    RunFrames(2);
    // Checked again because the first call saw only the texts visible then, and the grid's own
    // texts appear when it opens.
    ExpectDirections();
    Shot("grid");
    TapAt(Cell("Close"));

    TapAt(std::string(LANGUAGES) + "/Button");
    RunFrames(2);
    const std::string grid = std::string(LANGUAGES) + "/Grid/";
    // ExpectDirections is not used on this grid: each label keeps its own language's name and
    // direction, so Arabic reads right to left in an English menu and Spanish stays on Auto in an
    // Arabic one.
    const engine::Text& arabic = *Object(grid + "Arabic/Label").GetComponent<engine::Text>();
    EXPECT_EQ(arabic.text(), "العربية") << "each language shows its own name";
    EXPECT_EQ(arabic.direction, engine::ParagraphDirection::RightToLeft);
    EXPECT_EQ(Object(grid + "Spanish/Label").GetComponent<engine::Text>()->direction,
              engine::ParagraphDirection::Auto);
    EXPECT_EQ(Object(grid + "Spanish/Label").GetComponent<engine::Text>()->text(), "Español");
    Shot("languages");
    TapAt(grid + "Close");

    OpenSettings();
    TapAt(Cell("Privacy"));
    RunFrames(40);
    Shot("privacy");
    EXPECT_TRUE(app->caughtExceptions().empty());
}

// The height stays at 1080 and only the width changes: 1440 / 1080 is 4:3, and 2520 / 1080 is 7:3,
// the same as 21:9. The names end up in the screenshot file names, so they must differ from each
// other.
INSTANTIATE_TEST_SUITE_P(Shapes, SettingsScreensTest,
                         ::testing::Values(ScreenCase{"16x9", 1920, 1080, "English"},
                                           ScreenCase{"4x3", 1440, 1080, "English"},
                                           ScreenCase{"21x9", 2520, 1080, "English"},
                                           ScreenCase{"16x9_rtl", 1920, 1080, "Arabic"},
                                           ScreenCase{"4x3_rtl", 1440, 1080, "Arabic"},
                                           ScreenCase{"21x9_rtl", 2520, 1080, "Arabic"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace tarnwick
