/*
 * Moves the picture with a MoveObject that Prepare builds and Use updates, while `status_` records
 * how the step ended. The end can come from the mover's callback, from a tap, from Complete, or
 * from Use itself when there is no mover or the mover has stopped early. Taps and Complete may
 * change `status_` between uses, so Use checks it before driving the mover.
 */
#include "cookbook/PanCurrentCinematicSceneIngredient.h"

#include "cookbook/CinematicMenu.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

void PanCurrentCinematicSceneIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("cinematicMenu", &PanCurrentCinematicSceneIngredient::cinematicMenu,
               "the cinematic whose current picture pans")
        .Field("offset", &PanCurrentCinematicSceneIngredient::offset,
               "how far the picture moves, in world units")
        .Field("speed", &PanCurrentCinematicSceneIngredient::speed, "world units per second")
        .Field("skippable", &PanCurrentCinematicSceneIngredient::skippable,
               "a tap behind the speech bubble stops the pan");
}

void PanCurrentCinematicSceneIngredient::Prepare() {
    Ingredient::Prepare();
    SubscribeToTaps();
    // Drops the mover of an earlier run, so that the early return below leaves none and Use ends
    // the step at once.
    panMoveObject_.reset();
    currentCinematicScene_.Reset();
    CinematicMenu* menu = cinematicMenu.Get();
    if (offset == engine::Vector3::Zero() || menu == nullptr) {
        return;
    }
    currentCinematicScene_ = menu->GetCurrentScene();
    if (engine::GameObject* scene = currentCinematicScene_.Get()) {
        engine::Transform& picture = scene->transform();
        // The target is fixed here from the position at this moment: a picture at x 3 with an
        // offset of 2 heads for 5, and a later run starts from wherever the picture then is.
        panMoveObject_ =
            std::make_unique<MoveObject>(picture, picture.position() + offset, speed, false);
        // The callback is in place before Start, so the mover never runs without it.
        panMoveObject_->SetOnCompleted([this] { OnPanCompleted(); });
        panMoveObject_->Start();
    }
}

CookbookStatus PanCurrentCinematicSceneIngredient::Use(float deltaTime) {
    if (status_ == CookbookStatus::Running) {
        if (!panMoveObject_) {
            status_ = CookbookStatus::Success;
        } else {
            // Update may call OnPanCompleted, which changes `status_`; that is why the status is
            // tested again right after it.
            panMoveObject_->Update(deltaTime);
            // The mover stops without its callback once the picture is destroyed.
            if (status_ == CookbookStatus::Running && !panMoveObject_->isMoving()) {
                EndForMissing("current cinematic scene");
            }
        }
    }
    // Every path leaves through here, including a use that finds the step already ended by a tap
    // or by Complete, since neither of them unsubscribes.
    return UnsubscribeWhenDone();
}

void PanCurrentCinematicSceneIngredient::OnBackgroundButtonTapped() {
    if (!skippable) {
        return;
    }
    // There is no mover when the offset is zero or no picture was found; the tap then only sets
    // the status.
    if (panMoveObject_) {
        panMoveObject_->Abort();
    }
    status_ = CookbookStatus::Success;
}

// Ends the step whatever `skippable` says. The mover is not aborted, but Use stops updating it
// once the status is no longer Running.
void PanCurrentCinematicSceneIngredient::Complete() {
    status_ = CookbookStatus::Success;
}

void PanCurrentCinematicSceneIngredient::OnPanCompleted() {
    status_ = CookbookStatus::Success;
}

}  // namespace tarnwick
