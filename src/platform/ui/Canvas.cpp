/*
 * Finds a canvas's place in the hierarchy by walking its ancestors, and keeps UiSystem's register
 * of canvases in step with which ones are enabled. Enabling or disabling also touches the change
 * tracker, since either alters what is on screen.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/ChangeTracker.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/UiSystem.h"

namespace tarnwick::engine {

void Canvas::DescribeType(ComponentType& type) {
    type.Field("sortingOrder", &Canvas::sortingOrder, "draw order among layers, lowest first")
        .Field("overrideSorting", &Canvas::overrideSorting,
               "a nested canvas draws as a layer of its own at its sortingOrder");
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* ancestor = gameObject().parent(); ancestor != nullptr;
         ancestor = ancestor->parent()) {
        if (ancestor->GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

// Walks to the very top instead of stopping at the first canvas found, so the outermost one wins:
// for canvases A above B above C, C reports A's scale. The final lookup cannot be null, as the
// walk starts from this canvas's own object.
float Canvas::scaleFactor() const {
    const GameObject* root = &gameObject();
    for (const GameObject* ancestor = root->parent(); ancestor != nullptr;
         ancestor = ancestor->parent()) {
        if (ancestor->GetComponent<Canvas>() != nullptr) {
            root = ancestor;
        }
    }
    return root->GetComponent<Canvas>()->scale_;
}

void Canvas::OnEnable() {
    UiSystem::RegisterCanvas(*this);
    ChangeTracker::Touch();
}

void Canvas::OnDisable() {
    UiSystem::UnregisterCanvas(*this);
    ChangeTracker::Touch();
}

}  // namespace tarnwick::engine
