/*
 * Folds game records into running counts, then turns those counts into a text report, a JSON
 * report for scripts, and the JSON a worker sends its parent. A record enters through
 * Summary::Add, which hands its day trace to AddDays; the parent joins the workers' figures with
 * Merge. Shares, percentages and quartiles are worked out from the totals when a report is made,
 * because only raw counts can be added across workers. A new figure therefore has to pass through
 * Add or AddDays, Merge, GameFiguresToJson and GameFiguresFromJson, or it is lost on the way to
 * the parent.
 */
#include "Summary.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <set>
#include <stdexcept>

namespace tarnwick::sim {
namespace {

// A whole of 0 gives 0 instead of a division by zero, so a run without games or losses still
// prints 0.0%. 3 of 8 gives 37.5.
double Percent(std::int64_t part, std::int64_t whole) {
    return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

// Without values the result is JSON null, which a script can tell apart from quartiles that are
// really 0.
nlohmann::ordered_json QuartilesJson(const LengthCounts& lengths) {
    const auto quartiles = QuartilesOf(lengths);
    if (!quartiles) {
        return nullptr;
    }
    return {quartiles->lower, quartiles->median, quartiles->upper};
}

// The g format drops trailing zeros, so a median of 42.0 prints as 42 and one of 42.25 in full.
std::string QuartilesText(const LengthCounts& lengths) {
    const auto quartiles = QuartilesOf(lengths);
    if (!quartiles) {
        return "none";
    }
    return fmt::format("{:g} / {:g} / {:g}", quartiles->lower, quartiles->median, quartiles->upper);
}

// Keys go through fmt because JSON object keys are strings, which lets one template serve both ids
// and draw texts. The ordered JSON type keeps insertion order, so ids stay in the map's numeric
// order, with 2 before 10.
template <typename Map>
nlohmann::ordered_json CountsJson(const Map& counts) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, count] : counts) {
        json[fmt::format("{}", key)] = count;
    }
    return json;
}

template <typename Map>
std::string CountsText(const Map& counts) {
    std::string text;
    for (const auto& [key, count] : counts) {
        // The separator depends on whether text is still empty, so {2: 5, 10: 1} becomes "2:5
        // 10:1" with no stray space at either end.
        text += fmt::format("{}{}:{}", text.empty() ? "" : " ", key, count);
    }
    return text.empty() ? "none" : text;
}

// A key missing from the totals starts at 0 through operator[], so keys found on one side only are
// kept: {1: 2} plus {1: 3, 4: 1} gives {1: 5, 4: 1}.
template <typename Key, typename Count>
void AddCounts(std::map<Key, Count>& totals, const std::map<Key, Count>& counts) {
    for (const auto& [key, count] : counts) {
        totals[key] += count;
    }
}

// The map has one entry per distinct length, so its size is not the number of games: {10: 3, 12:
// 1} stands for 4 games.
std::int64_t GameCount(const LengthCounts& lengths) {
    std::int64_t games = 0;
    for (const auto& [length, count] : lengths) {
        games += count;
    }
    return games;
}

// The length at 0-based `rank` in ascending order; `rank` is below the number of games.
std::int32_t LengthAtRank(const LengthCounts& lengths, std::int64_t rank) {
    // The rank is made relative to each group in turn. For {10: 2, 15: 3} and rank 3, the first
    // group is skipped, the rank drops to 1, and 1 is below 3, so the answer is 15.
    for (const auto& [length, count] : lengths) {
        if (rank < count) {
            return length;
        }
        rank -= count;
    }
    throw std::logic_error("a rank beyond the games counted");
}

// The library would turn a map with integer keys into an array of pairs, so the keys are written
// as strings to get an object. They sort as text here ("10" before "2"), which does no harm
// because IntKeysFromJson puts them back into a map ordered by number.
nlohmann::json IntKeysToJson(const std::map<std::int32_t, std::int64_t>& counts) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, count] : counts) {
        json[std::to_string(key)] = count;
    }
    return json;
}

std::map<std::int32_t, std::int64_t> IntKeysFromJson(const nlohmann::json& json) {
    std::map<std::int32_t, std::int64_t> counts;
    for (const auto& [key, count] : json.items()) {
        // std::stoi throws a std::logic_error type for a key that is no number or does not fit,
        // and get throws the library's own exception for a value of the wrong type.
        // GameFiguresFromJson catches both.
        counts[std::stoi(key)] = count.get<std::int64_t>();
    }
    return counts;
}

