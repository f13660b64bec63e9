/*
 * Tests the history of played games and the figures drawn from it. Sketches become played games
 * that are added one at a time, and GameHistoryFigures::Of then sums up the history. Other tests
 * check that the history is cut to its maximum both when adding and when reading, that long curves
 * are thinned, and that the history survives the save, with older texts giving an empty one.
 */
#include "SaveTestSupport.h"
#include "player/GameHistory.h"
#include "player/GameHistoryFigures.h"
#include "player/JsonGameSerializer.h"
#include "player/LocalPlayer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarnwick::testing {
namespace {

constexpr EGameOutcome W = EGameOutcome::WON;
constexpr EGameOutcome Q = EGameOutcome::QUIT;
constexpr EGameOutcome P = EGameOutcome::LOST_PATIENTS;
constexpr EGameOutcome M = EGameOutcome::LOST_MONEY;

struct GameSketch {
    EGameOutcome outcome;
    std::int32_t days;
    // The default lets a case leave out the choices when only outcome and days matter.
    std::vector<AdvisorChoicesData> choices = {};
};

PlayedGameData Played(const GameSketch& sketch) {
    PlayedGameData game;
    game.outcome = static_cast<std::int32_t>(sketch.outcome);
    game.days = sketch.days;
    game.advisorChoices = sketch.choices;
    return game;
}

AdvisorChoicesData Chose(std::int32_t advisorId, std::int32_t choices) {
    return AdvisorChoicesData(advisorId, choices);
}

TEST(GameHistoryFiguresTest, SumUpTheGamesOfTheHistory) {
    struct Case {
        const char* name;
        std::vector<GameSketch> games;
        std::optional<std::int32_t> bestWonDays;
        std::optional<std::int32_t> medianDays;
        std::int32_t longestWinningStreak;
        std::vector<AdvisorShare> shares;
    };
    // Best days count wins only, while the median takes every game, quits included. An even number
    // of games averages the middle two in whole numbers: 2, 9, 44, 61 gives (9 + 44) / 2 = 26.
    // Shares are parts of all choices made: 2001 has two of three, 66.7 and so 67 %, and 2002 has
    // one, 33 %. Advisor 2001 comes first although the first game lists 2002 before it.
    const std::vector<Case> cases = {
        {"no games", {}, std::nullopt, std::nullopt, 0, {}},
        {"losses and quits only", {{P, 12}, {Q, 3}, {M, 30}}, std::nullopt, 12, 0, {}},
        {"the fewest days of a win, not of any game",
         {{W, 61}, {Q, 2}, {W, 44}, {M, 9}},
         44,
         (9 + 44) / 2,
         1,
         {}},
        {"a streak broken by a quit restarts",
         {{W, 50}, {W, 52}, {Q, 1}, {W, 48}, {W, 47}, {W, 60}, {P, 20}},
         47,
         48,
         3,
         {}},
        {"shares round to the nearest percent over every game",
         {{W, 40, {Chose(2002, 1), Chose(2001, 1)}}, {P, 10, {Chose(2001, 1)}}},
         40,
         25,
         1,
         {{2001, 67}, {2002, 33}}},
    };
    for (const Case& each : cases) {
        GameHistory history;
        for (const GameSketch& sketch : each.games) {
            history.Add(Played(sketch));
        }
        const GameHistoryFigures figures = GameHistoryFigures::Of(history);
        EXPECT_EQ(figures.bestWonDays, each.bestWonDays) << each.name;
        EXPECT_EQ(figures.medianDays, each.medianDays) << each.name;
        EXPECT_EQ(figures.longestWinningStreak, each.longestWinningStreak) << each.name;
        EXPECT_EQ(figures.advisorShares, each.shares) << each.name;
    }
}

TEST(GameHistoryTest, KeepsOnlyTheLastGamesWhenAddingAndWhenReading) {
    GameHistory history;
    GameHistoryData saved;
    // The day count doubles as a serial number, so the ends of the list tell which games were
    // kept. Of 60 games, 11 to 60 remain, which is 50.
    for (std::int32_t days = 1; days <= 60; ++days) {
        history.Add(Played({Q, days}));
        saved.games.push_back(Played({Q, days}));
    }
    // Must hold before front and back are used, as both are undefined on an empty container.
    ASSERT_EQ(history.games.size(), GameHistory::MAX_GAMES);
    EXPECT_EQ(history.games.front().days, 11);
    EXPECT_EQ(history.games.back().days, 60);

    GameHistory read;
    // The saved record still holds all 60 games, so the reading itself has to drop the oldest ten.
    read.ReadSaveData(saved);
    EXPECT_EQ(read.games, history.games);
}

TEST(GameHistoryTest, ThinningKeepsTheEndsOfALongCurveAndLeavesAShortOneAlone) {
    EXPECT_EQ(GameHistory::Thin({5, 6, 7}, 4), (std::vector<std::int32_t>{5, 6, 7}));
    // Nine points thinned to three leave steps of (9 - 1) / (3 - 1) = 4, hence 0, 4 and 8.
    EXPECT_EQ(GameHistory::Thin({0, 1, 2, 3, 4, 5, 6, 7, 8}, 3),
              (std::vector<std::int32_t>{0, 4, 8}));
    std::vector<std::int32_t> long_curve(110);
    for (std::size_t day = 0; day < long_curve.size(); ++day) {
        // Each value equals its index, so the thinned curve shows which days were picked and that
        // they kept their order.
        long_curve[day] = static_cast<std::int32_t>(day);
    }
    const std::vector<std::int32_t> thinned =
        GameHistory::Thin(long_curve, GameHistory::MAX_CURVE_POINTS);
    ASSERT_EQ(thinned.size(), GameHistory::MAX_CURVE_POINTS);
    EXPECT_EQ(thinned.front(), 0);
    EXPECT_EQ(thinned.back(), 109);
    EXPECT_TRUE(std::is_sorted(thinned.begin(), thinned.end()));
}

TEST(GameHistoryTest, AnOldProfileReadsWithNoGamesAndAHistoryRoundTripsThroughTheSave) {
    std::string oldText = FRESH_PROFILE_JSON;
    const std::string newerTail =
        R"(,"gameHistoryData":{"games":[]},"achievementsData":{"earned":[]},"version":8)";
    // Format 6 has neither the history nor the goals, so both records are cut out together with
    // the newer number.
    oldText.replace(oldText.find(newerTail), newerTail.size(), R"(,"version":6)");
    std::optional<LocalPlayerData> old = JsonGameSerializer::Deserialize(oldText);
    ASSERT_TRUE(old.has_value());
    EXPECT_FALSE(old->gameHistoryData.has_value());
    LocalPlayer player;
    // A game held beforehand shows that reading a profile without a history clears the list
    // instead of leaving it.
    player.gameHistory.Add(Played({W, 3}));
    player.ReadSaveData(*old);
    EXPECT_TRUE(player.gameHistory.games.empty()) << "what the profile held before is dropped";

    std::optional<LocalPlayerData> inProgress =
        JsonGameSerializer::Deserialize(JsonGameSerializer::Serialize(GameInProgress()));
    ASSERT_TRUE(inProgress.has_value());
    EXPECT_EQ(inProgress->gameHistoryData, GameInProgress().gameHistoryData);
}

}  // namespace
}  // namespace tarnwick::testing
