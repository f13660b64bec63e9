// Scene and template files: typed fields, references bound before Awake, listeners, independent
// copies, asynchronous scene loads, and every load error reported with file, line and chain.

#include "platform/app/PlatformComponents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/LogCapture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/ObjectTreeDump.h"
#include "platform/scene/PersistentEvent.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick::engine {
namespace {

// Loads templates and scenes from data files and inline XML and checks the objects they build.
// Probe declares its fields and callable methods to the component registry, so the loader can fill
// them by name and the tests can read them back. FirstProblem turns a failed build into its first
// message, for comparison with an expected text. Scene loads and unloads are queued and take
// effect when a frame runs. The registry and the resource cache outlive a single test, so the
// fixture registers Probe once and clears the cache at the end.
enum class ProbeMode { Once, Loop };

// A component with a field of every kind data files can set.
class Probe : public Behaviour {
public:
    // The defaults of the plain fields differ from the values the template sets, such as 1 against
    // 7 here and 0.5 against 0.25 below, so a field the loader skipped shows up in the test.
    std::int32_t count = 1;
    float ratio = 0.5f;
    bool flag = false;
    std::string label;
    Vector2 size{};
    Vector3 offset{};
    Color tint = Color::White();
    ProbeMode mode = ProbeMode::Once;
    Ref<GameObject> target;
    Ref<Probe> peer;
    Ref<GameObject> self;
    std::vector<std::string> words;
    // A missing asset is treated differently in the next two fields: here it leaves null and logs
    // a warning, while in documents it fails the load.
    std::shared_ptr<const TextAsset> note;
    std::vector<std::shared_ptr<const TextAsset>> documents;
    PersistentEvent onPing;

    // Filled by Ping and Pong and not declared to the registry, so data files cannot set it.
    std::vector<std::string> calls;
    bool targetBoundAtAwake = false;

    // The parameter type decides which arguments a listener in a data file may carry: Ping(42) is
    // accepted, Ping(x) is a load error.
    void Ping(std::int32_t value) { calls.push_back("Ping " + std::to_string(value)); }
    void Pong() { calls.push_back("Pong"); }

    // The names given here are the attribute and method names used in data files and dumps.
    // AssetsMustLoad applies to the field declared just before it, so it has to stay directly
    // after documents; moved after note, it would turn that field's warning into a load error.
    static void DescribeType(ComponentType& type) {
        type.Field("count", &Probe::count, "an int")
            .Field("ratio", &Probe::ratio, "a float")
            .Field("flag", &Probe::flag, "a bool")
            .Field("label", &Probe::label, "a string")
            .Field("size", &Probe::size, "a 2-vector")
            .Field("offset", &Probe::offset, "a 3-vector")
            .Field("tint", &Probe::tint, "a colour")
            .EnumField("mode", &Probe::mode, {{"Once", ProbeMode::Once}, {"Loop", ProbeMode::Loop}},
                       "an enumeration")
            .Field("target", &Probe::target, "an object")
            .Field("peer", &Probe::peer, "a component")
            .Field("self", &Probe::self, "an object")
            .Field("words", &Probe::words, "a list")
            .Field("note", &Probe::note, "a text asset")
            .Field("documents", &Probe::documents, "text assets it cannot work without")
            .AssetsMustLoad()
            .Field("onPing", &Probe::onPing, "listeners")
            .Method("Ping", &Probe::Ping, "records its argument")
            .Method("Pong", &Probe::Pong, "records a call");
    }

protected:
    // A component labelled "card" counts as bound regardless of its target. The root probe is
    // labelled "hello", so its flag can be true only if the target was set before Awake.
    void Awake() override { targetBoundAtAwake = static_cast<bool>(target) || label == "card"; }
};

class SceneLoadingTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ComponentRegistry& registry = ComponentRegistry::Instance();
        RegisterPlatformComponents(registry);
        // The registry is a process-wide instance, and an earlier test may already have added
        // Probe to it.
        if (!registry.IsRegistered("Probe")) {
            registry.Register<Probe>("Probe");
        }
        Resources::SetRoot(TARNWICK_TEST_PLATFORM_DATA);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Assets cached by one test would otherwise still be there in the next and upset the count
        // that UnloadUnusedAssets returns.
        Resources::ClearCache();
    }

    // The first problem reported when building `xml` as a template named "inline.xml".
    static std::string FirstProblem(const std::string& xml) {
        try {
            // Parsing and building share the try block, so a LoadError is reported whichever of
            // the two throws it.
            const auto parsed =
                ObjectTemplate::Parse("inline.xml", xml, ObjectTemplate::Kind::Template);
            // Objects in the staging scene stay dormant. A build that succeeds leaves its root
            // there, which the caller can detect from the root count.
            parsed->Build(SceneManager::Instance().StagingScene());
        } catch (const LoadError& error) {
            return error.diagnostics().front().ToString();
        }
        // Matches no expected message, so a case that wrongly loads fails with a readable text.
        return "loaded without error";
    }
};

