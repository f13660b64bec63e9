/*
 * Turns the lines of a balance table into bounds and holds a run's figures against them.
 * ReadBalanceTable hands each line that has content to RowOf, whose errors do not know their
 * position, so it catches them and adds file and line. BalanceFailures treats two cases
 * differently: a figure out of bounds becomes a returned line, while a field that leads to no
 * number throws.
 */
#include "BalanceRow.h"

#include "Plan.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>
#include <stdexcept>

namespace tarnwick::sim {
namespace {

// The whole text has to be the number: for "12x" from_chars stops at the x and the text is
// refused. A leading plus sign or a value too large for the type is refused too.
template <typename Number>
Number NumberOf(const std::string& text, const std::string& what) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument(fmt::format("{} \"{}\" is not a number", what, text));
    }
    return value;
}

BalanceRow::Bound BoundOf(const std::string& text) {
    const std::size_t equals = text.find('=');
    // Searched from the equals sign on, so dots in the field's name do not count. In
    // "losses.patients=0.1..0.4" the equals sign is at 15 and the dots at 19, which gives "0.1"
    // and "0.4".
    const std::size_t dots = text.find("..", equals == std::string::npos ? 0 : equals);
    if (equals == std::string::npos || equals == 0 || dots == std::string::npos) {
        throw std::invalid_argument(fmt::format("\"{}\" is not FIELD=MIN..MAX", text));
    }
    BalanceRow::Bound bound;
    bound.field = text.substr(0, equals);
    bound.min = NumberOf<double>(text.substr(equals + 1, dots - equals - 1), "the least");
    bound.max = NumberOf<double>(text.substr(dots + 2), "the most");
    // Equal ends are allowed and demand one exact value.
    if (bound.min > bound.max) {
        throw std::invalid_argument(fmt::format("\"{}\" has its least above its most", text));
    }
    return bound;
}

BalanceRow RowOf(const std::string& line) {
    std::istringstream words(line);
    std::string games;
    std::string seed;
    BalanceRow row;
    if (!(words >> row.plan >> games >> seed)) {
        throw std::invalid_argument("a row is PLAN GAMES SEED FIELD=MIN..MAX ...");
    }
    // Called only so that a bad plan throws here, while the row's line is still known; the result
    // is not kept.
    ParsePlan(row.plan);
    row.games = NumberOf<std::int64_t>(games, "the games");
    if (row.games < 1) {
        throw std::invalid_argument("a row plays at least one game");
    }
    row.seed = NumberOf<std::uint64_t>(seed, "the seed");
    for (std::string bound; words >> bound;) {
        row.bounds.push_back(BoundOf(bound));
    }
    if (row.bounds.empty()) {
        throw std::invalid_argument("a row bounds at least one figure");
    }
    return row;
}

// The number `field` names among `figures`; none when it names nothing or no number.
const nlohmann::ordered_json* FigureAt(const nlohmann::ordered_json& figures,
                                       const std::string& field) {
    const nlohmann::ordered_json* at = &figures;
    std::istringstream steps(field);
    // Each step goes one level down: "wonLengthQuartiles.1" takes the object's member, then the
    // list's second entry. The digit test comes before stoul, which would throw on a word.
    for (std::string step; std::getline(steps, step, '.');) {
        if (at->is_object() && at->contains(step)) {
            at = &(*at)[step];
        } else if (at->is_array() && !step.empty() &&
                   step.find_first_not_of("0123456789") == std::string::npos &&
                   std::stoul(step) < at->size()) {
            at = &(*at)[std::stoul(step)];
        } else {
            return nullptr;
        }
    }
    return at->is_number() ? at : nullptr;
}

}  // namespace

std::vector<BalanceRow> ReadBalanceTable(std::istream& table, const std::string& name) {
    std::vector<BalanceRow> rows;
    int number = 0;
    for (std::string line; std::getline(table, line);) {
        // Counts skipped lines too, so the number matches the file.
        ++number;
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        const std::string where = fmt::format("{}:{}", name, number);
        try {
            rows.push_back(RowOf(line));
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(fmt::format("{}: {}", where, error.what()));
        }
        rows.back().where = where;
    }
    return rows;
}

std::vector<std::string> BalanceFailures(const BalanceRow& row,
                                         const nlohmann::ordered_json& figures) {
    std::vector<std::string> failures;
    for (const BalanceRow::Bound& bound : row.bounds) {
        const nlohmann::ordered_json* figure = FigureAt(figures, bound.field);
        if (figure == nullptr) {
            throw std::invalid_argument(
                fmt::format("{}: {} names no figure of the run", row.where, bound.field));
        }
        const double value = figure->get<double>();
        // Both ends belong to the allowed range.
        if (value < bound.min || value > bound.max) {
            failures.push_back(fmt::format("{}: {}: {} is {:g}, outside {:g}..{:g}", row.where,
                                           row.plan, bound.field, value, bound.min, bound.max));
        }
    }
    return failures;
}

}  // namespace tarnwick::sim
