/*
 * Tests the achievement rules and the record of earned goals. Short sketches are turned into
 * played games, oldest first, and achievements are read from small XML elements, so a case needs
 * only a rule text and a list of games. The rules are tried one by one through
 * AchievementRules::IsMet, then through Achievements::Earn, which takes a catalog, the games and a
 * date and returns what was newly earned. The last test follows earned goals through the
 * serializer and LocalPlayer, including a save text without such a record.
 */
#include "SaveTestSupport.h"
#include "content/AchievementXmlModel.h"
#include "player/AchievementRules.h"
#include "player/Achievements.h"
#include "player/JsonGameSerializer.h"
#include "player/LocalPlayer.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::testing {
namespace {

// A played game stores its outcome as a number, so the enum values are cast here and the sketches
// can name them directly.
constexpr std::int32_t W = static_cast<std::int32_t>(EGameOutcome::WON);
constexpr std::int32_t Q = static_cast<std::int32_t>(EGameOutcome::QUIT);
constexpr std::int32_t P = static_cast<std::int32_t>(EGameOutcome::LOST_PATIENTS);
constexpr std::int32_t M = static_cast<std::int32_t>(EGameOutcome::LOST_MONEY);
constexpr std::int32_t O = static_cast<std::int32_t>(EGameOutcome::LOST_PUBLIC_OPINION);

// A hand-made ended game: 400 beds, 60 days, 40 % opinion, 150 patients at most, no daily.
struct GameSketch {
    std::int32_t outcome = W;
    // Advisors 2002 and 2003 are left out, and the winWithoutAdvisor cases rely on that. Adding
    // 2002 here would break the case that wins without it.
    std::vector<std::int32_t> heardAdvisors = {2001, 2004};
    std::int32_t days = 60;
    std::int32_t publicOpinion = 40;
    std::int32_t peakPatients = 150;
    std::int32_t dailyDayNumber = PlayedGameData::NOT_DAILY;
};

PlayedGameData Played(const GameSketch& sketch) {
    PlayedGameData game;
    game.outcome = sketch.outcome;
    game.days = sketch.days;
    // With 400 beds, a peak of 200 is exactly 50 % and 201 is just above, which is the limit the
    // winWithPeakPatients cases try.
    game.capacity = 400;
    game.publicOpinion = sketch.publicOpinion;
    game.peakPatients = sketch.peakPatients;
    game.dailyDayNumber = sketch.dailyDayNumber;
    for (std::int32_t advisorId : sketch.heardAdvisors) {
        // An advisor counts as heard by having an entry here. The count of 3 is the same for each,
        // so the cases differ in who is listed, not in how often.
        game.advisorChoices.push_back(AdvisorChoicesData(advisorId, 3));
    }
    return game;
}

// Keeps the order of the sketches, so the last one ends up at the back as the latest game. The
// order matters to the rules: a win followed by a loss does not meet "win".
std::deque<PlayedGameData> Games(const std::vector<GameSketch>& sketches) {
    std::deque<PlayedGameData> games;
    for (const GameSketch& sketch : sketches) {
        games.push_back(Played(sketch));
    }
    return games;
}

// A record read from its element, as the content documents hold it.
std::shared_ptr<AchievementXmlModel> Achievement(const std::string& xml) {
    pugi::xml_document document;
    // ASSERT_TRUE cannot be used in a function that returns a value, so a text that fails to parse
    // marks the test as failed and the function still goes on.
    EXPECT_TRUE(document.load_string(xml.c_str()));
    auto achievement = std::make_shared<AchievementXmlModel>();
    // The document is destroyed on return, so the record must not depend on this node once
    // Initialize is done.
    achievement->Initialize(document.first_child());
    return achievement;
}

// Lost by default, since a daily counts as finished whether won or lost, but not when quit. Day
// numbers one apart are days in a row.
GameSketch Daily(std::int32_t dayNumber, std::int32_t outcome = M) {
    return {.outcome = outcome, .dailyDayNumber = dayNumber};
}

TEST(AchievementRulesTest, EachRuleDecidesOnHandMadeGames) {
    struct Case {
        const char* name;
        std::string rule;
        std::vector<GameSketch> games;
        bool met;
    };
    // The first game has heard four advisors, only the second all five. After a game that heard
    // just 2005, the first one shows that hearAdvisors does not add up advisors over several
    // games.
    const std::vector<GameSketch> allFive = {{.heardAdvisors = {2001, 2002, 2003, 2004}},
                                             {.heardAdvisors = {2001, 2002, 2003, 2004, 2005}}};
    // An empty {} is the plain won game. The limits are inclusive: 40 % opinion and day 50 pass,
    // 39 % and day 51 fail. Streaks need an unbroken run: two wins, a quit and a win give at most
    // two. A free game between dailies does no harm, but 20000 to 20002 followed by 20004 and
    // 20005 gives runs of three and two, short of five.
    const std::vector<Case> cases = {
        {"a win", R"(rule="win")", {{}}, true},
        {"a loss after a win", R"(rule="win")", {{}, {.outcome = P}}, false},
        {"won without the treasurer", R"(rule="winWithoutAdvisor" value="2002")", {{}}, true},
        {"won hearing the treasurer",
         R"(rule="winWithoutAdvisor" value="2002")",
         {{.heardAdvisors = {2002}}},
         false},
        {"lost without the lab",
         R"(rule="winWithoutAdvisor" value="2003")",
         {{.outcome = M}},
         false},
        {"won at exactly 40 %", R"(rule="winWithOpinion" value="40")", {{}}, true},
        {"won at 39 %", R"(rule="winWithOpinion" value="40")", {{.publicOpinion = 39}}, false},
        {"peak at exactly half the beds",
         R"(rule="winWithPeakPatients" value="50")",
         {{.peakPatients = 200}},
         true},
        {"peak one above half the beds",
         R"(rule="winWithPeakPatients" value="50")",
         {{.peakPatients = 201}},
         false},
        {"won on day 50", R"(rule="winWithinDays" value="50")", {{.days = 50}}, true},
        {"won on day 51", R"(rule="winWithinDays" value="50")", {{.days = 51}}, false},
        {"all five heard in the last game, lost",
         R"(rule="hearAdvisors" value="5")",
         {allFive[0], {.outcome = O, .heardAdvisors = allFive[1].heardAdvisors}},
         true},
        {"five heard over two games only",
         R"(rule="hearAdvisors" value="5")",
         {{.heardAdvisors = {2005}}, allFive[0]},
         false},
        {"three wins in a row",
         R"(rule="winStreak" value="3")",
         {{.outcome = P}, {}, {}, {}},
         true},
        {"a quit breaks the run",
         R"(rule="winStreak" value="3")",
         {{}, {}, {.outcome = Q}, {}},
         false},
        {"each cause once",
         R"(rule="loseEachCause")",
         {{.outcome = O}, {}, {.outcome = M}, {.outcome = P}},
         true},
        {"two causes only",
         R"(rule="loseEachCause")",
         {{.outcome = O}, {.outcome = M}, {.outcome = M}},
         false},
        {"ten games, quits counted", R"(rule="playGames" value="10")",
         std::vector<GameSketch>(10, {.outcome = Q}), true},
        {"nine games", R"(rule="playGames" value="10")", std::vector<GameSketch>(9), false},
        {"a daily lost", R"(rule="finishDaily")", {Daily(20000)}, true},
        {"a daily quit", R"(rule="finishDaily")", {Daily(20000, Q)}, false},
        {"five days in a row, a free game between",
         R"(rule="dailyStreak" value="5")",
         {Daily(20000), Daily(20001, W), {}, Daily(20002), Daily(20003), Daily(20004)},
         true},
        {"five dailies with a day missed",
         R"(rule="dailyStreak" value="5")",
         {Daily(20000), Daily(20001), Daily(20002), Daily(20004), Daily(20005)},
         false},
        {"five days in a row, one of them quit",
         R"(rule="dailyStreak" value="5")",
         {Daily(20000), Daily(20001), Daily(20002, Q), Daily(20003), Daily(20004)},
         false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The rule text is spliced in as raw attributes, so its quotes must balance or the element
        // does not parse.
        const auto achievement = Achievement("<achievement id=\"7100\" " + testCase.rule + "/>");
        EXPECT_EQ(AchievementRules::IsMet(*achievement, Games(testCase.games)), testCase.met);
    }
}

TEST(AchievementsTest, AGoalIsEarnedOnceOnTheDayItIsMet) {
    const Achievements::AchievementList catalog = {
        Achievement(R"(<achievement id="7101" rule="win"/>)"),
        Achievement(R"(<achievement id="7102" rule="playGames" value="2"/>)"),
    };
    Achievements achievements;
    // One lost game meets neither goal: it is no win, and playGames asks for two games.
    std::deque<PlayedGameData> games = Games({{.outcome = M}});
    EXPECT_TRUE(achievements.Earn(catalog, games, "2027-01-01").empty());

    // This win is also the second game, so both goals are met at once and come back in catalog
    // order.
    games.push_back(Played({}));
    const Achievements::AchievementList earned = achievements.Earn(catalog, games, "2027-01-02");
    ASSERT_EQ(earned.size(), 2U);
    EXPECT_EQ(earned[0]->id, 7101);
    EXPECT_EQ(earned[1]->id, 7102);

    // Both rules still hold after another win, so the empty result shows that goals already earned
    // are skipped, and they keep their first date.
    games.push_back(Played({}));
    EXPECT_TRUE(achievements.Earn(catalog, games, "2027-01-03").empty()) << "earned once";
    EXPECT_EQ(achievements.earned, (std::vector{EarnedAchievementData(7101, "2027-01-02"),
                                                EarnedAchievementData(7102, "2027-01-02")}));
}

TEST(AchievementsTest, AnOldProfileReadsWithNoneEarnedAndEarnedGoalsRoundTripThroughTheSave) {
    std::string oldText = FRESH_PROFILE_JSON;
    const std::string newerTail = R"(,"achievementsData":{"earned":[]},"version":8)";
    // Dropping the record and lowering the number gives a format 7 text; the final brace stays in
    // place. If the fresh text ever ends differently, find returns npos and replace throws
    // std::out_of_range, so the test cannot pass on an unchanged text.
    oldText.replace(oldText.find(newerTail), newerTail.size(), R"(,"version":7)");
    std::optional<LocalPlayerData> old = JsonGameSerializer::Deserialize(oldText);
    ASSERT_TRUE(old.has_value());
    EXPECT_FALSE(old->achievementsData.has_value());
    LocalPlayer player;
    // Put in first so that the empty list below can only be the work of ReadSaveData.
    player.achievements.earned.push_back(EarnedAchievementData(7001, "2027-01-01"));
    player.ReadSaveData(*old);
    EXPECT_TRUE(player.achievements.earned.empty()) << "what the profile held before is dropped";

    std::optional<LocalPlayerData> inProgress =
        JsonGameSerializer::Deserialize(JsonGameSerializer::Serialize(GameInProgress()));
    ASSERT_TRUE(inProgress.has_value());
    player.ReadSaveData(*inProgress);
    EXPECT_TRUE(player.achievements.IsEarned(7007));
    const std::unique_ptr<GameData> written = player.WriteSaveData();
    // WriteSaveData returns the base type. Casting to a reference throws std::bad_cast for any
    // other record, which fails the test.
    EXPECT_EQ(dynamic_cast<const LocalPlayerData&>(*written).achievementsData,
              GameInProgress().achievementsData);
}

}  // namespace
}  // namespace tarnwick::testing