// The fraction behind Percent, not scaled to 100: 3 of 8 gives 0.375, and a whole of 0 gives 0.
double Share(std::int64_t part, std::int64_t whole) {
    return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

// The counts by id with a 0 for each id of `ids` they lack.
std::map<std::int32_t, std::int64_t> WithEveryId(std::map<std::int32_t, std::int64_t> counts,
                                                 const std::vector<std::int32_t>& ids) {
    for (const std::int32_t id : ids) {
        // try_emplace leaves a count that is already there alone, so {3: 7} with ids 3 and 5
        // becomes {3: 7, 5: 0}. The map was taken by value, so the summary's own counts do not
        // gain the zeros.
        counts.try_emplace(id, 0);
    }
    return counts;
}

// The ids of both lists, in order, each once.
std::vector<std::int32_t> Union(const std::vector<std::int32_t>& left,
                                const std::vector<std::int32_t>& right) {
    std::vector<std::int32_t> both;
    // std::set_union needs both lists in ascending order. {1, 3} and {1, 4} give {1, 3, 4}, and
    // joining a list with itself leaves it unchanged.
    std::set_union(left.begin(), left.end(), right.begin(), right.end(), std::back_inserter(both));
    return both;
}

// The shares keep full precision here, while SharesText rounds them to three decimals.
template <typename Map>
nlohmann::ordered_json SharesJson(const Map& counts, std::int64_t whole) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, count] : counts) {
        json[fmt::format("{}", key)] = Share(count, whole);
    }
    return json;
}

// With a whole of 3 games, a count of 1 prints as 0.333.
template <typename Map>
std::string SharesText(const Map& counts, std::int64_t whole) {
    std::string text;
    for (const auto& [key, count] : counts) {
        text += fmt::format("{}{}:{:.3f}", text.empty() ? "" : " ", key, Share(count, whole));
    }
    return text.empty() ? "none" : text;
}

nlohmann::ordered_json PhaseQuartilesJson(const std::map<std::int32_t, LengthCounts>& phases) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [phase, days] : phases) {
        json[std::to_string(phase)] = QuartilesJson(days);
    }
    return json;
}

// Phases are parted by a comma because each one's quartiles already contain spaces and slashes, as
// in "1: 4 / 5 / 7, 2: 10 / 12 / 15".
std::string PhaseQuartilesText(const std::map<std::int32_t, LengthCounts>& phases) {
    std::string text;
    for (const auto& [phase, days] : phases) {
        text += fmt::format("{}{}: {}", text.empty() ? "" : ", ", phase, QuartilesText(days));
    }
    return text.empty() ? "none" : text;
}

// The median over won games of their peak patients over beds; 0 without a won game.
double WonPeakMedian(const Summary& summary) {
    const auto quartiles = QuartilesOf(summary.wonPeakPatientsPerMilleOfBeds);
    // Dividing by 1000 undoes the scaling of PeakPerMille. With two won games at 900 and 1000 the
    // median is 950, reported as 0.95.
    return quartiles ? quartiles->median / 1000.0 : 0.0;
}

// The largest patients over beds of the game's days, in thousandths; a day with no beds and
// patients counts as the most a key holds.
std::int32_t PeakPerMille(const GameRecord& record) {
    std::int64_t peak = 0;
    for (const DayTrace& day : record.days) {
        // Half the capacity is added before the integer division to round to the nearest
        // thousandth: 5 patients in 3 beds give (5000 + 1) / 3 = 1667, not 1666. The product is
        // formed in 64 bits so that multiplying by 1000 cannot overflow a 32-bit count.
        const std::int64_t perMille =
            day.capacity > 0 ? (std::int64_t{day.patients} * 1000 + day.capacity / 2) / day.capacity
            : day.patients > 0 ? std::numeric_limits<std::int32_t>::max()
                               : 0;
        peak = std::max(peak, perMille);
    }
    // The limit is applied before narrowing, since very many patients over few beds can exceed 32
    // bits. A record without days yields 0.
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(peak, std::numeric_limits<std::int32_t>::max()));
}

