#include "platform/resources/OnDemandFiles.h"

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <optional>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tarnwick::engine {
namespace {

#ifdef __EMSCRIPTEN__
// The page's fetches in flight, by destination file (emscripten's callbacks carry only that).
std::unordered_map<std::string, std::function<void(bool)>>& WebFetches() {
    static std::unordered_map<std::string, std::function<void(bool)>> fetches;
    return fetches;
}

void FinishWebFetch(const char* file, bool arrived) {
    auto& fetches = WebFetches();
    if (const auto it = fetches.find(file); it != fetches.end()) {
        auto done = std::move(it->second);
        fetches.erase(it);
        done(arrived);
    }
}

// The page serves the files left out of its data package under data/, at their resource paths;
// the browser fetches one in the background and emscripten writes it into the in-memory data
// folder before calling back on the main loop.
void FetchFromPage(const std::string& resourcePath, const std::filesystem::path& destination,
                   std::function<void(bool)> done) {
    std::error_code error;
    std::filesystem::create_directories(destination.parent_path(), error);
    const std::string file = destination.string();
    WebFetches()[file] = std::move(done);
    emscripten_async_wget(("data/" + resourcePath).c_str(), file.c_str(),
                          [](const char* arrived) { FinishWebFetch(arrived, true); },
                          [](const char* failed) { FinishWebFetch(failed, false); });
}
#endif

// The platform's own way to fetch, if it has one.
OnDemandFiles::Fetcher PlatformFetcher() {
#ifdef __EMSCRIPTEN__
    return FetchFromPage;
#else
    return nullptr;
#endif
}

struct Registry {
    OnDemandFiles::Fetcher fetcher = PlatformFetcher();
    std::optional<std::unordered_set<std::string>> listed;
    std::unordered_map<std::string, OnDemandFiles::State> states;
    bool held = false;
    std::vector<std::string> waiting;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// The list, read from the data folder the first time it is needed.
const std::unordered_set<std::string>& Listed() {
    Registry& registry = TheRegistry();
    if (!registry.listed) {
        registry.listed.emplace();
        if (const auto file = Resources::Resolve(OnDemandFiles::LIST_FILE)) {
            std::istringstream lines(Resources::ReadFile(*file).value_or(""));
            for (std::string line; std::getline(lines, line);) {
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                if (!line.empty()) {
                    registry.listed->insert(line);
                }
            }
        }
    }
    return *registry.listed;
}

}  // namespace

void OnDemandFiles::SetFetcher(Fetcher fetcher) {
    TheRegistry().fetcher = std::move(fetcher);
}

OnDemandFiles::State OnDemandFiles::Request(const std::string& resourcePath) {
    Registry& registry = TheRegistry();
    if (const auto it = registry.states.find(resourcePath); it != registry.states.end()) {
        return it->second;
    }
    if (Listed().count(resourcePath) == 0 || Resources::Resolve(resourcePath)) {
        return State::NotListed;
    }
    if (!registry.fetcher) {
        Log::Warning("{} is fetched on demand, but this build has no way to fetch it",
                     resourcePath);
        registry.states[resourcePath] = State::Failed;
        return State::Failed;
    }
    registry.states[resourcePath] = State::Fetching;
    if (registry.held) {
        registry.waiting.push_back(resourcePath);
        return State::Fetching;
    }
    StartFetch(resourcePath);
    return registry.states[resourcePath];
}

void OnDemandFiles::HoldFetches() {
    TheRegistry().held = true;
}

void OnDemandFiles::ReleaseFetches() {
    Registry& registry = TheRegistry();
    registry.held = false;
    const std::vector<std::string> waiting = std::move(registry.waiting);
    registry.waiting.clear();
    for (const std::string& resourcePath : waiting) {
        StartFetch(resourcePath);
    }
}

void OnDemandFiles::StartFetch(const std::string& resourcePath) {
    Registry& registry = TheRegistry();
    Log::Info("Fetching {}", resourcePath);
    const std::filesystem::path destination = Resources::Root() / resourcePath;
    registry.fetcher(resourcePath, destination, [resourcePath](bool arrived) {
        // A reset while the fetch ran started a new registry; it keeps its own states.
        Registry& now = TheRegistry();
        if (arrived) {
            Log::Info("{} arrived", resourcePath);
        } else {
            Log::Warning("{} could not be fetched; it stays silent", resourcePath);
        }
        now.states[resourcePath] = arrived ? State::Arrived : State::Failed;
    });
}

void OnDemandFiles::Reset() {
    Registry& registry = TheRegistry();
    registry.fetcher = PlatformFetcher();
    registry.listed.reset();
    registry.states.clear();
    registry.held = false;
    registry.waiting.clear();
}

}  // namespace tarnwick::engine
