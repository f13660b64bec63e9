/*
 * Resolves the data folder once and keeps it in a static path. Use replaces that path after
 * creating the folder, while Path falls back to DefaultPath on its first call if nothing was set.
 * That fallback only computes a path and creates no directory.
 */
#include "platform/device/DataFolder.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace tarnwick::engine {

std::optional<std::filesystem::path> DataFolder::path_;

std::filesystem::path DataFolder::DefaultPath() {
#ifdef __EMSCRIPTEN__
    return WEB_PATH;
#else
    // A variable that is set but empty counts as unset, otherwise the result would be a path
    // relative to the working directory.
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
    // The second test catches a path that exists but is not a directory without an error being
    // reported.
    if (error || !std::filesystem::is_directory(folder)) {
        throw std::runtime_error("cannot create the data folder " + folder.string() + ": " +
                                 (error ? error.message() : "not a directory"));
    }
    // Assigned only after the checks, so a failed call leaves the previous folder in use.
    path_ = folder;
}

void DataFolder::Persist() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.tarnwickPersist) {
            // Called only if the page defines it; on a page without the hook, persisting does
            // nothing.
            Module.tarnwickPersist();
        }
    });
#endif
}

const std::filesystem::path& DataFolder::Path() {
    if (!path_) {
        path_ = DefaultPath();
    }
    return *path_;
}

}  // namespace tarnwick::engine
