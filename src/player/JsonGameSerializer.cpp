#include "player/JsonGameSerializer.h"

#include "platform/log/Log.h"
#include "player/LocalPlayer.h"
#include "player/SaveGameDamagedError.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarnwick {
namespace {

// Written with ordered keys; read into the sorted kind, whose lookups stay logarithmic however
// many keys a damaged file holds.
using WrittenJson = nlohmann::ordered_json;
using ReadJson = nlohmann::json;

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Each record's fields, in declaration order, declared once for the writer and the reader.
// `Record` is the record type, const for the writer.
template <typename Record, typename Visitor>
void VisitFields(Record& record, Visitor& visit) {
    using Kind = std::remove_const_t<Record>;
    if constexpr (std::is_same_v<Kind, LocalPlayerData>) {
        visit("gameSessionData", record.gameSessionData);
        visit("playerSettingsData", record.playerSettingsData);
        visit("highScoreData", record.highScoreData);
        visit("statisticsData", record.statisticsData);
        visit("dailyChallengeResultData", record.dailyChallengeResultData);
        visit("gameHistoryData", record.gameHistoryData);
        visit("achievementsData", record.achievementsData);
    } else if constexpr (std::is_same_v<Kind, GameSessionData>) {
        visit("maxDays", record.maxDays);
        visit("day", record.day);
        visit("vaccineDevelopment", record.vaccineDevelopment);
        visit("growthRate", record.growthRate);
        visit("capacity", record.capacity);
        visit("money", record.money);
        visit("publicOpinion", record.publicOpinion);
        visit("patients", record.patients);
        visit("advisorIds", record.advisorIds);
        visit("activeGameStoryIds", record.activeGameStoryIds);
        visit("gamePhaseId", record.gamePhaseId);
        visit("gamePhaseData", record.gamePhaseData);
        visit("patientsGrowthRemainder", record.patientsGrowthRemainder);
        visit("dayChoices", record.dayChoices);
        visit("dailyChallengeData", record.dailyChallengeData);
    } else if constexpr (std::is_same_v<Kind, DayChoiceData>) {
        visit("day", record.day);
        visit("suggestionId", record.suggestionId);
        visit("optionIndex", record.optionIndex);
    } else if constexpr (std::is_same_v<Kind, DailyChallengeData>) {
        visit("date", record.date);
        visit("choices", record.choices);
        visit("previousAdvisorId", record.previousAdvisorId);
        visit("advisorDraws", record.advisorDraws);
        visit("suggestionDraws", record.suggestionDraws);
    } else if constexpr (std::is_same_v<Kind, DailyChallengeResultData>) {
        visit("date", record.date);
        visit("outcome", record.outcome);
        visit("day", record.day);
        visit("code", record.code);
    } else if constexpr (std::is_same_v<Kind, GamePhaseData>) {
        visit("gamePhaseId", record.gamePhaseId);
        visit("startDay", record.startDay);
    } else if constexpr (std::is_same_v<Kind, PlayerSettingsData>) {
        visit("skipIntro", record.skipIntro);
        visit("showTutorial", record.showTutorial);
        visit("musicOn", record.musicOn);
        visit("sfxOn", record.sfxOn);
        visit("languageId", record.languageId);
        visit("exactEffects", record.exactEffects);
    } else if constexpr (std::is_same_v<Kind, HighScoreData>) {
        visit("day", record.day);
        visit("growthRate", record.growthRate);
        visit("publicOpinion", record.publicOpinion);
    } else if constexpr (std::is_same_v<Kind, GameHistoryData>) {
        visit("games", record.games);
    } else if constexpr (std::is_same_v<Kind, PlayedGameData>) {
        visit("outcome", record.outcome);
        visit("days", record.days);
        visit("patients", record.patients);
        visit("capacity", record.capacity);
        visit("advisorChoices", record.advisorChoices);
        visit("peakPatients", record.peakPatients);
        visit("publicOpinion", record.publicOpinion);
        visit("dailyDayNumber", record.dailyDayNumber);
    } else if constexpr (std::is_same_v<Kind, EarnedAchievementData>) {
        visit("achievementId", record.achievementId);
        visit("date", record.date);
    } else if constexpr (std::is_same_v<Kind, AchievementsData>) {
        visit("earned", record.earned);
    } else if constexpr (std::is_same_v<Kind, AdvisorChoicesData>) {
        visit("advisorId", record.advisorId);
        visit("choices", record.choices);
    } else {
        static_assert(std::is_same_v<Kind, StatisticsData>);
        visit("totGamesPlayed", record.totGamesPlayed);
        visit("gamesWon", record.gamesWon);
        visit("gamesQuit", record.gamesQuit);
        visit("gamesLostForMoney", record.gamesLostForMoney);
        visit("gamesLostForPublicOpinion", record.gamesLostForPublicOpinion);
        visit("gamesLostForPatients", record.gamesLostForPatients);
    }
}

// Builds one record's object; a none record is written with every field empty.
class Writer {
public:
    // Keeps a reference, so the target object must outlive the writer.
    explicit Writer(WrittenJson& target) : object(target) {}

