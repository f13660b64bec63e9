/*
 * Brings components in step with their objects by comparing the hooks already delivered with what
 * the current state asks for, and calling only those that differ. A tree refresh lists the objects
 * first, then refreshes their components one by one. Hooks run through a guarded call, so one that
 * throws does not keep later components from their turn.
 */
#include "platform/core/Lifecycle.h"

#include "platform/core/CaughtExceptions.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"

#include <vector>

namespace tarnwick::engine {
namespace {
void CollectSubtree(GameObject& object, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(&object);
    for (const auto& child : object.children()) {
        CollectSubtree(*child, out);
    }
}
}  // namespace

void Lifecycle::Call(Component& component, const char* hookName, Hook hook) {
    CaughtExceptions::Guard([&] { return std::string(hookName) + " of " + component.Describe(); },
                            [&] { (component.*hook)(); });
}

void Lifecycle::Refresh(Component& component) {
    if (component.destroyed_) {
        return;
    }
    // Awake may destroy the component, so this handle is tested before any member is read again.
    const Ref<Component> alive(&component);
    GameObject& object = component.gameObject();
    if (object.isLive() && !component.awoken_) {
        // Set before the hook runs, so a Refresh made from inside Awake does not call it a second
        // time.
        component.awoken_ = true;
        Call(component, "Awake", &Component::Awake);
        if (!alive || component.destroyed_) {
            return;
        }
    }
    // Liveness is read afresh, since Awake may have deactivated the object or disabled the
    // component.
    const bool shouldBeEnabled = component.awoken_ && component.enabled_ && object.isLive();
    if (shouldBeEnabled && !component.enableDelivered_) {
        component.enableDelivered_ = true;
        if (!component.started_ && !component.startQueued_ && SceneManager::HasInstance()) {
            component.startQueued_ = true;
            SceneManager::Instance().QueueStart(component);
        }
        Call(component, "OnEnable", &Component::OnEnable);
    } else if (!shouldBeEnabled && component.enableDelivered_) {
        component.enableDelivered_ = false;
        Call(component, "OnDisable", &Component::OnDisable);
    }
}

void Lifecycle::RefreshTree(GameObject& root) {
    std::vector<Ref<GameObject>> objects;
    // Hooks may add or destroy children, so the walk uses handles; objects created during it are
    // not visited here.
    CollectSubtree(root, objects);
    std::vector<Ref<Component>> components;
    for (const auto& object : objects) {
        if (!object) {
            continue;
        }
        components.clear();
        for (const auto& component : object->components()) {
            components.emplace_back(component.get());
        }
        for (const auto& component : components) {
            if (component) {
                Refresh(*component);
            }
        }
    }
}

}  // namespace tarnwick::engine
