/*
 * Gives a component its object's name and transform, passes enabling on to Lifecycle, and takes
 * the component apart in order: OnDisable, OnDestroy, then removal from its object, which owns it.
 */
#include "platform/core/Component.h"

#include "platform/core/ChangeTracker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace tarnwick::engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Set before Refresh, which is handed only the component.
    enabled_ = enabled;
    ChangeTracker::Touch();
    Lifecycle::Refresh(*this);
}

// Demangles the runtime type and keeps what follows the last "::", so tarnwick::engine::Transform
// gives "Transform". If demangling fails the raw name is used.
std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const auto separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

std::string Component::Describe() const {
    return gameObject_->Path() + ":" + TypeName();
}

void Component::DestroyNow() {
    if (destroyed_) {
        return;
    }
    if (gameObject_->transform_ == this) {
        Log::Warning("Cannot destroy the Transform of {}; destroy the object instead",
                     gameObject_->Path());
        return;
    }
    // Set before the hooks, so destroying the component again from inside one returns at once.
    destroyed_ = true;
    // A hook may destroy the whole object and this component with it, so members are touched again
    // only while the reference holds.
    const Ref<Component> alive(this);
    if (enableDelivered_) {
        enableDelivered_ = false;
        Lifecycle::Call(*this, "OnDisable", &Component::OnDisable);
    }
    if (alive && awoken_) {
        Lifecycle::Call(*this, "OnDestroy", &Component::OnDestroy);
    }
    if (alive) {
        gameObject_->RemoveComponent(*this);
    }
}

}  // namespace tarnwick::engine
