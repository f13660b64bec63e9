// The day on screen, end to end through the UI: the first day from the three cards to the
// next-day summary and the second day's cards, a last day played to victory, each defeat cause
// shown on a resumed day, the quit dialog's two answers in a game started from the menu (Yes
// goes back to the menu, and Play there starts a new game), an option dearer than the money
// left that asks first (back keeps the day, confirm takes it), the suggestion's card swiped aside
// (the option on that side taken, or the card sprung back), and a day resumed after a restart of
// the process with the same three advisors, and a window sent away in the middle of a day, which
// pauses the day and its music and saves only the day's last save point. Every input is a tap
// through the real hit testing; each screen is written as a screenshot for a person to look at.

#include "GameDriver.h"
#include "content/AdvisorXmlModel.h"
#include "content/GameOverXmlModel.h"
#include "content/GameSessionXmlModel.h"
#include "content/GenericDialogXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/resources/SpriteLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/LocalPlayerData.h"
#include "screens/AdvisorEntry.h"
#include "screens/ChartManager.h"
#include "screens/GameOverEntry.h"
#include "screens/GenericDialog.h"
#include "screens/NextDayEntry.h"
#include "screens/OptionParameterEntry.h"
#include "screens/QuitGameSessionButton.h"
#include "screens/SuggestionButton.h"
#include "screens/SuggestionEntry.h"
#include "screens/SuggestionResultEntry.h"
#include "screens/SwipeCard.h"
#include "services/AudioManager.h"
#include "services/LocalizationManager.h"
#include "simulation/GameSession.h"
#include "simulation/GameSessionFsm.h"
#include "simulation/IGamePhase.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// A saved game in progress on `day` of phase 1 with today's patients, tutorial done, English.
LocalPlayerData GameInProgress(std::int32_t day, std::int32_t patientsToday) {
    // Built on the same profile text that the new-game tests write, so settings and statistics
    // come from there and only the session is made here.
    LocalPlayerData data =
        *JsonGameSerializer::Deserialize(testing::GameDriver::TutorialDoneProfile());
    GameSessionData& session = data.gameSessionData.emplace();
    // The same 110 as the length of `patients` below, which holds one entry for each day of the
    // longest game.
    session.maxDays = 110;
    session.day = day;
    // Values that keep clear of each defeat, so a test changes only what it is about. DefeatTest
    // shows the edges: money at 0, opinion at 0, or more patients than the capacity of 1000.
    session.vaccineDevelopment = 40;
    session.growthRate = 2;
    session.capacity = 1000;
    session.money = 400;
    session.publicOpinion = 50;
    session.patients.assign(110, 0);
    // Day d+1 sits at index d. The history climbs by 2 a day and reaches patientsToday at index
    // day - 1: for day 10 with 100 patients, index 0 holds 100 - 18 = 82 and index 9 holds 100.
    // The days still to come stay 0.
    for (std::int32_t d = 0; d < day; ++d) {
        session.patients[static_cast<std::size_t>(d)] = patientsToday - (day - 1 - d) * 2;
    }
    session.gamePhaseId = 1;
    // The phase is named twice, in the session and in its phase data, and both must agree. Its
    // length is counted from startDay, which is what makes the handover test's day 19 the first
    // day past an outbreak of 18 days.
    session.gamePhaseData.emplace();
    session.gamePhaseData->gamePhaseId = 1;
    session.gamePhaseData->startDay = 1;
    return data;
}

// Takes an optional because the XML records hold their text ids that way. A missing text gives an
// empty string.
std::string Localized(const std::optional<std::string>& id) {
    return LocalizationManager::instance()->GetText(id).value_or("");
}

// Helpers that walk one day by taps, each waiting for its screen before the next is touched. The
// states the tests look for follow the same path: the advisors' cards, the suggestion, its result,
// the redraw after the result is closed, and the confirmation of the next day.
class DayTurnTest : public testing::GameDriver {
protected:
    // False while there is no session or it has no state machine yet, so it can be polled from the
    // first frame of a boot.
    bool InState(const std::string& state) const {
        return Player().HasSession() && Session().gameSessionFsm != nullptr &&
               Session().gameSessionFsm->IsInState(state);
    }
    // Asks for the first, second, third active card and so on until there is none. The pointers
    // are only good while that day's cards exist, so a test calls this again for the next day.
    std::vector<AdvisorEntry*> Cards() const {
        std::vector<AdvisorEntry*> cards;
        for (std::size_t i = 0; AdvisorEntry* card = FindActive<AdvisorEntry>(i); ++i) {
            cards.push_back(card);
        }
        return cards;
    }
    // Waits until the day's three cards have come in and take taps.
    std::vector<AdvisorEntry*> WaitForCards() {
        // Being in the state is not enough for a tap: the cards are still moving in, and the 120
        // frames let them arrive.
        EXPECT_TRUE(RunUntil([this] { return InState(GameSessionFsm::AdvisorsState); }));
        RunFrames(120);
        std::vector<AdvisorEntry*> cards = Cards();
        EXPECT_EQ(cards.size(), 3u);
        return cards;
    }
    // Waits until a T is active, then 90 frames more for it to settle before anything is tapped.
    // It returns a reference, so it can only use EXPECT, and it looks the object up afresh after
    // those frames.
    template <typename T>
    T& WaitFor() {
        EXPECT_TRUE(RunUntil([this] { return FindActive<T>() != nullptr; }));
        RunFrames(90);
        return *FindActive<T>();
    }
    // Checks that the reference is set before it is followed, so an unwired button fails the test
    // with a message instead of crashing it.
    void TapButton(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        Tap(button->gameObject());
    }
    // Plays today from the cards to the next-day summary, choosing the card at `cardIndex` and
    // option B; the chosen advisor's id.
    std::int32_t PlayDayToSummary(std::size_t cardIndex) {
        std::vector<AdvisorEntry*> cards = WaitForCards();
        // Read before the tap, while the card is certainly still on screen. With fewer cards than
        // expected, at() throws and the test fails there.
        const std::int32_t chosen = cards.at(cardIndex)->advisorXmlModel->id;
        TapButton(cards.at(cardIndex)->button);
        SuggestionEntry& suggestion = WaitFor<SuggestionEntry>();
        Tap(suggestion.buttonOptionB->gameObject());
        SuggestionResultEntry& result = WaitFor<SuggestionResultEntry>();
        // Closing the result is what applies the option and lets the night pass; the summary
        // waited for next already shows both.
        TapFirstButton(result.gameObject());
        WaitFor<NextDayEntry>();
        return chosen;
    }
    void TapFirstButton(const engine::GameObject& root) {
        const auto buttons = root.GetComponentsInChildren<engine::Button>();
        ASSERT_FALSE(buttons.empty()) << root.name();
        Tap(buttons.front()->gameObject());
    }
    // Keeps null as null, so a dialog that is not up yet can be polled for without being
    // dereferenced.
    template <typename T>
    static engine::GameObject* RootOf(T* entry) {
        return entry != nullptr ? &entry->gameObject() : nullptr;
    }
    // A queued key takes effect when a frame runs, so each key gets a frame of its own and two in
    // a row are not handled together.
    void Key(engine::NavigationKey key) {
        engine::Input::QueueKey(key);
        RunFrames(1);
    }
    // Tab until the focus is on `target`; false when a whole round never got there.
    bool TabTo(const engine::GameObject& target) {
        // The key goes first and the look comes after, so a target that already has the focus is
        // left and has to be reached again by going round. Forty steps bound the round in case the
        // target never takes the focus.
        for (int step = 0; step < 40; ++step) {
            Key(engine::NavigationKey::Next);
            const engine::Button* focused = engine::EventSystem::current()->focusedButton();
            if (focused != nullptr && &focused->gameObject() == &target) {
                return true;
            }
        }
        return false;
    }
    // The dialog gets 120 frames to settle, more than the 90 other screens get from WaitFor.
    GameOverEntry& WaitForGameOver() {
        EXPECT_TRUE(RunUntil([this] { return FindActive<GameOverEntry>() != nullptr; }));
        RunFrames(120);
        return *FindActive<GameOverEntry>();
    }
};

