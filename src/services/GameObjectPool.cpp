/*
 * Keeps the released instances of one template as a stack and marks them as parked by their parent
 * folder. Instantiate pops an entry and detaches it, while Release attaches the object to the
 * folder and pushes it, so list and parent have to change together. The template is loaded when
 * the first new copy is needed and then shared by later copies.
 */
#include "services/GameObjectPool.h"

#include "foundation/BaseBehaviour.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneManager.h"

namespace tarnwick {

GameObjectPool::GameObjectPool(std::string templatePath,
                               engine::Ref<engine::GameObject> deactivePoolsRootFolder)
    : templatePath_(std::move(templatePath)),
      deactivePoolsRootFolder_(std::move(deactivePoolsRootFolder)) {
    // Runs after the members are set, because it reads both the path and the root folder from
    // them.
    CreateDeactivePoolFolderObject();
}

void GameObjectPool::CreateDeactivePoolFolderObject() {
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    engine::GameObject& folder = scenes.CreateGameObject("_" + templatePath_);
    if (engine::GameObject* root = deactivePoolsRootFolder_.Get()) {
        folder.SetParent(root, true);
    } else {
        // Without the first scene's folder the parked instances still need a home that outlives
        // scene changes.
        scenes.DontDestroyOnLoad(folder);
    }
    deactiveFolder_ = &folder;
}

std::shared_ptr<const engine::ObjectTemplate> GameObjectPool::GetTemplateObject() {
    if (templateObject_) {
        return templateObject_;
    }
    // Just a successful load is kept; after a failure the pointer is still null and the next call
    // loads again.
    templateObject_ = engine::Resources::LoadTemplate(templatePath_);
    if (!templateObject_) {
        engine::Log::Error("{} not found in Resources folder", templatePath_);
    }
    return templateObject_;
}

engine::GameObject* GameObjectPool::TryCreateNew() {
    const auto objectTemplate = GetTemplateObject();
    if (!objectTemplate) {
        return nullptr;
    }
    engine::GameObject& copy = engine::Resources::Instantiate(*objectTemplate);
    // New copies are made inactive to match parked ones, which Release has deactivated. The copy
    // enters the list when it is first released.
    copy.SetActive(false);
    return &copy;
}

engine::GameObject* GameObjectPool::Instantiate() {
    engine::GameObject* instance = nullptr;
    // With A and then a destroyed B in the list, B is popped and gives null, then A is popped and
    // handed out.
    while (instance == nullptr && !pool_.empty()) {
        instance = pool_.back().Get();  // an instance destroyed while parked is skipped
        pool_.pop_back();
    }
    if (instance == nullptr) {
        instance = TryCreateNew();
    }
    if (instance == nullptr) {
        return nullptr;
    }
    // The number is the count still parked after the pop, not a unique id: copies made while the
    // list is empty all end in "_0".
    instance->SetName(templatePath_ + "_" + std::to_string(pool_.size()));
    // Leaving the folder is what makes IsParked false; otherwise the next release would be refused
    // as a repeat.
    instance->SetParent(nullptr, true);
    return instance;
}

bool GameObjectPool::IsParked(const engine::GameObject& gameObject) const {
    const engine::GameObject* folder = deactiveFolder_.Get();
    return folder != nullptr && gameObject.parent() == folder;
}

void GameObjectPool::Release(engine::GameObject& gameObject) {
    if (IsParked(gameObject)) {
        engine::Log::Warning(
            "GameObjectPool - {} was released to the pool of {} again; it stays "
            "in the pool once",
            gameObject.name(), templatePath_);
        return;
    }
    gameObject.SetActive(false);
    if (engine::GameObject* folder = deactiveFolder_.Get()) {
        gameObject.SetParent(folder, true);
    }
    pool_.emplace_back(&gameObject);
}

void GameObjectPool::DestroyAll() {
    while (!pool_.empty()) {
        engine::GameObject* parked = pool_.back().Get();
        pool_.pop_back();
        engine::Object::Destroy(parked);
    }
}

void GameObjectPool::UnloadAll() {
    // Dropped before the unload, since a template still referenced here would not count as unused.
    templateObject_.reset();
    DestroyAll();
    engine::Resources::UnloadUnusedAssets();
}

}  // namespace tarnwick
