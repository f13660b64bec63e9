#pragma once

#include "content/RequirementContext.h"
#include "content/RequirementFacts.h"

#include <cstdint>
#include <vector>

namespace tarnwick {

// Answers with the facts of another context and notes what it was asked about: the kinds of
// fact, and which story lines. An evaluation is a function of the answers it gets, so its result
// holds as long as the facts it asked about stay the same, whatever requirement kinds it went
// through.
class FactRecordingRequirementContext : public RequirementContext {
public:
    // `answering` must outlive this context.
    explicit FactRecordingRequirementContext(const RequirementContext& answering);

    bool IsGameStoryActive(std::int32_t gameStoryId) const override;
    std::int32_t GetGamePhaseId() const override;
    std::int32_t GetGamePhaseStartDay() const override;
    std::int32_t GetDay() const override;
    std::int32_t GetGrowthRate() const override;

    // Every kind of fact asked about so far.
    RequirementFacts AskedFacts() const { return askedFacts_; }
    // The story lines asked about so far, each once, in the order first asked.
    const std::vector<std::int32_t>& AskedGameStoryIds() const { return askedGameStoryIds_; }
    // Starts noting afresh, keeping the storage of the notes.
    void ForgetAsked();

private:
    const RequirementContext& answering_;
    // The questions are const, yet each one is noted.
    mutable RequirementFacts askedFacts_;
    mutable std::vector<std::int32_t> askedGameStoryIds_;
};

}  // namespace tarnwick
