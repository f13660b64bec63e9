#pragma once

// The figures of a run, merged from its game records, and their two printed forms: a text
// report for people and one JSON object for scripts.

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

// Linear interpolation between the closest ranks; none for no values.
std::optional<Quartiles> QuartilesOf(std::vector<std::int32_t> values);

struct Summary {
    std::string strategy;
    std::uint64_t seed = 0;
    int jobs = 0;
    std::int64_t games = 0;
    std::map<Outcome, std::int64_t> outcomes;
    // Game lengths in days, by outcome, in game order.
    std::map<Outcome, std::vector<std::int32_t>> lengths;
    std::map<std::int32_t, std::int64_t> phaseReach;
    std::map<std::int32_t, std::int64_t> suggestionsSeen;
    std::map<std::int32_t, std::int64_t> storiesStarted;
    // Each different draw that found no suggestion, with how often it happened.
    std::map<std::string, std::int64_t> noSuggestionDraws;
    std::int64_t noSuggestionErrors = 0;
    double seconds = 0.0;

    void Add(const GameRecord& record);
    std::int64_t Count(Outcome outcome) const;
    std::vector<std::int32_t> AllLengths() const;
    // Games that lasted to `day` or beyond.
    std::int64_t GamesReaching(std::int32_t day) const;
};

// Day the balance targets say almost no game should reach.
inline constexpr std::int32_t LONG_GAME_DAY = 110;

nlohmann::ordered_json ToJson(const Summary& summary);
std::string ToText(const Summary& summary);

}  // namespace tarnwick::sim
