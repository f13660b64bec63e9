#pragma once

namespace tarnwick::engine {

class Component;
class GameObject;

// Keeps each component's Awake / OnEnable / OnDisable state in line with its object, and calls
// hooks with the frame-boundary guard. Internal to the engine core.
class Lifecycle {
public:
    using Hook = void (Component::*)();

    // Awakes and enables, or disables, the component as its object's state now requires.
    static void Refresh(Component& component);
    // Refresh for every component of `root` and its descendants, parents first.
    static void RefreshTree(GameObject& root);
    // Calls a hook; an exception it throws is logged and recorded, never propagated.
    static void Call(Component& component, const char* hookName, Hook hook);
};

}  // namespace tarnwick::engine
