/*
 * Stores short texts as files under dataPath and reads them back through POSIX calls. A write runs
 * through WriteAllLines, which builds the contents in memory, fills and flushes a temporary,
 * renames it over the target and syncs the folder; in that order the old file stays whole until
 * its replacement is complete. A read runs through ReadBounded and SplitLines, and Read hands back
 * the first line alone. Failed system calls surface as SaveGameStorageError, and a file that
 * cannot be a save as its subclass SaveGameDamagedError. A missing file is no error for Read,
 * Delete or Rename, but is one for ReadAllLines.
 */
#include "player/LocalSaveGameStorage.h"

#include "platform/device/DataFolder.h"
#include "platform/device/FileWrites.h"
#include "player/SaveGameDamagedError.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace tarnwick {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";
// Octal 0666 before the umask: with a umask of 022, a file opened with this mode ends up as 0644.
constexpr mode_t FILE_MODE = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;

// Takes the errno value as an argument, so it is read at the call, before the formatting here can
// overwrite it.
[[noreturn]] void Fail(std::string_view action, const std::string& path, int error) {
    throw SaveGameStorageError(
        fmt::format("Cannot {} {}: {}", action, path, std::generic_category().message(error)));
}

// Closes the descriptor unless Close was called and reported its own error.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    ~FileDescriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd; }
    int Close() {
        const int result = ::close(fd);
        // Forgotten even when close failed: the number may already be released, and a second close
        // from the destructor could then hit a file opened since.
        fd = -1;
        return result;
    }

private:
    int fd;
};

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
    if (!engine::file_writes::WriteAll(fd, bytes)) {
        Fail("write", path, errno);
    }
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

[[noreturn]] void FailDamaged(const std::string& path, std::string_view reason) {
    throw SaveGameDamagedError(fmt::format("{} {}", path, reason));
}

[[noreturn]] void FailTooLarge(const std::string& path) {
    FailDamaged(path, fmt::format("is larger than the {} bytes a save may hold",
                                  LocalSaveGameStorage::MAX_FILE_BYTES));
}