// Whether the warning was on on each of the last WARNED_DAYS days before the game's last day.
bool WarnedBeforeTheEnd(const GameRecord& record) {
    std::int32_t checked = 0;
    for (const DayTrace& day : record.days) {
        // For a game of length 20 and WARNED_DAYS of 3, this selects days 17, 18 and 19; day 20
        // itself is left out.
        if (day.day < record.length && day.day >= record.length - WARNED_DAYS) {
            if (!day.warning) {
                return false;
            }
            ++checked;
        }
    }
    // A game whose trace has no day in that window does not count as warned. A short game is
    // judged on however many such days it has.
    return checked > 0;
}

// The days need not be consecutive: a phase that is left and entered again gets the total of both
// stays.
std::map<std::int32_t, std::int64_t> DaysPerPhase(const GameRecord& record) {
    std::map<std::int32_t, std::int64_t> days;
    for (const DayTrace& day : record.days) {
        ++days[day.phaseId];
    }
    return days;
}

}  // namespace

// A fraction f falls on rank f * (games - 1), and a rank between two games is weighted between
// their lengths. For one game each of 10, 20, 30 and 40 days the ranks are 0.75, 1.5 and 2.25,
// giving 17.5, 25 and 32.5.
std::optional<Quartiles> QuartilesOf(const LengthCounts& lengths) {
    const std::int64_t games = GameCount(lengths);
    // Leaving here also keeps games - 1 from becoming -1, which would wrap to a huge unsigned rank
    // below.
    if (games == 0) {
        return std::nullopt;
    }
    const auto last = static_cast<std::size_t>(games - 1);
    const auto at = [&lengths, last](double fraction) {
        const double rank = fraction * static_cast<double>(last);
        const auto below = static_cast<std::size_t>(rank);
        // With a single game both ranks must be 0; without the limit, LengthAtRank would be asked
        // for rank 1 and throw.
        const std::size_t above = std::min(below + 1, last);
        const double weight = rank - static_cast<double>(below);
        const std::int32_t lower = LengthAtRank(lengths, static_cast<std::int64_t>(below));
        const std::int32_t upper = LengthAtRank(lengths, static_cast<std::int64_t>(above));
        return lower + weight * (upper - lower);
    };
    return Quartiles{at(0.25), at(0.5), at(0.75)};
}

// Meant to be called once per finished game, since nothing here recognises a record that was
// already folded in.
void Summary::Add(const GameRecord& record) {
    ++games;
    ++outcomes[record.outcome];
    ++lengths[record.outcome][record.length];
    for (const std::int32_t phase : record.phasesReached) {
        ++phaseReach[phase];
    }
    // These are total times, not games: a suggestion seen three times in one game adds 3 here and
    // 1 to gamesSeeingSuggestion in AddDays.
    for (const auto& [id, count] : record.suggestionsSeen) {
        suggestionsSeen[id] += count;
    }
    for (const auto& [id, count] : record.storiesStarted) {
        storiesStarted[id] += count;
    }
    // Both figures grow together, so noSuggestionErrors stays the sum of the counts in
    // noSuggestionDraws.
    for (const std::string& draw : record.noSuggestionDraws) {
        ++noSuggestionDraws[draw];
        ++noSuggestionErrors;
    }
    AddDays(record);
}

void Summary::AddDays(const GameRecord& record) {
    // The set lives for one record only, so a suggestion counts as repeated only within the same
    // game.
    std::set<std::int32_t> seen;
    for (const DayTrace& day : record.days) {
        ++days;
        warningDays += day.warning ? 1 : 0;
        if (day.suggestionId) {
            ++suggestionDays;
            // insert reports false when the id was already there. Suggestions 4, 7, 4, 4 on four
            // days add 4 suggestion days and 2 repeated ones.
            repeatedSuggestionDays += seen.insert(*day.suggestionId).second ? 0 : 1;
        }
    }
    for (const auto& [id, count] : record.suggestionsSeen) {
        ++gamesSeeingSuggestion[id];
    }
    for (const auto& [id, count] : record.storiesStarted) {
        ++gamesStartingStory[id];
    }
    for (const auto& [phase, count] : DaysPerPhase(record)) {
        // The inner key is a number of days and its value a number of games: a game that spent 12
        // days in phase 2 adds 1 to phaseDays[2][12].
        ++phaseDays[phase][static_cast<std::int32_t>(count)];
    }
    if (record.outcome == Outcome::Won) {
        ++wonPeakPatientsPerMilleOfBeds[PeakPerMille(record)];
    }
    // Counted only among losses to patients, the same games the reports divide by, so the share
    // cannot pass 1.
    if (record.outcome == Outcome::LostPatients && WarnedBeforeTheEnd(record)) {
        ++warnedPatientLosses;
    }
}