TEST_F(DayTurnTest, TheFirstDayRunsFromTheCardsToTheSecondDayWithoutYesterdaysAdvisor) {
    WriteProfile(TutorialDoneProfile());
    BootIntoMainScene();

    std::vector<AdvisorEntry*> cards = WaitForCards();
    Screenshot("day1-cards");
    // Duplicate ids would collapse in a set, so a size of 3 proves that the cards differ from each
    // other.
    std::set<std::int32_t> ids;
    for (const AdvisorEntry* card : cards) {
        ids.insert(card->advisorXmlModel->id);
    }
    EXPECT_EQ(ids.size(), 3u) << "three different advisors";
    EXPECT_EQ(Session().day, 1);

    // A shared pointer to the record, not to the card: the card is gone by day 2, when this id is
    // compared with the new cards.
    const std::shared_ptr<const AdvisorXmlModel> middle = cards.at(1)->advisorXmlModel;
    TapButton(cards.at(1)->button);
    SuggestionEntry& suggestion = WaitFor<SuggestionEntry>();
    Screenshot("day1-suggestion");
    ASSERT_NE(suggestion.suggestionXmlModel, nullptr);
    EXPECT_EQ(suggestion.suggestionXmlModel->advisorId, middle->id);
    EXPECT_FALSE(suggestion.title->text().empty());

    // Taken before the option is chosen, as the base for two later checks: unchanged while the
    // result is open, and changed by option and night together once the summary is up.
    const std::int32_t moneyBefore = Session().money;
    const auto optionB = suggestion.suggestionXmlModel->suggestionOptionsList.at(1);
    Tap(suggestion.buttonOptionB->gameObject());
    SuggestionResultEntry& result = WaitFor<SuggestionResultEntry>();
    Screenshot("day1-result");
    EXPECT_EQ(result.suggestionOptionXmlModel, optionB);
    EXPECT_EQ(Session().money, moneyBefore) << "the option is applied once the result closes";

    TapFirstButton(result.gameObject());
    NextDayEntry& summary = WaitFor<NextDayEntry>();
    Screenshot("day1-next-day");
    // Both changes have landed by the time the summary shows, so they can only be checked as a
    // sum: 100 in hand, an option of -30 and a night of 5 would have to give 75.
    EXPECT_EQ(Session().money,
              moneyBefore + optionB->moneyModifier + Session().NightlyIncrements().money)
        << "the night adds the current phase's money";
    EXPECT_EQ(summary.dayValue->text(), "1");
    EXPECT_EQ(summary.nextDayValue->text(), "2");

    TapFirstButton(summary.gameObject());
    std::vector<AdvisorEntry*> secondDay = WaitForCards();
    Screenshot("day2-cards");
    EXPECT_EQ(Session().day, 2);
    for (const AdvisorEntry* card : secondDay) {
        EXPECT_NE(card->advisorXmlModel->id, middle->id) << "yesterday's advisor is avoided";
    }
    // The app collects the exceptions it catches, so one thrown inside a frame would not fail the
    // test by itself; the list has to be asked.
    EXPECT_TRUE(app->caughtExceptions().empty());
}

// The parameter is a languageId as the profile stores it. It also ends up in the screenshot names,
// so the runs do not overwrite each other's pictures.
class ChoiceRedrawTest : public DayTurnTest, public ::testing::WithParamInterface<const char*> {};

