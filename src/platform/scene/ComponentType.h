#pragma once

#include "platform/scene/FieldBinder.h"
#include "platform/scene/MethodArgument.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace tarnwick::engine {

class Component;
class LoadContext;
struct FieldSource;

// One authored field of a component type: how a data file's text sets it, and how its current
// value reads back for the debug dump.
struct FieldInfo {
    std::string name;
    std::string typeName;
    std::string help;
    std::function<void(Component&, const FieldSource&, LoadContext&)> assign;
    std::function<std::string(const Component&)> format;
    // An asset path of this field that loads nothing stops the load (see AssetsMustLoad).
    bool assetsMustLoad = false;
};

// One method callable by name (persistent listeners, animation events), with at most one
// argument.
struct MethodInfo {
    std::string name;
    MethodParameter parameter = MethodParameter::None;
    std::string help;
    // The argument must hold the alternative that `parameter` names; with a different one the
    // std::get in the Method wrappers throws std::bad_variant_access. With None the argument is
    // ignored.
    std::function<void(Component&, const MethodArgument&)> invoke;
};

// A component class as data files know it: its element name, how to make a blank one, its fields
// and its callable methods.
class ComponentType {
public:
    ComponentType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    // An intrinsic type (Transform) is configured on the object's existing component.
    bool intrinsic() const { return intrinsic_; }
    void MarkIntrinsic() { intrinsic_ = true; }
    // factory_ stays empty for an abstract class, and calling it then throws
    // std::bad_function_call.
    std::unique_ptr<Component> Create() const { return factory_(); }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

    // Declares a field backed by a data member of C (the component class or one of its bases).
    // Its default is the member's initial value.
    template <typename C, typename M>
    ComponentType& Field(std::string name, M C::*member, std::string help) {
        FieldInfo field{std::move(name), FieldBinder<M>::TypeName(), std::move(help), {}, {}};
        field.assign = [member](Component& component, const FieldSource& source,
                                LoadContext& context) {
            // Bind gets a reference to the member itself, not to a copy, so a deferred reference
            // can still fill it in later. The dynamic_cast throws std::bad_cast when the component
            // is not a C.
            FieldBinder<M>::Bind(dynamic_cast<C&>(component).*member, source, context);
        };
        field.format = [member](const Component& component) {
            return FieldBinder<M>::Format(dynamic_cast<const C&>(component).*member);
        };
        fields_.push_back(std::move(field));
        return *this;
    }

    // Declares an enumeration field with the names data files use for its values.
    template <typename C, typename E>
    ComponentType& EnumField(std::string name, E C::*member,
                             std::vector<std::pair<std::string, E>> names, std::string help) {
        // Shared because both lambdas outlive this call and need the same table; copying a
        // std::function then copies only the pointer.
        auto table = std::make_shared<std::vector<std::pair<std::string, E>>>(std::move(names));
        std::string typeName = "enum (";
        // Names Left and Right give "enum (Left|Right)".
        for (std::size_t i = 0; i < table->size(); ++i) {
            typeName += (i == 0 ? "" : "|") + (*table)[i].first;
        }
        typeName += ")";
        FieldInfo field{std::move(name), std::move(typeName), std::move(help), {}, {}};
        field.assign = [member, table](Component& component, const FieldSource& source,
                                       LoadContext& context) {
            for (const auto& [text, value] : *table) {
                // The comparison is exact, with no trimming or case folding: for a listed Left,
                // both "left" and " Left" are reported and the member keeps its value.
                if (text == source.text) {
                    dynamic_cast<C&>(component).*member = value;
                    return;
                }
            }
            ReportBadValue(source, context, "one of the listed names");
        };
        field.format = [member, table](const Component& component) {
            const E value = dynamic_cast<const C&>(component).*member;
            // Where two names share a value the first listed is returned, so the text can differ
            // from the one that was loaded.
            for (const auto& [text, candidate] : *table) {
                if (candidate == value) {
                    return text;
                }
            }
            // A value outside the table, such as an unlisted initial value, reads back as "?".
            return std::string("?");
        };
        fields_.push_back(std::move(field));
        return *this;
    }

