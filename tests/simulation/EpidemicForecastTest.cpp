// The forecast against the nights the session really plays: on the shipped content, in every
// ordinary phase, after each kind of choice and again after the night, every forecast day through
// the horizon is the day the rules then compute. Then the horizon and the crossing days.

#include "SimulationFixture.h"
#include "content/SuggestionOptionXmlModel.h"
#include "simulation/EpidemicForecast.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace tarnwick {
namespace {

// Compares EpidemicForecast with the session's own nightly update by forecasting first and then
// playing the nights. The comparison runs on the shipped content, which is read from disk and
// loaded in place of the fixture's, so a change to those files is tested too. The horizon and
// crossing tests instead build a forecast from plain values with From, so their expected days can
// be worked out by hand. Forecasts are taken before the session moves on and are read afterwards.
std::string ReadContentFile(const std::string& name) {
    std::ifstream file(std::string(TARNWICK_CONTENT_DIR) + "/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    // Catches a file that could not be opened. An empty file passes, since inserting no characters
    // marks `text` as failed and not `file`.
    if (!file) {
        throw std::runtime_error("cannot read the shipped content file " + name);
    }
    return text.str();
}

class EpidemicForecastTest : public testing::SimulationTest {};

// The shipped session and phases in place of the fixture's own.
class ShippedForecastTest : public EpidemicForecastTest {
protected:
    // The order matters: the base sets up its own content first, then that content and its type
    // mappings are dropped, and the game's mappings are in place before the files are loaded.
    void SetUp() override {
        EpidemicForecastTest::SetUp();
        testing::ResetContent();
        XmlModelTypeMappings::instance().RemoveAllMappings();
        DataModelManager::InitializeMapping();
        LoadContent(ReadContentFile("Session.xml"));
        LoadContent(ReadContentFile("Phases.xml"));
    }
};

// The state of day 6 before the choice, followed by what the chosen option adds to it.
struct ChoiceCase {
    const char* name;
    std::int32_t phaseId;
    std::int32_t patients;
    std::int32_t growthRate;
    // Hundredths of a patient carried between nights. For example, 8 patients at 12 % with 96
    // carried give 8 * 12 + 96 = 192 hundredths, which adds one patient and leaves 92.
    std::int32_t remainder;
    std::int32_t capacityModifier;
    std::int32_t growthRateModifier;
    std::int32_t vaccineModifier;
};

// GoogleTest prints the parameter with this, so a failure names its case.
std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) {
    return out << c.name << " in phase " << c.phaseId;
}

class ForecastAgainstTheNightsTest : public ShippedForecastTest,
                                     public ::testing::WithParamInterface<ChoiceCase> {
protected:
    // Plays the nights through the forecast's horizon without a phase change, checking each
    // forecast day as it comes.
    static void ExpectTheNightsToFollow(GameSession& game, const EpidemicForecast& forecast) {
        for (std::int32_t day = game.day + 1; day <= forecast.HorizonDay(); ++day) {
            // Writes the coming day's patients, which NextDay then makes the current ones, so the
            // two calls must stay in this order.
            game.UpdateNextDayValues();
            game.NextDay();
            // A failed ASSERT leaves only this helper, which is why the callers wrap it in
            // ASSERT_NO_FATAL_FAILURE.
            ASSERT_EQ(game.GetCurrentPatients(), forecast.PatientsOn(day)) << "day " << day;
            ASSERT_EQ(game.capacity, forecast.BedsOn(day)) << "day " << day;
        }
    }
};

TEST_P(ForecastAgainstTheNightsTest, EveryForecastDayIsTheNightTheRulesPlay) {
    const ChoiceCase& c = GetParam();
    GameSession& game = StartGame(c.phaseId);
    game.day = 6;
    // Days count from 1 and the array from 0, so day 6 is at index 5.
    game.patients[5] = c.patients;
    game.growthRate = c.growthRate;
    game.patientsGrowthRemainder = c.remainder;
    game.vaccineDevelopment = 40;
    SuggestionOptionXmlModel option;
    option.capacityModifier = c.capacityModifier;
    option.growthRateModifier = c.growthRateModifier;
    option.vaccineModifier = c.vaccineModifier;

    // After the day's choice.
    const EpidemicForecast beforeChoice = EpidemicForecast::AfterOption(game, option);
    game.ApplySuggestionOption(option);
    const EpidemicForecast afterChoice = EpidemicForecast::Of(game);
    // Both forecasts must end on the same day, or the loop below would compare days that only one
    // of them covers.
    ASSERT_EQ(afterChoice.HorizonDay(), beforeChoice.HorizonDay());
    for (std::int32_t day = 6; day <= afterChoice.HorizonDay(); ++day) {
        ASSERT_EQ(afterChoice.PatientsOn(day), beforeChoice.PatientsOn(day)) << "day " << day;
        ASSERT_EQ(afterChoice.BedsOn(day), beforeChoice.BedsOn(day)) << "day " << day;
    }
    ASSERT_NO_FATAL_FAILURE(ExpectTheNightsToFollow(game, afterChoice));

    // After the night: the forecast of the new day, played out again.
    GameSession& again = StartGame(c.phaseId);
    again.day = 6;
    again.patients[5] = c.patients;
    again.growthRate = c.growthRate;
    again.patientsGrowthRemainder = c.remainder;
    again.vaccineDevelopment = 40;
    again.ApplySuggestionOption(option);
    again.UpdateNextDayValues();
    again.NextDay();
    const EpidemicForecast afterNight = EpidemicForecast::Of(again);
    EXPECT_EQ(afterNight.PatientsOn(7), afterChoice.PatientsOn(7));
    ASSERT_NO_FATAL_FAILURE(ExpectTheNightsToFollow(again, afterNight));
}

// The cases cover phases 1 to 3, rising and falling counts, and fractions carried in both
// directions. With 9 patients one percent is only 9 hundredths, so there the 88 carried decides
// when a whole patient is added.
INSTANTIATE_TEST_SUITE_P(
    Table, ForecastAgainstTheNightsTest,
    ::testing::Values(ChoiceCase{"a quiet start", 1, 50, -4, 0, 0, 0, 0},
                      ChoiceCase{"a small count carrying a fraction", 1, 9, 3, 88, 0, -2, 0},
                      ChoiceCase{"beds built", 2, 400, 6, -35, 250, 0, 0},
                      ChoiceCase{"a measure that bites", 2, 900, 9, 0, 0, -4, 0},
                      ChoiceCase{"lab work", 3, 300, 2, 51, 0, 0, 6},
                      ChoiceCase{"a receding curve", 3, 650, -12, -60, 0, -3, 0}));

struct HorizonCase {
    const char* name;
    std::int32_t vaccine;
    std::int32_t vaccineIncrement;
    std::int32_t maxDays;
    std::int32_t expectedHorizon;
};

std::ostream& operator<<(std::ostream& out, const HorizonCase& c) {
    return out << c.name;
}

class HorizonTest : public EpidemicForecastTest,
                    public ::testing::WithParamInterface<HorizonCase> {};

TEST_P(HorizonTest, IsTheDayTheVaccinePaceReaches100CappedByTheGamesLength) {
    const HorizonCase& c = GetParam();
    const SessionValues values{.vaccineDevelopment = c.vaccine, .patients = 10};
    // Day 20 is today in every case, so an expected horizon of 20 means that no night is left.
    const EpidemicForecast forecast = EpidemicForecast::From(
        20, values, NightlyIncrementSet{.vaccineDevelopment = c.vaccineIncrement}, c.maxDays,
        nullptr);
    EXPECT_EQ(forecast.HorizonDay(), c.expectedHorizon);
}

// The horizon is today plus the nights still needed, rounded up: from 90 at three a night, 10 / 3
// gives 4 nights and day 24. From 10 at one a night it takes 90 nights, which lands on the cap of
// 110. Without a pace the cap alone decides, and a cap already behind today gives today.
INSTANTIATE_TEST_SUITE_P(Table, HorizonTest,
                         ::testing::Values(HorizonCase{"one a night", 90, 1, 110, 30},
                                           HorizonCase{"three a night", 90, 3, 110, 24},
                                           HorizonCase{"done today", 100, 1, 110, 20},
                                           HorizonCase{"past the game's end", 10, 1, 110, 110},
                                           HorizonCase{"no pace", 50, 0, 110, 110},
                                           HorizonCase{"a game past its length", 50, 0, 5, 20}));

TEST_F(EpidemicForecastTest, CrossingDaysCountOnlyBeforeTheHorizonAndWithinTheDaysAsked) {
    // 1000 patients at 10 % against 1500 beds: 1100, 1210, 1331, 1464.1, 1610 on day 25.
    const SessionValues values{
        .vaccineDevelopment = 0, .growthRate = 10, .capacity = 1500, .patients = 1000};
    // The empty increments keep growth at 10 % and the beds at 1500 on every night.
    const EpidemicForecast open = EpidemicForecast::From(20, values, {}, 110, nullptr);
    EXPECT_EQ(open.CrossingDay(), 25);
    EXPECT_TRUE(open.IsOverflowWarningOn());
    // The limit is inclusive: five days from day 20 reach day 25, and four stop at day 24.
    EXPECT_EQ(open.CrossingDayWithin(5), 25);
    EXPECT_EQ(open.CrossingDayWithin(4), std::nullopt);
    EXPECT_EQ(open.PatientsOn(25), 1610);
    EXPECT_EQ(open.BedsOn(25), 1500);
    EXPECT_EQ(open.PatientsOn(19), 1000) << "a day before today reads as today";
    // Days can be read up to EXTRA_DAYS past the horizon, here 110, and the next one throws. The
    // cast marks the result as dropped on purpose.
    EXPECT_THROW(static_cast<void>(open.PatientsOn(110 + EpidemicForecast::EXTRA_DAYS + 1)),
                 std::out_of_range);

    // Vaccine 95 at 1 a night is done on day 25: the game is won before the count.
    const SessionValues nearlyDone{
        .vaccineDevelopment = 95, .growthRate = 10, .capacity = 1500, .patients = 1000};
    const EpidemicForecast won = EpidemicForecast::From(
        20, nearlyDone, NightlyIncrementSet{.vaccineDevelopment = 1}, 110, nullptr);
    EXPECT_EQ(won.HorizonDay(), 25);
    EXPECT_EQ(won.CrossingDay(), std::nullopt);
    EXPECT_FALSE(won.IsOverflowWarningOn());

    // Beds that come each night keep ahead of the count.
    const EpidemicForecast building =
        EpidemicForecast::From(20, values, NightlyIncrementSet{.capacity = 200}, 110, nullptr);
    EXPECT_EQ(building.BedsOn(25), 2500);
    // Asks about ten days only, because growth compounds while the beds rise evenly. On day 30
    // about 2593 patients face 3500 beds, but by day 37 about 5054 would face 4900.
    EXPECT_EQ(building.CrossingDayWithin(10), std::nullopt);
}

}  // namespace
}  // namespace tarnwick
