#pragma once

// The day-turn machine: day start with the win and loss tests, an optional phase change, the
// advisors, the chosen advisor's suggestion, the outcome of the picked option, applying it, the
// next-day confirmation, and the victory or defeat dialog. The phase-specific steps go to the
// session's current phase through its day-turn hooks. What the machine shows or saves goes
// through the session's view (IDayTurnView), and it waits for the view by listening on the bus
// for the completion events the view sends when each step is over.
//
// A session without a view (a test of the rules alone) skips every call to it, so the machine
// still moves through its states when the tests send the completion events themselves.

#include "foundation/EventMessage.h"
#include "foundation/FiniteStateMachine.h"

#include <memory>
#include <string>

namespace tarnwick {

class GameSession;
class SuggestionOptionXmlModel;

class GameSessionFsm : public FiniteStateMachine {
public:
    static const std::string DayStartState;
    static const std::string ChangeGamePhaseState;
    static const std::string AdvisorsState;
    static const std::string SuggestionState;
    static const std::string SuggestionResultState;
    static const std::string UpdateResultState;
    static const std::string NextDayConfirmationState;
    static const std::string WinningState;
    static const std::string LosingState;

    explicit GameSessionFsm(GameSession& session);
    ~GameSessionFsm() override;

    // The nine states with their callbacks.
    void Initialize() override;
    // Initialize(), then DayStartState at once.
    void StartFsm();
    // Drops the machine's bus handlers; no exit callback runs.
    void Dispose();

    GameSession& gameSession;
    // The option the player picked today; none until the suggestion screen has closed.
    std::shared_ptr<const SuggestionOptionXmlModel> selectedSuggestionOption;

    void DayStart_Enter();
    void DayStart_Update();
    void ChangeGamePhase_Enter();
    void ChangeGamePhase_Update();
    void ChangeGamePhase_Exit();
    void Advisors_Enter();
    void Advisors_Exit();
    void Suggestion_Enter();
    void Suggestion_Exit();
    void SuggestionResult_Enter();
    void SuggestionResult_Exit();
    void UpdateResult_Enter();
    void UpdateResult_Update();
    void NextDayConfirmation_Enter();
    void NextDayConfirmation_Exit();
    void Winning_Enter();
    void Winning_Exit();
    void Losing_Enter();
    void Losing_Exit();

    void OnAllAdvisorsExitCompletedEvent(const Messages::EventMessage& eventMessage);
    void OnSuggestionExitCompletedEvent(const Messages::EventMessage& eventMessage);
    void OnSuggestionResultExitCompleted(const Messages::EventMessage& eventMessage);
    void OnNextDayDialogExitCompleted(const Messages::EventMessage& eventMessage);
    void OnWinningDialogExit(const Messages::EventMessage& eventMessage);
    void OnLosingDialogExit(const Messages::EventMessage& eventMessage);

private:
    void Subscribe(const char* eventName,
                   void (GameSessionFsm::*handler)(const Messages::EventMessage&));
    void Unsubscribe(const char* eventName);
    // Records the ending, then enters `finalState`, which shows its dialog. The ending is
    // settled the moment it is reached, not when its dialog closes (IDayTurnView::SaveGameEnding).
    void EndGame(const std::string& finalState);
    // After the victory or defeat dialog: drop the session, save, leave for the menu, or for a
    // new game when the closed dialog asked for one.
    void CloseGame(const Messages::EventMessage& eventMessage);
    void CookSkyRecipe(bool night);
};

}  // namespace tarnwick
