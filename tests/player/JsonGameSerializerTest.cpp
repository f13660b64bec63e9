/*
 * Tests the JSON text of a saved profile in both directions. Writing is held to exact texts: one
 * line, fixed start and end, no nulls, and strings escaped. Reading is tolerant of missing, null,
 * reordered and unknown keys, but a wrong type, an out-of-range number, a cut-off text or an
 * unsupported version makes Deserialize return nullopt for the whole profile. Most cases compare
 * against FreshProfile and GameInProgress and their texts from the shared support header, so a
 * change of the save format has to change those too.
 */
#include "SaveTestSupport.h"
#include "player/JsonGameSerializer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::testing {
namespace {

TEST(JsonGameSerializerTest, WritesTheExactTextOfAFreshProfileAndOfAGameInProgress) {
    EXPECT_EQ(JsonGameSerializer::Serialize(FreshProfile()), FRESH_PROFILE_JSON);
    EXPECT_EQ(JsonGameSerializer::Serialize(GameInProgress()), GAME_IN_PROGRESS_JSON);
}

TEST(JsonGameSerializerTest, NoneRecordsAndStringsAreWrittenEmptyNeverAsNull) {
    LocalPlayerData none;
    LocalPlayerData empty;
    // Fills the records with empty values down to the nested phase record, so that the two
    // profiles differ only in none against empty. Their texts must be the same.
    empty.gameSessionData.emplace().gamePhaseData.emplace();
    empty.playerSettingsData.emplace().languageId = "";
    empty.highScoreData.emplace();
    empty.statisticsData.emplace();

    const std::string text = JsonGameSerializer::Serialize(none);
    EXPECT_EQ(text, JsonGameSerializer::Serialize(empty));
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    // A list without a record behind it is still written as an empty array.
    EXPECT_NE(text.find(R"("patients":[],)"), std::string::npos) << text;
}

TEST(JsonGameSerializerTest, ReadsBothProfilesBackFieldForField) {
    EXPECT_EQ(JsonGameSerializer::Deserialize(GAME_IN_PROGRESS_JSON), GameInProgress());

    // The fresh profile's session comes back as an empty record: no game in progress.
    std::optional<LocalPlayerData> fresh = JsonGameSerializer::Deserialize(FRESH_PROFILE_JSON);
    ASSERT_TRUE(fresh.has_value());
    // Stops here if the session is none, because the next lines reach into it.
    ASSERT_TRUE(fresh->gameSessionData.has_value());
    EXPECT_TRUE(fresh->gameSessionData->patients.empty());
    EXPECT_EQ(fresh->gameSessionData->gamePhaseData, GamePhaseData());
    ASSERT_TRUE(fresh->dailyChallengeResultData.has_value());
    EXPECT_EQ(fresh->dailyChallengeResultData->date, "") << "no daily challenge finished";
    LocalPlayerData expected = FreshProfile();
    // A record that is none is written as an empty one, so reading cannot tell the two apart. The
    // session and the daily result are taken over from the read profile, having been checked
    // above, and the language id becomes empty text. The comparison then covers the remaining
    // fields.
    expected.gameSessionData = fresh->gameSessionData;
    expected.dailyChallengeResultData = fresh->dailyChallengeResultData;
    expected.playerSettingsData->languageId = "";
    EXPECT_EQ(fresh, expected);

    PlayerSettings settings;
    // An empty language id from the file has to count as no language chosen, or the settings would
    // hold a language without a name.
    settings.ReadSaveData(*fresh->playerSettingsData);
    EXPECT_FALSE(settings.HasLanguageId());
    // Writing the read profile again gives the same text, although its records are now empty
    // instead of none.
    EXPECT_EQ(JsonGameSerializer::Serialize(*fresh), FRESH_PROFILE_JSON);
}

TEST(JsonGameSerializerTest, StringsAreEscapedOnOneLineAndReadBackUnchanged) {
    struct Case {
        std::string languageId;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"Fran\"ç\\ais", R"("languageId":"Fran\"ç\\ais")"},
        {"line\nbreak\rand\ttab", R"("languageId":"line\nbreak\rand\ttab")"},
        {std::string("nul\0bell\x07", 9), R"("languageId":"nul\u0000bell\u0007")"},
        {"العربية", R"("languageId":"العربية")"},
        {"a/b\u2028c", "\"languageId\":\"a/b\u2028c\""},
    };
    for (const Case& testCase : cases) {
        LocalPlayerData data;
        data.playerSettingsData.emplace().languageId = testCase.languageId;
        const std::string text = JsonGameSerializer::Serialize(data);
        EXPECT_NE(text.find(testCase.written), std::string::npos) << text;
        // Line breaks inside a string must show up as escapes, so no real one may appear anywhere
        // in the text.
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
        std::optional<LocalPlayerData> back = JsonGameSerializer::Deserialize(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(back->playerSettingsData->languageId, testCase.languageId);
    }
}

TEST(JsonGameSerializerTest, AnInvalidUtf8StringDoesNotStopTheSave) {
    LocalPlayerData data = GameInProgress();
    // The byte FF cannot occur in UTF-8. It is written as EF BF BD, the replacement character
    // U+FFFD, so one bad string costs a single character and not the whole save. Reading is
    // stricter and rejects such bytes.
    data.playerSettingsData->languageId = "Eng\xFFlish";
    const std::string text = JsonGameSerializer::Serialize(data);
    EXPECT_NE(text.find("\"languageId\":\"Eng\xEF\xBF\xBDlish\""), std::string::npos) << text;
    std::optional<LocalPlayerData> back = JsonGameSerializer::Deserialize(text);
    ASSERT_TRUE(back.has_value());
    // The other records come through untouched by the replaced byte.
    EXPECT_EQ(back->statisticsData, data.statisticsData);
}

struct ReadCase {
    const char* name;
    std::string json;
    LocalPlayerData expected;
};

// Builds texts that differ from what Serialize writes but must still be read, each with the exact
// profile expected. Since whole profiles are compared, a field filled by mistake fails the case as
// well.
std::vector<ReadCase> TolerantReads() {
    std::vector<ReadCase> cases;

    cases.push_back({"an empty object has every record none", "{}", LocalPlayerData()});

    cases.push_back({"a byte-order mark and blanks around the text",
                     BOM + " \t" + GAME_IN_PROGRESS_JSON + " ", GameInProgress()});

    {
        // The unknown values include nesting, a null and fractions. A fraction is an error in a
        // known number field, but here it has to be skipped.
        LocalPlayerData expected;
        expected.statisticsData.emplace().gamesWon = 7;
        expected.highScoreData.emplace().day = 12;
        expected.highScoreData->publicOpinion = -3;
        cases.push_back(
            {"keys in any order, unknown keys of every kind ignored",
             R"({"future":{"a":[1,{"b":null}]},"statisticsData":{"x":"y","gamesWon":7},)"
             R"("highScoreData":{"publicOpinion":-3,"extra":[true,2.5],"day":12},)"
             R"("rating":3.25})",
             expected});
    }
    {
        // The null highScoreData leaves that record none, while the nulls inside the session and
        // the settings leave only their own fields at the empty value.
        LocalPlayerData expected;
        GameSessionData& session = expected.gameSessionData.emplace();
        session.day = 4;
        session.patients = {1, 2};
        PlayerSettingsData& settings = expected.playerSettingsData.emplace();
        settings.musicOn = true;
        cases.push_back({"missing fields take their record's empty value, nulls count as missing",
                         R"({"gameSessionData":{"day":4,"patients":[1,2],"advisorIds":null,)"
                         R"("gamePhaseData":null},"playerSettingsData":{"musicOn":true,)"
                         R"("languageId":null},"highScoreData":null})",
                         expected});
    }
    {
        LocalPlayerData expected;
        HighScoreData& highScore = expected.highScoreData.emplace();
        highScore.day = 2147483647;
        // Written as a subtraction because 2147483648 does not fit in a 32-bit int, so the minus
        // sign would apply to a literal of a wider type. Public opinion is not set, as -0 reads as
        // plain 0.
        highScore.growthRate = -2147483647 - 1;
        cases.push_back({"the 32-bit extremes and minus zero",
                         R"({"highScoreData":{"day":2147483647,"growthRate":-2147483648,)"
                         R"("publicOpinion":-0}})",
                         expected});
    }
    // Skipping 100000 open brackets with one recursive call per level could exhaust the stack, so
    // the depth itself is the test.
    cases.push_back({"deeply nested unknown values",
                     "{\"junk\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
                     LocalPlayerData()});
    return cases;
}

TEST(JsonGameSerializerTest, ReadsTolerantly) {
    for (const ReadCase& testCase : TolerantReads()) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(JsonGameSerializer::Deserialize(testCase.json), testCase.expected);
    }
}

