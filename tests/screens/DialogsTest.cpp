// The dialogs that close a day or a game and the quit confirmation: the next-day tiles and day
// numbers, the game-over texts and the record badge of each ending, dialog 5001 answered No
// through real taps (and opened with Escape), and the one-tap guards. A Yes leaves the game
// through the scene flow, which this fixture holds, so the e2e tests answer it on the real flow.

#include "content/GameSessionXmlModel.h"
#include "content/GenericDialogXmlModel.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "screens/GameOverEntry.h"
#include "screens/GenericDialog.h"
#include "screens/GenericDialogExitCompletedEvent.h"
#include "screens/NextDayEntry.h"
#include "screens/OptionParameterEntry.h"
#include "screens/QuitGameSessionButton.h"
#include "screens/ScreenEntryUtils.h"
#include "screens/ScreensFixture.h"
#include "services/UITextLocalizer.h"
#include "simulation/GameOverEntryExitCompletedEvent.h"
#include "simulation/NextDayEntryExitCompletedEvent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

namespace tarnwick {
namespace {

// The three recorders count how often each kind of dialog announces its exit, which is what the
// one-tap tests check.
class DialogsTest : public testing::ScreensFixture {
protected:
    // Reads the tiles in the order the search through the grid's children gives them, so comparing
    // with a list checks order and number as well as texts.
    static std::vector<std::string> TileTexts(const engine::GameObject& grid) {
        std::vector<std::string> texts;
        for (const auto* tile : grid.GetComponentsInChildren<OptionParameterEntry>()) {
            texts.push_back(TextOf(tile->modifierValueText->gameObject()));
        }
        return texts;
    }
    // Taps the button and gives the dialog 40 frames to come in. The result is null when no dialog
    // opened, so callers check it before use.
    GenericDialog* OpenQuitDialog() {
        Tap(Find("MainSceneRoot/UIMainCanvas/QuitButton"));
        RunFrames(40);
        return Find("MainSceneRoot/UIMainCanvas/QuitButton")
            .GetComponent<QuitGameSessionButton>()
            ->quitGameSessionDialog.Get();
    }

    testing::EventRecorder<NextDayEntryExitCompletedEvent> nextDayLeft;
    testing::EventRecorder<GameOverEntryExitCompletedEvent> gameOverLeft;
    testing::EventRecorder<GenericDialogExitCompletedEvent> dialogLeft;
};

TEST_F(DialogsTest, TheNextDaySummaryShowsTheDailyChangesInOrderAndTheTwoDays) {
    GameSession& session = StartGame();
    session.day = 7;
    // Days count from 1 and patients from index 0, so patients[6] is day 7 and patients[7] the day
    // after. The patients tile comes from their difference, 150 - 120 = +30, and not from the
    // increments.
    session.patients[6] = 120;
    session.patients[7] = 150;
    const NightlyIncrementSet increments{.money = -100,
                                         .vaccineDevelopment = 2,
                                         .growthRate = 0,
                                         .publicOpinion = -3,
                                         .capacity = 40};
    NextDayEntry& entry = ShowNextDay(increments, 7);
    Screenshot("next_day");
    // The tile order is vaccine, patients, money, public opinion, capacity, which isn't the order
    // of the increments above. growthRate is 0 and gets no tile.
    EXPECT_EQ(TileTexts(entry.parametersGridLayoutGroup->gameObject()),
              (std::vector<std::string>{"+2", "+30", "-100", "-3", "+40"}));
    // Each tile is named, and its arrow says whether the night helped: thirty more patients is
    // bad news, forty more beds good news.
    const std::pair<GameParameter, bool> named[] = {{GameParameter::Vaccine, true},
                                                    {GameParameter::Patients, false},
                                                    {GameParameter::Money, false},
                                                    {GameParameter::PublicOpinion, false},
                                                    {GameParameter::Capacity, true}};
    const auto tiles = entry.parametersGridLayoutGroup->gameObject()
                           .GetComponentsInChildren<OptionParameterEntry>();
    // Has to stop the test on a mismatch, because the loop uses the tile's index in named as well.
    ASSERT_EQ(tiles.size(), std::size(named));
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const auto [parameter, good] = named[i];
        SCOPED_TRACE(TileLabelLocalizationId(parameter));
        EXPECT_EQ(TextOf(tiles[i]->modifierLabel->gameObject()),
                  Localized(TileLabelLocalizationId(parameter)));
        const auto arrow = tiles[i]->directionArrow->sprite();
        // Either direction is accepted. Only the good or bad kind of sprite matters here, since
        // the texts above already cover the sign.
        EXPECT_TRUE(
            good ? arrow == tiles[i]->goodIncreaseSprite || arrow == tiles[i]->goodDecreaseSprite
                 : arrow == tiles[i]->badIncreaseSprite || arrow == tiles[i]->badDecreaseSprite);
    }
    EXPECT_EQ(TextOf(entry.dayValue->gameObject()), "7");
    EXPECT_EQ(TextOf(entry.nextDayValue->gameObject()), "8");
}

TEST_F(DialogsTest, ADayWithoutGrowthStillShowsItsPatientsTile) {
    GameSession& session = StartGame();
    // Equal counts for day 1 and day 2 make the growth 0. With all other increments 0 too, the
    // patients tile is the only one left, and its 0 has no plus sign.
    session.patients[1] = session.patients[0];
    NextDayEntry& entry = ShowNextDay(NightlyIncrementSet{}, 1);
    EXPECT_EQ(TileTexts(entry.parametersGridLayoutGroup->gameObject()),
              (std::vector<std::string>{"0"}));
    const auto* tile = entry.parametersGridLayoutGroup->gameObject()
                           .GetComponentInChildren<OptionParameterEntry>();
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->directionArrow->gameObject().activeSelf()) << "no change, no arrow";
}

