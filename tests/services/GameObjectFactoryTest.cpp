// Pools of template instances: reuse order, inactive hand-out, naming, placement at a spawn
// point, releases under unknown paths, double releases, missing templates and the pool hooks.

#include "foundation/BaseBehaviour.h"
#include "platform/app/PlatformComponents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/LogCapture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "services/GameObjectFactory.h"
#include "services/IPoolable.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

// One list for the whole file, because the probes are created by copying a template and a test has
// no chance to hand them a recorder. It keeps the order of calls across instances, and SetUp
// empties it.
std::vector<std::string> hooks;

class PoolProbe : public BaseBehaviour, public IPoolable {
public:
    void OnInstantiatedFromPool() override { hooks.push_back("out"); }
    void OnReleasedToPool() override { hooks.push_back("in"); }
};

// One string with two uses: where the template is found under the resource root, and the key of
// the pool that its instances go back to.
constexpr const char* ENTRY = "GUI/Entry";

class GameObjectFactoryTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& registry = engine::ComponentRegistry::Instance();
        engine::RegisterPlatformComponents(registry);
        // The registry is a single instance shared by the tests of a process, so the probe may be
        // registered already by the time a later test gets here.
        if (!registry.IsRegistered("PoolProbe")) {
            registry.Register<PoolProbe>("PoolProbe");
        }
        engine::Resources::SetRoot(TARNWICK_SERVICES_TEST_DATA);
        // A factory left by an earlier test would still hold that test's pools, so it is destroyed
        // before factory() is first used here. The list of hooks is emptied after that, and the
        // new factory then gets its pool folder under this test's root object.
        Singleton::DestroyInstance<GameObjectFactory>();
        hooks.clear();
        root = &scenes().CreateGameObject("InitSceneRoot");
        factory().CreatePoolRootFolderObject(root->transform());
    }
    // The engine and its scenes go first, then the factory that pointed into them, and the
    // resource cache last.
    void TearDown() override {
        EngineFixture::TearDown();
        Singleton::DestroyInstance<GameObjectFactory>();
        engine::Resources::ClearCache();
    }
    static GameObjectFactory& factory() { return GameObjectFactory::instance(); }

    engine::GameObject* root = nullptr;
};

TEST_F(GameObjectFactoryTest, ReusesTheLastReleasedInstanceAndCopiesWhenEmpty) {
    engine::GameObject* first = factory().InstantiateGameObject(ENTRY, nullptr);
    engine::GameObject* second = factory().InstantiateGameObject(ENTRY, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "the second request copies the template again";
    EXPECT_FALSE(first->activeSelf()) << "instances are handed out inactive";

    // Released in the order first, second, so a pool that worked as a queue would hand out the
    // first again below.
    factory().ReleaseGameObject(*first, ENTRY);
    factory().ReleaseGameObject(*second, ENTRY);
    EXPECT_EQ(second->parent()->name(), "_GUI/Entry");
    EXPECT_EQ(second->parent()->parent()->name(), GameObjectFactory::ROOT_FOLDER_NAME);
    EXPECT_EQ(factory().InstantiateGameObject(ENTRY, nullptr), second)
        << "last released, first out";
    EXPECT_EQ(second->parent(), nullptr) << "handed out at the top level";
    // One line for the whole test: two copies handed out, two releases, one reuse. A reused
    // instance hears the same hook as a newly copied one.
    EXPECT_EQ(hooks, (std::vector<std::string>{"out", "out", "in", "in", "out"}));
}

TEST_F(GameObjectFactoryTest, ReleasingTwiceParksTheInstanceOnceWithAWarning) {
    engine::LogCapture log;
    engine::GameObject* entry = factory().InstantiateGameObject(ENTRY, nullptr);
    ASSERT_NE(entry, nullptr);
    // Drops the "out" of the instance just made, so the check below sees the releases only.
    hooks.clear();

    factory().ReleaseGameObject(*entry, ENTRY);
    factory().ReleaseGameObject(*entry, ENTRY);

    EXPECT_EQ(factory().FindPool(ENTRY)->parkedCount(), 1U);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "was released to the pool of GUI/Entry again"),
              1);
    EXPECT_EQ(hooks, std::vector<std::string>{"in"}) << "the pool hears of it once";
    // Two requests, because the harm of parking an instance twice would show only at the second:
    // both callers would be given the same object.
    engine::GameObject* first = factory().InstantiateGameObject(ENTRY, nullptr);
    engine::GameObject* second = factory().InstantiateGameObject(ENTRY, nullptr);
    EXPECT_EQ(first, entry);
    EXPECT_NE(second, entry) << "one instance is never handed out twice";
}

