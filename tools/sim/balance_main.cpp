// tarnwick-sim-balance: plays each row of a balance table (BalanceRow.h) and checks its bounds.
// Exit code 0 when every figure is within its bounds, 1 when one is not or the games cannot be
// played, 2 on a usage error or a table that cannot be read.

#include "BalanceRow.h"
#include "Summary.h"
#include "Workers.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tarnwick::sim;

// The rows' failures, each printed as it is found.
int CheckRows(const std::vector<BalanceRow>& rows, int jobs, const std::string& gameData) {
    int failures = 0;
    for (const BalanceRow& row : rows) {
        RunOptions options;
        options.games = row.games;
        options.strategy = row.plan;
        options.seed = row.seed;
        options.jobs = jobs;
        options.gameData = gameData;
        for (const std::string& failure : BalanceFailures(row, ToJson(PlayInWorkers(options)))) {
            std::fprintf(stderr, "%s\n", failure.c_str());
            ++failures;
        }
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Plays each plan of a balance table and checks the figures against its bounds.",
                 "tarnwick-sim-balance"};
    std::string table;
    std::string gameData;
    int jobs = 2;
    cli.add_option("table", table, "The balance table")->required()->check(CLI::ExistingFile);
    cli.add_option("--jobs", jobs, "Worker processes")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_option("--data", gameData, "The game's data folder (default: the build's own)")
        ->check(CLI::ExistingDirectory);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error) == 0 ? 0 : 2;
    }
    std::vector<BalanceRow> rows;
    try {
        std::ifstream stream(table);
        rows = ReadBalanceTable(stream, table);
        if (!stream.eof()) {
            throw std::invalid_argument("cannot read " + table);
        }
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "tarnwick-sim-balance: %s\n", error.what());
        return 2;
    }
    try {
        return CheckRows(rows, jobs, gameData) == 0 ? 0 : 1;
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "tarnwick-sim-balance: %s\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarnwick-sim-balance: %s\n", error.what());
        return 1;
    }
}