// The strategy, seed, jobs and seconds are left alone, because they describe the whole run and not
// a worker's share of it.
void Summary::Merge(const Summary& other) {
    games += other.games;
    AddCounts(outcomes, other.outcomes);
    for (const auto& [outcome, counts] : other.lengths) {
        // lengths[outcome] starts an empty map for an outcome that only the other summary has
        // seen.
        AddCounts(lengths[outcome], counts);
    }
    AddCounts(phaseReach, other.phaseReach);
    AddCounts(suggestionsSeen, other.suggestionsSeen);
    AddCounts(storiesStarted, other.storiesStarted);
    AddCounts(noSuggestionDraws, other.noSuggestionDraws);
    noSuggestionErrors += other.noSuggestionErrors;
    days += other.days;
    warningDays += other.warningDays;
    suggestionDays += other.suggestionDays;
    repeatedSuggestionDays += other.repeatedSuggestionDays;
    warnedPatientLosses += other.warnedPatientLosses;
    AddCounts(wonPeakPatientsPerMilleOfBeds, other.wonPeakPatientsPerMilleOfBeds);
    AddCounts(gamesSeeingSuggestion, other.gamesSeeingSuggestion);
    AddCounts(gamesStartingStory, other.gamesStartingStory);
    // The content lists are united, not appended: each worker sends the full list, and appending
    // would repeat the ids.
    contentSuggestions = Union(contentSuggestions, other.contentSuggestions);
    contentStories = Union(contentStories, other.contentStories);
    for (const auto& [phase, counts] : other.phaseDays) {
        AddCounts(phaseDays[phase], counts);
    }
}

// find is used because operator[] is not available on a const map; an outcome that no game had
// counts as 0.
std::int64_t Summary::Count(Outcome outcome) const {
    const auto found = outcomes.find(outcome);
    return found != outcomes.end() ? found->second : 0;
}

LengthCounts Summary::AllLengths() const {
    LengthCounts all;
    for (const auto& [outcome, counts] : lengths) {
        // Lengths shared by several outcomes are added up: a win and a loss of 30 days each give
        // {30: 2}.
        AddCounts(all, counts);
    }
    return all;
}

LengthCounts Summary::LengthsOf(Outcome outcome) const {
    const auto found = lengths.find(outcome);
    return found != lengths.end() ? found->second : LengthCounts{};
}

std::int64_t Summary::GamesReaching(std::int32_t day) const {
    const LengthCounts all = AllLengths();
    std::int64_t reaching = 0;
    // lower_bound starts at the first length not below the day, so a game ending exactly on it
    // counts. {90: 4, 110: 2, 130: 1} gives 3 games for day 110.
    for (auto at = all.lower_bound(day); at != all.end(); ++at) {
        reaching += at->second;
    }
    return reaching;
}