// After OK the chart redraws what the choice did, and nothing covers it meanwhile: the night and
// the next-day summary wait until the redraw has ended, then follow.
TEST_P(ChoiceRedrawTest, TheChoicesRedrawPlaysUncoveredAndTheNightAndTheSummaryFollowItsEnd) {
    std::string profile = TutorialDoneProfile();
    // The 9 characters replaced are the word English with its two quotes. If the profile text did
    // not hold it, find would give npos and replace would throw, so the test cannot run in the
    // wrong language unnoticed.
    profile.replace(profile.find("\"English\""), 9, std::string("\"") + GetParam() + "\"");
    WriteProfile(profile);
    BootThroughTheMenuIntoAGame();
    std::vector<AdvisorEntry*> cards = WaitForCards();
    TapButton(cards.at(0)->button);
    Tap(WaitFor<SuggestionEntry>().buttonOptionA->gameObject());
    SuggestionResultEntry& result = WaitFor<SuggestionResultEntry>();
    Screenshot(std::string("result-tiles-") + GetParam());
    TapFirstButton(result.gameObject());
    // The chart may only be read once the result has closed and this state is reached; before that
    // the redraw has not begun.
    ASSERT_TRUE(RunUntil([this] { return InState(GameSessionFsm::UpdateResultState); }));

    const ChartManager& chart = *ChartManager::instance();
    const auto& night = *scenes()
                             .FindGameObject("MainSceneRoot/UIMainCanvas/Sky/NightFill")
                             ->GetComponent<engine::Image>();
    ASSERT_TRUE(chart.animating) << "the choice's redraw has begun";
    int frames = 0;
    // Steps one frame at a time, since a summary or a night that came too early for a single frame
    // would be missed by a longer run. All three checks are made before the frame is run, while
    // the redraw is known to be going on.
    while (chart.animating) {
        ASSERT_EQ(FindActive<NextDayEntry>(), nullptr) << "frame " << frames;
        ASSERT_TRUE(InState(GameSessionFsm::UpdateResultState)) << "frame " << frames;
        ASSERT_FLOAT_EQ(night.color().a, 0.0f) << "no night yet, frame " << frames;
        if (frames == 40) {
            Screenshot(std::string("choice-redraw-") + GetParam());
        }
        RunFrames(1);
        // Counts the frame and stops a redraw that never ends, which would otherwise keep the loop
        // going for good.
        ASSERT_LT(++frames, 600);
    }
    // Without a lower bound, a redraw cut short after a frame or two would pass every check in the
    // loop.
    EXPECT_GT(frames, 60) << "the redraw played in full";

    NextDayEntry& summary = WaitFor<NextDayEntry>();
    EXPECT_TRUE(InState(GameSessionFsm::NextDayConfirmationState));
    // The same image that had to stay at alpha 0 during the redraw is now visible, which also
    // shows that the loop watched the right object.
    EXPECT_GT(night.color().a, 0.0f) << "the night fell once the redraw was over";
    EXPECT_FALSE(summary.parametersGridLayoutGroup->gameObject()
                     .GetComponentsInChildren<OptionParameterEntry>()
                     .empty());
    Screenshot(std::string("next-day-tiles-") + GetParam());
    EXPECT_TRUE(app->caughtExceptions().empty());
}

// Arabic repeats the run with a right-to-left language, so the tiles can be looked at in both
// directions.
INSTANTIATE_TEST_SUITE_P(Languages, ChoiceRedrawTest, ::testing::Values("English", "Arabic"));

TEST_F(DayTurnTest, ALastDayPlayedToVictoryShowsTheWinAndLeavesNoGameSaved) {
    LocalPlayerData profile = GameInProgress(30, 120);
    // So little is left to develop that the single day played here is enough to win.
    profile.gameSessionData->vaccineDevelopment = 99;
    WriteProfile(JsonGameSerializer::Serialize(profile));
    BootIntoMainScene();

    PlayDayToSummary(0);
    TapFirstButton(FindActive<NextDayEntry>()->gameObject());
    GameOverEntry& gameOver = WaitForGameOver();
    Screenshot("victory");
    const auto record = XmlModelManager::instance().FindModel<GameOverXmlModel>();
    // The record holds text ids and the dialog shows texts, so the id is localized before the two
    // are compared.
    EXPECT_EQ(gameOver.titleText->text(), Localized(record->winTitle));
    // Day 30 was played and its summary closed, which makes the day reached 31. It is read from
    // the file while the dialog is still open, so the save did not wait for OK.
    EXPECT_EQ(SavedProfile()->highScoreData->day, 31) << "the high score was saved on the win";

    TapFirstButton(gameOver.gameObject());
    ASSERT_TRUE(RunUntil([this] { return !Player().HasSession(); }));
    const std::optional<LocalPlayerData> saved = SavedProfile();
    ASSERT_TRUE(saved.has_value());
    // The session's data stays in the file after a game has ended; an empty list of patients is
    // what says that none is in progress.
    EXPECT_TRUE(saved->gameSessionData->patients.empty()) << "no game in progress";
    EXPECT_EQ(saved->statisticsData->gamesWon, 1);
    // gamesQuit goes up for a game that was won as well.
    // EverySaveOfANewGameFromTheMenuCountsItAsStarted relies on this when it takes the number for
    // all games ended.
    EXPECT_EQ(saved->statisticsData->gamesQuit, 1);
}

struct DefeatCase {
    const char* name;
    // Added to 1000, the capacity that GameInProgress sets. With 0 the hospitals are exactly full,
    // which is not a defeat, so the money and opinion cases have a single cause.
    std::int32_t patientsOverCapacity;
    std::int32_t money;
    std::int32_t publicOpinion;
    // Points to the member that holds this cause's title id, so the cases can be listed before any
    // record is loaded.
    std::optional<std::string> GameOverXmlModel::*title;
};

class DefeatTest : public DayTurnTest, public ::testing::WithParamInterface<DefeatCase> {};