TEST(JsonGameSerializerTest, RejectsTextThatIsNotAProfile) {
    // One bad value rejects the whole text instead of falling back to a default. Types are not
    // converted: "110" is no number, 1 is no bool, and 1e2 is refused although it equals 100. The
    // integer cases lie just outside the 32-bit range, and 18446744073709551616 is 2 to the power
    // of 64, one more than an unsigned 64-bit value holds. Blanks after the object are fine, but a
    // NUL is not, and its string needs the length 3 to keep it.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"blanks", " \t "},
        {"only a byte-order mark", BOM},
        {"null", "null"},
        {"an array", "[]"},
        {"a number", "42"},
        {"a string", "\"profile\""},
        {"trailing garbage", GAME_IN_PROGRESS_JSON + "x"},
        {"two objects", "{}{}"},
        {"a trailing NUL", std::string("{}\0", 3)},
        {"a session that is an array", R"({"gameSessionData":[]})"},
        {"a number as text", R"({"gameSessionData":{"maxDays":"110"}})"},
        {"a text in the patients", R"({"gameSessionData":{"patients":[1,"2"]}})"},
        {"patients as an object", R"({"gameSessionData":{"patients":{}}})"},
        {"a phase record that is a number", R"({"gameSessionData":{"gamePhaseData":5}})"},
        {"a bool as a number", R"({"playerSettingsData":{"musicOn":1}})"},
        {"a language id as a number", R"({"playerSettingsData":{"languageId":7}})"},
        {"one past the largest int", R"({"highScoreData":{"day":2147483648}})"},
        {"one below the smallest int", R"({"highScoreData":{"publicOpinion":-2147483649}})"},
        {"beyond 64 bits", R"({"highScoreData":{"day":18446744073709551616}})"},
        {"a fraction", R"({"statisticsData":{"gamesWon":1.5}})"},
        {"an exponent", R"({"statisticsData":{"gamesWon":1e2}})"},
        {"an infinite number", R"({"statisticsData":{"gamesWon":1e999}})"},
        {"invalid UTF-8 in a string", "{\"playerSettingsData\":{\"languageId\":\"\xC3\"}}"},
        {"unclosed deep nesting", "{\"junk\":" + std::string(100000, '[')},
    };
    for (const auto& [name, json] : cases) {
        EXPECT_EQ(JsonGameSerializer::Deserialize(json), std::nullopt) << name;
    }
}

