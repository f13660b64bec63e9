/*
 * Loads one language's id, device tags, text direction and font choice from its element.
 */
#include "content/LocalizationXmlModel.h"

namespace tarnwick {

void LocalizationXmlModel::Initialize(const pugi::xml_node& element) {
    XmlModel::Initialize(element);
    languageId = ParseStringAttribute(element, "languageId");
    tags = ParseStringsFromChildElement(element, "tag");
    // Counts only while fontFamily is none; the fallback false then means the non-Latin font.
    useLatinFont = ParseBoolAttribute(element, "useLatinFont", false);
    isRightToLeft = ParseBoolAttribute(element, "rtl", false);
    fontFamily = ParseStringAttribute(element, "fontFamily");
}

std::shared_ptr<XmlModel> LocalizationXmlModel::CreateBlank() const {
    return std::make_shared<LocalizationXmlModel>();
}

}  // namespace tarnwick
