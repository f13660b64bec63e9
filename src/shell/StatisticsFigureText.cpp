/*
 * Turns one figure of a player's profile into a localized line. Show works out the figure and
 * keeps it in value_, and RefreshText writes the line from that copy, so the text can be written
 * again without the profile at hand. Figures are found by name in a table of functions, except the
 * advisor's share, which also needs the component's advisorId.
 */
#include "shell/StatisticsFigureText.h"

#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Text.h"
#include "player/GameHistoryFigures.h"
#include "player/LocalPlayer.h"
#include "services/LocalizationManager.h"

#include <algorithm>
#include <functional>
#include <map>

namespace tarnwick {
namespace {

using Figure = std::function<std::optional<std::int32_t>(const LocalPlayer&)>;

// Tells "no shares at all" from "never chosen": an empty list gives no value, while a list holding
// only advisors 1 and 2 gives 0 for advisor 3.
std::optional<std::int32_t> AdvisorShareOf(const LocalPlayer& player, std::int32_t advisorId) {
    const GameHistoryFigures figures = GameHistoryFigures::Of(player.gameHistory);
    if (figures.advisorShares.empty()) {
        return std::nullopt;
    }
    const auto found =
        std::find_if(figures.advisorShares.begin(), figures.advisorShares.end(),
                     [&](const AdvisorShare& share) { return share.advisorId == advisorId; });
    return found == figures.advisorShares.end() ? 0 : found->percent;
}

// The table is built on the first call and shared by every line afterwards. The history figures
// are worked out from the whole history at each lookup, not stored.
const std::map<std::string, Figure>& Figures() {
    static const std::map<std::string, Figure> figures = {
        {"played", [](const LocalPlayer& p) { return p.statistics.totGamesPlayed; }},
        {"finished", [](const LocalPlayer& p) { return p.statistics.gamesQuit; }},
        {"won", [](const LocalPlayer& p) { return p.statistics.gamesWon; }},
        {"lostPatients", [](const LocalPlayer& p) { return p.statistics.gamesLostForPatients; }},
        {"lostMoney", [](const LocalPlayer& p) { return p.statistics.gamesLostForMoney; }},
        {"lostPublicOpinion",
         [](const LocalPlayer& p) { return p.statistics.gamesLostForPublicOpinion; }},
        {"bestWonDays",
         [](const LocalPlayer& p) { return GameHistoryFigures::Of(p.gameHistory).bestWonDays; }},
        {"medianDays",
         [](const LocalPlayer& p) { return GameHistoryFigures::Of(p.gameHistory).medianDays; }},
        {"longestWinningStreak",
         [](const LocalPlayer& p) -> std::optional<std::int32_t> {
             return GameHistoryFigures::Of(p.gameHistory).longestWinningStreak;
         }},
    };
    return figures;
}

}  // namespace

void StatisticsFigureText::DescribeType(engine::ComponentType& type) {
    // The names in the description of "figure" are plain text, separate from the table in
    // Figures(), so a new figure has to be added in both places.
    type.Field("text", &StatisticsFigureText::text, "the text field of the line")
        .Field("figure", &StatisticsFigureText::figure,
               "the figure shown: played, finished, won, lostPatients, lostMoney, "
               "lostPublicOpinion, bestWonDays, medianDays, longestWinningStreak or advisorShare")
        .Field("localizationId", &StatisticsFigureText::localizationId,
               "the id of the line's text; it holds %d% where the figure goes")
        .Field("noneLocalizationId", &StatisticsFigureText::noneLocalizationId,
               "the id of the line's text while the figure has no value")
        .Field("advisorId", &StatisticsFigureText::advisorId,
               "the advisor whose share of the choices an advisorShare line shows");
}

std::optional<std::int32_t> StatisticsFigureText::FigureOf(const LocalPlayer& player) const {
    // Handled ahead of the table because the table's functions receive only the player and could
    // not see advisorId.
    if (figure == "advisorShare") {
        return AdvisorShareOf(player, advisorId);
    }
    const auto found = Figures().find(figure);
    // An unknown name is logged and then treated like a figure without a value, so the line shows
    // the text of noneLocalizationId.
    if (found == Figures().end()) {
        engine::Log::Warning("StatisticsFigureText - no figure named {}", figure);
        return std::nullopt;
    }
    return found->second(player);
}

void StatisticsFigureText::Show(const LocalPlayer& player) {
    // Has to come before RefreshText, which reads value_ and not the player.
    value_ = FigureOf(player);
    RefreshText();
}

// Before the first Show value_ is empty, so a refresh then writes the text of noneLocalizationId.
// Without a localization manager or a text field nothing is written, but value_ stays for a later
// refresh.
void StatisticsFigureText::RefreshText() {
    LocalizationManager* localization = LocalizationManager::instance();
    engine::Text* field = text.Get();
    if (localization == nullptr || field == nullptr) {
        return;
    }
    // Tests for presence, not for a non-zero number: a figure of 0 is a value and is written as
    // "0".
    if (value_.has_value()) {
        localization->SetLocalizedTextWithParameter(*field, localizationId, VALUE_PARAMETER,
                                                    std::to_string(*value_));
    } else {
        localization->SetLocalizedText(*field, noneLocalizationId);
    }
}

}  // namespace tarnwick
