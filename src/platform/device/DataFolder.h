#pragma once

#include <filesystem>
#include <optional>

namespace tarnwick::engine {

// The persistent data folder: save files, the log and the analytics outbox live here.
class DataFolder {
public:
    // `$XDG_DATA_HOME/tarnwick`, else `~/.local/share/tarnwick`, else `./tarnwick-data`.
    static std::filesystem::path DefaultPath();
    // Sets the folder (creating it); throws std::runtime_error when it cannot be created.
    static void Use(const std::filesystem::path& folder);
    // The folder in use; the default one until Use is called.
    static const std::filesystem::path& Path();

private:
    static std::optional<std::filesystem::path> path_;
};

}  // namespace tarnwick::engine
