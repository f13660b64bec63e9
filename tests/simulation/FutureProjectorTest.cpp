// The projection of patients after today: its worked examples, the stage values of growth and
// capacity, the capacity blend, the overflow test, counts and capacities that stop at the ends
// of their range, and the component as authored.

#include "SimulationFixture.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "shell/ComponentRegistration.h"
#include "simulation/FutureProjector.h"
#include "simulation/SimulationComponents.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace tarnwick {
namespace {

class FutureProjectorTest : public testing::SimulationTest {
protected:
    // An ordinary session on `currentDay` with today's patients, growth and capacity.
    GameSession& SessionOn(std::int32_t currentDay, std::int32_t patients, std::int32_t growth,
                           std::int32_t capacity) {
        GameSession& game = StartGame();
        game.day = currentDay;
        if (currentDay > 0) {
            game.patients[static_cast<std::size_t>(currentDay - 1)] = patients;
        }
        game.growthRate = growth;
        game.capacity = capacity;
        return game;
    }

    FutureProjector projector;
};

struct ProjectionCase {
    std::int32_t patients;
    std::int32_t growth;
    std::int32_t capacity;
    std::int32_t currentDay;
    std::int32_t day;
    std::int32_t expected;
};

std::ostream& operator<<(std::ostream& out, const ProjectionCase& c) {
    return out << c.patients << " patients at " << c.growth << "%, capacity " << c.capacity
               << ", day " << c.currentDay << " -> " << c.day;
}

class WorkedExampleTest : public FutureProjectorTest,
                          public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(WorkedExampleTest, WithEveryAuthoredValueZero) {
    const ProjectionCase& c = GetParam();
    const GameSession& game = SessionOn(c.currentDay, c.patients, c.growth, c.capacity);
    EXPECT_EQ(projector.GetPredictedPatients(c.day, &game), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, WorkedExampleTest,
                         ::testing::Values(
                             // 100 -> 110 -> 121, scaled by 200 / 200.
                             ProjectionCase{100, 10, 200, 5, 6, 121},
                             // Scaled by 50 / max(50, 100): 60.5 truncates.
                             ProjectionCase{100, 10, 50, 5, 6, 60},
                             // One more step: 121 + 12.
                             ProjectionCase{100, 10, 200, 5, 7, 133},
                             // Truncating steps: 7 -> 4 -> 2, scaled by 500 / 500.
                             ProjectionCase{7, -50, 500, 3, 4, 2}));

TEST_F(FutureProjectorTest, StageDeltasOfGrowthAndCapacity) {
    projector.phase1FinalDay = 10;
    projector.phase2FinalDay = 20;
    projector.phase1GrowthDelta = 1;
    projector.phase2GrowthDelta = 2;
    projector.phase3GrowthDelta = 3;
    projector.phase1CapacityDelta = 7;
    projector.phase2CapacityDelta = 9;
    projector.phase3CapacityDelta = 11;
    EXPECT_EQ(projector.GetPredictedGrowthDeltaForDay(9), 1);
    EXPECT_EQ(projector.GetPredictedGrowthDeltaForDay(10), 2);
    EXPECT_EQ(projector.GetPredictedGrowthDeltaForDay(20), 3);
    EXPECT_EQ(projector.GetPredictedCapacityDeltaForDay(9), 7);
    EXPECT_EQ(projector.GetPredictedCapacityDeltaForDay(19), 9);
    EXPECT_EQ(projector.GetPredictedCapacityDeltaForDay(20), 11);
    // Without a blend the projection takes stage 2's capacity before both bounds.
    EXPECT_EQ(projector.GetPredictedCapacityDeltaForDayInterpolating(9, 5, 1000), 9);
    EXPECT_EQ(projector.GetPredictedCapacityDeltaForDayInterpolating(19, 5, 1000), 9);
    EXPECT_EQ(projector.GetPredictedCapacityDeltaForDayInterpolating(20, 5, 1000), 11);

    // Day 5 -> 6 with 100 patients at 10%: growth 10 then 11 (stage 1), capacity 200 + 9.
    const GameSession& game = SessionOn(5, 100, 10, 200);
    // p = 110, then 110 + 12 = 122; 200 / 209 × 122 = 116.7
    EXPECT_EQ(projector.GetPredictedPatients(6, &game), 116);
}

struct BlendCase {
    std::int32_t day;
    std::int32_t currentDay;
    std::int32_t currentCapacity;
    std::int32_t interpolationDays;
    std::int32_t expected;
};

std::ostream& operator<<(std::ostream& out, const BlendCase& c) {
    return out << "day " << c.day << " from " << c.currentDay << ", capacity " << c.currentCapacity
               << ", blend " << c.interpolationDays;
}

class CapacityBlendTest : public FutureProjectorTest,
                          public ::testing::WithParamInterface<BlendCase> {};

TEST_P(CapacityBlendTest, BlendsFromTheDailyAverageToTheStageValue) {
    const BlendCase& c = GetParam();
    projector.phase3CapacityDelta = 50;
    projector.capacityInterpolationDays = c.interpolationDays;
    EXPECT_EQ(projector.GetPredictedCapacityDeltaForDayInterpolating(c.day, c.currentDay,
                                                                     c.currentCapacity),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CapacityBlendTest,
                         ::testing::Values(
                             // Average 1000 / 5 = 200; x = 0.1: 0.1 × 50 + 200 × 0.9.
                             BlendCase{6, 5, 1000, 10, 185},
                             // x = 0.5: 25 + 100.
                             BlendCase{10, 5, 1000, 10, 125},
                             // The blend is over: the stage value.
                             BlendCase{15, 5, 1000, 10, 50},
                             // The average truncates: 1000 / 3 = 333; x = 0.1: 5 + 299.7.
                             BlendCase{4, 3, 1000, 10, 304},
                             // Day 0 does not divide: x = 0.1: 5 + 900.
                             BlendCase{1, 0, 1000, 10, 905},
                             // No blend: the stage value from the first predicted day.
                             BlendCase{6, 5, 1000, 0, 50},
                             // Only 5 days are left before day 110: x = 0.2: 10 + 9 × 0.8.
                             BlendCase{106, 105, 1000, 10, 17}));

TEST_F(FutureProjectorTest, TutorialDayZeroStartsFromTheTutorialPatients) {
    player.playerSettings.showTutorial = true;
    GameSession& game = StartGame(GameSession::TUTORIAL_GAME_PHASE_ID);
    game.patients[0] = 0;
    game.growthRate = 10;
    game.capacity = 200;
    // 100 -> 110 -> 121; capacity 200 + (int)(0.9 × 200) = 380: 200 / 380 × 121 = 63.7
    projector.capacityInterpolationDays = 10;
    EXPECT_EQ(projector.GetPredictedPatients(1, &game), 63);
}

struct OverflowCase {
    std::int32_t patients;
    std::int32_t growth;
    std::int32_t capacity;
    std::int32_t currentDay;
    std::int32_t maxDays;
    bool overflows;
};

class OverflowTest : public FutureProjectorTest,
                     public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(OverflowTest, ComparesTheUnscaledPredictionWithTheProjectedCapacity) {
    const OverflowCase& c = GetParam();
    GameSession& game = SessionOn(c.currentDay, c.patients, c.growth, c.capacity);
    game.maxDays = c.maxDays;
    EXPECT_EQ(projector.IsCurvePredictedToOverflow(&game), c.overflows);
}

INSTANTIATE_TEST_SUITE_P(Table, OverflowTest,
                         ::testing::Values(
                             // Equal is no overflow.
                             OverflowCase{100, 0, 100, 5, 110, false},
                             OverflowCase{100, 0, 99, 5, 110, true},
                             // 100 -> 110 -> 121 against 120 or 121 on the one day left.
                             OverflowCase{100, 10, 120, 5, 6, true},
                             OverflowCase{100, 10, 121, 5, 6, false},
                             // ... and 133 the day after.
                             OverflowCase{100, 10, 121, 5, 7, true},
                             // The first growth step alone is never tested.
                             OverflowCase{200, 0, 100, 110, 110, false}));

TEST_F(FutureProjectorTest, ARunawayPredictionStopsAtTheLargestCountInsteadOfWrappingRound) {
    // The growth rises a point a day: from day 56 on the count passes what 32 bits hold.
    projector.phase1GrowthDelta = 1;
    projector.phase2GrowthDelta = 1;
    projector.phase3GrowthDelta = 1;
    const GameSession& game = SessionOn(1, 80, 2, 1000);
    std::int32_t previous = 0;
    for (std::int32_t day = 2; day <= 110; ++day) {
        const std::int32_t predicted = projector.GetPredictedPatients(day, &game);
        ASSERT_GE(predicted, previous) << "day " << day;
        previous = predicted;
    }
    EXPECT_EQ(previous, std::numeric_limits<std::int32_t>::max());
}

TEST_F(FutureProjectorTest, AHugeCapacityIncreaseStopsAtTheLargestCapacityInsteadOfWrappingRound) {
    // A billion beds a day from day 2: the projected capacity passes what 32 bits hold on day 4.
    projector.phase3CapacityDelta = 1000000000;
    GameSession& game = SessionOn(1, 80, 2, 1000);
    EXPECT_EQ(projector.GetPredictedPatients(4, &game), 0) << "today's 1000 beds of countless";
    game.maxDays = 10;
    EXPECT_FALSE(projector.IsCurvePredictedToOverflow(&game));
}

TEST_F(FutureProjectorTest, AGrowthBelowMinus100PercentEmptiesTheWardsAndStopsAtZero) {
    projector.phase3GrowthDelta = -60;
    const GameSession& game = SessionOn(3, 500, -50, 1000);
    EXPECT_EQ(projector.GetPredictedPatients(4, &game), 0) << "250, then 250 - 275";
    EXPECT_EQ(projector.GetPredictedPatients(9, &game), 0);
}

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

TEST_F(FutureProjectorComponentTest, TheNineAuthoredFieldsLoadFromATemplate) {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    RegisterAllComponents(registry);
    RegisterSimulationComponents(registry);
    const engine::ComponentType* type = registry.Find("FutureProjector");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->fields().size(), 9U);

    scenes().CreateScene("Chart");
    const auto parsed = engine::ObjectTemplate::Parse(
        "inline.xml",
        R"(<template><object name="Projector"><FutureProjector phase1FinalDay="12"
            phase2FinalDay="30" phase1GrowthDelta="1" phase2GrowthDelta="-1"
            phase3GrowthDelta="-3" phase1CapacityDelta="5" phase2CapacityDelta="15"
            phase3CapacityDelta="25" capacityInterpolationDays="8"/></object></template>)",
        engine::ObjectTemplate::Kind::Template);
    engine::GameObject& object = engine::Resources::Instantiate(*parsed);
    const FutureProjector* projector = FutureProjector::instance();
    ASSERT_NE(projector, nullptr);
    EXPECT_EQ(projector, object.GetComponent<FutureProjector>());
    EXPECT_EQ(projector->phase1FinalDay, 12);
    EXPECT_EQ(projector->phase2FinalDay, 30);
    EXPECT_EQ(projector->phase1GrowthDelta, 1);
    EXPECT_EQ(projector->phase2GrowthDelta, -1);
    EXPECT_EQ(projector->phase3GrowthDelta, -3);
    EXPECT_EQ(projector->phase1CapacityDelta, 5);
    EXPECT_EQ(projector->phase2CapacityDelta, 15);
    EXPECT_EQ(projector->phase3CapacityDelta, 25);
    EXPECT_EQ(projector->capacityInterpolationDays, 8);
}

}  // namespace
}  // namespace tarnwick
