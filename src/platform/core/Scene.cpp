/*
 * Keeps a scene's root objects and the two-way link between them: roots_ owns each object, and its
 * scene_ points back here. AdoptRoot and ReleaseRoot change both sides together, so ownership and
 * back pointer stay in step.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>

namespace tarnwick::engine {

Scene::Scene(std::string name, bool loaded) : name_(std::move(name)), loaded_(loaded) {}

Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name) {
    auto object = GameObject::Make(std::move(name));
    // Taken before the move; the object stays at its heap address while its unique_ptr changes
    // hands.
    GameObject& reference = *object;
    AdoptRoot(std::move(object), roots_.size());
    Lifecycle::RefreshTree(reference);
    return reference;
}

GameObject* Scene::FindRoot(const std::string& name) const {
    const auto it = std::find_if(roots_.begin(), roots_.end(),
                                 [&name](const auto& root) { return root->name() == name; });
    return it != roots_.end() ? it->get() : nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root, std::size_t index) {
    root->parent_ = nullptr;
    root->scene_ = this;
    // An index past the end appends: 9 with three roots becomes 3.
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(std::min(index, roots_.size())),
                  std::move(root));
}

// The object passed must be a root of this scene. Ownership goes to the caller.
std::unique_ptr<GameObject> Scene::ReleaseRoot(const GameObject& root) {
    const auto it = std::find_if(roots_.begin(), roots_.end(), [&root](const auto& candidate) {
        return candidate.get() == &root;
    });
    std::unique_ptr<GameObject> released = std::move(*it);
    roots_.erase(it);
    released->scene_ = nullptr;
    return released;
}

void Scene::DestroyAllRoots() {
    // Destroying one root may remove others, so weak handles are walked instead of roots_, and
    // dead ones are skipped.
    std::vector<Ref<GameObject>> roots;
    for (const auto& root : roots_) {
        roots.emplace_back(root.get());
    }
    for (const auto& root : roots) {
        if (root) {
            Object::DestroyImmediate(root.Get());
        }
    }
}

void Scene::DestroyNow() {
    if (loaded_ && SceneManager::HasInstance()) {
        SceneManager::Instance().UnloadScene(*this);
    } else {
        DestroyAllRoots();
    }
}

}  // namespace tarnwick::engine
