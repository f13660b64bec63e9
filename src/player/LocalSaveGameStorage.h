#pragma once

// Save files directly in the persistent data folder. Every write is crash-safe: the lines go to
// a temporary file beside the target ("<name>.tmp"), which is flushed to disk and renamed over
// the target, and the folder is synced, so a crash or power loss mid-write leaves either the old
// file or the new one, never a torn one. A file or link at the temporary's name (one left by a
// crash, or a link planted there) is unlinked first and the temporary is created afresh without
// following links, so a write never lands in another file; a folder there fails the write. Each
// write, delete and rename ends with DataFolder::Persist, which on the web build copies the folder
// to IndexedDB. This is the one place with POSIX file calls.
//
// Reading is bounded: the file is opened without blocking (a named pipe would otherwise wait for
// a writer), checked on the opened descriptor to be a regular file of at most MAX_FILE_BYTES,
// and read no further than that; anything else is a SaveGameDamagedError. Reading follows a
// link: a player may keep the save elsewhere behind one, and what the link leads to is checked
// like any file. The next write replaces the link itself, never its target.

#include "player/ISaveGameStorage.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

class LocalSaveGameStorage : public ISaveGameStorage {
public:
    // A save is well under a kilobyte; a file over this size is not one.
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

    // Takes the data folder in use at construction.
    LocalSaveGameStorage();

    std::string dataPath;

    std::string GetFilePath(std::string_view fileName) const;

    void Delete(std::string_view fileName) override;
    void Write(std::string_view fileName, std::string_view contents) override;
    std::optional<std::string> Read(std::string_view fileName) override;
    // What a rename cannot replace at `newFileName` (a folder, or a file where a folder goes) is
    // removed first.
    void Rename(std::string_view fileName, std::string_view newFileName) override;

    // Writes a UTF-8 byte-order mark, then each line followed by a line feed. `filePath` is a
    // full path; its folder is created when missing.
    void WriteAllLines(const std::string& filePath, const std::vector<std::string>& lines);
    // Fails when the file is missing, like any other file that cannot be read.
    std::vector<std::string> ReadAllLines(const std::string& filePath);

    // The lines of a file's bytes: a leading byte-order mark is skipped, a line ends at LF, CR
    // or CR LF, and a last line without a terminator still counts.
    static std::vector<std::string> SplitLines(std::string_view contents);
};

}  // namespace tarnwick
