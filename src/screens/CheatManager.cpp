/*
 * Toggles the cheat menu when F9 is among the navigation keys of an update. The manager remembers
 * the menu it opened, and that reference decides whether the next press closes it or shows a new
 * one.
 */
#include "screens/CheatManager.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentType.h"
#include "screens/CheatMenu.h"

#include <algorithm>

namespace tarnwick {

void CheatManager::DescribeType(engine::ComponentType& type) {
    type.Field("showSuggestionParameters", &CheatManager::showSuggestionParameters,
               "colours the cheat menu's toggle button")
        .Field("suggestionTextsStartIndex", &CheatManager::suggestionTextsStartIndex,
               "the cheat menu pages from the suggestion after this index");
}

void CheatManager::ShowCheatMenu() {}

void CheatManager::ToggleSuggestionParameters() {}

void CheatManager::OnMonoSingletonUpdate() {
    const auto& keys = engine::Input::navigationKeys();
    if (std::find(keys.begin(), keys.end(), engine::NavigationKey::F9) != keys.end()) {
        OnCheatKeyPressed();
    }
}

void CheatManager::OnCheatKeyPressed() {
    CheatMenu* open = openCheatMenu_.Get();
    // A menu that is gone or inactive counts as closed, so the press opens one instead of being
    // spent on closing.
    if (open != nullptr && open->gameObject().activeSelf()) {
        open->Close();
        openCheatMenu_.Reset();
        return;
    }
    openCheatMenu_ = CheatMenu::Show();
}

}  // namespace tarnwick
