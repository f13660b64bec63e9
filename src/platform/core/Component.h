#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <string>

namespace tarnwick::engine {

class GameObject;
class Transform;

// A part of a scene object. The engine calls the lifecycle hooks in this order: Awake once when
// the object is first active in a loaded scene; OnEnable/OnDisable as the component becomes
// enabled-and-active or stops being so; Start once before its first FixedUpdate or Update;
// FixedUpdate, Update and LateUpdate every tick while enabled and active; OnDestroy once when
// destroyed, only if it was awoken.
class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in a loaded scene: the component receives ticks.
    bool isActiveAndEnabled() const { return enableDelivered_; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    // The class name, for logs and messages.
    std::string TypeName() const;
    // The object path and class name, e.g. "Root/Panel:Button", for logs.
    std::string Describe() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    void DestroyNow() override;

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class SceneManager;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
};

// The base of script components: everything the game writes derives from it.
class Behaviour : public Component {};

}  // namespace tarnwick::engine
