// The simulator as its users run it: the executable, its exit codes and its JSON figures.

#include "BalanceRow.h"
#include "Summary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Tests the simulator from the outside in. RunSimulator starts the executable through a shell and
// keeps its exit code and output, and RunJson parses that output for tests that compare runs. The
// later tests skip the process: they build game records by hand, fold them into summaries, and
// check balance tables and quartiles directly. Split summaries are sent through JSON text before
// they are merged, and the outcome is compared with one summary that saw each game itself.
struct Result {
    // -1 stands for a run without an exit code: the pipe could not be opened, or the command ended
    // in some way other than exiting.
    int exitCode = -1;
    std::string output;
};

// The simulator's exit code and its standard output (its errors too when `withErrors`).
Result RunSimulator(const std::string& arguments, bool withErrors = false) {
    // The arguments go to the shell as one string, so a caller can write several options at once.
    // Errors are dropped by default, which keeps them out of the JSON that RunJson parses.
    const std::string command =
        std::string(TARNWICK_SIM) + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {};
    }
    Result result;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    // The pipe is read to its end before it is closed, so the simulator can write more than a pipe
    // holds without being cut off. The buffer has no terminator, hence the append by count.
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), got);
    }
    const int status = ::pclose(pipe);
    // pclose returns a wait status rather than the exit code, so the code has to be taken out
    // before it can be compared with 1 or 2.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

nlohmann::json RunJson(const std::string& arguments) {
    const Result result = RunSimulator(arguments + " --json");
    // A wrong exit code is noted but does not stop the helper. If the output is not JSON either,
    // parse throws and ends the calling test.
    EXPECT_EQ(result.exitCode, 0) << arguments;
    return nlohmann::json::parse(result.output);
}

// Everything but the figures that describe the run rather than its games.
nlohmann::json GameFigures(nlohmann::json figures) {
    // The argument is a copy, so the caller's figures stay whole. Time differs from run to run and
    // jobs is what the tests vary on purpose; leaving either in would make equal games compare as
    // different.
    figures.erase("seconds");
    figures.erase("jobs");
    return figures;
}

TEST(Simulator, TheSameSeedGivesTheSameGamesWhateverTheWorkers) {
    for (const char* strategy : {"random", "heuristic"}) {
        const std::string run = std::string("--games 12 --seed 9 --strategy ") + strategy;
        // One worker against three: a game whose random numbers depended on its worker, or on the
        // games played before it there, would change the figures.
        EXPECT_EQ(GameFigures(RunJson(run + " --jobs 1")), GameFigures(RunJson(run + " --jobs 3")))
            << strategy;
    }
}

TEST(Simulator, SerializingTheSavesPlaysTheSameGames) {
    const std::string run = "--games 12 --seed 5 --jobs 2 --strategy heuristic";
    // The run with serialized saves has to match the plain one figure for figure, so the option
    // may change how a save is handled but not how a game goes.
    EXPECT_EQ(GameFigures(RunJson(run)), GameFigures(RunJson(run + " --serialize-saves")));
}

TEST(Simulator, AnotherSeedPlaysOtherGames) {
    const std::string run = "--games 12 --strategy random --jobs 2 --seed ";
    // The counterpart of the same-seed test, which a simulator that ignored its seed would also
    // pass.
    EXPECT_NE(GameFigures(RunJson(run + "1")), GameFigures(RunJson(run + "2")));
}

TEST(Simulator, TheFiguresAddUp) {
    const nlohmann::json figures = RunJson("--games 20 --strategy random --seed 4 --jobs 2");
    const nlohmann::json& losses = figures.at("losses");
    EXPECT_EQ(figures.at("games").get<int>(), 20);
    // Wins and the three kinds of loss must make up the 20 games, so a game counted twice or under
    // no outcome breaks the sum.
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
    // Both strategies play 40 games from the same fixed seed, so the comparison does not hang on
    // the luck of a particular run. Equal wins are not enough.
    EXPECT_GT(RunJson(run + "heuristic").at("wins").get<int>(),
              RunJson(run + "random").at("wins").get<int>());
}

