/*
 * Owns the loaded scenes and drives lifecycle work over them: loading, start and tick passes,
 * moving objects between scenes and deferred destruction. Requests made during a frame go into
 * queues that later passes drain, each swapping its queue into a local batch first so that hooks
 * may queue more while it runs. Queued objects and components are held through Ref handles and
 * tested before use, because a hook can destroy them in the meantime. The unloaded staging scene
 * is kept apart from the loaded list, so searches and ticks do not see it.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/ObjectTemplate.h"

#include <algorithm>
#include <stdexcept>

namespace tarnwick::engine {
namespace {
// Set by the constructor and cleared by the destructor, which is what limits the program to one
// manager at a time.
SceneManager* current = nullptr;

// Searches in pre-order, so a parent wins over its descendants and an earlier sibling's subtree
// over a later sibling. An inactive object ends the search of its whole subtree, since nothing
// below it can be active in the hierarchy.
GameObject* FindActiveByName(const GameObject& object, std::string_view name) {
    if (!object.activeInHierarchy()) {
        return nullptr;
    }
    if (object.name() == name) {
        return const_cast<GameObject*>(&object);
    }
    for (const auto& child : object.children()) {
        if (GameObject* found = FindActiveByName(*child, name); found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

GameObject& RootOf(GameObject& object) {
    GameObject* root = &object;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    return *root;
}
}  // namespace

SceneManager::SceneManager() {
    if (current != nullptr) {
        throw std::logic_error("a SceneManager already exists");
    }
    current = this;
}

SceneManager::~SceneManager() {
    // Runs while the instance is still registered, so code called during teardown can reach it
    // through Instance().
    Clear();
    current = nullptr;
}

SceneManager& SceneManager::Instance() {
    if (current == nullptr) {
        throw std::logic_error("no SceneManager exists");
    }
    return *current;
}

bool SceneManager::HasInstance() {
    return current != nullptr;
}

Scene& SceneManager::CreateScene(const std::string& name) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(name, true)));
    Scene& scene = *scenes_.back();
    if (!activeScene_) {
        activeScene_ = &scene;
    }
    return scene;
}

// Builds into a scene that is not yet in the list, so if Build throws, the local pointer frees the
// scene and the manager is left as it was. The scene is marked loaded, listed and, if there is no
// active one, made active before its objects wake, so their hooks already find it in place.
Scene& SceneManager::LoadScene(const std::string& name) {
    const auto sceneFile = Resources::LoadScene(name);
    if (!sceneFile) {
        throw std::runtime_error("no scene file for scene " + name);
    }
    // Built while unloaded, so nothing wakes before every reference is bound.
    auto scene = std::unique_ptr<Scene>(new Scene(name, false));
    const std::vector<GameObject*> roots = sceneFile->Build(*scene);
    scene->loaded_ = true;
    scenes_.push_back(std::move(scene));
    Scene& loaded = *scenes_.back();
    if (!activeScene_) {
        activeScene_ = &loaded;
    }
    // Waking one root can run code that destroys another, so the raw pointers are turned into
    // handles and each is tested just before its refresh.
    std::vector<Ref<GameObject>> rootRefs(roots.begin(), roots.end());
    for (const auto& root : rootRefs) {
        if (root) {
            Lifecycle::RefreshTree(*root);
        }
    }
    Log::Info("Scene {} loaded", name);
    return loaded;
}

// Only queues the request. The name is not looked up until RunAsyncOperations, so a wrong one
// shows up as an error on the operation rather than as an exception here.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>(AsyncOperation::Kind::LoadScene, name);
    pendingOperations_.push_back(operation);
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>(AsyncOperation::Kind::UnloadScene, name);
    pendingOperations_.push_back(operation);
    return operation;
}

void SceneManager::RunAsyncOperations() {
    std::vector<std::shared_ptr<AsyncOperation>> batch;
    // Operations requested while this batch runs land in the emptied queue and wait for the next
    // call.
    batch.swap(pendingOperations_);
    for (const auto& operation : batch) {
        Scene* scene = nullptr;
        std::string error;
        try {
            if (operation->kind() == AsyncOperation::Kind::LoadScene) {
                scene = &LoadScene(operation->sceneName());
            } else if (Scene* loaded = GetSceneByName(operation->sceneName()); loaded != nullptr) {
                UnloadScene(*loaded);
            } else {
                error = "scene " + operation->sceneName() + " is not loaded";
            }
        } catch (const std::exception& exception) {
            // Caught per operation, so one failed load still lets the rest of the batch run. The
            // message is passed on to Finish, with a null scene.
            error = exception.what();
        }
        if (!error.empty()) {
            Log::Error("Scene {} could not be {}: {}", operation->sceneName(),
                       operation->kind() == AsyncOperation::Kind::LoadScene ? "loaded" : "unloaded",
                       error);
        }
        operation->Finish(scene, error);
    }
}

void SceneManager::UnloadScene(Scene& scene) {
    if (&scene == dontDestroyOnLoad_.Get()) {
        Log::Warning("The {} scene cannot be unloaded", DONT_DESTROY_ON_LOAD_SCENE);
        return;
    }
    // Destroying the objects can run code that unloads this same scene. The nested call then
    // erases it, and this handle is the only way to tell before `scene` is touched again.
    const Ref<Scene> alive(&scene);
    scene.DestroyAllRoots();
    if (!alive) {
        return;
    }
    const auto it = std::find_if(scenes_.begin(), scenes_.end(), [&scene](const auto& candidate) {
        return candidate.get() == &scene;
    });
    // A scene outside the loaded list, such as the staging scene, loses its objects but stays in
    // existence.
    if (it == scenes_.end()) {
        return;
    }
    // Has to be read before the erase, which frees the scene.
    const bool wasActive = activeScene_.Get() == &scene;
    scene.loaded_ = false;
    scenes_.erase(it);
    if (wasActive) {
        activeScene_.Reset();
        // The DontDestroyOnLoad scene is passed over as a successor. With the list
        // DontDestroyOnLoad, A, B, unloading an active A makes B active; unloading B as well
        // leaves no active scene until another is created, loaded or set.
        for (const auto& candidate : scenes_) {
            if (candidate.get() != dontDestroyOnLoad_.Get()) {
                activeScene_ = candidate.get();
                break;
            }
        }
    }
}

void SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.isLoaded()) {
        Log::Warning("Cannot make the unloaded scene {} active", scene.name());
        return;
    }
    activeScene_ = &scene;
}

// When several loaded scenes share a name, the first in list order is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene->name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> result;
    result.reserve(scenes_.size());
    for (const auto& scene : scenes_) {
        result.push_back(scene.get());
    }
    return result;
}

// Created on first use as an unloaded scene and then reused.
Scene& SceneManager::StagingScene() {
    if (!staging_) {
        staging_ = std::unique_ptr<Scene>(new Scene("Staging", false));
    }
    return *staging_;
}

Scene& SceneManager::DontDestroyOnLoadScene() {
    if (!dontDestroyOnLoad_) {
        // Inserted at the front to keep it first in searches and tick passes. The list holds
        // pointers, so the shift does not move the other scenes in memory.
        scenes_.insert(scenes_.begin(),
                       std::unique_ptr<Scene>(new Scene(DONT_DESTROY_ON_LOAD_SCENE, true)));
        dontDestroyOnLoad_ = scenes_.front().get();
    }
    return *dontDestroyOnLoad_;
}

GameObject& SceneManager::CreateGameObject(std::string name) {
    if (!activeScene_) {
        // With no active scene, CreateScene makes the new one active, so the dereference below is
        // valid.
        CreateScene("Untitled");
    }
    return activeScene_->CreateGameObject(std::move(name));
}

void SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene) {
    GameObject& root = RootOf(object);
    if (root.scene() == &scene) {
        return;
    }
    // The root goes after the target's existing ones. The early return above guarantees a
    // different scene, so detaching cannot change the count read here.
    scene.AdoptRoot(root.DetachFromOwner(), scene.rootCount());
    // Must follow the adoption, because the refresh has to see the new scene: an object coming
    // from an unloaded scene wakes at this point.
    Lifecycle::RefreshTree(root);
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    if (object.parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad applies to root objects; keeping the root of {}",
                     object.Path());
    }
    MoveGameObjectToScene(object, DontDestroyOnLoadScene());
}

// A slash anywhere selects the path search. "/Canvas/Panel/Title" loses its leading slash and
// splits into the root name "Canvas" and the rest "Panel/Title". If several roots share the name,
// each is tried until one holds the rest. The path branch does not itself check whether objects
// are active, unlike the name search.
GameObject* SceneManager::FindGameObject(std::string_view nameOrPath) const {
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    if (isPath) {
        std::string_view path = nameOrPath;
        while (!path.empty() && path.front() == '/') {
            path.remove_prefix(1);
        }
        const auto slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        const std::string_view rest =
            slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        for (const auto& scene : scenes_) {
            for (const auto& root : scene->rootObjects()) {
                if (root->name() == rootName) {
                    if (GameObject* found = root->Find(rest); found != nullptr) {
                        return found;
                    }
                }
            }
        }
        return nullptr;
    }
    for (const auto& scene : scenes_) {
        for (const auto& root : scene->rootObjects()) {
            if (GameObject* found = FindActiveByName(*root, nameOrPath); found != nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

void SceneManager::QueueDestroy(Object& object) {
    pendingDestroy_.emplace_back(&object);
}

void SceneManager::QueueStart(Component& component) {
    pendingStart_.emplace_back(&component);
}

void SceneManager::RunPendingStarts() {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    for (const auto& component : batch) {
        if (!component) {
            continue;
        }
        // Cleared even when the component is skipped below, so that one inactive now can be queued
        // again later.
        component->startQueued_ = false;
        if (component->started_ || !component->isActiveAndEnabled()) {
            continue;
        }
        // Set before the hook, so code called from Start already sees the component as started.
        component->started_ = true;
        Lifecycle::Call(*component, "Start", &Component::Start);
    }
}

// Gathers components in tick order: scenes in list order, then roots, then each object's own
// components before its children's. Components that have not had Start are left out.
void SceneManager::CollectTickable(std::vector<Ref<Component>>& out) const {
    // Depth first over each loaded scene's roots; an inactive object hides its subtree.
    struct Walker {
        std::vector<Ref<Component>>& out;
        void Visit(const GameObject& object) const {
            // The object's own flag is enough, because the walk starts at the roots and never
            // descends below an inactive object.
            if (!object.activeSelf()) {
                return;
            }
            const auto& components = object.components();
            // Index 0 is left out, so the first component of an object gets no tick hooks.
            for (std::size_t i = 1; i < components.size(); ++i) {
                const Component& component = *components[i];
                if (component.isActiveAndEnabled() && component.started()) {
                    out.emplace_back(const_cast<Component*>(&component));
                }
            }
            for (const auto& child : object.children()) {
                Visit(*child);
            }
        }
    };
    const Walker walker{out};
    for (const auto& scene : scenes_) {
        for (const auto& root : scene->rootObjects()) {
            walker.Visit(*root);
        }
    }
}

// Hooks may create, destroy or disable objects, so the pass walks a snapshot and tests each entry
// again just before calling it. Components added during the pass wait for the next one. The
// scratch vector is a member to reuse its storage, so a pass must not be started from inside a
// hook.
template <typename Hook>
void SceneManager::RunTickPass(const char* hookName, Hook hook) {
    tickScratch_.clear();
    CollectTickable(tickScratch_);
    for (const auto& component : tickScratch_) {
        if (component && component->isActiveAndEnabled()) {
            Lifecycle::Call(*component, hookName, hook);
        }
    }
    tickScratch_.clear();
}

void SceneManager::RunFixedUpdate() {
    RunTickPass("FixedUpdate", &Component::FixedUpdate);
}

void SceneManager::RunUpdate() {
    RunTickPass("Update", &Component::Update);
}

void SceneManager::RunLateUpdate() {
    RunTickPass("LateUpdate", &Component::LateUpdate);
}

void SceneManager::FlushDestroyed() {
    // Destroying an object can queue further ones, so this repeats until the queue stays empty. An
    // object queued twice is destroyed once, as its second handle is empty by then.
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(pendingDestroy_);
        for (const auto& object : batch) {
            if (object) {
                Object::DestroyImmediate(object.Get());
            }
        }
    }
}

// Empties all scenes before freeing any, so objects being destroyed can still reach the other
// scenes. The queues are cleared last, which also drops whatever the teardown itself queued.
void SceneManager::Clear() {
    for (Scene* scene : loadedScenes()) {
        scene->DestroyAllRoots();
    }
    if (staging_) {
        staging_->DestroyAllRoots();
    }
    scenes_.clear();
    staging_.reset();
    pendingDestroy_.clear();
    pendingStart_.clear();
    pendingOperations_.clear();
}

}  // namespace tarnwick::engine
