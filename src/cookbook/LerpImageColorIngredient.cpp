/*
 * Blends by summed recipe time: Prepare zeroes the clock and paints the start colour, then each
 * running Use adds its step and repaints until the time is up.
 */
#include "cookbook/LerpImageColorIngredient.h"

#include "platform/scene/ComponentType.h"
#include "platform/ui/Image.h"

namespace tarnwick {

void LerpImageColorIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("startColor", &LerpImageColorIngredient::startColor, "colour at the start")
        .Field("endColor", &LerpImageColorIngredient::endColor, "colour at the end")
        .Field("image", &LerpImageColorIngredient::image, "the image whose colour changes")
        .Field("lerpTime", &LerpImageColorIngredient::lerpTime, "seconds the blend takes");
}

void LerpImageColorIngredient::Prepare() {
    Ingredient::Prepare();
    elapsedTime_ = 0.0f;
    // A missing image is passed over here; the next Use ends the step through EndForMissing.
    if (engine::Image* target = image.Get(); target != nullptr) {
        target->SetColor(startColor);
    }
}

CookbookStatus LerpImageColorIngredient::Use(float deltaTime) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    engine::Image* target = image.Get();
    if (target == nullptr) {
        return EndForMissing("image");
    }
    elapsedTime_ += deltaTime;
    // Testing the end before dividing keeps a zero lerpTime out of the division. With lerpTime 2
    // and steps of 0.5, the fourth use sets endColor exactly.
    if (lerpTime <= elapsedTime_) {
        target->SetColor(endColor);
        status_ = CookbookStatus::Success;
        return status_;
    }
    target->SetColor(engine::Color::Lerp(startColor, endColor, elapsedTime_ / lerpTime));
    return status_;
}

}  // namespace tarnwick
