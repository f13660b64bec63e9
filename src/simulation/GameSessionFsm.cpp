/*
 * Runs one game day as a chain of named states: each enter callback shows a step through the
 * session's view or hands it to the current phase, and a bus event or the next update leads on.
 * The day start, phase change and outcome steps advance in their update callbacks; the others have
 * none and wait for their completion event. The picked option is kept in the machine from the
 * closing of the suggestion screen until the outcome is applied. The session must already have a
 * phase when the machine starts, because the first state asks for it at once.
 */
#include "simulation/GameSessionFsm.h"

#include "content/SuggestionOptionXmlModel.h"
#include "foundation/EventMessageManager.h"
#include "foundation/EventObject.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "simulation/AllAdvisorsExitCompletedEvent.h"
#include "simulation/GameOverEntryExitCompletedEvent.h"
#include "simulation/GameSession.h"
#include "simulation/IDayTurnView.h"
#include "simulation/IGamePhase.h"
#include "simulation/NextDayEntryExitCompletedEvent.h"
#include "simulation/SuggestionEntryExitCompletedEvent.h"
#include "simulation/SuggestionResultEntryExitCompletedEvent.h"

namespace tarnwick {

// These strings are the keys under which states are registered and triggered, and EndGame compares
// them by value to tell victory from defeat, so each must stay distinct.
const std::string GameSessionFsm::DayStartState = "DayStartState";
const std::string GameSessionFsm::ChangeGamePhaseState = "ChangeGamePhaseState";
const std::string GameSessionFsm::AdvisorsState = "AdvisorsState";
const std::string GameSessionFsm::SuggestionState = "SuggestionState";
const std::string GameSessionFsm::SuggestionResultState = "SuggestionResultState";
const std::string GameSessionFsm::UpdateResultState = "UpdateResultState";
const std::string GameSessionFsm::NextDayConfirmationState = "NextDayConfirmationState";
const std::string GameSessionFsm::WinningState = "WinningState";
const std::string GameSessionFsm::LosingState = "LosingState";

GameSessionFsm::GameSessionFsm(GameSession& session) : gameSession(session) {}

GameSessionFsm::~GameSessionFsm() {
    // The bus handlers capture this machine's address, so they have to be gone before the object
    // is.
    Dispose();
}

void GameSessionFsm::Initialize() {
    FiniteStateMachine::Initialize();
    // Turns a member function into a state callback. The inner lambda copies the member pointer,
    // so it stays valid after this helper has gone out of scope, but it is tied to this one
    // machine through the captured pointer.
    const auto bind = [this](void (GameSessionFsm::*callback)()) -> FsmState::Callback {
        if (callback == nullptr) {
            return {};
        }
        return [this, callback] { (this->*callback)(); };
    };
    AddState(DayStartState, bind(&GameSessionFsm::DayStart_Enter),
             bind(&GameSessionFsm::DayStart_Update), {});
    AddState(ChangeGamePhaseState, bind(&GameSessionFsm::ChangeGamePhase_Enter),
             bind(&GameSessionFsm::ChangeGamePhase_Update),
             bind(&GameSessionFsm::ChangeGamePhase_Exit));
    // The empty update means that no frame tick moves this state on; its exit is set off by the
    // handler that its enter callback subscribes.
    AddState(AdvisorsState, bind(&GameSessionFsm::Advisors_Enter), {},
             bind(&GameSessionFsm::Advisors_Exit));
    AddState(SuggestionState, bind(&GameSessionFsm::Suggestion_Enter), {},
             bind(&GameSessionFsm::Suggestion_Exit));
    AddState(SuggestionResultState, bind(&GameSessionFsm::SuggestionResult_Enter), {},
             bind(&GameSessionFsm::SuggestionResult_Exit));
    AddState(UpdateResultState, bind(&GameSessionFsm::UpdateResult_Enter),
             bind(&GameSessionFsm::UpdateResult_Update), {});
    AddState(NextDayConfirmationState, bind(&GameSessionFsm::NextDayConfirmation_Enter), {},
             bind(&GameSessionFsm::NextDayConfirmation_Exit));
    AddState(WinningState, bind(&GameSessionFsm::Winning_Enter), {},
             bind(&GameSessionFsm::Winning_Exit));
    AddState(LosingState, bind(&GameSessionFsm::Losing_Enter), {},
             bind(&GameSessionFsm::Losing_Exit));
}

void GameSessionFsm::StartFsm() {
    // The states have to be registered before the first one can be triggered by name.
    Initialize();
    TriggerState(DayStartState);
}

void GameSessionFsm::Dispose() {
    // The machine can be dropped in the middle of a step, so the handlers of all five events are
    // removed whichever state is current. The destructor comes here again after an explicit call,
    // so removing an absent handler has to be harmless.
    for (const char* eventName :
         {AllAdvisorsExitCompletedEvent::EVENT_NAME, SuggestionEntryExitCompletedEvent::EVENT_NAME,
          SuggestionResultEntryExitCompletedEvent::EVENT_NAME,
          NextDayEntryExitCompletedEvent::EVENT_NAME,
          GameOverEntryExitCompletedEvent::EVENT_NAME}) {
        Unsubscribe(eventName);
    }
}

void GameSessionFsm::Subscribe(const char* eventName,
                               void (GameSessionFsm::*handler)(const Messages::EventMessage&)) {
    // The handler is registered with this machine as its owner, the same key Unsubscribe passes to
    // remove it.
    Messages::EventMessageManager::instance().AddHandler(
        eventName, std::make_shared<Messages::EventMessageHandler>(
                       this, [this, handler](const Messages::EventMessage& eventMessage) {
                           (this->*handler)(eventMessage);
                       }));
}

void GameSessionFsm::Unsubscribe(const char* eventName) {
    Messages::EventMessageManager::instance().RemoveHandler(eventName, this);
}

void GameSessionFsm::DayStart_Enter() {
    engine::Resources::UnloadUnusedAssets();
    // The phase is fetched anew for every hook instead of being kept here, since a phase change
    // replaces the object.
    gameSession.GetGamePhase().DayStart_Enter();
}

void GameSessionFsm::DayStart_Update() {
    // Victory is tested before defeat: with a vaccine at 100 and money at 0 the game is won.
    // Otherwise money of 0 or public opinion of 0 loses, while 1 of each plays on if the capacity
    // test passes. A finished phase is looked at only when the game goes on.
    if (gameSession.vaccineDevelopment >= GameSession::VACCINE_PROGRESS_END_DEVELOPMENT) {
        EndGame(WinningState);
    } else if (gameSession.HasPlayerLoseDueCapacity() || gameSession.money < 1 ||
               gameSession.publicOpinion <= 0) {
        EndGame(LosingState);
    } else if (gameSession.IsCurrentPhaseFinished()) {
        TriggerState(ChangeGamePhaseState);
    } else {
        TriggerState(AdvisorsState);
    }
}

void GameSessionFsm::EndGame(const std::string& finalState) {
    if (IDayTurnView* view = gameSession.dayTurnView) {
        view->SaveGameEnding(finalState == WinningState);
    }
    TriggerState(finalState);
}

void GameSessionFsm::ChangeGamePhase_Enter() {
    gameSession.GetGamePhase().ChangeGamePhase_Enter();
}

// The day start tests are not repeated after the change; the same day continues with its advisors.
void GameSessionFsm::ChangeGamePhase_Update() {
    TriggerState(AdvisorsState);
}

void GameSessionFsm::ChangeGamePhase_Exit() {}

void GameSessionFsm::Advisors_Enter() {
    // Subscribing comes before the step is shown, so its completion event cannot be missed.
    Subscribe(AllAdvisorsExitCompletedEvent::EVENT_NAME,
              &GameSessionFsm::OnAllAdvisorsExitCompletedEvent);
    gameSession.GetGamePhase().Advisor_Enter();
}

void GameSessionFsm::Advisors_Exit() {
    gameSession.DiscardAdvisors();
    Unsubscribe(AllAdvisorsExitCompletedEvent::EVENT_NAME);
}

void GameSessionFsm::Suggestion_Enter() {
    Subscribe(SuggestionEntryExitCompletedEvent::EVENT_NAME,
              &GameSessionFsm::OnSuggestionExitCompletedEvent);
    if (IDayTurnView* view = gameSession.dayTurnView) {
        view->ShowAdvisorSuggestion();
    }
}

void GameSessionFsm::Suggestion_Exit() {
    Unsubscribe(SuggestionEntryExitCompletedEvent::EVENT_NAME);
}

void GameSessionFsm::SuggestionResult_Enter() {
    Subscribe(SuggestionResultEntryExitCompletedEvent::EVENT_NAME,
              &GameSessionFsm::OnSuggestionResultExitCompleted);
    if (IDayTurnView* view = gameSession.dayTurnView) {
        view->ShowAdvisorSuggestionResult(selectedSuggestionOption);
    }
}

void GameSessionFsm::SuggestionResult_Exit() {
    Unsubscribe(SuggestionResultEntryExitCompletedEvent::EVENT_NAME);
}

void GameSessionFsm::UpdateResult_Enter() {
    // There is no option when the day passed without a choice; the phase's step below still runs.
    // With one, its effects are in the session's values before the phase sees them.
    if (selectedSuggestionOption != nullptr) {
        gameSession.ApplySuggestionOption(*selectedSuggestionOption);
    }
    gameSession.GetGamePhase().UpdateResult_Enter();
}

void GameSessionFsm::UpdateResult_Update() {
    // The night and the next-day summary would cover the chart: they wait for its redraw.
    const IDayTurnView* view = gameSession.dayTurnView;
    if (view != nullptr && view->IsChartRedrawing()) {
        return;
    }
    // No successor is named here: the phase receives the machine so that it can trigger the next
    // state itself.
    gameSession.GetGamePhase().UpdateResult_Update(*this);
}

void GameSessionFsm::NextDayConfirmation_Enter() {
    Subscribe(NextDayEntryExitCompletedEvent::EVENT_NAME,
              &GameSessionFsm::OnNextDayDialogExitCompleted);
    CookSkyRecipe(true);
    gameSession.GetGamePhase().NextDayConfirmation_Enter();
}

void GameSessionFsm::NextDayConfirmation_Exit() {
    // The sky returns to day and the handler is removed before the phase's own exit step runs.
    CookSkyRecipe(false);
    Unsubscribe(NextDayEntryExitCompletedEvent::EVENT_NAME);
    gameSession.GetGamePhase().NextDayConfirmation_Exit();
}

void GameSessionFsm::CookSkyRecipe(bool night) {
    if (IDayTurnView* view = gameSession.dayTurnView) {
        view->TurnSky(night);
    }
}

void GameSessionFsm::Winning_Enter() {
    Subscribe(GameOverEntryExitCompletedEvent::EVENT_NAME, &GameSessionFsm::OnWinningDialogExit);
    gameSession.ShowGameOverEntry(true);
}

void GameSessionFsm::Winning_Exit() {
    Unsubscribe(GameOverEntryExitCompletedEvent::EVENT_NAME);
}

void GameSessionFsm::Losing_Enter() {
    Subscribe(GameOverEntryExitCompletedEvent::EVENT_NAME, &GameSessionFsm::OnLosingDialogExit);
    gameSession.ShowGameOverEntry(false);
}

void GameSessionFsm::Losing_Exit() {
    Unsubscribe(GameOverEntryExitCompletedEvent::EVENT_NAME);
}

// A payload of another class only skips the daily record; the turn still moves on to the
// suggestion.
void GameSessionFsm::OnAllAdvisorsExitCompletedEvent(const Messages::EventMessage& eventMessage) {
    // Today's advisors are still the session's until this state is left.
    if (const auto payload =
            std::dynamic_pointer_cast<AllAdvisorsExitCompletedEvent>(eventMessage.eventObject)) {
        gameSession.RecordDailyAdvisorChoice(payload->selectedAdvisor);
    }
    TriggerState(SuggestionState);
}

void GameSessionFsm::OnSuggestionExitCompletedEvent(const Messages::EventMessage& eventMessage) {
    // The option travels in the payload, so only a payload of exactly this class will do.
    const auto payload =
        std::dynamic_pointer_cast<SuggestionEntryExitCompletedEvent>(eventMessage.eventObject);
    // Without the right payload the machine stays in SuggestionState. A right payload holding no
    // option is accepted and stands for a day without a choice.
    if (!payload) {
        engine::Log::Error(
            "GameSessionFsm - OnSuggestionExitCompletedEvent: the payload is not a "
            "SuggestionEntryExitCompletedEvent");
        return;
    }
    // Stored before the transition, because the next state's enter callback passes it to the view.
    selectedSuggestionOption = payload->selectedSuggestionOption;
    gameSession.RecordDailyOptionChoice(selectedSuggestionOption);
    TriggerState(SuggestionResultState);
}

void GameSessionFsm::OnSuggestionResultExitCompleted(
    const Messages::EventMessage& /*eventMessage*/) {
    TriggerState(UpdateResultState);
}

void GameSessionFsm::OnNextDayDialogExitCompleted(const Messages::EventMessage& /*eventMessage*/) {
    TriggerState(DayStartState);
}

void GameSessionFsm::OnWinningDialogExit(const Messages::EventMessage& eventMessage) {
    CloseGame(eventMessage);
}

void GameSessionFsm::OnLosingDialogExit(const Messages::EventMessage& eventMessage) {
    CloseGame(eventMessage);
}

void GameSessionFsm::CloseGame(const Messages::EventMessage& eventMessage) {
    const auto payload =
        std::dynamic_pointer_cast<GameOverEntryExitCompletedEvent>(eventMessage.eventObject);
    // A payload of another class, or none, counts as not playing again and leads to the menu.
    const bool playAgain = payload != nullptr && payload->playAgain;
    // The ending was counted when it was reached; leaving now only drops the session, which
    // disposes it and this machine: nothing here may touch either afterwards.
    if (IDayTurnView* view = gameSession.dayTurnView) {
        if (playAgain) {
            view->PlayAgain();
        } else {
            view->LeaveForMenu();
        }
    }
}

}  // namespace tarnwick
