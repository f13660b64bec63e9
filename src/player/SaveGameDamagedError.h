#pragma once

#include "player/SaveGameStorageError.h"

namespace tarnwick {

// A save file is there but cannot be a save: it is not a regular file (a folder, a named pipe, a
// device) or it is far larger than any save. Unlike other storage errors this says nothing about
// whether the store works, only that this file holds no profile.
class SaveGameDamagedError : public SaveGameStorageError {
public:
    using SaveGameStorageError::SaveGameStorageError;
};

}  // namespace tarnwick
