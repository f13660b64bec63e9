/*
 * Builds a list of end conditions from child elements and answers for them as a logical or. A
 * child's name picks its class through the element-name table, and the new condition then reads
 * the child itself.
 */
#include "content/GamePhaseEndConditionGroupXmlModel.h"

#include "content/XmlModelTypeMappings.h"

#include <algorithm>

namespace tarnwick {

void GamePhaseEndConditionGroupXmlModel::Initialize(const pugi::xml_node& element) {
    GamePhaseEndConditionXmlModel::Initialize(element);
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        // A child that gives no end condition is dropped, so no null enters the list, whose
        // members IsSatisfied calls unchecked.
        if (auto condition = ParseGamePhaseEndConditionXmlElement(child)) {
            gamePhaseEndConditionsXmlModels.push_back(std::move(condition));
        }
    }
}

std::shared_ptr<XmlModel> GamePhaseEndConditionGroupXmlModel::CreateBlank() const {
    return std::make_shared<GamePhaseEndConditionGroupXmlModel>();
}

bool GamePhaseEndConditionGroupXmlModel::IsSatisfied(
    const RequirementContext& requirementContext) const {
    // Stops at the first condition that holds, so the later ones ask the context nothing.
    return std::any_of(gamePhaseEndConditionsXmlModels.begin(),
                       gamePhaseEndConditionsXmlModels.end(),
                       [&requirementContext](const auto& condition) {
                           return condition->IsSatisfied(requirementContext);
                       });
}

std::shared_ptr<const GamePhaseEndConditionXmlModel>
GamePhaseEndConditionGroupXmlModel::ParseGamePhaseEndConditionXmlElement(
    const pugi::xml_node& element) {
    const std::shared_ptr<XmlModel> record =
        XmlModelTypeMappings::instance().CreateInstanceFromName(element.name());
    auto condition = std::dynamic_pointer_cast<GamePhaseEndConditionXmlModel>(record);
    // The cast gives null for a null record as well as for one of another kind; neither is
    // initialized.
    if (condition) {
        condition->Initialize(element);
    }
    return condition;
}

}  // namespace tarnwick
