/*
 * Prepare subscribes to taps, restarts the clock and shows the line; Use then counts time until
 * the duration is reached. A tap can complete the step between two uses, and both ways of ending
 * go through Complete.
 */
#include "cookbook/ShowSpeechBubbleIngredient.h"

#include "cookbook/SpeechMenu.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

void ShowSpeechBubbleIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("speechMenu", &ShowSpeechBubbleIngredient::speechMenu,
               "the speech menu whose bubble shows the line")
        .Field("localizationId", &ShowSpeechBubbleIngredient::localizationId,
               "the id of the line in the localization table")
        .Field("durationTime", &ShowSpeechBubbleIngredient::durationTime,
               "seconds the line stays up")
        .Field("skippable", &ShowSpeechBubbleIngredient::skippable,
               "a tap behind the bubble ends the line early");
}

void ShowSpeechBubbleIngredient::Prepare() {
    Ingredient::Prepare();
    SubscribeToTaps();
    elapsedTime_ = 0.0f;
    if (SpeechMenu* menu = speechMenu.Get()) {
        menu->ShowSpeechBubble(localizationId);
    }
}

CookbookStatus ShowSpeechBubbleIngredient::Use(float deltaTime) {
    if (status_ == CookbookStatus::Running) {
        if (!speechMenu) {
            EndForMissing("speechMenu");
        } else {
            elapsedTime_ += deltaTime;
            // With a duration of 2 and ticks of 0.5 the line ends on the fourth use; a duration of
            // 0 ends it on the first.
            if (durationTime <= elapsedTime_) {
                Complete();
            }
        }
    }
    // Reached on every path, because a tap may already have ended the step and the subscription
    // still has to be dropped.
    return UnsubscribeWhenDone();
}

void ShowSpeechBubbleIngredient::OnBackgroundButtonTapped() {
    if (skippable) {
        Complete();
    }
}

void ShowSpeechBubbleIngredient::Complete() {
    if (SpeechMenu* menu = speechMenu.Get()) {
        menu->HideSpeechBubble();
    }
    status_ = CookbookStatus::Success;
}

}  // namespace tarnwick
