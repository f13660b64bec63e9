/*
 * Runs one advisor card from filling to exit. SetAdvisor fills it, PlayEnterRecipe starts the
 * entrance for its position, and a tap reaches OnSelected, which broadcasts the selection. Each
 * subscribed card with a chef, the tapped one included, answers by cooking its selected or
 * discarded recipe, and the end of that recipe is broadcast in turn. The leaving_ flags of the
 * cards under one parent together block a second tap.
 */
#include "screens/AdvisorEntry.h"

#include "content/AdvisorXmlModel.h"
#include "cookbook/AdvisorEntryChef.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AdvisorEntryEnterCompletedEvent.h"
#include "screens/AdvisorEntryExitCompletedEvent.h"
#include "screens/AdvisorSelectedEvent.h"
#include "screens/ScreenEntryUtils.h"

#include <array>
#include <memory>

namespace tarnwick {

void AdvisorEntry::DescribeType(engine::ComponentType& type) {
    type.Field("portrait", &AdvisorEntry::portrait, "shows the advisor's portrait")
        .Field("background", &AdvisorEntry::background, "shows the portrait's background")
        .Field("advisorName", &AdvisorEntry::advisorName, "the advisor's name")
        .Field("advisorEntryChef", &AdvisorEntry::advisorEntryChef, "runs the card's recipes")
        .Field("button", &AdvisorEntry::button, "the card's button")
        .Method("OnSelected", &AdvisorEntry::OnSelected, "the card was tapped");
}

void AdvisorEntry::OnEnable() {
    Subscribe(AdvisorSelectedEvent::EVENT_NAME, this, &AdvisorEntry::OnAdvisorSelectedEvent);
}

void AdvisorEntry::OnDisable() {
    Unsubscribe(AdvisorSelectedEvent::EVENT_NAME, this);
}

void AdvisorEntry::SetAdvisor(const std::shared_ptr<const AdvisorXmlModel>& advisor) {
    advisorXmlModel = advisor;
    // Cards are reused, so the flag of the last exit is cleared here, even for a null advisor;
    // left set, it would make the whole row ignore taps.
    leaving_ = false;
    if (!advisor) {
        return;
    }
    ShowLocalizedText(advisorName.Get(), advisor->name);
    ShowOverrideSprite(portrait.Get(), advisor->portraitSprite);
    ShowOverrideSprite(background.Get(), advisor->portraitBackgroundSprite);
}

void AdvisorEntry::PlayEnterRecipe(int advisorIndex) {
    AdvisorEntryChef* chef = advisorEntryChef.Get();
    // An index outside 0 to 2 plays nothing, and no enter-completed event follows.
    if (chef == nullptr || advisorIndex < 0 || advisorIndex > 2) {
        return;
    }
    const std::array<engine::Ref<Recipe>, 3> entrances{
        chef->onEnterFirstRecipe, chef->onEnterSecondRecipe, chef->onEnterThirdRecipe};
    chef->Cook(entrances[static_cast<std::size_t>(advisorIndex)],
               [this] { OnEnterRecipeCompleted(); });
}

void AdvisorEntry::SetPositionShortcut(int advisorIndex) {
    using Shortcut = engine::Button::Shortcut;
    static constexpr std::array<Shortcut, 3> KEYS{Shortcut::Digit1, Shortcut::Digit2,
                                                  Shortcut::Digit3};
    if (engine::Button* cardButton = button.Get()) {
        // Position 1 gets Digit2; position 3 gets None, which also clears a key left from an
        // earlier use of the card.
        cardButton->shortcut = advisorIndex >= 0 && advisorIndex < 3
                                   ? KEYS[static_cast<std::size_t>(advisorIndex)]
                                   : Shortcut::None;
    }
}

void AdvisorEntry::OnSelected() {
    if (RowHasChosen()) {
        return;
    }
    // Set before the broadcast, so the row counts as chosen even if this card has no chef and its
    // own handler returns early.
    leaving_ = true;
    Messages::Broadcast(this, AdvisorSelectedEvent::CreateInstance(this));
}

void AdvisorEntry::OnAdvisorSelectedEvent(const Messages::EventMessage& eventMessage) {
    const auto payload = EventObject::GetInstance<AdvisorSelectedEvent>(eventMessage.eventObject);
    AdvisorEntryChef* chef = advisorEntryChef.Get();
    if (!payload || chef == nullptr) {
        return;
    }
    leaving_ = true;
    // The component decides, not the advisor: of two cards showing the same advisor, only the
    // tapped one plays the selected recipe.
    const bool chosen = payload->advisorEntrySelected.Get() == this;
    chef->Cook(chosen ? chef->onSelectedRecipe : chef->onDiscardedRecipe,
               [this] { OnExitRecipeCompleted(); });
}

bool AdvisorEntry::RowHasChosen() const {
    const engine::GameObject* row = gameObject().parent();
    if (row == nullptr) {
        return leaving_;
    }
    for (const auto& child : row->children()) {
        const AdvisorEntry* card = child->GetComponent<AdvisorEntry>();
        // An inactive child can still carry the flag of its last showing, since only SetAdvisor
        // clears it; counting it would block a fresh row.
        if (card != nullptr && child->activeSelf() && card->leaving_) {
            return true;
        }
    }
    return false;
}

void AdvisorEntry::OnEnterRecipeCompleted() {
    Messages::Broadcast(this, AdvisorEntryEnterCompletedEvent::CreateInstance(this));
}

void AdvisorEntry::OnExitRecipeCompleted() {
    Messages::Broadcast(this, AdvisorEntryExitCompletedEvent::CreateInstance(this));
}

}  // namespace tarnwick
