/*
 * Judges one achievement rule against a list of played games, keeping no state between calls.
 * IsMet picks the rule by a switch and hands the details to small predicates. Some rules look just
 * at the last game, while the streak, loss and count rules scan the whole list, so games dropped
 * from its front can no longer count towards them.
 */
#include "player/AchievementRules.h"

#include "player/EGameOutcome.h"

#include <algorithm>
#include <cstdint>
#include <set>

namespace tarnwick::AchievementRules {
namespace {

bool IsWon(const PlayedGameData& game) {
    return game.outcome == static_cast<std::int32_t>(EGameOutcome::WON);
}

// An advisor counts as heard once one of its options was chosen; an entry with zero choices is the
// same as no entry.
bool HeardAdvisor(const PlayedGameData& game, std::int32_t advisorId) {
    return std::any_of(game.advisorChoices.begin(), game.advisorChoices.end(),
                       [&](const AdvisorChoicesData& choices) {
                           return choices.advisorId == advisorId && choices.choices > 0;
                       });
}

// Counts entries, not distinct ids, so it relies on each advisor having at most one entry per
// game, as CountChoicesByAdvisor in GameHistory builds them.
std::int32_t CountHeardAdvisors(const PlayedGameData& game) {
    return static_cast<std::int32_t>(
        std::count_if(game.advisorChoices.begin(), game.advisorChoices.end(),
                      [](const AdvisorChoicesData& choices) { return choices.choices > 0; }));
}

// The peak is compared in whole numbers: peak × 100 ≤ percent × capacity.
bool PeakWithin(const PlayedGameData& game, std::int32_t percent) {
    // Widening to 64 bits before multiplying keeps large counts from overflowing, and multiplying
    // instead of dividing avoids rounding. A peak of 45 with capacity 60 meets 75 percent (4500 ≤
    // 4500), while 46 does not (4600 > 4500).
    return static_cast<std::int64_t>(game.peakPatients) * 100 <=
           static_cast<std::int64_t>(percent) * game.capacity;
}

// How many games at the end of `games` were won, one after another.
std::int32_t TrailingWins(const std::deque<PlayedGameData>& games) {
    std::int32_t wins = 0;
    // Walks back from the newest game and stops at the first one not won, so a quit game ends the
    // streak just as a loss does.
    for (auto game = games.rbegin(); game != games.rend() && IsWon(*game); ++game) {
        ++wins;
    }
    return wins;
}

// The losses may come in any order, with other games between them; won and quit games also enter
// the set but are not looked up.
bool LostToEachCause(const std::deque<PlayedGameData>& games) {
    std::set<std::int32_t> causes;
    for (const PlayedGameData& game : games) {
        causes.insert(game.outcome);
    }
    return causes.contains(static_cast<std::int32_t>(EGameOutcome::LOST_PATIENTS)) &&
           causes.contains(static_cast<std::int32_t>(EGameOutcome::LOST_MONEY)) &&
           causes.contains(static_cast<std::int32_t>(EGameOutcome::LOST_PUBLIC_OPINION));
}

// A lost daily is finished too; only quitting leaves it unfinished.
bool IsFinishedDaily(const PlayedGameData& game) {
    return game.dailyDayNumber != PlayedGameData::NOT_DAILY &&
           game.outcome != static_cast<std::int32_t>(EGameOutcome::QUIT);
}

// The longest run of consecutive days, ending on the last game's day, with a finished daily.
std::int32_t DailyRunEndingWithLast(const std::deque<PlayedGameData>& games) {
    if (games.empty() || !IsFinishedDaily(games.back())) {
        return 0;
    }
    // The set makes several finished games of one day count once and lets the days be looked up
    // whatever order the games were played in.
    std::set<std::int32_t> days;
    for (const PlayedGameData& game : games) {
        if (IsFinishedDaily(game)) {
            days.insert(game.dailyDayNumber);
        }
    }
    std::int32_t run = 0;
    // Steps back a day at a time until a gap. With finished days 5, 6, 8 and 9 and the last game
    // on day 9, it counts 9 and 8, misses 7 and returns 2.
    for (std::int32_t day = games.back().dailyDayNumber; days.contains(day); --day) {
        ++run;
    }
    return run;
}

}  // namespace

bool IsMet(const AchievementXmlModel& achievement, const std::deque<PlayedGameData>& games) {
    // The rules below read games.back(), which is undefined on an empty deque.
    if (games.empty()) {
        return false;
    }
    const PlayedGameData& last = games.back();
    const std::int32_t value = achievement.value;
    switch (achievement.rule) {
        case EAchievementRule::WIN:
            return IsWon(last);
        case EAchievementRule::WIN_WITHOUT_ADVISOR:
            return IsWon(last) && !HeardAdvisor(last, value);
        case EAchievementRule::WIN_WITH_OPINION:
            return IsWon(last) && last.publicOpinion >= value;
        case EAchievementRule::WIN_WITH_PEAK_PATIENTS:
            return IsWon(last) && PeakWithin(last, value);
        case EAchievementRule::WIN_WITHIN_DAYS:
            return IsWon(last) && last.days <= value;
        case EAchievementRule::HEAR_ADVISORS:
            // Needs no win: the last game counts however it ended.
            return CountHeardAdvisors(last) >= value;
        case EAchievementRule::WIN_STREAK:
            return TrailingWins(games) >= value;
        case EAchievementRule::LOSE_EACH_CAUSE:
            return LostToEachCause(games);
        case EAchievementRule::PLAY_GAMES:
            return static_cast<std::int32_t>(games.size()) >= value;
        case EAchievementRule::FINISH_DAILY:
            return IsFinishedDaily(last);
        case EAchievementRule::DAILY_STREAK:
            return DailyRunEndingWithLast(games) >= value;
    }
    // Reached when the rule matches none of the cases, so such an achievement stays unmet.
    return false;
}

}  // namespace tarnwick::AchievementRules