TEST_F(SceneLoadingTest, TemplateSetsEveryFieldKindAndBindsReferencesBeforeAwake) {
    GameObject* root = Resources::Instantiate("GUI/Probe");
    // An ASSERT, because the following lines dereference the root.
    ASSERT_NE(root, nullptr);
    const Probe& probe = *root->GetComponent<Probe>();

    EXPECT_EQ(probe.count, 7);
    EXPECT_FLOAT_EQ(probe.ratio, 0.25f);
    EXPECT_TRUE(probe.flag);
    EXPECT_EQ(probe.label, "hello");
    EXPECT_EQ(probe.size, (Vector2{3, 4}));
    EXPECT_EQ(probe.offset, (Vector3{1, 2, 3}));
    // The alpha byte is hexadecimal 80, which is 128, and channels are stored as fractions of 255;
    // the dump test shows the same colour as #ff000080.
    EXPECT_EQ(probe.tint, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(probe.mode, ProbeMode::Loop);
    EXPECT_EQ(probe.words, (std::vector<std::string>{"one", "two", "three"}));
    ASSERT_TRUE(probe.note);
    EXPECT_EQ(probe.note->text(), "A note for the probe.\n");
    EXPECT_EQ(root->transform().localPosition(), (Vector3{10, 20, 0}));
    EXPECT_EQ(root->transform().localScale(), (Vector3{2, 2, 1}));

    // References are compared by identity: they must point at the objects of this very instance,
    // and the target may be inactive, as Name is.
    EXPECT_EQ(probe.target.Get(), root->Find("Card/Name"));
    EXPECT_EQ(probe.peer.Get(), root->Find("Card")->GetComponent<Probe>());
    EXPECT_EQ(probe.self.Get(), root);
    EXPECT_TRUE(probe.targetBoundAtAwake);
    const Probe& card = *root->Find("Card")->GetComponent<Probe>();
    EXPECT_EQ(card.target.Get(), root) << "'..' goes up";
    EXPECT_EQ(card.peer.Get(), &probe) << "'/' starts above the file's roots";
    EXPECT_FALSE(root->Find("Card/Name")->activeSelf());
    EXPECT_TRUE(root->Find("Card")->GetComponent<Probe>()->awoken());
}

TEST_F(SceneLoadingTest, DumpListsEveryDeclaredFieldWithItsValue) {
    const std::string dump = DumpObjectTree(*Resources::Instantiate("GUI/Probe"));
    // Searches for separate pieces, so neither their order nor the lines between them matter.
    // References appear as full paths, an asset as its resource path, and listeners as
    // object:component.method, where "." is the object itself.
    for (const char* line :
         {"ProbeRoot\n", "  [Transform]\n", "    localPosition = 10,20,0\n",
          "    tint = #ff000080\n", "    mode = Loop\n", "    target = ProbeRoot/Card/Name\n",
          "    words = one; two; three\n", "    note = texts/Note\n",
          "    onPing = Card:Probe.Ping(42); .:Probe.Pong\n", "    Name (inactive)\n"}) {
        EXPECT_NE(dump.find(line), std::string::npos) << line << " missing from\n" << dump;
    }
}

TEST_F(SceneLoadingTest, ListenersCallRegisteredMethodsWithTheirArgument) {
    GameObject* root = Resources::Instantiate("GUI/Probe");
    Probe& probe = *root->GetComponent<Probe>();
    Probe& card = *root->Find("Card")->GetComponent<Probe>();
    int codeListenerCalls = 0;
    // Added next to the two listeners from the template; one Invoke has to reach both kinds.
    probe.onPing.AddListener([&codeListenerCalls] { ++codeListenerCalls; });

    probe.onPing.Invoke();

    EXPECT_EQ(card.calls, (std::vector<std::string>{"Ping 42"}));
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Pong"}));
    EXPECT_EQ(codeListenerCalls, 1);

    LogCapture log;
    // The card reference dangles from here on, so only probe may be used below.
    Object::DestroyImmediate(&card.gameObject());
    probe.onPing.Invoke();
    probe.onPing.Invoke();
    // Two calls with a dead target give one warning in all, so an event fired often does not flood
    // the log.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Card:Probe.Ping(42) skipped"), 1);
    // Pong ran once before the card was destroyed and twice after it: a dead listener does not
    // stop the ones that follow.
    EXPECT_EQ(probe.calls.size(), 3u);
}

TEST_F(SceneLoadingTest, EachInstanceIsAnIndependentCopy) {
    GameObject& host = scenes().CreateGameObject("Host");
    GameObject* first = Resources::Instantiate("GUI/Probe", &host);
    GameObject* second = Resources::Instantiate("GUI/Probe", &host);

    ASSERT_NE(first, second);
    EXPECT_EQ(host.childCount(), 2u);
    // The second copy's target is its own Card/Name. A reference resolved once and then shared
    // would point into the first copy.
    EXPECT_EQ(second->GetComponent<Probe>()->target.Get(), second->Find("Card/Name"));
    first->GetComponent<Probe>()->count = 99;
    EXPECT_EQ(second->GetComponent<Probe>()->count, 7);
    EXPECT_EQ(first->transform().localPosition(), (Vector3{10, 20, 0}))
        << "the authored local placement is kept under the parent";
}

TEST_F(SceneLoadingTest, LoadErrorsNameFileLineAndChain) {
    struct Case {
        std::string xml;
        const char* expected;
    };
    // Objects nested far beyond any authored file: refused before the tree is walked.
    std::string deep = "<template>\n";
    for (int level = 0; level < 100000; ++level) {
        deep += "<object name=\"O\">";
    }
    for (int level = 0; level < 100000; ++level) {
        deep += "</object>";
    }
    deep += "</template>";
    const Case cases[] = {
        {"<template>\n<object name=\"A\">\n<Nope/>\n</object></template>",
         "inline.xml:3: unknown component Nope (in A)"},
        {"<template>\n<object name=\"A\"><object name=\"B\">\n<Probe "
         "colour=\"red\"/>\n</object></object></template>",
         "inline.xml:3: unknown field colour of Probe (in A > B)"},
        {"<template>\n<object name=\"A\">\n<Probe count=\"seven\"/>\n</object></template>",
         "inline.xml:3: 'seven' is not a valid int (in A)"},
        {"<template>\n<object name=\"A\">\n<Probe mode=\"Sometimes\"/>\n</object></template>",
         "inline.xml:3: 'Sometimes' is not a valid one of the listed names (in A)"},
        {"<template>\n<object name=\"A\">\n\n<Probe "
         "target=\"Missing/Child\"/>\n</object></template>",
         "inline.xml:4: dangling reference: no object at 'Missing/Child' (in A)"},
        {"<template>\n<object name=\"A\"><object name=\"B\"/>\n<Probe "
         "peer=\"B\"/>\n</object></template>",
         "inline.xml:3: dangling reference: the object at 'B' has no Probe (in A)"},
        {"<template>\n<object name=\"A\">\n<Probe "
         "onPing=\".:Probe.Missing\"/>\n</object></template>",
         "inline.xml:3: listener .:Probe.Missing: Probe has no callable method Missing (in A)"},
        {"<template>\n<object name=\"A\">\n<Probe "
         "onPing=\".:Probe.Ping(x)\"/>\n</object></template>",
         "inline.xml:3: listener .:Probe.Ping(x): the argument does not suit Ping (in A)"},
        {"<template>\n<object name=\"A\">\n<Probe>\n</object></template>",
         "inline.xml:4: malformed XML: Start-end tags mismatch"},
        {"<scene><object name=\"A\"/></scene>",
         "inline.xml:1: the root element must be <template>"},
        {"<template><object name=\"A\"/><object name=\"B\"/></template>",
         "inline.xml:1: a template holds exactly one root <object>, not 2"},
        {"<template>\n<object>\n</object></template>", "inline.xml:2: an <object> needs a name"},
        {"<template>\n<object name=\"A\">\n<Probe documents=\"texts/Note; texts/Absent\"/>\n"
         "</object></template>",
         "inline.xml:3: no text asset at 'texts/Absent' (in A)"},
        {deep, "inline.xml:2: elements nest more than 256 levels deep"},
    };
    for (const Case& testCase : cases) {
        // rfind with position 0 matches only at the start, so the expected text is a prefix and
        // the message may go on, for instance with details from the XML parser.
        EXPECT_EQ(FirstProblem(testCase.xml).rfind(testCase.expected, 0), 0u)
            << "got: " << FirstProblem(testCase.xml) << "\nexpected: " << testCase.expected;
    }
    EXPECT_EQ(scenes().StagingScene().rootCount(), 0u) << "a failed build leaves nothing behind";
}

TEST_F(SceneLoadingTest, MissingAssetLeavesTheFieldEmptyAndLoadingGoesOn) {
    LogCapture log;
    const auto parsed = ObjectTemplate::Parse(
        "inline.xml",
        "<template>\n<object name=\"A\">\n<Probe note=\"texts/Absent\"/>\n</object></template>",
        ObjectTemplate::Kind::Template);
    GameObject& built = Resources::Instantiate(*parsed);
    // The same missing asset in documents is an error in the table above; for note, the object is
    // built all the same.
    EXPECT_FALSE(built.GetComponent<Probe>()->note);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inline.xml:3: no text asset at 'texts/Absent'"));
}

TEST_F(SceneLoadingTest, SceneLoadsBesideTheOthersAndReportsDoneOnALaterFrame) {
    scenes().CreateScene("Init");
    // Only queues the load: the scene cannot be found by name until a frame has run.
    const auto loading = scenes().LoadSceneAsync("Probes");
    EXPECT_FALSE(loading->isDone());
    EXPECT_EQ(scenes().GetSceneByName("Probes"), nullptr);

    RunFrames(1);
    ASSERT_TRUE(loading->isDone());
    ASSERT_FALSE(loading->failed()) << loading->error();
    Scene* loaded = loading->scene();
    ASSERT_NE(loaded, nullptr);
    // The count is Init plus Probes, so the load did not replace the scene already there.
    EXPECT_EQ(scenes().loadedScenes().size(), 2u);
    const Probe& first = *loaded->FindRoot("First")->GetComponent<Probe>();
    // A reference may lead from one root of the scene file to another.
    EXPECT_EQ(first.peer.Get(), loaded->FindRoot("Second")->GetComponent<Probe>());
    EXPECT_TRUE(first.awoken());
    EXPECT_EQ(scenes().GetActiveScene()->name(), "Init")
        << "loading does not change the active scene";
    // Makes the scene about to be unloaded the active one, so the last check can show that Init
    // takes over when it goes.
    scenes().SetActiveScene(*loaded);

    const auto unloading = scenes().UnloadSceneAsync("Probes");
    RunFrames(1);
    EXPECT_TRUE(unloading->isDone());
    EXPECT_EQ(scenes().GetSceneByName("Probes"), nullptr);
    EXPECT_EQ(scenes().GetActiveScene()->name(), "Init");
}

TEST_F(SceneLoadingTest, FailedSceneLoadIsDoneWithItsErrorAndLoadsNothing) {
    LogCapture log;
    const auto broken = scenes().LoadSceneAsync("Broken");
    // Both loads are queued before the frame, so this also shows that one failure does not hold up
    // the other.
    const auto absent = scenes().LoadSceneAsync("Absent");
    RunFrames(1);

    // A failed load still counts as done; code waiting on isDone alone has to check failed or
    // error as well.
    EXPECT_TRUE(broken->isDone());
    EXPECT_NE(
        broken->error().find("scenes/Broken.xml:3: unknown component NoSuchComponent (in Only)"),
        std::string::npos)
        << broken->error();
    EXPECT_TRUE(absent->failed());
    EXPECT_TRUE(scenes().loadedScenes().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene Broken could not be loaded"));
}

TEST_F(SceneLoadingTest, ResourcesCacheStayInsideTheDataFolderAndFreeUnusedAssets) {
    auto note = Resources::LoadText("texts/Note");
    ASSERT_TRUE(note);
    EXPECT_EQ(Resources::LoadText("texts/Note"), note) << "loaded once, then cached";
    // Compares the text and not the pointer, since the name with the extension gets a cache entry
    // of its own. Its result is a temporary, so afterwards only the cache holds that entry.
    EXPECT_EQ(Resources::LoadText("texts/Note.txt")->text(), note->text()) << "extension optional";
    // A path that climbs with ".." and an absolute path both give null, like a missing asset, and
    // do not throw.
    EXPECT_FALSE(Resources::LoadText("../data/texts/Note"));
    EXPECT_FALSE(Resources::LoadText("/etc/hostname"));
    EXPECT_FALSE(Resources::LoadTemplate("GUI/Absent"));

    ASSERT_TRUE(Resources::LoadTemplate("GUI/Probe"));  // held by nothing but the cache
    // Drops the entries nobody outside the cache holds: the template and the "texts/Note.txt"
    // entry, which makes 2. The local note keeps the first text alive.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 2) << "the template and the second text entry";
    EXPECT_EQ(Resources::LoadText("texts/Note"), note) << "still held here, so still cached";
}

}  // namespace
}  // namespace tarnwick::engine
