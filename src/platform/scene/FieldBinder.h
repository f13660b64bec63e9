/*
 * Links the C++ type of a declared member to the code that reads and prints it:
 * ComponentType::Field picks the binder at compile time and stores its TypeName, Bind and Format
 * in a FieldInfo. Bad input goes to the LoadContext instead of being thrown here, so one load can
 * gather several problems. Reference binders keep the address of the field in a deferred step, so
 * the component must stay where it is until RunDeferred has finished. BindNow exists just for
 * binders that finish at once, and Property relies on it.
 */
#pragma once

// How an authored text becomes a field's value, one specialization per field type: plain values
// parse at once; references to objects and components resolve after the whole tree is built;
// assets load through Resources; lists are ";"-separated.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/ValueText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tarnwick::engine {

// An incomplete type is enough, because the binder below names it only as a reference.
class PersistentEvent;

// Reports that `source` does not hold a value of the expected kind.
void ReportBadValue(const FieldSource& source, LoadContext& context, std::string_view expected);
// The demangled, namespace-free name of a class, for messages.
std::string ReadableTypeName(const std::type_info& type);

// Left undefined on purpose of use: declaring a field of a type without a binder fails to compile.
// Enable gives the partial specializations below a place for their conditions, such as "T derives
// from Component".
template <typename T, typename Enable = void>
struct FieldBinder;

// Values parsed from the text at once.
template <typename T, typename Traits>
struct ImmediateBinder {
    static std::string TypeName() { return Traits::NAME; }
    // On bad text out is left untouched, so a member keeps its initial value, and the result is
    // false. AddProperty binds into a local and calls the setter only on true, so a setter does
    // not see a value that failed to parse.
    static bool BindNow(T& out, const FieldSource& source, LoadContext& context) {
        const auto value = Traits::Parse(source.text);
        if (!value) {
            ReportBadValue(source, context, Traits::NAME);
            return false;
        }
        out = *value;
        return true;
    }
    // The result can be dropped because BindNow has already recorded the error in the context.
    static void Bind(T& out, const FieldSource& source, LoadContext& context) {
        BindNow(out, source, context);
    }
    static std::string Format(const T& value) { return Traits::Format(value); }
};

// A traits struct supplies NAME, Parse and Format. Parse returns something that tests false on bad
// text. NAME serves as the listed type name and as the end of the error, so a rejected "abc" reads
// "'abc' is not a valid int".
struct IntTraits {
    static constexpr const char* NAME = "int";
    static auto Parse(std::string_view text) { return ValueText::ParseInt(text); }
    static std::string Format(std::int32_t value) { return std::to_string(value); }
};
struct FloatTraits {
    static constexpr const char* NAME = "float";
    static auto Parse(std::string_view text) { return ValueText::ParseFloat(text); }
    static std::string Format(float value) { return ValueText::Format(value); }
};
struct BoolTraits {
    static constexpr const char* NAME = "bool";
    static auto Parse(std::string_view text) { return ValueText::ParseBool(text); }
    static std::string Format(bool value) { return value ? "true" : "false"; }
};
struct StringTraits {
    static constexpr const char* NAME = "string";
    // Always yields a value, so a string field cannot fail to bind. The text is taken as written:
    // empty text is a valid value and surrounding spaces are kept.
    static std::optional<std::string> Parse(std::string_view text) { return std::string(text); }
    static std::string Format(const std::string& value) { return value; }
};
struct Vector2Traits {
    static constexpr const char* NAME = "Vector2 (x,y)";
    static auto Parse(std::string_view text) { return ValueText::ParseVector2(text); }
    static std::string Format(Vector2 value) { return ValueText::Format(value); }
};
struct Vector3Traits {
    static constexpr const char* NAME = "Vector3 (x,y,z)";
    static auto Parse(std::string_view text) { return ValueText::ParseVector3(text); }
    static std::string Format(Vector3 value) { return ValueText::Format(value); }
};
struct ColorTraits {
    static constexpr const char* NAME = "Color (#rrggbb[aa] or r,g,b[,a])";
    static auto Parse(std::string_view text) { return ValueText::ParseColor(text); }
    static std::string Format(Color value) { return ValueText::Format(value); }
};

