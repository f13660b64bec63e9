#pragma once

#include "content/GamePhaseEndConditionGroupXmlModel.h"
#include "content/NightlyIncrementSet.h"
#include "content/XmlModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tarnwick {

// A "gamePhase" element: one phase of a game. Its `name` appears in log lines.
class GamePhaseXmlModel : public XmlModel {
public:
    void Initialize(const pugi::xml_node& element) override;
    std::shared_ptr<XmlModel> CreateBlank() const override;

    // A new group initialized from the first child of that name; nullptr when there is none.
    static std::shared_ptr<const GamePhaseEndConditionGroupXmlModel>
    ParseGamePhaseEndConditionsGroupFromChildElement(const pugi::xml_node& element,
                                                     const char* childElementName);

    // The session's nightly increments with this phase's own values in place of theirs.
    NightlyIncrementSet OverrideNightlyIncrements(
        const NightlyIncrementSet& sessionIncrements) const;

    // Free text for the authors; the game does not read it.
    std::optional<std::string> description;
    std::int32_t nextPhaseId = 0;
    // Resource path of the phase's music; none or empty plays no music.
    std::optional<std::string> musicAudioClip;
    float musicVolume = 0.0F;
    // None when the phase has no "endConditions" child: such a phase never ends.
    std::shared_ptr<const GamePhaseEndConditionGroupXmlModel> endConditions;
    // The phase's own nightly increments, read from the attributes of the session's names; none
    // (absent or not a number) keeps the session's value.
    std::optional<std::int32_t> nextDayMoneyIncrement;
    std::optional<std::int32_t> nextDayVaccineIncrement;
    std::optional<std::int32_t> nextDayGrowthRateIncrement;
    std::optional<std::int32_t> nextDayPublicOpinionIncrement;
    std::optional<std::int32_t> nextDayCapacityIncrement;
};

}  // namespace tarnwick
