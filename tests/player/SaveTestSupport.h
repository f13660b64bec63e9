/*
 * Builds the input and the expected output for tests of the save code. The two builders fill a
 * LocalPlayerData by hand and the two JSON constants hold the text such data should turn into, so
 * a value changed in one must be changed in the other. SaveFolderTest creates a temporary folder,
 * hands it to engine::DataFolder and lets a test plant raw bytes, folders, pipes, links or sparse
 * files under any name in it. Its reading helpers go to the disk directly, without the serializer,
 * and so show what was really left there.
 */
#pragma once

// A temporary data folder per test, raw file access inside it, the kinds of file that cannot be
// a save, and the two profiles whose exact save text the tests pin down.

#include "platform/device/DataFolder.h"
#include "player/JsonGameSerializer.h"
#include "player/LocalPlayerData.h"
#include "player/PlayerSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace tarnwick {

// Failures show records as their save text.
inline void PrintTo(const LocalPlayerData& data, std::ostream* os) {
    *os << JsonGameSerializer::Serialize(data);
}

namespace testing {

inline const std::string BOM = "\xEF\xBB\xBF";

// Adjacent raw literals join into one string with nothing between the pieces, and key order counts
// too. The session and the daily result appear as objects of zeros and empty strings although
// FreshProfile leaves both unset.
inline const std::string FRESH_PROFILE_JSON =
    R"({"gameSessionData":{"maxDays":0,"day":0,"vaccineDevelopment":0,"growthRate":0,)"
    R"("capacity":0,"money":0,"publicOpinion":0,"patients":[],"advisorIds":[],)"
    R"("activeGameStoryIds":[],"gamePhaseId":0,"gamePhaseData":{"gamePhaseId":0,"startDay":0},)"
    R"("patientsGrowthRemainder":0,"dayChoices":[],"dailyChallengeData":{"date":"","choices":[],)"
    R"("previousAdvisorId":0,"advisorDraws":0,"suggestionDraws":[]}},)"
    R"("playerSettingsData":{"skipIntro":false,"showTutorial":true,"musicOn":true,"sfxOn":true,)"
    R"("languageId":"","exactEffects":"direction"},)"
    R"("highScoreData":{"day":2147483647,"growthRate":2147483647,"publicOpinion":-2147483648},)"
    R"("statisticsData":{"totGamesPlayed":0,"gamesWon":0,"gamesQuit":0,"gamesLostForMoney":0,)"
    R"("gamesLostForPublicOpinion":0,"gamesLostForPatients":0},)"
    R"("dailyChallengeResultData":{"date":"","outcome":0,"day":0,"code":""},)"
    R"("gameHistoryData":{"games":[]},"achievementsData":{"earned":[]},"version":8})";

inline const std::string GAME_IN_PROGRESS_JSON =
    R"({"gameSessionData":{"maxDays":110,"day":3,"vaccineDevelopment":12,"growthRate":-4,)"
    R"("capacity":300,"money":1500,"publicOpinion":55,"patients":[100,120,118,0,0,0],)"
    R"("advisorIds":[3,1,4],"activeGameStoryIds":[41,42],"gamePhaseId":2,)"
    R"("gamePhaseData":{"gamePhaseId":2,"startDay":1},"patientsGrowthRemainder":-37,)"
    R"("dayChoices":[{"day":1,"suggestionId":7001,"optionIndex":0},)"
    R"({"day":2,"suggestionId":7002,"optionIndex":1}],)"
    R"("dailyChallengeData":{"date":"2027-01-02","choices":[0,5],"previousAdvisorId":1,)"
    R"("advisorDraws":7,"suggestionDraws":[1,0,2,0,0]}},)"
    R"("playerSettingsData":{"skipIntro":true,"showTutorial":false,"musicOn":false,"sfxOn":true,)"
    R"("languageId":"English","exactEffects":"exact"},)"
    R"("highScoreData":{"day":31,"growthRate":-2,"publicOpinion":78},)"
    R"("statisticsData":{"totGamesPlayed":5,"gamesWon":1,"gamesQuit":4,"gamesLostForMoney":1,)"
    R"("gamesLostForPublicOpinion":2,"gamesLostForPatients":0},)"
    R"("dailyChallengeResultData":{"date":"2027-01-01","outcome":3,"day":23,)"
    R"("code":"109K-ZZZZ"},)"
    R"("gameHistoryData":{"games":[{"outcome":3,"days":21,"patients":[90,140,260],"capacity":320,)"
    R"("advisorChoices":[{"advisorId":2002,"choices":12},{"advisorId":2004,"choices":8}],)"
    R"("peakPatients":260,"publicOpinion":31,"dailyDayNumber":-1}]},)"
    R"("achievementsData":{"earned":[{"achievementId":7007,"date":"2027-01-01"}]},)"
    R"("version":8})";

// What a new profile writes: no session, default settings, no high score yet, no games played.
inline LocalPlayerData FreshProfile() {
    LocalPlayerData data;
    // Takes the defaults from PlayerSettings itself, which has showTutorial and musicOn on. The
    // temporaries live until the end of the statement, so the record is copied out in time, and a
    // record of another type would throw std::bad_cast.
    data.playerSettingsData =
        dynamic_cast<const PlayerSettingsData&>(*PlayerSettings().WriteSaveData());
    data.highScoreData.emplace();
    // The worst value of each kind, so that a first result can replace it: 2147483647 where lower
    // is better, and -2147483648 for public opinion, where higher is better.
    data.highScoreData->day = std::numeric_limits<std::int32_t>::max();
    data.highScoreData->growthRate = std::numeric_limits<std::int32_t>::max();
    data.highScoreData->publicOpinion = std::numeric_limits<std::int32_t>::min();
    data.statisticsData.emplace();
    data.gameHistoryData.emplace();
    data.achievementsData.emplace();
    return data;
}

// Has to agree with GAME_IN_PROGRESS_JSON field by field. Fields not set here are still written
// with their defaults, such as dailyDayNumber as -1, so a changed default changes the text as
// well.
inline LocalPlayerData GameInProgress() {
    LocalPlayerData data;
    GameSessionData& session = data.gameSessionData.emplace();
    session.maxDays = 110;
    session.day = 3;
    session.vaccineDevelopment = 12;
    session.growthRate = -4;
    session.capacity = 300;
    session.money = 1500;
    session.publicOpinion = 55;
    session.patients = {100, 120, 118, 0, 0, 0};
    session.advisorIds = {3, 1, 4};
    session.activeGameStoryIds = {41, 42};
    session.gamePhaseId = 2;
    session.gamePhaseData.emplace();
    session.gamePhaseData->gamePhaseId = 2;
    session.gamePhaseData->startDay = 1;
    session.patientsGrowthRemainder = -37;
    // Both entries must exist before they are reached by index. The first keeps its default
    // optionIndex, which the text shows as 0.
    session.dayChoices = {DayChoiceData(), DayChoiceData()};
    session.dayChoices[0].day = 1;
    session.dayChoices[0].suggestionId = 7001;
    session.dayChoices[1].day = 2;
    session.dayChoices[1].suggestionId = 7002;
    session.dayChoices[1].optionIndex = 1;
    DailyChallengeData& daily = session.dailyChallengeData.emplace();
    daily.date = "2027-01-02";
    daily.choices = {0, 5};
    daily.previousAdvisorId = 1;
    daily.advisorDraws = 7;
    daily.suggestionDraws = {1, 0, 2, 0, 0};
    // A bare PlayerSettingsData has showTutorial and musicOn off, unlike the one PlayerSettings
    // writes for a fresh profile, so the text has false for both without a line here.
    PlayerSettingsData& settings = data.playerSettingsData.emplace();
    settings.skipIntro = true;
    settings.sfxOn = true;
    settings.languageId = "English";
    settings.exactEffects = "exact";
    data.highScoreData.emplace();
    data.highScoreData->day = 31;
    data.highScoreData->growthRate = -2;
    data.highScoreData->publicOpinion = 78;
    StatisticsData& statistics = data.statisticsData.emplace();
    statistics.totGamesPlayed = 5;
    statistics.gamesWon = 1;
    statistics.gamesQuit = 4;
    statistics.gamesLostForMoney = 1;
    statistics.gamesLostForPublicOpinion = 2;
    DailyChallengeResultData& lastDaily = data.dailyChallengeResultData.emplace();
    lastDaily.date = "2027-01-01";
    // Written as the number 3, so the enumerator's value is part of the save format.
    lastDaily.outcome = DailyChallengeResultData::LOST_MONEY;
    lastDaily.day = 23;
    lastDaily.code = "109K-ZZZZ";
    PlayedGameData& lostForMoney = data.gameHistoryData.emplace().games.emplace_back();
    lostForMoney.outcome = 3;
    lostForMoney.days = 21;
    lostForMoney.patients = {90, 140, 260};
    lostForMoney.capacity = 320;
    lostForMoney.advisorChoices = {AdvisorChoicesData(2002, 12), AdvisorChoicesData(2004, 8)};
    lostForMoney.peakPatients = 260;
    lostForMoney.publicOpinion = 31;
    data.achievementsData.emplace().earned = {EarnedAchievementData(7007, "2027-01-01")};
    return data;
}

// Each test gets its own empty data folder, removed afterwards.
class SaveFolderTest : public ::testing::Test {
protected:
    // Set up in the constructor, so that fixture members built after it see the folder.
    SaveFolderTest() : folder(MakeFolder()) { engine::DataFolder::Use(folder); }
    // Runs after the members of a derived fixture are gone. The error_code overload keeps a failed
    // removal from throwing out of a destructor, which would end the whole test program. Links are
    // removed themselves, not what they point to.
    ~SaveFolderTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path PathOf(const std::string& fileName) const { return folder / fileName; }
    // Replaces what the file held before. Binary mode keeps the bytes as given, and the temporary
    // stream closes at the end of the statement, so they can be read back at once.
    void WriteRaw(const std::string& fileName, const std::string& bytes) const {
        std::ofstream(PathOf(fileName), std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string, just like an empty one; Exists or KindAt tells them
    // apart. On a named pipe the open would wait for a writer.
    std::string ReadRaw(const std::string& fileName) const {
        std::ifstream file(PathOf(fileName), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // Follows links, so a link to nothing counts as not there, while KindAt still reports a link.
    bool Exists(const std::string& fileName) const {
        return std::filesystem::exists(PathOf(fileName));
    }
    // A folder with a file in it, so that nothing can replace it by a rename.
    void MakeFolder(const std::string& fileName) const {
        std::filesystem::create_directory(PathOf(fileName));
        WriteRaw(fileName + "/inside", "kept");
    }
    void MakeNamedPipe(const std::string& fileName) const {
        // On failure ASSERT_EQ leaves only this helper, and the test itself goes on.
        ASSERT_EQ(::mkfifo(PathOf(fileName).c_str(), 0600), 0) << fileName;
    }
    // A file of `bytes` zeros that takes no room on disk, as truncate makes it.
    void MakeSparseFile(const std::string& fileName, std::uintmax_t bytes) const {
        WriteRaw(fileName, "");
        std::filesystem::resize_file(PathOf(fileName), bytes);
    }
    // The target doesn't have to exist, so dangling links can be made. A relative target is
    // resolved from the folder that holds the link.
    void MakeLink(const std::string& fileName, const std::filesystem::path& target) const {
        std::filesystem::create_symlink(target, PathOf(fileName));
    }
    // What is at the name, not following a link: "missing", "folder", "named pipe", "link",
    // "device", or "file" followed by its size.
    std::string KindAt(const std::string& fileName) const {
        const std::filesystem::file_status status =
            std::filesystem::symlink_status(PathOf(fileName));
        switch (status.type()) {
            case std::filesystem::file_type::not_found:
                return "missing";
            case std::filesystem::file_type::directory:
                return "folder";
            case std::filesystem::file_type::fifo:
                return "named pipe";
            case std::filesystem::file_type::symlink:
                return "link";
            case std::filesystem::file_type::character:
            case std::filesystem::file_type::block:
                return "device";
            case std::filesystem::file_type::regular:
                // A file holding just BOM gives "file 3", an empty one "file 0".
                return "file " + std::to_string(std::filesystem::file_size(PathOf(fileName)));
            default:
                return "other";
        }
    }
    // The names in the folder, sorted, to show that nothing else was left there.
    std::string Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        std::ostringstream text;
        for (const std::string& name : names) {
            text << name << ' ';
        }
        return text.str();
    }

    std::filesystem::path folder;

private:
    // Static, as it runs while the fixture is still being built. It throws because a fatal gtest
    // assertion can't be used in a function that returns a value.
    static std::filesystem::path MakeFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "tarnwick-save-XXXXXX";
        // mkdtemp fills in the six X's in place and creates the folder in the same step, so tests
        // running side by side get different ones.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary data folder");
        }
        return pattern;
    }
};

}  // namespace testing
}  // namespace tarnwick
