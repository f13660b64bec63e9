#pragma once

// The tutorial's advisors: each of the five, once, in a fixed order (press officer, treasurer,
// lab scientist, hospital doctor, commander), one a turn. Yesterday's choice is not avoided: the
// order alone decides. An id the content lacks is left out of the order.

#include "content/TarnwickGameConstants.h"
#include "simulation/IAdvisorSpawnPolicy.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>

namespace tarnwick {

class TutorialAdvisorSpawnPolicy : public IAdvisorSpawnPolicy {
public:
    static constexpr std::array<std::int32_t, 5> ADVISOR_IDS = TarnwickGameConstants::ADVISOR_IDS;

    void Initialize() override;
    // Empties the queue and enqueues the advisors of ADVISOR_IDS again.
    void InitializeQueue();
    // The next advisor of the order, alone; empty once all have been handed out.
    AdvisorList GetAdvisors() override;
    AdvisorList GetAdvisors(const AdvisorList* advisorsToAvoid) override;

    std::deque<std::shared_ptr<const AdvisorXmlModel>> advisorsQueue;
};

}  // namespace tarnwick
