#pragma once

// The ingredient contract the recipe and the composites rely on: Prepare() re-arms the step for
// a new run, Use(deltaTime) advances it, and once it has answered Success or Failure it repeats
// that answer without acting again until the next Prepare(). A step whose target or child has
// been destroyed ends its run with Success and logs the fact once, so a recipe never hangs on
// something that is gone.

#include "cookbook/CookbookStatus.h"
#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

#include <string_view>
#include <utility>
#include <vector>

namespace tarnwick::engine {
class GameObject;
}

namespace tarnwick {

class Recipe;

class Ingredient : public BaseBehaviour {
public:
    virtual void Prepare();
    virtual CookbookStatus Use(float deltaTime);

    // The recipe that holds this step, carried along for inspection only.
    engine::Ref<Recipe> recipe() const { return recipe_; }
    void SetRecipe(engine::Ref<Recipe> recipe) { recipe_ = std::move(recipe); }
    CookbookStatus status() const { return status_; }

    // The ingredients of the direct children of `parent` in sibling order: the first ingredient
    // component of each child that is switched on itself; children without one are skipped.
    static std::vector<engine::Ref<Ingredient>> GatherChildIngredients(
        const engine::GameObject& parent);

protected:
    // Logs, once for the life of this step, that `what` is gone, and returns Success.
    CookbookStatus EndForMissing(std::string_view what);
    // Prepares a gathered child; a destroyed child is reported once and skipped.
    void PrepareChild(const engine::Ref<Ingredient>& child);
    // Uses a gathered child; a destroyed child is reported once and counts as Success.
    CookbookStatus UseChild(const engine::Ref<Ingredient>& child, float deltaTime);

    CookbookStatus status_ = CookbookStatus::Running;

private:
    engine::Ref<Recipe> recipe_;
    bool missingReported_ = false;
};

}  // namespace tarnwick
