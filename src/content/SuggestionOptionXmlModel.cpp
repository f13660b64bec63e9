/*
 * Fills one answer of a suggestion: its text id, the changes it makes to the session's values, and
 * the stories it starts or stops.
 */
#include "content/SuggestionOptionXmlModel.h"

namespace tarnwick {

void SuggestionOptionXmlModel::Initialize(const pugi::xml_node& element) {
    XmlModel::Initialize(element);
    text = ParseStringAttribute(element, "text");
    // The attribute names lack the "Modifier" of the fields. A missing one reads as 0, which
    // changes nothing when added.
    moneyModifier = ParseIntAttribute(element, "money", 0);
    capacityModifier = ParseIntAttribute(element, "capacity", 0);
    publicOpinionModifier = ParseIntAttribute(element, "publicOpinion", 0);
    growthRateModifier = ParseIntAttribute(element, "growthRate", 0);
    vaccineModifier = ParseIntAttribute(element, "vaccine", 0);
    // The fallback 0 makes HasStartStoryId false.
    startStoryId = ParseIntAttribute(element, "startStoryId", 0);
    stopStoryId = ParseIntAttribute(element, "stopStoryId", 0);
}

std::shared_ptr<XmlModel> SuggestionOptionXmlModel::CreateBlank() const {
    return std::make_shared<SuggestionOptionXmlModel>();
}

}  // namespace tarnwick
