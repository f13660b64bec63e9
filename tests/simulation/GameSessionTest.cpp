// The session's rules in 32-bit arithmetic: new-game values, the picked option with its clamps
// and story changes, the daily update with truncating division and the fraction it carries, the
// phases' own nightly increments, sums and products that stop at the ends of the int range, the
// history that grows by ten days, the win and loss tests, and the session's save record both ways.

#include "SimulationFixture.h"
#include "content/GameSessionXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "platform/log/LogCapture.h"
#include "simulation/GameSessionData.h"
#include "simulation/IGamePhase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

namespace tarnwick {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

constexpr std::int32_t MAX_INT = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MIN_INT = std::numeric_limits<std::int32_t>::min();

class GameSessionTest : public testing::SimulationTest {};

// Day d is kept in entry d - 1, so on day 1 the current patients are entry 0. The tutorial begins
// on day 0, which has no entry of its own, and the count then comes from the tutorial's initial
// patients.
TEST_F(GameSessionTest, NewGameTakesTheOrdinaryOrTheTutorialValues) {
    GameSession& ordinary = StartGame();
    EXPECT_EQ(ordinary.maxDays, 110);
    ASSERT_EQ(ordinary.patients.size(), 110U);
    EXPECT_EQ(ordinary.day, 1);
    EXPECT_EQ(ordinary.patients[0], 200);
    EXPECT_EQ(ordinary.GetCurrentPatients(), 200);
    EXPECT_EQ(ordinary.growthRate, 8);
    EXPECT_EQ(ordinary.capacity, 1000);
    EXPECT_EQ(ordinary.money, 500);
    EXPECT_EQ(ordinary.publicOpinion, 60);
    EXPECT_EQ(ordinary.vaccineDevelopment, 0);
    EXPECT_FALSE(ordinary.HasAdvisors());
    EXPECT_TRUE(ordinary.activeGameStories.empty());
    EXPECT_EQ(ordinary.GetGamePhase().GetPhaseId(), 1);
    EXPECT_EQ(ordinary.GetGamePhase().GetStartDay(), 1);

    // Has to be set before the game is started, because the choice between ordinary and tutorial
    // values is made when the session is initialized.
    player.playerSettings.showTutorial = true;
    GameSession& tutorial = StartGame(GameSession::TUTORIAL_GAME_PHASE_ID);
    EXPECT_EQ(tutorial.day, 0);
    EXPECT_EQ(tutorial.patients[0], 100);
    EXPECT_EQ(tutorial.GetCurrentPatients(), 100) << "day 0 reads the tutorial's initial patients";
    EXPECT_EQ(tutorial.growthRate, 5);
    EXPECT_EQ(tutorial.capacity, 900);
    EXPECT_EQ(tutorial.money, 400);
    EXPECT_EQ(tutorial.publicOpinion, 50);
    EXPECT_EQ(tutorial.vaccineDevelopment, 2);
    EXPECT_EQ(tutorial.GetGamePhase().GetStartDay(), 0);
}

TEST_F(GameSessionTest, StartingAPhaseLogsItsName) {
    // Created before the game starts, since the line it looks for is logged during the start; the
    // exact count also catches a phase started twice.
    engine::LogCapture log;
    StartGame(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "GameSession = Starting Game Phase:First wave"), 1);
    EXPECT_EQ(session().gamePhaseId, 2);
}

// One night: the state before the update and the patients expected for the coming day.
struct GrowthCase {
    std::int32_t day;
    std::int32_t previousPatients;
    // Before the daily increment of -5.
    std::int32_t growthRate;
    std::int32_t expectedPatients;
};

std::ostream& operator<<(std::ostream& out, const GrowthCase& c) {
    return out << "day " << c.day << ", " << c.previousPatients << " patients at " << c.growthRate
               << "% - 5";
}

class DailyGrowthTest : public GameSessionTest, public ::testing::WithParamInterface<GrowthCase> {};

