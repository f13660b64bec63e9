/*
 * Turns a library name into a table of curl function pointers and remembers the outcome for the
 * rest of the process. Get holds the cache and its lock, Load opens and starts the library, and
 * Find fills one pointer at a time.
 */
#include "platform/analytics/CurlLibrary.h"

#include "platform/log/Log.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace tarnwick::engine {
namespace {

// Looks `symbol` up into `function`; false when the library lacks it.
template <typename Function>
bool Find(void* handle, const char* symbol, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, symbol));
    return function != nullptr;
}

std::optional<CurlLibrary> Load(const std::string& name) {
    // RTLD_NOW resolves every undefined function here, so an incomplete installation fails at
    // loading and not in the middle of an upload.
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* error = dlerror();
        Log::Info("Analytics - {} cannot be loaded ({}); events stay in the outbox", name,
                  error != nullptr ? error : "no reason given");
        return std::nullopt;
    }
    CurlLibrary curl;
    CURLcode (*globalInit)(long) = nullptr;
    // The chain stops at the first missing name. No curl function has run yet, so the library can
    // still be closed.
    const bool complete = Find(handle, "curl_global_init", globalInit) &&
                          Find(handle, "curl_easy_init", curl.easyInit) &&
                          Find(handle, "curl_easy_setopt", curl.easySetopt) &&
                          Find(handle, "curl_easy_perform", curl.easyPerform) &&
                          Find(handle, "curl_easy_getinfo", curl.easyGetinfo) &&
                          Find(handle, "curl_easy_strerror", curl.easyStrerror) &&
                          Find(handle, "curl_easy_cleanup", curl.easyCleanup) &&
                          Find(handle, "curl_slist_append", curl.slistAppend) &&
                          Find(handle, "curl_slist_free_all", curl.slistFreeAll) &&
                          Find(handle, "curl_version_info", curl.versionInfo);
    if (!complete) {
        Log::Info("Analytics - {} lacks a function the upload needs; events stay in the outbox",
                  name);
        dlclose(handle);
        return std::nullopt;
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Info("Analytics - {} does not start; events stay in the outbox", name);
        return std::nullopt;  // kept loaded: a half-started library is not unloaded
    }
    return curl;  // loaded for the rest of the process
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(const std::string& name) {
    static std::mutex mutex;
    // Failures are stored too, as empty entries, so a name is tried once. Map entries do not move
    // and none is erased, which keeps the returned pointers valid.
    static std::map<std::string, std::optional<CurlLibrary>> loaded;
    // Held during Load as well: a second thread waits for the first one's result.
    std::lock_guard lock(mutex);
    auto found = loaded.find(name);
    if (found == loaded.end()) {
        found = loaded.emplace(name, Load(name)).first;
    }
    return found->second ? &*found->second : nullptr;
}

}  // namespace tarnwick::engine
