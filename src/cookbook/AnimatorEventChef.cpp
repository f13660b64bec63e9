/*
 * Builds a name-to-recipe map once, at creation, and answers later cook requests from that map
 * alone. Awake fills it from the direct children, and CookRecipeByName looks the name up and hands
 * the recipe to the inherited Cook.
 */
#include "cookbook/AnimatorEventChef.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

void AnimatorEventChef::DescribeType(engine::ComponentType& type) {
    type.Method("CookRecipeByName", &AnimatorEventChef::CookRecipeByName,
                "cooks the child recipe of that name, aborting the current one");
}

void AnimatorEventChef::Awake() {
    Chef::Awake();
    recipes_.clear();
    for (const auto& child : gameObject().children()) {
        Recipe* recipe = child->GetComponent<Recipe>();
        // activeSelf is the child's own switch.
        if (recipe == nullptr || !child->activeSelf()) {
            continue;
        }
        // emplace leaves an existing key untouched, so child order decides which duplicate is
        // kept.
        if (!recipes_.emplace(child->name(), recipe).second) {
            engine::Log::Warning(
                "AnimatorEventChef {} has two recipes called {}; the first one is used",
                gameObject().name(), child->name());
        }
    }
}

void AnimatorEventChef::CookRecipeByName(const std::string& recipeName) {
    const auto it = recipes_.find(recipeName);
    // The second test catches a recipe that was collected but no longer exists.
    if (it != recipes_.end() && it->second) {
        Cook(it->second);
        return;
    }
    engine::Log::Error("AnimatorEventChef {} doesn't have a recipe called {}", gameObject().name(),
                       recipeName);
}

}  // namespace tarnwick