// The update first adds the daily increment to the rate and then applies the new rate to today's
// count: patients[day] = today + today * rate / 100. For day 1 with 200 patients at 13, the rate
// becomes 8, the growth is 1600 / 100 = 16 and entry 1 gets 216.
TEST_P(DailyGrowthTest, PatientsOfTheComingDayUseTheIncrementedRateAndTruncate) {
    const GrowthCase& c = GetParam();
    GameSession& game = StartGame();
    game.day = c.day;
    // Day 0 has no entry before it; day - 1 would turn into a huge index.
    if (c.day > 0) {
        game.patients[static_cast<std::size_t>(c.day - 1)] = c.previousPatients;
    }
    game.growthRate = c.growthRate;
    game.UpdateNextDayValues();
    EXPECT_EQ(game.growthRate, c.growthRate - 5);
    EXPECT_EQ(game.patients[static_cast<std::size_t>(c.day)], c.expectedPatients);
    // The update has written the coming day's entry while the session is still on the old day.
    // Only NextDay moves the day on, after which the current count reads that entry.
    game.NextDay();
    EXPECT_EQ(game.GetCurrentPatients(), c.expectedPatients);
}

// The rates are given before the increment of -5, so 105 stands for doubling and 6 for one
// percent. At -105 the ward loses 110 percent, 1000 - 1100 = -100, and stops at 0. Two thousand
// million doubled would be 4 000 000 000, above the largest int of 2 147 483 647, so the count
// stops there instead of turning negative.
INSTANTIATE_TEST_SUITE_P(
    Table, DailyGrowthTest,
    ::testing::Values(
        // 7 + (-350 / 100) = 7 - 3
        GrowthCase{3, 7, -45, 4},
        // 50 / 100 = 0
        GrowthCase{3, 1, 55, 1},
        // 200 + 1600 / 100
        GrowthCase{1, 200, 13, 216},
        // The -50 floor is the option's, not the day's: 1000 + (-150000 / 100) empties the wards,
        // and the count stops at 0.
        GrowthCase{5, 1000, -145, 0}, GrowthCase{5, 1000, -105, 0},
        // 30 000 000 × 100 is taken in 64 bits: the count doubles.
        GrowthCase{2, 30000000, 105, 60000000},
        // A count that passes what 32 bits hold stops at the largest.
        GrowthCase{2, 2000000000, 105, MAX_INT}, GrowthCase{2, MAX_INT, 6, MAX_INT},
        // Day 0 overwrites entry 0 from the tutorial's 100 initial patients: 100 + 1500 / 100.
        GrowthCase{0, 0, 20, 115}));

// Several nights in a row at one constant rate; the number of expected counts is also the number
// of nights played.
struct CarryCase {
    const char* name;
    std::int32_t patients;
    // The rate of every night, after its increment.
    std::int32_t growthRate;
    std::vector<std::int32_t> expectedCounts;
};

std::ostream& operator<<(std::ostream& out, const CarryCase& c) {
    return out << c.name;
}

class GrowthCarryTest : public GameSessionTest, public ::testing::WithParamInterface<CarryCase> {};

// The remainder is kept in hundredths of a patient. With 8 patients at 12 percent, the first night
// yields 96 and adds nobody. The second makes 96 + 96 = 192, adds one and keeps 92. The third
// makes 92 + 9 * 12 = 200, adds two and keeps nothing. Without the carry, a small ward would stay
// at 8 for good.
TEST_P(GrowthCarryTest, TheFractionOfAPatientIsCarriedToTheNextNight) {
    const CarryCase& c = GetParam();
    GameSession& game = StartGame();
    game.patients[0] = c.patients;
    std::vector<std::int32_t> counts;
    for (std::size_t night = 0; night < c.expectedCounts.size(); ++night) {
        // Set again each night, 5 higher than wanted, because the update takes 5 off before using
        // it. Otherwise the rate would sink from night to night.
        game.growthRate = c.growthRate + 5;
        game.UpdateNextDayValues();
        game.NextDay();
        counts.push_back(game.GetCurrentPatients());
    }
    EXPECT_EQ(counts, c.expectedCounts);
    // What is carried is less than one whole patient in either direction. It is negative while the
    // count falls, because division and remainder in C++ round toward zero and keep the sign.
    EXPECT_GT(game.patientsGrowthRemainder, -100);
    EXPECT_LT(game.patientsGrowthRemainder, 100);
}

