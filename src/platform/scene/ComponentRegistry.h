#pragma once

#include "platform/core/Component.h"
#include "platform/scene/ComponentType.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tarnwick::engine {

// Every component type that data files can name. Each layer registers its types in one explicit
// function called at start-up (RegisterPlatformComponents in platform/app and the game's own);
// nothing registers itself from a static initializer. A class describes its fields and methods
// once, in a static `DescribeType(ComponentType&)` next to it.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    // Registers T under `name`; registering a name or a class twice is an error.
    template <typename T>
    ComponentType& Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType& type = Add(std::move(name), std::type_index(typeid(T)));
        if constexpr (!std::is_abstract_v<T>) {
            type.factory_ = [] { return std::unique_ptr<Component>(new T()); };
        }
        if constexpr (requires(ComponentType & t) { T::DescribeType(t); }) {
            T::DescribeType(type);
        }
        return type;
    }

    // Registers T under `name` unless that name is registered already, so a layer's registration
    // function can be called twice.
    template <typename T>
    void RegisterOnce(const std::string& name) {
        if (!IsRegistered(name)) {
            Register<T>(name);
        }
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    // The registered type of this component's own class, or nullptr.
    const ComponentType* TypeOf(const Component& component) const;
    // A method by name on the component's registered type.
    const MethodInfo* FindMethod(const Component& component, std::string_view name) const;
    const std::vector<std::unique_ptr<ComponentType>>& types() const { return types_; }
    bool IsRegistered(std::string_view name) const { return Find(name) != nullptr; }

private:
    ComponentType& Add(std::string name, std::type_index type);

    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

}  // namespace tarnwick::engine
