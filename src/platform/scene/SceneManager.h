#pragma once

#include "platform/core/AsyncOperation.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::engine {

class Component;
class GameObject;

// Holds the loaded scenes and drives the lifecycle passes of a frame over them. One exists per
// application; `Instance()` reaches it from anywhere on the main thread.
class SceneManager {
public:
    static constexpr const char* DONT_DESTROY_ON_LOAD_SCENE = "DontDestroyOnLoad";

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The live scene manager; throws std::logic_error when none exists.
    static SceneManager& Instance();
    static bool HasInstance();

    // A new, loaded, empty scene after the loaded ones; the first one becomes the active scene.
    Scene& CreateScene(const std::string& name);
    // Loads the scene file `name` (data/scenes/<name>.xml) beside the loaded scenes now: its active
    // objects are awoken and enabled before this returns; Start runs on the next frame. Throws
    // LoadError when the file does not load, std::runtime_error when there is none.
    Scene& LoadScene(const std::string& name);
    // The same, carried out at the start of the next frame; the operation reports done then.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Unloads the scene at the start of the next frame.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    // Hint for background loading; loads here are done at frame starts whatever the priority.
    enum class LoadingPriority { Low, Normal, High };
    void SetBackgroundLoadingPriority(LoadingPriority priority) { loadingPriority_ = priority; }
    LoadingPriority backgroundLoadingPriority() const { return loadingPriority_; }
    // Destroys every object of the scene now and removes it; the active scene passes to the
    // first remaining one.
    void UnloadScene(Scene& scene);
    Scene* GetActiveScene() const { return activeScene_.Get(); }
    void SetActiveScene(Scene& scene);
    Scene* GetSceneByName(std::string_view name) const;
    // Loaded scenes in load order, the DontDestroyOnLoad scene first once it exists.
    std::vector<Scene*> loadedScenes() const;
    // A scene that is never loaded: objects built there stay dormant until moved.
    Scene& StagingScene();

    // A new root object in the active scene.
    GameObject& CreateGameObject(std::string name);
    // Moves a root object (the root of `object` when it is a child) to another scene.
    void MoveGameObjectToScene(GameObject& object, Scene& scene);
    // Keeps the object's root alive across scene unloads.
    void DontDestroyOnLoad(GameObject& object);
    // The first active object with this name (depth first over loaded scenes), or, for a path
    // "Root/Child", the object at that path from a root; nullptr if none.
    GameObject* FindGameObject(std::string_view nameOrPath) const;

    // The passes of a frame, in the order the application runs them.
    void RunAsyncOperations();
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Destroys everything whose destruction was requested during the frame.
    void FlushDestroyed();
    // Whether the next frame has a scene load or unload, or a Start, to carry out.
    bool hasPendingWork() const { return !pendingOperations_.empty() || !pendingStart_.empty(); }

    void QueueDestroy(Object& object);
    void QueueStart(Component& component);

    // Destroys every scene and object now (the application's shutdown).
    void Clear();

private:
    template <typename Hook>
    void RunTickPass(const char* hookName, Hook hook);
    void CollectTickable(std::vector<Ref<Component>>& out) const;
    Scene& DontDestroyOnLoadScene();

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> staging_;
    Ref<Scene> activeScene_;
    Ref<Scene> dontDestroyOnLoad_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> tickScratch_;
    std::vector<std::shared_ptr<AsyncOperation>> pendingOperations_;
    LoadingPriority loadingPriority_ = LoadingPriority::Normal;
};

}  // namespace tarnwick::engine
