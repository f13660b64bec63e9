#include "foundation/Singleton.h"

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarnwick {
namespace {
struct Registry {
    std::unordered_map<std::type_index, Singleton*> instances;
    // The instances created by GetInstance, owned for the rest of the process.
    std::unordered_map<std::type_index, std::unique_ptr<Singleton>> owned;
};

Registry& TheRegistry() {
    // Never destroyed: singletons may be reached from other static destructors at exit.
    static auto* registry = new Registry();
    return *registry;
}
}  // namespace

Singleton::Singleton(std::type_index type) : type_(type) {
    if (!TheRegistry().instances.emplace(type, this).second) {
        throw std::logic_error(std::string("a singleton of this class already exists: ") +
                               type.name());
    }
}

Singleton::~Singleton() {
    // An instance made outside GetInstance and destroyed by its owner leaves no dangling entry.
    auto& instances = TheRegistry().instances;
    if (const auto it = instances.find(type_); it != instances.end() && it->second == this) {
        instances.erase(it);
    }
}

Singleton* Singleton::Find(std::type_index type) {
    const auto& instances = TheRegistry().instances;
    const auto it = instances.find(type);
    return it != instances.end() ? it->second : nullptr;
}

void Singleton::Keep(std::unique_ptr<Singleton> instance) {
    const std::type_index type = instance->type_;
    TheRegistry().owned[type] = std::move(instance);
}

void Singleton::Release(std::type_index type) {
    auto& owned = TheRegistry().owned;
    if (const auto it = owned.find(type); it != owned.end()) {
        std::unique_ptr<Singleton> instance = std::move(it->second);
        owned.erase(it);
    }
}

}  // namespace tarnwick
