/*
 * Loads object trees in two stages. Parse checks the shape of the XML and keeps names, attribute
 * texts and line numbers as nodes; Build turns those nodes into live objects in a scene and can be
 * called repeatedly. Component and field names are looked up only in Build, so types must be
 * registered by then, not before Parse. Both stages collect problems as they go and throw them
 * together in one LoadError. References between objects resolve last, after all roots exist.
 */
#include "platform/scene/ObjectTemplate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldBinder.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/ValueText.h"
#include "platform/scene/XmlNesting.h"

#include <pugixml.hpp>

#include <algorithm>

namespace tarnwick::engine {
namespace {

// Maps byte offsets of the source text to 1-based line numbers.
class LineIndex {
public:
    // Scanning forward leaves the newline offsets in ascending order, which the binary search in
    // LineOf depends on.
    explicit LineIndex(std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                newlines_.push_back(static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    int LineOf(std::ptrdiff_t offset) const {
        return static_cast<int>(std::lower_bound(newlines_.begin(), newlines_.end(), offset) -
                                newlines_.begin()) +
               1;
    }

private:
    std::vector<std::ptrdiff_t> newlines_;
};

// What ParseObject's recursion shares. It holds references only, so the path, line index and
// problem list must outlive it; problems can be appended to even through a const ParseState.
struct ParseState {
    const std::string& path;
    const LineIndex& lines;
    std::vector<LoadDiagnostic>& problems;

    int Line(const pugi::xml_node& node) const { return lines.LineOf(node.offset_debug()); }
    void Problem(const pugi::xml_node& node, const std::string& chain, std::string message) const {
        problems.push_back({path, Line(node), chain, std::move(message)});
    }
};

// An empty chain gets no separator: "" and "Card" give "Card", while "AdvisorEntry" and "Card"
// give "AdvisorEntry > Card".
std::string ChainWith(const std::string& chain, const std::string& name) {
    return chain.empty() ? name : chain + " > " + name;
}

// Reads one <object> and, by recursion, the objects inside it. A problem is recorded and reading
// continues, so one pass reports as many as it can; Parse throws afterwards, so a faulty node is
// not built.
ObjectTemplate::ObjectNode ParseObject(const pugi::xml_node& element,
                                       const std::string& parentChain, const ParseState& state) {
    ObjectTemplate::ObjectNode node;
    node.line = state.Line(element);
    node.name = element.attribute("name").as_string();
    // The "?" stands in for a missing name in messages from further down: a bad attribute on a
    // nameless child of "Card" is reported in "Card > ?".
    const std::string chain = ChainWith(parentChain, node.name.empty() ? "?" : node.name);
    if (node.name.empty()) {
        state.Problem(element, parentChain, "an <object> needs a name");
    }
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        const std::string_view attributeName = attribute.name();
        if (attributeName == "name") {
            continue;
        }
        if (attributeName == "active") {
            const auto active = ValueText::ParseBool(attribute.value());
            if (!active) {
                state.Problem(
                    element, chain,
                    "'" + std::string(attribute.value()) + "' is not a valid bool for active");
            }
            // The fallback only fills the node after a bad value; the problem just recorded
            // already makes Parse fail.
            node.active = active.value_or(true);
            continue;
        }
        state.Problem(element, chain, "unknown object attribute " + std::string(attributeName));
    }
    for (const pugi::xml_node& child : element.children()) {
        // Text and other non-element nodes between the tags are ignored.
        if (child.type() != pugi::node_element) {
            continue;
        }
        // The tag "object" alone marks a child object; any other tag is taken as a component type.
        // The two kinds go into separate lists, so their order relative to each other is lost, and
        // BuildObject adds an object's components before its children.
        if (std::string_view(child.name()) == "object") {
            node.children.push_back(ParseObject(child, chain, state));
            continue;
        }
        ObjectTemplate::ComponentNode component{child.name(), state.Line(child), {}};
        // Attributes are not checked against the component's fields here; BuildObject does that
        // through the registry.
        for (const pugi::xml_attribute& attribute : child.attributes()) {
            component.fields.push_back({attribute.name(), attribute.value()});
        }
        if (child.first_child().type() == pugi::node_element) {
            state.Problem(
                child, chain,
                "component " + component.type + " holds elements; components take attributes only");
        }
        node.components.push_back(std::move(component));
    }
    return node;
}

// Builds one object node and its subtree under `parent` (or as a root of `scene`).
GameObject& BuildObject(const ObjectTemplate::ObjectNode& node, Scene& scene, GameObject* parent,
                        const std::string& parentChain, LoadContext& context) {
    // The object is created before its components because each FieldSource points to it as the
    // start for relative paths.
    GameObject& object =
        parent != nullptr ? parent->CreateChild(node.name) : scene.CreateGameObject(node.name);
    object.SetActive(node.active);
    const std::string chain = ChainWith(parentChain, node.name);
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (const auto& componentNode : node.components) {
        const ComponentType* type = registry.Find(componentNode.type);
        if (type == nullptr) {
            context.Error(componentNode.line, chain, "unknown component " + componentNode.type);
            // Skips only this component, so the remaining ones and the children are still checked
            // and their errors join the same LoadError.
            continue;
        }
        Component* component = nullptr;
        if (type->intrinsic()) {
            // The Transform is configured in place, or swapped for a derived kind once.
            Transform& current = object.transform();
            // The exact classes are compared. A derived kind D replaces a plain Transform, and a
            // second D element then configures that same D. Once D is in place, an element for
            // another kind, or for plain Transform, is an error.
            if (std::type_index(typeid(current)) == type->type()) {
                component = &current;
            } else if (std::type_index(typeid(current)) == std::type_index(typeid(Transform))) {
                std::unique_ptr<Component> created = type->Create();
                // The cast is tested while created still owns the component, so a type that is no
                // Transform is freed on the way out. Ownership is released only after the test
                // passes.
                auto* replacement = dynamic_cast<Transform*>(created.get());
                if (replacement == nullptr) {
                    context.Error(componentNode.line, chain,
                                  componentNode.type + " cannot stand in for the Transform");
                    continue;
                }
                component = &object.ReplaceTransform(
                    std::unique_ptr<Transform>(static_cast<Transform*>(created.release())));
            } else {
                context.Error(componentNode.line, chain,
                              "the object already has a " + ReadableTypeName(typeid(current)));
                continue;
            }
        } else {
            std::unique_ptr<Component> created = type->Create();
            if (!created) {
                context.Error(componentNode.line, chain,
                              "component " + componentNode.type + " cannot be created (abstract)");
                continue;
            }
            component = &object.AddComponent(std::move(created));
        }
        for (const auto& field : componentNode.fields) {
            const FieldInfo* info = type->FindField(field.name);
            if (info == nullptr) {
                context.Error(componentNode.line, chain,
                              "unknown field " + field.name + " of " + componentNode.type);
                continue;
            }
            // Attributes carry no line of their own, so a field's messages use the component's
            // line. The source lasts only for this call; a binder that defers work must copy what
            // it needs.
            const FieldSource source{field.value, componentNode.line, &object, chain,
                                     info->assetsMustLoad};
            info->assign(*component, source, context);
        }
    }
    // Passing this object's chain down lets messages from the subtree name the whole way from the
    // root.
    for (const auto& child : node.children) {
        BuildObject(child, scene, &object, chain, context);
    }
    return object;
}

}  // namespace

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Parse(std::string path, std::string_view xml,
                                                            Kind kind) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    // Built from the same bytes that pugixml parsed as UTF-8, so its offsets can be looked up
    // here, for malformed XML as well as for nodes.
    const LineIndex lines(xml);
    if (!parsed) {
        throw LoadError({{path, lines.LineOf(parsed.offset), "",
                          std::string("malformed XML: ") + parsed.description()}});
    }
    const char* expectedRoot = kind == Kind::Template ? "template" : "scene";
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != expectedRoot) {
        throw LoadError({{path, lines.LineOf(root.offset_debug()), "",
                          "the root element must be <" + std::string(expectedRoot) + ">, not <" +
                              root.name() + ">"}});
    }
    // Must come before ParseObject, which recurses once per nested object, as BuildObject does
    // later. The limit keeps the call depth bounded for both.
    if (const pugi::xml_node tooDeep = FindTooDeepElement(document)) {
        throw LoadError(
            {{path, lines.LineOf(tooDeep.offset_debug()), "",
              "elements nest more than " + std::to_string(MAX_XML_NESTING) + " levels deep"}});
    }
    std::shared_ptr<ObjectTemplate> result(new ObjectTemplate(path, kind));
    std::vector<LoadDiagnostic> problems;
    const ParseState state{result->path_, lines, problems};
    for (const pugi::xml_node& child : root.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::string_view(child.name()) != "object") {
            state.Problem(child, "",
                          "expected <object>, found <" + std::string(child.name()) + ">");
            continue;
        }
        result->roots_.push_back(ParseObject(child, "", state));
    }
    // The count is checked only when nothing else is wrong, to avoid a follow-on message. A
    // template holding just <panel/> reports "expected <object>, found <panel>" and not also that
    // it has 0 roots.
    if (kind == Kind::Template && problems.empty() && result->roots_.size() != 1) {
        state.Problem(root, "",
                      "a template holds exactly one root <object>, not " +
                          std::to_string(result->roots_.size()));
    }
    if (!problems.empty()) {
        throw LoadError(std::move(problems));
    }
    return result;
}

std::vector<GameObject*> ObjectTemplate::Build(Scene& scene,
                                               std::vector<LoadDiagnostic>* warnings) const {
    // A new context for each call, so errors and deferred steps do not carry over between builds.
    LoadContext context(path_);
    std::vector<GameObject*> built;
    for (const auto& node : roots_) {
        built.push_back(&BuildObject(node, scene, nullptr, "", context));
    }
    // The roots must be set before the deferred steps run, because paths starting with "/" are
    // resolved from them.
    context.SetRoots(built);
    context.RunDeferred();
    // Copied before the error check, so the caller receives the warnings even when the load then
    // fails.
    if (warnings != nullptr) {
        warnings->insert(warnings->end(), context.warnings().begin(), context.warnings().end());
    }
    // Tested after RunDeferred so that dangling references count too. On any error the roots built
    // by this call are destroyed before the throw, and the caller gets no partial result.
    if (context.HasErrors()) {
        for (GameObject* object : built) {
            Object::DestroyImmediate(object);
        }
        throw LoadError(context.diagnostics());
    }
    return built;
}

}  // namespace tarnwick::engine
