#pragma once

#include "foundation/BaseBehaviour.h"

namespace tarnwick {
namespace engine {
class ComponentType;
}  // namespace engine

// Closes the settings and plays the intro again; the title screen returns when it ends.
class WatchIntroButton : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    void OnClick();
};

}  // namespace tarnwick
