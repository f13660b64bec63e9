/*
 * Keeps a row of pooled advisor cards and counts them out again. Show replaces the row, a
 * selection event records the tapped card, and an exit event gives its card back and removes it
 * from currentAdvisorEntries; the exit that empties the list broadcasts the choice. The component
 * must be enabled for this, since both subscriptions last from OnEnable to OnDisable.
 */
#include "screens/AdvisorsMenu.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/GridLayoutGroup.h"
#include "screens/AdvisorEntry.h"
#include "screens/AdvisorEntryExitCompletedEvent.h"
#include "screens/AdvisorSelectedEvent.h"
#include "screens/ScreenEntryUtils.h"
#include "simulation/AllAdvisorsExitCompletedEvent.h"

#include <algorithm>
#include <cstddef>

namespace tarnwick {

void AdvisorsMenu::DescribeType(engine::ComponentType& type) {
    type.Field("gridLayoutGroup", &AdvisorsMenu::gridLayoutGroup,
               "the grid the cards are laid out in, their parent");
}

void AdvisorsMenu::OnEnable() {
    Subscribe(AdvisorSelectedEvent::EVENT_NAME, this, &AdvisorsMenu::OnAdvisorSelected);
    Subscribe(AdvisorEntryExitCompletedEvent::EVENT_NAME, this,
              &AdvisorsMenu::OnAdvisorEntryExitCompleted);
}

void AdvisorsMenu::OnDisable() {
    Unsubscribe(AdvisorSelectedEvent::EVENT_NAME, this);
    Unsubscribe(AdvisorEntryExitCompletedEvent::EVENT_NAME, this);
}

void AdvisorsMenu::Show(const AdvisorList& advisors) {
    advisorEntrySelected.Reset();
    if (currentAdvisorEntries) {
        // The old cards go back to the pool before the list is cleared, because the list is the
        // menu's record of which cards to release.
        ReleaseAdvisorEntries();
        currentAdvisorEntries->clear();
    } else {
        currentAdvisorEntries.emplace();
    }
    for (std::size_t i = 0; i < advisors.size(); ++i) {
        AdvisorEntry* entry = CreateAdvisorEntry(advisors[i]);
        if (entry == nullptr) {
            // Positions follow the advisor list, not the cards made: if the second of three cannot
            // be created, the others still take positions 0 and 2.
            continue;
        }
        currentAdvisorEntries->push_back(entry);
        entry->SetPositionShortcut(static_cast<int>(i));
        entry->PlayEnterRecipe(static_cast<int>(i));
    }
}

AdvisorEntry* AdvisorsMenu::CreateAdvisorEntry(
    const std::shared_ptr<const AdvisorXmlModel>& advisor) {
    // gridLayoutGroup must be set before this runs; the callback gives the card its advisor.
    return CreateFilledEntry<AdvisorEntry>(AdvisorEntry::TEMPLATE_PATH,
                                           gridLayoutGroup->transform(),
                                           [&](AdvisorEntry& entry) { entry.SetAdvisor(advisor); });
}

void AdvisorsMenu::ReleaseAdvisorEntries() {
    if (!currentAdvisorEntries) {
        return;
    }
    for (const engine::Ref<AdvisorEntry>& entry : *currentAdvisorEntries) {
        if (AdvisorEntry* card = entry.Get()) {
            ReleaseEntry(card->gameObject(), AdvisorEntry::TEMPLATE_PATH);
        }
    }
}

void AdvisorsMenu::OnAdvisorSelected(const Messages::EventMessage& eventMessage) {
    if (const auto payload =
            EventObject::GetInstance<AdvisorSelectedEvent>(eventMessage.eventObject)) {
        advisorEntrySelected = payload->advisorEntrySelected;
    }
}

void AdvisorsMenu::OnAdvisorEntryExitCompleted(const Messages::EventMessage& eventMessage) {
    const auto payload =
        EventObject::GetInstance<AdvisorEntryExitCompletedEvent>(eventMessage.eventObject);
    AdvisorEntry* card = payload ? payload->advisorEntry.Get() : nullptr;
    if (card == nullptr || !currentAdvisorEntries) {
        return;
    }
    ReleaseEntry(card->gameObject(), AdvisorEntry::TEMPLATE_PATH);
    const auto listed = std::find(currentAdvisorEntries->begin(), currentAdvisorEntries->end(),
                                  engine::Ref<AdvisorEntry>(card));
    // A card outside the current row still goes back to its pool, but it cannot trigger the
    // announcement.
    if (listed == currentAdvisorEntries->end()) {
        return;
    }
    currentAdvisorEntries->erase(listed);
    // With three cards the list shrinks from 3 to 2, 1 and 0, and just the last exit broadcasts,
    // with a null advisor when no selection was recorded.
    if (currentAdvisorEntries->empty()) {
        AdvisorEntry* selected = advisorEntrySelected.Get();
        Messages::Broadcast(this, AllAdvisorsExitCompletedEvent::CreateInstance(
                                      selected != nullptr ? selected->advisorXmlModel : nullptr));
    }
}

}  // namespace tarnwick
