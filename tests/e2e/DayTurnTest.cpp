// The day on screen, end to end through the UI: the first day from the three cards to the
// next-day summary and the second day's cards, a last day played to victory, each defeat cause
// shown on a resumed day, the quit dialog's two answers in a game started from the menu (Yes
// goes back to the menu, and Play there starts a new game), and a day resumed after a restart of
// the process with the same three advisors, and a window sent away in the middle of a day, which
// pauses the day and its music and saves only the day's last save point. Every input is a tap
// through the real hit testing; each screen is written as a screenshot for a person to look at.

#include "GameDriver.h"
#include "content/AdvisorXmlModel.h"
#include "content/GameOverXmlModel.h"
#include "content/GameSessionXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/LocalPlayerData.h"
#include "screens/AdvisorEntry.h"
#include "screens/GameOverEntry.h"
#include "screens/GenericDialog.h"
#include "screens/NextDayEntry.h"
#include "screens/OptionParameterEntry.h"
#include "screens/QuitGameSessionButton.h"
#include "screens/SuggestionButton.h"
#include "screens/SuggestionEntry.h"
#include "screens/SuggestionResultEntry.h"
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
#include <set>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// A saved game in progress on `day` of phase 1 with today's patients, tutorial done, English.
LocalPlayerData GameInProgress(std::int32_t day, std::int32_t patientsToday) {
    LocalPlayerData data =
        *JsonGameSerializer::Deserialize(testing::GameDriver::TutorialDoneProfile());
    GameSessionData& session = data.gameSessionData.emplace();
    session.maxDays = 110;
    session.day = day;
    session.vaccineDevelopment = 40;
    session.growthRate = 2;
    session.capacity = 1000;
    session.money = 400;
    session.publicOpinion = 50;
    session.patients.assign(110, 0);
    for (std::int32_t d = 0; d < day; ++d) {
        session.patients[static_cast<std::size_t>(d)] = patientsToday - (day - 1 - d) * 2;
    }
    session.gamePhaseId = 1;
    session.gamePhaseData.emplace();
    session.gamePhaseData->gamePhaseId = 1;
    session.gamePhaseData->startDay = 1;
    return data;
}

std::string Localized(const std::optional<std::string>& id) {
    return LocalizationManager::instance()->GetText(id).value_or("");
}

class DayTurnTest : public testing::GameDriver {
protected:
    bool InState(const std::string& state) const {
        return Player().HasSession() && Session().gameSessionFsm != nullptr &&
               Session().gameSessionFsm->IsInState(state);
    }
    std::vector<AdvisorEntry*> Cards() const {
        std::vector<AdvisorEntry*> cards;
        for (std::size_t i = 0; AdvisorEntry* card = FindActive<AdvisorEntry>(i); ++i) {
            cards.push_back(card);
        }
        return cards;
    }
    // Waits until the day's three cards have come in and take taps.
    std::vector<AdvisorEntry*> WaitForCards() {
        EXPECT_TRUE(RunUntil([this] { return InState(GameSessionFsm::AdvisorsState); }));
        RunFrames(120);
        std::vector<AdvisorEntry*> cards = Cards();
        EXPECT_EQ(cards.size(), 3u);
        return cards;
    }
    template <typename T>
    T& WaitFor() {
        EXPECT_TRUE(RunUntil([this] { return FindActive<T>() != nullptr; }));
        RunFrames(90);
        return *FindActive<T>();
    }
    void TapButton(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        Tap(button->gameObject());
    }
    // Plays today from the cards to the next-day summary, choosing the card at `cardIndex` and
    // option B; the chosen advisor's id.
    std::int32_t PlayDayToSummary(std::size_t cardIndex) {
        std::vector<AdvisorEntry*> cards = WaitForCards();
        const std::int32_t chosen = cards.at(cardIndex)->advisorXmlModel->id;
        TapButton(cards.at(cardIndex)->button);
        SuggestionEntry& suggestion = WaitFor<SuggestionEntry>();
        Tap(suggestion.buttonOptionB->gameObject());
        SuggestionResultEntry& result = WaitFor<SuggestionResultEntry>();
        TapFirstButton(result.gameObject());
        WaitFor<NextDayEntry>();
        return chosen;
    }
    void TapFirstButton(const engine::GameObject& root) {
        const auto buttons = root.GetComponentsInChildren<engine::Button>();
        ASSERT_FALSE(buttons.empty()) << root.name();
        Tap(buttons.front()->gameObject());
    }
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
    std::set<std::int32_t> ids;
    for (const AdvisorEntry* card : cards) {
        ids.insert(card->advisorXmlModel->id);
    }
    EXPECT_EQ(ids.size(), 3u) << "three different advisors";
    EXPECT_EQ(Session().day, 1);

