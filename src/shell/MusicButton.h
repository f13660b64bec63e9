#pragma once

#include "shell/ToggleButton.h"

namespace tarnwick {

// The music toggle: shows the saved setting; a click flips it, mutes or unmutes the music
// channel and saves.
class MusicButton : public ToggleButton {
public:
    static void DescribeType(engine::ComponentType& type);

    void OnClick();

protected:
    void OnEnable() override;
};

}  // namespace tarnwick
