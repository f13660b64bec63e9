/*
 * Turns a tree of elements into registered records, depth first: a nested group registers its own
 * children while it initializes, before the outer group registers it.
 */
#include "content/XmlModelGroup.h"

#include "content/XmlModelManager.h"
#include "content/XmlModelTypeMappings.h"
#include "platform/log/Log.h"

namespace tarnwick {

void XmlModelGroup::Initialize(const pugi::xml_node& element) {
    XmlModel::Initialize(element);
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element) {
            RegisterChild(child);
        }
    }
}

std::shared_ptr<XmlModel> XmlModelGroup::CreateBlank() const {
    return std::make_shared<XmlModelGroup>();
}

void XmlModelGroup::RegisterChild(const pugi::xml_node& child) {
    const std::shared_ptr<XmlModel> record =
        XmlModelTypeMappings::instance().CreateInstanceFromName(child.name());
    // An unmapped name skips this child and everything below it; its siblings still load.
    if (!record) {
        engine::Log::Error("Xml element {} does not have a mapping in code.", child.name());
        return;
    }
    // Must precede RegisterModel, which files the record under the id read here.
    record->Initialize(child);
    XmlModelManager::instance().RegisterModel(record);
}

}  // namespace tarnwick