TEST(Simulator, BadOptionsAreUsageErrors) {
    for (const char* arguments :
         {"--games 5", "--strategy random", "--games 5 --strategy clever",
          "--games 0 --strategy random", "--games 5 --strategy random --jobs 0",
          "--games five --strategy random", "--games 5 --strategy random --turbo",
          "--games 5 --strategy random --data /nonexistent/tarnwick"}) {
        // 2 is the code for a command line that cannot be used: a missing or unknown option, a bad
        // number or strategy, or a data folder that does not exist. Failures that come after
        // usable options exit with 1, as the tests further down expect.
        EXPECT_EQ(RunSimulator(arguments).exitCode, 2) << arguments;
    }
}

TEST(Simulator, ABadPlanIsAUsageErrorThatSaysWhatIsWrong) {
    struct Case {
        const char* plan;
        const char* named;
    };
    for (const Case& c : {Case{"forecast", "is not a plan"},
                          Case{"heuristic/clever", "unknown option rule \"clever\""},
                          Case{"prefer=2009/first", "\"2009\" is not an advisor id"},
                          Case{"heuristic/heuristic/ignore=2001/x", "is not a plan"}}) {
        // This test needs the error text, so it asks for the error stream along with the output.
        const Result result =
            RunSimulator(std::string("--games 2 --strategy ") + c.plan, /*withErrors=*/true);
        EXPECT_EQ(result.exitCode, 2) << c.plan;
        EXPECT_NE(result.output.find(c.named), std::string::npos) << result.output;
    }
}

// The records file of a run, one JSON object per line, by game index.
std::map<int, nlohmann::json> ReadRecords(const std::string& file) {
    std::map<int, nlohmann::json> records;
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        const nlohmann::json record = nlohmann::json::parse(line);
        // emplace reports false when the game is already there, so a game written twice fails. The
        // map sorts by game index, which makes the order of the lines in the file irrelevant.
        EXPECT_TRUE(records.emplace(record.at("game").get<int>(), record).second) << line;
    }
    return records;
}

TEST(Simulator, RecordsHoldEveryGameDayByDayWhateverTheWorkers) {
    // Named by the process: test runs of other checkouts share the temporary folder.
    const std::string file =
        ::testing::TempDir() + "tarnwick-sim-records-" + std::to_string(getpid()) + ".jsonl";
    const std::string run =
        "--games 9 --seed 4 --strategy heuristic/heuristic/ignore=2005 --records " + file;
    const nlohmann::json figures = RunJson(run + " --jobs 3");
    const std::map<int, nlohmann::json> records = ReadRecords(file);
    ASSERT_EQ(records.size(), 9U);
    int wins = 0;
    for (const auto& [game, record] : records) {
        const nlohmann::json& days = record.at("days");
        const int length = record.at("length").get<int>();
        // This has to stop the test: the loop below indexes the days by the recorded length, and a
        // mismatch would run past the end or leave days unchecked.
        ASSERT_EQ(days.size(), static_cast<std::size_t>(length)) << game;
        wins += record.at("outcome") == "won" ? 1 : 0;
        for (int index = 0; index < length; ++index) {
            const nlohmann::json& day = days.at(static_cast<std::size_t>(index));
            EXPECT_EQ(day.at("day").get<int>(), index + 1);
            for (const char* value :
                 {"money", "opinion", "capacity", "growth", "patients", "vaccine", "phase"}) {
                EXPECT_TRUE(day.at(value).is_number_integer()) << value;
            }
            EXPECT_TRUE(day.at("warning").is_boolean());
            // The last day is the one the game ended on, so it has no advisor, and its suggestion
            // and option are not checked. Each earlier day must have an advisor.
            const bool last = index + 1 == length;
            EXPECT_EQ(day.at("advisor").is_null(), last);
            // The plan ignores 2005, so this shows that the plan reached the games. A null on the
            // last day also passes.
            EXPECT_NE(day.at("advisor"), 2005);
            if (!last) {
                EXPECT_TRUE(day.at("suggestion").is_number_integer());
                EXPECT_TRUE(day.at("option") == 0 || day.at("option") == 1);
            }
        }
    }
    // Ties the records to the printed figures: wins counted from the lines must equal the wins in
    // the summary.
    EXPECT_EQ(wins, figures.at("wins").get<int>());
    // Writes the same file again with one worker, and only the records matter this time. If the
    // second run added to the file instead of replacing it, ReadRecords would meet each game twice
    // and fail.
    RunJson(run + " --jobs 1");
    EXPECT_EQ(ReadRecords(file), records);
    std::remove(file.c_str());
}

