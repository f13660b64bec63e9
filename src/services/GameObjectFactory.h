#pragma once

#include "foundation/Singleton.h"
#include "platform/core/Ref.h"
#include "services/GameObjectPool.h"

#include <map>
#include <memory>
#include <string>

namespace tarnwick {
namespace engine {
class Transform;
}

// Pooled instances of object templates by resource path: one pool per path, created on first use
// and kept for the process. Parked instances live under "_GameObjectPools", a folder the first
// scene creates under its root.
class GameObjectFactory : public SingletonOf<GameObjectFactory> {
public:
    static constexpr const char* ROOT_FOLDER_NAME = "_GameObjectPools";

    void CreatePoolRootFolderObject(engine::Transform& parent);
    // An inactive instance of the template, placed at the spawn transform (as its child keeping
    // its local placement when `attachToSpawnTransformAsChild`, else at its world position), or
    // nullptr when there is no template at that path.
    engine::GameObject* InstantiateGameObject(const std::string& templatePath,
                                              engine::Transform* spawnTransform,
                                              bool attachToSpawnTransformAsChild = false);
    // Takes the instance back into the pool of `templatePath`; nothing when no such pool exists.
    void ReleaseGameObject(engine::GameObject& gameObject, const std::string& templatePath);

    engine::GameObject* deactivePoolsRootFolder() const { return deactivePoolsRootFolder_.Get(); }
    GameObjectPool* FindPool(const std::string& templatePath);

private:
    engine::Ref<engine::GameObject> deactivePoolsRootFolder_;
    std::map<std::string, std::unique_ptr<GameObjectPool>> poolsByName_;
};

}  // namespace tarnwick
