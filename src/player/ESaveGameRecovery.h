#pragma once

namespace tarnwick {

// What reading the profile had to do besides reading the save, so the player can be told.
enum class ESaveGameRecovery {
    // The save was read, or there was nothing to read at all (a first start).
    NONE,
    // The save was missing, damaged or unreadable and the backup stood in for it.
    RESTORED_FROM_BACKUP,
    // There was a save or a backup, but neither held a profile: a fresh one starts.
    RESET,
};

}  // namespace tarnwick
