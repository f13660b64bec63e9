#pragma once

// Save files directly in the persistent data folder. Every write is crash-safe: the lines go to
// a temporary file beside the target ("<name>.tmp"), which is flushed to disk and renamed over
// the target, and the folder is synced, so a crash or power loss mid-write leaves either the old
// file or the new one, never a torn one. A temporary left by a crash is overwritten by the next
// write. Each write and delete ends with DataFolder::Persist, which on the web build copies the
// folder to IndexedDB. This is the one place with POSIX file calls.

#include "player/ISaveGameStorage.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

class LocalSaveGameStorage : public ISaveGameStorage {
public:
    // Takes the data folder in use at construction.
    LocalSaveGameStorage();

    std::string dataPath;

    std::string GetFilePath(std::string_view fileName) const;

    void Delete(std::string_view fileName) override;
    void Write(std::string_view fileName, std::string_view contents) override;
    std::optional<std::string> Read(std::string_view fileName) override;

    // Writes a UTF-8 byte-order mark, then each line followed by a line feed. `filePath` is a
    // full path; its folder is created when missing.
    void WriteAllLines(const std::string& filePath, const std::vector<std::string>& lines);
    std::vector<std::string> ReadAllLines(const std::string& filePath);

    // The lines of a file's bytes: a leading byte-order mark is skipped, a line ends at LF, CR
    // or CR LF, and a last line without a terminator still counts.
    static std::vector<std::string> SplitLines(std::string_view contents);
};

}  // namespace tarnwick
