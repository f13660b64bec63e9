#pragma once

#include "platform/core/Ref.h"
#include "services/UILocalizedText.h"

#include <cstdint>

namespace tarnwick {
namespace engine {
class Button;
class ComponentType;
class Text;
}  // namespace engine

class DailyChallengeResultData;

// The menu's button of today's daily challenge: a line with today's date and a line that tells
// whether it was played today and how it ended. A challenge played today cannot be started again,
// so the button then takes no taps. Both lines are written again when the language changes.
class DailyChallengeButton : public UILocalizedText {
public:
    static void DescribeType(engine::ComponentType& type);

    static constexpr const char* DATE_PARAMETER = "%date%";
    static constexpr const char* DAY_PARAMETER = "%d%";

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Button> button;

    // Shows the challenge of `dayNumber` with the profile's last daily result (none: never one).
    void Display(std::int32_t dayNumber, const DailyChallengeResultData* lastResult);
    // Whether the challenge shown was played to its end today.
    bool playedToday() const { return playedToday_; }

    void RefreshText() override;

private:
    std::int32_t dayNumber_ = 0;
    bool playedToday_ = false;
    std::int32_t outcome_ = 0;
    std::int32_t endDay_ = 0;
};

}  // namespace tarnwick
