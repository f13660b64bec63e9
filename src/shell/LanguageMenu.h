#pragma once

// The title screen's language choice: a corner button that opens and closes a grid with one
// button per offered language. Only one of the two menus is open at a time: while the language
// grid is open, the settings button is hidden.

#include "foundation/MonoSingleton.h"
#include "platform/core/Ref.h"

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
}  // namespace engine

class LanguageMenu : public MonoSingletonOf<LanguageMenu> {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<engine::GameObject> languagesGrid;
    engine::Ref<engine::GameObject> languagesButton;

    // The settings button's action: opens the grid when it is closed, closes it when open.
    void OnButtonShowMenuClick();
    void ShowGrid(bool visible);
    void HideMenu();
    void ShowLanguagesButton(bool shown);
    bool IsGridShown() const;
};

}  // namespace tarnwick
