/*
 * Picks a day's advisors by drawing from a shuffle bag and turning down repeats and advisors to
 * avoid. Initialize must run first, as it loads the records and fills the bag.
 */
#include "simulation/AdvisorRandomSpawnPolicy.h"

#include "content/AdvisorXmlModel.h"
#include "content/XmlModelManager.h"

#include <algorithm>

namespace tarnwick {
namespace {

// Compares pointers, so it looks for the same record and not for equal content.
bool Contains(const AdvisorList& advisors, const std::shared_ptr<const AdvisorXmlModel>& advisor) {
    return std::find(advisors.begin(), advisors.end(), advisor) != advisors.end();
}

}  // namespace

void AdvisorRandomSpawnPolicy::Initialize() {
    advisorModels = XmlModelManager::instance().FindModels<AdvisorXmlModel>();
    InitializeShuffleBag();
}

void AdvisorRandomSpawnPolicy::InitializeShuffleBag() {
    if (advisorsShuffleBag.has_value()) {
        // A repeated call refills the existing bag and does not hand it randomGenerator again.
        advisorsShuffleBag->Clear();
    } else {
        advisorsShuffleBag.emplace(static_cast<int>(advisorModels.size()), randomGenerator);
    }
    for (const auto& advisor : advisorModels) {
        advisorsShuffleBag->Add(advisor);
    }
    advisorsShuffleBag->Shuffle();
}

AdvisorList AdvisorRandomSpawnPolicy::GetAdvisors() {
    return Draw({});
}

AdvisorList AdvisorRandomSpawnPolicy::GetAdvisors(const AdvisorList* advisorsToAvoid) {
    if (advisorsToAvoid == nullptr ||
        !HasEnoughAdvisorsToPick(static_cast<int>(advisorsToAvoid->size()))) {
        return GetAdvisors();
    }
    return Draw(*advisorsToAvoid);
}

bool AdvisorRandomSpawnPolicy::HasEnoughAdvisorsToPick(int advisorsToAvoidCount) const {
    // Strictly less: with 3 to avoid, 7 records pass (6 < 7) but 6 do not, and GetAdvisors then
    // ignores the list.
    return advisorsToAvoidCount + NUMBER_OF_ADVISORS < static_cast<int>(advisorModels.size());
}

AdvisorList AdvisorRandomSpawnPolicy::Draw(const AdvisorList& advisorsToAvoid) {
    AdvisorList advisors;
    if (!advisorsShuffleBag.has_value()) {
        return advisors;
    }
    // With 2 records only 2 are wanted; asking for 3 distinct ones would keep the loop below
    // running forever.
    const auto wanted =
        std::min(static_cast<std::size_t>(NUMBER_OF_ADVISORS), advisorModels.size());
    while (advisors.size() < wanted) {
        auto advisor = advisorsShuffleBag->Next();
        if (!Contains(advisorsToAvoid, advisor) && !Contains(advisors, advisor)) {
            advisors.push_back(std::move(advisor));
        }
    }
    return advisors;
}

}  // namespace tarnwick
