#pragma once

// The developer menu over the game screen: a toggle coloured by the suggestion-parameters flag
// and a pager that shows every suggestion of the content, one suggestion entry at a time, so
// that all suggestion texts can be read in the current language. While it pages, the game's
// advisor and suggestion menus are switched off so they stop listening.
//
// A paged entry reports its option with the same event the day's machine takes as the player's
// choice while it waits in its suggestion state. So the menu never pages then: it does not open
// while the day waits for that choice, its pager does nothing then, and if the day starts
// waiting while it pages (a card tapped just before the menu opened) it closes at once, taking
// its entry away before that entry can report an option.

#include "foundation/BaseBehaviour.h"
#include "foundation/EventMessage.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tarnwick {
namespace engine {
class Button;
class ComponentType;
class GameObject;
}  // namespace engine

class AdvisorXmlModel;
class AdvisorsMenu;
class CheatMenuChef;
class SuggestionEntry;
class SuggestionMenu;
class SuggestionXmlModel;

class CheatMenu : public BaseBehaviour {
public:
    static constexpr const char* TEMPLATE_PATH = "GUI/CheatsMenu";

    static void DescribeType(engine::ComponentType& type);

    // The menu on the main scene's canvas, active and coloured; nullptr (logged) without a main
    // scene or while the day waits for the player's suggestion choice.
    static CheatMenu* Show();
    static CheatMenu* CreateCheatMenu();
    // The index after `index` among `count` suggestions, wrapping around; any index works.
    static std::int32_t NextSuggestionIndex(std::int32_t index, std::size_t count);
    // Whether the running game's day-turn machine waits for the player's suggestion choice.
    static bool IsDayWaitingForSuggestionChoice();

    engine::Ref<engine::Button> showSuggestionParametersButton;
    engine::Ref<engine::GameObject> suggestionsPanel;
    engine::Ref<engine::GameObject> layout;
    engine::Ref<CheatMenuChef> cheatMenuChef;
    // Every suggestion record; none until the first paging.
    std::optional<std::vector<std::shared_ptr<const SuggestionXmlModel>>> suggestionXmlModels;
    engine::Ref<SuggestionMenu> suggestionMenu;
    engine::Ref<AdvisorsMenu> advisorMenu;
    engine::Ref<SuggestionEntry> suggestionEntry;
    std::int32_t suggestionEntryIndex = 0;

    void Close();
    void ToggleSuggestionParamaters();
    void ShowSuggestionsText();
    void ShowNextSuggestionEntry();
    void ShowSuggestion(const std::shared_ptr<const SuggestionXmlModel>& suggestion,
                        const std::shared_ptr<const AdvisorXmlModel>& advisor);
    SuggestionEntry* CreateSuggestionEntry(
        const std::shared_ptr<const SuggestionXmlModel>& suggestion,
        const std::shared_ptr<const AdvisorXmlModel>& advisor);
    // Pure green when `cheatEnabled`, pure red otherwise: the normal and pressed colours and
    // the button's own image.
    static void ChangeToggleButtonStatus(engine::Button& button, bool cheatEnabled);

    void OnSuggestionEntryExitCompleted(const Messages::EventMessage& eventMessage);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ColourToggleButton();
    void HideGameMenus();
    void RestoreGameMenus();
    void ReleaseSuggestionEntry();
};

}  // namespace tarnwick
