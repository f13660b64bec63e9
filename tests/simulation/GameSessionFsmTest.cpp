// The day-turn machine on the rules alone (no view): the day-start tests in their order, the
// phase change on the same day, a resumed lost day, a whole day driven by the completion events
// a view sends, a payload of the wrong kind, and a disposed machine that hears nothing.

#include "SimulationFixture.h"
#include "foundation/EventMessageManager.h"
#include "foundation/EventObject.h"
#include "platform/log/LogCapture.h"
#include "simulation/AllAdvisorsExitCompletedEvent.h"
#include "simulation/GamePhaseData.h"
#include "simulation/GameSessionData.h"
#include "simulation/GameSessionFsm.h"
#include "simulation/IGamePhase.h"
#include "simulation/NextDayEntryExitCompletedEvent.h"
#include "simulation/SuggestionEntryExitCompletedEvent.h"
#include "simulation/SuggestionResultEntryExitCompletedEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tarnwick {
namespace {

class GameSessionFsmTest : public testing::SimulationTest {
protected:
    // Valid only while the session is live: Dispose leaves gameSessionFsm null.
    GameSessionFsm& Machine() { return *session().gameSessionFsm; }
    std::string State() { return Machine().GetCurrentState(); }

    // Queues the event and lets the bus deliver it, as the game manager's frame tick does.
    static void Deliver(std::shared_ptr<EventObject> payload) {
        // Broadcast only queues the payload; its handlers run inside Update. When Deliver returns,
        // the machine has already reacted, so a test can check the state on the next line.
        Messages::Broadcast(nullptr, std::move(payload));
        Messages::EventMessageManager::instance().Update();
    }
};

// Starting a game only enters the day start. The win, loss and phase tests wait for the first
// update, so a caller can still change the session's values in between, as the next test does.
TEST_F(GameSessionFsmTest, ANewGameEntersTheDayStartAtOnceAndTestsOnItsFirstUpdate) {
    StartGame();
    EXPECT_EQ(State(), GameSessionFsm::DayStartState);
    session().UpdateFsm();
    EXPECT_EQ(State(), GameSessionFsm::AdvisorsState);
}

// The first two rows meet a winning and a losing condition at once, which pins the order: with the
// vaccine at 100 and no money, the win is found first and the loss is not reached. The other rows
// go one step to either side of a limit.
TEST_F(GameSessionFsmTest, DayStartTestsWinThenLossThenPhaseThenAdvisors) {
    struct Case {
        const char* name;
        std::int32_t vaccine;
        std::int32_t money;
        std::int32_t publicOpinion;
        std::int32_t patientsOverCapacity;
        const std::string& expected;
    };
    const Case cases[] = {
        {"vaccine done with no money left", 100, 0, 50, 0, GameSessionFsm::WinningState},
        {"vaccine done with patients over capacity", 100, 300, 50, 1, GameSessionFsm::WinningState},
        {"patients equal to capacity", 50, 300, 50, 0, GameSessionFsm::AdvisorsState},
        {"one patient over capacity", 50, 300, 50, 1, GameSessionFsm::LosingState},
        {"money gone", 50, 0, 50, 0, GameSessionFsm::LosingState},
        {"one coin left", 50, 1, 50, 0, GameSessionFsm::AdvisorsState},
        {"no public opinion left", 50, 300, 0, 0, GameSessionFsm::LosingState},
    };
    for (const Case& dayStart : cases) {
        SCOPED_TRACE(dayStart.name);
        GameSession& game = StartGame();
        game.vaccineDevelopment = dayStart.vaccine;
        game.money = dayStart.money;
        game.publicOpinion = dayStart.publicOpinion;
        // The history is indexed from day 1, so day 1 sits in entry 0. With the new game's
        // capacity of 1000, one patient over makes 1001.
        game.patients[static_cast<std::size_t>(game.day - 1)] =
            game.capacity + dayStart.patientsOverCapacity;
        game.UpdateFsm();
        EXPECT_EQ(State(), dayStart.expected);
        // Each row starts a new game, so the old machine is taken off the event bus before the
        // next one comes.
        game.Dispose();
    }
}

TEST_F(GameSessionFsmTest, AFinishedPhaseHandsOverOnTheSameDayBeforeTheAdvisors) {
    // Phase 5 is over on the day it starts, because zero days have already passed. Phase 6 has no
    // end conditions, so the chain stops there instead of changing phase again on the next update.
    LoadContent(R"(<content>
      <gamePhase id="5" name="Short" nextPhaseId="6">
        <endConditions><gamePhaseDurationCondition days="0"/></endConditions>
      </gamePhase>
      <gamePhase id="6" name="Next" nextPhaseId="6"/>
    </content>)");
    GameSession& game = StartGame(5);
    const std::int32_t day = game.day;
    engine::LogCapture log;

    // One update both finds phase 5 finished and starts phase 6, which takes today as its start
    // day.
    game.UpdateFsm();
    EXPECT_EQ(State(), GameSessionFsm::ChangeGamePhaseState);
    EXPECT_EQ(game.GetGamePhase().GetPhaseId(), 6);
    EXPECT_EQ(game.GetGamePhase().GetStartDay(), day);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "GameSession = Starting Game Phase:Next"));

    // The second update goes on to the advisors without moving the calendar, so a phase change
    // does not cost the player a day.
    game.UpdateFsm();
    EXPECT_EQ(State(), GameSessionFsm::AdvisorsState);
    EXPECT_EQ(game.day, day);
}

