/*
 * Closes the settings through HideMenu, which also shows the language button again, then starts
 * the intro; a missing singleton skips only its own step.
 */
#include "shell/WatchIntroButton.h"

#include "platform/scene/ComponentType.h"
#include "shell/MenuScene.h"
#include "shell/SettingsMenu.h"

namespace tarnwick {

void WatchIntroButton::DescribeType(engine::ComponentType& type) {
    type.Method("OnClick", &WatchIntroButton::OnClick, "plays the intro");
}

void WatchIntroButton::OnClick() {
    if (SettingsMenu* settings = SettingsMenu::instance()) {
        settings->HideMenu();
    }
    if (MenuScene* menu = MenuScene::instance()) {
        menu->WatchCinematic();
    }
}

}  // namespace tarnwick
