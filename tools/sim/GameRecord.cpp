/*
 * Turns a game's record into JSON and back, so that it can travel between processes as text.
 * Writing and reading name the same keys separately, so a key changed on one side has to change on
 * the other. Outcomes travel by name and count maps as objects keyed by id.
 */
#include "GameRecord.h"

#include <stdexcept>

namespace tarnwick::sim {
namespace {

nlohmann::json CountsToJson(const std::map<std::int32_t, int>& counts) {
    // JSON keys are strings, so the ids are written as decimal text: two sightings of id 7 become
    // {"7": 2}. Starting from an object makes an empty map come out as {} and not as null.
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [id, count] : counts) {
        json[std::to_string(id)] = count;
    }
    return json;
}

std::map<std::int32_t, int> CountsFromJson(const nlohmann::json& json) {
    std::map<std::int32_t, int> counts;
    for (const auto& [id, count] : json.items()) {
        counts[std::stoi(id)] = count.get<int>();
    }
    return counts;
}

}  // namespace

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

Outcome OutcomeFromName(const std::string& name) {
    // Searches through OutcomeName, so the names are spelled in one place. A new outcome can be
    // read back only once it is in ALL_OUTCOMES as well.
    for (const Outcome outcome : ALL_OUTCOMES) {
        if (name == OutcomeName(outcome)) {
            return outcome;
        }
    }
    throw std::runtime_error("unknown game outcome \"" + name + "\"");
}

nlohmann::json ToJson(const GameRecord& record) {
    return {{"index", record.index},
            {"outcome", OutcomeName(record.outcome)},
            {"length", record.length},
            {"phases", record.phasesReached},
            {"suggestions", CountsToJson(record.suggestionsSeen)},
            {"stories", CountsToJson(record.storiesStarted)},
            {"noSuggestion", record.noSuggestionDraws}};
}

GameRecord GameRecordFromJson(const nlohmann::json& json) {
    try {
        GameRecord record;
        record.index = json.at("index").get<std::int64_t>();
        record.outcome = OutcomeFromName(json.at("outcome").get<std::string>());
        record.length = json.at("length").get<std::int32_t>();
        record.phasesReached = json.at("phases").get<std::vector<std::int32_t>>();
        record.suggestionsSeen = CountsFromJson(json.at("suggestions"));
        record.storiesStarted = CountsFromJson(json.at("stories"));
        record.noSuggestionDraws = json.at("noSuggestion").get<std::vector<std::string>>();
        // A missing key or a value of the wrong type lands in the handler below, which rethrows it
        // as the runtime_error callers expect; an unknown outcome name already is one.
        return record;
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(std::string("a worker sent a malformed game record: ") +
                                 error.what());
    }
}

}  // namespace tarnwick::sim
