/*
 * Shows on the menu whether today's daily challenge is still open and blocks a second try. Display
 * compares the last result with the day's date, keeps what it finds in the private fields, sets
 * whether the button can be pressed and calls RefreshText. RefreshText writes both lines from
 * those fields alone, so it can run again without the result at hand.
 */
#include "shell/DailyChallengeButton.h"

#include "platform/scene/ComponentType.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/DailyChallengeResultData.h"
#include "services/LocalizationManager.h"
#include "simulation/DailyChallenge.h"

#include <string>

namespace tarnwick {
namespace {

// The status line's text id for how the day's game ended.
const char* StatusId(bool playedToday, std::int32_t outcome) {
    // Checked first, since the outcome is only a filler 0 when nothing was played today.
    if (!playedToday) {
        return "Menu_Daily_NotPlayed";
    }
    switch (outcome) {
        case DailyChallengeResultData::WON:
            return "Menu_Daily_Won";
        case DailyChallengeResultData::LOST_PATIENTS:
            return "Menu_Daily_LostPatients";
        case DailyChallengeResultData::LOST_MONEY:
            return "Menu_Daily_LostMoney";
        // Any value not named above reads as a loss to public opinion, an unknown one included.
        default:
            return "Menu_Daily_LostPublicOpinion";
    }
}

}  // namespace

void DailyChallengeButton::DescribeType(engine::ComponentType& type) {
    type.Field("titleText", &DailyChallengeButton::titleText,
               "the line with today's date (Menu_Daily_Title)")
        .Field("statusText", &DailyChallengeButton::statusText,
               "the line that tells whether today's challenge was played")
        .Field("button", &DailyChallengeButton::button, "the button that starts it");
}

void DailyChallengeButton::Display(std::int32_t dayNumber,
                                   const DailyChallengeResultData* lastResult) {
    dayNumber_ = dayNumber;
    const std::string today = DailyChallenge::FormatDate(dayNumber);
    // Dates are compared as text, so the result's date must be in FormatDate's form; a result from
    // yesterday leaves the button open.
    playedToday_ = lastResult != nullptr && lastResult->date == today;
    outcome_ = playedToday_ ? lastResult->outcome : 0;
    endDay_ = playedToday_ ? lastResult->day : 0;
    if (engine::Button* target = button.Get()) {
        target->SetInteractable(!playedToday_);
    }
    RefreshText();
}

void DailyChallengeButton::RefreshText() {
    LocalizationManager* localization = LocalizationManager::instance();
    if (localization == nullptr) {
        return;
    }
    if (engine::Text* title = titleText.Get()) {
        // The date reads left to right in every language, within right-to-left text too.
        localization->SetLocalizedTextWithParameter(
            *title, "Menu_Daily_Title", DATE_PARAMETER,
            LocalizationManager::LeftToRightIsolate(DailyChallenge::FormatDate(dayNumber_)));
    }
    if (engine::Text* status = statusText.Get()) {
        // The day is passed along with whichever status text is chosen; it is 0 when today was not
        // played.
        localization->SetLocalizedTextWithParameter(*status, StatusId(playedToday_, outcome_),
                                                    DAY_PARAMETER, std::to_string(endDay_));
    }
}

}  // namespace tarnwick
