#include "platform/device/TemporaryFolder.h"

#include "platform/log/Log.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace tarnwick::engine {

std::filesystem::path TemporaryFolder::SystemTemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? std::filesystem::path(folder) : "/tmp";
}

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    const std::string pattern = (SystemTemporaryFolder() / (prefix + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp picks a name nobody holds and creates the folder with mode 0700 in one step.
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder " + pattern + ": " +
                                 std::strerror(errno));
    }
    path_ = name.data();
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code error;
    // remove_all never follows a link: a link inside is removed, not what it points to.
    std::filesystem::remove_all(path_, error);
    if (error) {
        Log::Warning("Cannot remove the temporary folder {}: {}", path_.string(), error.message());
    }
}

}  // namespace tarnwick::engine