    void operator()(const char* key, std::int32_t value) { object[key] = value; }
    void operator()(const char* key, bool value) { object[key] = value; }
    void operator()(const char* key, const std::optional<std::string>& value) {
        object[key] = value.value_or(std::string());
    }
    void operator()(const char* key, const std::vector<std::int32_t>& values) {
        WrittenJson array = WrittenJson::array();
        for (const std::int32_t value : values) {
            array.push_back(value);
        }
        object[key] = std::move(array);
    }
    template <typename Record>
    void operator()(const char* key, const std::optional<Record>& record) {
        object[key] = Write(record ? *record : Record());
    }
    template <typename Record>
    void operator()(const char* key, const std::vector<Record>& records) {
        WrittenJson array = WrittenJson::array();
        for (const Record& record : records) {
            array.push_back(Write(record));
        }
        object[key] = std::move(array);
    }

    template <typename Record>
    static WrittenJson Write(const Record& record) {
        WrittenJson result = WrittenJson::object();
        Writer writer(result);
        VisitFields(record, writer);
        return result;
    }

private:
    WrittenJson& object;
};

// The text is not a profile; thrown inside the reader only.
struct NotAProfile {};

// A number of the 32-bit range; anything else is not a profile.
std::int32_t ToInt(const ReadJson& value) {
    constexpr std::int64_t LOWEST = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t HIGHEST = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(HIGHEST)) {
            throw NotAProfile{};
        }
        return static_cast<std::int32_t>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < LOWEST || number > HIGHEST) {
            throw NotAProfile{};
        }
        return static_cast<std::int32_t>(number);
    }
    throw NotAProfile{};
}

// Fills one record from its object; missing keys and nulls leave the record's empty value.
class Reader {
public:
    // Keeps a reference into the parsed document, which must stay alive while the record is
    // filled.
    explicit Reader(const ReadJson& source) : object(source) {}

    void operator()(const char* key, std::int32_t& field) {
        if (const ReadJson* value = Find(key)) {
            field = ToInt(*value);
        }
    }
    void operator()(const char* key, bool& field) {
        if (const ReadJson* value = Find(key)) {
            if (!value->is_boolean()) {
                throw NotAProfile{};
            }
            field = value->get<bool>();
        }
    }
    void operator()(const char* key, std::optional<std::string>& field) {
        if (const ReadJson* value = Find(key)) {
            if (!value->is_string()) {
                throw NotAProfile{};
            }
            field = value->get<std::string>();
        }
    }
    void operator()(const char* key, std::vector<std::int32_t>& field) {
        if (const ReadJson* value = Find(key)) {
            if (!value->is_array()) {
                throw NotAProfile{};
            }
            field.clear();
            field.reserve(value->size());
            for (const ReadJson& element : *value) {
                field.push_back(ToInt(element));
            }
        }
    }
    template <typename Record>
    void operator()(const char* key, std::optional<Record>& field) {
        if (const ReadJson* value = Find(key)) {
            field = Read<Record>(*value);
        }
    }
    template <typename Record>
    void operator()(const char* key, std::vector<Record>& field) {
        if (const ReadJson* value = Find(key)) {
            if (!value->is_array()) {
                throw NotAProfile{};
            }
            field.clear();
            field.reserve(value->size());
            for (const ReadJson& element : *value) {
                field.push_back(Read<Record>(element));
            }
        }
    }