TEST(JsonGameSerializerTest, EveryTextCarriesTheSaveFormatAsItsLastKey) {
    // The empty profile is included, so the session comes first and the version last even when no
    // record is set.
    for (const LocalPlayerData& data : {LocalPlayerData(), FreshProfile(), GameInProgress()}) {
        const std::string text = JsonGameSerializer::Serialize(data);
        EXPECT_TRUE(text.ends_with(R"(,"version":8})")) << text;
        EXPECT_TRUE(text.starts_with(R"({"gameSessionData":{)")) << text;
    }
}

TEST(JsonGameSerializerTest, ReadsEveryFormatUpToItsOwnAndNoOther) {
    struct Case {
        const char* name;
        std::string version;
        bool read;
    };
    // A missing or null version is read like format 1. Numbers from 1 to 8 are accepted; 0,
    // negatives, anything above 8 and values that are not whole numbers are refused.
    const std::vector<Case> cases = {
        {"format 1, written without the key", "", true},
        {"format 1, named", R"(,"version":1)", true},
        {"a null version, as if missing", R"(,"version":null)", true},
        {"format 2, before the growth remainder", R"(,"version":2)", true},
        {"format 3, before the day choices", R"(,"version":3)", true},
        {"format 4, before the exact effects", R"(,"version":4)", true},
        {"format 5, before the daily challenge", R"(,"version":5)", true},
        {"format 6, before the game history", R"(,"version":6)", true},
        {"format 7, before the goals", R"(,"version":7)", true},
        {"this game's format", R"(,"version":8)", true},
        {"a newer format", R"(,"version":9)", false},
        {"the newest there can be", R"(,"version":2147483647)", false},
        {"format 0 never was", R"(,"version":0)", false},
        {"a negative format", R"(,"version":-2)", false},
        {"a version as text", R"(,"version":"2")", false},
        {"a fractional version", R"(,"version":2.5)", false},
    };
    // Cuts the text at its last version key, which also removes the closing brace; the loop adds a
    // version and the brace again. The records stay the same in each case, so only the version
    // decides, and records newer than the stated format are still read.
    const std::string withoutVersion =
        GAME_IN_PROGRESS_JSON.substr(0, GAME_IN_PROGRESS_JSON.rfind(R"(,"version")"));
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::string text = withoutVersion + testCase.version + "}";
        EXPECT_EQ(JsonGameSerializer::Deserialize(text),
                  testCase.read ? std::optional(GameInProgress()) : std::nullopt);
    }
}

TEST(JsonGameSerializerTest, EveryTruncationOfASaveIsRejected) {
    for (const std::string& json : {FRESH_PROFILE_JSON, GAME_IN_PROGRESS_JSON}) {
        // Stops one short of the full length, so each proper prefix is tried, from the empty text
        // to the one that lacks just the final brace.
        for (std::size_t length = 0; length < json.size(); ++length) {
            // ASSERT ends the test at the first accepted prefix, which avoids a long list of
            // similar failures.
            ASSERT_EQ(JsonGameSerializer::Deserialize(json.substr(0, length)), std::nullopt)
                << json.substr(0, length);
        }
    }
}

TEST(JsonGameSerializerTest, AFileWithManyUnknownKeysIsReadQuickly) {
    std::string json = "{";
    // Comparing each key with all earlier ones would take about 300000 * 300000 / 2, or 45
    // billion, comparisons, so a reader that slows down with the square of the keys misses the
    // limit below.
    for (int i = 0; i < 300000; ++i) {
        json += "\"k" + std::to_string(i) + "\":0,";
    }
    // The known record comes last, so the reader has to get past every unknown key to find it.
    json += "\"statisticsData\":{\"gamesWon\":2}}";
    // steady_clock does not jump when the system time is changed. Only the reading is timed, not
    // the building of the text.
    const auto start = std::chrono::steady_clock::now();
    std::optional<LocalPlayerData> data = JsonGameSerializer::Deserialize(json);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->statisticsData->gamesWon, 2);
    EXPECT_LT(elapsed, std::chrono::seconds(10));
}

}  // namespace
}  // namespace tarnwick::testing
