// The profile: new games in the tutorial or the first phase, quitting, high scores, the
// statistics of finished games with their counters that stop at the largest int, and its save
// record, including saved games the content in use cannot resume or that cannot be true.

#include "SimulationFixture.h"
#include "platform/log/LogCapture.h"
#include "player/LocalPlayerData.h"
#include "simulation/IGamePhase.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// The two ends of the counter and score range. Tests start one step inside them, at MAX_INT - 1 or
// MIN_INT + 1, so that a single change reaches the limit, and they damage or stretch saved values
// with the limits themselves.
constexpr std::int32_t MAX_INT = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MIN_INT = std::numeric_limits<std::int32_t>::min();

// Tests either drive the fixture's player or build a LocalPlayer of their own. The restore tests
// need their own, so that what they find after ReadSaveData comes from the record and not from an
// earlier game.
class LocalPlayerTest : public testing::SimulationTest {
protected:
    // A profile with a game on day 3 of phase 2, settings, a high score and counters.
    LocalPlayerData SavedProfile() {
        // The order matters. The tutorial is switched off before the game starts, so the game
        // begins on day 1 in the first phase. The day is set to 3 before StartGamePhase(2), which
        // takes the current day as the phase's start day. Starting the game also leaves
        // totGamesPlayed at 1, which later tests rely on.
        LocalPlayer profile;
        profile.playerSettings.showTutorial = false;
        profile.playerSettings.musicOn = false;
        profile.SetLanguageId("English");
        profile.highScore.day = 40;
        profile.statistics.gamesWon = 2;
        profile.StartNewGameSession(nullptr);
        profile.gameSession->day = 3;
        // The history is indexed by day - 1, so entry 2 holds day 3, the current day, and
        // GetCurrentPatients() gives 260 once the record is restored.
        profile.gameSession->patients[2] = 260;
        profile.gameSession->advisors = {Find<AdvisorXmlModel>(2002)};
        profile.gameSession->activeGameStories = {Find<GameStoryXmlModel>(11)};
        profile.gameSession->StartGamePhase(2);
        // The cast to a reference throws std::bad_cast if the record is of another type. The
        // result is returned by value, so the copy outlives the temporary record it was read from.
        return dynamic_cast<const LocalPlayerData&>(*profile.WriteSaveData());
    }
};

TEST_F(LocalPlayerTest, AFreshProfileStartsItsFirstGameInTheTutorial) {
    LocalPlayer fresh;
    EXPECT_FALSE(fresh.HasSession());
    EXPECT_TRUE(fresh.playerSettings.showTutorial);
    EXPECT_FALSE(fresh.HasLanguageId());
    EXPECT_FALSE(fresh.highScore.HasDayHighScore());
    EXPECT_EQ(fresh.GetInitialGamePhaseId(), GameSession::TUTORIAL_GAME_PHASE_ID);

    // The capture has to exist before the game starts, because the phase line checked below is
    // logged during StartNewGameSession.
    engine::LogCapture log;
    fresh.StartNewGameSession(nullptr);
    ASSERT_TRUE(fresh.HasSession());
    EXPECT_EQ(fresh.gameSession->day, 0);
    EXPECT_EQ(fresh.gameSession->capacity, 900);
    EXPECT_EQ(fresh.gameSession->gamePhaseId, 0);
    EXPECT_EQ(fresh.gameSession->GetGamePhase().GetName(), "Tutorial");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "GameSession = Starting Game Phase:Tutorial"));
    EXPECT_EQ(fresh.statistics.totGamesPlayed, 1);

    fresh.QuitGameSession();
    EXPECT_EQ(fresh.gameSession, nullptr);
    EXPECT_EQ(fresh.statistics.gamesQuit, 1);

    // The flag is read when a game starts: with it set the game opened on day 0 in phase 0, with
    // it cleared the next one opens on day 1 in the initial phase. Both starts raise
    // totGamesPlayed, so it goes from 1 to 2 although the first game was quit.
    fresh.playerSettings.showTutorial = false;
    fresh.StartNewGameSession(nullptr);
    EXPECT_EQ(fresh.gameSession->day, 1);
    EXPECT_EQ(fresh.gameSession->gamePhaseId, GameSession::INITIAL_PHASE_ID);
    EXPECT_EQ(fresh.statistics.totGamesPlayed, 2);
}

