/*
 * Holds one process-wide folder path, set by Use or filled in by the first Path call, and relays
 * the outcome of web copies. Persist starts a copy through the page's script, and ReportKept later
 * passes the result to the listener.
 */
#include "platform/device/DataFolder.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace tarnwick::engine {

std::optional<std::filesystem::path> DataFolder::path_;
DataFolder::KeptListener DataFolder::keptListener_;

std::filesystem::path DataFolder::DefaultPath() {
#ifdef __EMSCRIPTEN__
    return WEB_PATH;
#else
    // An empty variable counts as unset, or the result would be a relative path.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "tarnwick";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "tarnwick";
    }
    return std::filesystem::current_path() / "tarnwick-data";
#endif
}

void DataFolder::Use(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        throw std::runtime_error("cannot create the data folder " + folder.string() + ": " +
                                 (error ? error.message() : "not a directory"));
    }
    // Reached only once the folder exists, so a failed Use leaves the earlier path in force.
    path_ = folder;
}

void DataFolder::Persist() {
#ifdef __EMSCRIPTEN__
    // The hook belongs to the page; where the page defines none, the call does nothing.
    EM_ASM({
        if (Module.tarnwickPersist) {
            Module.tarnwickPersist();
        }
    });
#endif
}

bool DataFolder::KeepsInBackground() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

void DataFolder::SetKeptListener(KeptListener listener) {
    keptListener_ = std::move(listener);
}

void DataFolder::ReportKept(bool kept, const std::string& reason) {
    if (keptListener_) {
        keptListener_(kept, reason);
    }
}

const std::filesystem::path& DataFolder::Path() {
    // The default is picked once and kept, but not created here; only Use makes the folder.
    if (!path_) {
        path_ = DefaultPath();
    }
    return *path_;
}

}  // namespace tarnwick::engine

#ifdef __EMSCRIPTEN__
// Called by web/pre.js when a copy of the folder to IndexedDB ends: `kept` is 1 when it was
// stored, 0 when the browser refused it, with its reason.
extern "C" EMSCRIPTEN_KEEPALIVE void tarnwick_data_folder_kept(int kept, const char* reason) {
    // A null reason becomes an empty string, as std::string cannot be built from null.
    tarnwick::engine::DataFolder::ReportKept(kept != 0, reason != nullptr ? reason : "");
}
#endif
