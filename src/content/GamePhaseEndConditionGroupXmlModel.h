#pragma once

#include "content/GamePhaseEndConditionXmlModel.h"

#include <memory>
#include <vector>

namespace tarnwick {

// An "endConditions" element: the phase ends as soon as any member holds; an empty group never
// holds. It has no entry in the element-name table; only a phase record makes one.
class GamePhaseEndConditionGroupXmlModel : public GamePhaseEndConditionXmlModel {
public:
    static constexpr const char* ELEMENT_NAME = "endConditions";

    void Initialize(const pugi::xml_node& element) override;
    std::shared_ptr<XmlModel> CreateBlank() const override;
    bool IsSatisfied(const RequirementContext& requirementContext) const override;

    // An end condition made through the element-name table from `element` itself; nullptr when
    // the name is unknown (the table logs it) or names a record that is no end condition.
    static std::shared_ptr<const GamePhaseEndConditionXmlModel>
    ParseGamePhaseEndConditionXmlElement(const pugi::xml_node& element);

    std::vector<std::shared_ptr<const GamePhaseEndConditionXmlModel>>
        gamePhaseEndConditionsXmlModels;
};

}  // namespace tarnwick