// For days a lower number is better, since the score is how soon the victory came: after 30, both
// 30 and 31 are refused and 29 is taken. A tie leaves the stored value alone and returns false.
TEST_F(LocalPlayerTest, OnlyAStrictlyBetterResultIsANewHighScore) {
    HighScore highScore;
    EXPECT_FALSE(highScore.HasDayHighScore());
    EXPECT_TRUE(highScore.TryUpdateDayHighScore(30)) << "the first victory always sets it";
    EXPECT_TRUE(highScore.HasDayHighScore());
    EXPECT_FALSE(highScore.TryUpdateDayHighScore(30));
    EXPECT_FALSE(highScore.TryUpdateDayHighScore(31));
    EXPECT_TRUE(highScore.TryUpdateDayHighScore(29));
    EXPECT_EQ(highScore.day, 29);

    // Growth rate is better when lower and public opinion when higher. The first values tried are
    // the worst that still differ from the limits, so they show that almost any first result beats
    // an unset score. Repeating them then fails as a tie.
    EXPECT_TRUE(highScore.TryUpdateGrowthRateHighScore(MAX_INT - 1));
    EXPECT_FALSE(highScore.TryUpdateGrowthRateHighScore(MAX_INT - 1));
    EXPECT_TRUE(highScore.TryUpdateGrowthRateHighScore(-4));
    EXPECT_TRUE(highScore.TryUpdatePublicOpinionHighScore(MIN_INT + 1));
    EXPECT_FALSE(highScore.TryUpdatePublicOpinionHighScore(MIN_INT + 1));
    EXPECT_TRUE(highScore.TryUpdatePublicOpinionHighScore(70));
    EXPECT_FALSE(highScore.TryUpdatePublicOpinionHighScore(69));
    EXPECT_EQ(highScore.growthRate, -4);
    EXPECT_EQ(highScore.publicOpinion, 70);

    // The player's versions take no argument and compare the running session with the stored
    // score: 28 days beats 29, a growth rate of -4 only ties with -4, and an opinion of 71 beats
    // 70.
    StartGame();
    session().day = 28;
    session().growthRate = -4;
    session().publicOpinion = 71;
    player.highScore = highScore;
    EXPECT_TRUE(player.TryUpdateDayHighScore());
    EXPECT_FALSE(player.TryUpdateGrowthRateHighScore());
    EXPECT_TRUE(player.TryUpdatePublicOpinionHighScore());
}

// One row of the table: the state of a game on its first day and the counters expected after a
// single UpdateStatistics call. The text in `what` only labels the row.
struct EndingCase {
    const char* what;
    std::int32_t capacity;
    std::int32_t money;
    std::int32_t publicOpinion;
    std::int32_t vaccineDevelopment;
    // gamesWon, gamesLostForPatients, gamesLostForMoney, gamesLostForPublicOpinion
    std::int32_t counted[4];
};

// GoogleTest finds this operator and prints the row's label in the test output; without it the
// struct would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const EndingCase& c) {
    return out << c.what;
}

class StatisticsTest : public LocalPlayerTest, public ::testing::WithParamInterface<EndingCase> {};

// All four counters are compared in each row, so an ending that is counted twice, or under two
// causes, fails as well as one that is missed.
TEST_P(StatisticsTest, ADayStartCountsTheEndingLossesFirst) {
    const EndingCase& c = GetParam();
    GameSession& game = StartGame();
    game.capacity = c.capacity;
    game.money = c.money;
    game.publicOpinion = c.publicOpinion;
    game.vaccineDevelopment = c.vaccineDevelopment;
    player.UpdateStatistics();
    const Statistics& s = player.statistics;
    EXPECT_EQ(s.gamesWon, c.counted[0]);
    EXPECT_EQ(s.gamesLostForPatients, c.counted[1]);
    EXPECT_EQ(s.gamesLostForMoney, c.counted[2]);
    EXPECT_EQ(s.gamesLostForPublicOpinion, c.counted[3]);
}