    // The record is a local that leaves only on success, so a NotAProfile thrown at any depth
    // discards the partly filled values instead of handing them on.
    template <typename Record>
    static Record Read(const ReadJson& value) {
        if (!value.is_object()) {
            throw NotAProfile{};
        }
        Record record;
        Reader reader(value);
        VisitFields(record, reader);
        return record;
    }

private:
    // Gives null for a missing key and for a JSON null alike, which is how both come to leave the
    // field untouched.
    const ReadJson* Find(const char* key) const {
        const auto found = object.find(key);
        if (found == object.end() || found->is_null()) {
            return nullptr;
        }
        return &*found;
    }

    const ReadJson& object;
};

constexpr const char* VERSION_KEY = "version";

// The save format of a profile object: its "version", or the first format when it has none.
std::int32_t FormatVersionOf(const ReadJson& profile) {
    const auto found = profile.find(VERSION_KEY);
    if (found == profile.end() || found->is_null()) {
        return JsonGameSerializer::FIRST_SAVE_FORMAT_VERSION;
    }
    const std::int32_t version = ToInt(*found);
    if (version < JsonGameSerializer::FIRST_SAVE_FORMAT_VERSION) {
        throw NotAProfile{};
    }
    return version;
}

// A save text read as far as this game can: its profile, or none when the text is not one or is
// of a newer format, with that format's version.
struct ReadText {
    std::optional<LocalPlayerData> profile;
    std::int32_t version = 0;
};

ReadText ReadSaveText(std::string_view json) {
    if (json.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) {
        json.remove_prefix(BYTE_ORDER_MARK.size());
    }
    // The parser would take a NUL byte for the end of the text; JSON has no place for one.
    if (json.find('\0') != std::string_view::npos) {
        return {};
    }
    const ReadJson parsed = ReadJson::parse(json.begin(), json.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return {};
    }
    try {
        // The version first: a newer format may have changed what the other keys hold.
        const std::int32_t version = FormatVersionOf(parsed);
        if (version > JsonGameSerializer::SAVE_FORMAT_VERSION) {
            return {std::nullopt, version};
        }
        return {Reader::Read<LocalPlayerData>(parsed), version};
    } catch (const NotAProfile&) {
        return {};
    }
}

// The profile in the text of `fileName`; none when the text is not one. A text of a newer save
// format is a profile this game cannot read, and must not replace: it fails with a storage error,
// so that the game neither falls back to another profile nor saves over it.
std::optional<LocalPlayerData> ReadProfileOfKnownFormat(const char* fileName,
                                                        std::string_view json) {
    ReadText read = ReadSaveText(json);
    if (read.version > JsonGameSerializer::SAVE_FORMAT_VERSION) {
        throw SaveGameStorageError(fmt::format(
            "{} holds a profile of save format {}, newer than the formats up to {} that this "
            "game reads",
            fileName, read.version, JsonGameSerializer::SAVE_FORMAT_VERSION));
    }
    return std::move(read.profile);
}

// One file as the reader found it: its first line (none when missing or empty), or why it cannot
// be a save, or the storage error that stopped the reading.
struct FileReading {
    std::optional<std::string> text;
    std::optional<std::string> damage;
    std::exception_ptr error;
    std::string errorMessage;

    // How the save's state reads in a warning, after the file's name.
    std::string Problem() const {
        if (error) {
            return "cannot be read (" + errorMessage + ")";
        }
        if (damage) {
            return "is damaged (" + *damage + ")";
        }
        return "is missing or empty";
    }
};

template <typename ReadFirstLine>
FileReading ReadFile(const ReadFirstLine& readText) {
    FileReading reading;
    try {
        reading.text = readText();
        // A first line with nothing on it is an empty file: there is nothing to read or keep.
        if (reading.text && reading.text->empty()) {
            reading.text.reset();
        }
    } catch (const SaveGameDamagedError& error) {
        reading.damage = error.what();
    } catch (const SaveGameStorageError& error) {
        reading.error = std::current_exception();
        reading.errorMessage = error.what();
    }
    return reading;
}

