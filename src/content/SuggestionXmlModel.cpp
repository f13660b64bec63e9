/*
 * Loads a suggestion with its options and requirements, then answers from those requirements
 * whether it may be offered in the running game.
 */
#include "content/SuggestionXmlModel.h"

namespace tarnwick {

void SuggestionXmlModel::Initialize(const pugi::xml_node& element) {
    XmlModel::Initialize(element);
    advisorId = ParseIntAttribute(element, "advisorId", 0);
    title = ParseStringAttribute(element, "title");
    description = ParseStringAttribute(element, "description");
    // The options sit one level down; without that child pugixml returns an empty node instead of
    // failing.
    suggestionOptionsList = ParseModelsFromChildElement<SuggestionOptionXmlModel>(
        element.child("suggestionOptions"), "suggestionOption");
    requirements =
        ParseRequirementGroupFromChildElement(element, RequirementGroupXmlModel::ELEMENT_NAME);
}

std::shared_ptr<XmlModel> SuggestionXmlModel::CreateBlank() const {
    return std::make_shared<SuggestionXmlModel>();
}

bool SuggestionXmlModel::IsAvailable(const RequirementContext& requirementContext) const {
    // The null test comes first, so a suggestion without requirements is available and the pointer
    // is not followed.
    return requirements == nullptr || requirements->IsSatisfied(requirementContext);
}

}  // namespace tarnwick
