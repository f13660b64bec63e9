/*
 * Fills a session's tuning from the attributes of one element and hands its five nightly
 * increments out as a single set. NightlyIncrements only repackages fields that Initialize has
 * filled, so on a blank record it gives a set of zeros. A phase can then put its own values in
 * place of members of that set.
 */
#include "content/GameSessionXmlModel.h"

namespace tarnwick {

void GameSessionXmlModel::Initialize(const pugi::xml_node& element) {
    XmlModel::Initialize(element);
    initialPatients = ParseIntAttribute(element, "initialPatients", 0);
    initialCapacity = ParseIntAttribute(element, "initialCapacity", 0);
    initialGrowthRate = ParseIntAttribute(element, "initialGrowthRate", 0);
    initialMoney = ParseIntAttribute(element, "initialMoney", 0);
    initialPublicOpinion = ParseIntAttribute(element, "initialPublicOpinion", 0);
    initialVaccineDevelopment = ParseIntAttribute(element, "initialVaccineDevelopment", 0);
    // The tutorial values are read on their own and do not fall back to the ordinary ones: with
    // initialMoney="500" and no initialTutorialMoney, the tutorial money is 0.
    initialTutorialPatients = ParseIntAttribute(element, "initialTutorialPatients", 0);
    initialTutorialCapacity = ParseIntAttribute(element, "initialTutorialCapacity", 0);
    initialTutorialGrowthRate = ParseIntAttribute(element, "initialTutorialGrowthRate", 0);
    initialTutorialMoney = ParseIntAttribute(element, "initialTutorialMoney", 0);
    initialTutorialPublicOpinion = ParseIntAttribute(element, "initialTutorialPublicOpinion", 0);
    initialTutorialVaccineDevelopment =
        ParseIntAttribute(element, "initialTutorialVaccineDevelopment", 0);
    // Phases read attributes of these same names into optionals, where none keeps the session's
    // value; here the fallback is 0, which adds nothing at night.
    nextDayMoneyIncrement = ParseIntAttribute(element, "nextDayMoneyIncrement", 0);
    nextDayVaccineIncrement = ParseIntAttribute(element, "nextDayVaccineIncrement", 0);
    nextDayGrowthRateIncrement = ParseIntAttribute(element, "nextDayGrowthRateIncrement", 0);
    nextDayPublicOpinionIncrement = ParseIntAttribute(element, "nextDayPublicOpinionIncrement", 0);
    nextDayCapacityIncrement = ParseIntAttribute(element, "nextDayCapacityIncrement", 0);
    publicOpinionWarningThreshold = ParseIntAttribute(element, "publicOpinionWarningThreshold", 0);
    moneyWarningThreshold = ParseIntAttribute(element, "moneyWarningThreshold", 0);
    capacityWarningThreshold = ParseFloatAttribute(element, "capacityWarningThreshold", 0.0F);
}

NightlyIncrementSet GameSessionXmlModel::NightlyIncrements() const {
    // All five members share one type, so the designators are what guard against a swapped pair;
    // C++ requires them in the order NightlyIncrementSet declares its members.
    return NightlyIncrementSet{.money = nextDayMoneyIncrement,
                               .vaccineDevelopment = nextDayVaccineIncrement,
                               .growthRate = nextDayGrowthRateIncrement,
                               .publicOpinion = nextDayPublicOpinionIncrement,
                               .capacity = nextDayCapacityIncrement};
}

std::shared_ptr<XmlModel> GameSessionXmlModel::CreateBlank() const {
    return std::make_shared<GameSessionXmlModel>();
}

}  // namespace tarnwick
