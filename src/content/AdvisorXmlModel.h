#pragma once

#include "content/XmlModel.h"

#include <optional>
#include <string>

namespace tarnwick {

// An "advisor" element. Its `name` is the localization id of the advisor's name; the sprites
// are resource paths, and a screen keeps its template's sprite where a path is none or empty.
class AdvisorXmlModel : public XmlModel {
public:
    void Initialize(const pugi::xml_node& element) override;
    std::shared_ptr<XmlModel> CreateBlank() const override;

    // On the advisor selection entry.
    std::optional<std::string> portraitSprite;
    // On the result screen and in the tutorial.
    std::optional<std::string> portraitFullSprite;
    // On the suggestion screen and the tutorial dialog.
    std::optional<std::string> iconSprite;
    std::optional<std::string> portraitBackgroundSprite;
    std::optional<std::string> bubbleSprite;
    std::optional<std::string> suggestionBackgroundSprite;
    std::optional<std::string> suggestionResultBackgroundSprite;
    // The advisor's colour ("#rrggbb"), marking its suggestions' days on the chart.
    std::optional<std::string> accentColor;
    // Localization id of the advisor's presentation in the tutorial.
    std::optional<std::string> presentation;
};

}  // namespace tarnwick
