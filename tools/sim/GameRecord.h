#pragma once

// What one simulated game leaves behind; the worker that played it folds it into its figures
// (see Summary) as soon as the game ends, and writes it out whole when the run keeps records.

#include "DayTrace.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tarnwick::sim {

enum class Outcome { Won, LostPatients, LostMoney, LostPublicOpinion };

// The outcomes in the order every report lists them.
inline constexpr Outcome ALL_OUTCOMES[] = {Outcome::Won, Outcome::LostPatients, Outcome::LostMoney,
                                           Outcome::LostPublicOpinion};

const char* OutcomeName(Outcome outcome);
Outcome OutcomeFromName(const std::string& name);

struct GameRecord {
    Outcome outcome = Outcome::Won;
    // The day on which the game ended.
    std::int32_t length = 0;
    std::vector<std::int32_t> phasesReached;
    // Times each suggestion was presented, by id.
    std::map<std::int32_t, int> suggestionsSeen;
    // Times each story was started, by id.
    std::map<std::int32_t, int> storiesStarted;
    // One line per draw that found no suggestion: advisor, phase and active stories.
    std::vector<std::string> noSuggestionDraws;
    // Every day the game reached, in order, its last day included.
    std::vector<DayTrace> days;
};

// The game as one JSON object: its outcome, length and day-by-day trace (the form of a line of
// tarnwick-sim --records).
nlohmann::ordered_json GameRecordToJson(const GameRecord& record);

}  // namespace tarnwick::sim
