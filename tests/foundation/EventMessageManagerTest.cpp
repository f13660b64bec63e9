// The event bus: who receives a message and when, the copy of the handler list each dispatch
// works on, the pump's two queues and time budget, receiver bookkeeping, failures in handlers,
// and handlers whose engine owner has been destroyed.

#include "foundation/EventMessageManager.h"
#include "foundation/EventObject.h"
#include "platform/app/Application.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogCapture.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using Messages::Broadcast;
using Messages::EventMessage;
using Messages::EventMessageHandler;
using Messages::EventMessageManager;
using Messages::MessageType;
using Journal = std::vector<std::string>;

// Two payload classes; the number tells the messages apart in the journal.
class PingEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "PingEvent";
    // A default constructor is needed because CreateInstance builds the object with
    // std::make_shared<PingEvent>() and fills in the number afterwards.
    PingEvent() : EventObject(EVENT_NAME) {}
    static std::shared_ptr<PingEvent> CreateInstance(int number) {
        auto event = std::make_shared<PingEvent>();
        event->number = number;
        return event;
    }
    int number = 0;
};

// Same shape as PingEvent, but with its own class and event name, so its messages go to a separate
// handler list and Describe can tell the two apart.
class PongEvent : public EventObject {
public:
    static constexpr const char* EVENT_NAME = "PongEvent";
    PongEvent() : EventObject(EVENT_NAME) {}
    static std::shared_ptr<PongEvent> CreateInstance(int number) {
        auto event = std::make_shared<PongEvent>();
        event->number = number;
        return event;
    }
    int number = 0;
};

// A plain listener object: the owner of its handlers.
struct Listener {
    std::string name;
};

// Turns a message into its journal text by trying one payload class after the other: GetInstance
// returns null when neither class nor name fits, so a PongEvent with number 2 fails the first test
// and gives "Pong2". A payload of neither kind gives "?".
std::string Describe(const EventMessage& message) {
    if (auto ping = EventObject::GetInstance<PingEvent>(message.eventObject)) {
        return "Ping" + std::to_string(ping->number);
    }
    if (auto pong = EventObject::GetInstance<PongEvent>(message.eventObject)) {
        return "Pong" + std::to_string(pong->number);
    }
    return "?";
}

// The bus is a singleton, so its handlers and queues would carry over from test to test. They also
// hold pointers into the fixture (its journal and its listeners), so the instance is destroyed
// both before and after the test body.
class EventMessageManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Singleton::DestroyInstance<EventMessageManager>(); }
    void TearDown() override {
        // A test may end with its local ManualClock still installed, as the timestamp test does.
        // The clock is detached here before the bus goes and the next test starts.
        engine::Time::SetClock(nullptr);
        Singleton::DestroyInstance<EventMessageManager>();
    }

    // Looks the instance up on each call instead of keeping a reference, because several tests
    // destroy the bus in mid-test and go on with a new one.
    static EventMessageManager& bus() { return EventMessageManager::instance(); }

    // A handler of `owner` that records "<owner>:<message>" and then runs `then`.
    std::shared_ptr<EventMessageHandler> Handler(
        const Listener& owner, std::function<void(const EventMessage&)> then = {}) {
        // The owner is identified by its address, and the callback keeps references to the owner
        // and to the fixture. Both must outlive the handler, which holds for the fixture's own
        // listeners.
        return std::make_shared<EventMessageHandler>(
            &owner, [this, &owner, then = std::move(then)](const EventMessage& message) {
                // Recorded before `then` runs, so a handler that throws still shows up in the
                // journal.
                journal.push_back(owner.name + ":" + Describe(message));
                // An empty std::function must not be called; it would throw
                // std::bad_function_call.
                if (then) {
                    then(message);
                }
            });
    }
    std::shared_ptr<EventMessageHandler> Listen(
        const std::string& eventName, const Listener& owner,
        std::function<void(const EventMessage&)> then = {}) {
        auto handler = Handler(owner, std::move(then));
        // Handlers are called in the order they were added, so the order of Listen calls in a test
        // fixes the order of its expected journal.
        bus().AddHandler(eventName, handler);
        return handler;
    }

    void Ping(int number) { Broadcast(&sender, PingEvent::CreateInstance(number)); }
    void Pong(int number) { Broadcast(&sender, PongEvent::CreateInstance(number)); }

    // Queues a MULTICAST message for `receivers`.
    void Multicast(std::shared_ptr<EventObject> payload,
                   const std::vector<const Listener*>& receivers) {
        // No message type is set here because the constructor already makes the message a
        // MULTICAST.
        auto message = std::make_shared<EventMessage>(&sender, std::move(payload));
        for (const Listener* receiver : receivers) {
            message->AddReceiver(receiver);
        }
        bus().QueueMessage(message);
    }

    // Adds up both queues, so the result does not depend on which of the two is collecting
    // messages at the moment.
    int Queued() const { return bus().messageQueue(0).Count() + bus().messageQueue(1).Count(); }

    // Pumps once and returns what was delivered during that pump.
    Journal Pump() {
        // Entries of earlier pumps are dropped first; the journal is then returned as a copy, so
        // the next Pump cannot change a result already taken.
        journal.clear();
        bus().Update();
        return journal;
    }

    Listener sender{"sender"};
    Listener a{"a"};
    Listener b{"b"};
    Listener c{"c"};
    Journal journal;
};