// For 7 patients at -10 percent the debts run -70, then -140, which takes one patient and leaves
// -40. Six patients add -60 to make -100, which takes another and leaves nothing, and the five
// left owe only -50, so the last night takes nobody.
INSTANTIATE_TEST_SUITE_P(
    Table, GrowthCarryTest,
    ::testing::Values(
        // 0.96 a night: the second night adds one, the third two (0.92 + 0.96 + 0.12 of nine).
        CarryCase{"small count, low rate", 8, 12, {8, 9, 11, 12}},
        // -0.7, then -1.4 with the -0.7 carried, ...
        CarryCase{"small count, falling", 7, -10, {7, 6, 5, 5}},
        // Whole patients carry nothing; the third night leaves 0.2 of one.
        CarryCase{"large count", 200, 10, {220, 242, 266}},
        // 7 - 3.5: the half is carried and taken with the next night's 2.
        CarryCase{"halves", 7, -50, {4, 2, 1}},
        // The wards empty and nothing is owed afterwards.
        CarryCase{"emptied", 3, -150, {0, 0}}));

TEST_F(GameSessionTest, APhaseReplacesTheNightlyIncrementsItNamesAndKeepsTheOthers) {
    // Money is not named at all and the growth increment cannot be read as a number; both cases
    // fall back to the session's own value, so a bad attribute does not turn into 0.
    LoadContent(R"(<content>
      <gamePhase id="7" name="Strain" nextPhaseId="3" nextDayCapacityIncrement="-15"
                 nextDayPublicOpinionIncrement="-2" nextDayVaccineIncrement="3"
                 nextDayGrowthRateIncrement="not a number"/>
    </content>)");
    GameSession& game = StartGame(7);
    EXPECT_EQ(game.NightlyIncrements(), (NightlyIncrementSet{.money = 20,
                                                             .vaccineDevelopment = 3,
                                                             .growthRate = -5,
                                                             .publicOpinion = -2,
                                                             .capacity = -15}))
        << "money and growth are the session's";
    // Both values are set smaller than the phase's decrement, 10 - 15 and 1 - 2, so that the floor
    // at 0 is what decides.
    game.capacity = 10;
    game.publicOpinion = 1;
    game.UpdateNextDayValues();
    // The new game's values plus one night: 500 + 20 money, 0 + 3 vaccine and 8 - 5 growth.
    EXPECT_EQ(game.money, 520);
    EXPECT_EQ(game.vaccineDevelopment, 3);
    EXPECT_EQ(game.growthRate, 3);
    EXPECT_EQ(game.publicOpinion, 0) << "stops at 0";
    EXPECT_EQ(game.capacity, 0) << "stops at 0";

    // Phase 2 names no increments, so the set must equal the content's own. It also shows that the
    // replacements belong to phase 7 and are gone in a session started in another phase.
    StartGame(2);
    EXPECT_EQ(session().NightlyIncrements(), session().gameSessionXmlModel->NightlyIncrements());
}

TEST_F(GameSessionTest, DailyUpdateAddsMoneyAndVaccineUpTo100) {
    GameSession& game = StartGame();
    // Money may be negative and has no floor: -30 + 20 = -10. The vaccine starts one short of its
    // ceiling, and the second update shows that it stays there.
    game.money = -30;
    game.vaccineDevelopment = 99;
    game.UpdateNextDayValues();
    EXPECT_EQ(game.money, -10);
    EXPECT_EQ(game.vaccineDevelopment, 100);
    game.UpdateNextDayValues();
    EXPECT_EQ(game.vaccineDevelopment, 100);
}

