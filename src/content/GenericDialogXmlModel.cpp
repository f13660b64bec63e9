/*
 * Loads a dialog's localization ids and its button choice from the attributes of one element.
 */
#include "content/GenericDialogXmlModel.h"

namespace tarnwick {

void GenericDialogXmlModel::Initialize(const pugi::xml_node& element) {
    XmlModel::Initialize(element);
    title = ParseStringAttribute(element, "title");
    message = ParseStringAttribute(element, "message");
    yesText = ParseStringAttribute(element, "yesText");
    noText = ParseStringAttribute(element, "noText");
    // The fallback is 1 rather than 0 because 0 would leave the dialog without a button.
    buttons = ParseIntAttribute(element, "buttons", 1);
}

std::shared_ptr<XmlModel> GenericDialogXmlModel::CreateBlank() const {
    return std::make_shared<GenericDialogXmlModel>();
}

}  // namespace tarnwick
