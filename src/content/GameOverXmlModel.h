#pragma once

#include "content/XmlModel.h"

#include <optional>
#include <string>

namespace tarnwick {

// A "gameOver" element: the localization ids of the game-over screen's texts, one attribute of
// the same name each. The game uses the first one registered.
class GameOverXmlModel : public XmlModel {
public:
    void Initialize(const pugi::xml_node& element) override;
    std::shared_ptr<XmlModel> CreateBlank() const override;

    std::optional<std::string> winTitle;
    std::optional<std::string> winDescription;
    std::optional<std::string> loseCapacityTitle;
    std::optional<std::string> loseCapacityDescription;
    std::optional<std::string> loseMoneyTitle;
    std::optional<std::string> loseMoneyDescription;
    std::optional<std::string> losePublicOpinionTitle;
    std::optional<std::string> losePublicOpinionDescription;
    std::optional<std::string> winButton;
    std::optional<std::string> loseButton;
};

}  // namespace tarnwick