// Signed overflow is undefined in C++, so the sums have to stop at the limits explicitly. MAX_INT
// - 5 + 20 and MIN_INT + 2 - 5 would both leave the range.
TEST_F(GameSessionTest, DailyIncrementsStopAtTheEndsOfTheIntRange) {
    GameSession& game = StartGame();
    game.money = MAX_INT - 5;
    game.growthRate = MIN_INT + 2;
    game.UpdateNextDayValues();
    EXPECT_EQ(game.money, MAX_INT) << "20 more";
    EXPECT_EQ(game.growthRate, MIN_INT) << "5 less";
    // The growth at the smallest possible rate is a huge negative number; it must end as an empty
    // ward and not wrap around to a positive count.
    EXPECT_EQ(game.patients[1], 0) << "the wards empty";
}

// The three arrays share one order of five values, and the test body assigns them by index. A
// change to the order has to be made in the rows and in the body together.
struct OptionCase {
    const char* what;
    // money, growthRate, publicOpinion, capacity, vaccineDevelopment before the option
    std::int32_t before[5];
    // the option's five modifiers, in the same order
    std::int32_t modifiers[5];
    // What the session holds once the sums have been taken and clamped, in the same order again.
    std::int32_t after[5];
};

std::ostream& operator<<(std::ostream& out, const OptionCase& c) {
    return out << c.what;
}

class OptionClampTest : public GameSessionTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionClampTest, OptionModifiersAreAddedAndClamped) {
    const OptionCase& c = GetParam();
    GameSession& game = StartGame();
    game.money = c.before[0];
    game.growthRate = c.before[1];
    game.publicOpinion = c.before[2];
    game.capacity = c.before[3];
    game.vaccineDevelopment = c.before[4];
    // Built by hand and belonging to no suggestion, so the test sees the effect of the modifiers
    // alone.
    SuggestionOptionXmlModel option;
    option.moneyModifier = c.modifiers[0];
    option.growthRateModifier = c.modifiers[1];
    option.publicOpinionModifier = c.modifiers[2];
    option.capacityModifier = c.modifiers[3];
    option.vaccineModifier = c.modifiers[4];
    game.ApplySuggestionOption(option);
    EXPECT_EQ(game.money, c.after[0]);
    EXPECT_EQ(game.growthRate, c.after[1]);
    EXPECT_EQ(game.publicOpinion, c.after[2]);
    EXPECT_EQ(game.capacity, c.after[3]);
    EXPECT_EQ(game.vaccineDevelopment, c.after[4]);
}

// The limits differ by value: growth has a floor of -50 and no ceiling, opinion and vaccine stay
// within 0 to 100, capacity has only the floor 0, and money has neither. In the row for the
// largest int, opinion 90 plus MAX_INT first stops at MAX_INT and is then clamped to 100. A sum
// that wrapped would be negative and end at 0 instead.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionClampTest,
    ::testing::Values(
        OptionCase{
            "plain sums", {500, 8, 60, 1000, 10}, {-20, 2, 8, 150, 3}, {480, 10, 68, 1150, 13}},
        OptionCase{
            "growth floor", {500, 10, 60, 1000, 10}, {0, -100, 0, 0, 0}, {500, -50, 60, 1000, 10}},
        OptionCase{
            "opinion ceiling", {500, 8, 95, 1000, 10}, {0, 0, 20, 0, 0}, {500, 8, 100, 1000, 10}},
        OptionCase{
            "opinion floor", {500, 8, 3, 1000, 10}, {0, 0, -10, 0, 0}, {500, 8, 0, 1000, 10}},
        OptionCase{"capacity floor, money unbounded",
                   {10, 8, 60, 5, 10},
                   {-50, 0, 0, -10, 0},
                   {-40, 8, 60, 0, 10}},
        OptionCase{
            "vaccine ceiling", {500, 8, 60, 1000, 95}, {0, 0, 0, 0, 10}, {500, 8, 60, 1000, 100}},
        OptionCase{
            "vaccine floor", {500, 8, 60, 1000, 3}, {0, 0, 0, 0, -10}, {500, 8, 60, 1000, 0}},
        OptionCase{"sums stop at the largest int, clamps still hold",
                   {MAX_INT - 10, MAX_INT - 1, 90, MAX_INT, 50},
                   {50, 2, MAX_INT, 1, MAX_INT},
                   {MAX_INT, MAX_INT, 100, MAX_INT, 100}},
        OptionCase{"sums stop at the smallest int, clamps still hold",
                   {MIN_INT + 10, 8, 10, 5, 50},
                   {-50, MIN_INT, MIN_INT, MIN_INT, MIN_INT},
                   {MIN_INT, -50, 0, 0, 0}}));

