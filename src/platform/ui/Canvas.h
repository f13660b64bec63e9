#pragma once

#include "platform/core/Component.h"

namespace tarnwick::engine {

class ComponentType;

// A surface the UI draws on. A canvas with no canvas above it is a root: it fills the screen
// (its CanvasScaler sets its size) and root canvases draw in sortingOrder, lowest first. A
// nested canvas groups its subtree: disabling it hides the subtree; with overrideSorting it
// draws as a layer of its own at its sortingOrder instead of in hierarchy order.
class Canvas : public Component {
public:
    static void DescribeType(ComponentType& type);

    int sortingOrder = 0;
    bool overrideSorting = false;

    // True when no canvas component sits on an ancestor.
    bool isRootCanvas() const;
    // The scale from this canvas's units to screen pixels (its root's scaler; 1 without one).
    float scaleFactor() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    float scale_ = 1.0f;  // a root canvas's pixels per unit, set by each layout pass
};

}  // namespace tarnwick::engine