    const std::shared_ptr<const AdvisorXmlModel> middle = cards.at(1)->advisorXmlModel;
    TapButton(cards.at(1)->button);
    SuggestionEntry& suggestion = WaitFor<SuggestionEntry>();
    Screenshot("day1-suggestion");
    ASSERT_NE(suggestion.suggestionXmlModel, nullptr);
    EXPECT_EQ(suggestion.suggestionXmlModel->advisorId, middle->id);
    EXPECT_FALSE(suggestion.title->text().empty());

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
    EXPECT_TRUE(app->caughtExceptions().empty());
}

TEST_F(DayTurnTest, ALastDayPlayedToVictoryShowsTheWinAndLeavesNoGameSaved) {
    LocalPlayerData profile = GameInProgress(30, 120);
    profile.gameSessionData->vaccineDevelopment = 99;
    WriteProfile(JsonGameSerializer::Serialize(profile));
    BootIntoMainScene();

    PlayDayToSummary(0);
    TapFirstButton(FindActive<NextDayEntry>()->gameObject());
    GameOverEntry& gameOver = WaitForGameOver();
    Screenshot("victory");
    const auto record = XmlModelManager::instance().FindModel<GameOverXmlModel>();
    EXPECT_EQ(gameOver.titleText->text(), Localized(record->winTitle));
    EXPECT_EQ(SavedProfile()->highScoreData->day, 31) << "the high score was saved on the win";

    TapFirstButton(gameOver.gameObject());
    ASSERT_TRUE(RunUntil([this] { return !Player().HasSession(); }));
    const std::optional<LocalPlayerData> saved = SavedProfile();
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->gameSessionData->patients.empty()) << "no game in progress";
    EXPECT_EQ(saved->statisticsData->gamesWon, 1);
    EXPECT_EQ(saved->statisticsData->gamesQuit, 1);
}

struct DefeatCase {
    const char* name;
    std::int32_t patientsOverCapacity;
    std::int32_t money;
    std::int32_t publicOpinion;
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

    GameOverEntry& gameOver = WaitForGameOver();
    Screenshot(std::string("defeat-") + defeat.name);
    const auto record = XmlModelManager::instance().FindModel<GameOverXmlModel>();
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

    WaitForCards();
    EXPECT_EQ(Session().GetGamePhase().GetPhaseId(), 2);
    EXPECT_EQ(Session().GetGamePhase().GetStartDay(), 19);
    EXPECT_EQ(Session().day, 19);
    const engine::AudioSource& music = *AudioManager::instance()->musicAudioSource;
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
    RunFrames(90);
    EXPECT_TRUE(Player().HasSession());
    EXPECT_EQ(FindActive<GenericDialog>(), nullptr);

    Tap(quit->gameObject());
    TapButton(WaitFor<GenericDialog>().yesButton);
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
    EXPECT_EQ(Player().statistics.totGamesPlayed, 2);
    for (const auto& caught : app->caughtExceptions()) {
        ADD_FAILURE() << caught.context << ": " << caught.message;
    }
}

