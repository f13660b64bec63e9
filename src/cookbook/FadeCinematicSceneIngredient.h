#pragma once

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace tarnwick {
namespace engine {
class ComponentType;
class RawImage;
}  // namespace engine

class CinematicMenu;

// Fades the cinematic's picture in from a colour: the menu's fade image takes the colour at full
// opacity and clears linearly over `fadeDuration` seconds. The last opacity set stays when the
// step ends; a duration of zero or less leaves the image as it was.
class FadeCinematicSceneIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type);

    void Prepare() override;
    CookbookStatus Use(float deltaTime) override;

    float fadeElapsedTime() const { return fadeElapsedTime_; }

    engine::Ref<CinematicMenu> cinematicMenu;
    float fadeDuration = 0.0f;
    engine::Color fadeColor = engine::Color::Black();

private:
    float fadeElapsedTime_ = 0.0f;
    engine::Ref<engine::RawImage> fadeImage_;
};

}  // namespace tarnwick
