#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <cstddef>
#include <type_traits>

namespace tarnwick::Messages {

// Who sent a message, whom it is for, or who owns a handler: any object, compared by address.
// An engine object (a component, a scene object) is also watched, so the bus can tell once it
// has been destroyed.
class ObjectReference {
public:
    ObjectReference() = default;
    ObjectReference(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    template <typename T>
    ObjectReference(const T* object)  // NOLINT(google-explicit-constructor)
    {
        if (object == nullptr) {
            return;
        }
        if constexpr (std::is_polymorphic_v<T>) {
            address_ = dynamic_cast<const void*>(object);
        } else {
            address_ = static_cast<const void*>(object);
        }
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            engineObject_ = engine::Ref<const engine::Object>(object);
            isEngineObject_ = true;
        }
    }

    const void* address() const { return address_; }
    explicit operator bool() const { return address_ != nullptr; }
    // True for an engine object that has been destroyed since this reference was taken.
    bool IsDestroyedEngineObject() const { return isEngineObject_ && !engineObject_; }

    friend bool operator==(const ObjectReference& a, const ObjectReference& b) {
        return a.address_ == b.address_;
    }

private:
    const void* address_ = nullptr;
    engine::Ref<const engine::Object> engineObject_;
    bool isEngineObject_ = false;
};

}  // namespace tarnwick::Messages
