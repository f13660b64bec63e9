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

Outcome OutcomeFromName(const std::string& name) {
    for (const Outcome outcome : ALL_OUTCOMES) {
        if (name == OutcomeName(outcome)) {
            return outcome;
        }
    }
    throw std::runtime_error("unknown game outcome \"" + name + "\"");
}

}  // namespace tarnwick::sim
