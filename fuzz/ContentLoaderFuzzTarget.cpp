// The content loader on arbitrary bytes, as one content document. A document either loads or
// stops with a content error; any other exception escapes and ends the run. Whatever loaded must
// be found again under its own id, and the registry starts empty for every input.

#include "content/ContentErrors.h"
#include "content/DataModelManager.h"
#include "content/XmlModelManager.h"
#include "platform/log/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using tarnwick::XmlModel;
using tarnwick::XmlModelManager;

[[noreturn]] void Fail(const char* what, std::int32_t id) {
    std::fprintf(stderr, "content loader: %s (id %d)\n", what, id);
    std::abort();
}

void CheckRegistry(const XmlModelManager& registry) {
    for (const auto& model : registry.FindModels<XmlModel>()) {
        if (registry.FindModel(model->id) != model) {
            Fail("a registered record is not found under its id", model->id);
        }
    }
}

bool PrepareOnce() {
    // The loader logs every skipped element; at fuzzing speed that is all the run would do.
    tarnwick::engine::Log::SetStderrEnabled(false);
    tarnwick::DataModelManager::InitializeMapping();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared = PrepareOnce();
    (void)prepared;
    XmlModelManager& registry = XmlModelManager::instance();
    registry.UnregisterAllModels();
    try {
        registry.LoadXml(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const tarnwick::ContentError&) {
        // A document the game refuses, with its reason: the records before the fault stay.
    }
    CheckRegistry(registry);
    registry.UnregisterAllModels();
    return 0;
}
