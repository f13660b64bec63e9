/*
 * Folds game records one at a time into a Summary and renders the result as a text report or a
 * JSON object. Add builds the tallies; the strategy, seed, worker count and seconds are set by the
 * caller. Count, AllLengths and GamesReaching derive their figures from the tallies at each call,
 * and both printed forms use them, so the two agree on the same Summary. Quartiles come from the
 * raw lengths, which is why every length is kept and not just a total.
 */
#include "Summary.h"

#include <fmt/format.h>

#include <algorithm>

namespace tarnwick::sim {
namespace {

// Gives 0 for an empty whole, which happens for the share of losses when every game was won. 3 of
// 8 gives 37.5.
double Percent(std::int64_t part, std::int64_t whole) {
    return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

// No values become a JSON null, so a script can tell "no such games" from a length of 0. Otherwise
// the result is an array in the order lower, median, upper.
nlohmann::ordered_json QuartilesJson(const std::vector<std::int32_t>& values) {
    const auto quartiles = QuartilesOf(values);
    if (!quartiles) {
        return nullptr;
    }
    return {quartiles->lower, quartiles->median, quartiles->upper};
}

std::string QuartilesText(const std::vector<std::int32_t>& values) {
    const auto quartiles = QuartilesOf(values);
    if (!quartiles) {
        return "none";
    }
    return fmt::format("{:g} / {:g} / {:g}", quartiles->lower, quartiles->median, quartiles->upper);
}

// Keys are formatted to text because JSON object keys must be strings. The ordered JSON type keeps
// insertion order, so entries follow the map's own order: numeric keys give 2 before 10.
template <typename Map>
nlohmann::ordered_json CountsJson(const Map& counts) {
    // Starting from an explicit object makes an empty map print as {} and not as null.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, count] : counts) {
        json[fmt::format("{}", key)] = count;
    }
    return json;
}

// Counts {1: 40, 2: 35} give "1:40 2:35"; the separator is left out only while the text is still
// empty.
template <typename Map>
std::string CountsText(const Map& counts) {
    std::string text;
    for (const auto& [key, count] : counts) {
        text += fmt::format("{}{}:{}", text.empty() ? "" : " ", key, count);
    }
    return text.empty() ? "none" : text;
}

}  // namespace

// Takes the values by copy because it sorts them, so the caller's list keeps its order. For 10,
// 20, 30, 40 the lower rank is 0.25 * 3 = 0.75, which lies three quarters of the way from 10 to 20
// and gives 17.5; the median is 25 and the upper quartile 32.5.
std::optional<Quartiles> QuartilesOf(std::vector<std::int32_t> values) {
    if (values.empty()) {
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    const auto at = [&values](double fraction) {
        const double rank = fraction * static_cast<double>(values.size() - 1);
        const auto below = static_cast<std::size_t>(rank);
        // The cap keeps the upper neighbour inside the list: with a single value both neighbours
        // are index 0 and all three quartiles equal that value.
        const std::size_t above = std::min(below + 1, values.size() - 1);
        const double weight = rank - static_cast<double>(below);
        return values[below] + weight * (values[above] - values[below]);
    };
    return Quartiles{at(0.25), at(0.5), at(0.75)};
}

// Missing map entries start at zero or as an empty list on first use, so only what occurred has an
// entry. Lengths are appended in call order, so records must be added in game order for the lists
// to follow it.
void Summary::Add(const GameRecord& record) {
    ++games;
    ++outcomes[record.outcome];
    lengths[record.outcome].push_back(record.length);
    for (const std::int32_t phase : record.phasesReached) {
        ++phaseReach[phase];
    }
    for (const auto& [id, count] : record.suggestionsSeen) {
        suggestionsSeen[id] += count;
    }
    for (const auto& [id, count] : record.storiesStarted) {
        storiesStarted[id] += count;
    }
    // Both tallies move together, so noSuggestionErrors stays equal to the sum of the counts in
    // noSuggestionDraws.
    for (const std::string& draw : record.noSuggestionDraws) {
        ++noSuggestionDraws[draw];
        ++noSuggestionErrors;
    }
}

// An outcome that never happened has no entry and counts as 0; looking it up must not insert one,
// as the Summary is const.
std::int64_t Summary::Count(Outcome outcome) const {
    const auto found = outcomes.find(outcome);
    return found != outcomes.end() ? found->second : 0;
}

// The lengths come out grouped by outcome, not in game order, which is enough for callers that
// sort or count them.
std::vector<std::int32_t> Summary::AllLengths() const {
    std::vector<std::int32_t> all;
    for (const auto& [outcome, days] : lengths) {
        all.insert(all.end(), days.begin(), days.end());
    }
    return all;
}

// The bound is inclusive: a game of length 110 counts as reaching day 110.
std::int64_t Summary::GamesReaching(std::int32_t day) const {
    const auto all = AllLengths();
    return std::count_if(all.begin(), all.end(),
                         [day](std::int32_t length) { return length >= day; });
}

nlohmann::ordered_json ToJson(const Summary& summary) {
    const auto won = summary.lengths.find(Outcome::Won);
    // The list of key and value pairs becomes an object with its keys in the order written here.
    // The key gamesReachingDay110 spells the day out while its figure follows LONG_GAME_DAY, so a
    // change to the constant concerns both.
    return {
        {"strategy", summary.strategy},
        {"seed", summary.seed},
        {"jobs", summary.jobs},
        {"games", summary.games},
        {"wins", summary.Count(Outcome::Won)},
        {"winRate", summary.games > 0 ? static_cast<double>(summary.Count(Outcome::Won)) /
                                            static_cast<double>(summary.games)
                                      : 0.0},
        {"losses",
         {{"patients", summary.Count(Outcome::LostPatients)},
          {"money", summary.Count(Outcome::LostMoney)},
          {"publicOpinion", summary.Count(Outcome::LostPublicOpinion)}}},
        {"wonLengthQuartiles",
         QuartilesJson(won != summary.lengths.end() ? won->second : std::vector<std::int32_t>{})},
        {"allLengthQuartiles", QuartilesJson(summary.AllLengths())},
        {"gamesReachingDay110", summary.GamesReaching(LONG_GAME_DAY)},
        {"phaseReach", CountsJson(summary.phaseReach)},
        {"suggestionsSeen", CountsJson(summary.suggestionsSeen)},
        {"storiesStarted", CountsJson(summary.storiesStarted)},
        {"noSuggestionErrors", summary.noSuggestionErrors},
        {"noSuggestionDraws", CountsJson(summary.noSuggestionDraws)},
        {"seconds", summary.seconds}};
}

std::string ToText(const Summary& summary) {
    // Everything that is not a win counts as a loss. The win rate is a share of all games, but
    // each cause below is a share of the losses: with 200 games, 50 won and 60 lost to patients,
    // the cause shows 60 of 150, or 40.0%.
    const std::int64_t losses = summary.games - summary.Count(Outcome::Won);
    const auto won = summary.lengths.find(Outcome::Won);
    std::string text =
        fmt::format("{} games, strategy {}, seed {}, {} worker{}\n", summary.games,
                    summary.strategy, summary.seed, summary.jobs, summary.jobs == 1 ? "" : "s");
    text += fmt::format("won: {} ({:.1f}%)\n", summary.Count(Outcome::Won),
                        Percent(summary.Count(Outcome::Won), summary.games));
    text += fmt::format("lost: {}\n", losses);
    for (const auto& [outcome, label] : {std::pair{Outcome::LostPatients, "patients over capacity"},
                                         std::pair{Outcome::LostMoney, "money"},
                                         std::pair{Outcome::LostPublicOpinion, "public opinion"}}) {
        text += fmt::format("  {}: {} ({:.1f}% of losses)\n", label, summary.Count(outcome),
                            Percent(summary.Count(outcome), losses));
    }
    text += fmt::format(
        "length quartiles (days), won games: {}\n",
        QuartilesText(won != summary.lengths.end() ? won->second : std::vector<std::int32_t>{}));
    text += fmt::format("length quartiles (days), all games: {}\n",
                        QuartilesText(summary.AllLengths()));
    text += fmt::format("games reaching day {}: {} ({:.1f}%)\n", LONG_GAME_DAY,
                        summary.GamesReaching(LONG_GAME_DAY),
                        Percent(summary.GamesReaching(LONG_GAME_DAY), summary.games));
    text += fmt::format("phase reach (phase:games): {}\n", CountsText(summary.phaseReach));
    text += fmt::format("suggestions seen (id:times): {}\n", CountsText(summary.suggestionsSeen));
    text += fmt::format("stories started (id:times): {}\n", CountsText(summary.storiesStarted));
    text += fmt::format("draws with no suggestion at all: {}\n", summary.noSuggestionErrors);
    for (const auto& [draw, count] : summary.noSuggestionDraws) {
        text += fmt::format("  {} x{}\n", draw, count);
    }
    text += fmt::format("seconds: {:.2f}\n", summary.seconds);
    return text;
}

}  // namespace tarnwick::sim
