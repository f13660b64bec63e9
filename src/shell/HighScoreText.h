#pragma once

#include "platform/core/Ref.h"
#include "services/UILocalizedText.h"

#include <cstdint>
#include <string>

namespace tarnwick {
namespace engine {
class ComponentType;
class Text;
}  // namespace engine

// The menu's line with the best day count: the localized text of `localizationId` with "%d%"
// replaced by the day, written again whenever the language changes.
class HighScoreText : public UILocalizedText {
public:
    static void DescribeType(engine::ComponentType& type);

    static constexpr const char* DAY_PARAMETER = "%d%";

    engine::Ref<engine::Text> highScoreText;
    std::string localizationId;
    std::int32_t day = 0;

    void DisplayDayHighScore(std::int32_t newDay);
    void RefreshText() override;
};

}  // namespace tarnwick
