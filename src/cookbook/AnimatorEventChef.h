#pragma once

// A chef whose recipes are the Recipe components of its direct children, each known by its
// child's name, so that animation events can cook them by name. Children switched off when the
// chef is created are left out; of two children with the same name the first is kept.

#include "cookbook/Chef.h"
#include "cookbook/Recipe.h"
#include "platform/core/Ref.h"

#include <map>
#include <string>

namespace tarnwick::engine {
class ComponentType;
}

namespace tarnwick {

class AnimatorEventChef : public Chef {
public:
    static void DescribeType(engine::ComponentType& type);

    // Cooks the recipe of that name, aborting the current one; logs an error when there is none.
    void CookRecipeByName(const std::string& recipeName);

    const std::map<std::string, engine::Ref<Recipe>>& recipes() const { return recipes_; }

protected:
    void Awake() override;

private:
    std::map<std::string, engine::Ref<Recipe>> recipes_;
};

}  // namespace tarnwick
