/*
 * Binds authored listeners from text and runs them together with those added in code. Bind splits
 * the field at ';', takes each piece apart with SplitCall and defers the lookup of the target
 * object. The deferred step finds the component and method, converts the argument with
 * ParseArgument and adds the call to the event. Invoke later passes that stored argument each
 * time, and Format joins the stored descriptions back into text.
 */
#include "platform/scene/PersistentEvent.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldBinder.h"

namespace tarnwick::engine {

void PersistentEvent::Invoke() {
    // Copies, so a listener may change the event's listeners while it runs.
    const auto calls = persistentCalls_;
    // Listeners added during this run wait for the next Invoke, and removed ones still run this
    // time.
    const auto listeners = listeners_;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const PersistentCall& call = calls[i];
        if (call.target) {
            call.method->invoke(*call.target, call.argument);
        } else if (i < persistentCalls_.size() && !persistentCalls_[i].warnedMissing) {
            persistentCalls_[i].warnedMissing = true;
            Log::Warning("Listener {} skipped: its component has been destroyed", call.description);
        }
    }
    for (const auto& listener : listeners) {
        listener();
    }
}

namespace {
// Splits "path:Component.Method(argument)" into its parts; false when malformed.
bool SplitCall(std::string_view text, std::string& path, std::string& component,
               std::string& method, std::optional<std::string>& argument) {
    // The last colon before the parenthesis ends the path, so a colon inside the argument does no
    // harm: "Door:Lamp.Say(a:b)" splits after Door. Without a parenthesis find gives npos and
    // rfind searches the whole text.
    const auto colon = text.rfind(':', text.find('('));
    if (colon == std::string_view::npos) {
        return false;
    }
    path = std::string(ValueText::Trim(text.substr(0, colon)));
    std::string_view rest = ValueText::Trim(text.substr(colon + 1));
    if (const auto open = rest.find('('); open != std::string_view::npos) {
        if (rest.back() != ')') {
            return false;
        }
        // Leaves out both parentheses: "Lamp.Say(hi)" has size 12 and `open` 8, so 12 - 8 - 2 = 2
        // characters remain. Empty parentheses give an empty argument, not an absent one.
        argument = std::string(ValueText::Trim(rest.substr(open + 1, rest.size() - open - 2)));
        rest = ValueText::Trim(rest.substr(0, open));
    }
    const auto dot = rest.find('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    component = std::string(rest.substr(0, dot));
    method = std::string(rest.substr(dot + 1));
    return !component.empty() && !method.empty();
}

// nullopt means the text does not suit the parameter. A method without a parameter accepts empty
// parentheses, String turns a missing argument into an empty string, and Int and Float need a
// readable number.
std::optional<MethodArgument> ParseArgument(MethodParameter parameter,
                                            const std::optional<std::string>& text) {
    switch (parameter) {
        case MethodParameter::None:
            if (text && !text->empty()) {
                return std::nullopt;
            }
            return MethodArgument{};
        case MethodParameter::Int:
            if (const auto value = text ? ValueText::ParseInt(*text) : std::nullopt) {
                return MethodArgument{*value};
            }
            return std::nullopt;
        case MethodParameter::Float:
            if (const auto value = text ? ValueText::ParseFloat(*text) : std::nullopt) {
                return MethodArgument{*value};
            }
            return std::nullopt;
        case MethodParameter::String:
            return MethodArgument{text.value_or(std::string())};
    }
    return std::nullopt;
}
}  // namespace

void FieldBinder<PersistentEvent>::Bind(PersistentEvent& out, const FieldSource& source,
                                        LoadContext& context) {
    for (const std::string_view piece : ValueText::Split(source.text, ';')) {
        std::string path;
        std::string componentName;
        std::string methodName;
        std::optional<std::string> argumentText;
        if (!SplitCall(piece, path, componentName, methodName, argumentText)) {
            context.Error(source, "'" + std::string(piece) +
                                      "' is not a listener (path:Component.Method[(argument)])");
            continue;
        }
        const std::string description(piece);
        if (path.empty()) {
            path = ".";
        }
        // The lambda refers to the event and the context themselves, so both must stay in place
        // until the deferred step has run. The strings are captured by copy because the loop's
        // locals are gone by then.
        DeferObjectReference(
            FieldSource{path, source.line, source.object, source.chain}, context,
            [&out, &context, componentName, methodName, argumentText, description](
                GameObject& object, int line, const std::string& chain, const std::string&) {
                const ComponentType* type = ComponentRegistry::Instance().Find(componentName);
                if (type == nullptr) {
                    context.Error(
                        line, chain,
                        "listener " + description + ": unknown component " + componentName);
                    return;
                }
                const MethodInfo* method = type->FindMethod(methodName);
                if (method == nullptr) {
                    context.Error(line, chain,
                                  "listener " + description + ": " + componentName +
                                      " has no callable method " + methodName);
                    return;
                }
                Component* component = nullptr;
                for (const auto& candidate : object.components()) {
                    const Component& held = *candidate;
                    // Exact type match: a component of a derived class does not count, and the
                    // first match on the object wins.
                    if (std::type_index(typeid(held)) == type->type()) {
                        component = candidate.get();
                        break;
                    }
                }
                if (component == nullptr) {
                    context.Error(line, chain,
                                  "listener " + description + ": the object " + object.Path() +
                                      " has no " + componentName);
                    return;
                }
                const auto argument = ParseArgument(method->parameter, argumentText);
                if (!argument) {
                    context.Error(
                        line, chain,
                        "listener " + description + ": the argument does not suit " + methodName);
                    return;
                }
                out.AddPersistentCall({component, method, *argument, description, false});
            });
    }
}

std::string FieldBinder<PersistentEvent>::Format(const PersistentEvent& value) {
    std::string text;
    for (const auto& call : value.persistentCalls()) {
        // Descriptions are the trimmed source pieces, so the joined text has the form that Bind
        // reads.
        text += (text.empty() ? "" : "; ") + call.description;
    }
    return text;
}

}  // namespace tarnwick::engine
