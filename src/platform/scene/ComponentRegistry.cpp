/*
 * Keeps the table of component types and answers lookups by file name or by C++ class. Register
 * calls Add, which enters a new ComponentType under both keys, and then fills in its factory,
 * fields and methods through the returned reference. Loading and calls by name only read the
 * result, so a type has to be registered before a file that names it is built.
 */
#include "platform/scene/ComponentRegistry.h"

#include <stdexcept>
#include <typeinfo>

namespace tarnwick::engine {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

// Both keys are checked before anything is stored, so a throw leaves the registry as it was.
ComponentType& ComponentRegistry::Add(std::string name, std::type_index type) {
    if (byName_.count(name) > 0) {
        throw std::logic_error("component type " + name + " is registered twice");
    }
    if (byType_.count(type) > 0) {
        throw std::logic_error("component class of " + name + " is registered twice");
    }
    // The vector owns its types through unique_ptr, so the pointers in both maps survive its
    // growth. The name is copied because the map entry below still needs it.
    types_.push_back(std::make_unique<ComponentType>(name, type));
    ComponentType* added = types_.back().get();
    byName_.emplace(std::move(name), added);
    byType_.emplace(type, added);
    return *added;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    const auto it = byName_.find(std::string(name));
    return it != byName_.end() ? it->second : nullptr;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    const auto it = byType_.find(type);
    return it != byType_.end() ? it->second : nullptr;
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
    // typeid on the reference gives the run-time class and the match is exact: an unregistered
    // class derived from a registered one yields nullptr.
    return Find(std::type_index(typeid(component)));
}

const MethodInfo* ComponentRegistry::FindMethod(const Component& component,
                                                std::string_view name) const {
    const ComponentType* type = TypeOf(component);
    return type != nullptr ? type->FindMethod(name) : nullptr;
}

const FieldInfo* ComponentType::FindField(std::string_view name) const {
    for (const auto& field : fields_) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view name) const {
    for (const auto& method : methods_) {
        if (method.name == name) {
            return &method;
        }
    }
    return nullptr;
}

ComponentType& ComponentType::AssetsMustLoad() {
    if (fields_.empty()) {
        throw std::logic_error("ComponentType " + name_ + ": AssetsMustLoad before any field");
    }
    // Marks only the latest field; BuildObject passes the flag on in FieldSource.
    fields_.back().assetsMustLoad = true;
    return *this;
}

ComponentType& ComponentType::AddMethod(
    std::string name, MethodParameter parameter, std::string help,
    std::function<void(Component&, const MethodArgument&)> invoke) {
    methods_.push_back({std::move(name), parameter, std::move(help), std::move(invoke)});
    return *this;
}

}  // namespace tarnwick::engine