// The option would bring 10 to -90 and is held at -50. The night then takes 5 more without looking
// at the floor, so a rate below -50 is a legal state of the session.
TEST_F(GameSessionTest, GrowthFloorAppliesToOptionsButNotToTheDailyIncrement) {
    GameSession& game = StartGame();
    game.growthRate = 10;
    SuggestionOptionXmlModel option;
    option.growthRateModifier = -100;
    game.ApplySuggestionOption(option);
    EXPECT_EQ(game.growthRate, -50);
    game.UpdateNextDayValues();
    EXPECT_EQ(game.growthRate, -55);
}

TEST_F(GameSessionTest, OptionsStartAndStopStoriesOnceEachInStartingOrder) {
    GameSession& game = StartGame();
    // The first argument of StoryOption is the story to start and the second the one to stop; 0
    // stands for none. Story 12 is started before 10 so that a list sorted by id would fail.
    game.ApplySuggestionOption(StoryOption(12, 0));
    game.ApplySuggestionOption(StoryOption(10, 0));
    game.ApplySuggestionOption(StoryOption(12, 0));
    EXPECT_THAT(ActiveStoryIds(), ElementsAre(12, 10)) << "an active story is not added twice";

    game.ApplySuggestionOption(StoryOption(999, 11));
    EXPECT_THAT(ActiveStoryIds(), ElementsAre(12, 10))
        << "an unknown story and a story that is not active change nothing";

    // The start is carried out before the stop. The other way round, stopping 11 would find
    // nothing and the story would then stay active.
    game.ApplySuggestionOption(StoryOption(11, 11));
    EXPECT_THAT(ActiveStoryIds(), ElementsAre(12, 10))
        << "starting and stopping the same story leaves it inactive";

    game.ApplySuggestionOption(StoryOption(0, 12));
    EXPECT_THAT(ActiveStoryIds(), ElementsAre(10));
}

// The money and public opinion losses have no column, because the test derives them from the row's
// own values: zero or less is a loss.
struct OutcomeCase {
    std::int32_t capacity;
    std::int32_t patients;
    std::int32_t money;
    std::int32_t publicOpinion;
    std::int32_t vaccineDevelopment;
    bool won;
    bool lostForCapacity;
    bool lost;
};

class OutcomeTest : public GameSessionTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeTest, WinAndLossTests) {
    const OutcomeCase& c = GetParam();
    GameSession& game = StartGame();
    game.capacity = c.capacity;
    // A new ordinary game is on day 1, so entry 0 is the current count that is compared with the
    // capacity.
    game.patients[0] = c.patients;
    game.money = c.money;
    game.publicOpinion = c.publicOpinion;
    game.vaccineDevelopment = c.vaccineDevelopment;
    EXPECT_EQ(game.HasPlayerWon(), c.won);
    EXPECT_EQ(game.HasPlayerLoseDueCapacity(), c.lostForCapacity);
    EXPECT_EQ(game.HasPlayerLoseDueMoney(), c.money <= 0);
    EXPECT_EQ(game.HasPlayerLoseDuePublicOpinion(), c.publicOpinion <= 0);
    // The general loss holds as soon as one of the three separate ones does.
    EXPECT_EQ(game.HasPlayerLose(), c.lost);
}