TEST(Simulator, AnUnwritableRecordsFileIsAFailure) {
    // The options themselves are well formed, so this exits with 1 and not with the usage code 2.
    EXPECT_EQ(
        RunSimulator("--games 2 --strategy random --records /nonexistent/records.jsonl").exitCode,
        1);
}

TEST(Simulator, ContentThatDoesNotLoadIsAFailure) {
    // The folder exists, which gets past the check on the options; the failure comes from loading
    // content out of it.
    EXPECT_EQ(RunSimulator("--games 2 --strategy random --jobs 1 --data /tmp").exitCode, 1);
}

// Builds a finished game from its totals, without a day-by-day trace. Each one starts story 3001
// once, so the story figures are not empty.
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
        // Games 0, 2 and 4 go to one share and 1 and 3 to the other, as if two workers had played
        // them in turn.
        shares[index % 2].Add(games[index]);
    }
    tarnwick::sim::Summary folded;
    for (const auto& share : shares) {
        // Going through text and back, and not just through a JSON object, shows that a share
        // survives being sent as characters. A figure missing from the JSON would be missing from
        // the merged total as well.
        folded.Merge(tarnwick::sim::GameFiguresFromJson(
            nlohmann::json::parse(tarnwick::sim::GameFiguresToJson(share).dump())));
    }

    EXPECT_EQ(tarnwick::sim::ToJson(folded), tarnwick::sim::ToJson(whole));
    EXPECT_EQ(tarnwick::sim::ToText(folded), tarnwick::sim::ToText(whole));
    // The lengths are 40, 12, 40, 130 and 55, so only the game of 130 days counts as long.
    EXPECT_EQ(whole.GamesReaching(tarnwick::sim::LONG_GAME_DAY), 1);
    EXPECT_EQ(whole.noSuggestionDraws.at("advisor 2001 in phase 1"), 2);
    // An object that lacks most of its figures is refused; reading the gaps as zeros would spoil a
    // total without a sign.
    EXPECT_THROW(tarnwick::sim::GameFiguresFromJson(nlohmann::json{{"games", 2}}),
                 std::runtime_error);
}

// A game day by day: each day's patients over beds of 100 beds, warning and suggestion; the last
// day is the one the game ended on.
struct Day {
    std::int32_t patients = 0;
    bool warning = false;
    // Empty on a day without a suggestion, such as the last day of a game.
    std::optional<std::int32_t> suggestion;
    std::int32_t phase = 1;
};

// Builds a record from its days and derives the length and the suggestion counts from them, so the
// totals cannot disagree with the trace.
tarnwick::sim::GameRecord Traced(tarnwick::sim::Outcome outcome, const std::vector<Day>& days,
                                 std::map<std::int32_t, int> stories = {}) {
    tarnwick::sim::GameRecord record;
    record.outcome = outcome;
    record.length = static_cast<std::int32_t>(days.size());
    record.storiesStarted = std::move(stories);
    for (const Day& day : days) {
        tarnwick::sim::DayTrace& trace = record.days.emplace_back();
        // The new entry is already in the list when the size is read, so days count from 1.
        trace.day = static_cast<std::int32_t>(record.days.size());
        trace.patients = day.patients;
        trace.capacity = 100;
        trace.warning = day.warning;
        trace.suggestionId = day.suggestion;
        trace.phaseId = day.phase;
        if (day.suggestion) {
            ++record.suggestionsSeen[*day.suggestion];
        }
    }
    return record;
}

