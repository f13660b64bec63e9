#pragma once

// Everything the rules ask of the presentation while a game is played: the day-turn machine and
// the phases show the advisors, the suggestion and its outcome, the next-day summary and the
// game-over dialog, turn the sky, refresh the HUD and the chart, save the profile and leave for
// the menu, all through this port and nothing else. A session is handed its view by whoever
// plays it (the main scene, the simulator); a session without one (the rules alone) shows and
// saves nothing.
//
// The view answers the rules the way the screens do: it announces the end of each step with the
// completion event the day-turn machine waits for (AllAdvisorsExitCompletedEvent,
// SuggestionEntryExitCompletedEvent, SuggestionResultEntryExitCompletedEvent,
// NextDayEntryExitCompletedEvent, GameOverEntryExitCompletedEvent, and in the tutorial
// TutorialDialogExitCompletedEvent), queued on the bus, never by calling back into the rules.

#include "simulation/IAdvisorSpawnPolicy.h"

#include <cstdint>
#include <memory>

namespace tarnwick {

class GameSession;
struct NightlyIncrementSet;
class SuggestionOptionXmlModel;

class IDayTurnView {
public:
    virtual ~IDayTurnView() = default;

    // Today's advisors from the current phase's spawn policy, avoiding the one chosen the day
    // before, which the view remembers.
    virtual AdvisorList PickAdvisors() = 0;
    // Offers the advisors; the chosen one is announced with AllAdvisorsExitCompletedEvent.
    virtual void ShowAdvisors(const AdvisorList& advisors) = 0;
    // Shows the chosen advisor's suggestion (drawn with GameSession::PickNextAvailableSuggestion);
    // the picked option travels in SuggestionEntryExitCompletedEvent.
    virtual void ShowAdvisorSuggestion() = 0;
    // Shows what the option does; SuggestionResultEntryExitCompletedEvent once it has closed.
    virtual void ShowAdvisorSuggestionResult(
        const std::shared_ptr<const SuggestionOptionXmlModel>& option) = 0;
    // The summary of the night after `day` with the increments it applied, entering;
    // NextDayEntryExitCompletedEvent once the player has confirmed it.
    virtual void ShowNextDayEntry(const NightlyIncrementSet& increments, std::int32_t day) = 0;
    // The victory or defeat dialog, entering with its sound; GameOverEntryExitCompletedEvent
    // once it has closed.
    virtual void ShowGameOverEntry(bool hasPlayerWon, GameSession& gameSession) = 0;
    // Turns the sky to night or back to day; nothing waits for it.
    virtual void TurnSky(bool night) = 0;

    // The HUD's values from the running session, the day included.
    virtual void UpdateDayValues() = 0;
    // The HUD's values from the running session, all but the day.
    virtual void UpdateSuggestionOptions() = 0;
    // Redraws the chart up to the day after the current one, or up to the current one.
    virtual void RestartChartAnimation(bool drawPrediction) = 0;
    virtual void RestartCurrentDayChartAnimation(bool drawPrediction) = 0;
    // Whether the chart is still playing a redraw. The day moves on from a choice's outcome only
    // once it is over, so nothing covers the chart while it shows what the choice did.
    virtual bool IsChartRedrawing() const = 0;

    // The tutorial's HUD elements, each shown or hidden.
    virtual void ShowEvolutionChart(bool shown) = 0;
    virtual void ShowDayPanel(bool shown) = 0;
    virtual void ShowMoneyPanel(bool shown) = 0;
    virtual void ShowVaccineBar(bool shown) = 0;
    virtual void ShowPublicOpinionPanel(bool shown) = 0;
    virtual void HideAdvisorPortrait() = 0;
    // The advisor's presentation; when it closes, the advisor counts as chosen
    // (AllAdvisorsExitCompletedEvent).
    virtual void ShowAdvisorPresentation(const std::shared_ptr<const AdvisorXmlModel>& advisor) = 0;
    // The tip about the night; TutorialDialogExitCompletedEvent without an advisor once it closes.
    virtual void ShowNextDayTipDialog() = 0;

    // Saves the profile as it stands.
    virtual void SaveProfile() = 0;
    // The tutorial is over for good: the next new game starts without it, and the profile is
    // saved.
    virtual void SaveTutorialFinished() = 0;
    // The game has just been won or lost: the profile counts the ending, tries the high scores
    // after a victory, is saved, and then the ending is reported.
    virtual void SaveGameEnding(bool won) = 0;
    // The game is over or abandoned: it is dropped from the profile, the profile is saved and the
    // player goes back to the menu. The session and its machine are gone when this returns.
    virtual void LeaveForMenu() = 0;
    // Ends the game and starts a new one at once; a view that cannot leaves for the menu.
    virtual void PlayAgain() { LeaveForMenu(); }
};

}  // namespace tarnwick
