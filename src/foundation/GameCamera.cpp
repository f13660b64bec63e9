/*
 * Describes the camera component's fields and reset action to the engine by name, and performs the
 * reset by writing the stored position to the referenced camera's transform.
 */
#include "foundation/GameCamera.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

void GameCamera::DescribeType(engine::ComponentType& type) {
    type.Field("cameraComponent", &GameCamera::cameraComponent, "the camera moved")
        .Field("resetPosition", &GameCamera::resetPosition,
               "the camera's world position after a reset")
        .Method("ResetPosition", &GameCamera::ResetPosition, "moves the camera to resetPosition");
}

void GameCamera::ResetPosition() {
    // Without a camera the reset does nothing.
    if (engine::Camera* camera = cameraComponent.Get()) {
        camera->transform().SetPosition(resetPosition);
    }
}

}  // namespace tarnwick
