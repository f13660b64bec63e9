/*
 * Turns a game's result into text: outcome names in both directions, and one ordered JSON object
 * per game with an array entry per traced day. Phases, suggestion and story counts, and empty
 * draws stay out of the JSON.
 */
#include "GameRecord.h"

#include <stdexcept>

namespace tarnwick::sim {

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return "won";
        case Outcome::LostPatients:
            return "patients";
        case Outcome::LostMoney:
            return "money";
        case Outcome::LostPublicOpinion:
            return "publicOpinion";
    }
    return "won";
}

// Searches ALL_OUTCOMES through OutcomeName, so a new outcome needs both a case there and a place
// in that array. The match is exact: "money" gives LostMoney, while "Money" throws.
Outcome OutcomeFromName(const std::string& name) {
    for (const Outcome outcome : ALL_OUTCOMES) {
        if (name == OutcomeName(outcome)) {
            return outcome;
        }
    }
    throw std::runtime_error("unknown game outcome \"" + name + "\"");
}

namespace {

// An absent value becomes JSON null rather than a missing key, which keeps it distinct from a real
// 0.
nlohmann::ordered_json OrNull(const std::optional<std::int32_t>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json DayToJson(const DayTrace& day) {
    return {{"day", day.day},
            {"advisor", OrNull(day.advisorId)},
            {"suggestion", OrNull(day.suggestionId)},
            {"option", OrNull(day.optionIndex)},
            {"money", day.money},
            {"opinion", day.publicOpinion},
            {"capacity", day.capacity},
            {"growth", day.growthRate},
            {"patients", day.patients},
            {"vaccine", day.vaccine},
            {"phase", day.phaseId},
            {"warning", day.warning}};
}

}  // namespace

nlohmann::ordered_json GameRecordToJson(const GameRecord& record) {
    nlohmann::ordered_json days = nlohmann::ordered_json::array();
    for (const DayTrace& day : record.days) {
        days.push_back(DayToJson(day));
    }
    return {{"outcome", OutcomeName(record.outcome)}, {"length", record.length}, {"days", days}};
}

}  // namespace tarnwick::sim