// The third row is a case of its own: with a capacity of 0 the player loses even without a single
// patient, although 0 is not more than 0. In the last row, won and lost are both true; the session
// does not choose between them, and the day start decides by testing the win first.
INSTANTIATE_TEST_SUITE_P(Table, OutcomeTest,
                         ::testing::Values(
                             // Patients equal to the capacity do not lose; one more does.
                             OutcomeCase{200, 200, 1, 1, 0, false, false, false},
                             OutcomeCase{200, 201, 1, 1, 0, false, true, true},
                             OutcomeCase{0, 0, 1, 1, 0, false, true, true},
                             OutcomeCase{200, 10, 0, 1, 0, false, false, true},
                             OutcomeCase{200, 10, -5, 50, 0, false, false, true},
                             OutcomeCase{200, 10, 100, 0, 0, false, false, true},
                             OutcomeCase{200, 10, 100, 50, 99, false, false, false},
                             // A complete vaccine wins even when the money ran out.
                             OutcomeCase{200, 10, 0, 50, 100, true, false, true}));

TEST_F(GameSessionTest, TutorialDayZeroComparesTheCapacityWithTheTutorialPatients) {
    player.playerSettings.showTutorial = true;
    GameSession& game = StartGame(GameSession::TUTORIAL_GAME_PHASE_ID);
    // Entry 0 is emptied on purpose. If day 0 read it, the capacity of 99 below would be enough
    // and no loss would be reported; the loss shows that the tutorial's 100 patients are compared.
    game.patients[0] = 0;
    game.capacity = 100;
    EXPECT_FALSE(game.HasPlayerLoseDueCapacity());
    game.capacity = 99;
    EXPECT_TRUE(game.HasPlayerLoseDueCapacity());
}

TEST_F(GameSessionTest, HistoryGrowsByTenDaysWhenTheDayReachesItsLength) {
    GameSession& game = StartGame();
    // Each entry holds its own day number, so an entry that was moved or lost when the history
    // grew can be recognized.
    for (std::size_t i = 0; i < game.patients.size(); ++i) {
        game.patients[i] = static_cast<std::int32_t>(i) + 1;
    }
    game.day = 109;
    game.growthRate = 5;  // 0 after the daily increment: the coming day keeps day 109's 109
    game.UpdateNextDayValues();
    // Day 110 equals the length of 110, and this is where ten entries are added. That is one day
    // before they are needed, as day 110 itself still reads entry 109.
    game.NextDay();
    EXPECT_EQ(game.day, 110);
    EXPECT_EQ(game.maxDays, 120);
    ASSERT_EQ(game.patients.size(), 120U);
    // Growing must keep the earlier days as they were; entry 109 is checked separately because the
    // update overwrote its 110.
    for (std::int32_t i = 0; i < 109; ++i) {
        EXPECT_EQ(game.patients[static_cast<std::size_t>(i)], i + 1);
    }
    EXPECT_EQ(game.patients[109], 109) << "written before the history grew";
    EXPECT_EQ(game.GetCurrentPatients(), 109);
    // The ten added days hold 0 until the update of the night before each of them writes its
    // count.
    EXPECT_THAT(std::vector<std::int32_t>(game.patients.begin() + 110, game.patients.end()),
                Each(0));

    // Days 111 to 119 lie below the new length of 120 and add nothing. Only reaching 120 makes the
    // history grow again, to 130.
    while (game.day < 119) {
        game.NextDay();
    }
    EXPECT_EQ(game.maxDays, 120);
    game.NextDay();
    EXPECT_EQ(game.day, 120);
    EXPECT_EQ(game.maxDays, 130);
    EXPECT_EQ(game.patients.size(), 130U);
}