TEST_F(GameObjectFactoryTest, NamesAnInstanceWithThePathAndWhatIsLeftParked) {
    // The three instances are held before any is released. Releasing each at once would keep
    // reusing one object and leave only one parked.
    std::vector<engine::GameObject*> made;
    made.reserve(3);
    for (int i = 0; i < 3; ++i) {
        made.push_back(factory().InstantiateGameObject(ENTRY, nullptr));
    }
    for (engine::GameObject* instance : made) {
        factory().ReleaseGameObject(*instance, ENTRY);
    }
    // The number is how many stay parked after the instance is taken: three are there, so the
    // first request leaves 2 and the next leaves 1.
    EXPECT_EQ(factory().InstantiateGameObject(ENTRY, nullptr)->name(), "GUI/Entry_2");
    EXPECT_EQ(factory().InstantiateGameObject(ENTRY, nullptr)->name(), "GUI/Entry_1");
}

TEST_F(GameObjectFactoryTest, SpawnsAtThePointOrAsAChildKeepingTheLocalPlacement) {
    engine::GameObject& spawn = scenes().CreateGameObject("Spawn");
    spawn.transform().SetLocalPosition({100, 200, 0});
    spawn.transform().SetLocalScale({3, 3, 3});

    // With false the spawn point lends only its position: the instance stays at the top level with
    // the template's own scale of 2, untouched by the point's 3.
    engine::GameObject* placed = factory().InstantiateGameObject(ENTRY, &spawn.transform(), false);
    EXPECT_EQ(placed->parent(), nullptr);
    EXPECT_EQ(placed->transform().position(), (engine::Vector3{100, 200, 0}));
    EXPECT_EQ(placed->transform().localScale(), (engine::Vector3{2, 2, 2}));

    // With true the template's local position and scale are kept under the new parent, so in the
    // world the child ends up at 100 + 3 * 5 = 115 and 200 + 3 * 6 = 218.
    engine::GameObject* child = factory().InstantiateGameObject(ENTRY, &spawn.transform(), true);
    EXPECT_EQ(child->parent(), &spawn);
    EXPECT_EQ(child->transform().localPosition(), (engine::Vector3{5, 6, 0}));
    EXPECT_EQ(child->transform().localScale(), (engine::Vector3{2, 2, 2}));
}

TEST_F(GameObjectFactoryTest, ReleaseUnderAnUnknownPathLeavesTheObjectAlone) {
    engine::GameObject& loose = scenes().CreateGameObject("Loose");
    factory().ReleaseGameObject(loose, "GUI/NeverMade");
    EXPECT_TRUE(loose.activeSelf());
    EXPECT_EQ(loose.parent(), nullptr);
}

TEST_F(GameObjectFactoryTest, MissingTemplateIsLoggedOnEveryTry) {
    engine::LogCapture log;
    EXPECT_EQ(factory().InstantiateGameObject("GUI/Missing", nullptr), nullptr);
    // The second try must fail and log just like the first, so a failed request leaves nothing
    // behind that would answer or silence the next one.
    EXPECT_EQ(factory().InstantiateGameObject("GUI/Missing", nullptr), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "GUI/Missing not found in Resources folder"), 2);
}

}  // namespace
}  // namespace tarnwick