// Money and public opinion are well above zero, which leaves the ward as the only cause of defeat:
// day 4 is entry 3, and it holds 101 patients against a capacity of 100.
TEST_F(GameSessionFsmTest, AResumedLostDayShowsTheDefeatOnItsFirstUpdate) {
    GameSessionData data;
    data.maxDays = 110;
    data.day = 4;
    data.capacity = 100;
    data.money = 200;
    data.publicOpinion = 40;
    data.patients.assign(110, 0);
    data.patients[3] = 101;
    data.gamePhaseId = 1;
    // The phase record is required: reading a session without one throws std::invalid_argument.
    data.gamePhaseData.emplace();
    data.gamePhaseData->gamePhaseId = 1;
    data.gamePhaseData->startDay = 1;
    player.gameSession = std::make_unique<GameSession>();
    session().ReadSaveData(data);

    // A resumed game enters at the day start like a new one, so a loss already present in the
    // record is found by the ordinary tests on the next update.
    session().Resume();
    EXPECT_EQ(State(), GameSessionFsm::DayStartState);
    session().UpdateFsm();
    EXPECT_EQ(State(), GameSessionFsm::LosingState);
}

TEST_F(GameSessionFsmTest, TheViewsCompletionEventsCarryADayToTheNext) {
    LoadContent(R"(<content>
      <suggestion id="4001" advisorId="2001" title="T" description="D">
        <suggestionOptions>
          <suggestionOption text="A" money="-50"/>
          <suggestionOption text="B" money="30" publicOpinion="-5"/>
        </suggestionOptions>
      </suggestion>
    </content>)");
    GameSession& game = StartGame();
    const std::int32_t day = game.day;
    const std::int32_t money = game.money;
    const std::int32_t opinion = game.publicOpinion;
    // Option B changes two values in opposite directions, so a missed or swapped modifier would
    // show.
    const auto optionB = Find<SuggestionXmlModel>(4001)->suggestionOptionsList.at(1);
    game.UpdateFsm();
    ASSERT_EQ(State(), GameSessionFsm::AdvisorsState);

    // The event comes two states too early. It is dropped, not kept for later: the result state
    // further down still waits until the event is sent again.
    Deliver(SuggestionResultEntryExitCompletedEvent::CreateInstance());
    EXPECT_EQ(State(), GameSessionFsm::AdvisorsState) << "an event nobody waits for is dropped";

    Deliver(AllAdvisorsExitCompletedEvent::CreateInstance());
    EXPECT_EQ(State(), GameSessionFsm::SuggestionState);
    // The payload carries the picked option, and the machine holds on to it until the outcome has
    // been shown.
    Deliver(SuggestionEntryExitCompletedEvent::CreateInstance(optionB));
    EXPECT_EQ(State(), GameSessionFsm::SuggestionResultState);
    EXPECT_EQ(Machine().selectedSuggestionOption, optionB);
    EXPECT_EQ(game.money, money) << "the option is applied once its outcome has been shown";

    Deliver(SuggestionResultEntryExitCompletedEvent::CreateInstance());
    EXPECT_EQ(State(), GameSessionFsm::UpdateResultState);
    EXPECT_EQ(game.money, money + 30);
    EXPECT_EQ(game.publicOpinion, opinion - 5);

    // This step has no event to wait for; a plain update takes it on to the confirmation.
    game.UpdateFsm();
    EXPECT_EQ(State(), GameSessionFsm::NextDayConfirmationState);
    EXPECT_EQ(game.day, day);
    // The day moves on only with this event, so until the confirmation has left the screen the
    // session still shows the old day.
    Deliver(NextDayEntryExitCompletedEvent::CreateInstance());
    EXPECT_EQ(State(), GameSessionFsm::DayStartState);
    EXPECT_EQ(game.day, day + 1);
}

TEST_F(GameSessionFsmTest, ASuggestionEventOfTheWrongKindIsAnErrorAndChangesNothing) {
    GameSession& game = StartGame();
    game.UpdateFsm();
    Deliver(AllAdvisorsExitCompletedEvent::CreateInstance());
    engine::LogCapture log;

    // A plain EventObject under the right name: the bus finds handlers by name and so delivers it,
    // but it has no option to give. The handler has to notice the wrong type, log an error and
    // stay in its state.
    auto impostor = std::make_shared<EventObject>(SuggestionEntryExitCompletedEvent::EVENT_NAME);
    Deliver(impostor);

    EXPECT_EQ(State(), GameSessionFsm::SuggestionState);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnSuggestionExitCompletedEvent"));
}

TEST_F(GameSessionFsmTest, ADisposedSessionsMachineHearsNoMoreEvents) {
    GameSession& game = StartGame();
    // Brings the machine to the advisors state, where it listens for the event sent below;
    // disposing from an idle state would prove less.
    game.UpdateFsm();
    game.Dispose();
    EXPECT_EQ(game.gameSessionFsm, nullptr);

    Deliver(AllAdvisorsExitCompletedEvent::CreateInstance());
    // Checks the subscription itself. A handler left on the bus would be called on a machine that
    // no longer exists.
    EXPECT_FALSE(Messages::EventMessageManager::instance().HasHandlers(
        AllAdvisorsExitCompletedEvent::EVENT_NAME));
}

}  // namespace
}  // namespace tarnwick