TEST_F(GameSessionTest, SaveRecordHoldsTheWholeStateAndReadsBack) {
    GameSession& game = StartGame(2);
    // Set after the phase has begun, so the phase keeps start day 1 while the session is on day 4.
    // The record has to tell the two apart.
    game.day = 4;
    game.patients[3] = 321;
    game.vaccineDevelopment = 17;
    game.growthRate = -7;
    game.capacity = 640;
    game.money = -15;
    game.publicOpinion = 44;
    // A negative remainder, as a falling count leaves it; losing its sign would change the next
    // night's count.
    game.patientsGrowthRemainder = -63;
    // Not in order of id, so that the saved list shows whether the order is kept.
    game.advisors = {Find<AdvisorXmlModel>(2003), Find<AdvisorXmlModel>(2001)};
    SetActiveStories({12, 10});

    const auto written = game.WriteSaveData();
    const auto& data = dynamic_cast<const GameSessionData&>(*written);
    EXPECT_EQ(data.maxDays, 110);
    EXPECT_EQ(data.day, 4);
    EXPECT_EQ(data.vaccineDevelopment, 17);
    EXPECT_EQ(data.growthRate, -7);
    EXPECT_EQ(data.capacity, 640);
    EXPECT_EQ(data.money, -15);
    EXPECT_EQ(data.publicOpinion, 44);
    EXPECT_EQ(data.patients, game.patients);
    EXPECT_EQ(data.patientsGrowthRemainder, -63);
    EXPECT_THAT(data.advisorIds, ElementsAre(2003, 2001));
    EXPECT_THAT(data.activeGameStoryIds, ElementsAre(12, 10));
    EXPECT_EQ(data.gamePhaseId, 2);
    ASSERT_TRUE(data.gamePhaseData.has_value());
    EXPECT_EQ(data.gamePhaseData->gamePhaseId, 2);
    EXPECT_EQ(data.gamePhaseData->startDay, 1);

    GameSession restored;
    restored.ReadSaveData(data);
    // Writing the restored session again and comparing whole records also covers values that have
    // no assertion of their own.
    const auto rewritten = restored.WriteSaveData();
    EXPECT_EQ(dynamic_cast<const GameSessionData&>(*rewritten), data);
    EXPECT_EQ(restored.GetGamePhase().GetName(), "First wave");
    // Only ids are saved, so this shows that reading finds the advisors' content records again, in
    // the same order.
    EXPECT_EQ(restored.advisors, game.advisors);
    EXPECT_EQ(restored.activeGameStories, game.activeGameStories);
}

TEST_F(GameSessionTest, ReadingSkipsMissingRecordsAndReadsMaxDaysZeroAs110) {
    GameSessionData data;
    // Zero stands for a record without a usable length and is read as the ordinary 110. The
    // history itself is not filled up to match, so its size can be smaller than maxDays after
    // reading.
    data.maxDays = 0;
    data.day = 3;
    data.patients = {200, 210, 220};
    // 2999 and the story 999 have no content record. They are left out without an error, and the
    // rest close up in their saved order, so later code does not meet an empty advisor or story.
    data.advisorIds = {2002, 2999, 2004};
    data.activeGameStoryIds = {999, 11};
    data.gamePhaseId = 1;
    data.gamePhaseData = GamePhaseData{};
    data.gamePhaseData->gamePhaseId = 1;
    data.gamePhaseData->startDay = 2;

    GameSession restored;
    restored.ReadSaveData(data);
    EXPECT_EQ(restored.maxDays, 110);
    EXPECT_THAT(restored.patients, ElementsAre(200, 210, 220)) << "kept as saved";
    EXPECT_EQ(restored.GetCurrentPatients(), 220);
    ASSERT_EQ(restored.advisors.size(), 2U);
    EXPECT_EQ(restored.advisors[0]->id, 2002);
    EXPECT_EQ(restored.advisors[1]->id, 2004);
    ASSERT_EQ(restored.activeGameStories.size(), 1U);
    EXPECT_EQ(restored.activeGameStories[0]->id, 11);
    EXPECT_EQ(restored.GetGamePhase().GetStartDay(), 2);

    // A missing phase is treated differently from a missing advisor: a session cannot run without
    // a phase, so reading fails.
    data.gamePhaseData.reset();
    GameSession withoutPhase;
    EXPECT_THROW(withoutPhase.ReadSaveData(data), std::invalid_argument);
}

