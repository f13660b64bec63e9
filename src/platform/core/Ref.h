#pragma once

#include "platform/core/Object.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace tarnwick::engine {

// Thrown when code dereferences a handle whose object has been destroyed.
class NullReferenceError : public std::logic_error {
public:
    NullReferenceError()
        : std::logic_error("dereferenced a Ref to a destroyed or missing object") {}
};

// A weak handle to an engine object: it reads as null once the object is destroyed, so
// `if (ref)` is the "still alive" test. Holding one never keeps an object alive.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* object)          // NOLINT(google-explicit-constructor)
        : object_(object) {
        if (object != nullptr) {
            token_ = object->LifeToken();
        }
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(
        const Ref<U>& other)  // NOLINT(google-explicit-constructor)
        : Ref(other.Get()) {}

    // The object, or nullptr once it has been destroyed.
    T* Get() const { return token_.expired() ? nullptr : object_; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* object = Get();
        if (object == nullptr) {
            throw NullReferenceError();
        }
        return *object;
    }

    // The same object as another type, or a null handle when it is not one.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* object_ = nullptr;
    std::weak_ptr<const int> token_;
};

}  // namespace tarnwick::engine