// The rows sit on the boundaries. A vaccine at 99 goes on and at 100 wins; money of 1 is still
// enough and 0 is a loss. In the row with capacity 199, the 200 patients, empty funds, zero
// opinion and a finished vaccine all apply at once, yet only the patients loss is counted. Lost
// money likewise comes before lost opinion and before a finished vaccine.
INSTANTIATE_TEST_SUITE_P(
    Table, StatisticsTest,
    ::testing::Values(EndingCase{"game goes on", 1000, 500, 60, 99, {0, 0, 0, 0}},
                      EndingCase{"won", 1000, 500, 60, 100, {1, 0, 0, 0}},
                      // 200 patients on day 1
                      EndingCase{"patients over capacity", 199, 0, 0, 100, {0, 1, 0, 0}},
                      EndingCase{"money before opinion", 1000, 0, 0, 0, {0, 0, 1, 0}},
                      EndingCase{"vaccine complete, money gone", 1000, 0, 60, 100, {0, 0, 1, 0}},
                      EndingCase{"opinion", 1000, 1, 0, 0, {0, 0, 0, 1}}));

// The ending is recorded when it is reached, while the session stays for its dialog; what is
// saved from then on is the ended game's counts without the game, and dropping the session when
// the dialog closes counts nothing more.
TEST_F(LocalPlayerTest, DefeatForPublicOpinionCountsOnceInEachOfItsCounters) {
    player.StartNewGameSession(nullptr);
    session().publicOpinion = 0;
    // The second call finds the ending already recorded and must change nothing, otherwise the
    // counters below would read 2.
    player.EndGameSession();
    player.EndGameSession();
    EXPECT_TRUE(player.HasSession()) << "the session went before its dialog";
    // The record is held in a variable because `saved` is a reference into it and would dangle if
    // the pointer were a temporary.
    const std::unique_ptr<GameData> record = player.WriteSaveData();
    const auto& saved = dynamic_cast<const LocalPlayerData&>(*record);
    EXPECT_FALSE(saved.gameSessionData.has_value()) << "a restart would play the ending again";
    EXPECT_EQ(saved.statisticsData->gamesLostForPublicOpinion, 1);
    // A defeat for public opinion raises gamesQuit together with its own counter. That is why the
    // value is already 1 here, before QuitGameSession is called, and must still be 1 after it.
    EXPECT_EQ(saved.statisticsData->gamesQuit, 1);

    player.QuitGameSession();
    EXPECT_FALSE(player.HasSession());
    const Statistics& s = player.statistics;
    EXPECT_EQ(s.totGamesPlayed, 1);
    EXPECT_EQ(s.gamesLostForPublicOpinion, 1);
    EXPECT_EQ(s.gamesQuit, 1);
    EXPECT_EQ(s.gamesWon + s.gamesLostForMoney + s.gamesLostForPatients, 0);
}

// Each game enters the history once, when its ending is recorded or when it is quit, with the
// patients of the days it was played, its capacity and the advisors whose suggestions were taken.
TEST_F(LocalPlayerTest, AnEndedGameAndAQuitGameEachEnterTheHistoryOnce) {
    // Day 3 has 260 patients against a capacity of 250, which makes the ending a loss for
    // patients. The entry keeps the first three days of the history, one value for each day
    // played, and leaves out the days that were never reached.
    player.StartNewGameSession(nullptr);
    session().day = 3;
    session().patients[0] = 200;
    session().patients[1] = 230;
    session().patients[2] = 260;
    session().capacity = 250;
    auto doctorSuggestion = std::make_shared<SuggestionXmlModel>();
    doctorSuggestion->advisorId = 2004;
    // Both choices point to the same suggestion of advisor 2004, so the history sums them into a
    // single pair of advisor and count, (2004, 2).
    session().dayChoices = {DayChoice{1, doctorSuggestion, 0}, DayChoice{2, doctorSuggestion, 1}};
    player.EndGameSession();
    // Quitting after a recorded ending only drops the session. The second game is quit without an
    // ending, so it gets its own entry with the outcome QUIT, and the history holds two entries
    // rather than three.
    player.QuitGameSession();
    player.StartNewGameSession(nullptr);
    session().day = 1;
    player.QuitGameSession();

    ASSERT_EQ(player.gameHistory.games.size(), 2u);
    const PlayedGameData& lost = player.gameHistory.games[0];
    EXPECT_EQ(lost.outcome, static_cast<std::int32_t>(EGameOutcome::LOST_PATIENTS));
    EXPECT_EQ(lost.days, 3);
    EXPECT_EQ(lost.patients, (std::vector<std::int32_t>{200, 230, 260}));
    EXPECT_EQ(lost.capacity, 250);
    EXPECT_EQ(lost.advisorChoices, (std::vector<AdvisorChoicesData>{AdvisorChoicesData(2004, 2)}));
    EXPECT_EQ(player.gameHistory.games[1].outcome, static_cast<std::int32_t>(EGameOutcome::QUIT));
    EXPECT_EQ(player.gameHistory.games[1].days, 1);
}

