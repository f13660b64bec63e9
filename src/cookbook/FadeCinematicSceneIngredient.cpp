/*
 * Fades a coloured image out over the cinematic. Prepare() looks up the menu's image and paints it
 * opaque, and Use() lowers its alpha with the elapsed time.
 */
#include "cookbook/FadeCinematicSceneIngredient.h"

#include "cookbook/CinematicMenu.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/RawImage.h"

namespace tarnwick {

void FadeCinematicSceneIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("cinematicMenu", &FadeCinematicSceneIngredient::cinematicMenu,
               "the cinematic whose fade image is coloured")
        .Field("fadeDuration", &FadeCinematicSceneIngredient::fadeDuration,
               "seconds the colour takes to clear")
        .Field("fadeColor", &FadeCinematicSceneIngredient::fadeColor,
               "the colour the picture fades in from (its alpha is not used)");
}

void FadeCinematicSceneIngredient::Prepare() {
    Ingredient::Prepare();
    fadeElapsedTime_ = 0.0f;
    // Dropping the old image makes a menu that has since gone show up as missing in Use().
    fadeImage_.Reset();
    const CinematicMenu* menu = cinematicMenu.Get();
    if (menu == nullptr || !menu->fadeImage) {
        return;
    }
    fadeImage_ = menu->fadeImage->GetComponent<engine::RawImage>();
    if (engine::RawImage* image = fadeImage_.Get(); image != nullptr && fadeDuration > 0.0f) {
        // Painting here covers the picture before the first use; a duration of zero or less skips
        // it, so no colour flashes up.
        image->SetColor({fadeColor.r, fadeColor.g, fadeColor.b, 1.0f});
    }
}

CookbookStatus FadeCinematicSceneIngredient::Use(float deltaTime) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    engine::RawImage* image = fadeImage_.Get();
    if (image == nullptr) {
        return EndForMissing("fade image");
    }
    if (fadeDuration >= 0.0f) {
        fadeElapsedTime_ += deltaTime;
        if (fadeElapsedTime_ <= fadeDuration) {
            engine::Color color = image->color();
            // With a duration of 2 and steps of 0.6, alpha goes 0.7, 0.4, 0.1; the fourth use is
            // past the end and succeeds, leaving 0.1.
            color.a = 1.0f - fadeElapsedTime_ / fadeDuration;
            image->SetColor(color);
            return status_;
        }
    }
    status_ = CookbookStatus::Success;
    return status_;
}

}  // namespace tarnwick
