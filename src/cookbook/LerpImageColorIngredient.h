#pragma once

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace tarnwick::engine {
class ComponentType;
class Image;
}  // namespace tarnwick::engine

namespace tarnwick {

// Blends an image's colour linearly from `startColor` to `endColor` over `lerpTime` seconds;
// the start colour is set when the run is prepared.
class LerpImageColorIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type);

    void Prepare() override;
    CookbookStatus Use(float deltaTime) override;

    float elapsedTime() const { return elapsedTime_; }

    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::White();
    engine::Ref<engine::Image> image;
    float lerpTime = 0.0f;

private:
    float elapsedTime_ = 0.0f;
};

}  // namespace tarnwick
