#pragma once

// One game per data folder: two processes saving into the same folder would overwrite each
// other's profile. The lock is an exclusive flock on the file "tarnwick.lock" in the folder,
// held for the object's life. The system releases it when the process ends, however it ends (a
// kill included), so a stale lock never bars the next start. The lock file itself stays.

#include <filesystem>
#include <stdexcept>

namespace tarnwick::engine {

// Thrown when another process holds the data folder.
class DataFolderInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "tarnwick.lock";

    // Locks `folder`, which must exist. Throws DataFolderInUse when another process holds it,
    // std::runtime_error when the lock file cannot be opened or locked.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int descriptor_ = -1;
};

}  // namespace tarnwick::engine
