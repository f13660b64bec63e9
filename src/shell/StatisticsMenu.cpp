#include "shell/StatisticsMenu.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "player/LocalPlayer.h"
#include "shell/MenuScene.h"
#include "shell/RecentGameChart.h"
#include "shell/StatisticsFigureText.h"

namespace tarnwick {

void StatisticsMenu::DescribeType(engine::ComponentType& type) {
    type.Method("OnBackClick", &StatisticsMenu::OnBackClick, "back to the title screen");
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
}

void StatisticsMenu::OnBackClick() {
    if (MenuScene* menu = MenuScene::instance()) {
        menu->HideStatistics();
    }
}

}  // namespace tarnwick
