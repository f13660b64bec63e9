#pragma once

#include "foundation/GameData.h"

#include <memory>

namespace tarnwick {

// Everything that is saved builds a record of its state and reads one back.
class ISavable {
public:
    virtual ~ISavable() = default;

    virtual std::unique_ptr<GameData> WriteSaveData() const = 0;
    // `gameData` must be the record kind this object writes.
    virtual void ReadSaveData(const GameData& gameData) = 0;
};

}  // namespace tarnwick
