/*
 * Fills a phase record from its element: plain attributes first, then the end conditions, which
 * are a nested record built by the static helper at the end. The result is shared as const, so the
 * conditions stay as parsed.
 */
#include "content/GamePhaseXmlModel.h"

namespace tarnwick {

void GamePhaseXmlModel::Initialize(const pugi::xml_node& element) {
    XmlModel::Initialize(element);
    description = ParseStringAttribute(element, "description");
    musicAudioClip = ParseStringAttribute(element, "musicAudioClip");
    // A phase that names a clip but leaves out this attribute gets volume 0.
    musicVolume = ParseFloatAttribute(element, "musicVolume", 0.0F);
    nextPhaseId = ParseIntAttribute(element, "nextPhaseId", 0);
    // Null here is a valid result, so code using endConditions must test it first.
    endConditions = ParseGamePhaseEndConditionsGroupFromChildElement(
        element, GamePhaseEndConditionGroupXmlModel::ELEMENT_NAME);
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
