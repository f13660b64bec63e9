#pragma once

// The profile's operations come with the local player, built on the record-level ones here:
//   void WriteSaveGame(ISaveGameStorage& saveGameStorage, const ISavable& savableObject);
//       WriteSaveGameData with the local player's WriteSaveData() record.
//   std::unique_ptr<ISavable> ReadSaveGame(ISaveGameStorage& saveGameStorage);
//       a new local player that reads the record of ReadSaveGameData; none when that is none.

#include "player/ISaveGameStorage.h"
#include "player/LocalPlayerData.h"

#include <optional>

namespace tarnwick {

class ISaveGameSerializer {
public:
    virtual ~ISaveGameSerializer() = default;

    // Deletes the save and its backup.
    virtual void DeleteSaveGame(ISaveGameStorage& saveGameStorage) = 0;
    // Replaces the save with `data`; the backup is not touched.
    virtual void WriteSaveGameData(ISaveGameStorage& saveGameStorage,
                                   const LocalPlayerData& data) = 0;
    // The saved profile, or none when neither the save nor its backup holds one.
    virtual std::optional<LocalPlayerData> ReadSaveGameData(ISaveGameStorage& saveGameStorage) = 0;
};

}  // namespace tarnwick