TEST_F(EventMessageManagerTest, BroadcastReachesTheHandlersOfItsEventOnTheNextPumpInOrder) {
    Listen(PingEvent::EVENT_NAME, a);
    Listen(PingEvent::EVENT_NAME, b);
    Listen(PongEvent::EVENT_NAME, c);

    Ping(1);
    Pong(2);
    EXPECT_TRUE(journal.empty()) << "queued, not dispatched";

    EXPECT_EQ(Pump(), Journal({"a:Ping1", "b:Ping1", "c:Pong2"}));
    // A dispatched message leaves the queue, so a second pump finds nothing.
    EXPECT_EQ(Pump(), Journal());
}

TEST_F(EventMessageManagerTest, MessageQueuedBeforeAnyHandlerIsDroppedForGood) {
    Ping(1);
    // The count is already 0 before any pump: the message is refused when it is queued, not when
    // it would be dispatched. That is why the handler added next cannot receive it.
    EXPECT_EQ(Queued(), 0);

    Listen(PingEvent::EVENT_NAME, a);
    EXPECT_EQ(Pump(), Journal());
    Ping(2);
    EXPECT_EQ(Pump(), Journal({"a:Ping2"}));
}

TEST_F(EventMessageManagerTest, RemovingTheLastHandlerDropsTheEventNameButKeepsQueuedBroadcasts) {
    Listen(PingEvent::EVENT_NAME, a);
    Ping(1);

    // Removal goes by event name and owner address; the handler object itself is not needed.
    bus().RemoveHandler(PingEvent::EVENT_NAME, &a);
    EXPECT_FALSE(bus().HasHandlers(PingEvent::EVENT_NAME));
    EXPECT_EQ(Queued(), 1) << "a queued BROADCAST is not tied to its listeners";
    Ping(2);
    EXPECT_EQ(Queued(), 1) << "nobody listens any more, so it is dropped";

    // The queued message reaches whoever is registered at dispatch.
    Listen(PingEvent::EVENT_NAME, b);
    EXPECT_EQ(Pump(), Journal({"b:Ping1"}));
}

TEST_F(EventMessageManagerTest, QueuedBroadcastWhoseNameLostItsHandlersReachesNobody) {
    Listen(PingEvent::EVENT_NAME, a);
    Ping(1);
    bus().RemoveHandler(PingEvent::EVENT_NAME, &a);

    EXPECT_EQ(Pump(), Journal());
    // The message is used up although nobody received it. It does not wait in the queue for a
    // later handler.
    EXPECT_EQ(Queued(), 0);
}

