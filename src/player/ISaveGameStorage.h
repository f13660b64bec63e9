#pragma once

#include "player/SaveGameStorageError.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// Where the save texts are kept, by file name. Failures throw SaveGameStorageError.
class ISaveGameStorage {
public:
    virtual ~ISaveGameStorage() = default;

    // Nothing happens when the file does not exist.
    virtual void Delete(std::string_view fileName) = 0;
    // Replaces the file with `contents` as its one line; the old file stays whole if this fails.
    virtual void Write(std::string_view fileName, std::string_view contents) = 0;
    // The file's first line; none when the file does not exist or has no line. A file that
    // cannot be a save throws SaveGameDamagedError.
    virtual std::optional<std::string> Read(std::string_view fileName) = 0;
    // Moves the file, whatever kind of file it is, to `newFileName`, replacing what was there;
    // nothing happens when it does not exist. A store that cannot move files says so by failing.
    virtual void Rename(std::string_view fileName, std::string_view newFileName) {
        throw SaveGameStorageError("This save store cannot move " + std::string(fileName) + " to " +
                                   std::string(newFileName));
    }
};

}  // namespace tarnwick
