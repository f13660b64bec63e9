#pragma once

// An "achievement" element: one goal the profile can earn. Its rule is a kind and one whole
// number (`value`), decided from the profile's ended games; the texts are localization ids, the
// goal as the goals list shows it (`title`) and the line announcing it once earned (`notice`).

#include "content/XmlModel.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tarnwick {

// What an achievement asks of the games; `value` is what each kind reads.
enum class EAchievementRule : std::int32_t {
    // Win the game just ended.
    WIN,
    // Win without once hearing the advisor with id `value`.
    WIN_WITHOUT_ADVISOR,
    // Win with the public opinion at least `value` % at the end.
    WIN_WITH_OPINION,
    // Win with the patients never above `value` % of the hospital's beds.
    WIN_WITH_PEAK_PATIENTS,
    // Win within `value` days.
    WIN_WITHIN_DAYS,
    // Hear `value` different advisors in one game.
    HEAR_ADVISORS,
    // Win the last `value` ended games (quit games break the run).
    WIN_STREAK,
    // Have lost to each of the three causes at least once in the kept games.
    LOSE_EACH_CAUSE,
    // Have `value` games in the history, quit ones included.
    PLAY_GAMES,
    // Finish a daily challenge, won or lost.
    FINISH_DAILY,
    // Finish the daily challenges of `value` days in a row.
    DAILY_STREAK,
};

template <>
struct XmlEnumMembers<EAchievementRule> {
    static constexpr std::array<std::pair<std::string_view, EAchievementRule>, 11> MEMBERS = {{
        {"win", EAchievementRule::WIN},
        {"winWithoutAdvisor", EAchievementRule::WIN_WITHOUT_ADVISOR},
        {"winWithOpinion", EAchievementRule::WIN_WITH_OPINION},
        {"winWithPeakPatients", EAchievementRule::WIN_WITH_PEAK_PATIENTS},
        {"winWithinDays", EAchievementRule::WIN_WITHIN_DAYS},
        {"hearAdvisors", EAchievementRule::HEAR_ADVISORS},
        {"winStreak", EAchievementRule::WIN_STREAK},
        {"loseEachCause", EAchievementRule::LOSE_EACH_CAUSE},
        {"playGames", EAchievementRule::PLAY_GAMES},
        {"finishDaily", EAchievementRule::FINISH_DAILY},
        {"dailyStreak", EAchievementRule::DAILY_STREAK},
    }};
};

class AchievementXmlModel : public XmlModel {
public:
    void Initialize(const pugi::xml_node& element) override;
    std::shared_ptr<XmlModel> CreateBlank() const override;

    std::optional<std::string> title;
    std::optional<std::string> notice;
    EAchievementRule rule = EAchievementRule::WIN;
    std::int32_t value = 0;
};

}  // namespace tarnwick