// The save record of the local player `savableObject`.
LocalPlayerData RecordOf(const ISavable& savableObject) {
    // The pointer owns the record until the return has copied it. The cast to a reference throws
    // std::bad_cast when the object's record is not a LocalPlayerData.
    const std::unique_ptr<GameData> record = savableObject.WriteSaveData();
    return dynamic_cast<const LocalPlayerData&>(*record);
}

}  // namespace

// Both files have to go: with the backup left behind, the next read would bring the deleted
// profile back. Forgetting the save point keeps a later WriteSaveGameAtLastSavePoint from writing
// it again.
void JsonGameSerializer::DeleteSaveGame(ISaveGameStorage& saveGameStorage) {
    saveGameStorage.Delete(SAVE_GAME_FILE);
    saveGameStorage.Delete(SAVE_GAME_BACKUP_FILE);
    lastSavePoint_.reset();
    writtenText_.reset();
}

void JsonGameSerializer::WriteSaveGame(ISaveGameStorage& saveGameStorage,
                                       const ISavable& savableObject) {
    // A save point even when the write fails: a later save outside the save points (sent to
    // the background, stopping) writes it once the file can be written again.
    lastSavePoint_ = RecordOf(savableObject);
    WriteText(saveGameStorage, Serialize(*lastSavePoint_));
}

// Builds the player from the record, then takes the save point from the player rather than from
// the file. When there is no profile, the remembered state is left as it was.
std::unique_ptr<ISavable> JsonGameSerializer::ReadSaveGame(ISaveGameStorage& saveGameStorage) {
    const std::optional<LocalPlayerData> data = ReadSaveGameData(saveGameStorage);
    if (!data) {
        return nullptr;
    }
    auto localPlayer = std::make_unique<LocalPlayer>();
    localPlayer->ReadSaveData(*data);
    // What the profile holds after reading, a dropped session included, is the save point.
    lastSavePoint_ = RecordOf(*localPlayer);
    // The file may hold the same profile in another form, or the profile may have come from the
    // backup, so the next WriteSaveGameAtLastSavePoint must not skip its write.
    writtenText_.reset();
    return localPlayer;
}

bool JsonGameSerializer::WriteSaveGameAtLastSavePoint(ISaveGameStorage& saveGameStorage,
                                                      const ISavable& savableObject) {
    if (!lastSavePoint_) {
        return false;
    }
    // Only the settings are taken from the current player. If day 12 is being played and the save
    // point was at day 11, the text still holds day 11, with for instance the music switch as it
    // is now.
    lastSavePoint_->playerSettingsData = RecordOf(savableObject).playerSettingsData;
    std::string json = Serialize(*lastSavePoint_);
    // A none writtenText_ is equal to no string, so an unknown file text always leads to a write.
    if (writtenText_ == json) {
        return false;
    }
    WriteText(saveGameStorage, json);
    return true;
}

std::string JsonGameSerializer::GetSaveGame(const ISavable& localPlayer) {
    return Serialize(RecordOf(localPlayer));
}

// Leaves the save point alone but does update the remembered text, so a later
// WriteSaveGameAtLastSavePoint sees a difference and puts its own record back.
void JsonGameSerializer::WriteSaveGameData(ISaveGameStorage& saveGameStorage,
                                           const LocalPlayerData& data) {
    WriteText(saveGameStorage, Serialize(data));
}

void JsonGameSerializer::WriteText(ISaveGameStorage& saveGameStorage, const std::string& json) {
    // Forgotten first: after a failed write the file's text is unknown.
    writtenText_.reset();
    saveGameStorage.Write(SAVE_GAME_FILE, json);
    writtenText_ = json;
}

