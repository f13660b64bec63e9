// The game's analytics events: accepted and unknown names and parameters with their error lines,
// the installation's "PlayerId" on every event, parameter keys by object, and the local player's
// events at the start and each end of a game, read back from the service's outbox.

#include "platform/analytics/Analytics.h"
#include "platform/log/LogCapture.h"
#include "services/TarnwickAnalyticsEvent.h"
#include "services/TarnwickAnalyticsEventName.h"
#include "services/TarnwickAnalyticsEventParameter.h"
#include "simulation/SimulationFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using engine::LogLevel;
using Parameters = std::vector<std::pair<std::string, std::string>>;

// One line of the outbox in the form the tests compare. The parameters are a vector of pairs and
// not a map, so an EXPECT_EQ on them checks their order as well as their values.
struct SentEvent {
    std::string name;
    Parameters parameters;
};

// A running analytics service in a folder of its own, no endpoint, and the events it wrote.
class AnalyticsService {
public:
    // The random suffix keeps two runs on one machine from reading each other's outbox.
    AnalyticsService()
        : folder_(std::filesystem::temp_directory_path() /
                  ("tarnwick-game-analytics-" + std::to_string(std::random_device{}()))) {
        engine::AnalyticsOptions options;
        options.folder = folder_;
        // The tests read the outbox straight after a Send, so the writing must not be left to a
        // worker thread.
        options.useWorker = false;
        service_ = std::make_unique<engine::Analytics>(options);
    }
    ~AnalyticsService() {
        // Members are destroyed after this body, so without the reset the service would outlive
        // the folder that is removed on the next line.
        service_.reset();
        std::filesystem::remove_all(folder_);
    }

    const std::string& userId() const { return service_->UserId(); }

    // Reads the whole outbox again on every call, so the result covers all events since the
    // service was made, not those since the last call. An outbox file that does not exist yet
    // gives an empty list, because the first getline fails.
    std::vector<SentEvent> Sent() const {
        std::vector<SentEvent> sent;
        std::ifstream in(service_->outboxPath());
        for (std::string text; std::getline(in, text);) {
            // ordered_json keeps the keys as they stand in the file. The plain json type would
            // sort them, putting "GameCurrentDay" before "PlayerId", and the order checks would
            // fail.
            const auto line = nlohmann::ordered_json::parse(text);
            SentEvent event{line.at("event").get<std::string>(), {}};
            for (const auto& [key, value] : line.at("parameters").items()) {
                // The get throws on a value that is not a JSON string, so a count has to be
                // written as "7" and not as 7.
                event.parameters.emplace_back(key, value.get<std::string>());
            }
            sent.push_back(std::move(event));
        }
        return sent;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Analytics> service_;
};

// Makes a new object on each call. Events tell their parameters apart by object, so two calls with
// one name give two separate keys; to replace a value, keep the pointer and pass it again.
std::shared_ptr<TarnwickAnalyticsEventParameter> Parameter(const char* name) {
    return std::make_shared<TarnwickAnalyticsEventParameter>(name);
}

TEST(TarnwickAnalyticsTest, OnlyTheExactNamesAreAcceptedAndOthersAreLoggedAsNotDefined) {
    for (const char* name : {"StartNewGame", "QuitGame", "WinGame", "LoseGamePatients",
                             "LoseGameMoney", "LoseGamePubOp"}) {
        // The capture lives for one name, so a line logged for an earlier name cannot decide the
        // check of a later one.
        engine::LogCapture log;
        EXPECT_EQ(TarnwickAnalyticsEventName(name).EventName, name);
        EXPECT_TRUE(log.Entries().empty()) << name;
    }
    // Events and parameters have separate lists of names: "PlayerId" is accepted here and refused
    // as an event name below, while "StartNewGame" is the other way round.
    for (const char* name : {"TotGamesPlayed", "GameCurrentDay", "PlayerId"}) {
        engine::LogCapture log;
        EXPECT_EQ(TarnwickAnalyticsEventParameter(name).EventParameter, name);
        EXPECT_TRUE(log.Entries().empty()) << name;
    }
    // Near misses: wrong case, a trailing space, a shortened name, and "Undefined" itself, which
    // ends up with the same text as an accepted name would but still logs the error. The loop
    // variable is a std::string because a literal cannot be joined to a const char* with +.
    for (const std::string name :
         {"startNewGame", "WINGAME", "QuitGame ", "", "Undefined", "PlayerId", "LoseGame"}) {
        engine::LogCapture log;
        EXPECT_EQ(TarnwickAnalyticsEventName(name).EventName, "Undefined") << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "TarnwickAnalyticsEventName - event name:" +
                                                      name + " is not defined!"))
            << name;
    }
    for (const std::string name : {"playerId", "TOTGAMESPLAYED", "Day", "", "StartNewGame"}) {
        engine::LogCapture log;
        EXPECT_EQ(TarnwickAnalyticsEventParameter(name).EventParameter, "Undefined") << name;
        EXPECT_TRUE(log.Contains(
            LogLevel::Error,
            "TarnwickAnalyticsEventParameter - event parameter:" + name + " is not defined!"))
            << name;
    }

    TarnwickAnalyticsEventName renamed("WinGame");
    engine::LogCapture log;
    // SetEvent checks the name as the constructor does, and a refused name does not leave the
    // earlier "WinGame" in place.
    renamed.SetEvent("Nope");
    EXPECT_EQ(renamed.EventName, "Undefined");
    EXPECT_EQ(log.Count(LogLevel::Error, "event name:Nope is not defined!"), 1);
}

