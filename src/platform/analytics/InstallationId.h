#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarnwick::engine {

// The random identity of this installation: a version 4 UUID in lower-case text.
class InstallationId {
public:
    // A new id from std::random_device.
    static std::string Generate();
    // True for the canonical text of a version 4, variant 1 UUID.
    static bool IsValid(std::string_view text);
    // The id kept in `file`; a missing or damaged file gets a new id (with a warning when it was
    // damaged) written crash-safely in its place. An id that cannot be stored is still returned.
    static std::string LoadOrCreate(const std::filesystem::path& file);
};

}  // namespace tarnwick::engine
