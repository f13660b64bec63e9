#pragma once

// The figures of a run, folded from its game records as the games end, and their two printed
// forms: a text report for people and one JSON object for scripts. Every figure is a count or a
// sum (game lengths are kept as games per length, and a game's peak of patients over beds as
// games per thousandth), so the figures take the same room whatever the number of games and do
// not depend on the order the games are folded in.

#include "GameRecord.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::sim {

struct Quartiles {
    double lower = 0.0;
    double median = 0.0;
    double upper = 0.0;
};

// Games per length in days.
using LengthCounts = std::map<std::int32_t, std::int64_t>;

// Linear interpolation between the closest ranks; none for no values.
std::optional<Quartiles> QuartilesOf(const LengthCounts& counts);

struct Summary {
    std::string strategy;
    std::uint64_t seed = 0;
    int jobs = 0;
    std::int64_t games = 0;
    std::map<Outcome, std::int64_t> outcomes;
    // Games per length, by outcome.
    std::map<Outcome, LengthCounts> lengths;
    std::map<std::int32_t, std::int64_t> phaseReach;
    std::map<std::int32_t, std::int64_t> suggestionsSeen;
    std::map<std::int32_t, std::int64_t> storiesStarted;
    // Each different draw that found no suggestion, with how often it happened.
    std::map<std::string, std::int64_t> noSuggestionDraws;
    std::int64_t noSuggestionErrors = 0;
    // Days the games reached, and of those the days whose overflow warning was on.
    std::int64_t days = 0;
    std::int64_t warningDays = 0;
    // Days on which a suggestion came up, and of those the days it had come up before that game.
    std::int64_t suggestionDays = 0;
    std::int64_t repeatedSuggestionDays = 0;
    // Games lost to patients whose warning was on on each of the days before the loss (the
    // last WARNED_DAYS of them).
    std::int64_t warnedPatientLosses = 0;
    // Won games per peak of patients over beds, in thousandths.
    std::map<std::int32_t, std::int64_t> wonPeakPatientsPerMilleOfBeds;
    // Games in which each suggestion came up, and in which each story started, by id.
    std::map<std::int32_t, std::int64_t> gamesSeeingSuggestion;
    std::map<std::int32_t, std::int64_t> gamesStartingStory;
    // Every suggestion and story of the content, which the shares list even when no game saw them.
    std::vector<std::int32_t> contentSuggestions;
    std::vector<std::int32_t> contentStories;
    // By phase id, the games that reached it per number of days they spent in it.
    std::map<std::int32_t, LengthCounts> phaseDays;
    double seconds = 0.0;

    void Add(const GameRecord& record);
    // Folds in the game figures of `other`, another worker's share of the run.
    void Merge(const Summary& other);
    std::int64_t Count(Outcome outcome) const;
    // Games per length, whatever the outcome.
    LengthCounts AllLengths() const;
    // Games per length of those with `outcome`.
    LengthCounts LengthsOf(Outcome outcome) const;
    // Games that lasted to `day` or beyond.
    std::int64_t GamesReaching(std::int32_t day) const;

private:
    // Folds in the figures of the record's day-by-day trace.
    void AddDays(const GameRecord& record);
};

// Days before a loss to patients on which its warning should have been on.
inline constexpr std::int32_t WARNED_DAYS = 3;

// Day the balance targets say almost no game should reach.
inline constexpr std::int32_t LONG_GAME_DAY = 110;

nlohmann::ordered_json ToJson(const Summary& summary);
std::string ToText(const Summary& summary);

// The game figures alone (not the run's strategy, seed, workers or time), as a worker sends its
// share of the run to the parent.
nlohmann::json GameFiguresToJson(const Summary& summary);
// std::runtime_error when `json` is not what GameFiguresToJson writes.
Summary GameFiguresFromJson(const nlohmann::json& json);

}  // namespace tarnwick::sim
