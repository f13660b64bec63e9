#pragma once

#include "shell/ToggleButton.h"

namespace tarnwick {

// The sound-effects toggle: shows the saved setting; a click flips it, mutes or unmutes the
// sound-effect channel and saves.
class SfxButton : public ToggleButton {
public:
    static void DescribeType(engine::ComponentType& type);

    void OnClick();

protected:
    void OnEnable() override;
};

}  // namespace tarnwick
