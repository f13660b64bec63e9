#pragma once

// The base of the cinematic steps that a tap behind the speech bubble can end early. A step
// listens for BackgroundButtonTappedEvent from its Prepare() until it has answered Success
// through Use(). A recipe run that was aborted never reaches that point, so a step also checks
// that the tap arrives during the run it was prepared in: a step left behind by an aborted run
// ignores taps instead of hiding a bubble that a later step shows. A step used outside a recipe
// takes every tap.

#include "cookbook/Ingredient.h"
#include "foundation/EventMessage.h"
#include "foundation/EventMessageHandler.h"

#include <memory>

namespace tarnwick {

class TapSkippableIngredient : public Ingredient {
public:
    // The step ends early on a tap; otherwise taps are ignored.
    bool skippable = true;

    virtual void OnBackgroundButtonTapped() = 0;

protected:
    // Listens for taps (once, however often it is called) and remembers the current run.
    void SubscribeToTaps();
    // Stops listening once the step has answered anything but Running; its answer.
    CookbookStatus UnsubscribeWhenDone();

private:
    bool TapBelongsToThisRun() const;

    std::shared_ptr<Messages::EventMessageHandler> tapHandler_;
    bool subscribed_ = false;
    int preparedRun_ = 0;
};

}  // namespace tarnwick
