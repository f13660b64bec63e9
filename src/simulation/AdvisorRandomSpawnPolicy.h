#pragma once

// Draws the day's advisors from one shuffle bag of every advisor record, so each is offered as
// often as the others. Every advisor drawn is used up for the rest of the bag's cycle, also when
// it is turned down as a duplicate or as one to avoid. With fewer than NUMBER_OF_ADVISORS
// advisor records a day offers all of them, instead of drawing forever.

#include "foundation/ShuffleBag.h"
#include "simulation/IAdvisorSpawnPolicy.h"

#include <optional>

namespace tarnwick {

class AdvisorRandomSpawnPolicy : public IAdvisorSpawnPolicy {
public:
    static constexpr int NUMBER_OF_ADVISORS = 3;

    void Initialize() override;
    void InitializeShuffleBag();
    // Distinct advisors, in drawing order.
    AdvisorList GetAdvisors() override;
    AdvisorList GetAdvisors(const AdvisorList* advisorsToAvoid) override;
    bool HasEnoughAdvisorsToPick(int advisorsToAvoidCount) const;

    std::optional<ShuffleBag<std::shared_ptr<const AdvisorXmlModel>>> advisorsShuffleBag;
    // Every advisor record, in registration order.
    AdvisorList advisorModels;
    // The bag's generator when set before Initialize() (a daily game's); otherwise the bag
    // seeds its own from the process seed.
    std::shared_ptr<engine::RandomEngine> randomGenerator;

private:
    AdvisorList Draw(const AdvisorList& advisorsToAvoid);
};

}  // namespace tarnwick