TEST_F(DialogsTest, TheNextDayButtonTakesOneTapAndTheSummaryPutsItselfAway) {
    GameSession& session = StartGame();
    session.patients[1] = session.patients[0] + 5;
    NextDayEntry& entry = ShowNextDay(session.NightlyIncrements(), 1);
    engine::GameObject& next = *entry.gameObject().Find("Screen/Modal/Next");
    Tap(next);
    // Neither this second tap nor the Submit key may start another exit.
    Tap(next);
    Press(engine::NavigationKey::Submit);
    ASSERT_TRUE(RunUntil([&] { return !nextDayLeft.received.empty(); }));
    // More frames after the first exit event, so that a second one would be counted.
    RunFrames(40);
    EXPECT_EQ(nextDayLeft.received.size(), 1u);
    EXPECT_FALSE(entry.gameObject().activeSelf());
    // The tiles must leave with the summary, or the pooled entry could carry them into its next
    // showing.
    EXPECT_EQ(entry.parametersGridLayoutGroup->gameObject().childCount(), 0u);
}

TEST_F(DialogsTest, ASummaryPutAwayWithoutItsExitShowsOnlyTheNewTilesWhenShownAgain) {
    GameSession& session = StartGame();
    session.patients[1] = session.patients[0] + 5;
    NightlyIncrementSet increments{.money = 50, .vaccineDevelopment = 1};
    NextDayEntry& entry = ShowNextDay(increments, 1);
    // Puts the entry back without playing its exit, so clearing up can't be left to the exit
    // alone.
    ReleaseEntry(entry.gameObject(), NextDayEntry::TEMPLATE_PATH);
    increments.money = 0;
    NextDayEntry& again = ShowNextDay(increments, 1);
    EXPECT_EQ(&again, &entry) << "the pool hands the same entry out again";
    // The first showing had +1, +5 and +50; with money at 0 only two tiles remain. Leftovers would
    // make the list longer.
    EXPECT_EQ(TileTexts(again.parametersGridLayoutGroup->gameObject()),
              (std::vector<std::string>{"+1", "+5"}));
}

// One ending and the three localization ids its screen must use. The name goes into the
// screenshot's name and the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct EndingCase {
    const char* name;
    bool won;
    std::int32_t capacity;
    std::int32_t money;
    std::int32_t publicOpinion;
    const char* titleId;
    const char* messageId;
    const char* buttonId;
};

// WithParamInterface adds the parameter to the existing fixture. The leading :: is needed because
// plain testing finds this project's own namespace of that name.
class GameOverTest : public DialogsTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(GameOverTest, ShowsTheTextsOfItsEnding) {
    const EndingCase& c = GetParam();
    GameSession& session = StartGame();
    session.day = 45;
    // Day 45 is index 44. The 400 patients fit the victory's capacity of 500 but not the 1 of the
    // capacity case.
    session.patients[44] = 400;
    session.capacity = c.capacity;
    session.money = c.money;
    session.publicOpinion = c.publicOpinion;
    // The outcome is passed in, so the test covers how the entry chooses its texts and not how a
    // session comes to be won.
    GameOverEntry& entry = ShowGameOver(c.won, session);
    Screenshot(std::string("game_over_") + c.name);
    EXPECT_EQ(TextOf(entry.titleText->gameObject()), Localized(c.titleId));
    EXPECT_EQ(TextOf(entry.messageText->gameObject()), Localized(c.messageId));
    EXPECT_EQ(TextOf(entry.okButtonText->gameObject()), Localized(c.buttonId));
    EXPECT_EQ(entry.winTitleGroup->activeSelf(), c.won);
    EXPECT_EQ(entry.loseTitleGroup->activeSelf(), !c.won);
    // The days played, whatever the ending, beside the whole game's chart.
    EXPECT_TRUE(entry.daysText->gameObject().activeSelf());
    EXPECT_EQ(TextOf(entry.daysText->gameObject()), "45 " + Localized("GameOver_Days"));
    EXPECT_EQ(TextOf(entry.menuButtonText->gameObject()), Localized("GameOver_Menu"));
}

