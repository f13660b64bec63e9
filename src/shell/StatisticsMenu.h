#pragma once

#include "foundation/BaseBehaviour.h"

namespace tarnwick {
namespace engine {
class ComponentType;
}  // namespace engine

class LocalPlayer;

// The statistics screen of the menu: fills every figure line and small chart under its object
// from the profile each time the screen opens.
class StatisticsMenu : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    void Show(const LocalPlayer& player);
    // The Back button's action: back to the title screen.
    void OnBackClick();
};

}  // namespace tarnwick
