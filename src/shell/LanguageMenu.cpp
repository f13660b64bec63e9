/*
 * Opens and closes the language grid and keeps two neighbours in step with it: the settings button
 * and the menu's blocking background. Both are updated after the grid has changed, because their
 * new state is worked out from whether the grid is shown.
 */
#include "shell/LanguageMenu.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "shell/MenuScene.h"
#include "shell/SettingsMenu.h"

namespace tarnwick {
namespace {

void UpdateBlockingBackground() {
    if (MenuScene* menu = MenuScene::instance()) {
        menu->UpdateBlockingBackground();
    }
}

void ShowSettingsButton(bool shown) {
    if (SettingsMenu* settings = SettingsMenu::instance()) {
        settings->ShowSettingsButton(shown);
    }
}

}  // namespace

void LanguageMenu::DescribeType(engine::ComponentType& type) {
    type.Field("languagesGrid", &LanguageMenu::languagesGrid, "the grid of language buttons")
        .Field("languagesButton", &LanguageMenu::languagesButton, "the button that opens the grid")
        .Method("OnButtonShowMenuClick", &LanguageMenu::OnButtonShowMenuClick,
                "opens or closes the grid")
        .Method("HideMenu", &LanguageMenu::HideMenu, "closes the grid");
}

void LanguageMenu::OnButtonShowMenuClick() {
    ShowGrid(!IsGridShown());
    // Reads the grid again after the toggle. From closed, ShowGrid(true) makes IsGridShown true
    // and the settings button is hidden; from open, it becomes false and the button returns.
    ShowSettingsButton(!IsGridShown());
}

void LanguageMenu::ShowGrid(bool visible) {
    if (engine::GameObject* grid = languagesGrid.Get()) {
        grid->SetActive(visible);
    }
    UpdateBlockingBackground();
}

// Can be called with the grid already closed: it sets fixed states and toggles nothing.
void LanguageMenu::HideMenu() {
    if (engine::GameObject* grid = languagesGrid.Get()) {
        grid->SetActive(false);
    }
    ShowSettingsButton(true);
    UpdateBlockingBackground();
}

void LanguageMenu::ShowLanguagesButton(bool shown) {
    if (engine::GameObject* button = languagesButton.Get()) {
        button->SetActive(shown);
    }
}

// A grid under an inactive parent counts as closed, and so does an unset one.
bool LanguageMenu::IsGridShown() const {
    const engine::GameObject* grid = languagesGrid.Get();
    return grid != nullptr && grid->activeInHierarchy();
}

}  // namespace tarnwick
