// What the rules ask of the view they are played on, in order: an ordinary day step by step, a
// resumed day that refreshes and saves before its phase is resumed, an ending saved before its
// dialog and left for the menu once the dialog closes, and the tutorial's hand-over, which turns
// the tutorial off and saves before the whole HUD comes back.

#include "SimulationFixture.h"
#include "foundation/EventMessageManager.h"
#include "simulation/AllAdvisorsExitCompletedEvent.h"
#include "simulation/GameOverEntryExitCompletedEvent.h"
#include "simulation/GameSessionFsm.h"
#include "simulation/IDayTurnView.h"
#include "simulation/IGamePhase.h"
#include "simulation/NextDayEntryExitCompletedEvent.h"
#include "simulation/SuggestionEntryExitCompletedEvent.h"
#include "simulation/SuggestionResultEntryExitCompletedEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using Calls = std::vector<std::string>;

// Plays real game sessions against a view that writes down the calls it gets as text, so that
// their order can be compared with a list. UpdateFsm moves the day's state machine on, and a
// delivered exit event stands for the end of something the view was showing. Take empties the
// record, so each comparison covers only the calls made since the last one. The view reaches the
// session through the fixture's own pointer, which has to follow every new session the tests start
// on it.
std::string Flag(const char* name, bool value) {
    return std::string(name) + (value ? "(true)" : "(false)");
}

// Writes down every call the rules make; the advisors come from the phase's policy, as the
// advisors screen picks them.
class RecordingView : public IDayTurnView {
public:
    // Takes a reference to the pointer, not the pointer's value, because the view is built once,
    // while the pointer is still null, and the tests start their sessions later.
    explicit RecordingView(GameSession*& session) : session_(session) {}

    // The one recorded call that must also give the rules a real answer. The session pointer has
    // to be set by then, as it is used without a check.
    AdvisorList PickAdvisors() override {
        calls.emplace_back("PickAdvisors");
        return session_->GetGamePhase().GetAdvisorSpawnPolicy().GetAdvisors();
    }
    // Keeps only the number of cards, so a pick of three reads ShowAdvisors(3) whoever the
    // advisors are.
    void ShowAdvisors(const AdvisorList& advisors) override {
        calls.push_back("ShowAdvisors(" + std::to_string(advisors.size()) + ")");
    }
    void ShowAdvisorSuggestion() override { calls.emplace_back("ShowAdvisorSuggestion"); }
    // Records whether an option came with the call, not which one.
    void ShowAdvisorSuggestionResult(
        const std::shared_ptr<const SuggestionOptionXmlModel>& option) override {
        calls.push_back(Flag("ShowAdvisorSuggestionResult", option != nullptr));
    }
    // The increments are left out of the record; the day is the one that is ending, so the first
    // summary reads ShowNextDayEntry(1).
    void ShowNextDayEntry(const NightlyIncrementSet& /*increments*/, std::int32_t day) override {
        calls.push_back("ShowNextDayEntry(" + std::to_string(day) + ")");
    }
    void ShowGameOverEntry(bool hasPlayerWon, GameSession& /*gameSession*/) override {
        calls.push_back(Flag("ShowGameOverEntry", hasPlayerWon));
    }
    void TurnSky(bool night) override { calls.push_back(Flag("TurnSky", night)); }
    void UpdateDayValues() override { calls.emplace_back("UpdateDayValues"); }
    void UpdateSuggestionOptions() override { calls.emplace_back("UpdateSuggestionOptions"); }
    void RestartChartAnimation(bool drawPrediction) override {
        calls.push_back(Flag("RestartChartAnimation", drawPrediction));
    }
    void RestartCurrentDayChartAnimation(bool drawPrediction) override {
        calls.push_back(Flag("RestartCurrentDayChartAnimation", drawPrediction));
    }
    // Answers with what the test has set and leaves no entry. The rules ask this while they wait,
    // and an entry for each question would spoil the empty list expected during a redraw.
    bool IsChartRedrawing() const override { return chartRedrawing; }
    void ShowEvolutionChart(bool shown) override {
        calls.push_back(Flag("ShowEvolutionChart", shown));
    }
    void ShowDayPanel(bool shown) override { calls.push_back(Flag("ShowDayPanel", shown)); }
    void ShowMoneyPanel(bool shown) override { calls.push_back(Flag("ShowMoneyPanel", shown)); }
    void ShowVaccineBar(bool shown) override { calls.push_back(Flag("ShowVaccineBar", shown)); }
    void ShowPublicOpinionPanel(bool shown) override {
        calls.push_back(Flag("ShowPublicOpinionPanel", shown));
    }
    void HideAdvisorPortrait() override { calls.emplace_back("HideAdvisorPortrait"); }
    // Reads the id straight from the advisor, so the rules must pass one that is not null.
    void ShowAdvisorPresentation(const std::shared_ptr<const AdvisorXmlModel>& advisor) override {
        calls.push_back("ShowAdvisorPresentation(" + std::to_string(advisor->id) + ")");
    }
    void ShowNextDayTipDialog() override { calls.emplace_back("ShowNextDayTipDialog"); }
    void SaveProfile() override { calls.emplace_back("SaveProfile"); }
    void SaveTutorialFinished() override { calls.emplace_back("SaveTutorialFinished"); }
    void SaveGameEnding(bool won) override { calls.push_back(Flag("SaveGameEnding", won)); }
    void LeaveForMenu() override { calls.emplace_back("LeaveForMenu"); }