// The cases overlap to pin down which ending goes first. The victory has no money and no public
// opinion either, yet shows the winning texts, and the money case also has public opinion 0, so
// money goes before opinion. Only the opinion case has a single cause.
INSTANTIATE_TEST_SUITE_P(
    Endings, GameOverTest,
    ::testing::Values(EndingCase{"victory", true, 500, 0, 0, "GameOver_Win_Title",
                                 "GameOver_Win_Text", "GameOver_Win_Button"},
                      // Patients over capacity and no money: capacity takes precedence.
                      EndingCase{"capacity", false, 1, 0, 50, "GameOver_LoseCapacity_Title",
                                 "GameOver_LoseCapacity_Text", "GameOver_Lose_Button"},
                      EndingCase{"money", false, 100000, 0, 0, "GameOver_LoseMoney_Title",
                                 "GameOver_LoseMoney_Text", "GameOver_Lose_Button"},
                      EndingCase{"opinion", false, 100000, 500, 0,
                                 "GameOver_LosePublicOpinion_Title",
                                 "GameOver_LosePublicOpinion_Text", "GameOver_Lose_Button"}),
    [](const ::testing::TestParamInfo<EndingCase>& ending) { return ending.param.name; });

TEST_F(DialogsTest, TheHighScoreBadgeFollowsTheGameManagersFlag) {
    GameSession& session = StartGame();
    for (const bool newRecord : {true, false}) {
        // Set by hand, with a victory in both rounds, so the flag alone can make the difference.
        manager().newDayHighScore = newRecord;
        GameOverEntry& entry = ShowGameOver(true, session);
        EXPECT_EQ(entry.newHighScoreGroup->activeSelf(), newRecord);
        entry.gameObject().SetActive(false);
    }
}

// Each ending reached as a game reaches it, by the day start's test, one after the other in this
// order, so that the pooled entry that showed a record is the one that shows the defeats.
TEST_F(DialogsTest, TheRecordBadgeShowsOnlyOnAVictoryThatBeatsTheBestDay) {
    // The best day a fresh profile holds, which day 45 beats.
    constexpr std::int32_t NO_BEST_DAY = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        std::int32_t bestDay;
        std::int32_t vaccine;
        std::int32_t capacity;
        std::int32_t money;
        std::int32_t publicOpinion;
        bool badge;
    };
    // Each game ends on day 45. A best day of 46 is beaten, 45 only equalled and 40 missed, and of
    // these three just the first earns the badge. The defeats all use 46, so by the day alone they
    // would be records and only the defeat keeps the badge away.
    const Case cases[] = {
        {"first victory", NO_BEST_DAY, 100, 100000, 500, 50, true},
        {"victory slower than the best", 40, 100, 100000, 500, 50, false},
        {"victory as fast as the best", 45, 100, 100000, 500, 50, false},
        {"victory faster than the best", 46, 100, 100000, 500, 50, true},
        {"defeat by capacity", 46, 50, 1, 500, 50, false},
        {"defeat by money", 46, 50, 100000, 0, 50, false},
        {"defeat by public opinion", 46, 50, 100000, 500, 0, false},
    };
    for (const Case& ending : cases) {
        SCOPED_TRACE(ending.name);
        // Set again in every round, because a victory may have stored its own day here.
        manager().localPlayer->highScore.day = ending.bestDay;
        GameSession& session = StartGame();
        session.day = 45;
        session.patients[44] = 400;
        session.vaccineDevelopment = ending.vaccine;
        session.capacity = ending.capacity;
        session.money = ending.money;
        session.publicOpinion = ending.publicOpinion;
        // The state machine judges the game from the values above, which therefore have to be set
        // before it starts.
        session.StartFsm();
        session.UpdateFsm();
        RunFrames(40);

        const auto shown = suggestionMenu().gameObject().GetComponentsInChildren<GameOverEntry>();
        // Exactly one, which needs the entry of the round before to be back in the pool.
        ASSERT_EQ(shown.size(), 1u);
        GameOverEntry& entry = *shown.front();
        // A vaccine development of 100 wins; the defeats stand at 50.
        EXPECT_EQ(entry.hasPlayerWon, ending.vaccine >= 100);
        EXPECT_EQ(entry.newHighScoreGroup->activeSelf(), ending.badge);
        GameObjectFactory::instance().ReleaseGameObject(entry.gameObject(),
                                                        GameOverEntry::TEMPLATE_PATH);
    }
}

