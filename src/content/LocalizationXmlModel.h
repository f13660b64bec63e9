#pragma once

#include "content/XmlModel.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// A "localization" element: one language the game offers. Its `name` is the language's own
// name, shown on its button; the records' order is the order the language search tries them.
class LocalizationXmlModel : public XmlModel {
public:
    void Initialize(const pugi::xml_node& element) override;
    std::shared_ptr<XmlModel> CreateBlank() const override;

    // The language's column in the localization table, also stored in the player settings.
    std::optional<std::string> languageId;
    // False: texts use the non-Latin font.
    bool useLatinFont = false;
    // Read from the attribute "rtl".
    bool isRightToLeft = false;
    // The device language names that select this language, from the "tag" children.
    std::vector<std::string> tags;
};

}  // namespace tarnwick