TEST_P(DefeatTest, AResumedLostDayShowsItsCauseAndLeavesNoGameSaved) {
    const DefeatCase& defeat = GetParam();
    LocalPlayerData profile = GameInProgress(20, 1000 + defeat.patientsOverCapacity);
    profile.gameSessionData->money = defeat.money;
    profile.gameSessionData->publicOpinion = defeat.publicOpinion;
    WriteProfile(JsonGameSerializer::Serialize(profile));
    BootIntoMainScene();

    // No card is tapped: the loss is already in the saved day and has to be found while it is
    // resumed.
    GameOverEntry& gameOver = WaitForGameOver();
    Screenshot(std::string("defeat-") + defeat.name);
    const auto record = XmlModelManager::instance().FindModel<GameOverXmlModel>();
    // The dot in defeat.title binds tighter than .*, so the member pointer is fetched first and
    // then applied to the record.
    EXPECT_EQ(gameOver.titleText->text(), Localized((*record).*defeat.title));

    TapFirstButton(gameOver.gameObject());
    ASSERT_TRUE(RunUntil([this] { return !Player().HasSession(); }));
    EXPECT_TRUE(SavedProfile()->gameSessionData->patients.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Causes, DefeatTest,
    ::testing::Values(DefeatCase{"capacity", 1, 400, 50, &GameOverXmlModel::loseCapacityTitle},
                      DefeatCase{"money", 0, 0, 50, &GameOverXmlModel::loseMoneyTitle},
                      DefeatCase{"opinion", 0, 400, 0, &GameOverXmlModel::losePublicOpinionTitle}),
    [](const ::testing::TestParamInfo<DefeatCase>& caseInfo) { return caseInfo.param.name; });

TEST_F(DayTurnTest, AFinishedPhaseHandsOverWithItsMusicBeforeTheDaysCards) {
    // The outbreak lasts 18 days from day 1, so day 19 starts the first wave.
    WriteProfile(JsonGameSerializer::Serialize(GameInProgress(19, 200)));
    BootIntoMainScene();

    // The saved game is still in phase 1. By the time the cards are up the handover must be over,
    // so phase, start day and music are all read only after this wait.
    WaitForCards();
    EXPECT_EQ(Session().GetGamePhase().GetPhaseId(), 2);
    // The new phase starts on the day of the handover: days 1 to 18 belong to the outbreak and day
    // 19 is the first of phase 2. The day itself does not move on.
    EXPECT_EQ(Session().GetGamePhase().GetStartDay(), 19);
    EXPECT_EQ(Session().day, 19);
    const engine::AudioSource& music = *AudioManager::instance()->musicAudioSource;
    // Checked apart from the clip, since a source can hold the right clip without playing it.
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip, engine::AudioClip::Load("audio/music/firstwave"));
}

TEST_F(DayTurnTest, TheQuitDialogKeepsPlayingOnNoAndOnYesReturnsToTheMenuForANewGame) {
    WriteProfile(TutorialDoneProfile());
    BootThroughTheMenuIntoAGame();
    WaitForCards();
    QuitGameSessionButton* quit = FindActive<QuitGameSessionButton>();
    ASSERT_NE(quit, nullptr);

    Tap(quit->gameObject());
    GenericDialog& dialog = WaitFor<GenericDialog>();
    Screenshot("quit-dialog");
    TapButton(dialog.noButton);
    // Gives the dialog time to go away before the test checks that it has gone; the quit button
    // below it is then tapped a second time.
    RunFrames(90);
    EXPECT_TRUE(Player().HasSession());
    EXPECT_EQ(FindActive<GenericDialog>(), nullptr);

    Tap(quit->gameObject());
    TapButton(WaitFor<GenericDialog>().yesButton);
    // Only this wait shows that the menu is usable; having no session is not enough, as the player
    // could be left on an empty screen.
    ASSERT_TRUE(WaitUntilTheMenuTakesATap()) << "the player is left without the menu";
    Screenshot("menu-after-quit");
    EXPECT_FALSE(Player().HasSession());
    EXPECT_EQ(scenes().GetSceneByName(MainScene::NAME), nullptr) << "the game screen was left";
    const std::optional<LocalPlayerData> saved = SavedProfile();
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->gameSessionData->patients.empty());
    EXPECT_EQ(saved->statisticsData->gamesQuit, 1) << "quit first, then saved";

    PlayFromTheMenu();
    std::vector<AdvisorEntry*> cards = WaitForCards();
    EXPECT_EQ(Session().day, 1) << "a new game";
    // The game that was quit and the one just started: quitting does not take back the first
    // count.
    EXPECT_EQ(Player().statistics.totGamesPlayed, 2);
    // Reports each exception with its context and message, where a check for an empty list would
    // only say that there were some.
    for (const auto& caught : app->caughtExceptions()) {
        ADD_FAILURE() << caught.context << ": " << caught.message;
    }
}

