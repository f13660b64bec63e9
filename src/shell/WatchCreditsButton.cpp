/*
 * Closes the settings through HideMenu, which also shows the language button again, then starts
 * the credits; a missing singleton skips only its own step.
 */
#include "shell/WatchCreditsButton.h"

#include "platform/scene/ComponentType.h"
#include "shell/MenuScene.h"
#include "shell/SettingsMenu.h"

namespace tarnwick {

void WatchCreditsButton::DescribeType(engine::ComponentType& type) {
    type.Method("OnClick", &WatchCreditsButton::OnClick, "rolls the credits");
}

void WatchCreditsButton::OnClick() {
    if (SettingsMenu* settings = SettingsMenu::instance()) {
        settings->HideMenu();
    }
    if (MenuScene* menu = MenuScene::instance()) {
        menu->WatchCredits();
    }
}

}  // namespace tarnwick
