/*
 * Runs a suggestion in two stages: an entry showing the advisor's proposal, then one showing the
 * outcome of the picked option. Both are created and filled under this menu before their entrance
 * plays. ShowSuggestion stores the advisor that CreateSuggestionResultEntry reads later, so it has
 * to run before ShowSuggestionResult for the outcome to get its pictures. The entries report their
 * exits through broadcast events, and the handlers here give them back by template path.
 */
#include "screens/SuggestionMenu.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "screens/ScreenEntryUtils.h"
#include "screens/SuggestionEntry.h"
#include "screens/SuggestionResultEntry.h"
#include "simulation/SuggestionEntryExitCompletedEvent.h"
#include "simulation/SuggestionResultEntryExitCompletedEvent.h"

namespace tarnwick {

void SuggestionMenu::DescribeType(engine::ComponentType&) {}

void SuggestionMenu::Awake() {
    suggestionEntry.Reset();
    suggestionResultEntry.Reset();
    advisorXmlModel.reset();
}

void SuggestionMenu::OnEnable() {
    Subscribe(SuggestionEntryExitCompletedEvent::EVENT_NAME, this,
              &SuggestionMenu::OnSuggestionEntryExitCompleted);
    Subscribe(SuggestionResultEntryExitCompletedEvent::EVENT_NAME, this,
              &SuggestionMenu::OnSuggestionResultEntryExitCompleted);
}

void SuggestionMenu::OnDisable() {
    Unsubscribe(SuggestionEntryExitCompletedEvent::EVENT_NAME, this);
    Unsubscribe(SuggestionResultEntryExitCompletedEvent::EVENT_NAME, this);
}

void SuggestionMenu::ShowSuggestion(const std::shared_ptr<const SuggestionXmlModel>& suggestion,
                                    const std::shared_ptr<const AdvisorXmlModel>& advisor) {
    advisorXmlModel = advisor;
    suggestionEntry = CreateSuggestionEntry(suggestion, advisor);
    // Creation may yield no entry; the menu then stays without one and no entrance plays.
    if (SuggestionEntry* entry = suggestionEntry.Get()) {
        entry->PlayEnterRecipe();
    }
}

void SuggestionMenu::ShowSuggestionResult(
    const std::shared_ptr<const SuggestionOptionXmlModel>& option) {
    suggestionResultEntry = CreateSuggestionResultEntry(option);
    if (SuggestionResultEntry* entry = suggestionResultEntry.Get()) {
        entry->PlayEnterRecipe();
    }
}

SuggestionEntry* SuggestionMenu::CreateSuggestionEntry(
    const std::shared_ptr<const SuggestionXmlModel>& suggestion,
    const std::shared_ptr<const AdvisorXmlModel>& advisor) {
    // The lambda captures the parameters by reference, so it must run before this call returns and
    // must not be stored.
    return CreateFilledEntry<SuggestionEntry>(
        SuggestionEntry::TEMPLATE_PATH, transform(),
        [&](SuggestionEntry& entry) { entry.SetSuggestion(suggestion, advisor); });
}

SuggestionResultEntry* SuggestionMenu::CreateSuggestionResultEntry(
    const std::shared_ptr<const SuggestionOptionXmlModel>& option) {
    return CreateFilledEntry<SuggestionResultEntry>(
        SuggestionResultEntry::TEMPLATE_PATH, transform(),
        [&](SuggestionResultEntry& entry) { entry.SetSuggestionResult(option, advisorXmlModel); });
}

// The advisor stays set here, because the outcome entry still needs it.
void SuggestionMenu::OnSuggestionEntryExitCompleted(const Messages::EventMessage&) {
    if (SuggestionEntry* entry = suggestionEntry.Get()) {
        ReleaseEntry(entry->gameObject(), SuggestionEntry::TEMPLATE_PATH);
    }
}

void SuggestionMenu::OnSuggestionResultEntryExitCompleted(const Messages::EventMessage&) {
    if (SuggestionResultEntry* entry = suggestionResultEntry.Get()) {
        ReleaseEntry(entry->gameObject(), SuggestionResultEntry::TEMPLATE_PATH);
    }
    // The references are cleared after the release, which needs them to find the entry. This ends
    // the cycle, so the advisor goes too.
    suggestionEntry.Reset();
    suggestionResultEntry.Reset();
    advisorXmlModel.reset();
}

}  // namespace tarnwick
