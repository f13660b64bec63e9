/*
 * Keeps the enabled cameras in the order they were enabled; the front one supplies the view
 * offset, and each change to the list touches the ChangeTracker.
 */
#include "platform/render/Camera.h"

#include "platform/core/ChangeTracker.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentType.h"

#include <algorithm>
#include <vector>

namespace tarnwick::engine {
namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::DescribeType(ComponentType&) {}

Camera* Camera::main() {
    return Enabled().empty() ? nullptr : Enabled().front();
}

Vector2 Camera::ViewOffset() {
    const Camera* camera = main();
    if (camera == nullptr) {
        return {};
    }
    const Vector3 position = camera->transform().position();
    return {position.x, position.y};
}

void Camera::OnEnable() {
    Enabled().push_back(this);
    ChangeTracker::Touch();
}

void Camera::OnDisable() {
    // Disabling the front camera makes the next in line the main one; enabling it again puts it at
    // the back.
    std::erase(Enabled(), this);
    ChangeTracker::Touch();
}

}  // namespace tarnwick::engine
