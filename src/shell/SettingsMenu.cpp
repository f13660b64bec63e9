/*
 * Opens and closes the settings grid and keeps the language button and the menu scene's blocking
 * background in step with it. ShowGrid changes only the grid and the background; the click handler
 * and HideMenu also set the language button. The other menus are reached through their singletons,
 * and a missing one is skipped.
 */
#include "shell/SettingsMenu.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "shell/LanguageMenu.h"
#include "shell/MenuScene.h"

namespace tarnwick {
namespace {

void UpdateBlockingBackground() {
    if (MenuScene* menu = MenuScene::instance()) {
        menu->UpdateBlockingBackground();
    }
}

void ShowLanguagesButton(bool shown) {
    if (LanguageMenu* languages = LanguageMenu::instance()) {
        languages->ShowLanguagesButton(shown);
    }
}

}  // namespace

void SettingsMenu::DescribeType(engine::ComponentType& type) {
    type.Field("settingsGrid", &SettingsMenu::settingsGrid, "the grid of settings buttons")
        .Field("settingsButton", &SettingsMenu::settingsButton, "the button that opens the grid")
        .Method("OnButtonShowMenuClick", &SettingsMenu::OnButtonShowMenuClick,
                "opens or closes the grid")
        .Method("HideMenu", &SettingsMenu::HideMenu, "closes the grid");
}

void SettingsMenu::OnButtonShowMenuClick() {
    ShowGrid(!IsGridShown());
    // Asks for the grid's state again after ShowGrid, so the order matters. Without a grid the
    // answer stays false and the language button remains visible.
    ShowLanguagesButton(!IsGridShown());
}

void SettingsMenu::ShowGrid(bool visible) {
    if (engine::GameObject* grid = settingsGrid.Get()) {
        grid->SetActive(visible);
    }
    UpdateBlockingBackground();
}

void SettingsMenu::HideMenu() {
    if (engine::GameObject* grid = settingsGrid.Get()) {
        grid->SetActive(false);
    }
    // Unconditional, so hiding an already closed grid still brings the language button back.
    ShowLanguagesButton(true);
    UpdateBlockingBackground();
}

void SettingsMenu::ShowSettingsButton(bool shown) {
    if (engine::GameObject* button = settingsButton.Get()) {
        button->SetActive(shown);
    }
}

bool SettingsMenu::IsGridShown() const {
    const engine::GameObject* grid = settingsGrid.Get();
    return grid != nullptr && grid->activeInHierarchy();
}

}  // namespace tarnwick
