#pragma once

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
    // The file's first line; none when the file does not exist or has no line.
    virtual std::optional<std::string> Read(std::string_view fileName) = 0;
};

}  // namespace tarnwick
