#pragma once

#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwick::engine {

class GameObject;

// A loaded set of root objects. Objects of a scene that is not loaded (a staging scene) get no
// lifecycle calls until they are moved into a loaded one.
class Scene final : public Object {
public:
    ~Scene() override;

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return roots_; }
    std::size_t rootCount() const { return roots_.size(); }

    // A new active root object, appended after the existing roots.
    GameObject& CreateGameObject(std::string name);
    // The root object with this name, or nullptr.
    GameObject* FindRoot(const std::string& name) const;

protected:
    void DestroyNow() override;

private:
    friend class SceneManager;
    friend class GameObject;

    Scene(std::string name, bool loaded);
    void AdoptRoot(std::unique_ptr<GameObject> root, std::size_t index);
    std::unique_ptr<GameObject> ReleaseRoot(const GameObject& root);
    void DestroyAllRoots();

    std::string name_;
    bool loaded_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace tarnwick::engine
