#pragma once

// The shared walk of the sequence and the fallback: child steps run one after another, children
// that finish at once chain within one use, and the first child that answers `decisive` ends the
// walk with that answer (it stays at the front). When every child has answered the other way,
// or there are none, the walk ends with `exhausted` on its first use.

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "foundation/RemovableQueue.h"
#include "platform/core/Ref.h"

#include <vector>

namespace tarnwick {

class OrderedCompositeIngredient : public Ingredient {
public:
    void Prepare() override;
    CookbookStatus Use(float deltaTime) override;

    const std::vector<engine::Ref<Ingredient>>& ingredients() const { return ingredients_; }

protected:
    OrderedCompositeIngredient(CookbookStatus decisive, CookbookStatus exhausted)
        : decisive_(decisive), exhausted_(exhausted) {}
    void Awake() override;

private:
    CookbookStatus decisive_;
    CookbookStatus exhausted_;
    std::vector<engine::Ref<Ingredient>> ingredients_;
    RemovableQueue<engine::Ref<Ingredient>> ingredientsQueue_;
};

}  // namespace tarnwick
