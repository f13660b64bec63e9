/*
 * Reads an advisor record from its element, after the base class has read its own part. Values are
 * taken as plain text: no colour or sprite path is checked here.
 */
#include "content/AdvisorXmlModel.h"

namespace tarnwick {

void AdvisorXmlModel::Initialize(const pugi::xml_node& element) {
    XmlModel::Initialize(element);
    portraitSprite = ParseStringAttribute(element, "portraitSprite");
    portraitFullSprite = ParseStringAttribute(element, "portraitFullSprite");
    iconSprite = ParseStringAttribute(element, "iconSprite");
    portraitBackgroundSprite = ParseStringAttribute(element, "portraitBackgroundSprite");
    bubbleSprite = ParseStringAttribute(element, "bubbleSprite");
    suggestionBackgroundSprite = ParseStringAttribute(element, "suggestionBackgroundSprite");
    suggestionResultBackgroundSprite =
        ParseStringAttribute(element, "suggestionResultBackgroundSprite");
    presentation = ParseStringAttribute(element, "presentation");
    accentColor = ParseStringAttribute(element, "accentColor");
}

// Gives a new record with every optional unset; nothing of this one is copied into it.
std::shared_ptr<XmlModel> AdvisorXmlModel::CreateBlank() const {
    return std::make_shared<AdvisorXmlModel>();
}

}  // namespace tarnwick
