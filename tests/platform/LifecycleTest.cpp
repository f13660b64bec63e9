// The lifecycle order the game relies on, as a table of scripted cases: each case builds a small
// scene, runs frames, and compares the journal of hook calls with the expected order.

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/LogCapture.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick::engine {
namespace {

// Drives small scenes through an application frame by frame and checks which hooks ran, in which
// order. Recorder components append to this one journal, and Frame adds a marker to it, so a
// single comparison covers both the hook order and the frame it fell in. The table cases run as
// scripts through LifecycleOrder; the tests after it check references, scene moves, exceptions,
// boot failures and the fixed tick. As the journal is global, the fixture has to empty it before a
// test begins.
std::vector<std::string> journal;

// Records every hook as "<object>.<Hook>"; a test can attach an action to any hook.
class Recorder : public Behaviour {
public:
    // Keyed by the bare hook name, such as "Update". A hook without an entry is only recorded.
    std::map<std::string, std::function<void()>> actions;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    // The entry is written before the action runs, so hooks set off by the action come after it in
    // the journal: "A.Update" and then "B.OnDisable" when A destroys B at once.
    void Record(const std::string& hook) {
        journal.push_back(name() + "." + hook);
        if (const auto it = actions.find(hook); it != actions.end()) {
            it->second();
        }
    }
};

// The members are public because the case scripts are free lambdas that call Make and Frame from
// outside the class.
class LifecycleTest : public testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
    }
    // Runs one frame with a marker in the journal, so expectations show frame boundaries.
    void Frame() {
        journal.push_back("--frame");
        app->RunOneFrame();
    }
    // The active state is set before a component is added. With active false, a script can
    // therefore prepare the component before its Awake runs; with true, Awake and OnEnable run
    // inside AddComponent.
    GameObject& Make(const std::string& name, bool active = true) {
        GameObject& object = scenes().CreateGameObject(name);
        object.SetActive(active);
        return object;
    }
};

