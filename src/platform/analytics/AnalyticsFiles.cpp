#include "platform/analytics/AnalyticsFiles.h"

#include "platform/device/DataFolder.h"
#include "platform/device/FileWrites.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tarnwick::engine::analytics_files {
namespace {

// Opens `file` without following a link and without blocking on a named pipe. -1 with errno set
// when that fails (ELOOP for a link), and with EINVAL when it is not a regular file.
int OpenRegularFile(const std::filesystem::path& file, int flags, mode_t mode = 0) {
    const int descriptor =
        ::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (descriptor < 0) {
        return -1;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        errno = EINVAL;
        return -1;
    }
    return descriptor;
}

// A new file at `file`, after unlinking whatever was there (a link goes, never its target).
int CreateAfresh(const std::filesystem::path& file) {
    if (!file_writes::RemoveStale(file)) {
        return -1;
    }
    return file_writes::CreateExclusive(file, 0600);
}

}  // namespace

std::optional<std::string> Read(const std::filesystem::path& file) {
    const int descriptor = OpenRegularFile(file, O_RDONLY);
    if (descriptor < 0) {
        return std::nullopt;
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            ::close(descriptor);
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    return text;
}

bool Replace(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    const int descriptor = CreateAfresh(temporary);
    if (descriptor < 0) {
        return false;
    }
    const bool written = file_writes::WriteAll(descriptor, text) && ::fsync(descriptor) == 0;
    ::close(descriptor);
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    DataFolder::Persist();
    return true;
}

bool Append(const std::filesystem::path& file, std::string_view text) {
    int descriptor = OpenRegularFile(file, O_RDWR | O_CREAT | O_APPEND, 0600);
    if (descriptor < 0 && errno == ELOOP) {
        // The game never makes a link here: one that was planted is replaced by a file of the
        // game's own, and what it pointed to is left alone.
        descriptor = CreateAfresh(file);
    }
    if (descriptor < 0) {
        return false;
    }
    bool ok = true;
    const off_t size = ::lseek(descriptor, 0, SEEK_END);
    if (size > 0) {
        char last = '\n';
        if (::pread(descriptor, &last, 1, size - 1) == 1 && last != '\n') {
            ok = file_writes::WriteAll(descriptor, "\n");
        }
    }
    ok = ok && file_writes::WriteAll(descriptor, text);
    ok = (::fsync(descriptor) == 0) && ok;
    ::close(descriptor);
    DataFolder::Persist();
    return ok;
}

bool Remove(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
    DataFolder::Persist();
    return !std::filesystem::exists(file, error);
}

}  // namespace tarnwick::engine::analytics_files
