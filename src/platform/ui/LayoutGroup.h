#pragma once

#include "platform/core/Component.h"

namespace tarnwick::engine {

// A component that places its object's children; the UI's layout pass runs it each frame,
// parents before children, after the canvases are sized for the screen.
class LayoutGroup : public Component {
public:
    virtual void ApplyLayout() = 0;
};

}  // namespace tarnwick::engine