// Every dialog of a day opens with the keyboard focus on its main button, whatever the focus
// was on below it, so Return answers it: the quit dialog on No (keep playing, styled as the main
// button, with Yes as the secondary one), then the result, the next-day summary and the last
// day's victory.
TEST_F(DayTurnTest, EachDialogOpensWithTheFocusOnItsMainButton) {
    // A day that ends in victory, so one run passes through all four dialogs without playing a
    // second day.
    LocalPlayerData profile = GameInProgress(30, 120);
    profile.gameSessionData->vaccineDevelopment = 99;
    WriteProfile(JsonGameSerializer::Serialize(profile));
    BootIntoMainScene();
    // These pointers are used again by the result case, after the quit dialog has been answered
    // with No, which leaves the day's cards in place.
    std::vector<AdvisorEntry*> cards = WaitForCards();
    QuitGameSessionButton* quit = FindActive<QuitGameSessionButton>();
    ASSERT_NE(quit, nullptr);

    // One dialog of the walk: how to bring it up, how to find it, and the path from its root to
    // the button that should have the focus. The root is a function because the dialog does not
    // exist yet when the table is built.
    struct DialogCase {
        const char* name;
        // Brings the dialog up from the screen before it.
        std::function<void()> open;
        // The dialog's root once it is up.
        std::function<engine::GameObject*()> root;
        const char* mainButton;
    };
    // The order is part of the test: each case starts from the screen that Return left behind in
    // the case before. The next-day and victory cases open nothing themselves, since answering the
    // result and then the summary brings them up.
    const std::vector<DialogCase> dialogs{
        {"quit",
         [&] {
             // Reached with the keyboard on purpose, so the focus is on a button below the dialog
             // when the dialog opens and has to be moved.
             ASSERT_TRUE(TabTo(quit->gameObject())) << "the focus starts on the game screen";
             Key(engine::NavigationKey::Submit);
         },
         [&] { return RootOf(FindActive<GenericDialog>()); }, "Screen/Modal/No"},
        {"result",
         [&] {
             // Opened by taps, unlike the quit dialog, so the result has to take the focus by
             // itself and cannot inherit it from keyboard use.
             TapButton(cards.at(0)->button);
             Tap(WaitFor<SuggestionEntry>().buttonOptionB->gameObject());
         },
         [&] { return RootOf(FindActive<SuggestionResultEntry>()); }, "Panel/Column/Ok"},
        {"next day", [] {}, [&] { return RootOf(FindActive<NextDayEntry>()); },
         "Screen/Modal/Next"},
        {"victory", [] {}, [&] { return RootOf(FindActive<GameOverEntry>()); }, "Screen/Modal/Ok"},
    };
    for (const DialogCase& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        dialog.open();
        ASSERT_TRUE(RunUntil([&] { return dialog.root() != nullptr; }));
        RunFrames(90);
        // Compared by address with the focused button's object below, so another button of the
        // same name elsewhere would not pass.
        engine::GameObject* main = dialog.root()->Find(dialog.mainButton);
        ASSERT_NE(main, nullptr);
        const engine::Button* focused = engine::EventSystem::current()->focusedButton();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(&focused->gameObject(), main) << focused->gameObject().Path();
        if (std::string(dialog.name) == "quit") {
            const auto sprite = [&](const char* button) {
                return dialog.root()->Find(button)->GetComponent<engine::Image>()->sprite();
            };
            EXPECT_EQ(sprite("Screen/Modal/No"),
                      engine::SpriteLoader::LoadSprite("sprites/ui/button_yes"))
                << "keeping on playing is the main button";
            EXPECT_EQ(sprite("Screen/Modal/Yes"),
                      engine::SpriteLoader::LoadSprite("sprites/ui/button_secondary"));
            Screenshot("quit-dialog-focus");
        }
        // Answers this dialog through its focused button and at the same time leads to the next
        // one. A wrong focus would therefore also break the cases that follow.
        Key(engine::NavigationKey::Submit);
        if (std::string(dialog.name) == "quit") {
            // The quit dialog has to be gone before the result case taps a card underneath it.
            RunFrames(90);
            EXPECT_EQ(FindActive<GenericDialog>(), nullptr);
            EXPECT_TRUE(Player().HasSession()) << "Return answered No";
        }
    }
    EXPECT_TRUE(RunUntil([this] { return !Player().HasSession(); })) << "Return took the victory";
}

TEST_F(DayTurnTest, AnUnaffordableOptionAsksFirstBackKeepsTheDayAndConfirmTakesIt) {
    LocalPlayerData profile = GameInProgress(10, 100);
    // With 5 left, an option is dear when its modifier is below -5: -5 spends exactly what there
    // is and is taken at once, -6 asks first.
    profile.gameSessionData->money = 5;
    WriteProfile(JsonGameSerializer::Serialize(profile));
    BootThroughTheFlow();

    TapButton(WaitForCards().at(0)->button);
    SuggestionEntry& suggestion = WaitFor<SuggestionEntry>();
    const auto& options = suggestion.suggestionXmlModel->suggestionOptionsList;
    std::size_t dear = 0;
    // Finds the first option that costs more than the 5 in hand. When both can be paid, `dear`
    // ends at 2 and the assertion below stops the test before 2 is used as an index.
    while (dear < 2 && options.at(dear)->moneyModifier >= -5) {
        ++dear;
    }
    ASSERT_LT(dear, 2u) << "the day's suggestion has an option dearer than 5";
    SuggestionButton& button =
        *(dear == 0 ? suggestion.buttonOptionA : suggestion.buttonOptionB).Get();
    SuggestionButton& other =
        *(dear == 0 ? suggestion.buttonOptionB : suggestion.buttonOptionA).Get();
    EXPECT_TRUE(button.unaffordableLook->activeInHierarchy());
    EXPECT_EQ(button.buttonBackground->overrideSprite(), button.unaffordableSprite);
    // The other option has to follow its own price: 1 - dear is its index, and it looks
    // unaffordable only if it is dear as well.
    EXPECT_EQ(other.unaffordableLook->activeInHierarchy(),
              options.at(1 - dear)->moneyModifier < -5);
    Screenshot("unaffordable-option");

    Tap(button.gameObject());
    GenericDialog& dialog = WaitFor<GenericDialog>();
    Screenshot("unaffordable-confirmation");
    ASSERT_EQ(dialog.genericDialogXmlModel->id, SuggestionEntry::UNAFFORDABLE_OPTION_DIALOG_XML_ID);
    EXPECT_EQ(dialog.yesButtonText->text(), Localized("Dialog_Unaffordable_Confirm"));
    EXPECT_EQ(dialog.noButtonText->text(), Localized("Dialog_Unaffordable_Back"));
    EXPECT_EQ(engine::EventSystem::current()->focusedButton(), dialog.noButton.Get())
        << "the keyboard starts on the safe answer";
    EXPECT_TRUE(InState(GameSessionFsm::SuggestionState)) << "nothing taken while asking";

    // Return presses the focused answer: back to the suggestion, the day still open.
    engine::Input::QueueKey(engine::NavigationKey::Submit);
    // Waits for the dialog to close instead of counting frames, then lets 30 more pass in which a
    // wrongly taken option would show.
    ASSERT_TRUE(RunUntil([this] { return FindActive<GenericDialog>() == nullptr; }));
    RunFrames(30);
    EXPECT_TRUE(InState(GameSessionFsm::SuggestionState));
    // Compares the object itself, so a suggestion closed and opened anew would fail.
    EXPECT_EQ(FindActive<SuggestionEntry>(), &suggestion) << "the suggestion is still up";
    EXPECT_EQ(suggestion.selectedSuggestionOptionXmlModel, nullptr);
    EXPECT_EQ(Session().money, 5);

    // Backing out must not count as consent: the same tap has to bring the question up again
    // before Yes can be given.
    Tap(button.gameObject());
    TapButton(WaitFor<GenericDialog>().yesButton);
    SuggestionResultEntry& result = WaitFor<SuggestionResultEntry>();
    EXPECT_EQ(result.suggestionOptionXmlModel, options.at(dear)) << "confirmed, it is taken";
    EXPECT_TRUE(InState(GameSessionFsm::SuggestionResultState));
    EXPECT_TRUE(app->caughtExceptions().empty());
}

