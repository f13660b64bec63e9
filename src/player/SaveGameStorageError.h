#pragma once

#include <stdexcept>

namespace tarnwick {

// A save file could not be read, written or deleted; the message names the path and the cause.
class SaveGameStorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tarnwick
