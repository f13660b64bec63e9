/*
 * Runs a developer panel that flips the suggestion-parameters flag and pages through the
 * suggestion texts in a loop. Show spawns the panel, paints its toggle and plays its entrance;
 * ShowSuggestionsText then loads the records, swaps the buttons for the paging panel and
 * subscribes to the entry's exit event. From there the paging drives itself: when the held entry
 * has left, it is released and the next one is created. The suggestionEntry reference doubles as
 * the sign that paging is on. Close undoes all of this and ends by releasing the menu.
 */
#include "screens/CheatMenu.h"

#include "content/AdvisorXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelManager.h"
#include "cookbook/CheatMenuChef.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/LocalPlayer.h"
#include "screens/AdvisorsManager.h"
#include "screens/AdvisorsMenu.h"
#include "screens/CheatManager.h"
#include "screens/CurrentGameSession.h"
#include "screens/ScreenEntryUtils.h"
#include "screens/SuggestionEntry.h"
#include "screens/SuggestionMenu.h"
#include "simulation/GameSession.h"
#include "simulation/GameSessionFsm.h"
#include "simulation/SuggestionEntryExitCompletedEvent.h"

#include <stdexcept>

namespace tarnwick {
namespace {
constexpr engine::Color CHEAT_ON_COLOR{0, 1, 0, 1};
constexpr engine::Color CHEAT_OFF_COLOR{1, 0, 0, 1};

void SetObjectActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}
}  // namespace

void CheatMenu::DescribeType(engine::ComponentType& type) {
    type.Field("showSuggestionParametersButton", &CheatMenu::showSuggestionParametersButton,
               "the toggle, green while suggestion parameters are asked for, red otherwise")
        .Field("suggestionsPanel", &CheatMenu::suggestionsPanel,
               "parent and backdrop of the paged suggestion entries")
        .Field("layout", &CheatMenu::layout, "the menu's own buttons, hidden while paging")
        .Field("cheatMenuChef", &CheatMenu::cheatMenuChef, "cooks the menu's entrance")
        .Method("Close", &CheatMenu::Close, "closes the menu")
        .Method("ToggleSuggestionParamaters", &CheatMenu::ToggleSuggestionParamaters,
                "toggles the suggestion-parameters flag")
        .Method("ShowSuggestionsText", &CheatMenu::ShowSuggestionsText,
                "pages through every suggestion");
}

CheatMenu* CheatMenu::Show() {
    if (IsDayWaitingForSuggestionChoice()) {
        engine::Log::Info("CheatMenu - not opened while the day waits for the suggestion choice");
        return nullptr;
    }
    CheatMenu* menu = CreateCheatMenu();
    if (menu == nullptr) {
        return nullptr;
    }
    ActivateAtUnitScale(menu->gameObject());
    menu->ColourToggleButton();
    if (CheatMenuChef* chef = menu->cheatMenuChef.Get()) {
        chef->Cook(chef->onEnterRecipe);
    }
    return menu;
}

// Only spawns and places the menu; Show activates it, colours it and starts the entrance. A null
// result is logged here, so callers need not report it again.
CheatMenu* CheatMenu::CreateCheatMenu() {
    const CheatManager* manager = CheatManager::instance();
    engine::Canvas* canvas = manager != nullptr ? manager->uiWorldCanvas.Get() : nullptr;
    if (canvas == nullptr) {
        engine::Log::Warning("CheatMenu - no main scene canvas to open on");
        return nullptr;
    }
    engine::GameObject* object = SpawnEntryUnder(TEMPLATE_PATH, canvas->transform());
    CheatMenu* menu = object != nullptr ? object->GetComponent<CheatMenu>() : nullptr;
    if (menu == nullptr) {
        engine::Log::Warning("CheatMenu - the template {} holds no cheat menu", TEMPLATE_PATH);
        return nullptr;
    }
    // A root canvas's position is its corner: the menu is pinned to fill the canvas.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&menu->transform())) {
        rect->SetAnchoredPosition(engine::Vector2{});
    }
    return menu;
}

