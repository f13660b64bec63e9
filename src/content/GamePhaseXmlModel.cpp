/*
 * Reads a phase's texts, music, successor, end conditions and nightly increments, and merges those
 * increments with the session's. An increment stays unset when its attribute is absent, which lets
 * OverrideNightlyIncrements tell a phase that says nothing from one that says 0. The end
 * conditions are a nested record built from a child element.
 */
#include "content/GamePhaseXmlModel.h"

#include "content/InvariantText.h"

namespace tarnwick {
namespace {

// Unlike ParseIntAttribute, which takes a default, this keeps an absent attribute apart from a
// written 0. An attribute that is present but empty still goes to the parser.
std::optional<std::int32_t> ParseOptionalIntAttribute(const pugi::xml_node& element,
                                                      const char* attributeName) {
    const pugi::xml_attribute attribute = element.attribute(attributeName);
    if (!attribute) {
        return std::nullopt;
    }
    return InvariantText::ParseInt32(attribute.value());
}

}  // namespace

void GamePhaseXmlModel::Initialize(const pugi::xml_node& element) {
    XmlModel::Initialize(element);
    description = ParseStringAttribute(element, "description");
    musicAudioClip = ParseStringAttribute(element, "musicAudioClip");
    musicVolume = ParseFloatAttribute(element, "musicVolume", 0.0F);
    nextPhaseId = ParseIntAttribute(element, "nextPhaseId", 0);
    endConditions = ParseGamePhaseEndConditionsGroupFromChildElement(
        element, GamePhaseEndConditionGroupXmlModel::ELEMENT_NAME);
    nextDayMoneyIncrement = ParseOptionalIntAttribute(element, "nextDayMoneyIncrement");
    nextDayVaccineIncrement = ParseOptionalIntAttribute(element, "nextDayVaccineIncrement");
    nextDayGrowthRateIncrement = ParseOptionalIntAttribute(element, "nextDayGrowthRateIncrement");
    nextDayPublicOpinionIncrement =
        ParseOptionalIntAttribute(element, "nextDayPublicOpinionIncrement");
    nextDayCapacityIncrement = ParseOptionalIntAttribute(element, "nextDayCapacityIncrement");
}

// Each value is chosen by itself: with a session money of 100, a phase without the attribute gives
// 100, one with 0 gives 0, and the other values are not affected.
NightlyIncrementSet GamePhaseXmlModel::OverrideNightlyIncrements(
    const NightlyIncrementSet& sessionIncrements) const {
    // Designated initializers have to follow the member order of NightlyIncrementSet, and a member
    // left out here would silently lose the session's value.
    return NightlyIncrementSet{
        .money = nextDayMoneyIncrement.value_or(sessionIncrements.money),
        .vaccineDevelopment =
            nextDayVaccineIncrement.value_or(sessionIncrements.vaccineDevelopment),
        .growthRate = nextDayGrowthRateIncrement.value_or(sessionIncrements.growthRate),
        .publicOpinion = nextDayPublicOpinionIncrement.value_or(sessionIncrements.publicOpinion),
        .capacity = nextDayCapacityIncrement.value_or(sessionIncrements.capacity)};
}

std::shared_ptr<XmlModel> GamePhaseXmlModel::CreateBlank() const {
    return std::make_shared<GamePhaseXmlModel>();
}

std::shared_ptr<const GamePhaseEndConditionGroupXmlModel>
GamePhaseXmlModel::ParseGamePhaseEndConditionsGroupFromChildElement(const pugi::xml_node& element,
                                                                    const char* childElementName) {
    return ParseModelFromChildElement<GamePhaseEndConditionGroupXmlModel>(element,
                                                                          childElementName);
}

}  // namespace tarnwick