// The file's bytes; none when there is no file. The type and size are checked on the opened
// descriptor, so what is read is what was checked.
std::optional<std::string> ReadBounded(const std::string& path) {
    // Non-blocking: opening a named pipe would otherwise wait for a writer. A regular file reads
    // the same either way.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0) {
        // ENOTDIR means a parent in the path is itself a file, so nothing can exist at this path
        // and it counts as missing.
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;
        }
        Fail("open", path, errno);
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        Fail("look at", path, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        FailDamaged(path, fmt::format("is {}, not a regular file", KindOf(status.st_mode)));
    }
    if (static_cast<std::uintmax_t>(status.st_size) > LocalSaveGameStorage::MAX_FILE_BYTES) {
        FailTooLarge(path);
    }
    // One byte more than the limit is asked for, so a file that grew since fstat is noticed.
    std::string contents;
    char buffer[16384];
    // With the limit at 1048576, a file of exactly that size leaves one byte to ask for: reading 0
    // bytes then accepts it, while getting the byte makes the size 1048577, ends the loop and
    // fails.
    while (contents.size() <= LocalSaveGameStorage::MAX_FILE_BYTES) {
        const std::size_t wanted =
            std::min(sizeof buffer, LocalSaveGameStorage::MAX_FILE_BYTES + 1 - contents.size());
        const ssize_t count = ::read(file.Get(), buffer, wanted);
        if (count < 0) {
            // A signal arrived before any byte was read, so nothing is lost by asking again.
            if (errno == EINTR) {
                continue;
            }
            Fail("read", path, errno);
        }
        if (count == 0) {
            return contents;
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    FailTooLarge(path);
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
    // The folder is looked at again because create_directories returning false does not mean
    // failure: it also does so when the folder already exists, for example when another process
    // has just made it.
    if (error || !std::filesystem::is_directory(folder, error)) {
        throw SaveGameStorageError("Cant create directory at:" + folder);
    }
}

void RemoveIfPresent(const std::string& path) {
    std::error_code error;
    // Removing a name that does not exist sets no error, so deleting an absent save succeeds.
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
    // A write cut off before its rename can leave this file behind with save contents in it, so it
    // goes too.
    RemoveIfPresent(path + std::string(TEMPORARY_SUFFIX));
    engine::DataFolder::Persist();
}

// The contents must hold no line break, since Read returns only what stands before the first one.
void LocalSaveGameStorage::Write(std::string_view fileName, std::string_view contents) {
    WriteAllLines(GetFilePath(fileName), {std::string(contents)});
}

std::optional<std::string> LocalSaveGameStorage::Read(std::string_view fileName) {
    const std::optional<std::string> contents = ReadBounded(GetFilePath(fileName));
    if (!contents) {
        return std::nullopt;
    }
    std::vector<std::string> lines = SplitLines(*contents);
    // A file that is empty or holds just the byte-order mark has no lines and reads like a missing
    // one. An empty text that was written still has its line feed, so it comes back as an empty
    // string.
    if (lines.empty()) {
        return std::nullopt;
    }
    return std::move(lines.front());
}

void LocalSaveGameStorage::WriteAllLines(const std::string& filePath,
                                         const std::vector<std::string>& lines) {
    std::string folder = std::filesystem::path(filePath).parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }
    EnsureFolder(folder);

    std::string contents(BYTE_ORDER_MARK);
    for (const std::string& line : lines) {
        contents += line;
        contents += '\n';
    }

    // Kept beside the target because a rename cannot cross file systems.
    const std::string temporary = filePath + std::string(TEMPORARY_SUFFIX);
    try {
        // Unlinking takes away a link, never what it points to; the new temporary is then made
        // here and nowhere else.
        if (!engine::file_writes::RemoveStale(temporary)) {
            Fail("remove the old temporary", temporary, errno);
        }
        FileDescriptor file(engine::file_writes::CreateExclusive(temporary, FILE_MODE));
        if (file.Get() < 0) {
            Fail("create", temporary, errno);
        }
        WriteAll(file.Get(), contents, temporary);
        // Flushed before the rename; otherwise a power loss could leave the target's name on a
        // file whose bytes never reached the disk.
        if (::fsync(file.Get()) != 0) {
            Fail("flush", temporary, errno);
        }
        // Closed by hand so that an error reported only at close still stops the rename.
        if (file.Close() != 0) {
            Fail("close", temporary, errno);
        }
        if (::rename(temporary.c_str(), filePath.c_str()) != 0) {
            Fail("replace", filePath, errno);
        }
    } catch (const SaveGameStorageError&) {
        ::unlink(temporary.c_str());
        throw;
    }
    // Outside the try block because the temporary's name is gone after the rename: a failure here
    // means the new contents are in place but may not survive a power loss.
    SyncFolder(folder);
    engine::DataFolder::Persist();
}

void LocalSaveGameStorage::Rename(std::string_view fileName, std::string_view newFileName) {
    const std::string from = GetFilePath(fileName);
    const std::string to = GetFilePath(newFileName);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        const int error = errno;
        // Nothing to move, so whatever sits at the new name stays.
        if (error == ENOENT) {
            return;
        }
        if (error != EISDIR && error != ENOTEMPTY && error != EEXIST && error != ENOTDIR) {
            Fail("move", from, error);
        }
        // What sits at the new name is of a kind a rename cannot replace (a folder, or a file
        // where a folder goes); the move means to replace it, so it goes first.
        std::error_code removeError;
        std::filesystem::remove_all(to, removeError);
        if (removeError) {
            Fail("delete", to, removeError.value());
        }
        if (::rename(from.c_str(), to.c_str()) != 0) {
            Fail("move", from, errno);
        }
    }
    SyncFolder(dataPath);
    engine::DataFolder::Persist();
}

std::vector<std::string> LocalSaveGameStorage::ReadAllLines(const std::string& filePath) {
    std::optional<std::string> contents = ReadBounded(filePath);
    if (!contents) {
        // ReadBounded reports a missing file as no value rather than through errno, so the cause
        // is given here.
        Fail("open", filePath, ENOENT);
    }
    return SplitLines(*contents);
}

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
        // CR LF is one line end: in "a\r\nb" the CR closes "a", the LF is skipped and start lands
        // on "b". Without the skip an empty line would appear between them.
        if (c == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    // After a final line end, start equals the size, so "a\n" gives one line and no empty second
    // one.
    if (start < contents.size()) {
        lines.emplace_back(contents.substr(start));
    }
    return lines;
}

}  // namespace tarnwick
