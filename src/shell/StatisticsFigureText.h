#pragma once

#include "platform/core/Ref.h"
#include "services/UILocalizedText.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarnwick {
namespace engine {
class ComponentType;
class Text;
}  // namespace engine

class LocalPlayer;

// One line of the statistics screen: the localized text of `localizationId` with "%d%" replaced
// by the profile's `figure`, or the text of `noneLocalizationId` while the figure has no value
// (no game won yet, no game in the history). Written again whenever the language changes.
//
// Figures: "played", "finished" (every ended game, quits included), "won", "lostPatients",
// "lostMoney", "lostPublicOpinion", "bestWonDays", "medianDays", "longestWinningStreak" and
// "advisorShare" (the percent of the history's choices taken from advisor `advisorId`).
class StatisticsFigureText : public UILocalizedText {
public:
    static void DescribeType(engine::ComponentType& type);

    static constexpr const char* VALUE_PARAMETER = "%d%";

    engine::Ref<engine::Text> text;
    std::string figure;
    std::string localizationId;
    std::string noneLocalizationId;
    std::int32_t advisorId = 0;

    // Takes the figure from `player` and writes the line.
    void Show(const LocalPlayer& player);
    // The profile's value of `figure`; none when it has none yet or the figure is unknown.
    std::optional<std::int32_t> FigureOf(const LocalPlayer& player) const;
    void RefreshText() override;

private:
    std::optional<std::int32_t> value_;
};

}  // namespace tarnwick
