/*
 * Fills an achievement record from its XML element, running the base class's Initialize before
 * reading its own attributes.
 */
#include "content/AchievementXmlModel.h"

namespace tarnwick {

void AchievementXmlModel::Initialize(const pugi::xml_node& element) {
    XmlModel::Initialize(element);
    title = ParseStringAttribute(element, "title");
    notice = ParseStringAttribute(element, "notice");
    rule = ParseEnumAttribute(element, "rule", false, EAchievementRule::WIN);
    value = ParseIntAttribute(element, "value", 0);
}

// The copy takes nothing from this record: it holds the defaults, rule WIN and value 0, until its
// own Initialize runs.
std::shared_ptr<XmlModel> AchievementXmlModel::CreateBlank() const {
    return std::make_shared<AchievementXmlModel>();
}

}  // namespace tarnwick
