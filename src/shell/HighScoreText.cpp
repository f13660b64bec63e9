/*
 * Fills the best-day line of the menu. The day is kept in the component, so a refresh can write
 * the line again from it without being told the day anew.
 */
#include "shell/HighScoreText.h"

#include "platform/scene/ComponentType.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"

namespace tarnwick {

void HighScoreText::DescribeType(engine::ComponentType& type) {
    type.Field("highScoreText", &HighScoreText::highScoreText, "the text field of the line")
        .Field("localizationId", &HighScoreText::localizationId,
               "the id of the line's text; it holds %d% where the day count goes");
}

void HighScoreText::DisplayDayHighScore(std::int32_t newDay) {
    day = newDay;
    RefreshText();
}

// Without the localization service or the text field nothing is written, but the day stays stored,
// and a later refresh can still show it.
void HighScoreText::RefreshText() {
    LocalizationManager* localization = LocalizationManager::instance();
    engine::Text* field = highScoreText.Get();
    if (localization == nullptr || field == nullptr) {
        return;
    }
    localization->SetLocalizedTextWithParameter(*field, localizationId, DAY_PARAMETER,
                                                std::to_string(day));
}

}  // namespace tarnwick
