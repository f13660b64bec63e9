/*
 * Hands out the tutorial's advisors from a queue, one per call, and an empty list once it has run
 * out. Initialize() must come first, because the queue starts out empty.
 */
#include "simulation/TutorialAdvisorSpawnPolicy.h"

#include "content/AdvisorXmlModel.h"
#include "content/XmlModelManager.h"

namespace tarnwick {

void TutorialAdvisorSpawnPolicy::Initialize() {
    InitializeQueue();
}

void TutorialAdvisorSpawnPolicy::InitializeQueue() {
    advisorsQueue.clear();
    const XmlModelManager& registry = XmlModelManager::instance();
    for (const std::int32_t id : ADVISOR_IDS) {
        if (auto advisor = registry.FindModel<AdvisorXmlModel>(id)) {
            advisorsQueue.push_back(std::move(advisor));
        }
    }
}

AdvisorList TutorialAdvisorSpawnPolicy::GetAdvisors() {
    AdvisorList advisors;
    if (advisorsQueue.empty()) {
        return advisors;
    }
    // The move leaves a null pointer at the front, so the pop has to follow at once.
    advisors.push_back(std::move(advisorsQueue.front()));
    advisorsQueue.pop_front();
    return advisors;
}

AdvisorList TutorialAdvisorSpawnPolicy::GetAdvisors(const AdvisorList* /*advisorsToAvoid*/) {
    return GetAdvisors();
}

}  // namespace tarnwick
