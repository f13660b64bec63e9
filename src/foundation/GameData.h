#pragma once

namespace tarnwick {

// Base of the save records: plain records with public fields, created empty (numbers 0, bools
// false, strings and nested records none). Copying is protected so a record is never sliced.
class GameData {
public:
    virtual ~GameData() = 0;
    // There are no fields here; each record's own comparison compares its fields.
    bool operator==(const GameData&) const = default;

protected:
    GameData() = default;
    GameData(const GameData&) = default;
    GameData(GameData&&) = default;
    GameData& operator=(const GameData&) = default;
    GameData& operator=(GameData&&) = default;
};

inline GameData::~GameData() = default;

}  // namespace tarnwick
