#pragma once

// Shared by the cookbook tests: a headless application with the cookbook's components and a
// scripted test step registered, inline templates built into the active scene, and fixed ticks
// counted one by one (a frame of 1/60 s runs at most one tick of 0.02 s).

#include "cookbook/CookbookComponents.h"
#include "cookbook/Ingredient.h"
#include "platform/app/PlatformComponents.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick::testing {

// Every Prepare and every Use that acted, of every scripted step, as "<object>.Prepare" /
// "<object>.Use".
inline std::vector<std::string> journal;

// A step that answers from its script, one letter per use (R running, S success, F failure),
// repeating the last letter once the script runs out, and keeps the memo rule.
class ScriptedIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type) {
        type.Field("answers", &ScriptedIngredient::answers, "R, S or F per use");
    }

    void Prepare() override {
        Ingredient::Prepare();
        next_ = 0;
        ++prepares;
        journal.push_back(gameObject().name() + ".Prepare");
    }
    CookbookStatus Use(float /*deltaTime*/) override {
        ++calls;
        if (status_ != CookbookStatus::Running) {
            return status_;
        }
        journal.push_back(gameObject().name() + ".Use");
        const std::string letter =
            answers.empty() ? "S" : answers[std::min(next_++, answers.size() - 1)];
        status_ = letter == "R"   ? CookbookStatus::Running
                  : letter == "F" ? CookbookStatus::Failure
                                  : CookbookStatus::Success;
        return status_;
    }

    std::vector<std::string> answers;
    int prepares = 0;
    // Every Use call, answered from the script or repeated.
    int calls = 0;

private:
    std::size_t next_ = 0;
};

// The fixed tick on which a wait of `seconds` ends: the first whose single-precision sum of
// fixed steps reaches it.
inline int TicksToReach(float seconds) {
    float elapsed = 0.0f;
    int ticks = 0;
    while (!(seconds <= elapsed)) {
        elapsed += engine::Time::fixedDeltaTime();
        ++ticks;
    }
    return ticks;
}

class CookbookFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
        engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
        engine::RegisterPlatformComponents(registry);
        RegisterCookbookComponents(registry);
        if (!registry.IsRegistered("ScriptedIngredient")) {
            registry.Register<ScriptedIngredient>("ScriptedIngredient");
        }
        scenes().CreateScene("Kitchen");
    }

    // Builds `objectXml` (one <object> element) as a template in the active scene; its active
    // objects are awoken before this returns.
    static engine::GameObject& Build(const std::string& objectXml) {
        const auto parsed =
            engine::ObjectTemplate::Parse("inline.xml", "<template>" + objectXml + "</template>",
                                          engine::ObjectTemplate::Kind::Template);
        return engine::Resources::Instantiate(*parsed);
    }

    template <typename T>
    static T& Get(const engine::GameObject& root, const std::string& path = "") {
        const engine::GameObject* object = path.empty() ? &root : root.Find(path);
        if (object == nullptr || object->GetComponent<T>() == nullptr) {
            throw std::logic_error("no such component at '" + path + "'");
        }
        return *object->GetComponent<T>();
    }

    // Runs frames until `done` holds after one of them; the fixed ticks run by then, or -1 when
    // `limit` ticks pass first.
    int TicksUntil(const std::function<bool()>& done, int limit = 1000) {
        int ticks = 0;
        while (!done()) {
            if (ticks >= limit) {
                return -1;
            }
            app->RunOneFrame();
            ticks += app->fixedTicksLastFrame();
        }
        return ticks;
    }
    void RunFixedTicks(int count) {
        for (int ticks = 0; ticks < count;) {
            app->RunOneFrame();
            ticks += app->fixedTicksLastFrame();
        }
    }
};

}  // namespace tarnwick::testing