struct LifecycleCase {
    const char* name;
    // The script runs on the fixture of the current test, so it must keep no objects for a later
    // case.
    std::function<void(LifecycleTest&)> script;
    std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument lookup and prints the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const LifecycleCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class LifecycleOrder : public LifecycleTest, public ::testing::WithParamInterface<LifecycleCase> {};

// The first frame has no fixed tick (1/60 s < 0.02 s); the second has one.
const LifecycleCase cases[] = {
    {"CreatedActive",
     [](LifecycleTest& helper) {
         helper.Make("A").AddComponent<Recorder>();
         helper.Frame();
         helper.Frame();
     },
     {"A.Awake", "A.OnEnable", "--frame", "A.Start", "A.Update", "A.LateUpdate", "--frame",
      "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
    {"CreatedInactiveThenActivated",
     [](LifecycleTest& helper) {
         GameObject& a = helper.Make("A", false);
         a.AddComponent<Recorder>();
         helper.Frame();
         // Awake and OnEnable run inside this call, so they stand before the second frame marker.
         // Start waits for the frame itself and precedes its fixed tick.
         a.SetActive(true);
         helper.Frame();
     },
     {"--frame", "A.Awake", "A.OnEnable", "--frame", "A.Start", "A.FixedUpdate", "A.Update",
      "A.LateUpdate"}},
    {"DisabledBeforeFirstActivationAwakesButNeverStartsUntilEnabled",
     [](LifecycleTest& helper) {
         GameObject& a = helper.Make("A", false);
         Recorder& recorder = a.AddComponent<Recorder>();
         // A disabled component still gets Awake when its object becomes active, but OnEnable is
         // held back until SetEnabled(true), and Start until the frame after that.
         recorder.SetEnabled(false);
         a.SetActive(true);
         helper.Frame();
         recorder.SetEnabled(true);
         helper.Frame();
     },
     {"A.Awake", "--frame", "A.OnEnable", "--frame", "A.Start", "A.FixedUpdate", "A.Update",
      "A.LateUpdate"}},
    {"DisabledAfterStartStopsTicksAndResumesWithoutSecondStart",
     [](LifecycleTest& helper) {
         Recorder& recorder = helper.Make("A").AddComponent<Recorder>();
         helper.Frame();
         recorder.SetEnabled(false);
         helper.Frame();
         // OnEnable runs a second time here, but Start does not: it belongs to the first enabled
         // frame only.
         recorder.SetEnabled(true);
         helper.Frame();
     },
     {"A.Awake", "A.OnEnable", "--frame", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable",
      "--frame", "A.OnEnable", "--frame", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
    {"ParentDeactivatedAndReactivated",
     [](LifecycleTest& helper) {
         GameObject& parent = helper.Make("P");
         parent.AddComponent<Recorder>();
         // Waking goes object by object, P's Awake and OnEnable before C's. Within a frame the
         // order is hook by hook: both Starts, then both Updates, then both LateUpdates, with the
         // parent first.
         parent.CreateChild("C").AddComponent<Recorder>();
         helper.Frame();
         parent.SetActive(false);
         helper.Frame();
         parent.SetActive(true);
         helper.Frame();
     },
     {"P.Awake",       "P.OnEnable", "C.Awake",    "C.OnEnable",   "--frame",      "P.Start",
      "C.Start",       "P.Update",   "C.Update",   "P.LateUpdate", "C.LateUpdate", "P.OnDisable",
      "C.OnDisable",   "--frame",    "P.OnEnable", "C.OnEnable",   "--frame",      "P.FixedUpdate",
      "C.FixedUpdate", "P.Update",   "C.Update",   "P.LateUpdate", "C.LateUpdate"}},
    {"ChildOfInactiveParentWaitsForTheParent",
     [](LifecycleTest& helper) {
         GameObject& parent = helper.Make("P", false);
         parent.CreateChild("C").AddComponent<Recorder>();
         // The child got its component first, yet the expected order begins with P: activation
         // walks down the hierarchy and ignores the order in which components were added.
         parent.AddComponent<Recorder>();
         helper.Frame();
         parent.SetActive(true);
     },
     {"--frame", "P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}},
    {"DestroyDuringUpdateRunsAtTheEndOfTheFrame",
     [](LifecycleTest& helper) {
         Recorder& a = helper.Make("A").AddComponent<Recorder>();
         GameObject& b = helper.Make("B");
         b.AddComponent<Recorder>();
         // One frame is run and its entries dropped, so that Awake, OnEnable and Start are out of
         // the way and the expected list shows only the frames of interest.
         helper.Frame();
         journal.clear();
         // The action runs again in the last frame, when B is gone. A Ref gives null by then,
         // where a plain pointer would dangle.
         a.actions["Update"] = [target = Ref<GameObject>(&b)] { Object::Destroy(target.Get()); };
         helper.Frame();
         helper.Frame();
     },
     {"--frame", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate",
      "B.LateUpdate", "B.OnDisable", "B.OnDestroy", "--frame", "A.FixedUpdate", "A.Update",
      "A.LateUpdate"}},
    {"DestroyImmediateDuringUpdateSkipsTheRestOfTheFrame",
     [](LifecycleTest& helper) {
         Recorder& a = helper.Make("A").AddComponent<Recorder>();
         GameObject& b = helper.Make("B");
         b.AddComponent<Recorder>();
         helper.Frame();
         journal.clear();
         // B is torn down inside A's Update, so its own Update and LateUpdate never come, while A
         // still gets its LateUpdate in the same frame.
         a.actions["Update"] = [target = Ref<GameObject>(&b)] {
             Object::DestroyImmediate(target.Get());
         };
         helper.Frame();
     },
     {"--frame", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.OnDisable", "B.OnDestroy",
      "A.LateUpdate"}},
    {"ObjectsMadeDuringUpdateStartOnTheNextFrame",
     [](LifecycleTest& helper) {
         Recorder& a = helper.Make("A").AddComponent<Recorder>();
         helper.Frame();
         journal.clear();
         // The flag lives in the closure, which is why the lambda is mutable. Without it the
         // second frame would make another N and add further hooks to the journal.
         a.actions["Update"] = [&helper, made = false]() mutable {
             if (!made) {
                 made = true;
                 // N wakes in the middle of A's Update but gets no Update or LateUpdate in that
                 // frame. Its Start opens the next one, ahead of A's fixed tick.
                 helper.Make("N").AddComponent<Recorder>();
             }
         };
         helper.Frame();
         helper.Frame();
     },
     {"--frame", "A.FixedUpdate", "A.Update", "N.Awake", "N.OnEnable", "A.LateUpdate", "--frame",
      "N.Start", "A.FixedUpdate", "N.FixedUpdate", "A.Update", "N.Update", "A.LateUpdate",
      "N.LateUpdate"}},
    {"NeverAwokenComponentsGetNoOnDestroy",
     [](LifecycleTest& helper) {
         GameObject& a = helper.Make("A", false);
         a.AddComponent<Recorder>();
         // The object was never active, so Awake never ran, and OnDestroy is left out along with
         // it: the journal stays empty.
         Object::DestroyImmediate(&a);
     },
     {}},
    {"DestroyingAParentTearsDownItsSubtree",
     [](LifecycleTest& helper) {
         GameObject& parent = helper.Make("P");
         parent.AddComponent<Recorder>();
         parent.CreateChild("C").AddComponent<Recorder>();
         journal.clear();
         // The whole subtree is disabled before anything in it gets OnDestroy, so C is still
         // undestroyed while P handles OnDisable.
         Object::DestroyImmediate(&parent);
     },
     {"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}},
    {"DeactivatingFromAwakeWithholdsOnEnable",
     [](LifecycleTest& helper) {
         GameObject& a = helper.Make("A", false);
         Recorder& recorder = a.AddComponent<Recorder>();
         // The object goes inactive again while it is waking. OnEnable is checked after Awake and
         // so does not run, nor does the following frame tick the component.
         recorder.actions["Awake"] = [&a] { a.SetActive(false); };
         a.SetActive(true);
         helper.Frame();
     },
     {"A.Awake", "--frame"}},
};

TEST_P(LifecycleOrder, FollowsTheEngineOrder) {
    const LifecycleCase& testCase = GetParam();
    testCase.script(*this);
    EXPECT_EQ(journal, testCase.expected);
    // Exceptions from hooks are caught by the application and would not fail the test by
    // themselves, so a case has to show that none were recorded.
    EXPECT_TRUE(app->caughtExceptions().empty());
}

// The generator puts the case name in the test name, so names must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Cases, LifecycleOrder, ::testing::ValuesIn(cases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(LifecycleTest, RefsTurnNullWhenTheirObjectIsDestroyed) {
    GameObject& parent = Make("P");
    GameObject& child = parent.CreateChild("C");
    Ref<GameObject> parentRef(&parent);
    Ref<GameObject> childRef(&child);
    // Only the parent is destroyed below; the references to its child and to the child's component
    // show that the whole subtree goes with it.
    Ref<Component> componentRef(&child.AddComponent<Recorder>());

    Object::Destroy(&parent);
    EXPECT_TRUE(parentRef) << "deferred destruction waits for the end of the frame";
    Frame();

    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    // Get hands back null, but the arrow operator on a dead reference throws, so a caller that may
    // outlive the object has to test the reference first.
    EXPECT_THROW(componentRef->name(), NullReferenceError);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObjectAlive) {
    GameObject& a = Make("A");
    Recorder& recorder = a.AddComponent<Recorder>();
    Ref<Component> ref(&recorder);
    Frame();
    journal.clear();

    // Called between frames, this still waits for the end of the next one. The component therefore
    // gets one more full round of ticks before OnDisable and OnDestroy.
    Object::Destroy(&recorder);
    Frame();

    EXPECT_FALSE(ref);
    EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"--frame", "A.FixedUpdate", "A.Update",
                                                 "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, MovingAnObjectOutOfAStagingSceneBringsItToLife) {
    Scene& staging = scenes().StagingScene();
    GameObject& built = staging.CreateGameObject("T");
    built.AddComponent<Recorder>();
    EXPECT_TRUE(journal.empty()) << "objects in an unloaded scene stay dormant";

    GameObject& host = Make("Host");
    // Taking a parent in a loaded scene moves the object there. Awake and OnEnable run inside this
    // call, with no frame needed.
    built.SetParent(&host);

    EXPECT_EQ(journal, (std::vector<std::string>{"T.Awake", "T.OnEnable"}));
    EXPECT_EQ(built.Path(), "Host/T");
}

TEST_F(LifecycleTest, DontDestroyOnLoadKeepsAnObjectWhenItsSceneUnloads) {
    // Made before the objects, so that they land in it; the unload below then destroys whatever
    // has not been moved out.
    Scene& first = scenes().CreateScene("First");
    GameObject& kept = Make("Kept");
    kept.AddComponent<Recorder>();
    GameObject& dropped = Make("Dropped");
    dropped.AddComponent<Recorder>();
    Ref<GameObject> keptRef(&kept);
    Ref<GameObject> droppedRef(&dropped);
    scenes().DontDestroyOnLoad(kept);
    journal.clear();

    // Teardown happens inside the call. Dropped gets its two hooks at once, and Kept gets none
    // because it is no longer in this scene.
    scenes().UnloadScene(first);

    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(droppedRef);
    EXPECT_EQ(journal, (std::vector<std::string>{"Dropped.OnDisable", "Dropped.OnDestroy"}));
    EXPECT_EQ(keptRef->scene()->name(), SceneManager::DONT_DESTROY_ON_LOAD_SCENE);
}

// Exceptions escaping a hook are caught at the frame boundary: logged, recorded with what was
// running, and the rest of the frame and the next frames still run.
class Thrower : public Behaviour {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ExceptionInUpdateIsCaughtAndTheGameGoesOn) {
    // The throwing object is made first and so updates first; Good.Update then shows that the rest
    // of the same frame goes on after an exception.
    Make("Bad").AddComponent<Thrower>();
    Make("Good").AddComponent<Recorder>();
    Frame();
    Frame();

    // One exception is recorded for each of the two frames. This has to be an ASSERT, since the
    // next lines index into the list.
    ASSERT_EQ(app->caughtExceptions().size(), 2u);
    EXPECT_EQ(app->caughtExceptions()[0].context, "Update of Bad:Thrower");
    EXPECT_EQ(app->caughtExceptions()[0].message, "boom");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Good.Update"), 2);
    EXPECT_EQ(app->framesRun(), 2);
}

// During the boot (from BeginBoot until the first frame's components have started) the same
// exceptions are start-up failures: the frame stops before any update, the application quits
// with exit code 1, and the log names the first failure. After the boot they are caught as ever.
struct BootFailureCase {
    const char* name;
    // Serves both as the key into Recorder's actions and as the hook name expected in the log
    // line.
    const char* hook;
};

void PrintTo(const BootFailureCase& bootCase, std::ostream* out) {
    *out << bootCase.name;
}

class BootFailure : public LifecycleTest, public ::testing::WithParamInterface<BootFailureCase> {};

TEST_P(BootFailure, StopsTheApplicationBeforeAnyUpdate) {
    LogCapture log;
    app->BeginBoot();
    // Made inactive so the action is in place before it wakes; Start comes in the first frame.
    GameObject& bad = Make("Bad", false);
    bad.AddComponent<Recorder>().actions[GetParam().hook] = [] {
        throw std::runtime_error("no profile");
    };
    // In the Awake case the exception is thrown inside this call, before any frame. It does not
    // reach the test, and the failure shows in the next RunOneFrame.
    bad.SetActive(true);
    Make("Good").AddComponent<Recorder>();

    EXPECT_FALSE(app->RunOneFrame());
    EXPECT_FALSE(app->RunOneFrame()) << "a stopped application runs no frame";
    EXPECT_TRUE(app->isQuitRequested());
    EXPECT_EQ(app->exitCode(), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Good.Update"), 0) << "half-booted";
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Start-up failed: ") + GetParam().hook +
                                                  " of Bad:Recorder: no profile"));
}

INSTANTIATE_TEST_SUITE_P(Hooks, BootFailure,
                         ::testing::Values(BootFailureCase{"InAwake", "Awake"},
                                           BootFailureCase{"InStart", "Start"}),
                         [](const ::testing::TestParamInfo<BootFailureCase>& caseInfo) {
                             return caseInfo.param.name;
                         });

TEST_F(LifecycleTest, AfterTheBootExceptionsAreCaughtAndTheGameGoesOn) {
    app->BeginBoot();
    Make("Good").AddComponent<Recorder>();
    // This frame starts Good's component and so ends the boot. Bad is added only afterwards, which
    // makes its two exceptions ordinary ones: Good updates in three frames, Bad throws in two.
    Frame();
    Make("Bad").AddComponent<Thrower>();
    Frame();
    Frame();

    EXPECT_EQ(app->caughtExceptions().size(), 2u);
    EXPECT_FALSE(app->isQuitRequested());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Good.Update"), 3);
}

TEST_F(LifecycleTest, FixedTicksFollowTheAccumulator) {
    // 60 Hz frames against a 50 Hz fixed step: the first frame has none, then one per frame
    // until the sixth frame has caught up; 50 ticks a second in all.
    std::vector<int> ticks;
    for (int i = 0; i < 60; ++i) {
        app->RunOneFrame();
        ticks.push_back(app->fixedTicksLastFrame());
    }
    // After n frames, n * 5 / 6 fixed steps have passed, rounded down: 0, 1, 2, 3, 4, 5, 5 for the
    // first seven, hence the differences listed here.
    EXPECT_EQ(std::vector<int>(ticks.begin(), ticks.begin() + 7),
              (std::vector<int>{0, 1, 1, 1, 1, 1, 0}));
    // One second is 60 frames, and 60 * 5 / 6 is 50.
    EXPECT_EQ(std::accumulate(ticks.begin(), ticks.end(), 0), 50);
}

}  // namespace
}  // namespace tarnwick::engine
