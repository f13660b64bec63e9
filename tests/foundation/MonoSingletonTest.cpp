// Singleton components: registered from their Awake until they are destroyed, keyed by their most
// derived class, the last one created winning, their four hooks called by the engine, and found
// through a port they implement.

#include "foundation/MonoSingleton.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using Journal = std::vector<std::string>;

// The hooks below append here from inside the engine's calls, so the list sits at namespace scope
// rather than in the fixture. SetUp clears it, which is why a test can compare its whole contents.
Journal journal;

// Records each hook, and whether the class's instance() was this object at that moment.
class RecordingManager : public MonoSingletonOf<RecordingManager> {
protected:
    void OnMonoSingletonAwake() override { Record("Awake"); }
    void OnMonoSingletonStart() override { Record("Start"); }
    void OnMonoSingletonUpdate() override { Record("Update"); }
    void OnMonoSingletonDestroyed() override { Record("Destroyed"); }

private:
    void Record(const std::string& hook) {
        // The lookup runs while the hook is still executing, so an entry pins down the order of
        // registering and calling: "Destroyed registered" means the class's entry is removed only
        // after that hook has run.
        journal.push_back(hook + (instance() == this ? " registered" : " unregistered"));
    }
};

class SoundBoard : public MonoSingletonOf<SoundBoard> {};

class BasePanel : public MonoSingletonOf<BasePanel> {};
// The instance() inherited here is the one made for BasePanel and looks up that class. The tests
// therefore ask for this class through GetInstance<OptionsPanel>().
class OptionsPanel final : public BasePanel {};

// A port as a lower layer declares it, and the singleton of a higher one that implements it.
class IDoorbell {
public:
    virtual ~IDoorbell() = default;
    virtual void Ring() = 0;
};
class Porter : public MonoSingletonOf<Porter>, public IDoorbell {
public:
    void Ring() override { ++rings; }
    int rings = 0;
};

class MonoSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Entries left by the previous test, including those its TearDown caused, are dropped
        // before the new engine can add any.
        journal.clear();
        engine::ApplicationOptions options;
        options.headless = true;
        app = std::make_unique<engine::Application>(options);
    }
    // ShuttingTheEngineDownUnregistersLiveInstances has already reset the pointer by the time this
    // runs; resetting an empty unique_ptr does nothing.
    void TearDown() override { app.reset(); }

    engine::GameObject& Make(const std::string& name) {
        return app->sceneManager().CreateGameObject(name);
    }

    std::unique_ptr<engine::Application> app;
};

TEST_F(MonoSingletonTest, RegisteredFromCreationOnAnActiveObjectUntilDestroyed) {
    EXPECT_EQ(RecordingManager::instance(), nullptr);

    // The object is active, so Awake runs inside AddComponent and the class can be looked up as
    // soon as the call returns, without a frame having run.
    auto& hud = Make("Manager").AddComponent<RecordingManager>();
    EXPECT_EQ(RecordingManager::instance(), &hud);
    EXPECT_EQ(MonoSingleton::GetInstance<RecordingManager>(), &hud);
    EXPECT_EQ(SoundBoard::instance(), nullptr) << "another class is not affected";

    engine::Object::DestroyImmediate(&hud);
    EXPECT_EQ(RecordingManager::instance(), nullptr);
}

TEST_F(MonoSingletonTest, ComponentOfAnObjectNeverActiveIsNotRegisteredUntilItsFirstActivation) {
    engine::GameObject& object = Make("Manager");
    // This has to come before AddComponent. On an active object the component would awake at once
    // and there would be no dormant state to observe.
    object.SetActive(false);
    auto& dormant = object.AddComponent<RecordingManager>();

    EXPECT_EQ(RecordingManager::instance(), nullptr);
    EXPECT_TRUE(journal.empty());

    object.SetActive(true);
    EXPECT_EQ(RecordingManager::instance(), &dormant);
    // Activation brings only Awake. Start is absent because no frame has run yet.
    EXPECT_EQ(journal, Journal({"Awake registered"}));
}

TEST_F(MonoSingletonTest, DestroyingADormantComponentLeavesTheLiveInstanceRegistered) {
    auto& live = Make("Manager").AddComponent<RecordingManager>();
    engine::GameObject& dormantObject = Make("Spare");
    dormantObject.SetActive(false);
    // This component never awakes, so it never takes the entry over from the live one.
    dormantObject.AddComponent<RecordingManager>();

    // Since an entry is removed by class and not by instance, a dormant component that ran the
    // removal on destruction would unregister the live one as well.
    engine::Object::DestroyImmediate(&dormantObject);

    EXPECT_EQ(RecordingManager::instance(), &live);
}

