/*
 * Numbers each object, gives it its life token, and sends destruction either to the scene
 * manager's queue or straight to DestroyNow.
 */
#include "platform/core/Object.h"

#include "platform/scene/SceneManager.h"

namespace tarnwick::engine {
namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : lifeToken_(std::make_shared<const int>(0)), instanceId_(nextInstanceId++) {}

bool Object::MarkDestroyRequested() {
    if (destroyRequested_) {
        return false;
    }
    destroyRequested_ = true;
    return true;
}

void Object::Destroy(Object* object) {
    if (object == nullptr) {
        return;
    }
    if (!SceneManager::HasInstance()) {
        object->DestroyNow();
        return;
    }
    // Only the first request queues the object, so destroying it twice before the flush adds one
    // entry.
    if (object->MarkDestroyRequested()) {
        SceneManager::Instance().QueueDestroy(*object);
    }
}

void Object::DestroyImmediate(Object* object) {
    if (object != nullptr) {
        object->DestroyNow();
    }
}

}  // namespace tarnwick::engine
