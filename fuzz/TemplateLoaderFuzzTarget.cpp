// The scene and template loader on arbitrary bytes, read as a template and as a scene file. A
// file either parses or is refused with a load error; one that parses is built, with the game's
// own component types, into a scene that is not loaded (so no component wakes), and is either
// built whole or refused with a load error that leaves nothing behind. Any other exception
// escapes and ends the run. Asset paths name nothing: the data folder is empty.

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/ObjectTemplate.h"
#include "shell/ComponentRegistration.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tarnwick::engine;

[[noreturn]] void Fail(const char* what, std::size_t count) {
    std::fprintf(stderr, "template loader: %s (%zu)\n", what, count);
    std::abort();
}

std::unique_ptr<Application> Prepare() {
    Log::SetStderrEnabled(false);
    ApplicationOptions options;
    options.headless = true;
    auto application = std::make_unique<Application>(options);
    tarnwick::RegisterAllComponents(ComponentRegistry::Instance());
    Resources::SetRoot(std::filesystem::temp_directory_path() / "tarnwick-fuzz-no-data");
    return application;
}

void BuildAndDestroy(const ObjectTemplate& parsed, Scene& staging) {
    const std::size_t before = staging.rootObjects().size();
    std::vector<GameObject*> built;
    try {
        built = parsed.Build(staging);
    } catch (const LoadError&) {
        if (staging.rootObjects().size() != before) {
            Fail("a refused build left objects behind", staging.rootObjects().size() - before);
        }
        return;
    }
    if (built.size() != parsed.roots().size()) {
        Fail("the build made another number of roots than the file has", built.size());
    }
    for (GameObject* object : built) {
        Object::DestroyImmediate(object);
    }
}

void Load(std::string_view xml, ObjectTemplate::Kind kind, Scene& staging) {
    std::shared_ptr<const ObjectTemplate> parsed;
    try {
        parsed = ObjectTemplate::Parse("fuzz.xml", xml, kind);
    } catch (const LoadError&) {
        return;
    }
    BuildAndDestroy(*parsed, staging);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<Application> application = Prepare();
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    Scene& staging = application->sceneManager().StagingScene();
    Load(xml, ObjectTemplate::Kind::Template, staging);
    Load(xml, ObjectTemplate::Kind::Scene, staging);
    Resources::ClearCache();
    return 0;
}
