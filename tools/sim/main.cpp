// tarnwick-sim: plays many games headless with a bot and prints the balance figures. Exit code 0
// after a run, 1 when the games cannot be played (content that does not load, a failed worker,
// an unwritable histogram or records file), 2 on a usage error (a bad plan among them).

#include "Histogram.h"
#include "Plan.h"
#include "Summary.h"
#include "Workers.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace {

using namespace tarnwick::sim;

// Writes each record as a line of `file`, created afresh.
class RecordsFile {
public:
    // Opens and truncates the file at once, so a path that cannot be written throws before any
    // game is played; the records of an earlier run are gone even if this one then fails.
    explicit RecordsFile(const std::string& file) : file_(file), stream_(file, std::ios::trunc) {
        Check();
    }

    void Write(std::string_view line) {
        stream_ << line << '\n';
        Check();
    }

    // Flushes what the stream still buffers and checks the result. The destructor would close the
    // file too but drop a failure, so a disk that fills on the last lines would pass as a good
    // run.
    void Close() {
        stream_.close();
        Check();
    }

private:
    // A stream's failure state sticks, so an error that shows only when the buffer is flushed is
    // still caught by the next check.
    void Check() const {
        if (!stream_) {
            throw std::runtime_error("cannot write the records to " + file_);
        }
    }

    std::string file_;
    std::ofstream stream_;
};

Summary Play(const RunOptions& options, const std::string& records) {
    if (records.empty()) {
        return PlayInWorkers(options);
    }
    RecordsFile file(records);
    // The sink holds `file` by reference, which is sound because the call ends before `file` does.
    Summary summary = PlayInWorkers(options, [&file](std::string_view line) { file.Write(line); });
    file.Close();
    return summary;
}

int Run(const RunOptions& options, const std::string& histogram, const std::string& records,
        bool json) {
    const auto start = std::chrono::steady_clock::now();
    Summary summary = Play(options, records);
    // The workers' figures do not describe the run itself, so these fields are filled in before
    // the histogram and the output read the summary.
    summary.strategy = options.strategy;
    summary.seed = options.seed;
    // The workers started, not those asked for: 8 jobs for 3 games give 3.
    summary.jobs = EffectiveJobs(options);
    summary.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Saved before anything is printed, so a histogram that fails leaves stdout empty.
    if (!histogram.empty()) {
        SaveHistogram(summary, histogram);
    }
    const std::string output = json ? ToJson(summary).dump(2) + '\n' : ToText(summary);
    std::fputs(output.c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Plays Tarnwick games headless with a bot and reports the balance figures.",
                 "tarnwick-sim"};
    RunOptions options;
    // The defaults are set before the options are added because capture_default_str reads them
    // then for the help text.
    options.seed = 1;
    // hardware_concurrency returns 0 when the count is unknown, which becomes 1 here.
    options.jobs = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    std::string histogram;
    std::string records;
    std::string gameData;
    bool json = false;
    bool serializeSaves = false;
    cli.add_option("--games", options.games, "Games to play")
        ->required()
        ->check(CLI::PositiveNumber);
    cli.add_option("--strategy", options.strategy,
                   "The bot's plan: ADVISOR/OPTION[/ignore=ID], or random or heuristic alone")
        ->required()
        ->check(CLI::Validator(
            [](const std::string& plan) {
                // A validator accepts with an empty string and refuses with a message, so
                // ParsePlan's exception becomes a usage error and its result is dropped.
                try {
                    ParsePlan(plan);
                    return std::string();
                } catch (const std::invalid_argument& error) {
                    return std::string(error.what());
                }
            },
            "PLAN"));
    cli.add_option("--seed", options.seed, "Seed of the run; each game's seed derives from it")
        ->capture_default_str();
    cli.add_option("--jobs", options.jobs, "Worker processes (default: all cores)")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_option("--histogram", histogram, "Write a PNG histogram of game lengths per outcome");
    cli.add_option("--records", records,
                   "Write each game as one JSON line: its outcome and its day-by-day trace");
    cli.add_flag("--json", json, "Print the figures as one JSON object");
    cli.add_option("--data", gameData, "The game's data folder (default: the build's own)")
        ->check(CLI::ExistingDirectory);
    cli.add_flag("--serialize-saves", serializeSaves,
                 "Serialize the profile at every save point, as the game does (kept in memory)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Prints the help or the error. --help yields 0; CLI11's various error codes all become 2.
        return cli.exit(error) == 0 ? 0 : 2;
    }
    options.gameData = gameData;
    options.profileSaves = serializeSaves ? ProfileSaves::Serialized : ProfileSaves::Skipped;
    try {
        return Run(options, histogram, records, json);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarnwick-sim: %s\n", error.what());
        return 1;
    }
}
