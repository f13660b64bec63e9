#pragma once

// The balance table: each row plays one plan for a number of games from a seed and bounds some
// of the figures tarnwick-sim --json prints. A row is one line,
//   PLAN GAMES SEED FIELD=MIN..MAX [FIELD=MIN..MAX ...]
// where FIELD names a figure, a dot going into an object or a list (losses.patients,
// wonLengthQuartiles.1); '#' starts a comment and blank lines are skipped.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace tarnwick::sim {

struct BalanceRow {
    struct Bound {
        std::string field;
        double min = 0.0;
        double max = 0.0;
    };

    // Where the row stands in its table, "file:line".
    std::string where;
    std::string plan;
    std::int64_t games = 0;
    std::uint64_t seed = 0;
    std::vector<Bound> bounds;
};

// std::invalid_argument naming the file and line of the first row that is not one (a bad plan
// among them); `name` is the table's file name.
std::vector<BalanceRow> ReadBalanceTable(std::istream& table, const std::string& name);

// One line per bound that `figures` (ToJson of the row's run) breaks; std::invalid_argument when
// a bound names no number among the figures.
std::vector<std::string> BalanceFailures(const BalanceRow& row,
                                         const nlohmann::ordered_json& figures);

}  // namespace tarnwick::sim
