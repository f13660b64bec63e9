#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarnwick::engine {

class Scene;
class Transform;

// A scene object: a name, an active flag, ordered children it owns and components it owns, the
// first of which is always its Transform. It is always owned by a scene (as a root) or by its
// parent; its components get lifecycle calls only while it is active in a loaded scene.
class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent.
    bool activeInHierarchy() const;
    // Active in the hierarchy of a loaded scene and not being destroyed: its components live.
    bool isLive() const;
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    GameObject* parent() const { return parent_; }
    // The scene this object belongs to (that of its root).
    Scene* scene() const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject& GetChild(std::size_t index) const { return *children_.at(index); }

    // A new active child, appended after the existing children.
    GameObject& CreateChild(std::string name);
    // Makes `newParent` the parent (nullptr: a root of the same scene), appended last.
    // With `worldPositionStays` the world placement is kept; otherwise the local one.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // The direct child with this name, or a path of names separated by '/'; nullptr if none.
    GameObject* Find(std::string_view path) const;
    // The object's path from its root, names separated by '/'.
    std::string Path() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& reference = *component;
        Attach(std::move(component));
        return reference;
    }
    // Adds a component made elsewhere (the template loader builds them by type name).
    Component& AddComponent(std::unique_ptr<Component> component);
    // Swaps the Transform for a derived kind (a layout RectTransform), keeping the local
    // placement. Refs to the old transform turn null.
    Transform& ReplaceTransform(std::unique_ptr<Transform> replacement);
    template <typename T>
    T& ReplaceTransform() {
        return static_cast<T&>(ReplaceTransform(std::make_unique<T>()));
    }

    // The first component of type T (or derived from it), or nullptr.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr) {
                result.push_back(typed);
            }
        }
        return result;
    }
    // Components of type T on this object and its descendants, depth first.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        const auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

protected:
    void DestroyNow() override;

private:
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    friend class Lifecycle;

    explicit GameObject(std::string name);
    static std::unique_ptr<GameObject> Make(std::string name);

    void Attach(std::unique_ptr<Component> component);
    void RemoveComponent(Component& component);
    std::unique_ptr<GameObject> DetachFromOwner();
    void AdoptChild(std::unique_ptr<GameObject> child);
    void MarkBeingDestroyed();

    template <typename T>
    void CollectInChildren(std::vector<T*>& result, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        for (auto* component : GetComponents<T>()) {
            result.push_back(component);
        }
        for (const auto& child : children_) {
            child->CollectInChildren<T>(result, includeInactive);
        }
    }

    std::string name_;
    bool activeSelf_ = true;
    bool beingDestroyed_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace tarnwick::engine