// The nested braces become objects because each element is a pair that starts with a string, and
// they keep the order written here. Rates are fractions, where ToText prints mostly percentages.
// The 110 in the key gamesReachingDay110 is written out by hand while its value follows
// LONG_GAME_DAY, so the two have to change together.
nlohmann::ordered_json ToJson(const Summary& summary) {
    return {{"strategy", summary.strategy},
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
            {"wonLengthQuartiles", QuartilesJson(summary.LengthsOf(Outcome::Won))},
            {"allLengthQuartiles", QuartilesJson(summary.AllLengths())},
            {"gamesReachingDay110", summary.GamesReaching(LONG_GAME_DAY)},
            {"phaseReach", CountsJson(summary.phaseReach)},
            {"suggestionsSeen", CountsJson(summary.suggestionsSeen)},
            {"storiesStarted", CountsJson(summary.storiesStarted)},
            {"noSuggestionErrors", summary.noSuggestionErrors},
            {"noSuggestionDraws", CountsJson(summary.noSuggestionDraws)},
            {"warningDayShare", Share(summary.warningDays, summary.days)},
            {"warnedPatientLossShare",
             Share(summary.warnedPatientLosses, summary.Count(Outcome::LostPatients))},
            {"wonPeakPatientsOverBeds", WonPeakMedian(summary)},
            {"repeatedSuggestionDayShare",
             Share(summary.repeatedSuggestionDays, summary.suggestionDays)},
            {"suggestionSeenShare",
             SharesJson(WithEveryId(summary.gamesSeeingSuggestion, summary.contentSuggestions),
                        summary.games)},
            {"storySeenShare",
             SharesJson(WithEveryId(summary.gamesStartingStory, summary.contentStories),
                        summary.games)},
            {"phaseLengthQuartiles", PhaseQuartilesJson(summary.phaseDays)},
            {"seconds", summary.seconds}};
}

std::string ToText(const Summary& summary) {
    // Every game that was not won counts as lost, whatever its outcome.
    const std::int64_t losses = summary.games - summary.Count(Outcome::Won);
    std::string text =
        fmt::format("{} games, strategy {}, seed {}, {} worker{}\n", summary.games,
                    summary.strategy, summary.seed, summary.jobs, summary.jobs == 1 ? "" : "s");
    text += fmt::format("won: {} ({:.1f}%)\n", summary.Count(Outcome::Won),
                        Percent(summary.Count(Outcome::Won), summary.games));
    text += fmt::format("lost: {}\n", losses);
    // The percentages are of the losses, not of all games: with 10 games, 6 wins and 3 losses to
    // money, money shows 75.0%.
    for (const auto& [outcome, label] : {std::pair{Outcome::LostPatients, "patients over capacity"},
                                         std::pair{Outcome::LostMoney, "money"},
                                         std::pair{Outcome::LostPublicOpinion, "public opinion"}}) {
        text += fmt::format("  {}: {} ({:.1f}% of losses)\n", label, summary.Count(outcome),
                            Percent(summary.Count(outcome), losses));
    }
    text += fmt::format("length quartiles (days), won games: {}\n",
                        QuartilesText(summary.LengthsOf(Outcome::Won)));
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
    // The two percentages have different wholes: the first is taken over all days, the second over
    // the games lost to patients.
    text += fmt::format(
        "overflow warning on: {:.1f}% of days, on each of the {} days before {:.1f}% of the "
        "losses to patients\n",
        Percent(summary.warningDays, summary.days), WARNED_DAYS,
        Percent(summary.warnedPatientLosses, summary.Count(Outcome::LostPatients)));
    text += fmt::format("median peak of patients over beds, won games: {:.3f}\n",
                        WonPeakMedian(summary));
    text += fmt::format("days whose suggestion had come up before that game: {:.1f}%\n",
                        Percent(summary.repeatedSuggestionDays, summary.suggestionDays));
    // WithEveryId lists suggestions that no game saw as 0.000, so unreached content shows up in
    // the report.
    text += fmt::format(
        "share of games seeing each suggestion (id:share): {}\n",
        SharesText(WithEveryId(summary.gamesSeeingSuggestion, summary.contentSuggestions),
                   summary.games));
    text += fmt::format(
        "share of games starting each story (id:share): {}\n",
        SharesText(WithEveryId(summary.gamesStartingStory, summary.contentStories), summary.games));
    text += fmt::format("days in each phase, quartiles (phase: q1 / median / q3): {}\n",
                        PhaseQuartilesText(summary.phaseDays));
    text += fmt::format("seconds: {:.2f}\n", summary.seconds);
    return text;
}