TEST_F(DayTurnTest, EverySaveOfANewGameFromTheMenuCountsItAsStarted) {
    // One game played and lost, none in progress. A kill at any frame from Play to the first
    // cards leaves the last save, and a stop writes the last save point, the same record: either
    // must hold the new game only with it counted as started.
    LocalPlayerData profile = *JsonGameSerializer::Deserialize(TutorialDoneProfile());
    profile.statisticsData->totGamesPlayed = 1;
    profile.statisticsData->gamesQuit = 1;
    profile.statisticsData->gamesLostForMoney = 1;
    WriteProfile(JsonGameSerializer::Serialize(profile));
    BootThroughTheFlow();
    ASSERT_TRUE(WaitUntilTheMenuTakesATap()) << "the menu never took a tap";
    ASSERT_NE(MenuScene::instance(), nullptr);
    Tap(*MenuScene::instance()->playButton);

    int framesWithTheNewGameSaved = 0;
    std::optional<std::string> firstUncounted;
    const auto checkTheSave = [&] {
        const std::optional<LocalPlayerData> saved = SavedProfile();
        if (!saved.has_value() || saved->gameSessionData->patients.empty()) {
            return;
        }
        ++framesWithTheNewGameSaved;
        const StatisticsData& counted = *saved->statisticsData;
        if (counted.totGamesPlayed != counted.gamesQuit + 1 && !firstUncounted) {
            firstUncounted = std::to_string(counted.totGamesPlayed) + " started, " +
                             std::to_string(counted.gamesQuit) + " ended, day " +
                             std::to_string(saved->gameSessionData->day);
        }
    };
    ASSERT_TRUE(RunUntil([&] {
        checkTheSave();
        return InState(GameSessionFsm::AdvisorsState);
    }));
    EXPECT_GT(framesWithTheNewGameSaved, 0) << "the new game was never saved before its cards";
    EXPECT_EQ(firstUncounted, std::nullopt) << "a save holds a game that was never counted";
    EXPECT_EQ(Player().statistics.totGamesPlayed, 2);
    EXPECT_EQ(Player().statistics.gamesQuit, 1);
}

TEST_F(DayTurnTest, ADaySavedAtTheCardsResumesAfterARestartWithTheSameCards) {
    WriteProfile(TutorialDoneProfile());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first run: boots, reaches the cards, and ends without any clean stop.
        BootIntoMainScene();
        WaitForCards();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::optional<LocalPlayerData> firstRun = SavedProfile();
    ASSERT_TRUE(firstRun.has_value());
    ASSERT_EQ(firstRun->gameSessionData->advisorIds.size(), 3u);

    BootIntoMainScene();
    std::vector<std::int32_t> shown;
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
    const std::optional<LocalPlayerData> dayStart = SavedProfile();
    ASSERT_TRUE(dayStart.has_value());
    ASSERT_NE(Session().money, dayStart->gameSessionData->money) << "the day's option is applied";
    Player().playerSettings.sfxOn = false;
    const engine::AudioSource& music = *AudioManager::instance()->musicAudioSource;
    ASSERT_TRUE(music.isPlaying());

    SDL_Event away{};
    away.type = SDL_WINDOWEVENT;
    away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&away), 1);
    RunFrames(1);
    const std::int64_t musicAt = music.timeSamples();
    const std::int64_t framesAt = app->framesRun();
    RunFrames(120);

    EXPECT_TRUE(app->isPaused());
    EXPECT_EQ(music.timeSamples(), musicAt) << "the music holds still";
    EXPECT_EQ(app->framesRun(), framesAt) << "the day holds still";
    const std::optional<LocalPlayerData> saved = SavedProfile();
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(saved->playerSettingsData->sfxOn) << "saved with the current settings";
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
    TapFirstButton(FindActive<NextDayEntry>()->gameObject());
    WaitForCards();
    EXPECT_EQ(Session().day, 2) << "the day goes on from where it was";
    EXPECT_TRUE(app->caughtExceptions().empty());
}

}  // namespace
}  // namespace tarnwick
