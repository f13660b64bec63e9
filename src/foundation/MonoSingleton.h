#pragma once

#include "foundation/BaseBehaviour.h"

#include <cstdint>
#include <typeindex>
#include <unordered_map>

namespace tarnwick {

// The base of the game's singleton components: one live instance per class, reachable from the
// moment the component is created (its Awake) until it is destroyed. The registry is keyed by
// the object's most derived class; the last instance created wins, and destroying any instance
// removes its class's entry whichever instance that entry holds.
class MonoSingleton : public BaseBehaviour {
public:
    // The registered instance of exactly class T, or nullptr. Never creates or searches.
    template <typename T>
    static T* GetInstance() {
        const auto it = Instances().find(std::type_index(typeid(T)));
        return it != Instances().end() ? dynamic_cast<T*>(it->second) : nullptr;
    }

    // A registered instance that implements the port `Port`, or nullptr: how a lower layer
    // reaches a singleton of a higher one through an interface it declares itself. A port is
    // meant to have one implementation alive at a time; with several, any one of them answers.
    // The answer is searched once and kept until a singleton is registered or removed, since
    // screens ask for theirs while drawing.
    template <typename Port>
    static Port* FindImplementation() {
        static Port* found = nullptr;
        static std::uint64_t foundInRegistry = 0;
        if (foundInRegistry != RegistryVersion()) {
            found = SearchImplementation<Port>();
            foundInRegistry = RegistryVersion();
        }
        return found;
    }

protected:
    virtual void OnMonoSingletonAwake() {}
    virtual void OnMonoSingletonStart() {}
    virtual void OnMonoSingletonUpdate() {}
    virtual void OnMonoSingletonDestroyed() {}

    void RegisterInstance();
    void RemoveInstance();

    void Awake() final;
    void Start() final;
    void Update() final;
    void OnDestroy() final;

private:
    static std::unordered_map<std::type_index, MonoSingleton*>& Instances();
    // Counts the changes of the registry, from 1.
    static std::uint64_t& RegistryVersion();

    template <typename Port>
    static Port* SearchImplementation() {
        for (const auto& entry : Instances()) {
            if (Port* port = dynamic_cast<Port*>(entry.second)) {
                return port;
            }
        }
        return nullptr;
    }
};

// Gives a singleton component class its `instance()` accessor.
template <typename Derived>
class MonoSingletonOf : public MonoSingleton {
public:
    static Derived* instance() { return GetInstance<Derived>(); }
};

}  // namespace tarnwick
