/*
 * Keeps the registry of live singletons in step with component lifecycle events, which it passes
 * on to overridable hooks.
 */
#include "foundation/MonoSingleton.h"

namespace tarnwick {

std::unordered_map<std::type_index, MonoSingleton*>& MonoSingleton::Instances() {
    static std::unordered_map<std::type_index, MonoSingleton*> instances;
    return instances;
}

std::uint64_t& MonoSingleton::RegistryVersion() {
    // Starts above the 0 in FindImplementation's cache, so the first lookup searches.
    static std::uint64_t version = 1;
    return version;
}

void MonoSingleton::RegisterInstance() {
    Instances().insert_or_assign(std::type_index(typeid(*this)), this);
    ++RegistryVersion();
}

void MonoSingleton::RemoveInstance() {
    Instances().erase(std::type_index(typeid(*this)));
    ++RegistryVersion();
}

void MonoSingleton::Awake() {
    RegisterInstance();
    OnMonoSingletonAwake();
}

void MonoSingleton::Start() {
    OnMonoSingletonStart();
}

void MonoSingleton::Update() {
    OnMonoSingletonUpdate();
}

void MonoSingleton::OnDestroy() {
    // The hook runs before removal, so GetInstance can still find this object.
    OnMonoSingletonDestroyed();
    RemoveInstance();
}

}  // namespace tarnwick
