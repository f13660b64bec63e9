/*
 * Ties a step's tap subscription to one recipe run: subscribing records the run number, and each
 * tap is checked against it before the step hears of it.
 */
#include "cookbook/TapSkippableIngredient.h"

#include "cookbook/BackgroundButtonTappedEvent.h"
#include "cookbook/Recipe.h"
#include "foundation/EventMessageManager.h"

namespace tarnwick {

void TapSkippableIngredient::SubscribeToTaps() {
    if (const Recipe* holder = recipe().Get()) {
        preparedRun_ = holder->runCount();
    }
    // Built once and reused by later runs; its owner, this, is also what RemoveHandler is given.
    if (!tapHandler_) {
        tapHandler_ = std::make_shared<Messages::EventMessageHandler>(
            this, [this](const Messages::EventMessage&) {
                if (TapBelongsToThisRun()) {
                    OnBackgroundButtonTapped();
                }
            });
    }
    Messages::EventMessageManager::instance().AddHandler(BackgroundButtonTappedEvent::EVENT_NAME,
                                                         tapHandler_);
    subscribed_ = true;
}

CookbookStatus TapSkippableIngredient::UnsubscribeWhenDone() {
    // The flag limits removal to once per subscription, however often a finished step is used.
    if (status_ != CookbookStatus::Running && subscribed_) {
        subscribed_ = false;
        Messages::EventMessageManager::instance().RemoveHandler(
            BackgroundButtonTappedEvent::EVENT_NAME, this);
    }
    return status_;
}

bool TapSkippableIngredient::TapBelongsToThisRun() const {
    const Recipe* holder = recipe().Get();
    if (holder == nullptr) {
        return true;
    }
    // A step prepared in run 3 ignores taps in run 4 until it is prepared again.
    return holder->IsCooking() && holder->runCount() == preparedRun_;
}

}  // namespace tarnwick