std::optional<LocalPlayerData> JsonGameSerializer::ReadSaveGameData(
    ISaveGameStorage& saveGameStorage) {
    lastReadRecovery_ = ESaveGameRecovery::NONE;
    FileReading save = ReadFile([&] { return ReadJsonFromDataStorage(saveGameStorage); });
    if (save.text) {
        if (std::optional<LocalPlayerData> data =
                ReadProfileOfKnownFormat(SAVE_GAME_FILE, *save.text)) {
            WriteBackup(saveGameStorage, *save.text);
            return data;
        }
        save.damage = "does not hold a profile";
    }

    const FileReading backup =
        ReadFile([&] { return saveGameStorage.Read(SAVE_GAME_BACKUP_FILE); });
    if (backup.error) {
        std::rethrow_exception(save.error ? save.error : backup.error);
    }
    if (backup.damage) {
        engine::Log::Warning("The backup {} cannot be used: {}", SAVE_GAME_BACKUP_FILE,
                             *backup.damage);
    }
    if (backup.text) {
        if (std::optional<LocalPlayerData> data =
                ReadProfileOfKnownFormat(SAVE_GAME_BACKUP_FILE, *backup.text)) {
            if (save.damage) {
                MoveDamagedSaveAside(saveGameStorage, *save.damage);
            }
            engine::Log::Warning("The save file {} {}; the profile is read from the backup {}",
                                 SAVE_GAME_FILE, save.Problem(), SAVE_GAME_BACKUP_FILE);
            lastReadRecovery_ = ESaveGameRecovery::RESTORED_FROM_BACKUP;
            return data;
        }
    }
    if (save.error) {
        std::rethrow_exception(save.error);
    }
    if (save.damage) {
        MoveDamagedSaveAside(saveGameStorage, *save.damage);
    }
    if (save.damage || backup.text || backup.damage) {
        engine::Log::Warning("Neither {} nor {} holds a profile; a fresh profile starts",
                             SAVE_GAME_FILE, SAVE_GAME_BACKUP_FILE);
        lastReadRecovery_ = ESaveGameRecovery::RESET;
    }
    return std::nullopt;
}

void JsonGameSerializer::WriteBackup(ISaveGameStorage& saveGameStorage, const std::string& json) {
    try {
        saveGameStorage.Write(SAVE_GAME_BACKUP_FILE, json);
    } catch (const SaveGameStorageError& error) {
        // The profile was read; only the copy of it is missing, and saves still go to the save.
        engine::Log::Warning(
            "The backup {} cannot be written ({}); the profile read from {} is "
            "kept and saved there as before",
            SAVE_GAME_BACKUP_FILE, error.what(), SAVE_GAME_FILE);
    }
}

void JsonGameSerializer::MoveDamagedSaveAside(ISaveGameStorage& saveGameStorage,
                                              const std::string& damage) {
    try {
        saveGameStorage.Rename(SAVE_GAME_FILE, SAVE_GAME_DAMAGED_FILE);
        engine::Log::Warning("The damaged save file {} ({}) is kept as {}", SAVE_GAME_FILE, damage,
                             SAVE_GAME_DAMAGED_FILE);
    } catch (const SaveGameStorageError& error) {
        engine::Log::Warning("The damaged save file {} ({}) cannot be kept as {}: {}",
                             SAVE_GAME_FILE, damage, SAVE_GAME_DAMAGED_FILE, error.what());
    }
}

ESaveGameRecovery JsonGameSerializer::GetLastReadRecovery() const {
    return lastReadRecovery_;
}

std::optional<std::string> JsonGameSerializer::ReadJsonFromDataStorage(
    ISaveGameStorage& saveGameStorage) {
    return saveGameStorage.Read(SAVE_GAME_FILE);
}

std::string JsonGameSerializer::Serialize(const LocalPlayerData& data) {
    WrittenJson profile = Writer::Write(data);
    // Last, so that the text still begins with the game in progress, as every format's does.
    profile[VERSION_KEY] = SAVE_FORMAT_VERSION;
    return profile.dump(-1, ' ', false, WrittenJson::error_handler_t::replace);
}

std::optional<LocalPlayerData> JsonGameSerializer::Deserialize(std::string_view json) {
    return ReadSaveText(json).profile;
}

}  // namespace tarnwick
