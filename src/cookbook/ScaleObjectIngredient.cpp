/*
 * Each Prepare builds a new ScaleObject, and Use drives it with the tick's time until its
 * completion callback turns status_ to Success. Once status_ has left Running, further calls only
 * repeat the answer.
 */
#include "cookbook/ScaleObjectIngredient.h"

#include "platform/scene/ComponentType.h"

namespace tarnwick {

void ScaleObjectIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("targetTransform", &ScaleObjectIngredient::targetTransform,
               "the transform whose local scale changes")
        .Field("fromScale", &ScaleObjectIngredient::fromScale, "scale set when the step starts")
        .Field("toScale", &ScaleObjectIngredient::toScale, "scale the step ends at")
        .Field("speed", &ScaleObjectIngredient::speed, "starting speed, scale units per second")
        .Field("acceleration", &ScaleObjectIngredient::acceleration,
               "added to the speed on every tick");
}

void ScaleObjectIngredient::Prepare() {
    Ingredient::Prepare();
    // Dropped before the target is tested, so a run without a target cannot go on with the scaler
    // of an earlier run.
    scaleObject_.reset();
    engine::Transform* target = targetTransform.Get();
    if (target == nullptr) {
        return;
    }
    scaleObject_ = std::make_unique<ScaleObject>(*target, fromScale, toScale, speed, acceleration);
    // The callback holds a bare this, which is enough because the step owns the scaler.
    scaleObject_->SetOnCompleted([this] { OnScaleCompleted(); });
    scaleObject_->Start();
}

CookbookStatus ScaleObjectIngredient::Use(float deltaTime) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    if (!scaleObject_) {
        return EndForMissing("targetTransform");
    }
    // The completion callback can change status_ during this call, so status_ has to be read again
    // below.
    scaleObject_->Update(deltaTime);
    // The scaler stops without its callback once its target is destroyed.
    if (status_ == CookbookStatus::Running && !scaleObject_->isScaling()) {
        return EndForMissing("targetTransform");
    }
    return status_;
}

void ScaleObjectIngredient::OnScaleCompleted() {
    status_ = CookbookStatus::Success;
}

}  // namespace tarnwick
