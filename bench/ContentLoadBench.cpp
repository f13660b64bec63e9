// Content load time: a document of 1,000 suggestions (two options and a requirement group each)
// read into records and registered, against pugixml's bare parse of the same bytes. The ratio
// of the two is the figure to watch.

#include "content/DataModelManager.h"
#include "content/XmlModelManager.h"
#include "content/XmlModelTypeMappings.h"
#include "platform/log/Log.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <pugixml.hpp>

#include <string>

namespace {

// Builds one XML text in memory and times two consumers of it: the bare parser, and the registry
// load that turns the text into models. Both take the same static string before their timed loops
// start, so building it costs neither of them anything and their byte rates compare directly. The
// load needs its type mappings in place first, and it empties the registry before every pass.
std::string SuggestionsDocument(int count) {
    std::string xml = "<content>\n";
    for (int i = 0; i < count; ++i) {
        // Ids are unique while advisors repeat in a cycle of five: i = 7 gives suggestion 10007
        // with advisor 2003.
        xml += fmt::format(
            "  <suggestion id=\"{}\" advisorId=\"{}\" title=\"Suggestion_{}_Title\" "
            "description=\"Suggestion_{}_Text\">\n"
            "    <suggestionOptions>\n"
            "      <suggestionOption text=\"Suggestion_{}_A\" money=\"-40\" publicOpinion=\"5\" "
            "growthRate=\"-1\" startStoryId=\"3001\"/>\n"
            "      <suggestionOption text=\"Suggestion_{}_B\" capacity=\"60\" vaccine=\"2\"/>\n"
            "    </suggestionOptions>\n"
            "    <requirements>\n"
            "      "
            "<gamePhaseRequirement><phaseId>1</phaseId><phaseId>2</phaseId></"
            "gamePhaseRequirement>\n"
            "      <gameStoryRequirement><storyId>3001</storyId></gameStoryRequirement>\n"
            "    </requirements>\n"
            "  </suggestion>\n",
            10000 + i, 2001 + i % 5, i, i, i, i);
    }
    return xml + "</content>\n";
}

const std::string& Document() {
    static const std::string document = SuggestionsDocument(1000);
    return document;
}

void BM_PugixmlBareParse(benchmark::State& state) {
    const std::string& xml = Document();
    for (auto _ : state) {
        // A new document for each pass, so freeing the parsed tree is timed along with building
        // it.
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(xml.data(), xml.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_PugixmlBareParse)->Unit(benchmark::kMillisecond);

void BM_ContentLoad(benchmark::State& state) {
    tarnwick::engine::Log::SetStderrEnabled(false);
    // The benchmark library may call this function several times in one process while it settles
    // on an iteration count, so each call starts again from no mappings.
    tarnwick::XmlModelTypeMappings::instance().RemoveAllMappings();
    tarnwick::DataModelManager::InitializeMapping();
    const std::string& xml = Document();
    auto& registry = tarnwick::XmlModelManager::instance();
    for (auto _ : state) {
        // The registry outlives a pass and every pass brings the same ids, so it is emptied first;
        // that work is inside the measured time.
        registry.UnregisterAllModels();
        registry.LoadXml(xml);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ContentLoad)->Unit(benchmark::kMillisecond);

}  // namespace
