#pragma once

// The profile as one compact JSON object on the first line of "json_savegame": keys in the
// records' declaration order, a nested record that is none written with every field empty,
// a string that is none written as "". Reading matches keys by name in any order, ignores
// unknown keys and nulls, and gives a missing field its record's empty value; a value of the
// wrong kind (a number out of the 32-bit range included) makes the whole text unreadable.
//
// Every save carries its format's version as a last key, "version". The first format had no
// such key, so a text without one is of format 1; this game reads every format up to its own.
// A text of a newer format (written by a later game, read after going back to an earlier one)
// is neither read nor replaced: reading fails with SaveGameStorageError, and the game then plays
// a fresh profile without saving, so the newer profile and its backup stay as they are.
//
// A successful read copies the text to "json_backup_savegame"; when that copy cannot be written
// the profile read is kept all the same, with a warning. When the save is missing, unreadable or
// damaged, the backup is read instead, with a warning; only when both fail is there no profile
// to read. A damaged save (text that is no profile, or a file that cannot be a save) is moved
// to "json_savegame.damaged", replacing an older one, before the backup or a fresh profile takes
// its place, so it can still be looked at. GetLastReadRecovery tells which of these happened.
//
// The serializer remembers the record of the last save point (the last WriteSaveGame, whether
// or not its write worked, or the profile read), which WriteSaveGameAtLastSavePoint repeats
// with the current settings.

#include "player/ISaveGameSerializer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

class JsonGameSerializer : public ISaveGameSerializer {
public:
    static constexpr const char* SAVE_GAME_FILE = "json_savegame";
    static constexpr const char* SAVE_GAME_BACKUP_FILE = "json_backup_savegame";
    // The format of the texts without a "version" key.
    static constexpr std::int32_t FIRST_SAVE_FORMAT_VERSION = 1;
    // The format this game writes. 2: the "version" key itself. 3: the session's
    // "patientsGrowthRemainder", the fraction of a patient its nightly growth carries (a save of
    // an older format reads it as 0). 4: the session's "dayChoices", each day's suggestion and
    // option (an older save has none, so its past days carry no marks on the chart). 5: the
    // settings' "exactEffects", what the option buttons tell about their effects (a save of an
    // older format reads it as "direction"). 6: the daily challenge, the session's
    // "dailyChallengeData" and the profile's "dailyChallengeResultData" (older saves hold no daily
    // game).
    // 7: the profile's "gameHistoryData", its last ended games (an older save reads as no games).
    // 8: the profile's "achievementsData", the goals earned and the day each was (an older save
    // reads as none earned), and each kept game's "peakPatients", "publicOpinion" and
    // "dailyDayNumber".
    static constexpr std::int32_t SAVE_FORMAT_VERSION = 8;
    static constexpr const char* SAVE_GAME_DAMAGED_FILE = "json_savegame.damaged";

    void DeleteSaveGame(ISaveGameStorage& saveGameStorage) override;
    void WriteSaveGame(ISaveGameStorage& saveGameStorage, const ISavable& savableObject) override;
    std::unique_ptr<ISavable> ReadSaveGame(ISaveGameStorage& saveGameStorage) override;
    bool WriteSaveGameAtLastSavePoint(ISaveGameStorage& saveGameStorage,
                                      const ISavable& savableObject) override;
    void WriteSaveGameData(ISaveGameStorage& saveGameStorage, const LocalPlayerData& data) override;
    std::optional<LocalPlayerData> ReadSaveGameData(ISaveGameStorage& saveGameStorage) override;
    ESaveGameRecovery GetLastReadRecovery() const override;

    std::optional<std::string> ReadJsonFromDataStorage(ISaveGameStorage& saveGameStorage);
    // The save text of `localPlayer`, a LocalPlayer.
    static std::string GetSaveGame(const ISavable& localPlayer);

    // The JSON text of the profile, without byte-order mark or line break.
    static std::string Serialize(const LocalPlayerData& data);
    // None when `json` is not a profile object or is one of a newer save format; a leading
    // byte-order mark is skipped.
    static std::optional<LocalPlayerData> Deserialize(std::string_view json);

private:
    void WriteText(ISaveGameStorage& saveGameStorage, const std::string& json);
    void WriteBackup(ISaveGameStorage& saveGameStorage, const std::string& json);
    // `damage` says what is wrong with the save, for the log.
    void MoveDamagedSaveAside(ISaveGameStorage& saveGameStorage, const std::string& damage);

    std::optional<LocalPlayerData> lastSavePoint_;
    // The text this serializer last wrote to the save file; none when unknown.
    std::optional<std::string> writtenText_;
    ESaveGameRecovery lastReadRecovery_ = ESaveGameRecovery::NONE;
};

}  // namespace tarnwick