// A finger or the mouse held on the suggestion's card and dragged sideways by a share of the
// card's width over a number of frames, held still for `restFrames`, then lifted.
struct SwipeCase {
    const char* name;
    const char* language;
    std::int64_t pointerId;  // 0 is the mouse
    // Where the press lands: on the card's text, or on the option B button.
    bool startOnOptionB;
    // A share and not pixels, so the cases hold at any window size. On a card 300 pixels wide,
    // -0.33 is a drag of 99 pixels to the left.
    float widthShare;  // screen right positive
    // How many moves the drag is split into, one a frame. Together with the share it sets the
    // speed, which decides whether a short drag counts as a fling.
    int frames;
    // Frames between the last move and the lift, during which no pointer event is sent.
    int restFrames;
    // The option taken, or none: the card springs back and the suggestion stays.
    std::optional<std::size_t> option;
};

// Lets gtest print a failing case by its name instead of dumping the bytes of the struct.
void PrintTo(const SwipeCase& swipe, std::ostream* out) {
    *out << swipe.name;
}

// Plays a SwipeCase as raw pointer events, a press, a move each frame and a lift, because a Tap
// cannot drag.
class SwipeTest : public DayTurnTest, public ::testing::WithParamInterface<SwipeCase> {
protected:
    void Swipe(const SwipeCard& card, engine::Vector2 from, const SwipeCase& swipe) {
        const auto& rect = dynamic_cast<const engine::RectTransform&>(card.transform());
        // The rect's width is in the canvas's units while pointer events are in screen pixels, so
        // the canvas scale has to be multiplied in.
        const float pixels =
            swipe.widthShare * rect.rect().width * engine::UiSystem::ScaleOf(card.gameObject());
        using Kind = engine::PointerEvent::Kind;
        engine::Input::QueuePointer({Kind::Down, from, swipe.pointerId});
        RunFrames(1);
        engine::Vector2 at = from;
        for (int frame = 1; frame <= swipe.frames; ++frame) {
            // Worked out from the start each time and not added up, so no rounding error gathers
            // and the last frame lands on the full distance: frame 3 of 12 is a quarter of the
            // way. The height drifts by one pixel a frame, so the drag is not perfectly level.
            at = {from.x + pixels * static_cast<float>(frame) / static_cast<float>(swipe.frames),
                  from.y + static_cast<float>(frame)};
            engine::Input::QueuePointer({Kind::Move, at, swipe.pointerId});
            RunFrames(1);
        }
        // Checked before the lift, as the card leaves the finger after it. The offset is in canvas
        // units and is scaled to pixels for the comparison, with one pixel of tolerance.
        EXPECT_NEAR(card.offset() * engine::UiSystem::ScaleOf(card.gameObject()), pixels, 1.0f)
            << "the card follows the finger";
        RunFrames(swipe.restFrames);
        engine::Input::QueuePointer({Kind::Up, at, swipe.pointerId});
        RunFrames(1);
    }
};

TEST_P(SwipeTest, TheCardSwipedAsidePicksTheOptionOnThatSideOrSpringsBack) {
    const SwipeCase& swipe = GetParam();
    std::string profile = TutorialDoneProfile();
    profile.replace(profile.find("\"English\""), 9, std::string("\"") + swipe.language + "\"");
    WriteProfile(profile);
    BootThroughTheMenuIntoAGame();
    TapButton(WaitForCards().at(0)->button);
    SuggestionEntry& suggestion = WaitFor<SuggestionEntry>();
    const SwipeCard& card = *suggestion.gameObject().GetComponentInChildren<SwipeCard>();
    // Where the card lies before it is touched; a card that springs back has to return to this x.
    const engine::Vector3 rest = card.transform().localPosition();
    // A drag that begins on option B must still count as a swipe: from-option-b-left expects
    // option A, which it would not get if the press were taken as a click on the button.
    const engine::Vector2 from = engine::UiSystem::ScreenCenterOf(
        swipe.startOnOptionB ? suggestion.buttonOptionB->gameObject()
                             : suggestion.description->gameObject());

    Swipe(card, from, swipe);
    // The index follows the layout of the language: a swipe to the left takes option 0 in English
    // and option 1 in Arabic, where the two options have changed sides.
    if (swipe.option) {
        SuggestionResultEntry& result = WaitFor<SuggestionResultEntry>();
        Screenshot(std::string("swiped-") + swipe.name);
        EXPECT_EQ(result.suggestionOptionXmlModel,
                  suggestion.suggestionXmlModel->suggestionOptionsList.at(*swipe.option));
    } else {
        // Time for the card to come back; the offset, the x position and the tilt are all checked,
        // since each could be left over by itself.
        RunFrames(30);
        EXPECT_TRUE(InState(GameSessionFsm::SuggestionState)) << "nothing was picked";
        EXPECT_EQ(suggestion.selectedSuggestionOptionXmlModel, nullptr);
        EXPECT_FLOAT_EQ(card.offset(), 0.0f) << "the card sprang back";
        EXPECT_NEAR(card.transform().localPosition().x, rest.x, 0.01f);
        EXPECT_NEAR(card.transform().localEulerAngles().z, 0.0f, 0.01f);
        // A tap on an option still takes it.
        Tap(suggestion.buttonOptionB->gameObject());
        EXPECT_EQ(WaitFor<SuggestionResultEntry>().suggestionOptionXmlModel,
                  suggestion.suggestionXmlModel->suggestionOptionsList.at(1));
    }
    EXPECT_TRUE(app->caughtExceptions().empty());
}

