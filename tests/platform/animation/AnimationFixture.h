/*
 * Lets a test write clip files, load them by resource path as the engine does, and check which
 * events reached a component. SetUp registers the component types, creates an empty folder, points
 * Resources at it and opens a scene, so Write and loading work from the first line of a test.
 * TearDown shuts the engine down before it clears the cache and deletes the folder. Calls made by
 * events collect in the recorder in the order they arrive.
 */
#pragma once

// An engine fixture with a data folder of its own, where a test writes the clip and controller
// files it needs, and a component that records the animation events it receives.

#include "platform/app/PlatformComponents.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/MethodArgument.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tarnwick::testing {

class EventRecorder : public engine::Behaviour {
public:
    struct Call {
        std::string method;
        engine::MethodArgument argument;
        double time;  // game time when it was called
    };

    // The names given here are what an event's method attribute must match. The methods below
    // record the same names, and Marks() selects by them.
    static void DescribeType(engine::ComponentType& type) {
        type.Method("Mark", &EventRecorder::Mark, "records its name argument")
            .Method("Count", &EventRecorder::Count, "records an int")
            .Method("Value", &EventRecorder::Value, "records a float")
            .Method("Ping", &EventRecorder::Ping, "records a call without argument");
    }

    void Mark(const std::string& text) { calls.push_back({"Mark", text, engine::Time::time()}); }
    void Count(std::int32_t number) { calls.push_back({"Count", number, engine::Time::time()}); }
    void Value(float number) { calls.push_back({"Value", number, engine::Time::time()}); }
    // The monostate marks a call without an argument, which keeps it apart from an empty string or
    // a zero.
    void Ping() { calls.push_back({"Ping", std::monostate{}, engine::Time::time()}); }

    // The string arguments of the Mark calls, in order.
    std::vector<std::string> Marks() const {
        std::vector<std::string> marks;
        for (const auto& call : calls) {
            // Only Mark calls hold a string; without this test std::get would throw on the entries
            // of the other methods.
            if (call.method == "Mark") {
                marks.push_back(std::get<std::string>(call.argument));
            }
        }
        return marks;
    }

    std::vector<Call> calls;
};

class AnimationFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& registry = engine::ComponentRegistry::Instance();
        engine::RegisterPlatformComponents(registry);
        // The registry is shared across the process, so an earlier test may already have
        // registered the type.
        if (!registry.IsRegistered("EventRecorder")) {
            registry.Register<EventRecorder>("EventRecorder");
        }
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised tests have slashes in their names, which would turn into subfolders:
        // "Suite-Case/0" becomes "Suite-Case-0".
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        for (char& c : name) {
            if (c == '/') {
                c = '-';
            }
        }
        // The process id and the test name together keep tests that run in parallel out of each
        // other's folders.
        dataRoot = std::filesystem::temp_directory_path() /
                   ("tarnwick-animation-" + std::to_string(getpid()) + "-" + name);
        // Process ids are reused, so a run that ended early may have left files under the same
        // name.
        std::filesystem::remove_all(dataRoot);
        std::filesystem::create_directories(dataRoot);
        engine::Resources::SetRoot(dataRoot);
        scenes().CreateScene("Test");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Tests reuse resource paths, so a clip left in the cache could be served to a later test
        // in place of its own file.
        engine::Resources::ClearCache();
        std::filesystem::remove_all(dataRoot);
    }

    // Writes `text` to the data folder at `relativePath` ("animations/Slide.xml").
    void Write(const std::string& relativePath, const std::string& text) {
        const auto file = dataRoot / relativePath;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the test loads it.
        std::ofstream(file) << text;
    }

    std::filesystem::path dataRoot;
};

}  // namespace tarnwick::testing
