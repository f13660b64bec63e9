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
    // The font family that draws the language's texts, as "fonts/NotoSansArabicUI" for
    // fonts/NotoSansArabicUI-Regular.ttf and -Bold.ttf; a language in a new script names its
    // own. None: useLatinFont decides.
    std::optional<std::string> fontFamily;
    // For a record that names no font family: true draws its texts with the Latin font, false
    // with the non-Latin one.
    bool useLatinFont = false;
    // Read from the attribute "rtl".
    bool isRightToLeft = false;
    // The device language names that select this language, from the "tag" children.
    std::vector<std::string> tags;
};

}  // namespace tarnwick