TEST(TarnwickAnalyticsTest, EveryEventCarriesThePlayerIdAndItsParametersInOrder) {
    AnalyticsService service;
    TarnwickAnalyticsEvent bare(std::make_shared<TarnwickAnalyticsEventName>("WinGame"));
    bare.Send();

    TarnwickAnalyticsEvent full(std::make_shared<TarnwickAnalyticsEventName>("QuitGame"));
    // Kept in a variable because the third AddParam must pass this very object; a second
    // Parameter("GameCurrentDay") would be a new key and make the conversion throw.
    const auto day = Parameter("GameCurrentDay");
    full.AddParam(day, "1");
    full.AddParam(Parameter("TotGamesPlayed"), "7");
    full.AddParam(day, "12");
    // The day goes in as "1", the total as "7", then the day becomes "12" and stays ahead of the
    // total.
    EXPECT_EQ(full.ConvertParams(), (Parameters{{"PlayerId", service.userId()},
                                                {"GameCurrentDay", "12"},
                                                {"TotGamesPlayed", "7"}}))
        << "a second add of the same key object replaces its value in place";
    full.Send();

    const auto sent = service.Sent();
    ASSERT_EQ(sent.size(), 2u) << "each Send flushes to the outbox";
    EXPECT_EQ(sent[0].name, "WinGame");
    EXPECT_EQ(sent[0].parameters, (Parameters{{"PlayerId", service.userId()}}));
    EXPECT_EQ(sent[1].name, "QuitGame");
    EXPECT_EQ(sent[1].parameters, full.ConvertParams());
}

TEST(TarnwickAnalyticsTest, UnknownNamesAreSentAsUndefinedUntilTwoParametersCollide) {
    AnalyticsService service;
    engine::LogCapture log;
    // The lower-case w makes the name unknown, yet the event is still sent, under the name
    // "Undefined".
    TarnwickAnalyticsEvent unknown(std::make_shared<TarnwickAnalyticsEventName>("winGame"));
    unknown.AddParam(Parameter("Score"), "3");
    unknown.Send();
    auto sent = service.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "Undefined");
    // One unknown parameter goes through, since no other key reads "Undefined" too.
    EXPECT_EQ(sent[0].parameters, (Parameters{{"PlayerId", service.userId()}, {"Undefined", "3"}}));

    // Each list adds one parameter object per name after the constructor's "PlayerId".
    for (const std::vector<const char*>& names : std::vector<std::vector<const char*>>{
             {"Score", "Level"}, {"TotGamesPlayed", "TotGamesPlayed"}, {"PlayerId"}}) {
        SCOPED_TRACE(names.front());
        TarnwickAnalyticsEvent colliding(std::make_shared<TarnwickAnalyticsEventName>("WinGame"));
        for (const char* name : names) {
            // Three ways to the same clash: "Score" and "Level" both turn into "Undefined",
            // "TotGamesPlayed" comes from two objects, and "PlayerId" meets the one the
            // constructor added.
            colliding.AddParam(Parameter(name), "1");
        }
        EXPECT_THROW(colliding.ConvertParams(), std::invalid_argument);
        // Removes the errors logged for this list's unknown names and for the list before, so the
        // line checked below must come from this Send.
        log.Clear();
        // ConvertParams throws to its caller, whereas Send turns the same clash into a logged
        // error and returns.
        colliding.Send();
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "AnalyticsEvent - the event WinGame is not sent"));
        // The one event counted is the "Undefined" one sent before the loop.
        EXPECT_EQ(service.Sent().size(), 1u) << "nothing more is sent";
    }
}

TEST(TarnwickAnalyticsTest, WithoutAServiceEventsGoNowhere) {
    // A precondition: a service still running from another test would take the event and supply an
    // id.
    ASSERT_EQ(engine::Analytics::Current(), nullptr);
    TarnwickAnalyticsEvent event(std::make_shared<TarnwickAnalyticsEventName>("StartNewGame"));
    // The "PlayerId" key is there even without a service, with an empty value.
    EXPECT_EQ(event.ConvertParams(), (Parameters{{"PlayerId", ""}}));
    // Nothing can be read back here; the test passes if Send returns without throwing.
    event.Send();
}

