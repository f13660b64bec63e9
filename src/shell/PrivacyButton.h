#pragma once

#include "foundation/BaseBehaviour.h"

namespace tarnwick {
namespace engine {
class ComponentType;
}  // namespace engine

// Closes the settings and shows the privacy dialog over the title screen.
class PrivacyButton : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    void OnClick();
};

}  // namespace tarnwick