// Each day keeps the suggestion heard and the option taken, one a day, saved and read back;
// a choice whose suggestion the content lost, or whose option it no longer has, is dropped.
TEST_F(GameSessionTest, EachDaysChoiceIsKeptSavedAndReadBack) {
    LoadContent(R"(<content>
      <suggestion id="4101" name="Masks" advisorId="2001" title="T1" description="D1">
        <suggestionOptions>
          <suggestionOption text="A1" money="-10"/><suggestionOption text="B1" money="10"/>
        </suggestionOptions>
      </suggestion>
      <suggestion id="4102" name="Beds" advisorId="2004" title="T2" description="D2">
        <suggestionOptions>
          <suggestionOption text="A2" capacity="50"/><suggestionOption text="B2"/>
        </suggestionOptions>
      </suggestion>
    </content>)");
    const auto masks = Find<SuggestionXmlModel>(4101);
    const auto beds = Find<SuggestionXmlModel>(4102);
    GameSession& game = StartGame();
    // Only the option is handed over, yet the kept choice also names the suggestion; the session
    // works out which suggestion the option belongs to.
    game.ApplySuggestionOption(*masks->suggestionOptionsList[1]);
    game.day = 2;
    game.ApplySuggestionOption(*beds->suggestionOptionsList[0]);
    // A second option on the same day replaces the first, so day 2 ends with B2. The option after
    // it belongs to no suggestion and leaves the list alone.
    game.ApplySuggestionOption(*beds->suggestionOptionsList[1]);
    game.ApplySuggestionOption(StoryOption(0, 0));
    ASSERT_EQ(game.dayChoices.size(), 2U) << "one a day, the last taken; a loose option none";
    EXPECT_EQ(game.dayChoices[0].day, 1);
    EXPECT_EQ(game.dayChoices[0].suggestion, masks);
    EXPECT_EQ(game.dayChoices[0].Option(), masks->suggestionOptionsList[1]);
    EXPECT_EQ(game.dayChoices[1].day, 2);
    EXPECT_EQ(game.dayChoices[1].Option(), beds->suggestionOptionsList[1]);

    const auto written = game.WriteSaveData();
    // A copy on purpose, as the written record is const here and the lines below add broken
    // choices to it.
    auto data = dynamic_cast<const GameSessionData&>(*written);
    ASSERT_EQ(data.dayChoices.size(), 2U);
    EXPECT_EQ(data.dayChoices[1].suggestionId, 4102);
    EXPECT_EQ(data.dayChoices[1].optionIndex, 1);
    data.dayChoices.push_back(DayChoiceData{});
    data.dayChoices.back().day = 3;
    data.dayChoices.back().suggestionId = 4999;
    // Copies the first choice but points at option 2, while suggestion 4101 has only options 0 and
    // 1. Passing an element of the vector to its own push_back is allowed, even when the vector
    // has to move its storage.
    data.dayChoices.push_back(data.dayChoices[0]);
    data.dayChoices.back().optionIndex = 2;

    GameSession restored;
    restored.ReadSaveData(data);
    // Both broken choices are gone and the two good ones keep their places, so one bad entry does
    // not cost the rest of the list.
    ASSERT_EQ(restored.dayChoices.size(), 2U);
    EXPECT_EQ(restored.dayChoices[0].suggestion, masks);
    EXPECT_EQ(restored.dayChoices[0].optionIndex, 1);
    EXPECT_EQ(restored.dayChoices[1].suggestion, beds);
}

// On day 3 the update writes entry 3, the first one past a history of three. The history has to be
// extended before the write.
TEST_F(GameSessionTest, AHistoryTooShortForTheComingDayGrowsInsteadOfBeingWrittenPast) {
    GameSessionData data;
    data.day = 3;
    data.patients = {200, 210, 220};
    data.gamePhaseId = 1;
    data.gamePhaseData = GamePhaseData{};
    data.gamePhaseData->gamePhaseId = 1;
    GameSession restored;
    restored.ReadSaveData(data);
    restored.growthRate = 15;
    restored.UpdateNextDayValues();
    // The rate falls from 15 to 10, so the coming day gets 220 + 2200 / 100 = 242. Only the one
    // missing entry is added here; the step of ten days belongs to NextDay.
    EXPECT_THAT(restored.patients, ElementsAre(200, 210, 220, 242));
    restored.NextDay();
    EXPECT_EQ(restored.GetCurrentPatients(), 242);
}

}  // namespace
}  // namespace tarnwick
