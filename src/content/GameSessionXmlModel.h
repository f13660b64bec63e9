#pragma once

#include "content/NightlyIncrementSet.h"
#include "content/XmlModel.h"

#include <cstdint>

namespace tarnwick {

// A "gameSession" element: the tuning of a game. The game uses the first one registered.
class GameSessionXmlModel : public XmlModel {
public:
    void Initialize(const pugi::xml_node& element) override;
    std::shared_ptr<XmlModel> CreateBlank() const override;

    // The five nightly increments of the tuning, before any phase replaces one.
    NightlyIncrementSet NightlyIncrements() const;

    std::int32_t initialPatients = 0;
    std::int32_t initialCapacity = 0;
    std::int32_t initialGrowthRate = 0;
    std::int32_t initialMoney = 0;
    std::int32_t initialPublicOpinion = 0;
    std::int32_t initialVaccineDevelopment = 0;
    // The same six values for a game that starts with the tutorial.
    std::int32_t initialTutorialPatients = 0;
    std::int32_t initialTutorialCapacity = 0;
    std::int32_t initialTutorialGrowthRate = 0;
    std::int32_t initialTutorialMoney = 0;
    std::int32_t initialTutorialPublicOpinion = 0;
    std::int32_t initialTutorialVaccineDevelopment = 0;
    // Added when a day closes.
    std::int32_t nextDayMoneyIncrement = 0;
    std::int32_t nextDayVaccineIncrement = 0;
    std::int32_t nextDayGrowthRateIncrement = 0;
    std::int32_t nextDayPublicOpinionIncrement = 0;
    std::int32_t nextDayCapacityIncrement = 0;
    // The levels at which the HUD warns.
    std::int32_t publicOpinionWarningThreshold = 0;
    std::int32_t moneyWarningThreshold = 0;
    // The warning zone of the chart's capacity line.
    float capacityWarningThreshold = 0.0F;
};

}  // namespace tarnwick
