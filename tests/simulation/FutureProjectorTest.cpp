// The chart's entry point to the forecast: its first predicted point is the coming night, its
// later points carry on by the nightly rule plus the content's extra changes, its prediction is
// scaled by today's beds over the forecast beds, and its warning looks no further than the day
// the vaccine is done. The component itself takes no authored values.

#include "SimulationFixture.h"
#include "platform/scene/ComponentRegistry.h"
#include "shell/ComponentRegistration.h"
#include "simulation/FutureProjector.h"
#include "simulation/SimulationComponents.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tarnwick {
namespace {

// Checks the projection of patients, growth and capacity after the current day against values
// worked out by hand. SessionOn sets up a game's day, patients, growth and capacity, the
// projector's fields supply the change per stage, and the tables feed both into
// GetPredictedPatients, the capacity blend and the overflow test. The projector here belongs to no
// game object and starts with its fields at zero, so a test sets just the ones it is about. The
// component test at the end loads those fields from a template instead.
class FutureProjectorTest : public testing::SimulationTest {
protected:
    // An ordinary session on `currentDay` with today's patients, growth and capacity.
    GameSession& SessionOn(std::int32_t currentDay, std::int32_t patients, std::int32_t growth,
                           std::int32_t capacity) {
        GameSession& game = StartGame();
        game.day = currentDay;
        // Day 0 has no slot of its own, so the patients argument is ignored then; day n is stored
        // at index n - 1.
        if (currentDay > 0) {
            game.patients[static_cast<std::size_t>(currentDay - 1)] = patients;
        }
        game.growthRate = growth;
        game.capacity = capacity;
        return game;
    }

