// The simulator as its users run it: the executable, its exit codes and its JSON figures.

#include "Summary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Result {
    int exitCode = -1;
    std::string output;
};

Result RunSimulator(const std::string& arguments) {
    const std::string command = std::string(TARNWICK_SIM) + " " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {};
    }
    Result result;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), got);
    }
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

nlohmann::json RunJson(const std::string& arguments) {
    const Result result = RunSimulator(arguments + " --json");
    EXPECT_EQ(result.exitCode, 0) << arguments;
    return nlohmann::json::parse(result.output);
}

// Everything but the figures that describe the run rather than its games.
nlohmann::json GameFigures(nlohmann::json figures) {
    figures.erase("seconds");
    figures.erase("jobs");
    return figures;
}

TEST(Simulator, TheSameSeedGivesTheSameGamesWhateverTheWorkers) {
    for (const char* strategy : {"random", "heuristic"}) {
        const std::string run = std::string("--games 12 --seed 9 --strategy ") + strategy;
        EXPECT_EQ(GameFigures(RunJson(run + " --jobs 1")), GameFigures(RunJson(run + " --jobs 3")))
            << strategy;
    }
}

TEST(Simulator, SerializingTheSavesPlaysTheSameGames) {
    const std::string run = "--games 12 --seed 5 --jobs 2 --strategy heuristic";
    EXPECT_EQ(GameFigures(RunJson(run)), GameFigures(RunJson(run + " --serialize-saves")));
}

TEST(Simulator, AnotherSeedPlaysOtherGames) {
    const std::string run = "--games 12 --strategy random --jobs 2 --seed ";
    EXPECT_NE(GameFigures(RunJson(run + "1")), GameFigures(RunJson(run + "2")));
}

TEST(Simulator, TheFiguresAddUp) {
    const nlohmann::json figures = RunJson("--games 20 --strategy random --seed 4 --jobs 2");
    const nlohmann::json& losses = figures.at("losses");
    EXPECT_EQ(figures.at("games").get<int>(), 20);
    EXPECT_EQ(figures.at("wins").get<int>() + losses.at("patients").get<int>() +
                  losses.at("money").get<int>() + losses.at("publicOpinion").get<int>(),
              20);
    EXPECT_TRUE(figures.contains("wonLengthQuartiles"));
    EXPECT_GE(figures.at("noSuggestionErrors").get<int>(), 0);
    EXPECT_GE(figures.at("seconds").get<double>(), 0.0);
    // Every game starts in the first ordinary phase, none in the tutorial.
    EXPECT_EQ(figures.at("phaseReach").at("1").get<int>(), 20);
    EXPECT_FALSE(figures.at("phaseReach").contains("0"));
}

TEST(Simulator, TheHeuristicWinsMoreThanChance) {
    const std::string run = "--games 40 --seed 3 --jobs 4 --strategy ";
    EXPECT_GT(RunJson(run + "heuristic").at("wins").get<int>(),
              RunJson(run + "random").at("wins").get<int>());
}

TEST(Simulator, BadOptionsAreUsageErrors) {
    for (const char* arguments :
         {"--games 5", "--strategy random", "--games 5 --strategy clever",
          "--games 0 --strategy random", "--games 5 --strategy random --jobs 0",
          "--games five --strategy random", "--games 5 --strategy random --turbo",
          "--games 5 --strategy random --data /nonexistent/tarnwick"}) {
        EXPECT_EQ(RunSimulator(arguments).exitCode, 2) << arguments;
    }
}

TEST(Simulator, ContentThatDoesNotLoadIsAFailure) {
    EXPECT_EQ(RunSimulator("--games 2 --strategy random --jobs 1 --data /tmp").exitCode, 1);
}

tarnwick::sim::GameRecord Game(tarnwick::sim::Outcome outcome, std::int32_t length,
                               std::vector<std::int32_t> phases,
                               std::map<std::int32_t, int> suggestions,
                               std::vector<std::string> noSuggestion = {}) {
    tarnwick::sim::GameRecord record;
    record.outcome = outcome;
    record.length = length;
    record.phasesReached = std::move(phases);
    record.suggestionsSeen = std::move(suggestions);
    record.storiesStarted = {{3001, 1}};
    record.noSuggestionDraws = std::move(noSuggestion);
    return record;
}

TEST(Summary, SharesFoldedApartAndSentAsJsonAddUpToTheWholeRun) {
    using tarnwick::sim::Outcome;
    const std::vector<tarnwick::sim::GameRecord> games = {
        Game(Outcome::Won, 40, {1, 2}, {{4001, 3}, {4002, 1}}),
        Game(Outcome::LostPatients, 12, {1}, {{4001, 2}}, {"advisor 2001 in phase 1"}),
        Game(Outcome::Won, 40, {1, 2, 3}, {{4003, 1}}),
        Game(Outcome::LostMoney, 130, {1, 2}, {{4002, 4}}, {"advisor 2001 in phase 1"}),
        Game(Outcome::Won, 55, {1, 2}, {{4001, 1}}, {"advisor 2002 in phase 2"}),
    };
    tarnwick::sim::Summary whole;
    std::array<tarnwick::sim::Summary, 2> shares;
    for (std::size_t index = 0; index < games.size(); ++index) {
        whole.Add(games[index]);
        shares[index % 2].Add(games[index]);
    }
    tarnwick::sim::Summary folded;
    for (const auto& share : shares) {
        folded.Merge(tarnwick::sim::GameFiguresFromJson(
            nlohmann::json::parse(tarnwick::sim::GameFiguresToJson(share).dump())));
    }

    EXPECT_EQ(tarnwick::sim::ToJson(folded), tarnwick::sim::ToJson(whole));
    EXPECT_EQ(tarnwick::sim::ToText(folded), tarnwick::sim::ToText(whole));
    EXPECT_EQ(whole.GamesReaching(tarnwick::sim::LONG_GAME_DAY), 1);
    EXPECT_EQ(whole.noSuggestionDraws.at("advisor 2001 in phase 1"), 2);
    EXPECT_THROW(tarnwick::sim::GameFiguresFromJson(nlohmann::json{{"games", 2}}),
                 std::runtime_error);
}

TEST(Quartiles, InterpolateBetweenRanksOfTheGamesCountedPerLength) {
    struct Case {
        std::vector<std::int32_t> lengths;
        tarnwick::sim::Quartiles expected;
    };
    for (const Case& c : {Case{{7}, {7, 7, 7}}, Case{{4, 1, 3, 2}, {1.75, 2.5, 3.25}},
                          Case{{10, 20, 30, 40, 50}, {20, 30, 40}}, Case{{9, 5, 5, 5}, {5, 5, 6}},
                          Case{{3, 8, 3, 8, 8}, {3, 8, 8}}}) {
        tarnwick::sim::LengthCounts counts;
        for (const std::int32_t length : c.lengths) {
            ++counts[length];
        }
        const auto quartiles = tarnwick::sim::QuartilesOf(counts);
        ASSERT_TRUE(quartiles.has_value());
        EXPECT_DOUBLE_EQ(quartiles->lower, c.expected.lower);
        EXPECT_DOUBLE_EQ(quartiles->median, c.expected.median);
        EXPECT_DOUBLE_EQ(quartiles->upper, c.expected.upper);
    }
    EXPECT_FALSE(tarnwick::sim::QuartilesOf(tarnwick::sim::LengthCounts{}).has_value());
}

}  // namespace
