#pragma once

#include "shell/ToggleButton.h"

namespace tarnwick {

// The tutorial toggle: whether the next new game starts with the tutorial; a click flips it and
// saves.
class TutorialButton : public ToggleButton {
public:
    static void DescribeType(engine::ComponentType& type);

    void OnClick();

protected:
    void OnEnable() override;
};

}  // namespace tarnwick