TEST_F(DialogsTest, TheGameOverButtonTakesOneTap) {
    GameSession& session = StartGame();
    session.money = 0;
    GameOverEntry& entry = ShowGameOver(false, session);
    engine::GameObject& ok = *entry.gameObject().Find("Screen/Modal/Ok");
    Tap(ok);
    // A second tap on the used button must not announce the exit twice.
    Tap(ok);
    ASSERT_TRUE(RunUntil([&] { return !gameOverLeft.received.empty(); }));
    RunFrames(40);
    EXPECT_EQ(gameOverLeft.received.size(), 1u);
    EXPECT_FALSE(entry.gameObject().activeSelf());
}

TEST_F(DialogsTest, QuitDialogAnsweredNoLeavesTheGameRunning) {
    StartGame();
    GenericDialog* dialog = OpenQuitDialog();
    ASSERT_NE(dialog, nullptr);
    Screenshot("quit_dialog");
    EXPECT_EQ(TextOf(dialog->titleText->gameObject()), Localized("Dialog_Quit_Title"));
    EXPECT_EQ(TextOf(dialog->yesButtonText->gameObject()), Localized("YesText"));
    // This dialog is answered with Yes or No, so the single OK button is hidden.
    EXPECT_FALSE(dialog->okButton->gameObject().activeSelf());
    // Three taps in a row: the quit button must not open a second dialog, No is the first answer,
    // and Yes comes too late to change it.
    Tap(Find("MainSceneRoot/UIMainCanvas/QuitButton"));
    Tap(dialog->noButton->gameObject());
    Tap(dialog->yesButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return !dialogLeft.received.empty(); }));
    RunFrames(40);
    ASSERT_EQ(dialogLeft.received.size(), 1u) << "one dialog, closed with its first answer";
    EXPECT_EQ(dialogLeft.received[0]->result, EGenericDialogResult::NO);
    EXPECT_NE(manager().localPlayer->gameSession, nullptr);
    EXPECT_NE(scenes().GetSceneByName("Main"), nullptr);
    EXPECT_FALSE(dialog->gameObject().activeSelf());
}

TEST_F(DialogsTest, EscapeOpensTheQuitDialogAndEscapeAgainAnswersNo) {
    StartGame();
    Press(engine::NavigationKey::Back);
    RunFrames(40);
    // Looked up directly, since OpenQuitDialog would tap the button and this dialog has to come
    // from the key.
    GenericDialog* dialog = Find("MainSceneRoot/UIMainCanvas/QuitButton")
                                .GetComponent<QuitGameSessionButton>()
                                ->quitGameSessionDialog.Get();
    ASSERT_NE(dialog, nullptr);
    Press(engine::NavigationKey::Back);
    ASSERT_TRUE(RunUntil([&] { return !dialogLeft.received.empty(); }));
    EXPECT_EQ(dialogLeft.received[0]->result, EGenericDialogResult::NO);
}

TEST_F(DialogsTest, TheEndOfDaySummaryKeepsTheQuitButtonFromTapsAndEscape) {
    GameSession& session = StartGame();
    ShowNextDay(session.NightlyIncrements(), 1);
    // Both ways of opening the dialog are tried, and the button's reference to its dialog must
    // still be null afterwards.
    Tap(Find("MainSceneRoot/UIMainCanvas/QuitButton"));
    Press(engine::NavigationKey::Back);
    RunFrames(40);
    EXPECT_FALSE(Find("MainSceneRoot/UIMainCanvas/QuitButton")
                     .GetComponent<QuitGameSessionButton>()
                     ->quitGameSessionDialog)
        << "the summary's dim layer covers the quit button";
}

TEST_F(DialogsTest, AYesFromAnotherDialogDoesNotQuit) {
    StartGame();
    auto other = std::make_shared<GenericDialogXmlModel>();
    other->id = 5002;
    // The event carries a Yes but the id of another dialog, 5002 instead of 5001. The result alone
    // must not be enough, or confirming any dialog would end the game.
    Messages::Broadcast(
        nullptr, GenericDialogExitCompletedEvent::CreateInstance(EGenericDialogResult::YES, other));
    RunFrames(3);
    EXPECT_NE(manager().localPlayer->gameSession, nullptr);
    EXPECT_NE(scenes().GetSceneByName("Main"), nullptr);
}

// Show answers an id it has no dialog for with null, so its callers have to be ready for that.
TEST_F(DialogsTest, AnUnknownDialogIdShowsNothing) {
    EXPECT_EQ(GenericDialog::Show(987654, Find("MainSceneRoot/UIMainCanvas").transform()), nullptr);
}

}  // namespace
}  // namespace tarnwick