// A third of the card's width is past the quarter; 0.15 of it in three frames is a fling (two
// widths a second over its last moves), a tenth over a second is not, nor is a fling that rests
// before it is lifted.
INSTANTIATE_TEST_SUITE_P(
    Swipes, SwipeTest,
    ::testing::Values(SwipeCase{"finger-left", "English", 1, false, -0.33f, 12, 0, 0},
                      SwipeCase{"mouse-right", "English", 0, false, 0.33f, 12, 0, 1},
                      SwipeCase{"from-option-b-left", "English", 1, true, -0.33f, 12, 0, 0},
                      SwipeCase{"fling-right", "English", 1, false, 0.15f, 3, 0, 1},
                      SwipeCase{"slow-short", "English", 1, false, 0.1f, 60, 0, std::nullopt},
                      SwipeCase{"fling-held-still", "English", 1, false, -0.15f, 3, 20,
                                std::nullopt},
                      SwipeCase{"arabic-left", "Arabic", 1, false, -0.33f, 12, 0, 1},
                      SwipeCase{"arabic-right", "Arabic", 0, false, 0.33f, 12, 0, 0}),
    [](const ::testing::TestParamInfo<SwipeCase>& swipe) {
        // gtest allows no dashes in the names of parameterized tests, so finger-left becomes
        // finger_left. The parameter is const, hence the copy.
        std::string name = swipe.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST_F(DayTurnTest, ASwipeToAnUnaffordableOptionAsksFirstAndTheCardRestsMeanwhile) {
    LocalPlayerData profile = GameInProgress(10, 100);
    profile.gameSessionData->money = 5;
    WriteProfile(JsonGameSerializer::Serialize(profile));
    BootThroughTheFlow();
    TapButton(WaitForCards().at(0)->button);
    SuggestionEntry& suggestion = WaitFor<SuggestionEntry>();
    const auto& options = suggestion.suggestionXmlModel->suggestionOptionsList;
    // Takes option 0 if it costs more than the 5 in hand and falls back to option 1 without
    // looking at it; the assertion below makes sure that the one picked really is dear.
    const std::size_t dear = options.at(0)->moneyModifier < -5 ? 0 : 1;
    ASSERT_LT(options.at(dear)->moneyModifier, -5) << "the day's suggestion has a dear option";
    SwipeCard& card = *suggestion.gameObject().GetComponentInChildren<SwipeCard>();
    const engine::Vector2 from =
        engine::UiSystem::ScreenCenterOf(suggestion.description->gameObject());
    const float third = 0.33f *
                        dynamic_cast<const engine::RectTransform&>(card.transform()).rect().width *
                        engine::UiSystem::ScaleOf(card.gameObject());
    // In English option 0 lies to the left, so the drag goes by a third of the width towards the
    // side of the dear option.
    const engine::Vector2 to{from.x + (dear == 0 ? -third : third), from.y};
    using Kind = engine::PointerEvent::Kind;
    engine::Input::QueuePointer({Kind::Down, from, 1});
    RunFrames(1);
    for (int frame = 1; frame <= 10; ++frame) {
        // Ten equal steps from the start to the target; the last one is the target itself, where
        // the finger is then lifted.
        engine::Input::QueuePointer(
            {Kind::Move,
             {from.x + (to.x - from.x) * static_cast<float>(frame) / 10.0f, from.y},
             1});
        RunFrames(1);
    }
    engine::Input::QueuePointer({Kind::Up, to, 1});
    GenericDialog& dialog = WaitFor<GenericDialog>();
    EXPECT_EQ(dialog.genericDialogXmlModel->id, SuggestionEntry::UNAFFORDABLE_OPTION_DIALOG_XML_ID);
    EXPECT_TRUE(InState(GameSessionFsm::SuggestionState)) << "nothing taken while asking";
    // The swipe has been answered by a question, not by a choice, so the card has to be back at
    // rest while the dialog is open.
    EXPECT_FLOAT_EQ(card.offset(), 0.0f);
    EXPECT_FALSE(card.AcceptsDrag()) << "no second swipe while the question is open";
    TapButton(dialog.yesButton);
    // Yes takes the swiped option directly, without a second swipe.
    EXPECT_EQ(WaitFor<SuggestionResultEntry>().suggestionOptionXmlModel, options.at(dear));
    EXPECT_TRUE(app->caughtExceptions().empty());
}

TEST_F(DayTurnTest, EverySaveOfANewGameFromTheMenuCountsItAsStarted) {
    // One game played and lost, none in progress. A kill at any frame from Play to the first
    // cards leaves the last save, and a stop writes the last save point, the same record: either
    // must hold the new game only with it counted as started.
    LocalPlayerData profile = *JsonGameSerializer::Deserialize(TutorialDoneProfile());
    // One game started and one ended, so the numbers balance before Play is tapped and any
    // difference afterwards comes from the new game.
    profile.statisticsData->totGamesPlayed = 1;
    profile.statisticsData->gamesQuit = 1;
    profile.statisticsData->gamesLostForMoney = 1;
    WriteProfile(JsonGameSerializer::Serialize(profile));
    BootThroughTheFlow();
    ASSERT_TRUE(WaitUntilTheMenuTakesATap()) << "the menu never took a tap";
    ASSERT_NE(MenuScene::instance(), nullptr);
    // Tapped directly because the frames between Play and the cards are the ones to be watched.
    Tap(*MenuScene::instance()->playButton);

    int framesWithTheNewGameSaved = 0;
    // Keeps only the first bad save, as later frames would most likely repeat the same one.
    std::optional<std::string> firstUncounted;
    const auto checkTheSave = [&] {
        const std::optional<LocalPlayerData> saved = SavedProfile();
        // A save without patients holds no game in progress, which is how the profile stands until
        // the new game is first stored; there is nothing to count in it.
        if (!saved.has_value() || saved->gameSessionData->patients.empty()) {
            return;
        }
        ++framesWithTheNewGameSaved;
        const StatisticsData& counted = *saved->statisticsData;
        // Besides the games that have ended there is exactly one in progress: with 1 ended, 2 must
        // have been started. A save that still says 1 started holds a game nobody counted.
        if (counted.totGamesPlayed != counted.gamesQuit + 1 && !firstUncounted) {
            firstUncounted = std::to_string(counted.totGamesPlayed) + " started, " +
                             std::to_string(counted.gamesQuit) + " ended, day " +
                             std::to_string(saved->gameSessionData->day);
        }
    };
    // The check rides on the wait's condition, so the file is read again each time the condition
    // is asked and not just once at the end.
    ASSERT_TRUE(RunUntil([&] {
        checkTheSave();
        return InState(GameSessionFsm::AdvisorsState);
    }));
    // Guards against an empty success: if no save with the new game had been seen, the count would
    // never have been compared.
    EXPECT_GT(framesWithTheNewGameSaved, 0) << "the new game was never saved before its cards";
    EXPECT_EQ(firstUncounted, std::nullopt) << "a save holds a game that was never counted";
    EXPECT_EQ(Player().statistics.totGamesPlayed, 2);
    EXPECT_EQ(Player().statistics.gamesQuit, 1);
}

TEST_F(DayTurnTest, ADaySavedAtTheCardsResumesAfterARestartWithTheSameCards) {
    WriteProfile(TutorialDoneProfile());
    // Forked before anything is booted, so the parent has no engine state from the first run and
    // its own boot below is a true fresh start. The two share only the profile on disk.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first run: boots, reaches the cards, and ends without any clean stop.
        BootIntoMainScene();
        // A failed check in the child is unknown to the parent, so it is handed over as the exit
        // code. Leaving by _exit runs no destructors or exit handlers, so the file holds just what
        // was saved by the time the cards were up.
        WaitForCards();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WIFEXITED comes first because the exit code means something only if the child ended by
    // itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::optional<LocalPlayerData> firstRun = SavedProfile();
    ASSERT_TRUE(firstRun.has_value());
    ASSERT_EQ(firstRun->gameSessionData->advisorIds.size(), 3u);

    BootIntoMainScene();
    std::vector<std::int32_t> shown;
    // Collected from the first card to the last and compared as a list, so the same advisors in
    // another order would fail.
    for (const AdvisorEntry* card : WaitForCards()) {
        shown.push_back(card->advisorXmlModel->id);
    }
    EXPECT_EQ(Session().day, firstRun->gameSessionData->day);
    EXPECT_EQ(shown, firstRun->gameSessionData->advisorIds);
}

TEST_F(DayTurnTest, AWindowSentAwayMidDayPausesItAndSavesOnlyItsLastSavePoint) {
    WriteProfile(TutorialDoneProfile());
    BootIntoMainScene();
    PlayDayToSummary(0);
    // Read with the summary open, yet the money in it still differs from the session's: the save
    // point lies before the day's option was applied.
    const std::optional<LocalPlayerData> dayStart = SavedProfile();
    ASSERT_TRUE(dayStart.has_value());
    ASSERT_NE(Session().money, dayStart->gameSessionData->money) << "the day's option is applied";
    // Changed in memory only, so it can reach the file solely through the save made when the
    // window goes away.
    Player().playerSettings.sfxOn = false;
    const engine::AudioSource& music = *AudioManager::instance()->musicAudioSource;
    ASSERT_TRUE(music.isPlaying());

    SDL_Event away{};
    away.type = SDL_WINDOWEVENT;
    away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on an error.
    ASSERT_EQ(SDL_PushEvent(&away), 1);
    RunFrames(1);
    // Both marks are taken after the frame that handles the event, so the 120 frames asked for
    // next must leave them exactly as they are.
    const std::int64_t musicAt = music.timeSamples();
    const std::int64_t framesAt = app->framesRun();
    RunFrames(120);

    EXPECT_TRUE(app->isPaused());
    EXPECT_EQ(music.timeSamples(), musicAt) << "the music holds still";
    EXPECT_EQ(app->framesRun(), framesAt) << "the day holds still";
    const std::optional<LocalPlayerData> saved = SavedProfile();
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(saved->playerSettingsData->sfxOn) << "saved with the current settings";
    // Settings are the one part allowed to differ. With the day start's settings put back, the two
    // profiles must serialize to the same text, which compares the rest in one go.
    LocalPlayerData savedWithoutSettings = *saved;
    savedWithoutSettings.playerSettingsData = dayStart->playerSettingsData;
    EXPECT_EQ(JsonGameSerializer::Serialize(savedWithoutSettings),
              JsonGameSerializer::Serialize(*dayStart))
        << "the half-played day is not stored";

    SDL_Event back{};
    back.type = SDL_WINDOWEVENT;
    back.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    ASSERT_EQ(SDL_PushEvent(&back), 1);
    RunFrames(60);
    EXPECT_FALSE(app->isPaused());
    EXPECT_GT(music.timeSamples(), musicAt) << "the music goes on";
    // The summary that was open when the window went away is still there and takes the tap, and
    // the day moves from 1 to 2.
    TapFirstButton(FindActive<NextDayEntry>()->gameObject());
    WaitForCards();
    EXPECT_EQ(Session().day, 2) << "the day goes on from where it was";
    EXPECT_TRUE(app->caughtExceptions().empty());
}

}  // namespace
}  // namespace tarnwick