std::int32_t CheatMenu::NextSuggestionIndex(std::int32_t index, std::size_t count) {
    // A zero count would make the remainder below a division by zero. ShowNextSuggestionEntry
    // returns early on an empty list and so never triggers this.
    if (count == 0) {
        throw std::invalid_argument("CheatMenu.NextSuggestionIndex - there are no suggestions");
    }
    // Widened to 64 bits so that adding one to the largest 32-bit index cannot overflow.
    const auto total = static_cast<std::int64_t>(count);
    std::int64_t next = (static_cast<std::int64_t>(index) + 1) % total;
    // The C++ remainder takes the sign of the dividend. With 5 suggestions, index 4 gives 5 % 5 =
    // 0 and index -1 gives 0, while index -3 gives -2 % 5 = -2, which is brought to 3 here.
    if (next < 0) {
        next += total;
    }
    return static_cast<std::int32_t>(next);
}

// A missing player, session or state machine counts as not waiting, so the menu can open and page
// with no game running.
bool CheatMenu::IsDayWaitingForSuggestionChoice() {
    const LocalPlayer* player = CurrentLocalPlayer();
    if (player == nullptr || !player->gameSession) {
        return false;
    }
    const GameSession& session = *player->gameSession;
    return session.gameSessionFsm != nullptr &&
           session.gameSessionFsm->IsInState(GameSessionFsm::SuggestionState);
}

void CheatMenu::ChangeToggleButtonStatus(engine::Button& button, bool cheatEnabled) {
    const engine::Color color = cheatEnabled ? CHEAT_ON_COLOR : CHEAT_OFF_COLOR;
    button.normalColor = color;
    button.pressedColor = color;
    if (auto* image = button.gameObject().GetComponent<engine::Image>()) {
        image->SetColor(color);
    }
}

void CheatMenu::ColourToggleButton() {
    const CheatManager* manager = CheatManager::instance();
    if (engine::Button* button = showSuggestionParametersButton.Get()) {
        ChangeToggleButtonStatus(*button, manager != nullptr && manager->showSuggestionParameters);
    }
}

void CheatMenu::ToggleSuggestionParamaters() {
    if (CheatManager* manager = CheatManager::instance()) {
        manager->ToggleSuggestionParameters();
    }
    ColourToggleButton();
}

void CheatMenu::ShowSuggestionsText() {
    // An entry on screen means paging is already running; a second start would reset the index and
    // subscribe again.
    if (suggestionEntry) {
        return;
    }
    if (IsDayWaitingForSuggestionChoice()) {
        engine::Log::Info("CheatMenu - no paging while the day waits for the suggestion choice");
        return;
    }
    if (!suggestionXmlModels) {
        suggestionXmlModels = XmlModelManager::instance().FindModels<SuggestionXmlModel>();
    }
    if (suggestionXmlModels->empty()) {
        engine::Log::Warning("CheatMenu - the content has no suggestions to page through");
        return;
    }
    const CheatManager* manager = CheatManager::instance();
    // Holds the index before the first one shown, because ShowNextSuggestionEntry advances before
    // it reads. The fallback -1 starts at record 0; a start index of 4 among 10 records starts at
    // record 5.
    suggestionEntryIndex = manager != nullptr ? manager->suggestionTextsStartIndex : -1;
    SetObjectActive(suggestionsPanel.Get(), true);
    SetObjectActive(layout.Get(), false);
    HideGameMenus();
    // Subscribed before the first entry plays, so that its exit is heard and the paging goes on.
    Subscribe(SuggestionEntryExitCompletedEvent::EVENT_NAME, this,
              &CheatMenu::OnSuggestionEntryExitCompleted);
    ShowNextSuggestionEntry();
}

void CheatMenu::ShowNextSuggestionEntry() {
    if (!suggestionXmlModels || suggestionXmlModels->empty()) {
        return;
    }
    // The result lies between 0 and size - 1, which the unchecked vector access below relies on.
    suggestionEntryIndex = NextSuggestionIndex(suggestionEntryIndex, suggestionXmlModels->size());
    const auto& suggestion = (*suggestionXmlModels)[static_cast<std::size_t>(suggestionEntryIndex)];
    ShowSuggestion(suggestion,
                   XmlModelManager::instance().FindModel<AdvisorXmlModel>(suggestion->advisorId));
}