class LocalPlayerAnalyticsTest : public testing::SimulationTest {
protected:
    // A member, so it is running before a test body starts a game and is made anew for each test.
    AnalyticsService service;

    // Puts the id in front of the expected parameters, where the event's constructor places it.
    Parameters WithId(Parameters rest) const {
        rest.insert(rest.begin(), {"PlayerId", service.userId()});
        return rest;
    }
};

// As the day-turn machine ends a game: the ending recorded, its events sent, and the session
// dropped when the dialog closes, which reports nothing more.
TEST_F(LocalPlayerAnalyticsTest, AGameLostForPublicOpinionSendsStartLossAndQuitInOrder) {
    // Starting the game raises this to 5, the number all three events report.
    player.statistics.totGamesPlayed = 4;
    player.StartNewGameSession(nullptr);
    session().day = 9;
    session().publicOpinion = 0;
    // The session has to survive until its events are sent, because they report its day;
    // QuitGameSession drops it only afterwards.
    player.EndGameSession();
    player.SendGameEndAnalyticsEvents();
    player.QuitGameSession();
    // From here on there is no game, and neither a second quit nor the end test may send anything.
    player.QuitGameSession();
    player.TrySendingGameOverAnalyticsEvent();

    const auto sent = service.Sent();
    ASSERT_EQ(sent.size(), 3u) << "dropping the ended game, or without a game quitting or the "
                                  "end test, sent something";
    EXPECT_EQ(sent[0].name, "StartNewGame");
    EXPECT_EQ(sent[0].parameters, WithId({{"TotGamesPlayed", "5"}}))
        << "the count includes the game being started";
    EXPECT_EQ(sent[1].name, "LoseGamePubOp");
    EXPECT_EQ(sent[1].parameters, WithId({{"TotGamesPlayed", "5"}, {"GameCurrentDay", "9"}}));
    EXPECT_EQ(sent[2].name, "QuitGame");
    EXPECT_EQ(sent[2].parameters, WithId({{"TotGamesPlayed", "5"}, {"GameCurrentDay", "9"}}));
}

// The values a day starts with and the event they should lead to. The table sets each limit from
// both sides where it matters: 99 vaccine development plays on and 100 wins, and a money of 1 is
// enough not to lose by money.
struct EndingCase {
    const char* what;
    std::int32_t capacity;
    std::int32_t money;
    std::int32_t publicOpinion;
    std::int32_t vaccineDevelopment;
    // None: the game goes on and nothing is sent.
    std::optional<std::string> event;
};

// GoogleTest prints a failing case through this operator, so the report shows its description.
std::ostream& operator<<(std::ostream& out, const EndingCase& c) {
    return out << c.what;
}

class GameOverEventTest : public LocalPlayerAnalyticsTest,
                          public ::testing::WithParamInterface<EndingCase> {};

TEST_P(GameOverEventTest, TheDayStartTestSendsTheEndingLossesFirst) {
    const EndingCase& c = GetParam();
    GameSession& game = StartGame();
    // Set after StartGame, so the expected "2" does not depend on what starting a game does to the
    // counter.
    player.statistics.totGamesPlayed = 2;
    game.day = 1;
    game.capacity = c.capacity;
    game.money = c.money;
    game.publicOpinion = c.publicOpinion;
    game.vaccineDevelopment = c.vaccineDevelopment;
    // Several endings can hold at once, and the table fixes which is reported. With 200 patients,
    // a capacity of 199 loses by patients although money and opinion are 0 and the vaccine is at
    // 100. With room enough, money at 0 comes before opinion at 0 and before a finished vaccine.
    player.TrySendingGameOverAnalyticsEvent();
    const auto sent = service.Sent();
    if (!c.event.has_value()) {
        EXPECT_TRUE(sent.empty());
        return;
    }
    // A single event also shows that StartGame sent no "StartNewGame" of its own, unlike
    // StartNewGameSession in the test above.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, *c.event);
    EXPECT_EQ(sent[0].parameters, WithId({{"TotGamesPlayed", "2"}, {"GameCurrentDay", "1"}}));
}

// 200 patients on day 1 of the base content.
INSTANTIATE_TEST_SUITE_P(
    Table, GameOverEventTest,
    ::testing::Values(EndingCase{"game goes on", 1000, 500, 60, 99, std::nullopt},
                      EndingCase{"won", 1000, 500, 60, 100, "WinGame"},
                      EndingCase{"patients over capacity", 199, 0, 0, 100, "LoseGamePatients"},
                      EndingCase{"no capacity", 0, 500, 60, 0, "LoseGamePatients"},
                      EndingCase{"money before opinion", 1000, 0, 0, 0, "LoseGameMoney"},
                      EndingCase{"vaccine complete, money gone", 1000, 0, 60, 100, "LoseGameMoney"},
                      EndingCase{"opinion", 1000, 1, 0, 0, "LoseGamePubOp"}));

}  // namespace
}  // namespace tarnwick
