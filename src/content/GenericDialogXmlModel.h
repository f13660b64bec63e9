#pragma once

#include "content/XmlModel.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarnwick {

// A "genericDialog" element: the texts and buttons of a dialog the screens open by id.
class GenericDialogXmlModel : public XmlModel {
public:
    void Initialize(const pugi::xml_node& element) override;
    std::shared_ptr<XmlModel> CreateBlank() const override;

    // Localization ids.
    std::optional<std::string> title;
    std::optional<std::string> message;
    // Localization ids of the two buttons' labels; none: the generic yes and no.
    std::optional<std::string> yesText;
    std::optional<std::string> noText;
    // 1: an OK button; 2: yes and no buttons; anything else: no button.
    std::int32_t buttons = 1;
};

}  // namespace tarnwick