    FutureProjector projector;
};

struct NightCase {
    std::int32_t day;
    std::int32_t patients;
    // Before the nightly increment of -5.
    std::int32_t growth;
    std::int32_t remainder;
};

std::ostream& operator<<(std::ostream& out, const NightCase& c) {
    return out << "day " << c.day << ", " << c.patients << " patients at " << c.growth << "% with "
               << c.remainder << " hundredths carried";
}

class FirstPointTest : public FutureProjectorTest,
                       public ::testing::WithParamInterface<NightCase> {};

TEST_P(FirstPointTest, IsWhatTheComingNightWrites) {
    const NightCase& c = GetParam();
    player.playerSettings.showTutorial = c.day == 0;
    GameSession& game = c.day == 0 ? StartGame(GameSession::TUTORIAL_GAME_PHASE_ID)
                                   : SessionOn(c.day, c.patients, c.growth, 100000);
    game.growthRate = c.growth;
    game.capacity = 100000;
    game.patientsGrowthRemainder = c.remainder;
    const std::int32_t predicted = projector.GetPredictedPatients(c.day, &game);
    game.UpdateNextDayValues();
    EXPECT_EQ(predicted, game.patients[static_cast<std::size_t>(c.day)]);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstPointTest,
                         ::testing::Values(
                             // 100 at 10 %, not at today's 15 %.
                             NightCase{5, 100, 15, 0},
                             // 8 at 12 % with 0.96 carried adds one.
                             NightCase{3, 8, 17, 96},
                             // Falling, with a fraction owed.
                             NightCase{9, 7, -5, -70},
                             // The tutorial's day zero grows its initial patients.
                             NightCase{0, 0, 20, 0}));

TEST_F(FutureProjectorTest, LaterPointsFollowTheNightlyRuleAndAreScaledByTheForecastBeds) {
    // 100 at 15 %: 110 (10 %), 115.5 (5 %), 115 with the half carried (0 %), 110.25 (-5 %).
    GameSession& game = SessionOn(5, 100, 15, 1000);
    EXPECT_EQ(projector.GetPredictedPatients(5, &game), 110);
    EXPECT_EQ(projector.GetPredictedPatients(6, &game), 115);
    EXPECT_EQ(projector.GetPredictedPatients(7, &game), 115);
    EXPECT_EQ(projector.GetPredictedPatients(8, &game), 110);
    // Below 100 beds the scale divides by 100: 50 / 100 × 110.
    game.capacity = 50;
    EXPECT_EQ(projector.GetPredictedPatients(5, &game), 55);
}

TEST_F(FutureProjectorTest, TheProjectionRecordAddsItsStagesFromTheSecondPredictedDay) {
    LoadContent(R"(<content>
      <projection id="300" phase1FinalDay="8" phase2FinalDay="9" phase1GrowthDelta="5"
                  phase2GrowthDelta="0" phase3GrowthDelta="0" phase1CapacityDelta="150"
                  phase2CapacityDelta="0" phase3CapacityDelta="0"/>
    </content>)");
    EXPECT_EQ(projector.GetPredictedGrowthDeltaForDay(7), 5);
    EXPECT_EQ(projector.GetPredictedGrowthDeltaForDay(8), 0);
    EXPECT_EQ(projector.GetPredictedCapacityDeltaForDay(7), 150);
    // Day 5 -> 6 is the night as it will be: 100 at 10 %. Day 7 adds 5 points and 150 beds:
    // 110 at 10 % is 121, scaled by 1000 / 1150.
    GameSession& game = SessionOn(5, 100, 15, 1000);
    EXPECT_EQ(projector.GetPredictedPatients(5, &game), 110);
    EXPECT_EQ(projector.GetPredictedPatients(6, &game), 105);
}

struct WarningCase {
    const char* name;
    std::int32_t patients;
    std::int32_t growth;
    std::int32_t capacity;
    std::int32_t vaccine;
    bool warned;
};

std::ostream& operator<<(std::ostream& out, const WarningCase& c) {
    return out << c.name;
}

class WarningTest : public FutureProjectorTest,
                    public ::testing::WithParamInterface<WarningCase> {};

TEST_P(WarningTest, CountsOnlyTheDaysBeforeTheVaccineIsDone) {
    const WarningCase& c = GetParam();
    GameSession& game = SessionOn(10, c.patients, c.growth, c.capacity);
    game.vaccineDevelopment = c.vaccine;
    EXPECT_EQ(projector.IsCurvePredictedToOverflow(&game), c.warned);
}

// Growth falls five points a night from 30 % on day 11: 130, 162, 194, 224, 246, 258, 258, 246.
INSTANTIATE_TEST_SUITE_P(
    Table, WarningTest,
    ::testing::Values(WarningCase{"passes the beds on day 14", 100, 35, 200, 0, true},
                      WarningCase{"the peak equals the beds", 100, 35, 258, 0, false},
                      WarningCase{"the peak one past the beds", 100, 35, 257, 0, true},
                      // The vaccine is done on day 14, before the patients are counted.
                      WarningCase{"done on the crossing day", 100, 35, 200, 96, false},
                      WarningCase{"done the day after", 100, 35, 200, 95, true}));

TEST_F(FutureProjectorTest, NoSessionMeansNoPredictionAndGetMaxDaysFollowsTheRunningGame) {
    EXPECT_EQ(projector.GetPredictedPatients(6, nullptr), 0);
    EXPECT_FALSE(projector.IsCurvePredictedToOverflow(nullptr));

    EXPECT_EQ(projector.GetMaxDays(5), 110) << "no running game";
    EXPECT_EQ(projector.GetMaxDays(130), 130);
    GameSession& game = StartGame();
    projector.runningGameSession = &game;
    EXPECT_EQ(projector.GetMaxDays(5), 110) << "a new game's length";
    game.maxDays = 120;
    EXPECT_EQ(projector.GetMaxDays(5), 120);
    EXPECT_EQ(projector.GetMaxDays(125), 125);
}

class FutureProjectorComponentTest : public testing::EngineFixture {};

TEST_F(FutureProjectorComponentTest, TakesNoAuthoredValues) {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    RegisterAllComponents(registry);
    RegisterSimulationComponents(registry);
    const engine::ComponentType* type = registry.Find("FutureProjector");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->fields().empty()) << "its values are the content's";
}

}  // namespace
}  // namespace tarnwick
