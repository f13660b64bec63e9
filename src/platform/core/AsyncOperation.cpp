/*
 * Completes a scene operation: the result is stored before the callback runs, so the callback
 * finds it done, and anything it throws is reported instead of reaching the caller.
 */
#include "platform/core/AsyncOperation.h"

#include "platform/core/CaughtExceptions.h"
#include "platform/core/Scene.h"

namespace tarnwick::engine {

void AsyncOperation::Finish(Scene* scene, std::string error) {
    done_ = true;
    scene_ = scene;
    error_ = std::move(error);
    if (completed) {
        CaughtExceptions::Guard(
            [this] { return "completion of the operation on scene " + sceneName_; },
            [this] { completed(*this); });
    }
}

}  // namespace tarnwick::engine
