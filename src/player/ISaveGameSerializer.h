#pragma once

// The profile's save, read and written through a store. The profile-level operations take and
// give the local player; the record-level ones below them take and give its save record.

#include "foundation/ISavable.h"
#include "player/ESaveGameRecovery.h"
#include "player/ISaveGameStorage.h"
#include "player/LocalPlayerData.h"

#include <memory>
#include <optional>

namespace tarnwick {

class ISaveGameSerializer {
public:
    virtual ~ISaveGameSerializer() = default;

    // Deletes the save and its backup.
    virtual void DeleteSaveGame(ISaveGameStorage& saveGameStorage) = 0;
    // Replaces the save with the state of `savableObject`, the local player. This is a save
    // point: the record written is the one WriteSaveGameAtLastSavePoint repeats.
    virtual void WriteSaveGame(ISaveGameStorage& saveGameStorage,
                               const ISavable& savableObject) = 0;
    // A new local player read from the save; none when there is no profile to read.
    virtual std::unique_ptr<ISavable> ReadSaveGame(ISaveGameStorage& saveGameStorage) = 0;
    // For saves outside the game's save points (sent to the background, stopping): the record
    // of the last save point or read, with the current settings of `savableObject`, so that a
    // half-played day is never stored. False, writing nothing, when there has been no save
    // point yet or the file already holds exactly that text.
    virtual bool WriteSaveGameAtLastSavePoint(ISaveGameStorage& saveGameStorage,
                                              const ISavable& savableObject) = 0;
    // Replaces the save with `data`; the backup is not touched.
    virtual void WriteSaveGameData(ISaveGameStorage& saveGameStorage,
                                   const LocalPlayerData& data) = 0;
    // The saved profile, or none when neither the save nor its backup holds one.
    virtual std::optional<LocalPlayerData> ReadSaveGameData(ISaveGameStorage& saveGameStorage) = 0;
    // What the last read had to do to find a profile: nothing, take the backup, or start afresh.
    virtual ESaveGameRecovery GetLastReadRecovery() const = 0;
};

}  // namespace tarnwick
