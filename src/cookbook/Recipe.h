#pragma once

// A recipe gathers its steps once, when it is created, from its direct children (see
// Ingredient::GatherChildIngredients); children switched on later are not added. It switches
// its own scene object off at its first frame tick and from then on is driven only by its chef.

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "foundation/BaseBehaviour.h"
#include "foundation/RemovableQueue.h"
#include "platform/core/Ref.h"

#include <functional>
#include <vector>

namespace tarnwick {

class Recipe : public BaseBehaviour {
public:
    using Callback = std::function<void()>;

    // True from StartCooking until the recipe ends or is aborted.
    bool IsCooking() const { return isCooking_; }
    // How many runs have started; a step can tell the run it was prepared in from a later one.
    int runCount() const { return runCount_; }

    // Starts a run from the first step.
    void StartCooking();
    // Advances the current step by `deltaTime`; steps that finish at once chain within the call.
    CookbookStatus Execute(float deltaTime);
    // Stops the run; the steps are not told, and what they started goes on.
    void Abort();

    const std::vector<engine::Ref<Ingredient>>& ingredients() const { return ingredients_; }
    const RemovableQueue<engine::Ref<Ingredient>>& ingredientsQueue() const {
        return ingredientsQueue_;
    }

    // Set by the chef when the recipe is queued; they belong to the recipe, so the latest Cook
    // of the same recipe decides them for every queued run.
    Callback onRecipeAborted;
    Callback onRecipeCompleted;

protected:
    void Awake() override;
    void Update() override;

private:
    bool isCooking_ = false;
    int runCount_ = 0;
    bool switchedOff_ = false;
    std::vector<engine::Ref<Ingredient>> ingredients_;
    RemovableQueue<engine::Ref<Ingredient>> ingredientsQueue_;
};

}  // namespace tarnwick
