#pragma once

// The cinematic's Skip button: it ends the whole cinematic as if it had played to its end. The
// recipe stops where it is, the speech bubbles are put away, and the cinematic announces its
// completion as its recipe would have. Pressed while nothing plays, it does nothing, so a second
// press cannot announce the end twice.

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace tarnwick {
namespace engine {
class ComponentType;
}

class CinematicMenu;
class SpeechMenu;

class SkipCinematicButton : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<CinematicMenu> cinematicMenu;
    std::vector<engine::Ref<SpeechMenu>> speechMenus;

    // Bound to the button's click.
    void OnSkipButtonClick();
};

}  // namespace tarnwick
