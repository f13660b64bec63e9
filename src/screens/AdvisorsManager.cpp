/*
 * Carries one advisor choice through a day. PickAdvisors shifts the last choice into
 * previousSelectedAdvisorXmlModel and asks the running phase for new advisors, ShowAdvisors puts
 * them in the menu, and a selection event or a finished tutorial dialog fills
 * selectedAdvisorXmlModel. ShowAdvisorSuggestion then reads that choice, so it has to run after
 * the event and before the next PickAdvisors, which empties it. Picking advisors and showing a
 * suggestion throw std::logic_error without a game, while a missing menu is passed over.
 */
#include "screens/AdvisorsManager.h"

#include "content/AdvisorXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"
#include "player/LocalPlayer.h"
#include "screens/AdvisorEntry.h"
#include "screens/AdvisorSelectedEvent.h"
#include "screens/AdvisorsMenu.h"
#include "screens/CurrentGameSession.h"
#include "screens/ScreenEntryUtils.h"
#include "screens/SuggestionMenu.h"
#include "screens/TutorialDialog.h"
#include "simulation/GameSession.h"
#include "simulation/IGamePhase.h"
#include "simulation/TutorialDialogExitCompletedEvent.h"

#include <stdexcept>

namespace tarnwick {

void AdvisorsManager::DescribeType(engine::ComponentType& type) {
    type.Field("advisorMenu", &AdvisorsManager::advisorMenu, "the menu that shows the cards")
        .Field("suggestionMenu", &AdvisorsManager::suggestionMenu,
               "the suggestion and outcome screens")
        .Method("ShowAdvisorSuggestion", &AdvisorsManager::ShowAdvisorSuggestion,
                "shows the chosen advisor's suggestion");
}

void AdvisorsManager::OnMonoSingletonAwake() {
    localPlayer = CurrentLocalPlayer();
    selectedAdvisorXmlModel.reset();
    previousSelectedAdvisorXmlModel.reset();
    Subscribe(AdvisorSelectedEvent::EVENT_NAME, this, &AdvisorsManager::OnAdvisorSelectedEvent);
    Subscribe(TutorialDialogExitCompletedEvent::EVENT_NAME, this,
              &AdvisorsManager::OnTutorialDialogExitCompleted);
}

void AdvisorsManager::OnMonoSingletonDestroyed() {
    Unsubscribe(AdvisorSelectedEvent::EVENT_NAME, this);
    Unsubscribe(TutorialDialogExitCompletedEvent::EVENT_NAME, this);
}

AdvisorList AdvisorsManager::PickAdvisors() {
    if (localPlayer == nullptr || !localPlayer->gameSession ||
        !localPlayer->gameSession->gamePhase) {
        throw std::logic_error("AdvisorsManager.PickAdvisors - no game is running");
    }
    // Meant for one call per day: a second call with no choice in between moves an empty choice
    // into the previous one, and yesterday's advisor is no longer passed on to be avoided.
    previousSelectedAdvisorXmlModel = std::move(selectedAdvisorXmlModel);
    selectedAdvisorXmlModel.reset();
    const AdvisorList advisorsToAvoid =
        localPlayer->gameSession->AdvisorsToAvoid(previousSelectedAdvisorXmlModel);
    // The list is a local handed over by address, so the policy may use it during the call but
    // must not keep the pointer.
    return localPlayer->gameSession->gamePhase->GetAdvisorSpawnPolicy().GetAdvisors(
        &advisorsToAvoid);
}

void AdvisorsManager::ShowAdvisors(const AdvisorList& advisors) {
    if (AdvisorsMenu* menu = advisorMenu.Get()) {
        menu->Show(advisors);
    }
}

void AdvisorsManager::ShowAdvisorSuggestion() {
    if (localPlayer == nullptr || !localPlayer->gameSession) {
        throw std::logic_error("AdvisorsManager.ShowAdvisorSuggestion - no game is running");
    }
    const auto suggestion =
        localPlayer->gameSession->PickNextAvailableSuggestion(selectedAdvisorXmlModel);
    // An empty pick ends here with a log entry and leaves the suggestion screens as they were. The
    // name falls back to a fixed text because both the advisor and its name may be absent.
    if (!suggestion) {
        // The policy has logged why; the content guarantees this does not happen.
        engine::Log::Error("AdvisorsManager.ShowAdvisorSuggestion - no suggestion to show for {}",
                           selectedAdvisorXmlModel && selectedAdvisorXmlModel->name
                               ? *selectedAdvisorXmlModel->name
                               : std::string("no advisor"));
        return;
    }
    if (SuggestionMenu* menu = suggestionMenu.Get()) {
        menu->ShowSuggestion(suggestion, selectedAdvisorXmlModel);
    }
}

void AdvisorsManager::ShowAdvisorSuggestionResult(
    const std::shared_ptr<const SuggestionOptionXmlModel>& option) {
    if (SuggestionMenu* menu = suggestionMenu.Get()) {
        menu->ShowSuggestionResult(option);
    }
}

void AdvisorsManager::OnAdvisorSelectedEvent(const Messages::EventMessage& eventMessage) {
    const auto payload = EventObject::GetInstance<AdvisorSelectedEvent>(eventMessage.eventObject);
    if (payload) {
        // An event with another payload, or whose card is gone, leaves the earlier choice in
        // place.
        if (AdvisorEntry* entry = payload->advisorEntrySelected.Get()) {
            selectedAdvisorXmlModel = entry->advisorXmlModel;
        }
    }
}

void AdvisorsManager::OnTutorialDialogExitCompleted(const Messages::EventMessage& eventMessage) {
    const auto payload =
        EventObject::GetInstance<TutorialDialogExitCompletedEvent>(eventMessage.eventObject);
    if (!payload) {
        return;
    }
    const TutorialDialog* dialog = payload->tutorialDialog.Get();
    // A dialog that is gone or carries no advisor clears the choice, unlike the card event above,
    // which keeps the old one.
    selectedAdvisorXmlModel = dialog != nullptr ? dialog->advisorXmlModel : nullptr;
}

}  // namespace tarnwick