TEST_F(LocalPlayerTest, EveryCounterStopsAtTheLargestInt) {
    // Pairs each increase method with the field it has to raise, so a method that raised a
    // different counter would fail here.
    struct Counter {
        void (Statistics::*increase)();
        std::int32_t Statistics::*value;
    };
    const std::vector<Counter> counters = {
        {&Statistics::IncreaseTotGamesPlayed, &Statistics::totGamesPlayed},
        {&Statistics::IncreaseGamesWon, &Statistics::gamesWon},
        {&Statistics::IncreaseGamesQuit, &Statistics::gamesQuit},
        {&Statistics::IncreaseGamesLostForMoney, &Statistics::gamesLostForMoney},
        {&Statistics::IncreaseGamesLostForPublicOpinion, &Statistics::gamesLostForPublicOpinion},
        {&Statistics::IncreaseGamesLostForPatients, &Statistics::gamesLostForPatients},
    };
    for (const Counter& counter : counters) {
        // A new Statistics for each pair keeps one counter's value out of the next check. The
        // first increase goes from MAX_INT - 1 to MAX_INT and the second has to stay there,
        // because signed overflow is undefined in C++. The calls below need their parentheses,
        // since a call binds tighter than the .* operator.
        Statistics statistics;
        statistics.*counter.value = MAX_INT - 1;
        (statistics.*counter.increase)();
        EXPECT_EQ(statistics.*counter.value, MAX_INT);
        (statistics.*counter.increase)();
        EXPECT_EQ(statistics.*counter.value, MAX_INT);
    }
}

// Each counter is repaired on its own: -3 and the smallest int become 0, while the largest int is
// a valid value and stays. The bad counters do not cost the player the rest of the record, so the
// total of 1 and the game in progress survive.
TEST_F(LocalPlayerTest, ASavedCounterBelowZeroReadsAsZeroAndTheOthersAreKept) {
    LocalPlayerData data = SavedProfile();
    data.statisticsData->gamesWon = -3;
    data.statisticsData->gamesLostForPatients = MIN_INT;
    data.statisticsData->gamesQuit = MAX_INT;
    engine::LogCapture log;
    LocalPlayer restored;
    restored.ReadSaveData(data);
    EXPECT_EQ(restored.statistics.gamesWon, 0);
    EXPECT_EQ(restored.statistics.gamesLostForPatients, 0);
    EXPECT_EQ(restored.statistics.gamesQuit, MAX_INT);
    EXPECT_EQ(restored.statistics.totGamesPlayed, 1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "Statistics - the saved gamesWon of -3 is below zero; it is read as 0"));
    EXPECT_TRUE(restored.HasSession()) << "the game in progress is resumed";
}

