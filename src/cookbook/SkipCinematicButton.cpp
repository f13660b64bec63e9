/*
 * A click counts only while the cinematic's own recipe is at the front of the chef's queue; any
 * other recipe there is left alone.
 */
#include "cookbook/SkipCinematicButton.h"

#include "cookbook/CinematicMenu.h"
#include "cookbook/SpeechMenu.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

void SkipCinematicButton::DescribeType(engine::ComponentType& type) {
    type.Field("cinematicMenu", &SkipCinematicButton::cinematicMenu, "the cinematic it ends")
        .Field("speechMenus", &SkipCinematicButton::speechMenus,
               "the speech menus whose bubbles it puts away")
        .Method("OnSkipButtonClick", &SkipCinematicButton::OnSkipButtonClick,
                "ends the cinematic as if it had played");
}

void SkipCinematicButton::OnSkipButtonClick() {
    CinematicMenu* menu = cinematicMenu.Get();
    if (menu == nullptr) {
        return;
    }
    CinematicMenuChef* chef = menu->cinematicMenuChef.Get();
    // The count is tested before Peek, so an empty queue is never peeked.
    if (chef == nullptr || chef->recipesQueue().Count() == 0 ||
        chef->recipesQueue().Peek() != chef->playCinematicRecipe) {
        return;
    }
    // Stopped before the bubbles are hidden, so the cleanup follows the end of the run.
    chef->StopCurrentRecipe();
    for (const auto& speechMenu : speechMenus) {
        if (SpeechMenu* speech = speechMenu.Get()) {
            speech->HideSpeechBubble();
        }
    }
    // Comes last, when the recipe has been stopped and the bubbles are down.
    menu->OnPlayCinematicCompleted();
}

}  // namespace tarnwick