    Calls calls;
    bool chartRedrawing = false;

private:
    GameSession*& session_;
};

// Adds the recording view to the shared simulation fixture, whose player owns the session being
// played.
class DayTurnViewTest : public testing::SimulationTest {
protected:
    // A new game in `phaseId` played on the recording view.
    GameSession& StartOnView(std::int32_t phaseId = GameSession::INITIAL_PHASE_ID) {
        // Destroys the session that was there before, so a reference returned by an earlier
        // StartOnView must not be used after this.
        player.gameSession = std::make_unique<GameSession>();
        current = player.gameSession.get();
        // Attached before the session starts, because starting already makes calls: an ordinary
        // first day refreshes its values and saves the profile.
        current->dayTurnView = &view;
        current->Initialize(player.playerSettings.showTutorial);
        current->Start(phaseId);
        return *current;
    }

    // The calls made since the last time they were taken.
    Calls Take() {
        Calls taken = std::move(view.calls);
        // A moved-from vector may hold anything, so it is cleared before new calls are added.
        view.calls.clear();
        return taken;
    }

    // Updates the manager right after the broadcast, so the rules have reacted by the time this
    // returns and the caller can compare the calls at once.
    static void Deliver(std::shared_ptr<EventObject> payload) {
        Messages::Broadcast(nullptr, std::move(payload));
        Messages::EventMessageManager::instance().Update();
    }

    // Does not own the session. The view reads this pointer whenever advisors are picked, so a
    // test that replaces the session must set it again.
    GameSession* current = nullptr;
    RecordingView view{current};
};

TEST_F(DayTurnViewTest, AnOrdinaryDayAsksTheViewForEachStepInOrder) {
    LoadContent(R"(<content>
      <suggestion id="4001" advisorId="2001"><suggestionOptions>
        <suggestionOption text="A" money="-50"/><suggestionOption text="B"/>
      </suggestionOptions></suggestion>
    </content>)");
    GameSession& game = StartOnView();
    EXPECT_EQ(Take(), (Calls{"UpdateDayValues", "SaveProfile"})) << "the first day start";

    game.UpdateFsm();
    EXPECT_EQ(Take(), (Calls{"PickAdvisors", "SaveProfile", "ShowAdvisors(3)"}))
        << "the pick is saved before the cards come in";
    EXPECT_EQ(game.advisors.size(), 3U);

    Deliver(AllAdvisorsExitCompletedEvent::CreateInstance());
    EXPECT_EQ(Take(), (Calls{"ShowAdvisorSuggestion"}));
    // The event carries the chosen option, here A, which costs 50. That it arrives is what makes
    // the next call read true.
    Deliver(SuggestionEntryExitCompletedEvent::CreateInstance(
        Find<SuggestionXmlModel>(4001)->suggestionOptionsList.at(0)));
    EXPECT_EQ(Take(), (Calls{"ShowAdvisorSuggestionResult(true)"}));
    Deliver(SuggestionResultEntryExitCompletedEvent::CreateInstance());
    EXPECT_EQ(Take(), (Calls{"UpdateSuggestionOptions", "RestartCurrentDayChartAnimation(true)",
                             "UpdateDayValues"}));

    view.chartRedrawing = true;
    // Updates twice, to show that the state holds for as long as the chart is redrawing and is not
    // merely one update late.
    game.UpdateFsm();
    game.UpdateFsm();
    EXPECT_EQ(Take(), Calls{}) << "the night and the summary wait for the chart's redraw";
    EXPECT_TRUE(game.gameSessionFsm->IsInState(GameSessionFsm::UpdateResultState));
    view.chartRedrawing = false;
    game.UpdateFsm();
    EXPECT_EQ(Take(), (Calls{"TurnSky(true)", "ShowNextDayEntry(1)"}));
    Deliver(NextDayEntryExitCompletedEvent::CreateInstance());
    EXPECT_EQ(Take(), (Calls{"TurnSky(false)", "RestartChartAnimation(true)", "UpdateDayValues",
                             "SaveProfile"}))
        << "the chart restarts before the day advances, and the new day is saved";
    // The summary was shown for day 1; only closing it moves the game to day 2.
    EXPECT_EQ(game.day, 2);
}

