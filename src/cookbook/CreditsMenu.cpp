/*
 * Plays the credits through a chef and broadcasts an event when they are over. PlayCredits() puts
 * the panel in place and then cooks the recipe with a callback; that callback and the exit button
 * meet in one sending method, so listeners get the same event from both.
 */
#include "cookbook/CreditsMenu.h"

#include "cookbook/PlayCreditsCompletedEvent.h"
#include "foundation/EventMessageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

void CreditsMenu::DescribeType(engine::ComponentType& type) {
    type.Field("creditsMenuChef", &CreditsMenu::creditsMenuChef, "the chef that plays the credits")
        .Field("scrollingPanel", &CreditsMenu::scrollingPanel, "the panel the credits recipe moves")
        .Method("PlayCredits", &CreditsMenu::PlayCredits, "plays the credits from the start")
        .Method("OnExitButtonClick", &CreditsMenu::OnExitButtonClick,
                "leaves the credits (the exit button's action)");
}

void CreditsMenu::PlayCredits() {
    if (engine::GameObject* panel = scrollingPanel.Get()) {
        // The position has to be read before the recipe is cooked, because the recipe moves the
        // panel. The first call stores it and later calls restore it.
        if (scrollingPanelInitialPosition) {
            panel->transform().SetPosition(*scrollingPanelInitialPosition);
        } else {
            scrollingPanelInitialPosition = panel->transform().position();
        }
    }
    CreditsMenuChef* chef = creditsMenuChef.Get();
    // Without a chef nothing is cooked and no completion is broadcast from here.
    if (chef == nullptr) {
        engine::Log::Error("CreditsMenu {} has no chef to play the credits", gameObject().Path());
        return;
    }
    chef->Cook(chef->playCreditsRecipe, [this] { OnPlayCreditsCompleted(); });
}

void CreditsMenu::OnExitButtonClick() {
    // The recipe keeps running after this, so its own end can broadcast the event a second time.
    SendPlayCreditsCompletedEvent();
}

void CreditsMenu::OnPlayCreditsCompleted() {
    SendPlayCreditsCompletedEvent();
}

void CreditsMenu::SendPlayCreditsCompletedEvent() {
    Messages::Broadcast(this, PlayCreditsCompletedEvent::CreateInstance(this));
}

}  // namespace tarnwick