struct RectTraits {
    static constexpr const char* NAME = "Rect (x,y,width,height)";
    static auto Parse(std::string_view text) { return ValueText::ParseRect(text); }
    static std::string Format(Rect value) { return ValueText::Format(value); }
};

template <>
struct FieldBinder<std::int32_t> : ImmediateBinder<std::int32_t, IntTraits> {};
template <>
struct FieldBinder<Rect> : ImmediateBinder<Rect, RectTraits> {};
template <>
struct FieldBinder<float> : ImmediateBinder<float, FloatTraits> {};
template <>
struct FieldBinder<bool> : ImmediateBinder<bool, BoolTraits> {};
template <>
struct FieldBinder<std::string> : ImmediateBinder<std::string, StringTraits> {};
template <>
struct FieldBinder<Vector2> : ImmediateBinder<Vector2, Vector2Traits> {};
template <>
struct FieldBinder<Vector3> : ImmediateBinder<Vector3, Vector3Traits> {};
template <>
struct FieldBinder<Color> : ImmediateBinder<Color, ColorTraits> {};

// Resolves a reference text to an object after the tree is built; an empty text is no object.
// Calls `bind(object)` with the found object, or reports a dangling reference.
template <typename Bind>
void DeferObjectReference(const FieldSource& source, LoadContext& context, Bind bind) {
    // Returns without touching the field, so a member keeps its initial value and a list item
    // stays a default element. No step is queued and nothing is reported.
    if (ValueText::Trim(source.text).empty()) {
        return;
    }
    // The step runs after source is gone, so whatever it needs is copied out first. In a list,
    // source is a local of the loop in the vector binder, and its text is only a view.
    const Ref<GameObject> from(source.object);
    std::string path(ValueText::Trim(source.text));
    const int line = source.line;
    std::string chain = source.chain;
    // The target may stand later in the file than the reference to it, so the lookup has to wait
    // for the finished tree. The context is captured by reference and must still exist when the
    // step runs.
    context.Defer([&context, from, path, line, chain, bind] {
        // If the referring object can no longer be reached through from, the path is not resolved
        // and the reference is reported as dangling.
        GameObject* target = from ? context.ResolvePath(*from, path) : nullptr;
        if (target == nullptr) {
            context.Error(line, chain, "dangling reference: no object at '" + path + "'");
            return;
        }
        bind(*target, line, chain, path);
    });
}

template <>
struct FieldBinder<Ref<GameObject>> {
    static std::string TypeName() { return "object reference (path)"; }
    static void Bind(Ref<GameObject>& out, const FieldSource& source, LoadContext& context) {
        // Captures the field's address, not a copy: the component holding it must not be moved or
        // destroyed before RunDeferred.
        DeferObjectReference(source, context,
                             [&out](GameObject& target, int, const std::string&,
                                    const std::string&) { out = &target; });
    }
    static std::string Format(const Ref<GameObject>& value) {
        // Prints the target's Path(), which can differ from the authored text: a reference written
        // as "../Sibling" does not read back in that form.
        return value ? value->Path() : std::string("none");
    }
};

// A reference to a component: the first component of type T on the object at the path.
template <typename T>
struct FieldBinder<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string TypeName() { return ReadableTypeName(typeid(T)) + " reference (path)"; }
    static void Bind(Ref<T>& out, const FieldSource& source, LoadContext& context) {
        DeferObjectReference(source, context,
                             [&out, &context](GameObject& target, int line,
                                              const std::string& chain, const std::string& path) {
                                 // Two separate failures are possible: no object at the path,
                                 // which DeferObjectReference reports, and an object without a T,
                                 // reported here. In both cases out keeps its former value.
                                 T* component = target.GetComponent<T>();
                                 if (component == nullptr) {
                                     context.Error(line, chain,
                                                   "dangling reference: the object at '" + path +
                                                       "' has no " + ReadableTypeName(typeid(T)));
                                     return;
                                 }
                                 out = component;
                             });
    }
    static std::string Format(const Ref<T>& value) {
        return value ? value->gameObject().Path() : std::string("none");
    }
};

