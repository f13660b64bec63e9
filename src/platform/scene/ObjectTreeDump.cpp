/*
 * Writes an object tree as indented text, depth first: the object's own line, its components with
 * their field values, then its children one level deeper. All levels append to the one string that
 * DumpObjectTree creates.
 */
#include "platform/scene/ObjectTreeDump.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"

namespace tarnwick::engine {
namespace {
// Each depth adds two spaces: at depth 1 the object is indented by 2, its components by 4 and
// their fields by 6.
void DumpObject(const GameObject& object, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out += indent + object.name() + (object.activeSelf() ? "" : " (inactive)") + "\n";
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (const auto& component : object.components()) {
        const ComponentType* type = registry.TypeOf(*component);
        out += indent + "  [" + (type != nullptr ? type->name() : component->TypeName()) + "]" +
               (component->enabled() ? "" : " (disabled)") + "\n";
        // Without a registry entry there is no field table to walk, so the component gets its
        // heading line only.
        if (type == nullptr) {
            continue;
        }
        for (const FieldInfo& field : type->fields()) {
            out += indent + "    " + field.name + " = " + field.format(*component) + "\n";
        }
    }
    for (const auto& child : object.children()) {
        DumpObject(*child, depth + 1, out);
    }
}
}  // namespace

std::string DumpObjectTree(const GameObject& root) {
    std::string out;
    DumpObject(root, 0, out);
    return out;
}

}  // namespace tarnwick::engine