TEST(Summary, DayFiguresComeFromEachGamesTrace) {
    using tarnwick::sim::Outcome;
    const std::vector<tarnwick::sim::GameRecord> games = {
        // Won; peak 0.8; phases 1 and 2 two days each; 4001 comes up twice.
        Traced(Outcome::Won,
               {{50, false, 4001}, {80, true, 4002}, {60, false, 4001, 2}, {70, false, {}, 2}},
               {{3001, 1}}),
        // Warned on each of the three days before the loss (not on the first).
        Traced(Outcome::LostPatients,
               {{50, false, 4003},
                {90, true, 4003},
                {95, true, 4003},
                {99, true, 4004},
                {120, true, {}}},
               {{3001, 1}, {3002, 1}}),
        // The warning was off the day before the last: not warned.
        Traced(Outcome::LostPatients,
               {{70, true, 4001}, {90, true, 4002}, {99, false, 4002}, {150, true, {}}}),
        // Won; peak 0.4; a lost game's peak does not count.
        Traced(Outcome::Won, {{30, false, 4004}, {40, false, {}}}),
        Traced(Outcome::LostMoney, {{10, false, 4001}, {20, false, {}}}),
    };
    tarnwick::sim::Summary whole;
    std::array<tarnwick::sim::Summary, 2> shares;
    for (std::size_t index = 0; index < games.size(); ++index) {
        whole.Add(games[index]);
        shares[index % 2].Add(games[index]);
    }
    // The content's ids, as each worker lists them: a suggestion and a story no game saw.
    whole.contentSuggestions = {4001, 4999};
    whole.contentStories = {3001, 3002, 3003};
    shares[0].contentSuggestions = {4999};
    shares[1].contentSuggestions = whole.contentSuggestions;
    shares[1].contentStories = whole.contentStories;
    tarnwick::sim::Summary folded;
    for (const auto& share : shares) {
        folded.Merge(tarnwick::sim::GameFiguresFromJson(
            nlohmann::json::parse(tarnwick::sim::GameFiguresToJson(share).dump())));
    }
    const nlohmann::ordered_json figures = tarnwick::sim::ToJson(whole);
    EXPECT_EQ(tarnwick::sim::ToJson(folded), figures);

    // The five games have 4, 5, 4, 2 and 2 days, 17 in all. The warning is on for 1 day in the
    // first, 4 in the second and 3 in the third.
    EXPECT_DOUBLE_EQ(figures.at("warningDayShare").get<double>(), 8.0 / 17.0);
    // Two games were lost to patients, and only the first of them had the warning on for the three
    // days before the end. The loss by money is not part of the share.
    EXPECT_DOUBLE_EQ(figures.at("warnedPatientLossShare").get<double>(), 0.5);
    // The mean of the two won games' peaks, 0.8 and 0.4.
    EXPECT_DOUBLE_EQ(figures.at("wonPeakPatientsOverBeds").get<double>(), 0.6);
    // 4001 again in game one, 4003 twice in game two, 4002 again in game three.
    EXPECT_DOUBLE_EQ(figures.at("repeatedSuggestionDayShare").get<double>(), 4.0 / 12.0);
    // Shares count games, not days: 4001 comes up in games one, three and five, so its share is 3
    // of 5 even though game one saw it twice. 4999 is listed by the content and seen by no game,
    // so it shows as 0 and is not left out.
    EXPECT_EQ(figures.at("suggestionSeenShare"),
              (nlohmann::ordered_json{
                  {"4001", 0.6}, {"4002", 0.4}, {"4003", 0.2}, {"4004", 0.4}, {"4999", 0.0}}));
    EXPECT_EQ(figures.at("storySeenShare"),
              (nlohmann::ordered_json{{"3001", 0.4}, {"3002", 0.2}, {"3003", 0.0}}));
    // Phase 1 lasted 2, 5, 4, 2 and 2 days. Sorted, that is 2, 2, 2, 4, 5, and the quartiles fall
    // on the second, third and fourth values. Only the first game reached phase 2, so its single
    // length is all three quartiles.
    EXPECT_EQ(figures.at("phaseLengthQuartiles"),
              (nlohmann::ordered_json{{"1", {2.0, 2.0, 4.0}}, {"2", {2.0, 2.0, 2.0}}}));
    const std::string text = tarnwick::sim::ToText(whole);
    for (const char* shown :
         {"overflow warning on: 47.1% of days", "50.0% of the losses",
          "patients over beds, won games: 0.600", "before that game: 33.3%", "4001:0.600",
          "4999:0.000", "3002:0.200", "1: 2 / 2 / 4, 2: 2 / 2 / 2"}) {
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
    }
}

