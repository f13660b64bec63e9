#pragma once

// The developer tools of the game screen, in builds made with TARNWICK_CHEATS only. The game
// itself never opens the cheat menu: ShowCheatMenu and ToggleSuggestionParameters stay inert so
// no player path reaches it. A developer opens and closes it with F9 while the main scene runs;
// the main scene creates this manager from its template when the scene loads.

#include "foundation/MonoSingleton.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"

#include <cstdint>

namespace tarnwick {
namespace engine {
class ComponentType;
}

class CheatMenu;

class CheatManager : public MonoSingletonOf<CheatManager> {
public:
    static constexpr const char* TEMPLATE_PATH = "GUI/CheatManager";

    static void DescribeType(engine::ComponentType& type);

    // Colours the menu's toggle button.
    bool showSuggestionParameters = false;
    // The menu pages from the suggestion after this index (-1: from the first).
    std::int32_t suggestionTextsStartIndex = -1;
    // The canvas the menu opens on: the main scene's, handed over by the main scene when it
    // creates this manager.
    engine::Ref<engine::Canvas> uiWorldCanvas;

    void ShowCheatMenu();
    void ToggleSuggestionParameters();

    // F9: opens the menu, or closes the one this manager opened.
    void OnCheatKeyPressed();

protected:
    void OnMonoSingletonUpdate() override;

private:
    engine::Ref<CheatMenu> openCheatMenu_;
};

}  // namespace tarnwick