// The record goes through a full circle: written, read into a new profile and written again. The
// single checks name the likely culprits, while the comparison of both records at the end covers
// the fields that have no check of their own.
TEST_F(LocalPlayerTest, SaveRecordReadsBackIntoAFreshProfile) {
    const LocalPlayerData data = SavedProfile();
    ASSERT_TRUE(data.gameSessionData.has_value());
    EXPECT_EQ(data.gameSessionData->gamePhaseId, 2);
    EXPECT_EQ(data.highScoreData->day, 40);
    EXPECT_EQ(data.statisticsData->totGamesPlayed, 1);
    EXPECT_EQ(data.playerSettingsData->languageId, "English");

    LocalPlayer restored;
    restored.ReadSaveData(data);
    ASSERT_TRUE(restored.HasSession());
    EXPECT_EQ(restored.gameSession->GetCurrentPatients(), 260);
    // The record stores the phase by its id, so a correct name shows that the phase object was
    // found again in the content when the game was resumed.
    EXPECT_EQ(restored.gameSession->GetGamePhase().GetName(), "First wave");
    EXPECT_FALSE(restored.playerSettings.musicOn);
    EXPECT_EQ(restored.GetLanguageId(), "English");
    EXPECT_EQ(dynamic_cast<const LocalPlayerData&>(*restored.WriteSaveData()), data);
}

TEST_F(LocalPlayerTest, MissingPartsReadAsTheirDefaultsAndAnEmptyHistoryAsNoGame) {
    LocalPlayerData data;
    // This session record is present but has no patients history, so its day 4 has nothing to
    // refer to. It counts as no game, and the next save writes no session either.
    data.gameSessionData = GameSessionData{};
    data.gameSessionData->day = 4;
    LocalPlayer restored;
    // Set beforehand to show that reading replaces the old state: a record without statistics
    // brings the counter back to 0 instead of leaving 9.
    restored.statistics.gamesWon = 9;
    restored.ReadSaveData(data);
    EXPECT_FALSE(restored.HasSession());
    EXPECT_EQ(restored.gameSession, nullptr);
    EXPECT_TRUE(restored.playerSettings.showTutorial);
    EXPECT_FALSE(restored.highScore.HasDayHighScore());
    EXPECT_EQ(restored.highScore.publicOpinion, MIN_INT);
    EXPECT_EQ(restored.statistics.gamesWon, 0);
    EXPECT_FALSE(dynamic_cast<const LocalPlayerData&>(*restored.WriteSaveData())
                     .gameSessionData.has_value());
}

// The reason serves twice, as the end of the expected warning and as the row's label. The function
// changes one thing in an otherwise valid session record.
struct DroppedCase {
    const char* expectedReason;
    std::function<void(GameSessionData&)> damage;
};

std::ostream& operator<<(std::ostream& out, const DroppedCase& c) {
    return out << c.expectedReason;
}

class DroppedSessionTest : public LocalPlayerTest,
                           public ::testing::WithParamInterface<DroppedCase> {};

TEST_P(DroppedSessionTest, ASavedGameTheContentCannotResumeIsDroppedAndTheRestKept) {
    LocalPlayerData data = SavedProfile();
    // Starting from a record that resumes when untouched makes the damage the only cause of the
    // drop. The dereference relies on SavedProfile having written a game in progress.
    GetParam().damage(*data.gameSessionData);
    engine::LogCapture log;
    LocalPlayer restored;
    restored.ReadSaveData(data);
    EXPECT_EQ(restored.gameSession, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             std::string("LocalPlayer - the saved game cannot be resumed and is "
                                         "dropped: ") +
                                 GetParam().expectedReason));
    // Dropping the game must not touch its neighbours in the record: language, high score and
    // statistics are read as saved.
    EXPECT_EQ(restored.GetLanguageId(), "English");
    EXPECT_EQ(restored.highScore.day, 40);
    EXPECT_EQ(restored.statistics.gamesWon, 2);
}