TEST_F(EventMessageManagerTest, DispatchWorksOnACopyOfTheHandlerList) {
    // a, the first handler, registers c and unregisters b while Ping1 is being dispatched.
    Listen(PingEvent::EVENT_NAME, a, [this](const EventMessage& message) {
        // Without this condition Ping2 would register another handler for c.
        if (Describe(message) == "Ping1") {
            Listen(PingEvent::EVENT_NAME, c);
            bus().RemoveHandler(PingEvent::EVENT_NAME, &b);
        }
    });
    Listen(PingEvent::EVENT_NAME, b);
    Ping(1);
    Ping(2);

    // Ping1 goes to the copy [a, b], so b is still called although a has just unregistered it, and
    // c is not called yet. The copy for Ping2 is taken afterwards and holds [a, c].
    EXPECT_EQ(Pump(), Journal({"a:Ping1", "b:Ping1", "a:Ping2", "c:Ping2"}));
}

TEST_F(EventMessageManagerTest, MessageQueuedDuringAPumpWaitsForTheNextPump) {
    Listen(PingEvent::EVENT_NAME, a, [this](const EventMessage& message) {
        // Answers the first message only; otherwise Ping2 would queue another Ping2 and the third
        // pump would not be empty.
        if (Describe(message) == "Ping1") {
            Ping(2);
        }
    });
    Ping(1);

    // Ping2 is already queued when this pump finishes but is left for the next one, so handlers
    // that answer with new messages cannot keep a single pump running endlessly.
    EXPECT_EQ(Pump(), Journal({"a:Ping1"}));
    EXPECT_EQ(Pump(), Journal({"a:Ping2"}));
    EXPECT_EQ(Pump(), Journal());
}

TEST_F(EventMessageManagerTest, BudgetOfZeroOrLessDispatchesExactlyOneMessagePerPump) {
    for (const int budget : {0, -1}) {
        SCOPED_TRACE(budget);
        // A new bus for the second budget; otherwise the handlers of the first pass would still be
        // registered and every message would be recorded twice.
        Singleton::DestroyInstance<EventMessageManager>();
        bus().processActiveQueueMaxTimeMilliseconds = budget;
        Listen(PingEvent::EVENT_NAME, a);
        Listen(PongEvent::EVENT_NAME, a);
        Ping(1);
        Pong(2);
        Ping(3);

        // The budget is checked after a dispatch, so one message gets through even when there is
        // no time at all. The elapsed time is then at least 0, which uses up a budget of 0 as well
        // as one of -1.
        EXPECT_EQ(Pump(), Journal({"a:Ping1"}));
        EXPECT_EQ(Pump(), Journal({"a:Pong2"}));
        EXPECT_EQ(Pump(), Journal({"a:Ping3"}));
        EXPECT_EQ(Pump(), Journal());
    }
}

