#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tarnwick::engine {

// The persistent data folder: save files, the log and the analytics outbox live here. On the web
// build it is WEB_PATH, a folder of the browser's IndexedDB (IDBFS) that the page's start-up code
// mounts and loads before the game starts; Persist copies its changes back to IndexedDB.
class DataFolder {
public:
    // The IndexedDB-backed folder of the web build; web/pre.js mounts it at the same path.
    static constexpr const char* WEB_PATH = "/tarnwick-data";

    // `$XDG_DATA_HOME/tarnwick`, else `~/.local/share/tarnwick`, else `./tarnwick-data`; WEB_PATH
    // on the web build.
    static std::filesystem::path DefaultPath();
    // Sets the folder (creating it); throws std::runtime_error when it cannot be created.
    static void Use(const std::filesystem::path& folder);
    // The folder in use; the default one until Use is called.
    static const std::filesystem::path& Path();
    // Makes the folder's latest writes outlive the page: on the web build it starts copying them
    // to IndexedDB (finished in the background, logged when it fails); elsewhere files are on
    // disk already and nothing happens.
    static void Persist();

    // Told, after a Persist, whether the folder's writes so far were kept; `reason` says why
    // they were not (a full storage quota, say).
    using KeptListener = std::function<void(bool kept, const std::string& reason)>;
    // Whether writes are kept only later, when a copy that Persist starts ends (the web build);
    // elsewhere a write that returned is kept and no listener is ever told.
    static bool KeepsInBackground();
    // The one listener; an empty function removes it.
    static void SetKeptListener(KeptListener listener);
    // Tells the listener how a copy ended; the web page's start-up code calls it.
    static void ReportKept(bool kept, const std::string& reason);

private:
    static std::optional<std::filesystem::path> path_;
    static KeptListener keptListener_;
};

}  // namespace tarnwick::engine
