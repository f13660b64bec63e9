#pragma once

#include "foundation/BaseBehaviour.h"

namespace tarnwick {
namespace engine {
class ComponentType;
}  // namespace engine

// Closes the settings and rolls the credits; the title screen returns when they end.
class WatchCreditsButton : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    void OnClick();
};

}  // namespace tarnwick