// Time passes only inside the first handler; the pump checks its budget after each dispatch.
TEST_F(EventMessageManagerTest, LeftoversOfASpentBudgetGoFirstInTheNextPump) {
    struct Case {
        std::int64_t microsecondsSpentByPing1;
        Journal firstPump;
        Journal secondPump;
    };
    // The budget of 10 ms is 10000 microseconds. At 9999 there is time left and Ping2 and Ping3
    // still go out; at exactly 10000 the budget counts as spent and the pump stops after Ping1.
    const Case cases[] = {
        {9999, {"a:Ping1", "a:Ping2", "a:Ping3"}, {"a:Ping4"}},
        {10000, {"a:Ping1"}, {"a:Ping2", "a:Ping3", "a:Ping4"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.microsecondsSpentByPing1);
        Singleton::DestroyInstance<EventMessageManager>();
        engine::ManualClock clock;
        engine::Time::SetClock(&clock);
        bus().processActiveQueueMaxTimeMilliseconds = 10;
        // Captures the clock and the case of this pass by reference. No pump runs after the pass
        // ends, so the handler is not called once they are gone.
        Listen(PingEvent::EVENT_NAME, a, [&](const EventMessage& message) {
            if (Describe(message) == "Ping1") {
                clock.Advance(test.microsecondsSpentByPing1);
                // Queued during the first pump, so it belongs to the second one in both cases.
                Ping(4);
            }
        });
        Ping(1);
        Ping(2);
        Ping(3);

        EXPECT_EQ(Pump(), test.firstPump);
        // In the 10000 case Ping2 and Ping3 were left over and go ahead of the newer Ping4, which
        // keeps the order of queueing. The clock stands still in this pump, so all three fit into
        // the budget.
        EXPECT_EQ(Pump(), test.secondPump);
        EXPECT_EQ(Pump(), Journal());
        // The clock is a local of this pass and must be detached before it goes out of scope.
        engine::Time::SetClock(nullptr);
    }
}

TEST_F(EventMessageManagerTest, SameHandlerObjectIsRegisteredOnlyOnce) {
    const auto handler = Handler(a);
    bus().AddHandler(PingEvent::EVENT_NAME, handler);
    bus().AddHandler(PingEvent::EVENT_NAME, handler);
    // Duplicates are recognised by the handler object, not by the owner: the next test registers
    // two different handlers of one owner and both stay.
    EXPECT_EQ(bus().HandlerCount(PingEvent::EVENT_NAME), 1U);

    Ping(1);
    EXPECT_EQ(Pump(), Journal({"a:Ping1"}));
}

TEST_F(EventMessageManagerTest, TwoHandlersOfOneOwnerAreBothCalledAndRemovedOneAtATime) {
    Listen(PingEvent::EVENT_NAME, a, [this](const EventMessage&) { journal.push_back("first"); });
    Listen(PingEvent::EVENT_NAME, a, [this](const EventMessage&) { journal.push_back("second"); });
    Ping(1);
    EXPECT_EQ(Pump(), Journal({"a:Ping1", "first", "a:Ping1", "second"}));

    // One call removes one handler, the one registered first; "second" stays and keeps the event
    // name alive.
    bus().RemoveHandler(PingEvent::EVENT_NAME, &a);
    EXPECT_TRUE(bus().HasHandlers(PingEvent::EVENT_NAME));
    Ping(2);
    EXPECT_EQ(Pump(), Journal({"a:Ping2", "second"}));
}

TEST_F(EventMessageManagerTest, RemoveHandlerTakesTheOwnerOutOfQueuedMessagesOfEveryEventName) {
    Listen(PingEvent::EVENT_NAME, a);
    Listen(PingEvent::EVENT_NAME, c);
    Listen(PongEvent::EVENT_NAME, a);
    Listen(PongEvent::EVENT_NAME, b);
    Multicast(PingEvent::CreateInstance(1), {&a});      // left without receivers: removed
    Multicast(PongEvent::CreateInstance(2), {&a, &b});  // another event name: b stays
    Ping(3);                                            // BROADCAST: untouched
    // The counts below make sense only if all three messages were accepted, so the test stops here
    // if they were not.
    ASSERT_EQ(Queued(), 3);

    bus().RemoveHandler(PingEvent::EVENT_NAME, &a);

    EXPECT_EQ(Queued(), 2);
    // a still listens to Pong, but is no longer a receiver of Pong2.
    EXPECT_EQ(Pump(), Journal({"b:Pong2", "c:Ping3"}));
}

TEST_F(EventMessageManagerTest, RemoveHandlerWithoutAListForTheNameTouchesNoQueuedMessage) {
    Listen(PingEvent::EVENT_NAME, a);
    Multicast(PingEvent::CreateInstance(1), {&a});

    // There is no handler list for Pong, so the call ends without taking a out of the receivers of
    // Ping1. Compare the previous test, where a list exists and messages of other names are
    // changed too.
    bus().RemoveHandler(PongEvent::EVENT_NAME, &a);

    EXPECT_EQ(Pump(), Journal({"a:Ping1"}));
}

TEST_F(EventMessageManagerTest, MulticastReachesOnlyItsReceiversAndUndefinedNobody) {
    struct Case {
        const char* description;
        std::vector<const Listener*> receivers;
        MessageType type;
        Journal delivered;
    };
    // A receiver needs a registered handler as well: c is addressed but never listened, so nothing
    // arrives. UNDEFINED reaches nobody even with both listeners as receivers, while BROADCAST
    // needs no receivers.
    const Case cases[] = {
        {"multicast without receivers", {}, MessageType::MULTICAST, {}},
        {"multicast for b", {&b}, MessageType::MULTICAST, {"b:Ping1"}},
        {"multicast for a stranger", {&c}, MessageType::MULTICAST, {}},
        {"undefined", {&a, &b}, MessageType::UNDEFINED, {}},
        {"broadcast", {}, MessageType::BROADCAST, {"a:Ping1", "b:Ping1"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.description);
        Singleton::DestroyInstance<EventMessageManager>();
        Listen(PingEvent::EVENT_NAME, a);
        Listen(PingEvent::EVENT_NAME, b);
        auto message = std::make_shared<EventMessage>(&sender, PingEvent::CreateInstance(1));
        EXPECT_EQ(message->type, MessageType::MULTICAST) << "the constructor's type";
        for (const Listener* receiver : test.receivers) {
            message->AddReceiver(receiver);
        }
        message->SetMessageType(test.type);
        bus().QueueMessage(message);

        EXPECT_EQ(Pump(), test.delivered);
    }
}

TEST_F(EventMessageManagerTest, FailingHandlerIsReportedAndCostsNoOneElseTheirMessage) {
    // Must exist before the pump, since the errors are logged during dispatch.
    engine::LogCapture log;
    Listen(PingEvent::EVENT_NAME, a, [this](const EventMessage& message) {
        if (Describe(message) == "Ping2") {
            // Queued before the throw, to show that what a handler did before failing is not
            // undone.
            Ping(4);
            throw std::runtime_error("handler failed");
        }
    });
    // Throws an int, which a catch of std::exception would let through; the pump has to stop this
    // one too.
    Listen(PingEvent::EVENT_NAME, b, [](const EventMessage& message) {
        if (Describe(message) == "Ping3") {
            throw 3;  // not a std::exception
        }
    });
    Listen(PongEvent::EVENT_NAME, c);
    Ping(1);
    Ping(2);
    Ping(3);
    Pong(5);

    journal.clear();
    EXPECT_NO_THROW(bus().Update());
    // When a fails on Ping2, b still gets Ping2; when b fails on Ping3, the pump still goes on to
    // Pong5.
    EXPECT_EQ(journal, Journal({"a:Ping1", "b:Ping1", "a:Ping2", "b:Ping2", "a:Ping3", "b:Ping3",
                                "c:Pong5"}));
    // One error for each of the two failures, both carrying the event name.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "PingEvent"), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PingEvent: handler failed"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PingEvent: an exception of unknown type"));

    // Ping4, queued by the failing handler, comes in the next pump; the failing handler stays.
    EXPECT_EQ(Pump(), Journal({"a:Ping4", "b:Ping4"}));
    EXPECT_EQ(bus().HandlerCount(PingEvent::EVENT_NAME), 2U);
}

TEST_F(EventMessageManagerTest, AbortMessageRemovesTheActiveQueuesMessagesOfThatName) {
    Listen(PingEvent::EVENT_NAME, a);
    Listen(PongEvent::EVENT_NAME, a);
    Ping(1);
    Pong(2);
    Ping(3);

    // No pump has run yet, so all three messages are in the active queue; both Pings go and the
    // Pong between them stays.
    bus().AbortMessage(PingEvent::EVENT_NAME);

    EXPECT_EQ(Pump(), Journal({"a:Pong2"}));
}

TEST_F(EventMessageManagerTest, MessageRecordsItsSenderAndUtcTicksSinceYearOne) {
    engine::ManualClock clock;
    clock.SetUtcAtStart(0);
    clock.Advance(3);
    // Installed before the message is built, because the constructor takes the timestamp.
    engine::Time::SetClock(&clock);

    const EventMessage message(&sender, PingEvent::CreateInstance(1));

    // The clock starts at the Unix epoch, which is 621355968000000000 ticks of 100 ns after the
    // start of year one. Advancing it by 3 microseconds adds 30 ticks.
    EXPECT_EQ(message.timestamp, 621355968000000000LL + 30);
    EXPECT_EQ(message.sender, Messages::ObjectReference(&sender));
    EXPECT_TRUE(message.receivers.empty());
    EXPECT_FALSE(message.nullified);
}

TEST(EventObjectTest, GetInstanceConvertsByClassOrByName) {
    // Held as a pointer to the base class, so GetInstance has to go by the actual class of the
    // object.
    const std::shared_ptr<EventObject> ping = PingEvent::CreateInstance(5);
    const auto named = std::make_shared<EventObject>(PingEvent::EVENT_NAME);
    const auto other = std::make_shared<EventObject>("SomethingElse");

    // When the class fits, the same object comes back, not a copy.
    EXPECT_EQ(EventObject::GetInstance<PingEvent>(ping).get(), ping.get());
    // This object is a plain EventObject and cannot be cast to PingEvent. Its name matches, so the
    // caller still gets a PingEvent, necessarily a different object.
    const auto fromName = EventObject::GetInstance<PingEvent>(named);
    ASSERT_NE(fromName, nullptr);
    EXPECT_EQ(fromName->name, PingEvent::EVENT_NAME);
    EXPECT_EQ(EventObject::GetInstance<PingEvent>(other), nullptr);
    // Neither class nor name fits, which gives null; Describe depends on this to move on to its
    // next payload class.
    EXPECT_EQ(EventObject::GetInstance<PongEvent>(ping), nullptr);
}

// A component listening on the bus; its handler body must never run once it is destroyed.
class ListeningComponent : public engine::Behaviour {};

// Adds a running headless application, so that handlers can belong to real engine components. It
// is built after the base SetUp and torn down before the base TearDown, so the bus is still there
// while the application shuts down.
class EventMessageManagerEngineTest : public EventMessageManagerTest {
protected:
    void SetUp() override {
        EventMessageManagerTest::SetUp();
        engine::ApplicationOptions options;
        options.headless = true;
        app = std::make_unique<engine::Application>(options);
    }
    void TearDown() override {
        app.reset();
        EventMessageManagerTest::TearDown();
    }

    std::shared_ptr<EventMessageHandler> ListenAs(const ListeningComponent& component,
                                                  const std::string& label) {
        // The label is copied into the callback, so a call after the component's death would show
        // up in the journal without touching the component.
        auto handler = std::make_shared<EventMessageHandler>(
            &component, [this, label](const EventMessage& message) {
                journal.push_back(label + ":" + Describe(message));
            });
        bus().AddHandler(PingEvent::EVENT_NAME, handler);
        return handler;
    }

    std::unique_ptr<engine::Application> app;
};

TEST_F(EventMessageManagerEngineTest, HandlerOfADestroyedComponentIsSkippedAndDropped) {
    auto& doomed =
        app->sceneManager().CreateGameObject("Doomed").AddComponent<ListeningComponent>();
    auto& alive = app->sceneManager().CreateGameObject("Alive").AddComponent<ListeningComponent>();
    ListenAs(doomed, "doomed");
    ListenAs(alive, "alive");
    Listen(PingEvent::EVENT_NAME, a);
    // Queued while all three owners are alive; the destruction comes between queueing and
    // dispatch.
    Ping(1);

    engine::Object::DestroyImmediate(&doomed);  // without RemoveHandler

    EXPECT_EQ(Pump(), Journal({"alive:Ping1", "a:Ping1"}));
    // Dispatch not only skipped the dead handler but also removed it, so 3 became 2. The handler
    // of a, whose owner is a plain struct and no engine object, is unaffected.
    EXPECT_EQ(bus().HandlerCount(PingEvent::EVENT_NAME), 2U);
}

TEST_F(EventMessageManagerEngineTest, EventNameWhoseOnlyHandlerDiedIsDroppedAtDispatch) {
    auto& doomed =
        app->sceneManager().CreateGameObject("Doomed").AddComponent<ListeningComponent>();
    ListenAs(doomed, "doomed");
    Ping(1);
    engine::Object::DestroyImmediate(&doomed);

    EXPECT_EQ(Pump(), Journal());
    // With its last handler gone the name itself is dropped, so Ping2 below is refused on
    // queueing, just as if nobody had ever listened.
    EXPECT_FALSE(bus().HasHandlers(PingEvent::EVENT_NAME));
    Ping(2);
    EXPECT_EQ(Queued(), 0);
}

}  // namespace
}  // namespace tarnwick
