#pragma once

#include <memory>
#include <typeindex>

namespace tarnwick {

// The base of the game's plain-object singletons: one per class, created on first use and kept
// for the rest of the process. Constructing a second object of a class that has one is refused
// with std::logic_error.
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    virtual ~Singleton();

    // The instance of exactly class T, constructed with its default constructor on first use.
    template <typename T>
    static T& GetInstance() {
        if (Singleton* existing = Find(std::type_index(typeid(T))); existing != nullptr) {
            return static_cast<T&>(*existing);
        }
        auto created = std::make_unique<T>();
        T& reference = *created;
        Keep(std::move(created));
        return reference;
    }

    // Destroys the instance of T the registry keeps, so that the next GetInstance builds a fresh
    // one. The game never calls it; test fixtures do, to start each case from a clean bus.
    template <typename T>
    static void DestroyInstance() {
        Release(std::type_index(typeid(T)));
    }

protected:
    explicit Singleton(std::type_index type);

private:
    static Singleton* Find(std::type_index type);
    static void Keep(std::unique_ptr<Singleton> instance);
    static void Release(std::type_index type);

    std::type_index type_;
};

// Gives a plain singleton class its registration key and its `instance()` accessor. The live
// instance is also kept in a per-class pointer, so `instance()` costs no registry lookup.
template <typename Derived>
class SingletonOf : public Singleton {
public:
    static Derived& instance() {
        return live_ != nullptr ? static_cast<Derived&>(*live_) : GetInstance<Derived>();
    }

protected:
    SingletonOf() : Singleton(std::type_index(typeid(Derived))) { live_ = this; }
    ~SingletonOf() override {
        if (live_ == this) {
            live_ = nullptr;
        }
    }

private:
    static inline SingletonOf* live_ = nullptr;
};

}  // namespace tarnwick
