/*
 * Builds and changes the tree of scene objects. A parent owns its children and a scene owns its
 * roots, so moving or destroying an object begins with DetachFromOwner, which hands that ownership
 * over. Only a root keeps a scene pointer; the others find theirs by walking up. Changes to
 * activity, parent or components are made first and then passed to Lifecycle, so its hooks see the
 * finished state.
 */
#include "platform/core/GameObject.h"

#include "platform/core/ChangeTracker.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <stdexcept>

namespace tarnwick::engine {
namespace {
// Lists an object before its children. The entries are Refs, so ones that die while hooks run can
// be noticed later.
void CollectSubtree(GameObject& object, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(&object);
    for (const auto& child : object.children()) {
        CollectSubtree(*child, out);
    }
}
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    // Put in directly because Attach refuses a Transform. It is the first component, a place
    // ReplaceTransform relies on.
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

std::unique_ptr<GameObject> GameObject::Make(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        if (!object->activeSelf_) {
            return false;
        }
    }
    return true;
}

// Stricter than activeInHierarchy: no object up to the root may be in destruction, and the root
// must be in a loaded scene.
bool GameObject::isLive() const {
    const GameObject* root = this;
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        if (!object->activeSelf_ || object->beingDestroyed_) {
            return false;
        }
        root = object;
    }
    return root->scene_ != nullptr && root->scene_->isLoaded();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    ChangeTracker::Touch();
    Lifecycle::RefreshTree(*this);
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    return root->scene_;
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = Make(std::move(name));
    // Taken before the move, which leaves `child` empty; the object itself stays at the same
    // address.
    GameObject& reference = *child;
    AdoptChild(std::move(child));
    Lifecycle::RefreshTree(reference);
    return reference;
}

// Expects a child already detached from its former owner, and leaves the Lifecycle refresh to the
// caller. The scene pointer is cleared because the object is no longer a root, and its world
// placement now depends on this parent.
void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    child->scene_ = nullptr;
    child->transform_->MarkWorldDirty();
    children_.push_back(std::move(child));
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [this](const auto& sibling) { return sibling.get() == this; });
        // Moved out before the erase, which would otherwise destroy this object in the middle of
        // its own method. The caller must keep the result, or the object dies with it.
        std::unique_ptr<GameObject> self = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        return self;
    }
    if (scene_ != nullptr) {
        return scene_->ReleaseRoot(*this);
    }
    throw std::logic_error("scene object " + name_ + " has no owner");
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // A root with neither parent nor scene is let through and ends in the exception from
    // DetachFromOwner.
    if (newParent == parent_ && (newParent != nullptr || scene_ != nullptr)) {
        return;
    }
    // Walks up from the new parent. Putting A under C in A/B/C meets C, B and then A, and is
    // refused, since the branch would own itself. Making an object its own parent fails at the
    // first step.
    for (const GameObject* ancestor = newParent; ancestor != nullptr;
         ancestor = ancestor->parent_) {
        if (ancestor == this) {
            Log::Error("Cannot make {} a child of its own descendant {}", Path(),
                       newParent->Path());
            return;
        }
    }
    // World placement and scene are read now because both come from the old parent chain, which
    // detaching cuts.
    const Vector3 worldPosition = transform_->position();
    const Quaternion worldRotation = transform_->rotation();
    const Vector3 worldScale = transform_->lossyScale();
    Scene* targetScene = newParent != nullptr ? newParent->scene() : scene();

    auto self = DetachFromOwner();
    if (newParent != nullptr) {
        newParent->AdoptChild(std::move(self));
    } else {
        // An object that becomes a root goes after the existing ones.
        targetScene->AdoptRoot(std::move(self), targetScene->rootCount());
        transform_->MarkWorldDirty();
    }
    if (worldPositionStays) {
        transform_->SetPosition(worldPosition);
        transform_->SetRotation(worldRotation);
        const Vector3 parentScale =
            newParent != nullptr ? newParent->transform().lossyScale() : Vector3::One();
        // The local scale is the old world scale divided by the new parent's: 6 under a parent of
        // 3 gives 2. On an axis where the parent's scale is zero no local scale could restore it,
        // so the world value is used as it is.
        auto divide = [](float value, float by) { return by == 0.0f ? value : value / by; };
        transform_->SetLocalScale({divide(worldScale.x, parentScale.x),
                                   divide(worldScale.y, parentScale.y),
                                   divide(worldScale.z, parentScale.z)});
    }
    Lifecycle::RefreshTree(*this);
}

