/*
 * Prepare fixes a destination and builds a new MoveObject for it, and Use advances that mover
 * until its callback sets Success. A step prepared without a target has no mover and ends on its
 * first Use.
 */
#include "cookbook/ScrollUpIngredient.h"

#include "platform/math/Vector3.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

void ScrollUpIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("transformToMove", &ScrollUpIngredient::transformToMove,
               "the transform that scrolls up")
        .Field("speed", &ScrollUpIngredient::speed, "world units per second");
}

void ScrollUpIngredient::Prepare() {
    Ingredient::Prepare();
    moveObject_.reset();
    engine::Transform* target = transformToMove.Get();
    if (target == nullptr) {
        return;
    }
    // Measured from where the transform stands now: from y 20 it heads for y 10020, and a later
    // run counts from wherever the earlier one left it.
    const engine::Vector3 destination =
        target->position() + engine::Vector3{0.0f, static_cast<float>(DISTANCE_TO_COVER), 0.0f};
    moveObject_ = std::make_unique<MoveObject>(*target, destination, speed, false);
    moveObject_->SetOnCompleted([this] { OnMoveCompleted(); });
    moveObject_->Start();
}

CookbookStatus ScrollUpIngredient::Use(float deltaTime) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    if (!moveObject_) {
        return EndForMissing("transformToMove");
    }
    // Arrival is reported through OnMoveCompleted, so status_ is tested afresh after this call.
    moveObject_->Update(deltaTime);
    // The mover stops without its callback once its target is destroyed.
    if (status_ == CookbookStatus::Running && !moveObject_->isMoving()) {
        return EndForMissing("transformToMove");
    }
    return status_;
}

void ScrollUpIngredient::OnMoveCompleted() {
    status_ = CookbookStatus::Success;
}

}  // namespace tarnwick
