/*
 * Switches a list of canvases off in Start() and, if the timer is in use, counts game time in
 * Update() until they are switched on again. Animation events reach the same switching method but
 * leave the timer alone.
 */
#include "cookbook/DisableCanvasOnStart.h"

#include "platform/scene/ComponentType.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"

namespace tarnwick {

void DisableCanvasOnStart::DescribeType(engine::ComponentType& type) {
    type.Field("canvasList", &DisableCanvasOnStart::canvasList, "the canvases hidden at start")
        .Field("useTimer", &DisableCanvasOnStart::useTimer, "show them again after `timer`")
        .Field("timer", &DisableCanvasOnStart::timer, "seconds of game time before they show")
        .Method("AnimationEventEnableImages", &DisableCanvasOnStart::AnimationEventEnableImages,
                "shows (non-zero) or hides (0) the canvases");
}

void DisableCanvasOnStart::EnableImages(bool enabled) {
    for (const auto& canvas : canvasList) {
        // Entries whose canvas is gone are skipped, so the others are still switched.
        if (engine::Canvas* target = canvas.Get()) {
            target->SetEnabled(enabled);
        }
    }
}

void DisableCanvasOnStart::AnimationEventEnableImages(std::int32_t enabled) {
    // A wait in progress goes on, so canvases hidden by an event still appear when the timer runs
    // out.
    EnableImages(enabled != 0);
}

void DisableCanvasOnStart::Start() {
    EnableImages(false);
    waiting_ = useTimer;
    waited_ = 0.0f;
}

void DisableCanvasOnStart::Update() {
    if (!waiting_) {
        return;
    }
    waited_ += engine::Time::deltaTime();
    if (timer <= waited_) {
        // Clearing the flag makes this happen once; later updates return early.
        waiting_ = false;
        EnableImages(true);
    }
}

}  // namespace tarnwick
