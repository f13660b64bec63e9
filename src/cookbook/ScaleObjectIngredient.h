#pragma once

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "foundation/ScaleObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

#include <memory>

namespace tarnwick::engine {
class ComponentType;
}

namespace tarnwick {

// Scales a transform from `fromScale` to `toScale` with a speed that grows by `acceleration` on
// every use (see ScaleObject); each run starts again from the authored speed.
class ScaleObjectIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type);

    void Prepare() override;
    CookbookStatus Use(float deltaTime) override;

    const ScaleObject* scaleObject() const { return scaleObject_.get(); }

    engine::Ref<engine::Transform> targetTransform;
    engine::Vector3 fromScale = engine::Vector3::Zero();
    engine::Vector3 toScale = engine::Vector3::Zero();
    float speed = 0.0f;
    float acceleration = 1.0f;

private:
    void OnScaleCompleted();

    std::unique_ptr<ScaleObject> scaleObject_;
};

}  // namespace tarnwick
