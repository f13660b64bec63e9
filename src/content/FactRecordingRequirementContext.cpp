/*
 * Stands between an evaluation and the real context: a question is noted in the mutable members,
 * then passed to the wrapped context, whose answer comes back unchanged.
 */
#include "content/FactRecordingRequirementContext.h"

#include <algorithm>

namespace tarnwick {

FactRecordingRequirementContext::FactRecordingRequirementContext(
    const RequirementContext& answering)
    : answering_(answering) {}

// Call this before an evaluation whose facts are wanted alone; otherwise the notes of earlier ones
// stay in and the result seems to depend on more than it asked.
void FactRecordingRequirementContext::ForgetAsked() {
    askedFacts_ = RequirementFacts();
    askedGameStoryIds_.clear();
}

bool FactRecordingRequirementContext::IsGameStoryActive(std::int32_t gameStoryId) const {
    askedFacts_.Add(RequirementFacts::GameStories);
    // Asking for 4, 7 and 4 again leaves the list 4, 7.
    if (std::find(askedGameStoryIds_.begin(), askedGameStoryIds_.end(), gameStoryId) ==
        askedGameStoryIds_.end()) {
        askedGameStoryIds_.push_back(gameStoryId);
    }
    return answering_.IsGameStoryActive(gameStoryId);
}

std::int32_t FactRecordingRequirementContext::GetGamePhaseId() const {
    askedFacts_.Add(RequirementFacts::GamePhaseId);
    return answering_.GetGamePhaseId();
}

std::int32_t FactRecordingRequirementContext::GetGamePhaseStartDay() const {
    askedFacts_.Add(RequirementFacts::GamePhaseStartDay);
    return answering_.GetGamePhaseStartDay();
}

std::int32_t FactRecordingRequirementContext::GetDay() const {
    askedFacts_.Add(RequirementFacts::Day);
    return answering_.GetDay();
}

std::int32_t FactRecordingRequirementContext::GetGrowthRate() const {
    askedFacts_.Add(RequirementFacts::GrowthRate);
    return answering_.GetGrowthRate();
}

}  // namespace tarnwick
