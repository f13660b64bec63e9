#pragma once

#include <memory>
#include <vector>

namespace tarnwick {

class AdvisorXmlModel;

using AdvisorList = std::vector<std::shared_ptr<const AdvisorXmlModel>>;

// Chooses the advisors offered on a day; each game phase owns one.
class IAdvisorSpawnPolicy {
public:
    virtual ~IAdvisorSpawnPolicy() = default;

    virtual void Initialize() = 0;
    virtual AdvisorList GetAdvisors() = 0;
    // Leaves out the advisors of `advisorsToAvoid` when enough others exist; nullptr avoids none.
    virtual AdvisorList GetAdvisors(const AdvisorList* advisorsToAvoid) = 0;
};

}  // namespace tarnwick
