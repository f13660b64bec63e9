#pragma once

// The tutorial phase of a first game. On day 0 the five advisors are presented one a turn by
// the tutorial menu, each revealing the HUD element it speaks for; each advisor's suggestion is
// played as on any day, but the day starts again after each outcome until the last advisor has
// been heard. Then a tip explains the night before the next-day summary comes in. The phase
// ends by its record's end conditions; ending it switches the tutorial off for good, while
// quitting the game during it leaves the tutorial on for the next game.
//
// The music, the record, the end conditions and the save record are the ordinary phase's. The
// presentations, the tip and the next-day summary need the session's view: without one those
// steps fail with std::logic_error, while hiding and showing the HUD elements is skipped.

#include "content/TarnwickGameConstants.h"
#include "simulation/GamePhase.h"
#include "simulation/IAdvisorSpawnPolicy.h"

#include <cstdint>
#include <memory>

namespace tarnwick {
namespace Messages {
class EventMessage;
}

class AdvisorXmlModel;

class TutorialGamePhase : public GamePhase {
public:
    // After this advisor's outcome the day advances.
    static constexpr std::int32_t LAST_ADVISOR_ID = TarnwickGameConstants::ADVISOR_IDS.back();

    ~TutorialGamePhase() override;

    // Also hides the HUD elements the advisors will reveal.
    void Start(GameSession& gameSession, std::int32_t gamePhaseId, std::int32_t startDay) override;
    // The presentations start again with the first advisor.
    void Resume(GameSession& gameSession) override;
    // Shows the whole HUD again, takes the portrait off and stops the music.
    void Stop() override;
    void Dispose() override;

    void RegisterEventSubscribers();
    void UnregisterEventSubscribers();
    // Shows or hides the chart, day, money, vaccine and public opinion; nothing without a view.
    void ShowHudElements(bool shown);

    // Refreshes the HUD; no save.
    void DayStart_Enter() override;
    // Switches the tutorial off and saves, then hands over to the next phase.
    void ChangeGamePhase_Enter() override;
    // The next advisor's presentation instead of the cards; no save. std::logic_error when
    // the order has no advisor left.
    void Advisor_Enter() override;
    // Only the last advisor's outcome restarts the chart.
    void UpdateResult_Enter() override;
    // The same day again for the next advisor; the next-day step after the last one.
    void UpdateResult_Update(GameSessionFsm& gameSessionFsm) override;
    // The night's values, then the tip; the summary waits until the tip closes.
    void NextDayConfirmation_Enter() override;

    // A closed tip brings the day panel and the next-day summary in; a presentation is left to
    // the tutorial menu.
    void OnTutorialDialogExitCompleted(const Messages::EventMessage& eventMessage);

    // The advisor of the current turn; none after a day start.
    std::shared_ptr<const AdvisorXmlModel> currentAdvisor;

protected:
    void CreateAdvisorSpawnPolicy() override;

private:
    bool IsLastAdvisor() const;
    AdvisorList PickAdvisor();
    // The session's view; std::logic_error without one.
    IDayTurnView& RequiredView() const;
};

}  // namespace tarnwick
