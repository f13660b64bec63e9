#pragma once

// The title screen's settings: a corner button that opens and closes a grid of settings. Only
// one of the two menus is open at a time: while the settings grid is open, the language button
// is hidden.

#include "foundation/MonoSingleton.h"
#include "platform/core/Ref.h"

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
}  // namespace engine

class SettingsMenu : public MonoSingletonOf<SettingsMenu> {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<engine::GameObject> settingsGrid;
    engine::Ref<engine::GameObject> settingsButton;

    // The settings button's action: opens the grid when it is closed, closes it when open.
    void OnButtonShowMenuClick();
    void ShowGrid(bool visible);
    void HideMenu();
    void ShowSettingsButton(bool shown);
    bool IsGridShown() const;
};

}  // namespace tarnwick