// The object must have a parent or a scene, as its index is looked up in that owner's list.
std::size_t GameObject::GetSiblingIndex() const {
    const auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& sibling) { return sibling.get() == this; });
    return static_cast<std::size_t>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    const std::size_t current = GetSiblingIndex();
    // An index past the end means the last place.
    const std::size_t target = std::min(index, siblings.size() - 1);
    // Rotating only the span between the two places shifts the objects between by one and keeps
    // their order. In A B C D, moving A to 2 gives B C A D, and moving D to 1 gives A D B C.
    if (current < target) {
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(current),
                    siblings.begin() + static_cast<std::ptrdiff_t>(current) + 1,
                    siblings.begin() + static_cast<std::ptrdiff_t>(target) + 1);
    } else if (target < current) {
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(target),
                    siblings.begin() + static_cast<std::ptrdiff_t>(current),
                    siblings.begin() + static_cast<std::ptrdiff_t>(current) + 1);
    }
}

// Goes down one name at a time and takes the first child that matches, active or not. Empty
// segments are skipped, so "a//b" finds the same as "a/b", and an empty path gives this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (segment.empty()) {
            continue;
        }
        const auto it =
            std::find_if(current->children_.begin(), current->children_.end(),
                         [segment](const auto& child) { return child->name_ == segment; });
        if (it == current->children_.end()) {
            return nullptr;
        }
        current = it->get();
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    if (parent_ == nullptr) {
        return name_;
    }
    return parent_->Path() + "/" + name_;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& reference = *component;
    Attach(std::move(component));
    return reference;
}

// The placement is copied first because the assignment to the front slot destroys the old
// Transform. transform_ must be repointed straight after that, before anything uses it. The
// children's world placement is marked stale, as it was worked out from the old one.
Transform& GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    const Vector3 position = transform_->localPosition();
    const Quaternion rotation = transform_->localRotation();
    const Vector3 scale = transform_->localScale();
    replacement->gameObject_ = this;
    Transform& installed = *replacement;
    components_.front() = std::move(replacement);
    transform_ = &installed;
    installed.AdoptPlacement(position, rotation, scale);
    for (const auto& child : children_) {
        child->transform_->MarkWorldDirty();
    }
    return installed;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    if (dynamic_cast<Transform*>(component.get()) != nullptr) {
        throw std::logic_error("scene object " + name_ + " already has its Transform");
    }
    // Owner and list are set before Refresh, so a hook that runs from there can already use its
    // object.
    component->gameObject_ = this;
    Component& reference = *component;
    components_.push_back(std::move(component));
    Lifecycle::Refresh(reference);
}

void GameObject::RemoveComponent(Component& component) {
    const auto it = std::find_if(components_.begin(), components_.end(),
                                 [&component](const auto& c) { return c.get() == &component; });
    if (it != components_.end()) {
        // The list owns the component, so this destroys it; the caller must not touch it
        // afterwards.
        components_.erase(it);
    }
}

// Marks the whole branch, so a hook that destroys a descendant during the teardown returns at once
// from DestroyNow.
void GameObject::MarkBeingDestroyed() {
    beingDestroyed_ = true;
    for (const auto& child : children_) {
        child->MarkBeingDestroyed();
    }
}

// Tears the branch down in passes: collect, mark, send every OnDisable, send every OnDestroy, then
// free. No object is therefore told of its destruction while another in the branch still waits to
// be disabled.
void GameObject::DestroyNow() {
    if (beingDestroyed_) {
        return;
    }
    const Ref<GameObject> self(this);
    std::vector<Ref<GameObject>> objects;
    CollectSubtree(*this, objects);
    MarkBeingDestroyed();

    // Collected before any hook runs, because a hook may add or remove components and so upset a
    // walk over the live lists. Each Ref is tested again before use.
    std::vector<Ref<Component>> components;
    for (const auto& object : objects) {
        for (const auto& component : object->components()) {
            components.emplace_back(component.get());
        }
    }
    for (const auto& component : components) {
        if (component && component->enableDelivered_) {
            // Cleared first, so isActiveAndEnabled is already false inside OnDisable and the hook
            // is not sent twice.
            component->enableDelivered_ = false;
            Lifecycle::Call(*component, "OnDisable", &Component::OnDisable);
        }
    }
    for (const auto& component : components) {
        if (component && !component->destroyed_) {
            // Also makes Component::DestroyNow return early if a hook asks for the same component.
            // One that never awoke is marked but gets no OnDestroy.
            component->destroyed_ = true;
            if (component->awoken_) {
                Lifecycle::Call(*component, "OnDestroy", &Component::OnDestroy);
            }
        }
    }
    // A hook may already have caused this object to be freed. Otherwise dropping the owning
    // pointer frees it with all its children and components.
    if (self) {
        DetachFromOwner().reset();
    }
}

}  // namespace tarnwick::engine