TEST(BalanceTable, RowsBoundTheFiguresTheyName) {
    std::istringstream table(
        "# plan games seed bounds\n"
        "\n"
        "heuristic 2000 1 winRate=0.5..0.8 losses.money=0..10  # a comment\n"
        "forecast/forecast 500 7 wonLengthQuartiles.1=40..60\n");
    const auto rows = tarnwick::sim::ReadBalanceTable(table, "balance.table");
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].where, "balance.table:3");
    EXPECT_EQ(rows[1].plan, "forecast/forecast");
    EXPECT_EQ(rows[1].games, 500);
    EXPECT_EQ(rows[1].seed, 7U);

    // Dots lead into the figures: losses.money is a member of an object, and wonLengthQuartiles.1
    // is the second element of an array. Win rate 0.85 is above 0.8 while 4 money losses are
    // within 0..10, so the first row fails once. The second fails because 61 is above 60.
    const nlohmann::ordered_json figures = {
        {"winRate", 0.85}, {"losses", {{"money", 4}}}, {"wonLengthQuartiles", {38, 61, 70}}};
    const auto heuristic = tarnwick::sim::BalanceFailures(rows[0], figures);
    ASSERT_EQ(heuristic.size(), 1U);
    EXPECT_EQ(heuristic[0], "balance.table:3: heuristic: winRate is 0.85, outside 0.5..0.8");
    EXPECT_EQ(tarnwick::sim::BalanceFailures(rows[1], figures).size(), 1U);

    std::istringstream unknown("heuristic 10 1 losses.dragons=0..1\n");
    // A bound on a figure the run does not have throws, so a misspelt name cannot pass for a bound
    // that was kept.
    EXPECT_THROW(tarnwick::sim::BalanceFailures(tarnwick::sim::ReadBalanceTable(unknown, "t").at(0),
                                                figures),
                 std::invalid_argument);
}

TEST(BalanceTable, ARowThatIsNotOneIsRefusedWithItsLine) {
    // Besides missing fields, unknown plans and bad numbers, this covers bounds in the wrong
    // order, as in 0.8..0.5, and a bound without a name or without a range.
    for (const char* row : {"heuristic 2000 1", "heuristic 2000", "clever 2000 1 winRate=0..1",
                            "heuristic 0 1 winRate=0..1", "heuristic many 1 winRate=0..1",
                            "heuristic 2000 1 winRate=0.8..0.5", "heuristic 2000 1 winRate=0..x",
                            "heuristic 2000 1 winRate", "heuristic 2000 1 =0..1"}) {
        std::istringstream table(std::string("# header\n") + row + "\n");
        try {
            tarnwick::sim::ReadBalanceTable(table, "t");
            ADD_FAILURE() << row << " was taken for a row";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()).rfind("t:2: ", 0), 0U) << error.what();
        }
    }
}

TEST(Quartiles, InterpolateBetweenRanksOfTheGamesCountedPerLength) {
    struct Case {
        std::vector<std::int32_t> lengths;
        tarnwick::sim::Quartiles expected;
    };
    // A quartile sits at a fraction of the last rank. For 1, 2, 3, 4 the lower one is at rank 0.25
    // * 3 = 0.75, which lies between 1 and 2 and gives 1.75. For 5, 5, 5, 9 the upper one is at
    // rank 2.25, so it is 5 + 0.25 * 4 = 6.
    for (const Case& c : {Case{{7}, {7, 7, 7}}, Case{{4, 1, 3, 2}, {1.75, 2.5, 3.25}},
                          Case{{10, 20, 30, 40, 50}, {20, 30, 40}}, Case{{9, 5, 5, 5}, {5, 5, 6}},
                          Case{{3, 8, 3, 8, 8}, {3, 8, 8}}}) {
        tarnwick::sim::LengthCounts counts;
        for (const std::int32_t length : c.lengths) {
            // Lengths are counted and not listed, so the order in a row does not matter, while
            // repeats must still weigh as separate games.
            ++counts[length];
        }
        const auto quartiles = tarnwick::sim::QuartilesOf(counts);
        // Stops the test before the values are read, since an empty result has none.
        ASSERT_TRUE(quartiles.has_value());
        EXPECT_DOUBLE_EQ(quartiles->lower, c.expected.lower);
        EXPECT_DOUBLE_EQ(quartiles->median, c.expected.median);
        EXPECT_DOUBLE_EQ(quartiles->upper, c.expected.upper);
    }
    // Without any games there is no quartile, and the result is empty instead of three zeros.
    EXPECT_FALSE(tarnwick::sim::QuartilesOf(tarnwick::sim::LengthCounts{}).has_value());
}

}  // namespace
