/*
 * Plays the tutorial as a loop of turns within one day, driven through the Enter and Update
 * methods of the session's states. A day start clears currentAdvisor, Advisor_Enter sets it and
 * shows the presentation, and after the outcome UpdateResult_Update goes back to the day start or,
 * after the last advisor, on to the next-day confirmation. That step ends by showing a tip; the
 * summary comes in later through the dialog event, so Start or Resume must have registered the
 * handler by then.
 */
#include "simulation/TutorialGamePhase.h"

#include "content/AdvisorXmlModel.h"
#include "foundation/EventMessage.h"
#include "foundation/EventMessageHandler.h"
#include "foundation/EventMessageManager.h"
#include "platform/log/Log.h"
#include "simulation/GameSession.h"
#include "simulation/GameSessionFsm.h"
#include "simulation/IDayTurnView.h"
#include "simulation/TutorialAdvisorSpawnPolicy.h"
#include "simulation/TutorialDialogExitCompletedEvent.h"

#include <stdexcept>

namespace tarnwick {

// The registered handler holds a raw pointer to this phase, so it has to be gone before the phase
// is.
TutorialGamePhase::~TutorialGamePhase() {
    UnregisterEventSubscribers();
}

void TutorialGamePhase::Start(GameSession& session, std::int32_t gamePhaseId, std::int32_t day) {
    GamePhase::Start(session, gamePhaseId, day);
    RegisterEventSubscribers();
    ShowHudElements(false);
}

void TutorialGamePhase::Resume(GameSession& session) {
    GamePhase::Resume(session);
    RegisterEventSubscribers();
    ShowHudElements(false);
}

void TutorialGamePhase::Stop() {
    ShowHudElements(true);
    UnregisterEventSubscribers();
    if (IDayTurnView* view = View()) {
        view->HideAdvisorPortrait();
    }
    StopMusic();
}

// Unlike Stop, this leaves the HUD and the portrait as they are and asks for no view.
void TutorialGamePhase::Dispose() {
    UnregisterEventSubscribers();
    StopMusic();
}

void TutorialGamePhase::RegisterEventSubscribers() {
    // Once only, however often the phase is started or resumed.
    UnregisterEventSubscribers();
    // The first argument marks this phase as the handler's owner; RemoveHandler finds the handler
    // again by the same pointer and event name.
    Messages::EventMessageManager::instance().AddHandler(
        TutorialDialogExitCompletedEvent::EVENT_NAME,
        std::make_shared<Messages::EventMessageHandler>(
            this, [this](const Messages::EventMessage& eventMessage) {
                OnTutorialDialogExitCompleted(eventMessage);
            }));
}

void TutorialGamePhase::UnregisterEventSubscribers() {
    Messages::EventMessageManager::instance().RemoveHandler(
        TutorialDialogExitCompletedEvent::EVENT_NAME, this);
}

void TutorialGamePhase::ShowHudElements(bool shown) {
    IDayTurnView* view = View();
    if (view == nullptr) {
        return;
    }
    view->ShowEvolutionChart(shown);
    view->ShowDayPanel(shown);
    view->ShowMoneyPanel(shown);
    view->ShowVaccineBar(shown);
    view->ShowPublicOpinionPanel(shown);
}

void TutorialGamePhase::DayStart_Enter() {
    if (IDayTurnView* view = View()) {
        view->UpdateDayValues();
    }
    // With no current advisor IsLastAdvisor answers false until Advisor_Enter has set the next
    // one.
    currentAdvisor.reset();
}

void TutorialGamePhase::ChangeGamePhase_Enter() {
    if (IDayTurnView* view = View()) {
        view->SaveTutorialFinished();
    }
    GamePhase::ChangeGamePhase_Enter();
}

void TutorialGamePhase::Advisor_Enter() {
    GameSession& session = Session();
    // Advisors the session already holds are presented as they are. Picking again would take a
    // further one off the policy's queue, which hands out each advisor once.
    if (!session.HasAdvisors()) {
        session.advisors = PickAdvisor();
    }
    // Still none after a pick means the queue has run dry, so the turn cannot go on.
    if (!session.HasAdvisors()) {
        throw std::logic_error(
            "TutorialGamePhase - every tutorial advisor has been presented, but the phase has not "
            "ended: its end conditions must hold at the day start after the last advisor");
    }
    currentAdvisor = session.advisors.front();
    RequiredView().ShowAdvisorPresentation(currentAdvisor);
}

void TutorialGamePhase::UpdateResult_Enter() {
    IDayTurnView* view = View();
    if (view == nullptr) {
        return;
    }
    view->UpdateSuggestionOptions();
    if (IsLastAdvisor()) {
        view->RestartCurrentDayChartAnimation(true);
    }
    view->UpdateDayValues();
}

// Both branches rest on currentAdvisor, which therefore has to stay set from Advisor_Enter until
// this step has run.
void TutorialGamePhase::UpdateResult_Update(GameSessionFsm& gameSessionFsm) {
    gameSessionFsm.TriggerState(IsLastAdvisor() ? GameSessionFsm::NextDayConfirmationState
                                                : GameSessionFsm::DayStartState);
}

void TutorialGamePhase::NextDayConfirmation_Enter() {
    Session().UpdateNextDayValues();
    IDayTurnView& view = RequiredView();
    view.HideAdvisorPortrait();
    view.ShowNextDayTipDialog();
}

void TutorialGamePhase::OnTutorialDialogExitCompleted(const Messages::EventMessage& eventMessage) {
    // The cast gives null both for an event without a payload and for a payload of another type;
    // either is logged and otherwise ignored.
    const auto payload =
        std::dynamic_pointer_cast<TutorialDialogExitCompletedEvent>(eventMessage.eventObject);
    if (!payload) {
        engine::Log::Error(
            "TutorialGamePhase - OnTutorialDialogExitCompleted: the payload is not a "
            "TutorialDialogExitCompletedEvent");
        return;
    }
    // Presentations are the tutorial menu's; a dialog already destroyed went with its scene.
    if (!payload->tutorialDialog || payload->advisorXmlModel != nullptr) {
        return;
    }
    RequiredView().ShowDayPanel(true);
    Session().ShowNextDayEntry();
}

void TutorialGamePhase::CreateAdvisorSpawnPolicy() {
    advisorSpawnPolicy = std::make_unique<TutorialAdvisorSpawnPolicy>();
    advisorSpawnPolicy->Initialize();
}

bool TutorialGamePhase::IsLastAdvisor() const {
    return currentAdvisor != nullptr && currentAdvisor->id == LAST_ADVISOR_ID;
}

AdvisorList TutorialGamePhase::PickAdvisor() {
    // The view keeps the pick as the advisor to avoid, as on any day; without a view (the rules
    // alone) the policy is asked directly.
    if (IDayTurnView* view = View()) {
        return view->PickAdvisors();
    }
    return GetAdvisorSpawnPolicy().GetAdvisors();
}

// Gives a reference, so the steps that cannot do without a view need no null check of their own.
IDayTurnView& TutorialGamePhase::RequiredView() const {
    IDayTurnView* view = View();
    if (view == nullptr) {
        throw std::logic_error(
            "TutorialGamePhase - the tutorial needs a view to be played on: the session has none");
    }
    return *view;
}

}  // namespace tarnwick
