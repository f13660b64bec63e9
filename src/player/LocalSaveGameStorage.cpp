/*
 * Keeps each save text as a file in the data folder, with a byte-order mark in front and a line
 * break behind. A write goes to a temporary file beside the target, is flushed, and is then
 * renamed over it, so that an interrupted write leaves the old file in place. A read takes the
 * whole file, splits it into lines and returns the first. Failed system calls are reported through
 * Fail as SaveGameStorageError, and changes end with a DataFolder::Persist call.
 */
#include "player/LocalSaveGameStorage.h"

#include "platform/device/DataFolder.h"
#include "player/SaveGameStorageError.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tarnwick {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";
// Read and write for everyone, which the process's umask then narrows when the file is created.
constexpr mode_t FILE_MODE = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;

// Takes the error code by value, so errno is read at the call, before building the message or
// closing a descriptor can change it.
[[noreturn]] void Fail(std::string_view action, const std::string& path, int error) {
    throw SaveGameStorageError(
        fmt::format("Cannot {} {}: {}", action, path, std::generic_category().message(error)));
}

// Closes the descriptor unless Close was called and reported its own error.
class FileDescriptor {
public:
    // Takes over the result of open, a failed -1 included, so callers can wrap it first and test
    // it afterwards.
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    ~FileDescriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    // Two copies would close the same number twice, and by then it might belong to another file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd; }
    int Close() {
        const int result = ::close(fd);
        // Cleared even when close failed, so the destructor does not close it again. The
        // assignment leaves errno as close set it, for the caller to report.
        fd = -1;
        return result;
    }

private:
    int fd;
};

// One call may take only part of the bytes: if 4096 of 10000 are accepted, the next round offers
// the remaining 5904. A call interrupted by a signal is simply repeated.
void WriteAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("write", path, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string ReadAll(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        Fail("open", path, errno);
    }
    std::string contents;
    char buffer[16384];
    while (true) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("read", path, errno);
        }
        // Zero bytes means the end of the file; a short read before it does not, so the loop goes
        // on.
        if (count == 0) {
            return contents;
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
}

// Makes a rename inside `folder` durable. File systems that cannot sync a folder say EINVAL.
void SyncFolder(const std::string& folder) {
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() < 0) {
        Fail("open the folder", folder, errno);
    }
    if (::fsync(directory.Get()) != 0 && errno != EINVAL) {
        Fail("sync the folder", folder, errno);
    }
}

void EnsureFolder(const std::string& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return;
    }
    std::filesystem::create_directories(folder, error);
    // The result is judged by whether the folder now exists, since create_directories returns
    // false when there was nothing left to create.
    if (error || !std::filesystem::is_directory(folder, error)) {
        throw SaveGameStorageError("Cant create directory at:" + folder);
    }
}

// A missing file is a plain false. Failing to find out, for lack of permission for instance,
// throws, so that it is not mistaken for having no save.
bool FileExists(const std::string& path) {
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    if (error) {
        Fail("look for", path, error.value());
    }
    return exists;
}

// Removing a file that does not exist sets no error, which is what lets Delete be called without
// checking first.
void RemoveIfPresent(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) {
        Fail("delete", path, error.value());
    }
}

}  // namespace

LocalSaveGameStorage::LocalSaveGameStorage() : dataPath(engine::DataFolder::Path().string()) {}

std::string LocalSaveGameStorage::GetFilePath(std::string_view fileName) const {
    return dataPath + "/" + std::string(fileName);
}

void LocalSaveGameStorage::Delete(std::string_view fileName) {
    const std::string path = GetFilePath(fileName);
    RemoveIfPresent(path);
    // An interrupted write can leave its temporary file behind, so it is deleted along with the
    // save.
    RemoveIfPresent(path + std::string(TEMPORARY_SUFFIX));
    engine::DataFolder::Persist();
}

void LocalSaveGameStorage::Write(std::string_view fileName, std::string_view contents) {
    WriteAllLines(GetFilePath(fileName), {std::string(contents)});
}

std::optional<std::string> LocalSaveGameStorage::Read(std::string_view fileName) {
    const std::string path = GetFilePath(fileName);
    if (!FileExists(path)) {
        return std::nullopt;
    }
    std::vector<std::string> lines = ReadAllLines(path);
    // An empty file, or one with only the byte-order mark, has no lines and gives none; a file
    // with a single line break gives an empty string.
    if (lines.empty()) {
        return std::nullopt;
    }
    return std::move(lines.front());
}

void LocalSaveGameStorage::WriteAllLines(const std::string& filePath,
                                         const std::vector<std::string>& lines) {
    std::string folder = std::filesystem::path(filePath).parent_path().string();
    // A bare file name has no folder part, and the current folder stands in for it.
    if (folder.empty()) {
        folder = ".";
    }
    EnsureFolder(folder);

    std::string contents(BYTE_ORDER_MARK);
    for (const std::string& line : lines) {
        contents += line;
        contents += '\n';
    }

    // Beside the target, and so in the same folder, because a rename can only replace a file
    // within one file system.
    const std::string temporary = filePath + std::string(TEMPORARY_SUFFIX);
    try {
        FileDescriptor file(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, FILE_MODE));
        if (file.Get() < 0) {
            Fail("create", temporary, errno);
        }
        WriteAll(file.Get(), contents, temporary);
        // The data must reach the disk before the rename; otherwise a power cut could leave the
        // final name on a file with missing contents.
        if (::fsync(file.Get()) != 0) {
            Fail("flush", temporary, errno);
        }
        if (file.Close() != 0) {
            Fail("close", temporary, errno);
        }
        if (::rename(temporary.c_str(), filePath.c_str()) != 0) {
            Fail("replace", filePath, errno);
        }
    } catch (const SaveGameStorageError&) {
        ::unlink(temporary.c_str());
        // The rename is the last step that can fail in the block, so the old file is still in
        // place here and only the temporary had to go.
        throw;
    }
    // Comes after the rename, which is the change it makes durable; there is no temporary left to
    // clean up by then.
    SyncFolder(folder);
    engine::DataFolder::Persist();
}

std::vector<std::string> LocalSaveGameStorage::ReadAllLines(const std::string& filePath) {
    return SplitLines(ReadAll(filePath));
}

// Accepts all three line endings, also mixed. "a\r\nb" gives "a" and "b", and "a\n\nb" gives an
// empty line between them.
std::vector<std::string> LocalSaveGameStorage::SplitLines(std::string_view contents) {
    if (contents.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) {
        contents.remove_prefix(BYTE_ORDER_MARK.size());
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const char c = contents[i];
        if (c != '\n' && c != '\r') {
            continue;
        }
        lines.emplace_back(contents.substr(start, i - start));
        // Steps over the second half of a "\r\n" pair, which would otherwise count as an extra
        // empty line.
        if (c == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    // Adds a last line that has no line break; text ending in one gets no empty line after it.
    if (start < contents.size()) {
        lines.emplace_back(contents.substr(start));
    }
    return lines;
}

}  // namespace tarnwick
