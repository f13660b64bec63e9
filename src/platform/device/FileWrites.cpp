/*
 * Thin wrappers over POSIX calls: RemoveStale clears the name so that CreateExclusive can claim
 * it, and WriteAll then fills the descriptor, which the caller must close.
 */
#include "platform/device/FileWrites.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tarnwick::engine::file_writes {

bool RemoveStale(const std::filesystem::path& file) {
    return ::unlink(file.c_str()) == 0 || errno == ENOENT;
}

int CreateExclusive(const std::filesystem::path& file, mode_t mode) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // A write may take fewer bytes than offered: 4 of 10 leaves 6 for the next round.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace tarnwick::engine::file_writes
