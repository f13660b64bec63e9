/*
 * Hands one profile down to the lines, charts and marks below its object and switches between the
 * two pages. Show does the filling and the page buttons only change which page is active, so the
 * content stays as of the last Show.
 */
#include "shell/StatisticsMenu.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "player/LocalPlayer.h"
#include "shell/AchievementMark.h"
#include "shell/MenuScene.h"
#include "shell/RecentGameChart.h"
#include "shell/StatisticsFigureText.h"

namespace tarnwick {

void StatisticsMenu::DescribeType(engine::ComponentType& type) {
    type.Field("gamesPage", &StatisticsMenu::gamesPage, "the games' figures and the Goals button")
        .Field("goalsPage", &StatisticsMenu::goalsPage, "the goals page and the Games button")
        .Method("OnBackClick", &StatisticsMenu::OnBackClick, "back to the title screen")
        .Method("OnGoalsClick", &StatisticsMenu::OnGoalsClick, "shows the goals page")
        .Method("OnGamesClick", &StatisticsMenu::OnGamesClick, "shows the games' figures");
}

void StatisticsMenu::Show(const LocalPlayer& player) {
    // Inactive ones included: a chart hides its own content when it has no game.
    for (StatisticsFigureText* line :
         gameObject().GetComponentsInChildren<StatisticsFigureText>(true)) {
        line->Show(player);
    }
    for (RecentGameChart* chart : gameObject().GetComponentsInChildren<RecentGameChart>(true)) {
        chart->Show(player.gameHistory);
    }
    // The search takes in inactive objects here as well, so the marks are set even while the goals
    // page is hidden.
    for (AchievementMark* mark : gameObject().GetComponentsInChildren<AchievementMark>(true)) {
        mark->Show(player.achievements);
    }
    // Returns to the games' figures, whichever page was showing when the screen was last left.
    ShowPage(false);
}

void StatisticsMenu::OnGoalsClick() {
    ShowPage(true);
}

void StatisticsMenu::OnGamesClick() {
    ShowPage(false);
}

// Sets both pages on each call so that one is shown and the other hidden. A page that is not
// assigned is skipped and the other still follows.
void StatisticsMenu::ShowPage(bool goals) {
    if (engine::GameObject* page = gamesPage.Get()) {
        page->SetActive(!goals);
    }
    if (engine::GameObject* page = goalsPage.Get()) {
        page->SetActive(goals);
    }
}

void StatisticsMenu::OnBackClick() {
    if (MenuScene* menu = MenuScene::instance()) {
        menu->HideStatistics();
    }
}

}  // namespace tarnwick
