// The simulator as its users run it: the executable, its exit codes and its JSON figures.

#include "Summary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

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

TEST(Quartiles, InterpolateBetweenRanks) {
    struct Case {
        std::vector<std::int32_t> values;
        tarnwick::sim::Quartiles expected;
    };
    for (const Case& c : {Case{{7}, {7, 7, 7}}, Case{{4, 1, 3, 2}, {1.75, 2.5, 3.25}},
                          Case{{10, 20, 30, 40, 50}, {20, 30, 40}}}) {
        const auto quartiles = tarnwick::sim::QuartilesOf(c.values);
        ASSERT_TRUE(quartiles.has_value());
        EXPECT_DOUBLE_EQ(quartiles->lower, c.expected.lower);
        EXPECT_DOUBLE_EQ(quartiles->median, c.expected.median);
        EXPECT_DOUBLE_EQ(quartiles->upper, c.expected.upper);
    }
    EXPECT_FALSE(tarnwick::sim::QuartilesOf({}).has_value());
}

}  // namespace
