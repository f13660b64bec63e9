#pragma once

#include "platform/core/Ref.h"

#include <functional>
#include <string>

namespace tarnwick::engine {

class Scene;

// A scene load or unload that completes on a later frame. The caller polls isDone(); a failed
// operation is also done, with its error.
class AsyncOperation {
public:
    enum class Kind { LoadScene, UnloadScene };

    AsyncOperation(Kind kind, std::string sceneName)
        : kind_(kind), sceneName_(std::move(sceneName)) {}

    Kind kind() const { return kind_; }
    const std::string& sceneName() const { return sceneName_; }
    bool isDone() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // The loaded scene, once a load is done.
    Scene* scene() const { return scene_.Get(); }

    // Called once when the operation completes.
    std::function<void(AsyncOperation&)> completed;

private:
    friend class SceneManager;
    void Finish(Scene* scene, std::string error);

    Kind kind_;
    std::string sceneName_;
    bool done_ = false;
    std::string error_;
    Ref<Scene> scene_;
};

}  // namespace tarnwick::engine
