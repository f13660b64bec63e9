#pragma once

// Finders over what the player can see now, for the players that are not people: the autoplay
// bot and the web build's test probe.

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "shell/GameManager.h"
#include "simulation/GameSession.h"

#include <vector>

namespace tarnwick {

// Every active component of type T in the loaded scenes, in scene order.
template <typename T>
std::vector<T*> ActiveComponents() {
    std::vector<T*> found;
    for (engine::Scene* scene : engine::SceneManager::Instance().loadedScenes()) {
        for (const auto& root : scene->rootObjects()) {
            for (T* component : root->GetComponentsInChildren<T>(false)) {
                found.push_back(component);
            }
        }
    }
    return found;
}

template <typename T>
T* FirstActive() {
    const std::vector<T*> found = ActiveComponents<T>();
    return found.empty() ? nullptr : found.front();
}

// The first button under `root` (itself included) that can be pressed now, or none.
inline engine::Button* FirstButtonUnder(const engine::GameObject& root) {
    for (engine::Button* button : root.GetComponentsInChildren<engine::Button>(false)) {
        if (button->interactable()) {
            return button;
        }
    }
    return nullptr;
}

// The game in progress, or none.
inline GameSession* CurrentSession() {
    GameManager* manager = GameManager::instance();
    if (manager == nullptr || !manager->localPlayer || !manager->localPlayer->HasSession()) {
        return nullptr;
    }
    return manager->localPlayer->gameSession.get();
}

}  // namespace tarnwick
