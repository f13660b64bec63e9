/*
 * Serves pooled instances by template path. A request finds or makes the path's pool, takes an
 * instance from it, runs the instance's pool hook and then places it; a release runs the other
 * hook and parks the instance. A pool copies the root folder reference when it is built, so
 * CreatePoolRootFolderObject has to run before the first request for a path if that pool's folder
 * is to sit under the root.
 */
#include "services/GameObjectFactory.h"

#include "foundation/BaseBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "services/IPoolable.h"

namespace tarnwick {
namespace {
// The pool hooks of an instance: the first game component on its root, when it implements them.
IPoolable* PoolableOf(engine::GameObject& instance) {
    auto* behaviour = instance.GetComponent<BaseBehaviour>();
    // Casting a null behaviour yields null, so an instance without a game component simply has no
    // hooks.
    return dynamic_cast<IPoolable*>(behaviour);
}
}  // namespace

void GameObjectFactory::CreatePoolRootFolderObject(engine::Transform& parent) {
    if (deactivePoolsRootFolder_) {
        return;
    }
    engine::GameObject& folder = parent.gameObject().CreateChild(ROOT_FOLDER_NAME);
    deactivePoolsRootFolder_ = &folder;
}

GameObjectPool* GameObjectFactory::FindPool(const std::string& templatePath) {
    const auto it = poolsByName_.find(templatePath);
    return it != poolsByName_.end() ? it->second.get() : nullptr;
}

engine::GameObject* GameObjectFactory::InstantiateGameObject(const std::string& templatePath,
                                                             engine::Transform* spawnTransform,
                                                             bool attachToSpawnTransformAsChild) {
    GameObjectPool* pool = FindPool(templatePath);
    if (pool == nullptr) {
        // The pool stays registered even if its template fails to load, so a later request retries
        // through the same pool.
        pool = poolsByName_
                   .emplace(templatePath, std::make_unique<GameObjectPool>(
                                              templatePath, deactivePoolsRootFolder_))
                   .first->second.get();
    }
    engine::GameObject* instance = pool->Instantiate();
    if (instance == nullptr) {
        return nullptr;
    }
    // The hook runs before placement, so it must not rely on the final position or parent.
    if (IPoolable* poolable = PoolableOf(*instance)) {
        poolable->OnInstantiatedFromPool();
    }
    if (spawnTransform == nullptr) {
        return instance;
    }
    engine::Transform& placement = instance->transform();
    if (attachToSpawnTransformAsChild) {
        // Local values are read before the parent changes and written back after: a local position
        // of (0, 1, 0) ends as (0, 1, 0) relative to the spawn transform.
        const engine::Vector3 position = placement.localPosition();
        const engine::Quaternion rotation = placement.localRotation();
        const engine::Vector3 scale = placement.localScale();
        instance->SetParent(&spawnTransform->gameObject(), true);
        placement.SetLocalPosition(position);
        placement.SetLocalRotation(rotation);
        placement.SetLocalScale(scale);
    } else {
        // Position alone is taken; rotation and scale stay as the instance had them.
        placement.SetPosition(spawnTransform->position());
    }
    return instance;
}

void GameObjectFactory::ReleaseGameObject(engine::GameObject& gameObject,
                                          const std::string& templatePath) {
    GameObjectPool* pool = FindPool(templatePath);
    if (pool == nullptr) {
        return;
    }
    // Asked before Release parks the object, so a repeated release does not run the hook twice.
    if (IPoolable* poolable = PoolableOf(gameObject); poolable && !pool->IsParked(gameObject)) {
        poolable->OnReleasedToPool();
    }
    pool->Release(gameObject);
}

}  // namespace tarnwick
