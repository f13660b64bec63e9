#pragma once

#include "content/XmlModel.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarnwick {

// A "suggestionOption" element, read only below a suggestion's "suggestionOptions". The
// modifiers are added to the session's values when the option is chosen; their attributes are
// named "money", "capacity", "publicOpinion", "growthRate" and "vaccine".
class SuggestionOptionXmlModel : public XmlModel {
public:
    void Initialize(const pugi::xml_node& element) override;
    std::shared_ptr<XmlModel> CreateBlank() const override;

    // A story id of 0 or less means none.
    bool HasStartStoryId() const { return startStoryId > 0; }
    bool HasStopStoryId() const { return stopStoryId > 0; }
    std::int32_t GetStartStoryId() const { return startStoryId; }
    std::int32_t GetStopStoryId() const { return stopStoryId; }

    // Localization id of the button text.
    std::optional<std::string> text;
    // Negative is a cost; the button shows "FREE" for 0.
    std::int32_t moneyModifier = 0;
    std::int32_t capacityModifier = 0;
    std::int32_t publicOpinionModifier = 0;
    std::int32_t growthRateModifier = 0;
    std::int32_t vaccineModifier = 0;
    std::int32_t startStoryId = 0;
    std::int32_t stopStoryId = 0;
};

}  // namespace tarnwick
