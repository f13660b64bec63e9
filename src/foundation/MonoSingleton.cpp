/*
 * Ties a shared map of instances, keyed by concrete class, to the engine's lifecycle callbacks,
 * which are final so that derived classes extend them through the hooks.
 */
#include "foundation/MonoSingleton.h"

namespace tarnwick {

std::unordered_map<std::type_index, MonoSingleton*>& MonoSingleton::Instances() {
    static std::unordered_map<std::type_index, MonoSingleton*> instances;
    return instances;
}

void MonoSingleton::RegisterInstance() {
    Instances().insert_or_assign(std::type_index(typeid(*this)), this);
}

void MonoSingleton::RemoveInstance() {
    Instances().erase(std::type_index(typeid(*this)));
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
    // The hook runs before the entry is removed, so it can still look the instance up.
    OnMonoSingletonDestroyed();
    RemoveInstance();
}

}  // namespace tarnwick
