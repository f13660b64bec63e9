#pragma once

// The credits roll: its chef plays the credits recipe, which moves the scrolling panel. Every
// playing starts from the panel's place at the first one, however far an earlier roll moved it.
// The end of the recipe and the exit button both announce completion on the bus; the exit does
// not stop the recipe, the next playing aborts what is left of it.

#include "cookbook/CreditsMenuChef.h"
#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <optional>

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
}  // namespace engine

class CreditsMenu : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<CreditsMenuChef> creditsMenuChef;
    engine::Ref<engine::GameObject> scrollingPanel;
    // The panel's world position when the credits were first played.
    std::optional<engine::Vector3> scrollingPanelInitialPosition;

    void PlayCredits();
    // Bound to the credits' exit button.
    void OnExitButtonClick();
    void OnPlayCreditsCompleted();
    void SendPlayCreditsCompletedEvent();
};

}  // namespace tarnwick