TEST_F(MonoSingletonTest, LastCreatedWinsAndDestroyingTheOlderOneLeavesTheClassUnregistered) {
    auto& older = Make("First").AddComponent<SoundBoard>();
    auto& newer = Make("Second").AddComponent<SoundBoard>();
    EXPECT_EQ(SoundBoard::instance(), &newer);

    // The entry is removed by class, whichever instance it holds.
    engine::Object::DestroyImmediate(&older);
    EXPECT_EQ(SoundBoard::instance(), nullptr);
    EXPECT_TRUE(newer.isActiveAndEnabled()) << "the newer instance itself lives on";
}

TEST_F(MonoSingletonTest, KeyIsTheMostDerivedClass) {
    auto& settings = Make("Settings").AddComponent<OptionsPanel>();
    EXPECT_EQ(MonoSingleton::GetInstance<OptionsPanel>(), &settings);
    // Registering the derived class leaves no entry for its base, so a lookup by BasePanel does
    // not find an OptionsPanel.
    EXPECT_EQ(BasePanel::instance(), nullptr);

    auto& base = Make("Base").AddComponent<BasePanel>();
    EXPECT_EQ(BasePanel::instance(), &base);
    EXPECT_EQ(MonoSingleton::GetInstance<OptionsPanel>(), &settings) << "a base never replaces it";

    // Removal uses the most derived class too: destroying the BasePanel clears only its own entry.
    engine::Object::DestroyImmediate(&base);
    EXPECT_EQ(MonoSingleton::GetInstance<OptionsPanel>(), &settings);
}

TEST_F(MonoSingletonTest, APortFindsTheLiveSingletonThatImplementsItUntilItIsDestroyed) {
    Make("Sound").AddComponent<SoundBoard>();
    EXPECT_EQ(MonoSingleton::FindImplementation<IDoorbell>(), nullptr) << "none implements it";

    auto& porter = Make("Porter").AddComponent<Porter>();
    IDoorbell* bell = MonoSingleton::FindImplementation<IDoorbell>();
    // An assertion that ends the test is needed here because bell is dereferenced next. The cast
    // gives the address of the IDoorbell part, which is what a search by port has to return for a
    // class with two bases.
    ASSERT_EQ(bell, static_cast<IDoorbell*>(&porter));
    bell->Ring();
    EXPECT_EQ(porter.rings, 1);

    engine::Object::DestroyImmediate(&porter);
    // The port has no entry of its own that could outlive the component; once the Porter is gone
    // the search comes up empty again.
    EXPECT_EQ(MonoSingleton::FindImplementation<IDoorbell>(), nullptr);

    auto& relief = Make("Relief").AddComponent<Porter>();
    EXPECT_EQ(MonoSingleton::FindImplementation<IDoorbell>(), static_cast<IDoorbell*>(&relief))
        << "the next one to take the port over answers";
}

TEST_F(MonoSingletonTest, HooksRunAtCreationFirstFrameEveryFrameAndDestruction) {
    auto& hud = Make("Manager").AddComponent<RecordingManager>();
    EXPECT_EQ(journal, Journal({"Awake registered"}));

    app->RunOneFrame();
    // The second frame adds only an Update: two frames give one Start and two Updates, with Start
    // ahead of the first Update.
    app->RunOneFrame();
    engine::Object::DestroyImmediate(&hud);

    EXPECT_EQ(journal, Journal({"Awake registered", "Start registered", "Update registered",
                                "Update registered", "Destroyed registered"}));
    EXPECT_EQ(RecordingManager::instance(), nullptr);
}

TEST_F(MonoSingletonTest, ShuttingTheEngineDownUnregistersLiveInstances) {
    Make("Manager").AddComponent<RecordingManager>();

    // The engine is destroyed inside the test so that the effects can be checked afterwards. The
    // lookup below therefore runs with no Application alive.
    app.reset();

    EXPECT_EQ(RecordingManager::instance(), nullptr);
    // No frame ran, so the journal holds the Awake entry and then this one. The Awake entry also
    // keeps back() from being called on an empty vector.
    EXPECT_EQ(journal.back(), "Destroyed registered");
}

}  // namespace
}  // namespace tarnwick
