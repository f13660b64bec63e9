#pragma once

#include "content/XmlModel.h"

namespace tarnwick {

// A document's root, or a nested "group": every child element is a top-level record, made
// through the element-name table, initialized, then registered. Initialize registers the
// children only; whoever holds a nested group registers it after them.
class XmlModelGroup : public XmlModel {
public:
    static constexpr const char* ELEMENT_NAME = "group";

    void Initialize(const pugi::xml_node& element) override;
    std::shared_ptr<XmlModel> CreateBlank() const override;

private:
    static void RegisterChild(const pugi::xml_node& child);
};

}  // namespace tarnwick