TEST_F(DayTurnViewTest, AResumedDayRefreshesAndSavesOnTheViewBeforeItsPhaseIsResumed) {
    // The save data is an object of its own, so it outlives the session that wrote it, which is
    // replaced below.
    const std::unique_ptr<GameData> saved = StartOnView().WriteSaveData();
    // Drops the calls made by starting the first session, which would otherwise be counted with
    // those of the resumed one.
    Take();
    player.gameSession = std::make_unique<GameSession>();
    current = player.gameSession.get();
    current->ReadSaveData(*saved);
    // Attached after the data is read and before Resume, which makes the calls under test.
    current->dayTurnView = &view;

    current->Resume();
    EXPECT_EQ(Take(), (Calls{"UpdateDayValues", "SaveProfile"}));
}

TEST_F(DayTurnViewTest, AnEndingIsSavedBeforeItsDialogAndTheClosedDialogLeavesForTheMenu) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "victory" : "defeat");
        GameSession& game = StartOnView();
        if (won) {
            // Each pass meets just one ending: a finished vaccine wins, and money at 0 loses.
            game.vaccineDevelopment = GameSession::VACCINE_PROGRESS_END_DEVELOPMENT;
        } else {
            game.money = 0;
        }
        Take();
        // A single update has to lead straight to the ending; an ordinary day would pick its
        // advisors here.
        game.UpdateFsm();
        EXPECT_EQ(Take(), (Calls{Flag("SaveGameEnding", won), Flag("ShowGameOverEntry", won)}));
        Deliver(GameOverEntryExitCompletedEvent::CreateInstance());
        EXPECT_EQ(Take(), (Calls{"LeaveForMenu"}));
        game.Dispose();
    }
}

TEST_F(DayTurnViewTest, TheTutorialHidesTheHudPresentsItsAdvisorAndSavesItsEndBeforeTheHudReturns) {
    // Set before the session is started, because StartOnView hands this setting to Initialize.
    player.playerSettings.showTutorial = true;
    GameSession& game = StartOnView(GameSession::TUTORIAL_GAME_PHASE_ID);
    EXPECT_EQ(Take(),
              (Calls{"ShowEvolutionChart(false)", "ShowDayPanel(false)", "ShowMoneyPanel(false)",
                     "ShowVaccineBar(false)", "ShowPublicOpinionPanel(false)", "UpdateDayValues"}))
        << "no save at the tutorial's day start";

    game.UpdateFsm();
    EXPECT_EQ(Take(), (Calls{"PickAdvisors", "ShowAdvisorPresentation(2001)"}));

    // Enters the phase change directly instead of playing the tutorial through. The save has to
    // come first in the list, ahead of every panel that returns.
    game.GetGamePhase().ChangeGamePhase_Enter();
    EXPECT_EQ(Take(), (Calls{"SaveTutorialFinished", "ShowEvolutionChart(true)",
                             "ShowDayPanel(true)", "ShowMoneyPanel(true)", "ShowVaccineBar(true)",
                             "ShowPublicOpinionPanel(true)", "HideAdvisorPortrait"}));
    // The phase is fetched again because the call above has replaced it.
    EXPECT_EQ(game.GetGamePhase().GetPhaseId(), GameSession::INITIAL_PHASE_ID);
    game.Dispose();

    // This session gets no view, which is what makes entering the advisors step throw. It also
    // replaces the one that `game` refers to, so `game` must not be used from here on.
    player.gameSession = std::make_unique<GameSession>();
    player.gameSession->Initialize(true);
    player.gameSession->StartGamePhase(GameSession::TUTORIAL_GAME_PHASE_ID);
    EXPECT_THROW(player.gameSession->GetGamePhase().Advisor_Enter(), std::logic_error)
        << "the tutorial is not played on the rules alone";
}

}  // namespace
}  // namespace tarnwick
