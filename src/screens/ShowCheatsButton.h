#pragma once

// A button a screen may carry for the cheat menu. Its click does nothing: the game gives the
// player no way into the developer tools (developers use F9).

#include "foundation/BaseBehaviour.h"

namespace tarnwick {
namespace engine {
class ComponentType;
}

class ShowCheatsButton : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    void OnClick();
};

}  // namespace tarnwick