// Listeners: "path:Component.Method" or "path:Component.Method(argument)", ";"-separated.
template <>
struct FieldBinder<PersistentEvent> {
    static std::string TypeName() { return "listeners (path:Component.Method[(arg)]; ...)"; }
    static void Bind(PersistentEvent& out, const FieldSource& source, LoadContext& context);
    static std::string Format(const PersistentEvent& value);
};

// Lists: ";"-separated items of the element type.
template <typename T>
struct FieldBinder<std::vector<T>> {
    static std::string TypeName() {
        return "list of " + FieldBinder<T>::TypeName() + " (a; b; ...)";
    }
    static void Bind(std::vector<T>& out, const FieldSource& source, LoadContext& context) {
        const auto pieces = ValueText::Split(source.text, ';');
        out.clear();
        // Growing the vector item by item could reallocate it and leave queued steps with the
        // addresses of freed elements. With three pieces, the three elements exist before the
        // first is bound.
        out.resize(pieces.size());  // elements stay in place for deferred references
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // The copy keeps the line, object, chain and assetsMustLoad flag, so a bad item is
            // reported at its component. A plain value that fails to parse leaves its element at
            // the default, so positions still match the pieces.
            FieldSource item = source;
            item.text = pieces[i];
            FieldBinder<T>::Bind(out[i], item, context);
        }
    }
    static std::string Format(const std::vector<T>& values) {
        std::string text;
        for (const auto& value : values) {
            text += (text.empty() ? "" : "; ") + FieldBinder<T>::Format(value);
        }
        return text;
    }
};

// Assets (text assets now; sprites, clips and fonts as they arrive) load by resource path through
// Resources; AssetLoader<A> says how. A missing asset leaves the field empty with a warning, or
// is a load error for a field declared with AssetsMustLoad.
template <typename A>
struct AssetLoader;

void ReportMissingAsset(const FieldSource& source, LoadContext& context, std::string_view kind);

// Chosen only when AssetLoader<A> is specialized and has a KIND. To support a new asset class, its
// loader must also offer Load, taking a path string, and PathOf, which gives the path back for
// Format.
template <typename A>
struct FieldBinder<std::shared_ptr<const A>, std::void_t<decltype(AssetLoader<A>::KIND)>> {
    static std::string TypeName() { return std::string(AssetLoader<A>::KIND) + " (resource path)"; }
    static bool BindNow(std::shared_ptr<const A>& out, const FieldSource& source,
                        LoadContext& context) {
        Bind(out, source, context);
        // True even when nothing was loaded, so a Property setter is called with a null pointer
        // for an empty or missing path. This differs from plain values, where a failure skips the
        // setter.
        return true;
    }
    static void Bind(std::shared_ptr<const A>& out, const FieldSource& source,
                     LoadContext& context) {
        const std::string_view path = ValueText::Trim(source.text);
        // An empty path is a deliberate "no asset": it clears the field without a message, even if
        // the field is marked assetsMustLoad.
        if (path.empty()) {
            out.reset();
            return;
        }
        // The old asset is replaced before the check, so a failed load leaves the field null, not
        // at its earlier value.
        out = AssetLoader<A>::Load(std::string(path));
        if (!out) {
            ReportMissingAsset(source, context, AssetLoader<A>::KIND);
        }
    }
    static std::string Format(const std::shared_ptr<const A>& value) {
        return value ? AssetLoader<A>::PathOf(*value) : std::string("none");
    }
};

}  // namespace tarnwick::engine