// A row can break two rules, and the reason then shows which is checked first: a phase record of
// phase 8 also differs from game phase 2, but is reported as unknown content. Only phase 1, which
// exists, gives the mismatch. The patients history is checked beyond the current day 3 too, as the
// -1 on day 50 shows.
INSTANTIATE_TEST_SUITE_P(
    Table, DroppedSessionTest,
    ::testing::Values(
        DroppedCase{"its game phase 9 is not in the content",
                    [](GameSessionData& d) { d.gamePhaseId = 9; }},
        DroppedCase{"its game phase 8 is not in the content",
                    [](GameSessionData& d) { d.gamePhaseData->gamePhaseId = 8; }},
        DroppedCase{"it holds no game phase record",
                    [](GameSessionData& d) { d.gamePhaseData.reset(); }},
        DroppedCase{"its advisor 2077 is not in the content",
                    [](GameSessionData& d) { d.advisorIds.push_back(2077); }},
        DroppedCase{"its story 13 is not in the content",
                    [](GameSessionData& d) {
                        // Story 11 is known, so one unknown id in the list is enough to drop the
                        // game, and the reason names that id.
                        d.activeGameStoryIds = {13, 11};
                    }},
        DroppedCase{"its day 110 is outside its patients history of 110 days",
                    [](GameSessionData& d) { d.day = 110; }},
        DroppedCase{"its day -1 is outside its patients history of 110 days",
                    [](GameSessionData& d) { d.day = -1; }},
        DroppedCase{"its length of 110 days is longer than its patients history of 20 days",
                    [](GameSessionData& d) {
                        // A saved length of 0 stands for 110 days, so a history cut to 20 entries
                        // is too short for it. Day 3 still lies inside those 20 entries, which
                        // leaves the length as the only thing wrong.
                        d.maxDays = 0;
                        d.patients.resize(20);
                    }},
        DroppedCase{"its length of -5 days is below zero",
                    [](GameSessionData& d) { d.maxDays = -5; }},
        DroppedCase{"its phase record is of game phase 1, not of its game phase 2",
                    [](GameSessionData& d) { d.gamePhaseData->gamePhaseId = 1; }},
        DroppedCase{"its advisor 2002 is listed twice",
                    [](GameSessionData& d) {
                        // The repeated advisor is not next to its first mention, so comparing
                        // neighbours alone would miss it.
                        d.advisorIds = {2002, 2003, 2002};
                    }},
        DroppedCase{"its story 11 is listed twice",
                    [](GameSessionData& d) {
                        d.activeGameStoryIds = {11, 11};
                    }},
        DroppedCase{"its phase start day 4 is outside days 0 to 3",
                    [](GameSessionData& d) { d.gamePhaseData->startDay = 4; }},
        DroppedCase{"its phase start day -1 is outside days 0 to 3",
                    [](GameSessionData& d) { d.gamePhaseData->startDay = -1; }},
        DroppedCase{"its patients count -2147483648 on day 2 is below zero",
                    [](GameSessionData& d) { d.patients[1] = MIN_INT; }},
        DroppedCase{"its patients count -1 on day 50 is below zero",
                    [](GameSessionData& d) { d.patients[49] = -1; }},
        DroppedCase{"its capacity -1 is below zero", [](GameSessionData& d) { d.capacity = -1; }}));

// The counterpart of the dropped games: large or negative is not the same as impossible. Money may
// be as low as the smallest int, while capacity and patients only have to be zero or more. A start
// day of 0 is the lowest allowed for a game on day 3.
TEST_F(LocalPlayerTest, ValuesTheRulesCanReachAreResumedTheIntegerLimitsIncluded) {
    LocalPlayerData data = SavedProfile();
    GameSessionData& saved = *data.gameSessionData;
    saved.money = MIN_INT;
    saved.growthRate = MAX_INT;
    saved.capacity = MAX_INT;
    saved.patients[2] = MAX_INT;
    saved.gamePhaseData->startDay = 0;
    LocalPlayer restored;
    restored.ReadSaveData(data);
    ASSERT_TRUE(restored.HasSession());
    EXPECT_EQ(restored.gameSession->money, MIN_INT);
    EXPECT_EQ(restored.gameSession->growthRate, MAX_INT);
    EXPECT_EQ(restored.gameSession->GetCurrentPatients(), MAX_INT);
}

TEST_F(LocalPlayerTest, ASavedMaxDaysOfZeroWithAFullHistoryResumesAs110Days) {
    LocalPlayerData data = SavedProfile();
    // The same zero that drops a game with a shortened history is accepted here, because the full
    // 110 entries cover the 110 days it stands for. The history itself must come back unchanged.
    data.gameSessionData->maxDays = 0;
    LocalPlayer restored;
    restored.ReadSaveData(data);
    ASSERT_TRUE(restored.HasSession());
    EXPECT_EQ(restored.gameSession->maxDays, 110);
    EXPECT_EQ(restored.gameSession->patients, data.gameSessionData->patients);
}

}  // namespace
}  // namespace tarnwick
