/*
 * Swaps the settings grid for the privacy dialog, which is parented to the title screen's canvas.
 */
#include "shell/PrivacyButton.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "shell/MenuScene.h"
#include "shell/PrivacyDialog.h"
#include "shell/SettingsMenu.h"

namespace tarnwick {

void PrivacyButton::DescribeType(engine::ComponentType& type) {
    type.Method("OnClick", &PrivacyButton::OnClick, "shows the privacy dialog");
}

// The settings are closed first and in any case; the dialog follows only if the menu scene exists
// and has its canvas to serve as parent.
void PrivacyButton::OnClick() {
    if (SettingsMenu* settings = SettingsMenu::instance()) {
        settings->HideMenu();
    }
    MenuScene* menu = MenuScene::instance();
    if (menu == nullptr || !menu->menuCanvas) {
        return;
    }
    PrivacyDialog::Show(menu->menuCanvas->transform());
}

}  // namespace tarnwick