// Writes counts only, never shares or quartiles, since those of two workers could not be combined.
// Each key must match the one GameFiguresFromJson reads, such as wonPeaks for the peak counts.
nlohmann::json GameFiguresToJson(const Summary& summary) {
    nlohmann::json outcomes = nlohmann::json::object();
    for (const auto& [outcome, count] : summary.outcomes) {
        outcomes[OutcomeName(outcome)] = count;
    }
    nlohmann::json lengths = nlohmann::json::object();
    for (const auto& [outcome, counts] : summary.lengths) {
        lengths[OutcomeName(outcome)] = IntKeysToJson(counts);
    }
    nlohmann::json phaseDays = nlohmann::json::object();
    for (const auto& [phase, counts] : summary.phaseDays) {
        phaseDays[std::to_string(phase)] = IntKeysToJson(counts);
    }
    return {{"games", summary.games},
            {"outcomes", outcomes},
            {"lengths", lengths},
            {"phaseReach", IntKeysToJson(summary.phaseReach)},
            {"suggestionsSeen", IntKeysToJson(summary.suggestionsSeen)},
            {"storiesStarted", IntKeysToJson(summary.storiesStarted)},
            {"noSuggestionDraws", summary.noSuggestionDraws},
            {"noSuggestionErrors", summary.noSuggestionErrors},
            {"days", summary.days},
            {"warningDays", summary.warningDays},
            {"suggestionDays", summary.suggestionDays},
            {"repeatedSuggestionDays", summary.repeatedSuggestionDays},
            {"warnedPatientLosses", summary.warnedPatientLosses},
            {"wonPeaks", IntKeysToJson(summary.wonPeakPatientsPerMilleOfBeds)},
            {"gamesSeeingSuggestion", IntKeysToJson(summary.gamesSeeingSuggestion)},
            {"gamesStartingStory", IntKeysToJson(summary.gamesStartingStory)},
            {"contentSuggestions", summary.contentSuggestions},
            {"contentStories", summary.contentStories},
            {"phaseDays", phaseDays}};
}

// Reads each key with at, which throws when it is missing, so figures cannot silently arrive as 0.
// The run's strategy, seed, jobs and seconds keep their defaults.
Summary GameFiguresFromJson(const nlohmann::json& json) {
    try {
        Summary summary;
        summary.games = json.at("games").get<std::int64_t>();
        for (const auto& [name, count] : json.at("outcomes").items()) {
            summary.outcomes[OutcomeFromName(name)] = count.get<std::int64_t>();
        }
        for (const auto& [name, counts] : json.at("lengths").items()) {
            summary.lengths[OutcomeFromName(name)] = IntKeysFromJson(counts);
        }
        summary.phaseReach = IntKeysFromJson(json.at("phaseReach"));
        summary.suggestionsSeen = IntKeysFromJson(json.at("suggestionsSeen"));
        summary.storiesStarted = IntKeysFromJson(json.at("storiesStarted"));
        summary.noSuggestionDraws =
            json.at("noSuggestionDraws").get<std::map<std::string, std::int64_t>>();
        summary.noSuggestionErrors = json.at("noSuggestionErrors").get<std::int64_t>();
        summary.days = json.at("days").get<std::int64_t>();
        summary.warningDays = json.at("warningDays").get<std::int64_t>();
        summary.suggestionDays = json.at("suggestionDays").get<std::int64_t>();
        summary.repeatedSuggestionDays = json.at("repeatedSuggestionDays").get<std::int64_t>();
        summary.warnedPatientLosses = json.at("warnedPatientLosses").get<std::int64_t>();
        summary.wonPeakPatientsPerMilleOfBeds = IntKeysFromJson(json.at("wonPeaks"));
        summary.gamesSeeingSuggestion = IntKeysFromJson(json.at("gamesSeeingSuggestion"));
        summary.gamesStartingStory = IntKeysFromJson(json.at("gamesStartingStory"));
        summary.contentSuggestions = json.at("contentSuggestions").get<std::vector<std::int32_t>>();
        summary.contentStories = json.at("contentStories").get<std::vector<std::int32_t>>();
        for (const auto& [phase, counts] : json.at("phaseDays").items()) {
            summary.phaseDays[std::stoi(phase)] = IntKeysFromJson(counts);
        }
        return summary;
    } catch (const nlohmann::json::exception& error) {
        // The library's exceptions do not derive from std::logic_error, so they need a handler of
        // their own; the next one takes the errors of std::stoi. Callers see one type for both.
        throw std::runtime_error(std::string("a worker sent malformed game figures: ") +
                                 error.what());
    } catch (const std::logic_error& error) {
        throw std::runtime_error(std::string("a worker sent malformed game figures: ") +
                                 error.what());
    }
}

}  // namespace tarnwick::sim