    // Declares a field read and written through the class's accessors (the setter takes the
    // value by value or by const reference).
    template <typename C, typename V>
    ComponentType& Property(std::string name, V (C::*getter)() const, void (C::*setter)(V),
                            std::string help) {
        return AddProperty<C, V>(
            std::move(name), getter, [setter](C& c, V value) { (c.*setter)(value); },
            std::move(help));
    }
    // A setter taking `const V&` has a different pointer type from one taking `V`, hence the
    // second overload; both end in the same AddProperty.
    template <typename C, typename V>
    ComponentType& Property(std::string name, V (C::*getter)() const, void (C::*setter)(const V&),
                            std::string help) {
        return AddProperty<C, V>(
            std::move(name), getter, [setter](C& c, V value) { (c.*setter)(value); },
            std::move(help));
    }

    // Makes the field declared last one the component cannot work without: an asset path in it
    // that loads nothing is a load error naming the path, instead of a warning.
    ComponentType& AssetsMustLoad();

    // Each Method moves its name and help into AddMethod, a call that depends on C.
    // NOLINTBEGIN(performance-unnecessary-value-param): clang-tidy 14 takes that move for a read
    template <typename C>
    ComponentType& Method(std::string name, void (C::*method)(), std::string help) {
        return AddMethod(
            std::move(name), MethodParameter::None, std::move(help),
            [method](Component& c, const MethodArgument&) { (dynamic_cast<C&>(c).*method)(); });
    }
    template <typename C>
    ComponentType& Method(std::string name, void (C::*method)(std::int32_t), std::string help) {
        return AddMethod(std::move(name), MethodParameter::Int, std::move(help),
                         [method](Component& c, const MethodArgument& argument) {
                             (dynamic_cast<C&>(c).*method)(std::get<std::int32_t>(argument));
                         });
    }
    template <typename C>
    ComponentType& Method(std::string name, void (C::*method)(float), std::string help) {
        return AddMethod(std::move(name), MethodParameter::Float, std::move(help),
                         [method](Component& c, const MethodArgument& argument) {
                             (dynamic_cast<C&>(c).*method)(std::get<float>(argument));
                         });
    }
    template <typename C>
    ComponentType& Method(std::string name, void (C::*method)(const std::string&),
                          std::string help) {
        return AddMethod(std::move(name), MethodParameter::String, std::move(help),
                         [method](Component& c, const MethodArgument& argument) {
                             (dynamic_cast<C&>(c).*method)(std::get<std::string>(argument));
                         });
    }
    // NOLINTEND(performance-unnecessary-value-param)

private:
    // Register fills in factory_, which has no public setter.
    friend class ComponentRegistry;

    // V needs a FieldBinder with BindNow, so object and component references, lists and listeners
    // do not compile as properties. Binding a reference finishes later, when the local `value` it
    // would write to is gone.
    template <typename C, typename V, typename Set>
    ComponentType& AddProperty(std::string name, V (C::*getter)() const, Set set,
                               std::string help) {
        FieldInfo field{std::move(name), FieldBinder<V>::TypeName(), std::move(help), {}, {}};
        field.assign = [set](Component& component, const FieldSource& source,
                             LoadContext& context) {
            V value{};
            // On bad text BindNow returns false and the setter is not called, so the component
            // keeps its current value. A missing asset or an empty asset path still returns true,
            // and the setter then receives a null pointer.
            if (FieldBinder<V>::BindNow(value, source, context)) {
                set(dynamic_cast<C&>(component), std::move(value));
            }
        };
        field.format = [getter](const Component& component) {
            return FieldBinder<V>::Format((dynamic_cast<const C&>(component).*getter)());
        };
        fields_.push_back(std::move(field));
        return *this;
    }

    ComponentType& AddMethod(std::string name, MethodParameter parameter, std::string help,
                             std::function<void(Component&, const MethodArgument&)> invoke);

    std::string name_;
    std::type_index type_;
    bool intrinsic_ = false;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

}  // namespace tarnwick::engine
