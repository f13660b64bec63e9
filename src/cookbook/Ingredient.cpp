/*
 * Supplies the default behaviour of a step and the helpers with which composites gather, prepare
 * and use their children.
 */
#include "cookbook/Ingredient.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace tarnwick {

void Ingredient::Prepare() {
    status_ = CookbookStatus::Running;
}

CookbookStatus Ingredient::Use(float /*deltaTime*/) {
    // status_ is not changed, so status() still says Running for a step that keeps this default.
    return CookbookStatus::Success;
}

std::vector<engine::Ref<Ingredient>> Ingredient::GatherChildIngredients(
    const engine::GameObject& parent) {
    std::vector<engine::Ref<Ingredient>> gathered;
    for (const auto& child : parent.children()) {
        Ingredient* ingredient = child->GetComponent<Ingredient>();
        // The child's own switch is tested, so children under an inactive parent are gathered too.
        if (ingredient != nullptr && child->activeSelf()) {
            gathered.emplace_back(ingredient);
        }
    }
    return gathered;
}

CookbookStatus Ingredient::EndForMissing(std::string_view what) {
    // UseChild() shares this flag and Prepare() does not clear it, so a step logs one such warning
    // in its life.
    if (!missingReported_) {
        missingReported_ = true;
        engine::Log::Warning("{} on {}: its {} is gone, so the step ends", TypeName(),
                             gameObject().Path(), what);
    }
    status_ = CookbookStatus::Success;
    return status_;
}

void Ingredient::PrepareChild(const engine::Ref<Ingredient>& child) {
    // A missing child passes silently here; UseChild() logs it when its turn comes.
    if (Ingredient* step = child.Get(); step != nullptr) {
        step->Prepare();
    }
}

CookbookStatus Ingredient::UseChild(const engine::Ref<Ingredient>& child, float deltaTime) {
    if (Ingredient* step = child.Get(); step != nullptr) {
        return step->Use(deltaTime);
    }
    if (!missingReported_) {
        missingReported_ = true;
        engine::Log::Warning("{} on {}: a child step is gone and counts as done", TypeName(),
                             gameObject().Path());
    }
    return CookbookStatus::Success;
}

}  // namespace tarnwick