void CheatMenu::ShowSuggestion(const std::shared_ptr<const SuggestionXmlModel>& suggestion,
                               const std::shared_ptr<const AdvisorXmlModel>& advisor) {
    // Stored before the entrance starts, since OnSuggestionEntryExitCompleted recognises its
    // sender by this reference.
    suggestionEntry = CreateSuggestionEntry(suggestion, advisor);
    if (SuggestionEntry* entry = suggestionEntry.Get()) {
        entry->PlayEnterRecipe();
    }
}

SuggestionEntry* CheatMenu::CreateSuggestionEntry(
    const std::shared_ptr<const SuggestionXmlModel>& suggestion,
    const std::shared_ptr<const AdvisorXmlModel>& advisor) {
    engine::GameObject* panel = suggestionsPanel.Get();
    if (panel == nullptr) {
        return nullptr;
    }
    return CreateFilledEntry<SuggestionEntry>(
        SuggestionEntry::TEMPLATE_PATH, panel->transform(),
        [&](SuggestionEntry& entry) { entry.SetSuggestion(suggestion, advisor); });
}

void CheatMenu::OnSuggestionEntryExitCompleted(const Messages::EventMessage& eventMessage) {
    const SuggestionEntry* entry = suggestionEntry.Get();
    // The subscription is by event name, so the sender is compared to let only this menu's own
    // entry move the pager on.
    if (entry == nullptr || !(eventMessage.sender == Messages::ObjectReference(entry))) {
        return;
    }
    // Released before the next one is created: ShowSuggestion overwrites suggestionEntry, and the
    // old entry could then no longer be reached to release it.
    ReleaseSuggestionEntry();
    ShowNextSuggestionEntry();
}

// Also works when paging never started, as the kept references are then empty and their steps do
// nothing. Unsubscribing comes first so that no exit event can page on during the teardown; the
// menu itself is released last, after its entry.
void CheatMenu::Close() {
    Unsubscribe(SuggestionEntryExitCompletedEvent::EVENT_NAME, this);
    SetObjectActive(suggestionsPanel.Get(), false);
    // The pool hands this menu out again as authored, with its own buttons showing.
    SetObjectActive(layout.Get(), true);
    RestoreGameMenus();
    ReleaseSuggestionEntry();
    ReleaseEntry(gameObject(), TEMPLATE_PATH);
}

// Only a menu that is showing an entry closes itself here. One still on its own buttons stays
// open, and ShowSuggestionsText refuses to page.
void CheatMenu::Update() {
    if (suggestionEntry && IsDayWaitingForSuggestionChoice()) {
        engine::Log::Info("CheatMenu - closed: the day waits for the suggestion choice");
        Close();
    }
}

// Covers destruction without a prior Close, which would leave a subscription pointing at this
// object.
void CheatMenu::OnDestroy() {
    Unsubscribe(SuggestionEntryExitCompletedEvent::EVENT_NAME, this);
}

void CheatMenu::HideGameMenus() {
    const AdvisorsManager* advisors = AdvisorsManager::instance();
    if (advisors == nullptr) {
        return;
    }
    // Kept so that RestoreGameMenus switches on the same objects that were switched off here,
    // without asking the manager again.
    suggestionMenu = advisors->suggestionMenu;
    advisorMenu = advisors->advisorMenu;
    if (SuggestionMenu* menu = suggestionMenu.Get()) {
        menu->gameObject().SetActive(false);
    }
    if (AdvisorsMenu* menu = advisorMenu.Get()) {
        menu->gameObject().SetActive(false);
    }
}

void CheatMenu::RestoreGameMenus() {
    if (SuggestionMenu* menu = suggestionMenu.Get()) {
        menu->gameObject().SetActive(true);
    }
    if (AdvisorsMenu* menu = advisorMenu.Get()) {
        menu->gameObject().SetActive(true);
    }
    // Cleared so that a later Close without paging leaves the game's menus alone.
    suggestionMenu.Reset();
    advisorMenu.Reset();
}

void CheatMenu::ReleaseSuggestionEntry() {
    if (SuggestionEntry* entry = suggestionEntry.Get()) {
        ReleaseEntry(entry->gameObject(), SuggestionEntry::TEMPLATE_PATH);
    }
    suggestionEntry.Reset();
}

}  // namespace tarnwick
